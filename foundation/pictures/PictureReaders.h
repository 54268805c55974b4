// The readers of the five picture formats. Every format has a size probe
// and a loader:
//
// - the size probe returns the (width, height) from the file's header, or
//   0 x 0 when the file is missing or unreadable;
// - the loader fills the picture's bitmap and returns the size of the bitmap
//   it made, or 0 x 0; every failure ends with no bitmap in the picture.
//
// None of them throws.
#pragma once

#include "foundation/pictures/Picture.h"

#include <cstdio>

namespace Tolvhus {

PictureSizeType GetBmpImageSize(const QString& strPath);
PictureSizeType LoadBmpFile(CDC* pDC, const QString& strPath, CPicture& picture,
                            PictureSizeType maxSize);
// The same two for the bytes of a BMP file in memory (the program's own
// bitmaps). The loader is strict: a bitmap whose pixel data are shorter than
// its header claims, or whose bit count is not 8, 16 or 24, is refused.
PictureSizeType GetBmpBytesSize(const uint8_t* pBytes, size_t nSize);
// The size of a BMP file in memory that LoadBmpBytes would load, 0 x 0 for
// one that it refuses.
PictureSizeType GetBmpBytesLoadableSize(const uint8_t* pBytes, size_t nSize);
PictureSizeType LoadBmpBytes(CDC* pDC, const uint8_t* pBytes, size_t nSize, CPicture& picture);

// GIF: only the first image, at full size.
PictureSizeType GetGifImageSize(const QString& strPath);
PictureSizeType LoadGifFile(CDC* pDC, const QString& strPath, CPicture& picture);
PictureSizeType ReadGifFile(CDC* pDC, const QString& strPath, CPicture& picture, bool bDecode);

// JPEG, turned upright by the Exif orientation 3, 6 or 8.
PictureSizeType GetJpegImageSize(const QString& strPath);
PictureSizeType LoadJpegFile(CDC* pDC, const QString& strPath, CPicture& picture,
                             PictureSizeType maxSize);

// Scans an open JPEG file for its Exif orientation (1, 3, 6 or 8) and gives
// the size turned by it (height x width for 6 and 8). The file position is
// not restored.
uint16_t GetExifOrientedSize(std::FILE* pFile, uint32_t nWidth, uint32_t nHeight, uint32_t& nOutWidth,
                             uint32_t& nOutHeight);
// Reads the orientation from an Exif block; the file is positioned after the
// "Exif" identifier and its terminating zero byte.
void ReadExifOrientation(std::FILE* pFile, int64_t nFileSize, uint16_t& nOrientation);
// The next four bytes in the given byte order; 0 when the file ends in them.
uint32_t ReadExifLong(std::FILE* pFile, bool bLittleEndian);

PictureSizeType GetPngImageSize(const QString& strPath);
PictureSizeType LoadPngFile(CDC* pDC, const QString& strPath, CPicture& picture,
                            PictureSizeType maxSize);

PictureSizeType GetTiffImageSize(const QString& strPath);
PictureSizeType LoadTiffFile(CDC* pDC, const QString& strPath, CPicture& picture,
                             PictureSizeType maxSize);

// Opens a file by its path for the C libraries ("rb", "wb").
std::FILE* OpenPictureFile(const QString& strPath, const char* pszMode);

} // namespace Tolvhus
