/*
 * Gives the base page two CDiagramAncestors, which is what makes the unchecked cast in GetDiagram
 * valid; changed texts only repaint, and printing shows a wait cursor.
 */
#include "diagrams/TabPageAncestors.h"

#include "diagrams/DiagramAncestors.h"

namespace Tolvhus {

CTabPageAncestors::CTabPageAncestors(QWidget* parent)
    : CTabPageDiagram(parent, new CDiagramAncestors, new CDiagramAncestors, false, true)
{
}

CTabPageAncestors::~CTabPageAncestors() = default;

CDiagramAncestors* CTabPageAncestors::GetDiagram() const
{
    return static_cast<CDiagramAncestors*>(GetScreenDiagram());
}

} // namespace Tolvhus
