/*
 * Connects fourteen report kinds and the reports page to the code that creates them. Each entry
 * pairs an identifier with a small factory function, so running the installer creates no report
 * and no page; objects come into being only when a factory is called. Code that asks for a kind or
 * the page by its identifier depends on this having run first.
 */
#include "reports/ReportParts.h"

#include "app/TabView.h"
#include "reports/ReportAncestors.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportCousins.h"
#include "reports/ReportDescendants.h"
#include "reports/ReportDuplicates.h"
#include "reports/ReportEvents.h"
#include "reports/ReportKinds.h"
#include "reports/ReportPedigree.h"
#include "reports/ReportPerson.h"
#include "reports/ReportPhotos.h"
#include "reports/ReportPlaces.h"
#include "reports/ReportSources.h"
#include "reports/ReportStatistics.h"
#include "reports/TabPageReports.h"

namespace Tolvhus {

void InstallReportParts()
{
    // The cast gives each factory the same return type, the base class pointer, whichever class it
    // creates. A new kind in this folder needs its own line here, with an identifier not used by
    // another.
    RegisterReportKind(CReport::TypePerson, [] { return static_cast<CReport*>(new CReportPerson); });
    RegisterReportKind(CReport::TypeCatalog, [] { return static_cast<CReport*>(new CReportCatalog); });
    RegisterReportKind(CReport::TypeDuplicates, [] { return static_cast<CReport*>(new CReportDuplicates); });
    RegisterReportKind(CReport::TypeEvents, [] { return static_cast<CReport*>(new CReportEvents); });
    RegisterReportKind(CReport::TypeToDo, [] { return static_cast<CReport*>(new CReportToDo); });
    RegisterReportKind(CReport::TypePlaces, [] { return static_cast<CReport*>(new CReportPlaces); });
    RegisterReportKind(CReport::TypeSources, [] { return static_cast<CReport*>(new CReportSources); });
    RegisterReportKind(CReport::TypePedigree, [] { return static_cast<CReport*>(new CReportPedigree); });
    RegisterReportKind(CReport::TypePhotos, [] { return static_cast<CReport*>(new CReportPhotos); });
    RegisterReportKind(CReport::TypeStatistics, [] { return static_cast<CReport*>(new CReportStatistics); });
    RegisterReportKind(CReport::TypeBirthdays, [] { return static_cast<CReport*>(new CReportBirthdays); });
    RegisterReportKind(CReport::TypeAncestors, [] { return static_cast<CReport*>(new CReportAncestors); });
    RegisterReportKind(CReport::TypeDescendants, [] { return static_cast<CReport*>(new CReportDescendants); });
    RegisterReportKind(CReport::TypeCousins, [] { return static_cast<CReport*>(new CReportCousins); });
    // The page's factory passes the parent widget on to the new page.
    CTabView::RegisterPage(CTabView::PageReports,
                           [](QWidget* parent) -> CTabPage* { return new CTabPageReports(parent); });
}

} // namespace Tolvhus
