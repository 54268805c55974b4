#include "foundation/RichText.h"

#include <gtest/gtest.h>

using namespace Tolvhus;

namespace {

QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The runs as "text|text" with "@" after each link run; every run must set
// nothing but, for links, the link flag.
std::string Runs(const CText& text)
{
    QString out;
    for (uint32_t i = 0; i < text.GetCount(); ++i) {
        const CTextItem item = text.GetAt(i);
        EXPECT_FALSE(item.m_bold.IsSet() || item.m_underline.IsSet() || item.m_italic.IsSet()
                     || item.m_superscript.IsSet() || item.m_nSize != 0 || !item.m_strFace.isEmpty());
        if (i > 0)
            out += u'|';
        out += item.GetText();
        if (item.m_link.IsSet()) {
            EXPECT_EQ(item.m_link.m_nValue, 1);
            out += u'@';
        }
    }
    return out.toStdString();
}

} // namespace

TEST(MarkLinks, FindsAddresses)
{
    const struct {
        const char* text;
        const char* runs;
    } cases[] = {
        {"", ""},
        {"Ingen adress här", "Ingen adress här"},
        {"Se http://example.org/a?b=1 för mer", "Se |http://example.org/a?b=1@| för mer"},
        {"HTTP://EXAMPLE.ORG/X", "HTTP://EXAMPLE.ORG/X@"},
        {"Se HttpS://Example.org.", "Se |HttpS://Example.org.@"},
        // A closing parenthesis and a full stop belong to the address.
        {"(se http://a.se/x).", "(se |http://a.se/x).@"},
        // The scheme alone.
        {"http:// tomt", "http://@| tomt"},
        // http is looked for first, wherever it is: the earlier mail address stays plain.
        {"mailto:a@b.se eller http://c.se", "mailto:a@b.se eller |http://c.se@"},
        {"https://a.se och http://b.se", "https://a.se och |http://b.se@"},
        // Once the http address is taken, the search goes on after it.
        {"http://b.se och https://a.se", "http://b.se@| och |https://a.se@"},
        {"mailto:Anna@Exempel.se", "mailto:Anna@Exempel.se@"},
        // Quotation marks, angle brackets, blanks and non-ASCII letters end an address.
        {"\"http://a.se/\"x", "\"|http://a.se/@|\"x"},
        {"<http://a.se>", "<|http://a.se@|>"},
        {"http://a.se/åäö", "http://a.se/@|åäö"},
        {"http://a.se\nrad", "http://a.se@|\nrad"},
        {"http://a.se/x'y", "http://a.se/x'y@"},
        {"http://a.sehttp://b.se", "http://a.sehttp://b.se@"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Runs(MarkLinks(Q(c.text))), c.runs) << c.text;
    EXPECT_EQ(MarkLinks(QString()).GetCount(), 0u);
}

TEST(MarkLinks, LowerCasingKeepsPositions)
{
    // The lower-cased copy must line up with the text even where lower-casing
    // could change a length (dotted capital I).
    EXPECT_EQ(Runs(MarkLinks(Q("İİ http://a.se"))), Q("İİ |http://a.se@").toStdString());
}

TEST(ToHtml, UnderlinedRunsAndEscaping)
{
    CText text(Q("Karl "));
    CTextItem call(Q("Johan"));
    call.SetUnderline(true);
    text.AddItem(call);
    text.AddItem(CTextItem(Q(" <b>&\"x\"~'")));
    EXPECT_EQ(text.ToHtml(), Q("Karl <span class='u'>Johan</span> &lt;b&gt;&amp;&quot;x&quot;&#126;&#39;"));

    CTextItem empty;
    empty.SetUnderline(true);
    EXPECT_EQ(CText(empty).ToHtml(), Q("<span class='u'></span>"));
    EXPECT_EQ(CText().ToHtml(), QString());

    // Underline comes through the parent; explicit off wins over it.
    CTextAttributes paragraph;
    paragraph.SetUnderline(true);
    CTextItem inherited(Q("a"));
    inherited.SetParent(&paragraph);
    CTextItem off(Q("b"));
    off.SetParent(&paragraph);
    off.SetUnderline(false);
    CText mixed(inherited);
    mixed.AddItem(off);
    EXPECT_EQ(mixed.ToHtml(), Q("<span class='u'>a</span>b"));

    // Other attributes and links write no markup; line breaks pass unchanged.
    CTextItem bold(Q("fet\nrad"));
    bold.SetBold(true);
    bold.SetItalic(true);
    bold.SetSuperscript(true);
    bold.SetFontSize(200);
    EXPECT_EQ(CText(bold).ToHtml(), Q("fet\nrad"));
    EXPECT_EQ(MarkLinks(Q("http://a.se/?a=1&b=<2>")).ToHtml(), Q("http://a.se/?a=1&amp;b=&lt;2&gt;"));
}

TEST(ToHtml, NoTextBreaksOutOfAnElementOrAttribute)
{
    const char* hostile[] = {
        "</span><script>alert(1)</script>",
        "' onmouseover='alert(1)",
        "\" onmouseover=\"alert(1)",
        "&lt;already escaped&gt;",
        "<!-- -->",
    };
    for (const char* h : hostile) {
        for (bool bUnderline : {false, true}) {
            CTextItem item(Q(h));
            item.SetUnderline(bUnderline);
            const QString html = CText(item).ToHtml();
            const QString body = bUnderline ? html.mid(16, html.size() - 16 - 7) : html;
            for (QChar ch : {u'<', u'>', u'"', u'\''})
                EXPECT_FALSE(body.contains(ch)) << h;
            // Every ampersand starts an entity written by the escaping.
            for (qsizetype i = body.indexOf(u'&'); i >= 0; i = body.indexOf(u'&', i + 1)) {
                const QStringView rest = QStringView(body).mid(i);
                EXPECT_TRUE(rest.startsWith(u"&amp;") || rest.startsWith(u"&lt;") || rest.startsWith(u"&gt;")
                            || rest.startsWith(u"&quot;") || rest.startsWith(u"&#39;") || rest.startsWith(u"&#126;"))
                    << h;
            }
        }
    }
}
