/*
 * Paints the tab strip in two passes over one off-screen image. Render first draws the bare tab
 * shapes as top tabs, through the theme when it is active and otherwise through the widget's
 * style, and turns the image over with FlipRows. The captions and the selected tab's frame are
 * drawn after the flip, at mirrored rectangles, so the text stays upright. paintEvent copies the
 * result to the screen, and a change of style or theme reopens the theme.
 */
#include "app/InvertedTabCtrl.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <cstring>
#include <vector>

namespace Tolvhus {

namespace {

// The theme's tab-item part and its states.
enum : int { TABP_TABITEM = 1, TIS_NORMAL = 1, TIS_SELECTED = 3 };

} // namespace

CInvertedTabCtrl::CInvertedTabCtrl(QWidget* parent) : QTabBar(parent)
{
    setShape(QTabBar::RoundedNorth);
    setDrawBase(false);
    setExpanding(false);
    // The captions are never shortened.
    setElideMode(Qt::ElideNone);
    m_theme.OpenClass(this, QStringLiteral("TAB"));
}

CInvertedTabCtrl::~CInvertedTabCtrl()
{
    m_theme.Close();
}

void CInvertedTabCtrl::FlipRows(QImage& image)
{
    const int h = image.height();
    const qsizetype bytes = image.bytesPerLine();
    if (h < 2 || bytes <= 0)
        return;
    std::vector<uchar> row(static_cast<size_t>(bytes));
    // An odd height leaves its middle row in place: with h = 5, rows 0 and 4 and then 1 and 3
    // change places.
    for (int k = 0; k < h / 2; ++k) {
        uchar* a = image.scanLine(k);
        uchar* b = image.scanLine(h - 1 - k);
        std::memcpy(row.data(), a, size_t(bytes));
        std::memcpy(a, b, size_t(bytes));
        std::memcpy(b, row.data(), size_t(bytes));
    }
}

QImage CInvertedTabCtrl::Render() const
{
    // A strip without size still gives an image of 1 x 1, on which a painter can be opened.
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    QImage shapes(w, h, QImage::Format_RGB32);
    shapes.fill(palette().color(QPalette::Window));
    {
        // This painter ends with its block, before FlipRows writes to the image's rows directly.
        QPainter dc(&shapes);
        for (int i = 0; i < count(); ++i) {
            const QRect r = tabRect(i);
            const bool selected = i == currentIndex();
            if (CListViewTheme::IsActive()) {
                m_theme.DrawBackground(&dc, TABP_TABITEM, selected ? TIS_SELECTED : TIS_NORMAL, r);
            } else {
                QStyleOptionTab option;
                initStyleOption(&option, i);
                option.text.clear();
                option.icon = QIcon();
                style()->drawControl(QStyle::CE_TabBarTabShape, &option, &dc, this);
            }
        }
    }
    FlipRows(shapes);

    QPainter dc(&shapes);
    dc.setFont(font());
    for (int i = 0; i < count(); ++i) {
        const QRect r = tabRect(i);
        // Row y moves to h - 1 - y, so top and bottom change roles: in a strip 30 high, a tab on
        // rows 2 to 25 gets its caption on rows 4 to 27.
        const QRect mirrored(QPoint(r.left(), h - 1 - r.bottom()), QPoint(r.right(), h - 1 - r.top()));
        // The selected tab continues the list above it: the list's own
        // background, framed at its sides and bottom, whatever the style
        // drew; the others stay recessed.
        if (i == currentIndex()) {
            dc.fillRect(mirrored.adjusted(0, 0, 0, -1), palette().color(QPalette::Base));
            dc.setPen(palette().color(QPalette::Dark));
            dc.drawLine(mirrored.topLeft(), mirrored.bottomLeft());
            dc.drawLine(mirrored.bottomLeft(), mirrored.bottomRight());
            dc.drawLine(mirrored.topRight(), mirrored.bottomRight());
        }
        dc.setPen(palette().color(QPalette::ButtonText));
        dc.drawText(mirrored, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, tabText(i));
    }
    return shapes;
}

void CInvertedTabCtrl::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.drawImage(0, 0, Render());
}

bool CInvertedTabCtrl::event(QEvent* event)
{
    const bool handled = QTabBar::event(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ThemeChange)
        m_theme.OpenClass(this, QStringLiteral("TAB"));
    return handled;
}

} // namespace Tolvhus
