// The seams of app/ and app/controls/: the members a higher folder fills so
// that the application, the document and the main window reach what is built
// above them (person dialogs, diagrams, GEDCOM, the web exports, the tools,
// the almanac, the tab pages, the commands). This list names them all with
// whether each is filled, for the map in ARCHITECTURE.md and the test that
// keeps the two the same.
#pragma once

#include "model/ModelSeams.h"

#include <span>

namespace Tolvhus {

std::span<const CSeam> GetAppSeams();

// Whether a page of the tab view is registered (0 family ... 3 reports).
bool IsTabPageRegistered(int index);

} // namespace Tolvhus
