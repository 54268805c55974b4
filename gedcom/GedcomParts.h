// The installer of the GEDCOM layer: the document's import and export, the
// information of the last import.
#pragma once

namespace Tolvhus {

class CGEDCOMInformation;

// Installs the GEDCOM hooks of the document (program start, test fixtures).
void InstallGedcomParts();

// The information record of the last import, or null.
const CGEDCOMInformation* GetLastImportInformation();

} // namespace Tolvhus
