// Every record gets a 32-bit serial number when it is made. Sort keys end in
// it as 8 upper-case hexadecimal digits, so no two records share a key.
#pragma once

#include <QString>

#include <cstdint>

namespace Tolvhus {

uint32_t NextRecordIdentity();

// The identity as 8 upper-case hexadecimal digits ("%08X").
QString FormatIdentity(uint32_t identity);

} // namespace Tolvhus
