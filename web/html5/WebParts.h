// The installer of the web layer: the hooks through which the export jobs
// write the framed and the HTML5 web site.
#pragma once

namespace Tolvhus {

// Installs the web-site export hooks and registers both sites' steps of the
// export wizard (program start, test fixtures).
void InstallWebParts();

} // namespace Tolvhus
