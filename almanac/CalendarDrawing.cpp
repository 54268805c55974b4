/*
 * Gives list rows and printed pages one set of drawing helpers over a device context. A delegate
 * set on a list paints a row's base colour and themed state, wraps the painter in a context with
 * the list's font and hands over to the supplied function. The helpers put back the font, pen or
 * text colour they change, so a caller can mix them freely within one drawing.
 */
#include "almanac/CalendarDrawing.h"

#include "app/controls/ListControls.h"
#include "platform/PainterDC.h"

#include <QFontInfo>
#include <QPainter>
#include <QStyledItemDelegate>

namespace Tolvhus {

namespace {

constexpr COLORREF kLineColour = RGB(0, 0, 0);

class CRowDelegate : public QStyledItemDelegate {
public:
    CRowDelegate(CSingleSelectionListCtrl* list, CalendarRowDrawing draw)
        : QStyledItemDelegate(list), m_pList(list), m_draw(std::move(draw))
    {
        m_theme.Open(list);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect cell = option.rect;
        // The drawing function gets a bare row number, which identifies top-level rows alone, so
        // child rows are skipped.
        if (cell.isEmpty() || index.parent().isValid())
            return;
        painter->fillRect(cell, m_pList->palette().color(QPalette::Base));
        m_theme.DrawItemBackground(painter, 1, 0, m_pList->GetItemDrawState(index.row()), cell);
        painter->save();
        CPainterDC dc(painter);
        // The list's own font is the context's font.
        const QFontInfo info(m_pList->font());
        // A negative height asks for character height in pixels; the floor of 1 avoids 0, which
        // would select a default size.
        CCalendarFontScope font(&dc, MakeCalendarFont(info.family(), -std::max(1, info.pixelSize()), info.bold(),
                                                      false));
        dc.SetTextColor(kLineColour);
        // The row's background shows through its texts.
        dc.SetBkMode(TRANSPARENT);
        // QRect's right and bottom lie inside the cell, CRect's one past it: a cell 100 wide at 0
        // has right 99 and becomes 0 to 100.
        m_draw(&dc, index.row(), CRect(cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1));
        painter->restore();
    }

private:
    CSingleSelectionListCtrl* m_pList;
    CalendarRowDrawing m_draw;
    CListViewTheme m_theme;
};

} // namespace

void SetCalendarRowDrawing(CSingleSelectionListCtrl* list, CalendarRowDrawing draw)
{
    list->setItemDelegate(new CRowDelegate(list, std::move(draw)));
}

LOGFONTW MakeCalendarFont(const QString& face, int height, bool bold, bool italic)
{
    LOGFONTW lf;
    lf.lfHeight = height;
    lf.lfWeight = bold ? 700 : 400;
    lf.lfItalic = italic ? 1 : 0;
    lf.SetFaceName(face);
    return lf;
}

CCalendarFontScope::CCalendarFontScope(CDC* dc, const LOGFONTW& lf) : m_pDC(dc)
{
    m_font.CreateFontIndirect(lf);
    m_pOld = dc->SelectObject(&m_font);
}

CCalendarFontScope::CCalendarFontScope(CDC* dc, int tenthsOfPoint, const QString& face, bool bold) : m_pDC(dc)
{
    LOGFONTW lf = MakeCalendarFont(face, tenthsOfPoint, bold, false);
    m_font.CreatePointFontIndirect(lf, dc);
    m_pOld = dc->SelectObject(&m_font);
}

CCalendarFontScope::~CCalendarFontScope()
{
    // The old font returns first, because m_font must not be destroyed while selected.
    m_pDC->SelectObject(m_pOld);
}

void DrawCalendarLine(CDC* dc, int x0, int y0, int x1, int y1, int width)
{
    CPen pen(PS_SOLID, width, kLineColour);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(x0, y0);
    dc->LineTo(x1, y1);
    dc->SelectObject(old);
}

void DrawCalendarText(CDC* dc, const QString& text, int l, int t, int r, int b, uint32_t format, COLORREF colour)
{
    const COLORREF old = dc->SetTextColor(colour);
    CRect rect(l, t, r, b);
    dc->DrawText(text, &rect, format | DT_SINGLELINE | DT_NOPREFIX);
    dc->SetTextColor(old);
}

int HimetricToLogical(CDC* dc, int himetric)
{
    const int dpi = dc->GetDeviceCaps(LOGPIXELSY);
    // Adding half the divisor rounds to nearest: 2000 at 600 dpi gives 1201270 / 2540 = 472. The
    // 64-bit product cannot overflow.
    CSize size(0, static_cast<int>((static_cast<int64_t>(himetric) * dpi + 1270) / 2540));
    dc->DPtoLP(&size);
    return std::abs(size.cy);
}

} // namespace Tolvhus
