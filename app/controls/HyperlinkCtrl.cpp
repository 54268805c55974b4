/*
 * Turns simple link marks into a label's rich text and leads an activated link to the virtual
 * OnClick. The base class answers with a signal, the derived one by opening its stored link.
 */
#include "app/controls/HyperlinkCtrl.h"

#include "foundation/Paths.h"
#include "platform/Window.h"

#include <QFontMetrics>

#include <algorithm>

namespace Tolvhus {

CLinkCtrl::CLinkCtrl(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // If the label opened links itself, it would not emit linkActivated and OnClick would not run.
    setOpenExternalLinks(false);
    connect(this, &QLabel::linkActivated, this, [this] { OnClick(); });
}

bool CLinkCtrl::Create(const QString& markup, uint32_t style, const QRect& rect, QWidget* parent, int id)
{
    if (!parent)
        return false;
    setParent(parent);
    Platform::SetWindowStyle(this, style);
    Platform::SetDlgCtrlID(this, id);
    SetMarkup(markup);
    setGeometry(rect);
    // setParent hides a widget, so it is shown again here if the style asks for it.
    setVisible(style & Platform::Style::WS_VISIBLE);
    return true;
}

QString CLinkCtrl::MarkupToHtml(const QString& markup)
{
    // Only "<a>" and "</a>" are marks (in any case); the rest is text.
    QString html;
    int from = 0;
    bool inLink = false;
    while (from < markup.size()) {
        // Only the mark that can come next is searched for, so an opening mark inside a link, or a
        // closing one outside, is escaped and shown as text.
        const QString mark = inLink ? QStringLiteral("</a>") : QStringLiteral("<a>");
        int at = markup.indexOf(mark, from, Qt::CaseInsensitive);
        if (at < 0)
            at = markup.size();
        html += markup.mid(from, at - from).toHtmlEscaped();
        if (at < markup.size()) {
            html += inLink ? QStringLiteral("</a>") : QStringLiteral("<a href=\"#\">");
            inLink = !inLink;
            at += mark.size();
        }
        from = at;
    }
    // A link left open in the markup runs to the end of the text.
    if (inLink)
        html += QStringLiteral("</a>");
    return html;
}

void CLinkCtrl::SetMarkup(const QString& markup)
{
    m_strMarkup = markup;
    setText(MarkupToHtml(markup));
}

QSize CLinkCtrl::GetIdealSize(int maxWidth) const
{
    const QSize hint = sizeHint();
    // A width of zero or less means no limit.
    if (hint.width() <= maxWidth || maxWidth <= 0)
        return hint;
    // Too wide: the text wraps at blanks within the width.
    const QFontMetrics metrics(font());
    QString plain = m_strMarkup;
    plain.remove(QStringLiteral("<a>"), Qt::CaseInsensitive).remove(QStringLiteral("</a>"), Qt::CaseInsensitive);
    // The marks are removed because they take no room on screen. The huge height leaves the width
    // as the only limit.
    const QRect r = metrics.boundingRect(QRect(0, 0, maxWidth, 1 << 20), Qt::TextWordWrap, plain);
    return QSize(std::min(maxWidth, r.width()), std::max(r.height(), hint.height()));
}

CHyperlinkCtrl::CHyperlinkCtrl(QWidget* parent) : CLinkCtrl(parent) {}

void CHyperlinkCtrl::OnClick()
{
    OpenLink(this, m_strLink);
}

} // namespace Tolvhus
