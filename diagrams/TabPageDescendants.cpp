/*
 * Gives the base page two CDiagramDescendants, which is what makes the unchecked cast in
 * GetDiagram valid; changed texts only repaint, and printing shows a wait cursor.
 */
#include "diagrams/TabPageDescendants.h"

#include "diagrams/DiagramDescendants.h"

namespace Tolvhus {

CTabPageDescendants::CTabPageDescendants(QWidget* parent)
    : CTabPageDiagram(parent, new CDiagramDescendants, new CDiagramDescendants, false, true)
{
}

CTabPageDescendants::~CTabPageDescendants() = default;

CDiagramDescendants* CTabPageDescendants::GetDiagram() const
{
    return static_cast<CDiagramDescendants*>(GetScreenDiagram());
}

} // namespace Tolvhus
