/*
 * Passes a page to a visitor and creates new pages through the factory template that layout
 * elements use.
 */
#include "layout/LayoutPage.h"

#include "layout/LayoutElement.h"
#include "layout/LayoutVisitor.h"

namespace Tolvhus {

CLayoutPage::~CLayoutPage() = default;

void CLayoutPage::Accept(CLayoutVisitor* pVisitor)
{
    if (pVisitor != nullptr)
        pVisitor->VisitPage(this);
}

CLayoutPage* NewLayoutPage()
{
    return NewLayoutObject<CLayoutPage>();
}

} // namespace Tolvhus
