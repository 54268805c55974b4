/*
 * Connects both web sites to the rest of the program. InstallWebParts hands over one hook object,
 * through which an export job starts either site, fills the page writer slots of the HTML5
 * generator, and registers for each export format a function that makes its wizard steps. It has
 * to run before the first HTML5 export, because the generator silently leaves out pages whose slot
 * is empty.
 */
#include "web/html5/WebParts.h"

#include "app/WebExportHooks.h"
#include "gedcom/ExportWizard.h"
#include "web/frames/ExportHTMLPage8.h"
#include "web/frames/ExportHTMLPages.h"
#include "web/frames/FramedPersonPage.h"
#include "web/frames/HTMLExport.h"
#include "web/html5/ExportHTML5Page8.h"
#include "web/html5/ExportHTML5Pages.h"
#include "web/html5/HTML5Lists.h"
#include "web/html5/HTML5PersonPage.h"
#include "web/html5/HTML5Site.h"

namespace Tolvhus {

namespace {

class CWebParts : public CWebExportHooks {
public:
    bool ExportFramedSite(CProgressDialog* progress, const ExportOptionsType& options, CPersons& persons,
                          CPlaces& places) override
    {
        // A new exporter for each call, so no state carries over from one export to the next.
        CHTMLExport site;
        return site.ExportSite(&options, progress, &persons, &places);
    }
    bool ExportHTML5Site(CProgressDialog* progress, const ExportOptionsType& options, CPersons& persons,
                         CPlaces& places) override
    {
        return GenerateHTML5Site(progress, &options, &persons, &places);
    }
};

// The steps 6 and on of each site, in the wizard's order.
std::vector<std::unique_ptr<CExportWizardPage>> MakeFramedSitePages()
{
    // Every call makes new page objects and passes their ownership to the caller; the order of the
    // vector is the order of the steps.
    std::vector<std::unique_ptr<CExportWizardPage>> pages;
    pages.push_back(std::make_unique<CExportHTMLPage6>());
    pages.push_back(std::make_unique<CExportHTMLPage7>());
    pages.push_back(std::make_unique<CExportHTMLPage8>());
    pages.push_back(std::make_unique<CExportHTMLPage9>());
    pages.push_back(std::make_unique<CExportHTMLPage10>());
    return pages;
}

std::vector<std::unique_ptr<CExportWizardPage>> MakeHTML5SitePages()
{
    std::vector<std::unique_ptr<CExportWizardPage>> pages;
    pages.push_back(std::make_unique<CExportHTML5Page6>());
    pages.push_back(std::make_unique<CExportHTML5Page7>());
    pages.push_back(std::make_unique<CExportHTML5Page8>());
    pages.push_back(std::make_unique<CExportHTML5Page9>());
    pages.push_back(std::make_unique<CExportHTML5Page10>());
    return pages;
}

} // namespace

void InstallWebParts()
{
    // Static because only its address is handed over: the object has to outlive this call.
    static CWebParts parts;
    SetWebExportHooks(&parts);
    InstallHtml5PersonPages();
    InstallHtml5ChartsAndLists();
    InstallFramedPages();
    CExportWizard::RegisterSitePages(ExportFormatHTML, MakeFramedSitePages);
    CExportWizard::RegisterSitePages(ExportFormatHTML5, MakeHTML5SitePages);
}

} // namespace Tolvhus
