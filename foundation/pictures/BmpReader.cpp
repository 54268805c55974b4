// The program's own reader of BMP files with 8, 16 (5-5-5) or 24 bits per
// pixel, also of the program's own bitmaps, which are BMP files among the
// resources.
#include "foundation/pictures/PictureReaders.h"
#include "foundation/pictures/PictureSupport.h"

#include "foundation/Exception.h"
#include "foundation/SimpleFile.h"
#include "foundation/Paths.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Tolvhus {

using PictureSupport::GetLE16;
using PictureSupport::GetLE32;

namespace {

constexpr uint32_t FileHeaderSize = 14;
constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;

struct BmpHeaderType {
    uint32_t nPixelOffset = 0;
    uint32_t nHeaderSize = 0;
    int64_t nWidth = 0;
    int64_t nHeight = 0; // negative: rows stored top-down
    uint16_t nBitCount = 0;
    uint32_t nColoursUsed = 0;
};

// Reads the file header and the bitmap header from the bytes of a file;
// false when they do not begin with the letters B and M. Bytes beyond the end
// read as zero.
bool ReadBmpHeader(const uint8_t* pBytes, size_t nSize, BmpHeaderType& header)
{
    uint8_t fileHeader[FileHeaderSize] = {};
    std::memcpy(fileHeader, pBytes, std::min<size_t>(nSize, FileHeaderSize));
    if (GetLE16(fileHeader) != 0x4D42)
        return false;
    const size_t nRest = nSize > FileHeaderSize ? nSize - FileHeaderSize : 0;
    header.nPixelOffset = GetLE32(fileHeader + 10);
    if (header.nPixelOffset == FileHeaderSize + CoreHeaderSize) {
        uint8_t core[CoreHeaderSize] = {};
        std::memcpy(core, pBytes + FileHeaderSize, std::min<size_t>(nRest, CoreHeaderSize));
        header.nHeaderSize = CoreHeaderSize;
        header.nWidth = GetLE16(core + 4);
        header.nHeight = GetLE16(core + 6);
        header.nBitCount = GetLE16(core + 10);
        header.nColoursUsed = 0;
    } else {
        uint8_t info[InfoHeaderSize] = {};
        std::memcpy(info, pBytes + FileHeaderSize, std::min<size_t>(nRest, InfoHeaderSize));
        header.nHeaderSize = InfoHeaderSize;
        header.nWidth = int32_t(GetLE32(info + 4));
        header.nHeight = int32_t(GetLE32(info + 8));
        header.nBitCount = GetLE16(info + 14);
        header.nColoursUsed = GetLE32(info + 32);
    }
    return true;
}

// The whole file; an empty buffer when it cannot be read.
std::vector<uint8_t> ReadWholeFile(const QString& strPath)
{
    std::vector<uint8_t> bytes;
    if (!FileExists(strPath))
        return bytes;
    CSimpleFile file;
    file.Open(strPath, CSimpleFile::ModeBytes);
    AllocatePictureBuffer(bytes, file.GetSize());
    file.Read(bytes.data(), uint32_t(bytes.size()));
    return bytes;
}

// Decodes the bytes of a BMP file into the picture. Leniently, as picture
// files are read: pixel data shorter than the rows need, or a bit count other
// than 8, 16 and 24, give a black picture of the header's size. Strictly, as
// the program's own bitmaps are read: such a bitmap is refused (0 x 0, no
// bitmap), as is one whose header claims more pixels than its bytes hold.
PictureSizeType DecodeBmp(CDC* pDC, const uint8_t* pBytes, size_t nSize, CPicture& picture, PictureSizeType maxSize,
                          bool bStrict)
{
    BmpHeaderType header;
    if (!ReadBmpHeader(pBytes, nSize, header))
        return {};

    // The colour table: 2, 16 or 256 entries for 1, 4 or 8 bits, the
    // colours-used count above 8 bits; always read as 256 entries.
    uint32_t nColours = 0;
    if (header.nBitCount == 1)
        nColours = 2;
    else if (header.nBitCount == 4)
        nColours = 16;
    else if (header.nBitCount == 8)
        nColours = 256;
    if (header.nBitCount > 8 && header.nColoursUsed != 0)
        nColours = header.nColoursUsed;
    uint8_t colourTable[1024] = {};
    const size_t nTableAt = FileHeaderSize + header.nHeaderSize;
    if (nColours != 0 && nTableAt < nSize)
        std::memcpy(colourTable, pBytes + nTableAt, std::min<size_t>(nSize - nTableAt, sizeof colourTable));

    // The pixel data: everything from the pixel-data offset to the end.
    // An offset beyond the end of the file is a damaged file.
    if (header.nPixelOffset > nSize)
        return {};
    const uint8_t* pData = pBytes + header.nPixelOffset;
    const uint64_t nDataSize = nSize - header.nPixelOffset;

    if (header.nWidth < 0)
        return {};
    const uint64_t nWidth = uint64_t(header.nWidth);
    const uint64_t nRows = uint64_t(std::llabs(header.nHeight));
    if (nRows > 0x7FFFFFFF)
        return {};
    const uint64_t nPixelBytes = nWidth * nRows * 4;
    if (nPixelBytes > 0xFFFFFFFFull)
        return {};
    uint64_t nStride = 0;
    bool bConvert = false;
    switch (header.nBitCount) {
    case 8:
        nStride = (nWidth + 3) & ~uint64_t(3);
        bConvert = nDataSize >= nStride * nRows;
        break;
    case 16:
        nStride = (2 * nWidth + 3) & ~uint64_t(3);
        bConvert = bStrict ? nDataSize >= nStride * nRows : nDataSize == nStride * nRows;
        break;
    case 24:
        nStride = (3 * nWidth + 3) & ~uint64_t(3);
        bConvert = nDataSize >= nStride * nRows;
        break;
    default:
        break;
    }
    if (bStrict && (!bConvert || nPixelBytes == 0))
        return {};
    // A picture of no width has no pixels, however many rows it claims: no
    // walk over millions of empty rows.
    if (nPixelBytes == 0)
        bConvert = false;
    // Without conversion the picture stays black: the bitmap is made
    // zero-filled, so no pixel buffer is needed for it.
    std::vector<uint8_t> pixels;
    if (bConvert) {
        AllocatePictureBuffer(pixels, nPixelBytes);
        uint8_t* pDst = pixels.data();
        for (uint64_t r = 0; r < nRows; ++r) {
            const uint8_t* pSrc = pData + r * nStride;
            for (uint64_t c = 0; c < nWidth; ++c, pDst += 4) {
                switch (header.nBitCount) {
                case 8: {
                    const uint8_t* pEntry = colourTable + size_t(pSrc[c]) * 4;
                    pDst[0] = pEntry[0];
                    pDst[1] = pEntry[1];
                    pDst[2] = pEntry[2];
                    break;
                }
                case 16: {
                    const uint16_t v = GetLE16(pSrc + 2 * c);
                    pDst[0] = uint8_t((v & 0x1F) << 3);
                    pDst[1] = uint8_t(((v >> 5) & 0x1F) << 3);
                    pDst[2] = uint8_t(((v >> 10) & 0x1F) << 3);
                    break;
                }
                default:
                    pDst[0] = pSrc[3 * c];
                    pDst[1] = pSrc[3 * c + 1];
                    pDst[2] = pSrc[3 * c + 2];
                    break;
                }
                pDst[3] = 0;
            }
        }
    }

    const uint32_t nFactor = GetReductionFactor(uint32_t(nWidth), uint32_t(nRows), maxSize);
    const uint32_t nReducedWidth = uint32_t(nWidth) / nFactor;
    const uint32_t nReducedHeight = uint32_t(nRows) / nFactor;
    const int32_t nHeaderHeight = header.nHeight < 0 ? -int32_t(nReducedHeight) : int32_t(nReducedHeight);
    std::unique_ptr<CDibSection> pDib = CDibSection::Create(pDC, int32_t(nReducedWidth), nHeaderHeight);
    if (pDib && !pixels.empty()) {
        if (nFactor == 1) {
            std::memcpy(pDib->GetBits(), pixels.data(), std::min(pixels.size(), pDib->GetByteCount()));
        } else {
            PictureSupport::FillByBoxAverage<4>(pixels.data(), pixels.size(), size_t(nWidth) * 4, nFactor, *pDib,
                                                [](const uint8_t* avg, uint8_t* pDst) { std::memcpy(pDst, avg, 4); });
        }
    }
    picture.SetBitmap(std::move(pDib));
    return {nReducedWidth, nReducedHeight};
}

} // namespace

PictureSizeType GetBmpImageSize(const QString& strPath)
{
    try {
        if (!FileExists(strPath))
            return {};
        CSimpleFile file;
        file.Open(strPath, CSimpleFile::ModeBytes);
        uint8_t headers[FileHeaderSize + InfoHeaderSize] = {};
        file.Read(headers, sizeof headers);
        return GetBmpBytesSize(headers, std::min<uint64_t>(file.GetSize(), sizeof headers));
    } catch (...) {
        // A file that cannot be read or decoded gives no picture; the caller
        // tells the user in its own words.
        return {};
    }
}

PictureSizeType GetBmpBytesSize(const uint8_t* pBytes, size_t nSize)
{
    BmpHeaderType header;
    if (pBytes == nullptr || !ReadBmpHeader(pBytes, nSize, header))
        return {};
    // A negative width is no picture at all.
    if (header.nWidth < 0)
        return {};
    return {uint32_t(header.nWidth), uint32_t(std::llabs(header.nHeight))};
}

PictureSizeType LoadBmpFile(CDC* pDC, const QString& strPath, CPicture& picture, PictureSizeType maxSize)
{
    picture.SetBitmap(nullptr);
    try {
        const std::vector<uint8_t> bytes = ReadWholeFile(strPath);
        if (bytes.empty())
            return {};
        return DecodeBmp(pDC, bytes.data(), bytes.size(), picture, maxSize, false);
    } catch (...) {
        // A file that cannot be read or decoded gives no picture; the caller
        // tells the user in its own words.
        picture.SetBitmap(nullptr);
        return {};
    }
}

PictureSizeType GetBmpBytesLoadableSize(const uint8_t* pBytes, size_t nSize)
{
    BmpHeaderType header;
    if (pBytes == nullptr || !ReadBmpHeader(pBytes, nSize, header))
        return {};
    if (header.nWidth <= 0 || header.nHeight == 0 || header.nPixelOffset > nSize)
        return {};
    const uint64_t nWidth = uint64_t(header.nWidth);
    const uint64_t nRows = uint64_t(std::llabs(header.nHeight));
    if (nRows > 0x7FFFFFFF || nWidth * nRows * 4 > 0xFFFFFFFFull)
        return {};
    uint64_t nStride = 0;
    switch (header.nBitCount) {
    case 8: nStride = (nWidth + 3) & ~uint64_t(3); break;
    case 16: nStride = (2 * nWidth + 3) & ~uint64_t(3); break;
    case 24: nStride = (3 * nWidth + 3) & ~uint64_t(3); break;
    default: return {};
    }
    if (nSize - header.nPixelOffset < nStride * nRows)
        return {};
    return {uint32_t(nWidth), uint32_t(nRows)};
}

PictureSizeType LoadBmpBytes(CDC* pDC, const uint8_t* pBytes, size_t nSize, CPicture& picture)
{
    picture.SetBitmap(nullptr);
    if (GetBmpBytesLoadableSize(pBytes, nSize).nWidth == 0)
        return {};
    try {
        const PictureSizeType size = DecodeBmp(pDC, pBytes, nSize, picture, {0, 0}, true);
        if (!picture.HasBitmap())
            return {};
        return size;
    } catch (...) {
        // A file that cannot be read or decoded gives no picture; the caller
        // tells the user in its own words.
        picture.SetBitmap(nullptr);
        return {};
    }
}

} // namespace Tolvhus
