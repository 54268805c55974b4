// Helpers that the picture readers share: byte reading and the box
// averaging that reduces a picture while it is read.
#pragma once

#include "foundation/SimpleFile.h"
#include "foundation/pictures/Picture.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Tolvhus::PictureSupport {

// The next byte of a picture file (0 beyond its end).
inline uint8_t ReadFileByte(CSimpleFile& file)
{
    uint8_t b = 0;
    file.Read(&b, 1);
    return b;
}

inline bool IsAtFileEnd(const CSimpleFile& file)
{
    return file.GetPosition() >= file.GetSize();
}

inline uint16_t GetLE16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t GetLE32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Fills every stored row of the bitmap from a source of N bytes per pixel:
// pixel (c, r) of the bitmap is the average of the factor x factor block of
// source pixels that begins at column c x factor and stored row r x factor,
// each byte summed separately and divided by factor squared (rounded down).
// A source byte outside the buffer counts as 0. The converter gets the N
// averaged bytes and writes the four bytes of the bitmap pixel.
template <size_t N, typename Convert>
void FillByBoxAverage(const uint8_t* pSrc, size_t nSrcBytes, size_t nSrcStride, uint32_t nFactor,
                      CDibSection& dib, Convert convert)
{
    const uint64_t nDivisor = uint64_t(nFactor) * nFactor;
    const uint32_t nWidth = uint32_t(dib.GetWidth());
    for (uint32_t r = 0; r < dib.GetRowCount(); ++r) {
        uint8_t* pDst = dib.GetStoredRow(r);
        for (uint32_t c = 0; c < nWidth; ++c, pDst += 4) {
            uint64_t sums[N] = {};
            for (uint32_t dy = 0; dy < nFactor; ++dy) {
                const uint64_t nRowStart = (uint64_t(r) * nFactor + dy) * nSrcStride;
                for (uint32_t dx = 0; dx < nFactor; ++dx) {
                    const uint64_t nOffset = nRowStart + (uint64_t(c) * nFactor + dx) * N;
                    if (nOffset + N <= nSrcBytes) {
                        for (size_t k = 0; k < N; ++k)
                            sums[k] += pSrc[nOffset + k];
                    } else {
                        for (size_t k = 0; k < N && nOffset + k < nSrcBytes; ++k)
                            sums[k] += pSrc[nOffset + k];
                    }
                }
            }
            uint8_t avg[N];
            for (size_t k = 0; k < N; ++k)
                avg[k] = uint8_t(sums[k] / nDivisor);
            convert(avg, pDst);
        }
    }
}

} // namespace Tolvhus::PictureSupport
