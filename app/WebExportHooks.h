// What the export job asks of the web layer (web/): writing the framed or
// the HTML5 web site of the persons that carry the export mark. The export
// wizard offers a web format only while these hooks are installed.
#pragma once

namespace Tolvhus {

class CPersons;
class CPlaces;
class CProgressDialog;

class CWebExportHooks {
public:
    virtual ~CWebExportHooks() = default;

    // Each writes its site with the options of its wizard pages; false when
    // cancelled or failed. The progress dialog may be null.
    virtual bool ExportFramedSite(CProgressDialog* progress, CPersons& persons, CPlaces& places) = 0;
    virtual bool ExportHTML5Site(CProgressDialog* progress, CPersons& persons, CPlaces& places) = 0;
};

// Installs the hooks (null removes them); returns the previous ones.
CWebExportHooks* SetWebExportHooks(CWebExportHooks* hooks);
CWebExportHooks* GetWebExportHooks();

} // namespace Tolvhus
