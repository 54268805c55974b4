// The person-editing folder's installer, called by the program's start and
// by test fixtures in building order.
#pragma once

namespace Tolvhus {

// Installs the person dialogs behind the person-editing hooks of the records
// and the document (the change-sex dialog, ...).
void InstallPersonParts();

} // namespace Tolvhus
