/*
 * Measures a horizontal line and passes it to a visitor for drawing; its size comes from the space
 * offered and a requested width.
 */
#include "layout/LayoutHorizontalLine.h"

#include "layout/LayoutVisitor.h"

namespace Tolvhus {

CLayoutHorizontalLine::CLayoutHorizontalLine()
{
    m_bKeepTogether = 1;
}

CLayoutHorizontalLine::~CLayoutHorizontalLine() = default;

void CLayoutHorizontalLine::Accept(CLayoutVisitor* pVisitor)
{
    if (pVisitor != nullptr)
        pVisitor->VisitHorizontalLine(this);
}

bool CLayoutHorizontalLine::IsEmpty() const
{
    return false;
}

LayoutRangeType CLayoutHorizontalLine::GetWidthRange(CDC*, CFontFactory*, int32_t nWidth)
{
    return {1, nWidth};
}

CSize CLayoutHorizontalLine::GetSize(CDC* pDC, CFontFactory* pCache, CSize available, CSize)
{
    // The line's font stays selected for the renderers that size the line
    // by it.
    GetFont(pDC, pCache);
    // A requested width counts when it is set and narrower than the space: with 5000 available,
    // 3000 gives 3000, while 0 or 7000 gives 5000.
    const int32_t width = (m_nWidth != 0 && m_nWidth < available.cx) ? m_nWidth : available.cx;
    return {width, 1};
}

CLayoutHorizontalLine* NewLayoutHorizontalLine()
{
    return NewLayoutObject<CLayoutHorizontalLine>();
}

} // namespace Tolvhus
