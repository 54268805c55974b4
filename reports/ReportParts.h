// The reports folder's installer, called by the program's start and by test
// fixtures in building order.
#pragma once

namespace Tolvhus {

// Registers the factories of the report kinds of this folder (later kinds
// of other folders add theirs in their own installers).
void InstallReportParts();

} // namespace Tolvhus
