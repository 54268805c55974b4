/*
 * Holds the installed hooks in one global pointer, which is not deleted here when replaced.
 */
#include "app/ToolHooks.h"

#include <utility>

namespace Tolvhus {

namespace {

CToolHooks* g_pHooks = nullptr;

} // namespace

CToolHooks* SetToolHooks(CToolHooks* hooks)
{
    return std::exchange(g_pHooks, hooks);
}

CToolHooks* GetToolHooks()
{
    return g_pHooks;
}


} // namespace Tolvhus
