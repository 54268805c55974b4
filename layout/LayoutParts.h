// The layout folder's installer, called by the program's start and by test
// fixtures in building order.
#pragma once

namespace Tolvhus {

// The page-layout documents and their writers fill no hook of a lower
// folder: the reports and the diagrams call them directly.
void InstallLayoutParts();

} // namespace Tolvhus
