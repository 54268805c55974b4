#include "web/html5/WebParts.h"

#include "app/WebExportHooks.h"
#include "web/html5/HTML5Site.h"

namespace Tolvhus {

namespace {

class CWebParts : public CWebExportHooks {
public:
    bool ExportFramedSite(CProgressDialog*, const ExportOptionsType&, CPersons&, CPlaces&) override
    {
        return false;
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
}

} // namespace Tolvhus
