#include "reports/ReportParts.h"

#include "reports/ReportKinds.h"

namespace Tolvhus {

void InstallReportParts()
{
    RegisterReportKind(CReport::TypeToDo, [] { return static_cast<CReport*>(new CReportToDo); });
    RegisterReportKind(CReport::TypeBirthdays, [] { return static_cast<CReport*>(new CReportBirthdays); });
}

} // namespace Tolvhus
