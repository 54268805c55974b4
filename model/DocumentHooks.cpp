/*
 * Forwards the records' questions through one pointer that is tested on every call. The pointer is
 * not owned: hooks must outlive their installation, and the exchange hands back the previous ones
 * for restoring.
 */
#include "model/DocumentHooks.h"

#include <utility>

namespace Tolvhus {

namespace {

CDocumentHooks* g_pDocumentHooks = nullptr;

} // namespace

CDocumentHooks* SetDocumentHooks(CDocumentHooks* hooks)
{
    return std::exchange(g_pDocumentHooks, hooks);
}

CDocumentHooks* GetDocumentHooks()
{
    return g_pDocumentHooks;
}

CPerson* GetMainPerson()
{
    return g_pDocumentHooks ? g_pDocumentHooks->GetMainPerson() : nullptr;
}

CPersons* GetArchivePersons()
{
    return g_pDocumentHooks ? g_pDocumentHooks->GetArchivePersons() : nullptr;
}

int32_t GetIndexingMode()
{
    return g_pDocumentHooks ? g_pDocumentHooks->GetIndexingMode() : IndexingNone;
}

} // namespace Tolvhus
