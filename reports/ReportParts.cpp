#include "reports/ReportParts.h"

#include "app/TabView.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDuplicates.h"
#include "reports/ReportEvents.h"
#include "reports/ReportKinds.h"
#include "reports/ReportPerson.h"
#include "reports/ReportPlaces.h"
#include "reports/ReportSources.h"
#include "reports/TabPageReports.h"

namespace Tolvhus {

void InstallReportParts()
{
    RegisterReportKind(CReport::TypePerson, [] { return static_cast<CReport*>(new CReportPerson); });
    RegisterReportKind(CReport::TypeCatalog, [] { return static_cast<CReport*>(new CReportCatalog); });
    RegisterReportKind(CReport::TypeDuplicates, [] { return static_cast<CReport*>(new CReportDuplicates); });
    RegisterReportKind(CReport::TypeEvents, [] { return static_cast<CReport*>(new CReportEvents); });
    RegisterReportKind(CReport::TypeToDo, [] { return static_cast<CReport*>(new CReportToDo); });
    RegisterReportKind(CReport::TypePlaces, [] { return static_cast<CReport*>(new CReportPlaces); });
    RegisterReportKind(CReport::TypeSources, [] { return static_cast<CReport*>(new CReportSources); });
    RegisterReportKind(CReport::TypeBirthdays, [] { return static_cast<CReport*>(new CReportBirthdays); });
    CTabView::RegisterPage(CTabView::PageReports,
                           [](QWidget* parent) -> CTabPage* { return new CTabPageReports(parent); });
}

} // namespace Tolvhus
