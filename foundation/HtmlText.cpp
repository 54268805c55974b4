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
        default: out += c; break;
        }
    }
    return out;
}

} // namespace Tolvhus
