/*
 * Holds one hooks pointer, null until set; setting it returns the previous one for later restoring
 * and deletes neither.
 */
#include "model/PersonStatisticsHooks.h"

#include <utility>

namespace Tolvhus {

namespace {

CPersonStatisticsHooks* g_pStatisticsHooks = nullptr;

} // namespace

CPersonStatisticsHooks* SetPersonStatisticsHooks(CPersonStatisticsHooks* hooks)
{
    return std::exchange(g_pStatisticsHooks, hooks);
}

CPersonStatisticsHooks* GetPersonStatisticsHooks()
{
    return g_pStatisticsHooks;
}

} // namespace Tolvhus
