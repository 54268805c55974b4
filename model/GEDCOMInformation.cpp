/*
 * Allocates without throwing, so a null result becomes the program's own exception; the caller
 * owns the record.
 */
#include "model/GEDCOMInformation.h"

#include "foundation/Exception.h"

#include <new>

namespace Tolvhus {

CGEDCOMInformation* NewGEDCOMInformation()
{
    CGEDCOMInformation* p = new (std::nothrow) CGEDCOMInformation();
    if (!p)
        ThrowOutOfMemory();
    return p;
}

} // namespace Tolvhus
