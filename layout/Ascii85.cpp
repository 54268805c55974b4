/*
 * Encodes bytes as Ascii85 text in a buffer owned by the caller, four bytes to five characters,
 * and closes it with ~>. The count is set only on success; after a failure it is 0, though part of
 * the buffer may have been written.
 */
#include "layout/Ascii85.h"

namespace Tolvhus {

bool Ascii85Encode(const uint8_t* pInput, uint32_t nInput, uint8_t* pOutput, uint32_t nOutput,
                   uint32_t& nWritten)
{
    nWritten = 0;
    // Even empty input, which yields just the two bytes ~>, is refused when the buffer holds fewer
    // than 4.
    if (nOutput < 4 || pOutput == nullptr || (pInput == nullptr && nInput != 0))
        return false;
    uint32_t out = 0;
    for (uint32_t at = 0; at < nInput; at += 4) {
        const uint32_t k = nInput - at < 4 ? nInput - at : 4;
        uint32_t value = 0;
        // The first byte is the most significant, and a short last group is filled up with zero
        // bytes.
        for (uint32_t i = 0; i < 4; ++i)
            value = (value << 8) | (i < k ? pInput[at + i] : 0u);
        // Only a full group may shrink to z: a single zero byte becomes !! instead, so that its
        // length can be recovered.
        if (k == 4 && value == 0) {
            if (out + 1 > nOutput)
                return false;
            pOutput[out++] = 'z';
            continue;
        }
        if (out + k + 1 > nOutput)
            return false;
        char digits[5];
        // Digits come out last first, so the array is filled from the end. They span ! to u, which
        // keeps them distinct from z.
        for (int i = 4; i >= 0; --i) {
            digits[i] = static_cast<char>(value % 85 + 33);
            value /= 85;
        }
        // A group of k bytes gives k + 1 characters. The single byte 1 makes the value 16777216,
        // with leading digits 0 and 27, and is written as !< alone.
        for (uint32_t i = 0; i <= k; ++i)
            pOutput[out++] = static_cast<uint8_t>(digits[i]);
    }
    if (out + 2 > nOutput)
        return false;
    pOutput[out++] = '~';
    pOutput[out++] = '>';
    nWritten = out;
    return true;
}

} // namespace Tolvhus
