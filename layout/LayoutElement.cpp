/*
 * Supplies the neutral defaults that element kinds override: empty, without size and impossible to
 * cut.
 */
#include "layout/LayoutElement.h"

#include "layout/LayoutVisitor.h"

namespace Tolvhus {

CLayoutVisitor::~CLayoutVisitor() = default;

CLayoutElement::~CLayoutElement() = default;

void CLayoutElement::Accept(CLayoutVisitor* pVisitor)
{
    if (pVisitor != nullptr)
        pVisitor->VisitElement(this);
}

bool CLayoutElement::IsEmpty() const
{
    return true;
}

LayoutRangeType CLayoutElement::GetWidthRange(CDC*, CFontFactory*, int32_t)
{
    return {};
}

CSize CLayoutElement::GetSize(CDC*, CFontFactory*, CSize, CSize)
{
    return {};
}

int32_t CLayoutElement::GetSplitHeight(CDC*, CFontFactory*, int32_t)
{
    return 0;
}

// Null makes Paginate move the element whole to a new page, or let it overrun an empty one.
CLayoutElement* CLayoutElement::Split(CDC*, CFontFactory*, int32_t, bool)
{
    return nullptr;
}

} // namespace Tolvhus
