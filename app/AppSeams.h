// The seams of app/ and app/controls/: the members a higher folder fills so
// that the application, the document and the main window reach what is built
// above them (diagrams, GEDCOM, the web exports, the tools, the almanac, the
// tab pages, the commands). Each interface is declared in its own header; its
// installing Set... and its Get... are declared here (the almanac's with its
// interface in app/controls/, which the date fields there ask), called only
// by installers and test fixtures. GetAppSeams names them all with whether
// each is filled, for the map in ARCHITECTURE.md and the test that keeps the
// two the same.
#pragma once

#include "model/ModelSeams.h"

#include <span>

namespace Tolvhus {

std::span<const CSeam> GetAppSeams();

class CDiagramHooks;
class CGedcomHooks;
class CToolHooks;
class CWebExportHooks;

// Each Set... installs its hooks (null removes them) and returns the
// previous ones.
CDiagramHooks* SetDiagramHooks(CDiagramHooks* hooks);
CDiagramHooks* GetDiagramHooks();
CGedcomHooks* SetGedcomHooks(CGedcomHooks* hooks);
CGedcomHooks* GetGedcomHooks();
CToolHooks* SetToolHooks(CToolHooks* hooks);
CToolHooks* GetToolHooks();
CWebExportHooks* SetWebExportHooks(CWebExportHooks* hooks);
CWebExportHooks* GetWebExportHooks();

// Whether a page of the tab view is registered (0 family ... 3 reports).
bool IsTabPageRegistered(int index);

} // namespace Tolvhus
