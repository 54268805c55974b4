#include "app/AppSeams.h"

#include "app/AppIds.h"
#include "app/CommandTable.h"
#include "app/DiagramHooks.h"
#include "app/GedcomHooks.h"
#include "app/TabView.h"
#include "app/ToolHooks.h"
#include "app/WebExportHooks.h"
#include "app/controls/AlmanacHooks.h"

namespace Tolvhus {

namespace {

const CSeam kSeams[] = {
    {"CAlmanacHooks", "almanac", [] { return GetAlmanacHooks() != nullptr; }},
    {"CDiagramHooks", "diagrams", [] { return GetDiagramHooks() != nullptr; }},
    {"CGedcomHooks", "gedcom", [] { return GetGedcomHooks() != nullptr; }},
    {"CWebExportHooks", "web", [] { return GetWebExportHooks() != nullptr; }},
    {"CToolHooks", "tools", [] { return GetToolHooks() != nullptr; }},
    // The commands: filled when the import, a tool and the kinship dialog
    // are registered (the installers of gedcom/, tools/ and diagrams/).
    {"CCommandTable", "tools",
     [] {
         const CCommandTable& table = GetCommandTable();
         return table.IsRegistered(ID_IMPORT) && table.IsRegistered(ID_FIND) && table.IsRegistered(ID_KINSHIP);
     }},
    {"CTabView::RegisterPage", "diagrams", [] { return IsTabPageRegistered(CTabView::PageFamily); }},
};

} // namespace

std::span<const CSeam> GetAppSeams()
{
    return kSeams;
}

} // namespace Tolvhus
