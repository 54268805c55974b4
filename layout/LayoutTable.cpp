#include "layout/LayoutTable.h"

#include "layout/LayoutParagraph.h"
#include "layout/LayoutTableCell.h"
#include "layout/LayoutVisitor.h"

#include <algorithm>
#include <vector>

namespace Tolvhus {

// Rows ---------------------------------------------------------------------------

CLayoutTableRow::CLayoutTableRow() = default;

CLayoutTableRow::~CLayoutTableRow()
{
    m_cells.DeleteAll();
}

void CLayoutTableRow::SetCellCount(uint32_t n)
{
    m_cells.SetSize(n);
}

int32_t CLayoutTableRow::GetTallestCell() const
{
    int32_t tallest = 0;
    for (CLayoutTableCell* pCell : m_cells) {
        if (pCell != nullptr)
            tallest = std::max(tallest, pCell->m_nHeight);
    }
    return tallest;
}

int32_t CLayoutTableRow::FixHeight()
{
    if (m_nHeight == 0)
        m_nHeight = GetTallestCell();
    return m_nHeight;
}

namespace {

// Every cell of the row as high as the row.
void GiveCellsRowHeight(CLayoutTableRow* pRow)
{
    for (CLayoutTableCell* pCell : pRow->m_cells) {
        if (pCell != nullptr)
            pCell->m_nHeight = pRow->m_nHeight;
    }
}

} // namespace

CLayoutTableRow* CLayoutTableRow::Split(CDC* pDC, CFontFactory* pCache, int32_t nHeight)
{
    if (m_bKeepTogether)
        return nullptr;
    // The row keeps the tallest part that fits in any cell.
    int32_t f = 0;
    for (CLayoutTableCell* pCell : m_cells) {
        if (pCell == nullptr)
            continue;
        const int32_t fit = pCell->GetSplitHeight(pDC, pCache, nHeight);
        if (fit < 0)
            return nullptr;
        f = std::max(f, fit);
    }
    if (f == 0)
        return nullptr;

    CLayoutTableRow* pRest = NewLayoutTableRow();
    try {
        pRest->m_bKeepTogether = m_bKeepTogether;
        pRest->SetCellCount(m_cells.GetCount());
        for (uint32_t i = 0; i < m_cells.GetCount(); ++i) {
            CLayoutTableCell* pCell = m_cells.GetAt(i);
            if (pCell == nullptr)
                continue;
            CLayoutTableCell* pPart = pCell->SplitContent(pDC, pCache, f);
            if (pPart == nullptr) {
                // Not even the cell's paddings fit: all of it moves.
                pPart = NewLayoutObject<CLayoutTableCell>(*pCell);
                for (CLayoutElement* pElement : pCell->m_elements)
                    pPart->AddElement(pElement);
                pCell->m_elements.RemoveAll();
                pCell->m_nHeight = pCell->GetPaddingHeight();
                pPart->m_nHeight = pPart->GetPaddingHeight() + pPart->GetContentHeight();
            }
            pRest->m_cells.SetAt(i, pPart);
        }
    } catch (...) {
        delete pRest;
        throw;
    }
    // A cell whose own cut lies above the row's keeps less than the row, so
    // its rest may be taller than what the row gives up.
    pRest->m_nHeight = std::max(m_nHeight - f, pRest->GetTallestCell());
    m_nHeight = f;
    GiveCellsRowHeight(this);
    GiveCellsRowHeight(pRest);
    return pRest;
}

CLayoutTableRow* NewLayoutTableRow()
{
    return NewLayoutObject<CLayoutTableRow>();
}

// Table --------------------------------------------------------------------------

CLayoutTable::CLayoutTable() = default;

CLayoutTable::~CLayoutTable()
{
    m_rows.DeleteAll();
}

void CLayoutTable::Accept(CLayoutVisitor* pVisitor)
{
    if (pVisitor != nullptr)
        pVisitor->VisitTable(this);
}

bool CLayoutTable::IsEmpty() const
{
    return false;
}

void CLayoutTable::SetColumnWidth(uint32_t i, int32_t nWidth)
{
    while (m_columns.GetCount() <= i)
        m_columns.Add(CLayoutTableColumn{0});
    m_columns.GetAt(i).m_nWidth = nWidth;
}

CLayoutTableCell* CLayoutTable::GetCell(int32_t nRow, int32_t nColumn)
{
    CLayoutTableRow* pRow = m_rows.GetAt(nRow);
    if (pRow == nullptr || nColumn < 0)
        return nullptr;
    if (CLayoutTableCell* pCell = pRow->m_cells.GetAt(nColumn))
        return pCell;
    CLayoutTableCell* pCell = NewLayoutTableCell();
    pCell->m_nLeftPadding = m_nCellPadding;
    pCell->m_nRightPadding = m_nCellPadding;
    pCell->SetParent(this);
    try {
        pRow->m_cells.SetAtGrow(nColumn, pCell);
    } catch (...) {
        delete pCell;
        throw;
    }
    return pCell;
}

void CLayoutTable::AddElement(int32_t nRow, int32_t nColumn, CLayoutElement* pElement)
{
    if (pElement == nullptr)
        return;
    if (nRow < 0 || nColumn < 0) {
        delete pElement;
        return;
    }
    const uint32_t nSlots = static_cast<uint32_t>(nColumn) + 1;
    try {
        // Rows known to be wide enough are not visited again, so that
        // filling a long table row by row takes linear time.
        if (nSlots > m_nPaddedSlots) {
            m_nPaddedSlots = nSlots;
            m_nPaddedRows = 0;
        }
        for (uint32_t r = std::min(m_nPaddedRows, m_rows.GetCount()); r < m_rows.GetCount(); ++r) {
            CLayoutTableRow* pRow = m_rows.GetAt(r);
            if (pRow->GetCellCount() < m_nPaddedSlots)
                pRow->SetCellCount(m_nPaddedSlots);
        }
        m_nPaddedRows = m_rows.GetCount();
        // Rows added later take the first row's width.
        const uint32_t width = m_rows.IsEmpty() ? nSlots : m_rows.GetAt(0)->GetCellCount();
        while (m_rows.GetCount() <= static_cast<uint32_t>(nRow)) {
            CLayoutTableRow* pRow = NewLayoutTableRow();
            try {
                pRow->SetCellCount(width);
                m_rows.Add(pRow);
            } catch (...) {
                delete pRow;
                throw;
            }
        }
        m_nPaddedRows = m_rows.GetCount();
        while (m_columns.GetCount() < nSlots)
            m_columns.Add(CLayoutTableColumn{0});
        CLayoutTableCell* pCell = GetCell(nRow, nColumn);
        pCell->AddElement(pElement);
    } catch (...) {
        delete pElement;
        throw;
    }
}

void CLayoutTable::AddText(int32_t nRow, int32_t nColumn, StringType<char16_t> text)
{
    AddElement(nRow, nColumn, NewLayoutParagraph(text));
}

void CLayoutTable::AddText(int32_t nRow, int32_t nColumn, const QString& strText)
{
    AddElement(nRow, nColumn, NewLayoutParagraph(strText));
}

void CLayoutTable::AddText(int32_t nRow, int32_t nColumn, const CText& text)
{
    AddElement(nRow, nColumn, NewLayoutParagraph(text));
}

LayoutRangeType CLayoutTable::GetWidthRange(CDC* pDC, CFontFactory* pCache, int32_t nWidth)
{
    int64_t widestMin = 0;
    int64_t widestMax = 0;
    for (uint32_t r = 0; r < m_rows.GetCount(); ++r) {
        const uint32_t nSlots = m_rows.GetAt(r)->GetCellCount();
        int64_t sumMin = 0;
        int64_t sumMax = 0;
        for (uint32_t j = 0; j < nSlots; ++j) {
            const int32_t c = GetColumnWidth(j);
            if (c > 0) {
                sumMin += c;
                sumMax += c;
            } else if (c < 0) {
                const int64_t w = int64_t(c) * nWidth / -100;
                sumMin += w;
                sumMax += w;
            } else {
                const LayoutRangeType range = GetCell(int32_t(r), int32_t(j))->GetWidthRange(pDC, pCache, nWidth);
                sumMin += range.m_nMin;
                sumMax += range.m_nMax;
            }
        }
        widestMin = std::max(widestMin, sumMin);
        widestMax = std::max(widestMax, sumMax);
    }
    return {static_cast<int32_t>(widestMin), static_cast<int32_t>(widestMax)};
}

namespace {

// The widths of columns whose least widths do not fit in the target: the
// automatic columns give up width first, the widest of them first: they come
// down to one level while the narrower ones keep their longest word; when
// the other columns leave them no room, every column shrinks in proportion
// to its least width.
std::vector<int64_t> NarrowedWidths(const std::vector<int64_t>& minW, const std::vector<bool>& automatic,
                                    int64_t sumMin, int64_t T)
{
    const size_t n = minW.size();
    std::vector<int64_t> widths(minW);
    int64_t fixed = 0; // the columns that keep their width
    std::vector<int64_t> wide;
    for (size_t i = 0; i < n; ++i) {
        if (automatic[i])
            wide.push_back(minW[i]);
        else
            fixed += minW[i];
    }
    std::sort(wide.begin(), wide.end());
    // The level L at which the automatic columns, each min(its width, L),
    // fill what the others leave: the narrowest keep theirs while the rest
    // share what remains equally.
    int64_t room = T - fixed;
    int64_t level = -1;
    for (size_t k = 0; k < wide.size() && room >= 0; ++k) {
        const int64_t share = room / int64_t(wide.size() - k);
        if (share < wide[k]) {
            level = share;
            break;
        }
        room -= wide[k];
    }
    if (level > 0) {
        int64_t left = T - fixed;
        std::vector<size_t> lowered;
        for (size_t i = 0; i < n; ++i) {
            if (!automatic[i])
                continue;
            if (minW[i] > level) {
                widths[i] = level;
                lowered.push_back(i);
            }
            left -= widths[i];
        }
        // What the level's rounding left goes to the first lowered columns.
        for (size_t k = 0; left > 0 && k < lowered.size(); ++k, --left)
            ++widths[lowered[k]];
        return widths;
    }
    for (size_t i = 0; i < n; ++i)
        widths[i] = sumMin > 0 ? minW[i] * T / sumMin : 0;
    return widths;
}

} // namespace

CSize CLayoutTable::GetSize(CDC* pDC, CFontFactory* pCache, CSize available, CSize page)
{
    CLayoutTableRow* pFirst = m_rows.GetAt(0);
    if (pFirst == nullptr || pFirst->GetCellCount() == 0)
        return {};
    const int64_t W = available.cx;
    const uint32_t n = m_columns.GetCount();
    const uint32_t rows = m_rows.GetCount();

    // 1. Each column's narrowest width (its longest word) and widest width;
    //    a column wants no more than what the columns before it leave.
    std::vector<int64_t> minW(n, 0);
    std::vector<int64_t> maxW(n, 0);
    std::vector<bool> isAutomatic(n, false);
    std::vector<bool> hasContent(n, false); // a cell below the header shows something
    int64_t sumMin = 0;
    int64_t sumMax = 0;
    int64_t R = W; // the width the columns so far leave
    uint32_t automatic = 0;
    uint32_t withContent = 0;
    const uint32_t firstBody = m_bHeaderRow ? 1 : 0;
    for (uint32_t i = 0; i < n; ++i) {
        const int32_t c = GetColumnWidth(i);
        if (c == 0) {
            ++automatic;
            isAutomatic[i] = true;
            for (uint32_t r = 0; r < rows; ++r) {
                CLayoutTableCell* pCell = GetCell(int32_t(r), int32_t(i));
                const LayoutRangeType range = pCell->GetWidthRange(pDC, pCache, static_cast<int32_t>(W));
                minW[i] = std::max<int64_t>(minW[i], range.m_nMin);
                maxW[i] = std::max<int64_t>(maxW[i], range.m_nMax);
                if (!hasContent[i] && r >= firstBody && !pCell->IsEmpty())
                    hasContent[i] = true;
            }
            withContent += hasContent[i] ? 1 : 0;
            maxW[i] = std::max(std::min(maxW[i], R), minW[i]);
        } else if (c < 0) {
            minW[i] = maxW[i] = int64_t(c) * W / -100;
        } else {
            minW[i] = maxW[i] = c;
        }
        sumMin += minW[i];
        sumMax += maxW[i];
        R -= minW[i];
        if (R < 1)
            R = W / n;
    }

    // 2. The table's width, never more than the width available.
    const int64_t t = m_nWidth;
    int64_t T = t == 0 ? std::min(W, sumMax) : t < 0 ? t * W / -100 : t;
    T = std::min(std::max(T, sumMin), std::max<int64_t>(W, 0));

    // 3. The columns' widths, absolute from now on. Spare width goes to the
    //    automatic columns that show something below their header (to every
    //    automatic column when none does); a column of empty cells stays as
    //    wide as its header.
    std::vector<int64_t> widths(n, 0);
    if (sumMin > T) {
        widths = NarrowedWidths(minW, isAutomatic, sumMin, T);
    } else {
        const uint32_t sharing = withContent > 0 ? withContent : automatic;
        for (uint32_t i = 0; i < n; ++i) {
            int64_t w;
            if (sumMax < T) {
                if (automatic == 0)
                    w = maxW[i] + (T - sumMax) / n;
                else if (isAutomatic[i] && (withContent == 0 || hasContent[i]))
                    w = maxW[i] + (T - sumMax) / sharing;
                else
                    w = maxW[i];
            } else if (T == sumMin || sumMax == sumMin) {
                w = minW[i];
            } else {
                w = minW[i] + static_cast<int64_t>(double(maxW[i] - minW[i]) * double(T - sumMin) /
                                                   double(sumMax - sumMin));
            }
            widths[i] = w;
        }
    }
    for (uint32_t i = 0; i < n; ++i)
        m_columns.GetAt(i).m_nWidth = static_cast<int32_t>(widths[i]);

    // 4. Every cell at its column's width: first its content height, then
    //    each element measured for that height and stored.
    for (uint32_t i = 0; i < n; ++i) {
        const int32_t cw = GetColumnWidth(i);
        for (uint32_t r = 0; r < rows; ++r) {
            CLayoutTableCell* pCell = GetCell(int32_t(r), int32_t(i));
            const int32_t innerWidth = std::max(0, cw - pCell->GetPaddingWidth());
            const CSize inner(innerWidth, std::max(0, page.cy - pCell->GetPaddingHeight()));
            int32_t s = 0;
            for (CLayoutElement* pElement : pCell->m_elements) {
                if (pElement != nullptr)
                    s += pElement->GetSize(pDC, pCache, inner, page).cy;
            }
            pCell->m_nWidth = cw;
            pCell->m_nHeight = pCell->GetPaddingHeight() + s;
            for (CLayoutElement* pElement : pCell->m_elements) {
                if (pElement == nullptr)
                    continue;
                const CSize size = pElement->GetSize(pDC, pCache, CSize(innerWidth, s), page);
                pElement->m_nWidth = size.cx;
                pElement->m_nHeight = size.cy;
            }
        }
    }

    // 5. Row heights, fixed once.
    int64_t height = 0;
    for (CLayoutTableRow* pRow : m_rows) {
        pRow->FixHeight();
        GiveCellsRowHeight(pRow);
        height += pRow->m_nHeight;
    }
    int64_t width = 0;
    for (CLayoutTableCell* pCell : m_rows.GetAt(rows - 1)->m_cells) {
        if (pCell != nullptr)
            width += pCell->m_nWidth;
    }
    return {static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

CLayoutElement* CLayoutTable::Split(CDC* pDC, CFontFactory* pCache, int32_t nHeight, bool bFirstOnPage)
{
    if (m_bKeepTogether || nHeight <= 0)
        return nullptr;
    // The first row that does not fit.
    int64_t above = 0;
    uint32_t r = 0;
    int32_t h = 0;
    for (; r < m_rows.GetCount(); ++r) {
        h = m_rows.GetAt(r)->FixHeight();
        if (above + h > nHeight)
            break;
        above += h;
    }
    if (r == m_rows.GetCount())
        return nullptr;

    // The table's height is the sum of its rows' (measurement and every
    // split keep it so): the rows below the page are not visited to sum
    // them again, which on a long table would touch every row once a page.
    int64_t total = m_nHeight;
    CLayoutTableRow* pRow = m_rows.GetAt(r);
    uint32_t firstMoved = r;
    if (CLayoutTableRow* pPart = pRow->Split(pDC, pCache, static_cast<int32_t>(nHeight - above))) {
        try {
            m_rows.InsertAt(r + 1, pPart);
        } catch (...) {
            delete pPart;
            throw;
        }
        firstMoved = r + 1;
        total += int64_t(pRow->m_nHeight) + pPart->m_nHeight - h;
    } else if (r == 0 && bFirstOnPage) {
        // Taller than the page and not to be cut: it stays, cut off at the
        // page's bottom.
        pRow->m_nHeight = nHeight;
        GiveCellsRowHeight(pRow);
        firstMoved = 1;
        total += int64_t(nHeight) - h;
    }

    int64_t kept = 0;
    for (uint32_t i = 0; i < firstMoved && i < m_rows.GetCount(); ++i)
        kept += m_rows.GetAt(i)->m_nHeight;
    // A table that would keep nothing is not cut; one that gives up nothing
    // has only been cut off at the bottom.
    if (firstMoved == 0)
        return nullptr;
    if (firstMoved >= m_rows.GetCount()) {
        m_nHeight = static_cast<int32_t>(kept);
        return nullptr;
    }

    CLayoutTable* pRest = NewLayoutTable();
    static_cast<CTextAttributes&>(*pRest) = static_cast<const CTextAttributes&>(*this);
    pRest->m_nCellPadding = m_nCellPadding;
    pRest->m_bHeaderRow = m_bHeaderRow;
    pRest->m_bKeepTogether = m_bKeepTogether;
    pRest->m_bBorders = m_bBorders;
    pRest->m_nWidth = m_nWidth;
    int64_t moved = total - kept;
    if (m_nHeight == 0) { // not measured as a whole: the rows tell
        moved = 0;
        for (uint32_t i = firstMoved; i < m_rows.GetCount(); ++i)
            moved += m_rows.GetAt(i)->m_nHeight;
    }
    // Both parts get lists of exactly their rows: the part left on a page
    // must not keep room for every row below it, which on a long table
    // would hold room for the rest of the table once a page.
    CPointerArray<CLayoutTableRow> keptRows;
    try {
        pRest->m_rows.Reserve(m_rows.GetCount() - firstMoved);
        for (uint32_t i = firstMoved; i < m_rows.GetCount(); ++i)
            pRest->m_rows.Add(m_rows.GetAt(i));
        keptRows.Reserve(firstMoved);
        for (uint32_t i = 0; i < firstMoved; ++i)
            keptRows.Add(m_rows.GetAt(i));
    } catch (...) {
        pRest->m_rows.RemoveAll();
        delete pRest;
        throw;
    }
    m_rows = std::move(keptRows);
    pRest->m_nHeight = static_cast<int32_t>(moved);
    m_nHeight = static_cast<int32_t>(kept);
    return pRest;
}

CLayoutTable* NewLayoutTable()
{
    return NewLayoutObject<CLayoutTable>();
}

} // namespace Tolvhus
