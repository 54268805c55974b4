/*
 * Holds the web export hooks in one global pointer; installing others hands back the previous
 * pointer.
 */
#include "app/WebExportHooks.h"

#include <utility>

namespace Tolvhus {

namespace {

CWebExportHooks* g_pHooks = nullptr;

} // namespace

CWebExportHooks* SetWebExportHooks(CWebExportHooks* hooks)
{
    return std::exchange(g_pHooks, hooks);
}

CWebExportHooks* GetWebExportHooks()
{
    return g_pHooks;
}

} // namespace Tolvhus
