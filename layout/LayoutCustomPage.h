// An element that fills a whole page by drawing itself (the pedigree
// report's chart pages derive from it). It takes no room in the flow: it
// begins a page of its own and the renderers draw it over the page area.
#pragma once

#include "layout/LayoutCustomElement.h"

namespace Tolvhus {

class CLayoutCustomPage : public CLayoutCustomElement {
public:
    // Kept together and beginning a new page.
    CLayoutCustomPage();
    ~CLayoutCustomPage() override;

    void Accept(CLayoutVisitor* pVisitor) override;
    LayoutRangeType GetWidthRange(CDC* pDC, CFontFactory* pCache, int32_t nWidth) override;
    CSize GetSize(CDC* pDC, CFontFactory* pCache, CSize available, CSize page) override;
};

} // namespace Tolvhus
