// The almanac folder's installer, called by the program's start and by test
// fixtures in building order.
#pragma once

namespace Tolvhus {

// Installs the almanac window and the calendar calculator behind the
// almanac hooks of the main frame, the "calendar" switch and the date fields.
void InstallAlmanacParts();

} // namespace Tolvhus
