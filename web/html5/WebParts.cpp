#include "web/html5/WebParts.h"

#include "app/WebExportHooks.h"
#include "web/frames/FramedPersonPage.h"
#include "web/frames/HTMLExport.h"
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
        CHTMLExport site;
        return site.ExportSite(&options, progress, &persons, &places);
    }
    bool ExportHTML5Site(CProgressDialog* progress, const ExportOptionsType& options, CPersons& persons,
                         CPlaces& places) override
    {
        return GenerateHTML5Site(progress, &options, &persons, &places);
    }
};

} // namespace

void InstallWebParts()
{
    static CWebParts parts;
    SetWebExportHooks(&parts);
    InstallHtml5PersonPages();
    InstallHtml5ChartsAndLists();
    InstallFramedPages();
}

} // namespace Tolvhus
