#include "reports/ReportParts.h"

#include "app/TabView.h"
#include "reports/ReportKinds.h"
#include "reports/TabPageReports.h"

namespace Tolvhus {

void InstallReportParts()
{
    RegisterReportKind(CReport::TypeToDo, [] { return static_cast<CReport*>(new CReportToDo); });
    RegisterReportKind(CReport::TypeBirthdays, [] { return static_cast<CReport*>(new CReportBirthdays); });
    CTabView::RegisterPage(CTabView::PageReports,
                           [](QWidget* parent) -> CTabPage* { return new CTabPageReports(parent); });
}

} // namespace Tolvhus
