// The diagrams' one installer: fills the hooks of the lower layers that the
// diagrams and the kinship search implement.
#pragma once

namespace Tolvhus {

void InstallDiagramParts();

} // namespace Tolvhus
