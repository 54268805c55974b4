// Rich text as HTML, and plain text with its web and mail addresses marked.

#include "foundation/RichText.h"

namespace Tolvhus {

namespace {

// Escapes a text for HTML element content or a quoted attribute value. The
// apostrophe is escaped too, so that the text cannot end an attribute quoted
// with either mark.
void AppendEscapedHtml(QString& strOut, const QString& strText)
{
    for (const QChar ch : strText) {
        switch (ch.unicode()) {
        case u'"':
            strOut += QLatin1String("&quot;");
            break;
        case u'&':
            strOut += QLatin1String("&amp;");
            break;
        case u'<':
            strOut += QLatin1String("&lt;");
            break;
        case u'>':
            strOut += QLatin1String("&gt;");
            break;
        case u'~':
            strOut += QLatin1String("&#126;");
            break;
        case u'\'':
            strOut += QLatin1String("&#39;");
            break;
        default:
            strOut += ch;
            break;
        }
    }
}

// Whether a character may continue a web or mail address.
bool IsAddressCharacter(char16_t ch)
{
    if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9'))
        return true;
    switch (ch) {
    case u'!': case u'#': case u'$': case u'%': case u'&': case u'\'': case u'(': case u')':
    case u'*': case u'+': case u',': case u'-': case u'.': case u'/': case u':': case u';':
    case u'=': case u'?': case u'@': case u'[': case u']': case u'_': case u'~':
        return true;
    default:
        return false;
    }
}

} // namespace

QString CText::ToHtml() const
{
    QString strHtml;
    for (const CTextItem& item : m_aItems) {
        if (item.GetUnderline(false)) {
            strHtml += QLatin1String("<span class='u'>");
            AppendEscapedHtml(strHtml, item.m_strText);
            strHtml += QLatin1String("</span>");
        } else {
            AppendEscapedHtml(strHtml, item.m_strText);
        }
    }
    return strHtml;
}

CText MarkLinks(const QString& strText)
{
    // Search a lower-cased copy, so that schemes are found in any letter
    // case; character by character, so positions stay the same.
    QString strLower = strText;
    for (QChar& ch : strLower)
        ch = ch.toLower();

    static const QString s_aSchemes[] = {
        QStringLiteral("http://"),
        QStringLiteral("https://"),
        QStringLiteral("mailto:"),
    };

    CText result;
    const qsizetype nLength = strText.size();
    qsizetype p = 0;
    while (p < nLength) {
        // The schemes are tried in this order, not by position.
        qsizetype nStart = -1;
        qsizetype nSchemeLength = 0;
        for (const QString& strScheme : s_aSchemes) {
            nStart = strLower.indexOf(strScheme, p);
            if (nStart >= 0) {
                nSchemeLength = strScheme.size();
                break;
            }
        }
        if (nStart < 0) {
            result.AppendItem(CTextItem(strText.mid(p)));
            break;
        }
        if (nStart > p)
            result.AppendItem(CTextItem(strText.mid(p, nStart - p)));
        qsizetype nEnd = nStart + nSchemeLength;
        while (nEnd < nLength && IsAddressCharacter(strText[nEnd].unicode()))
            ++nEnd;
        CTextItem link(strText.mid(nStart, nEnd - nStart));
        link.SetHyperlink(true);
        result.AppendItem(link);
        p = nEnd;
    }
    return result;
}

} // namespace Tolvhus
