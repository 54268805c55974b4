// Writes 32-bit pixel rows as a baseline JPEG file.
#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <cstdint>

namespace Tolvhus {

// Writes width x height pixels of four bytes each (blue, green, red, an
// ignored fourth byte; rows bottom-up without gaps; bytes beyond nBytes read
// as 0) as a baseline JPEG file of the given quality (taken as 10 to 100).
// The file is written to a temporary file first and copied over the target
// only when the target's bytes differ, replacing it whole (ReplaceFileWhole,
// foundation/WholeFile.h: a failed copy leaves the target as it was);
// `beforeChange`, when given, is called once the bytes are found to differ,
// before the copy makes anything beside the target, and only then (a copy
// that then fails has been told); an exception it throws goes on, the target
// and its folder left as they were. The
// temporary file goes however the writing ends. A target without its owner's
// write permission is refused.
// Throws CException on failure. A copy that fails (40016) names
// `strSourceName` as what could not be copied: the picture file the pixels
// come from, as the message is to show it; without one, the temporary file.
void WriteJpegFile(const QString& strPath, const uint8_t* pPixels, size_t nBytes, uint32_t nQuality,
                   uint32_t nWidth, uint32_t nHeight, const std::function<void()>& beforeChange = {},
                   const QString& strSourceName = {});

// The quality the writer uses for the one asked for.
uint32_t ClampJpegQuality(uint32_t nQuality);

} // namespace Tolvhus
