// The installer of the search and archive tools.
#pragma once

namespace Tolvhus {

// Installs the tools' hooks: the document's and the main window's tool
// commands open the tools of this folder from then on.
void InstallToolParts();

} // namespace Tolvhus
