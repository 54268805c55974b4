// The HTML5 site's colour-scheme step (step 8) of the export wizard.
#pragma once

#include "web/frames/ExportHTMLPage8.h"

namespace Tolvhus {

// Header, Topic and Box ("Rubrik", "Innehåll", "Rutor i antavlor") with
// their colours and faces, kept in the section "ExportHTML5"; it opens on the
// contents part. The HTML5 site has no font sizes.
class CExportHTML5Page8 : public CExportSchemePage {
    Q_OBJECT
public:
    CExportHTML5Page8();

protected:
    uint32_t PictureId() const override;
};

} // namespace Tolvhus
