/*
 * Places the cells of a laid-out table, and the elements within a cell, by moving a shared pen (x,
 * y) and letting the visitor draw there. DrawTableCells works down the rows and calls Accept on
 * each cell; DrawTableCellElements expects the pen at one cell's corner and does the same for its
 * elements. Both keep their positions in locals and set the pen afresh before each Accept, so a
 * visitor that moves it does not shift the next item.
 */
#include "layout/TableDrawing.h"

#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"

#include <algorithm>

namespace Tolvhus {

void DrawTableCells(CLayoutTable& table, CLayoutVisitor& visitor, int32_t& x, int32_t& y,
                    const std::function<void(const CTableCellBorder&)>& border)
{
    const int32_t x0 = x;
    const int32_t y0 = y;
    int32_t rowTop = y0;
    for (uint32_t i = 0; i < table.GetRowCount(); ++i) {
        CLayoutTableRow* pRow = table.GetRow(i);
        if (pRow == nullptr)
            continue;
        CLayoutTableRow::COpen open(pRow, CLayoutTableRow::COpen::Read);
        // The height found is stored in the row itself, and rowTop is lowered by it further down.
        if (pRow->m_nHeight == 0)
            pRow->m_nHeight = pRow->GetTallestCell();
        int32_t cellX = x0;
        for (uint32_t j = 0; j < pRow->GetCellCount(); ++j) {
            CLayoutTableCell* pCell = pRow->GetCell(j);
            if (pCell == nullptr)
                continue;
            x = cellX;
            y = rowTop;
            // The lower line follows the cell's own height, not the row's.
            if (table.m_bBorders != 0 && border)
                border({cellX, rowTop, cellX + pCell->m_nWidth, rowTop - pCell->m_nHeight, i == 0, j == 0});
            pCell->Accept(&visitor);
            cellX += pCell->m_nWidth;
        }
        rowTop -= pRow->m_nHeight;
    }
    x = x0;
    y = y0;
}

void DrawTableCellElements(CLayoutTableCell& cell, CLayoutVisitor& visitor, int32_t& x, int32_t& y)
{
    const int32_t cellX = x;
    const int32_t cellY = y;
    const int32_t contentHeight = cell.GetContentHeight();
    const int32_t innerWidth = cell.m_nWidth - cell.m_nLeftPadding - cell.m_nRightPadding;
    const int32_t innerHeight = cell.m_nHeight - cell.m_nTopPadding - cell.m_nBottomPadding;
    int32_t top = cellY - cell.m_nTopPadding;
    // With an inner height of 600 and content of 200, middle lowers the start by 200 and bottom by
    // 400.
    if (cell.m_nVertAlign == CLayoutTableCell::AlignMiddle)
        top -= (innerHeight - contentHeight) / 2;
    else if (cell.m_nVertAlign == CLayoutTableCell::AlignBottom)
        top -= innerHeight - contentHeight;
    for (uint32_t k = 0; k < cell.m_elements.GetCount(); ++k) {
        CLayoutElement* pElement = cell.m_elements.GetAt(k);
        if (pElement == nullptr)
            continue;
        // Clamped at zero so that centring or right alignment cannot push a wide element out past
        // the left padding.
        const int32_t free = std::max(0, innerWidth - pElement->m_nWidth);
        int32_t left = cellX + cell.m_nLeftPadding;
        if (cell.m_nHorzAlign == CLayoutTableCell::AlignCentre)
            left += free / 2;
        else if (cell.m_nHorzAlign == CLayoutTableCell::AlignRight)
            left += free;
        x = left;
        y = top;
        pElement->Accept(&visitor);
        top -= pElement->m_nHeight;
    }
    x = cellX;
    y = cellY;
}

} // namespace Tolvhus
