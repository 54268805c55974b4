#include "layout/LayoutParts.h"

namespace Tolvhus {

void InstallLayoutParts()
{
}

} // namespace Tolvhus
