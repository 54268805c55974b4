// A cell of a layout table: its alignments, paddings and the elements it
// holds (owned), placed one below the other.
#pragma once

#include "foundation/Array.h"
#include "layout/LayoutElement.h"

namespace Tolvhus {

class CLayoutTableCell : public CLayoutElement {
public:
    enum : int32_t { AlignLeft = 0, AlignCentre = 1, AlignRight = 2 };
    enum : int32_t { AlignTop = 0, AlignMiddle = 1, AlignBottom = 2 };

    // Kept together, without elements.
    CLayoutTableCell();
    // The same attributes, parent, flags, size, alignments and paddings,
    // without elements.
    CLayoutTableCell(const CLayoutTableCell& other);
    ~CLayoutTableCell() override;

    void Accept(CLayoutVisitor* pVisitor) override;
    // True when every element is empty, also with none.
    bool IsEmpty() const override;
    LayoutRangeType GetWidthRange(CDC* pDC, CFontFactory* pCache, int32_t nWidth) override;
    // The size of the content inside the paddings; the elements' stored
    // sizes are not changed.
    CSize GetSize(CDC* pDC, CFontFactory* pCache, CSize available, CSize page) override;
    // The height of the part that fits, paddings included; 0 when the
    // paddings do not fit, -1 when the content cannot be cut at all.
    int32_t GetSplitHeight(CDC* pDC, CFontFactory* pCache, int32_t nHeight) override;

    // Ignores null; the cell becomes the element's parent and owner.
    void AddElement(CLayoutElement* pElement);
    // Keeps what fits in the height and returns a copy of the cell holding
    // the rest; null when the height is below the paddings.
    CLayoutTableCell* SplitContent(CDC* pDC, CFontFactory* pCache, int32_t nHeight);

    int32_t GetPaddingHeight() const { return m_nTopPadding + m_nBottomPadding; }
    int32_t GetPaddingWidth() const { return m_nLeftPadding + m_nRightPadding; }
    // The sum of the elements' stored heights.
    int32_t GetContentHeight() const;

    int32_t m_nHorzAlign = AlignLeft;
    int32_t m_nVertAlign = AlignTop;
    int32_t m_nLeftPadding = 0;
    int32_t m_nRightPadding = 0;
    int32_t m_nTopPadding = 0;
    int32_t m_nBottomPadding = 0;
    CPointerArray<CLayoutElement> m_elements;
};

CLayoutTableCell* NewLayoutTableCell();

} // namespace Tolvhus
