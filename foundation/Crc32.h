// Continuing a CRC-32 (ComputeCrc32 of foundation/TextHelpers.h) over more
// bytes, for a hash of texts that grow at their end.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Tolvhus {

// The CRC-32 of the bytes that gave `crc` followed by these: ComputeCrc32 of
// a + b is ExtendCrc32(ComputeCrc32(a), b), and ComputeCrc32 of b alone is
// ExtendCrc32(0, b).
uint32_t ExtendCrc32(uint32_t crc, const unsigned char* bytes, size_t count);

} // namespace Tolvhus
