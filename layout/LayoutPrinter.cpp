/*
 * Draws layout pages straight onto a device context, within the area given at construction.
 * VisitPage starts the pen, m_x and m_y, at the area's top left and moves it down by each
 * element's stored height; the Visit methods draw from the pen using the stored sizes, so
 * measuring must come first. Fonts come from a cache that is renewed for each page and shared by
 * the elements on it.
 */
#include "layout/LayoutPrinter.h"

#include "foundation/FontCache.h"
#include "foundation/RichText.h"
#include "layout/LayoutCustomPage.h"
#include "layout/LayoutHorizontalLine.h"
#include "layout/LayoutImage.h"
#include "layout/LayoutPage.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "layout/TableDrawing.h"
#include "model/Multimedia.h"
#include "platform/DC.h"

namespace Tolvhus {

CLayoutPrinter::CLayoutPrinter(CDC* pDC, const CRect& area)
    : m_pDC(pDC), m_pCache(std::make_unique<CFontFactory>()), m_area(area)
{
}

CLayoutPrinter::~CLayoutPrinter() = default;

void CLayoutPrinter::VisitElement(CLayoutElement*) {}

void CLayoutPrinter::VisitLayout(CLayout*) {}

void CLayoutPrinter::VisitPage(CLayoutPage* pPage)
{
    m_x = m_area.left;
    m_y = m_area.top;
    m_pCache = std::make_unique<CFontFactory>();  // each page starts without cached fonts
    for (uint32_t i = 0; i < pPage->GetCount(); ++i) {
        CLayoutElement* pElement = pPage->GetAt(i);
        if (pElement == nullptr)
            continue;
        pElement->Accept(this);
        // Back to the left edge, so that the next element starts there whatever the last one did
        // to the pen.
        m_x = m_area.left;
        m_y -= pElement->m_nHeight;
    }
}

void CLayoutPrinter::VisitParagraph(CLayoutParagraph* pParagraph)
{
    if (m_pDC == nullptr)
        return;
    // The caller's font is kept to be selected again at the end, so that no font from the cache
    // stays selected once the cache is replaced.
    CFont* pOldFont = m_pDC->GetCurrentFont();
    const CText runs = pParagraph->m_text;
    const int32_t left = m_x;
    const int32_t right = left + pParagraph->m_nWidth;
    int32_t x = m_x;
    int32_t y = m_y;
    CRect bounds(0, 0, 0, 0);
    for (uint32_t i = 0; i < runs.GetCount(); ++i) {
        CTextItem run = runs.GetAt(i);
        // Three fifths of the normal size, 120 becoming 72, set on the copied run before its font
        // is made.
        if (run.GetSuperscript(false))
            run.m_nSize = static_cast<int32_t>(static_cast<uint32_t>(run.GetFontSize(10)) * 3 / 5);
        const bool link = run.GetHyperlink(false);
        COLORREF oldColor = 0;
        if (link) {
            run.m_underline.Set(true);
            // The colour belongs to the context and not to the font, so it must be put back after
            // the run or later text would take it too.
            oldColor = m_pDC->SetTextColor(LinkColor);
        }
        run.GetFont(m_pDC, m_pCache.get());
        const CArray<CTextItem::CPiece> pieces = run.BreakLines(m_pDC, left, right, x, y, bounds);
        for (uint32_t k = 0; k < pieces.GetCount(); ++k) {
            const CTextItem::CPiece& piece = pieces.GetAt(k);
            if (!piece.IsEmpty())
                m_pDC->TextOut(piece.m_nX, piece.m_nY, piece.m_strText);
        }
        if (link)
            m_pDC->SetTextColor(oldColor);
    }
    if (pOldFont != nullptr)
        m_pDC->SelectObject(pOldFont);
}

void CLayoutPrinter::VisitImage(CLayoutImage* pImage)
{
    if (m_pDC == nullptr || pImage->m_pPicture == nullptr)
        return;
    // y grows upwards, so the bottom is the top minus the height.
    pImage->m_pPicture->Draw(m_pDC, CRect(m_x, m_y, m_x + pImage->m_nWidth, m_y - pImage->m_nHeight));
    pImage->m_pPicture->FreePicture();
}

void CLayoutPrinter::VisitHorizontalLine(CLayoutHorizontalLine* pLine)
{
    if (m_pDC == nullptr)
        return;
    m_pDC->MoveTo(m_x, m_y - pLine->m_nHeight);
    m_pDC->LineTo(m_x + pLine->m_nWidth, m_y - pLine->m_nHeight);
}

void CLayoutPrinter::VisitTable(CLayoutTable* pTable)
{
    DrawTableCells(*pTable, *this, m_x, m_y, [this](const CTableCellBorder& c) {
        if (m_pDC == nullptr)
            return;
        // Right and bottom edges are drawn for each cell, left and top just for the first column
        // and row, so inner edges are not drawn twice.
        if (c.firstColumn) {
            m_pDC->MoveTo(c.left, c.top);
            m_pDC->LineTo(c.left, c.bottom);
        }
        if (c.firstRow) {
            m_pDC->MoveTo(c.left, c.top);
            m_pDC->LineTo(c.right, c.top);
        }
        m_pDC->MoveTo(c.right, c.top);
        m_pDC->LineTo(c.right, c.bottom);
        m_pDC->MoveTo(c.left, c.bottom);
        m_pDC->LineTo(c.right, c.bottom);
    });
}

void CLayoutPrinter::VisitTableCell(CLayoutTableCell* pCell)
{
    DrawTableCellElements(*pCell, *this, m_x, m_y);
}

void CLayoutPrinter::VisitCustomElement(CLayoutCustomElement* pElement)
{
    if (m_pDC == nullptr)
        return;
    pElement->Draw(m_pDC, m_pCache.get(), CRect(m_x, m_y, m_x + pElement->m_nWidth, m_y - pElement->m_nHeight));
}

void CLayoutPrinter::VisitCustomPage(CLayoutCustomPage* pPage)
{
    if (m_pDC == nullptr)
        return;
    // A custom page gets the whole print area, whatever the pen's position.
    pPage->Draw(m_pDC, m_pCache.get(), m_area);
}

} // namespace Tolvhus
