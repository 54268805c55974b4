/*
 * Keeps one global pointer to the almanac hooks, null until some are installed, without owning
 * them.
 */
#include "app/controls/AlmanacHooks.h"

#include <utility>

namespace Tolvhus {

namespace {

CAlmanacHooks* g_pHooks = nullptr;

} // namespace

CAlmanacHooks* SetAlmanacHooks(CAlmanacHooks* hooks)
{
    return std::exchange(g_pHooks, hooks);
}

CAlmanacHooks* GetAlmanacHooks()
{
    return g_pHooks;
}

} // namespace Tolvhus
