#include "foundation/HtmlText.h"


namespace Tolvhus {

QString EscapeHtml(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += QStringLiteral("&quot;"); break;
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'~': out += QStringLiteral("&#126;"); break;
        // Pages quote attributes with either mark.
        case u'\'': out += QStringLiteral("&#39;"); break;
        default:
            // Control characters have no place in a page, but for tab and
            // the line ends.
            if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
                out += c;
            break;
        }
    }
    return out;
}

} // namespace Tolvhus
