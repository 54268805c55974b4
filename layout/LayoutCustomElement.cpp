/*
 * Gives the elements that draw themselves their visitor dispatch and defaults, for use in the flow
 * or as a page.
 */
#include "layout/LayoutCustomElement.h"

#include "layout/LayoutCustomPage.h"
#include "layout/LayoutVisitor.h"

namespace Tolvhus {

CLayoutCustomElement::CLayoutCustomElement() = default;

CLayoutCustomElement::~CLayoutCustomElement() = default;

void CLayoutCustomElement::Accept(CLayoutVisitor* pVisitor)
{
    if (pVisitor != nullptr)
        pVisitor->VisitCustomElement(this);
}

// The base class answers true, which would be wrong for an element that draws.
bool CLayoutCustomElement::IsEmpty() const
{
    return false;
}

void CLayoutCustomElement::Draw(CDC*, CFontFactory*, const CRect&)
{
}

CLayoutCustomPage::CLayoutCustomPage()
{
    m_bKeepTogether = 1;
    m_bPageBreakBefore = 1;
}

CLayoutCustomPage::~CLayoutCustomPage() = default;

void CLayoutCustomPage::Accept(CLayoutVisitor* pVisitor)
{
    if (pVisitor != nullptr)
        pVisitor->VisitCustomPage(this);
}

LayoutRangeType CLayoutCustomPage::GetWidthRange(CDC*, CFontFactory*, int32_t)
{
    return {};
}

// With height 0, Paginate places the page without lowering y, so it is not split.
CSize CLayoutCustomPage::GetSize(CDC*, CFontFactory*, CSize, CSize)
{
    return {};
}

} // namespace Tolvhus
