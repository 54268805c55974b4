// Writes 32-bit pixel rows as a baseline JPEG file.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace Tolvhus {

// Writes width x height pixels of four bytes each (blue, green, red, an
// ignored fourth byte; rows bottom-up without gaps; bytes beyond nBytes read
// as 0) as a baseline JPEG file of the given quality (taken as 10 to 100).
// The file is written to a temporary file first and copied over the target
// only when the target's bytes differ. Throws CException on failure.
void WriteJpegFile(const QString& strPath, const uint8_t* pPixels, size_t nBytes, uint32_t nQuality,
                   uint32_t nWidth, uint32_t nHeight);

// The quality the writer uses for the one asked for.
uint32_t ClampJpegQuality(uint32_t nQuality);

} // namespace Tolvhus
