/*
 * Gives the base page two CDiagramFamily objects, so the cast in GetDiagram holds; printing shows
 * no wait cursor here.
 */
#include "diagrams/TabPageFamily.h"

#include "diagrams/DiagramFamily.h"

namespace Tolvhus {

CTabPageFamily::CTabPageFamily(QWidget* parent)
    : CTabPageDiagram(parent, new CDiagramFamily, new CDiagramFamily, true, false)
{
}

CTabPageFamily::~CTabPageFamily() = default;

CDiagramFamily* CTabPageFamily::GetDiagram() const
{
    return static_cast<CDiagramFamily*>(GetScreenDiagram());
}

} // namespace Tolvhus
