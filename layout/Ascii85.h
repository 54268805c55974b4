// The ASCII base-85 encoding of the PDF standard, which carries pictures and
// font programs as plain text in files that use no compression.
#pragma once

#include <cstdint>

namespace Tolvhus {

// The output size that always suffices for n input bytes: 5 characters per
// group of four, one more than the bytes of a last short group, and the
// end marker "~>".
inline uint32_t Ascii85EncodedSize(uint32_t n)
{
    return 5 * (n / 4) + (n % 4 == 0 ? 0 : n % 4 + 1) + 2;
}

// Writes the ASCII85 text of the input into the output, followed by "~>",
// with no start marker and no line breaks; nWritten gets the byte count, end
// marker included. False, and nWritten 0, when the output is too small (it
// must hold at least 4 bytes).
bool Ascii85Encode(const uint8_t* pInput, uint32_t nInput, uint8_t* pOutput, uint32_t nOutput,
                   uint32_t& nWritten);

} // namespace Tolvhus
