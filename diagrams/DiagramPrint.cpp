// Printing a diagram: the pages of a sheet laid side by side.
#include "diagrams/Diagram.h"

#include "app/DiagramSettings.h"
#include "dates/Date.h"
#include "foundation/FontCache.h"
#include "foundation/Language.h"
#include "foundation/Version.h"
#include "platform/DC.h"
#include "platform/PrintInfo.h"

namespace Tolvhus {

namespace {

// A font of the diagram face in tenths of a point, selected while it lives.
class CSelectedFont {
public:
    CSelectedFont(CDC* pDC, int tenths) : m_pDC(pDC)
    {
        // The face comes from the diagram settings, so title and footer follow the user's choice
        // of font.
        m_font.CreatePointFont(tenths, g_diagramSettings.m_strFontFace, pDC);
        m_pOld = pDC->SelectObject(&m_font);
    }
    // The old font goes back before m_font is destroyed, since members die after this body; the
    // context is never left holding a dead font.
    ~CSelectedFont() { m_pDC->SelectObject(m_pOld); }
    CSelectedFont(const CSelectedFont&) = delete;
    CSelectedFont& operator=(const CSelectedFont&) = delete;

private:
    CDC* m_pDC;
    CFont m_font;
    CFont* m_pOld = nullptr;
};

} // namespace

void CDiagram::OnBeginPrinting(CDC*, Platform::CPrintInfo* info)
{
    // Only the first page is known here; OnPrint sets the last one once it has measured title and
    // diagram.
    info->m_nMinPage = 1;
}

void CDiagram::OnPrepareDC(CDC*, Platform::CPrintInfo* info)
{
    // Ends the job after the last page, going by the m_nMaxPage that OnPrint last stored.
    if (info->m_nCurPage > info->m_nMaxPage)
        info->m_bContinuePrinting = false;
}

void CDiagram::OnPrint(CDC* pDC, Platform::CPrintInfo* info)
{
    const QRect& r = info->m_rectDraw;
    // Built from width and height because QRect::right() is left + width - 1, while the right and
    // bottom of D lie one past the last pixel.
    const CRect D(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    const int32_t Dw = D.Width(), Dh = D.Height();
    if (Dw <= 0 || Dh <= 0) {
        // No room to draw in: nothing to tile over.
        info->m_bContinuePrinting = false;
        return;
    }
    const int32_t page = int32_t(info->m_nCurPage);
    CFontFactory fonts;

    int32_t t = 0;
    {
        CSelectedFont titleFont(pDC, 160);
        const QString title = GetTitle();
        if (page == 1) {
            CRect at = D;
            pDC->DrawText(title, &at, DT_NOPREFIX);
        }
        // Measured on every page though drawn only on the first: the row count and the vertical
        // shift need the same title height throughout.
        t = pDC->GetTextExtent(title).cy;
    }

    const CRect E = GetExtent(DiagramPrinter);
    const int32_t Ew = E.Width(), Eh = E.Height();
    // Rounds down and adds one, so there is always at least one column: Ew 2500 on Dw 1000 gives
    // 3, and an exact 2000 gives 3 as well.
    const int32_t a = Ew / Dw + 1;
    const int32_t rows = (Eh + t) / Dh + 1;
    info->m_nMaxPage = uint32_t(a * rows);
    // Pages run row by row from zero: with 3 columns, page 5 has i = 1 and j = 1.
    const int32_t i = (page - 1) / a;
    const int32_t j = (page - 1) % a;
    // Centres the diagram on the whole sheet, then shifts by the pages to the left. With a = 3, Dw
    // = 1000 and Ew = 2500 the margin is 250, so on column j = 1 the left edge goes to -750.
    // Subtracting E.left makes the shift relative to where the extent lies now.
    const int32_t dx = (a * Dw - Ew) / 2 - j * Dw - E.left;
    const int32_t dy = t + (rows * Dh - Eh - t) / 2 - i * Dh - E.top;
    Offset(dx, dy);

    {
        CFont font;
        CreateDiagramFont(font, pDC);
        CFont* oldFont = pDC->SelectObject(&font);
        pDC->SetBkMode(TRANSPARENT);
        const int32_t penWidth = GetDiagramPenWidth(pDC);
        CPen pen(PS_SOLID, penWidth, RGB(0, 0, 0));
        CPen* oldPen = pDC->SelectObject(&pen);
        // Lines go first so that the boxes are drawn over their ends.
        for (const CDiagramLine* line : GetLines())
            line->Draw(pDC, D.left, D.top, penWidth, D);
        pDC->SelectObject(oldPen);
        for (const CDiagramBox* box : GetBoxes())
            box->Draw(DiagramPrinter, nullptr, pDC, &fonts, D.left, D.top, D);
        pDC->SelectObject(oldFont);
    }

    // On a sheet of one page all four are true: it gets the footer and no assembly marks.
    const bool lastRow = i == rows - 1, firstColumn = j == 0, firstRow = i == 0, lastColumn = j == a - 1;
    if (lastRow && firstColumn) {
        CSelectedFont footerFont(pDC, 80);
        CRect left = D;
        pDC->DrawText(GetProductNameAndVersion(), &left, DT_NOPREFIX | DT_SINGLELINE | DT_BOTTOM);
        CRect right = D;
        pDC->DrawText(CDate::Today().Format(CLanguage(0)) + QStringLiteral("  "), &right,
                      DT_NOPREFIX | DT_SINGLELINE | DT_BOTTOM | DT_RIGHT);
    }

    // Assembly marks on the corners inside the sheet.
    const int32_t m = Dw / 50;
    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&dotted);
    auto stroke = [&](CPoint p1, CPoint p2, CPoint p3) {
        pDC->MoveTo(p1.x, p1.y);
        pDC->LineTo(p2.x, p2.y);
        pDC->LineTo(p3.x, p3.y);
    };
    // Leaves out only the sheet's own corner: page 1 of several rows and columns gets the other
    // three marks.
    if (!(firstRow && firstColumn))
        stroke({D.left, D.top + m}, {D.left, D.top}, {D.left + m, D.top});
    if (!(firstRow && lastColumn))
        stroke({D.right - m, D.top}, {D.right - 1, D.top}, {D.right - 1, D.top + m});
    if (!(lastRow && firstColumn))
        stroke({D.left, D.bottom - m}, {D.left, D.bottom - 1}, {D.left + m, D.bottom - 1});
    if (!(lastRow && lastColumn))
        stroke({D.right - m, D.bottom - 1}, {D.right - 1, D.bottom - 1}, {D.right - 1, D.bottom - m});
    pDC->SelectObject(oldPen);
}

} // namespace Tolvhus
