/*
 * Keeps one hooks pointer without owning it; the setter returns the one it replaces.
 */
#include "app/GedcomHooks.h"

#include <utility>

namespace Tolvhus {

namespace {

CGedcomHooks* g_pHooks = nullptr;

} // namespace

CGedcomHooks* SetGedcomHooks(CGedcomHooks* hooks)
{
    return std::exchange(g_pHooks, hooks);
}

CGedcomHooks* GetGedcomHooks()
{
    return g_pHooks;
}

} // namespace Tolvhus
