// The base of everything placed in a page-layout document: text attributes
// inherited along run -> paragraph -> cell -> table -> document, the
// pagination flags, and the size that measurement stores (before
// measurement a width other than 0 is a requested width).
//
// Sizes are in the logical units of the measuring context; the reports
// measure in twips with the vertical axis pointing up, so a page area has
// its top above its bottom and heights are positive distances downwards.
#pragma once

#include "foundation/Exception.h"
#include "foundation/TextAttributes.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <new>
#include <utility>

namespace Tolvhus {

class CDC;
class CFontFactory;
class CLayoutVisitor;

// The narrowest width an element can be laid out in and the width it takes
// without line breaks.
struct LayoutRangeType {
    int32_t m_nMin = 0;
    int32_t m_nMax = 0;
    constexpr bool operator==(const LayoutRangeType&) const = default;
};

class CLayoutElement : public CTextAttributes {
public:
    CLayoutElement() = default;
    // A copy has the same attributes, parent, flags and size.
    CLayoutElement(const CLayoutElement& other) = default;
    CLayoutElement& operator=(const CLayoutElement&) = delete;
    ~CLayoutElement() override;

    // Calls the visitor's operation for the element's kind; nothing for a
    // null visitor.
    virtual void Accept(CLayoutVisitor* pVisitor);
    // Whether the element has nothing to show.
    virtual bool IsEmpty() const;
    // The element's width range at the available width.
    virtual LayoutRangeType GetWidthRange(CDC* pDC, CFontFactory* pCache, int32_t nWidth);
    // The element's size in the available size; the page size is the whole
    // page area (tables pass it on to the elements of their cells).
    virtual CSize GetSize(CDC* pDC, CFontFactory* pCache, CSize available, CSize page);
    // The height of the part that fits above a cut at the height; 0 when the
    // element cannot be cut.
    virtual int32_t GetSplitHeight(CDC* pDC, CFontFactory* pCache, int32_t nHeight);
    // A new element holding what does not fit in the height, the receiver
    // keeping the rest; null when the element cannot be cut there.
    virtual CLayoutElement* Split(CDC* pDC, CFontFactory* pCache, int32_t nHeight, bool bFirstOnPage);

    int32_t GetWidth() const { return m_nWidth; }
    int32_t GetHeight() const { return m_nHeight; }

    // For a table: a single-line border around every cell.
    uint8_t m_bBorders = 0;
    // The element stays on the page of the element after it.
    uint8_t m_bKeepWithNext = 0;
    // The element may not be cut across pages.
    uint8_t m_bKeepTogether = 0;
    // The element begins a new page unless it is the first on its page.
    uint8_t m_bPageBreakBefore = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
};

// A new layout object; exhausted memory throws CException code 1.
template <class T, class... Args>
T* NewLayoutObject(Args&&... args)
{
    T* p = new (std::nothrow) T(std::forward<Args>(args)...);
    if (p == nullptr)
        ThrowOutOfMemory();
    return p;
}

} // namespace Tolvhus
