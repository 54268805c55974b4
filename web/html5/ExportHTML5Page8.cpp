/*
 * Sets up the shared colour-scheme page for the HTML5 site by handing it three parts, each with a
 * caption, a registry name, the live options to edit and a preset.
 */
#include "web/html5/ExportHTML5Page8.h"

#include "gedcom/GedcomIds.h"
#include "web/html5/HTML5Options.h"
#include "web/html5/Html5Ids.h"

namespace Tolvhus {

// The 1 counts from zero and so opens on Topic; the false leaves out font sizes.
CExportHTML5Page8::CExportHTML5Page8()
    : CExportSchemePage(IDD_EXPORT_HTML5_COLORS, QStringLiteral("ExportHTML5"),
                        {{QStringLiteral("Rubrik"), QStringLiteral("Header"), &GetHTML5Options().Header,
                          &GetHTML5HeaderPreset},
                         {QStringLiteral("Innehåll"), QStringLiteral("Topic"), &GetHTML5Options().Topic,
                          &GetHTML5TopicPreset},
                         {QStringLiteral("Rutor i antavlor"), QStringLiteral("Box"), &GetHTML5Options().Box,
                          &GetHTML5BoxPreset}},
                        1, false)
{
}

uint32_t CExportHTML5Page8::PictureId() const
{
    return IDR_HTML5_WIZARD_PICTURE;
}

} // namespace Tolvhus
