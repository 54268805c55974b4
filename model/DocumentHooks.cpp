#include "model/DocumentServices.h"

#include <utility>

namespace Tolvhus {

namespace {

CDocumentServices* g_pDocumentServices = nullptr;

} // namespace

CDocumentServices* SetDocumentServices(CDocumentServices* services)
{
    return std::exchange(g_pDocumentServices, services);
}

CDocumentServices* GetDocumentServices()
{
    return g_pDocumentServices;
}

CPerson* GetMainPerson()
{
    return g_pDocumentServices ? g_pDocumentServices->GetMainPerson() : nullptr;
}

CPersons* GetArchivePersons()
{
    return g_pDocumentServices ? g_pDocumentServices->GetArchivePersons() : nullptr;
}

int32_t GetIndexingMode()
{
    return g_pDocumentServices ? g_pDocumentServices->GetIndexingMode() : IndexingNone;
}

} // namespace Tolvhus
