// What the export jobs 2 and 3 ask of the web layer (web/): writing the
// framed or the HTML5 web site of the persons that carry the export mark,
// with the run's options. The export wizard offers a web format only while
// these hooks are installed and the form's steps are registered with it
// (gedcom/ExportWizard.h).
#pragma once

#include "app/AppSeams.h"

namespace Tolvhus {

class CPersons;
class CPlaces;
class CProgressDialog;
struct ExportOptionsType;

class CWebExportHooks {
public:
    virtual ~CWebExportHooks() = default;

    // Each writes its site with the run's options and those of its wizard
    // pages; false when cancelled or failed. The progress dialog may be null.
    virtual bool ExportFramedSite(CProgressDialog* progress, const ExportOptionsType& options, CPersons& persons,
                                  CPlaces& places) = 0;
    virtual bool ExportHTML5Site(CProgressDialog* progress, const ExportOptionsType& options, CPersons& persons,
                                 CPlaces& places) = 0;
};

} // namespace Tolvhus
