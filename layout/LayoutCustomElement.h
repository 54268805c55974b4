// An element that draws itself inside the flow of a page-layout document
// (the statistics charts derive from it and give its width range, size and
// drawing).
#pragma once

#include "layout/LayoutElement.h"

namespace Tolvhus {

class CLayoutCustomElement : public CLayoutElement {
public:
    CLayoutCustomElement();
    ~CLayoutCustomElement() override;

    void Accept(CLayoutVisitor* pVisitor) override;
    bool IsEmpty() const override;
    // Draws the element into the rectangle (top-left to bottom-right in the
    // context's logical units) with fonts from the cache; nothing here.
    virtual void Draw(CDC* pDC, CFontFactory* pCache, const CRect& rect);
};

} // namespace Tolvhus
