// A horizontal line across the width available to it, one unit high.
#pragma once

#include "layout/LayoutElement.h"

namespace Tolvhus {

class CLayoutHorizontalLine : public CLayoutElement {
public:
    // Kept together.
    CLayoutHorizontalLine();
    ~CLayoutHorizontalLine() override;

    void Accept(CLayoutVisitor* pVisitor) override;
    bool IsEmpty() const override;
    LayoutRangeType GetWidthRange(CDC* pDC, CFontFactory* pCache, int32_t nWidth) override;
    CSize GetSize(CDC* pDC, CFontFactory* pCache, CSize available, CSize page) override;
};

CLayoutHorizontalLine* NewLayoutHorizontalLine();

} // namespace Tolvhus
