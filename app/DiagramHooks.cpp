/*
 * Keeps one process-wide hooks pointer without owning it; installing returns the previous pointer
 * for restoring.
 */
#include "app/DiagramHooks.h"

#include <utility>

namespace Tolvhus {

namespace {

CDiagramHooks* g_pHooks = nullptr;

} // namespace

CDiagramHooks* SetDiagramHooks(CDiagramHooks* hooks)
{
    return std::exchange(g_pHooks, hooks);
}

CDiagramHooks* GetDiagramHooks()
{
    return g_pHooks;
}

} // namespace Tolvhus
