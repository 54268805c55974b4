/*
 * Lays out a table cell whose elements are stacked one below the other: widths combine by maximum,
 * heights by sum, and the paddings go around the result. GetSize measures the elements afresh,
 * while the two split methods work from each element's stored m_nHeight, so those heights must be
 * set before a cell is cut. GetSplitHeight reports where a cut would fall. SplitContent makes the
 * cut and hands the elements below it, with their ownership, to a new cell.
 */
#include "layout/LayoutTableCell.h"

#include "layout/LayoutVisitor.h"

#include <algorithm>

namespace Tolvhus {

CLayoutTableCell::CLayoutTableCell()
{
    m_bKeepTogether = 1;
}

// m_elements stays empty here: with the pointers copied, two cells would delete the same elements.
// SplitContent relies on this to start the remainder with equal paddings and no content.
CLayoutTableCell::CLayoutTableCell(const CLayoutTableCell& other)
    : CLayoutElement(other), m_nHorzAlign(other.m_nHorzAlign), m_nVertAlign(other.m_nVertAlign),
      m_nLeftPadding(other.m_nLeftPadding), m_nRightPadding(other.m_nRightPadding),
      m_nTopPadding(other.m_nTopPadding), m_nBottomPadding(other.m_nBottomPadding)
{
}

CLayoutTableCell::~CLayoutTableCell()
{
    m_elements.DeleteAll();
}

void CLayoutTableCell::Accept(CLayoutVisitor* pVisitor)
{
    if (pVisitor != nullptr)
        pVisitor->VisitTableCell(this);
}

bool CLayoutTableCell::IsEmpty() const
{
    for (CLayoutElement* pElement : m_elements) {
        if (pElement != nullptr && !pElement->IsEmpty())
            return false;
    }
    return true;
}

void CLayoutTableCell::AddElement(CLayoutElement* pElement)
{
    if (pElement == nullptr)
        return;
    pElement->SetParent(this);
    m_elements.Add(pElement);
}

int32_t CLayoutTableCell::GetContentHeight() const
{
    int32_t sum = 0;
    for (CLayoutElement* pElement : m_elements) {
        if (pElement != nullptr)
            sum += pElement->m_nHeight;
    }
    return sum;
}

LayoutRangeType CLayoutTableCell::GetWidthRange(CDC* pDC, CFontFactory* pCache, int32_t nWidth)
{
    int32_t m = 0;
    int32_t M = 0;
    for (CLayoutElement* pElement : m_elements) {
        if (pElement == nullptr)
            continue;
        const LayoutRangeType range = pElement->GetWidthRange(pDC, pCache, nWidth);
        m = std::max(m, range.m_nMin);
        M = std::max(M, range.m_nMax);
    }
    const int32_t p = GetPaddingWidth();
    // A cell without a width yet caps its range at nWidth: m 30, M 200, paddings 10 and nWidth 100
    // give {40, 100}.
    if (m_nWidth < 1)
        return {std::min(nWidth, m + p), std::min(nWidth, M + p)};
    // Measured before: the column's width is fixed.
    const int32_t fixed = std::max(m_nWidth, m + p);
    // A fixed width still grows to the content's minimum: m_nWidth 30 with m + p at 40 gives 40.
    return {fixed, fixed};
}

CSize CLayoutTableCell::GetSize(CDC* pDC, CFontFactory* pCache, CSize available, CSize page)
{
    // Clamped so that the elements are not offered a negative size: 8 available less 10 of padding
    // becomes 0.
    const CSize inner(std::max(0, available.cx - GetPaddingWidth()), std::max(0, available.cy - GetPaddingHeight()));
    int32_t widest = 0;
    int32_t height = 0;
    for (CLayoutElement* pElement : m_elements) {
        if (pElement == nullptr)
            continue;
        const CSize size = pElement->GetSize(pDC, pCache, inner, page);
        widest = std::max(widest, size.cx);
        height += size.cy;
    }
    return {GetPaddingWidth() + widest, GetPaddingHeight() + height};
}

int32_t CLayoutTableCell::GetSplitHeight(CDC* pDC, CFontFactory* pCache, int32_t nHeight)
{
    const int32_t pads = GetPaddingHeight();
    if (nHeight < pads)
        return 0;
    const int32_t c = nHeight - pads;
    int32_t above = 0;
    int32_t leading = 0; // the height of the elements just above that keep with the next one
    for (CLayoutElement* pElement : m_elements) {
        if (pElement == nullptr)
            continue;
        if (static_cast<int64_t>(above) + pElement->m_nHeight > c) {
            const int32_t s = pElement->GetSplitHeight(pDC, pCache, c - above);
            // Nothing of it stays: what introduces it goes along.
            if (s <= 0)
                above -= leading;
            if (s + above == 0)
                return -1;
            return s + above + pads;
        }
        above += pElement->m_nHeight;
        // Adds up an unbroken run of keep-with-next elements; one without the flag resets it. With
        // c 100 and heights 60, 20 (keeps with next) and 40, the 40 has 20 left. If none of it can
        // stay, the 20 goes too and the cut falls at 60 plus the paddings.
        leading = pElement->m_bKeepWithNext ? leading + pElement->m_nHeight : 0;
    }
    return above + pads;
}

CLayoutTableCell* CLayoutTableCell::SplitContent(CDC* pDC, CFontFactory* pCache, int32_t nHeight)
{
    const int32_t pads = GetPaddingHeight();
    if (nHeight < pads)
        return nullptr;
    const int32_t c = nHeight - pads;
    CLayoutTableCell* pRest = NewLayoutObject<CLayoutTableCell>(*this);
    CPointerArray<CLayoutElement> kept;
    try {
        int32_t above = 0;
        bool moving = false;
        bool cutInside = false; // the first element that moves left a part of it here
        for (CLayoutElement* pElement : m_elements) {
            if (pElement == nullptr)
                continue;
            const int32_t h = pElement->m_nHeight;
            // Once one element moves, all below it move as well, even those that would fit, so the
            // order is kept. The 64-bit sum keeps a very tall element from overflowing.
            if (!moving && static_cast<int64_t>(above) + h <= c) {
                kept.Add(pElement);
            } else if (!moving && above < c) {
                // The element crosses the cut: its part that fits stays.
                CLayoutElement* pPart = pElement->Split(pDC, pCache, c - above, false);
                if (pPart != nullptr) {
                    kept.Add(pElement);
                    pRest->AddElement(pPart);
                    cutInside = true;
                } else {
                    pRest->AddElement(pElement);
                }
                moving = true;
            } else {
                pRest->AddElement(pElement);
                moving = true;
            }
            above += h;
        }
        // An element that moves whole takes the elements that keep with it
        // (a label, a heading) along.
        if (moving && !cutInside) {
            uint32_t k = kept.GetCount();
            while (k > 0 && kept.GetAt(k - 1)->m_bKeepWithNext)
                --k;
            // Runs from the last kept element backwards, inserting at the front, so the moved run
            // keeps its order ahead of the element it introduces.
            for (uint32_t i = kept.GetCount(); i > k; --i) {
                CLayoutElement* pElement = kept.GetAt(i - 1);
                pRest->m_elements.InsertAt(0, pElement);
                pElement->SetParent(pRest);
            }
            kept.SetSize(k);
        }
    } catch (...) {
        // The cell still holds every element: take back those the copy got.
        for (CLayoutElement* pElement : m_elements) {
            // Deleting pRest deletes what it holds, so the cell's own elements must leave it
            // first.
            if (pRest->m_elements.Contains(pElement)) {
                pRest->m_elements.Remove(pElement);
                pElement->SetParent(this);
            }
        }
        delete pRest;
        throw;
    }
    // Replaced only after the loop, because the handler above needs the full list. Null entries
    // are not carried over.
    m_elements = kept;
    m_nHeight = pads + GetContentHeight();
    pRest->m_nHeight = pads + pRest->GetContentHeight();
    return pRest;
}

CLayoutTableCell* NewLayoutTableCell()
{
    return NewLayoutObject<CLayoutTableCell>();
}

} // namespace Tolvhus
