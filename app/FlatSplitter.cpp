/*
 * Sizes the two panes from the width of the first, and paints a frame in the one-pixel margin that
 * the constructor reserves around them.
 */
#include "app/FlatSplitter.h"

#include <QPainter>

namespace Tolvhus {

CFlatSplitterWnd::CFlatSplitterWnd(QWidget* parent) : QSplitter(Qt::Horizontal, parent)
{
    setHandleWidth(kSplitterBarWidth);
    setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    setChildrenCollapsible(false);
    setOpaqueResize(true);
}

void CFlatSplitterWnd::SetFirstPaneWidth(int width)
{
    if (count() < 2)
        return;
    // In a splitter 800 wide, 800 - 2 - 4 = 794 pixels are shared out; a first pane of 200 leaves
    // 594, and the second is asked for at least 1.
    const int total = std::max(0, this->width() - 2 * kBorder - handleWidth());
    const int first = std::max(0, width);
    setSizes({first, std::max(total - first, 1)});
}

int CFlatSplitterWnd::GetFirstPaneWidth() const
{
    return count() > 0 && widget(0) ? widget(0)->width() : 0;
}

void CFlatSplitterWnd::paintEvent(QPaintEvent* event)
{
    QSplitter::paintEvent(event);
    QPainter dc(this);
    const QRect r = rect();
    dc.setPen(palette().color(QPalette::Dark));
    dc.drawLine(r.topLeft(), r.topRight());
    dc.drawLine(r.topLeft(), r.bottomLeft());
    dc.setPen(palette().color(QPalette::Light));
    dc.drawLine(r.bottomLeft(), r.bottomRight());
    dc.drawLine(r.topRight(), r.bottomRight());
}

} // namespace Tolvhus
