// Pictures linked to persons: a picture file (BMP, GIF, JPEG, PNG or TIFF)
// read into a 32-bit bitmap, reduced while it is read when asked, drawn
// stretched into a rectangle or written out again as a JPEG copy.
//
// Bitmaps read from files are 32 bits per pixel in the byte order blue,
// green, red and a fourth byte that the reader sets; rows are stored
// bottom-up, except that a top-down BMP file gives a top-down bitmap.
#pragma once

#include "platform/DC.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QImage;

namespace Tolvhus {

// A (width, height) pair of pictures; as a maximum size, a 0 in either
// member means "no maximum".
struct PictureSizeType {
    uint32_t nWidth = 0;
    uint32_t nHeight = 0;

    friend bool operator==(const PictureSizeType&, const PictureSizeType&) = default;
};

// The picture file types, chosen by the file name's extension only.
enum PictureFileType : int32_t {
    PictureFileBmp = 0,
    PictureFileGif = 1,
    PictureFileJpeg = 2,
    PictureFilePng = 3,
    PictureFileTiff = 4,
};

// A device-independent bitmap of 32 bits per pixel (blue, green, red, fourth
// byte), rows stored without gaps; a positive height stores the rows
// bottom-up, a negative height top-down.
class CDibSection {
public:
    // A zero-filled bitmap, or null when it cannot be made (a width or height
    // of 0, a negative width, or more bytes than the bitmap limit allows).
    static std::unique_ptr<CDibSection> Create(CDC* pDC, int32_t nWidth, int32_t nHeight);

    int32_t GetWidth() const { return m_nWidth; }
    // The height as the bitmap header gives it: negative for top-down rows.
    int32_t GetHeaderHeight() const { return m_nHeight; }
    uint32_t GetRowCount() const { return m_nRows; }
    bool IsTopDown() const { return m_nHeight < 0; }
    size_t GetStride() const { return size_t(m_nWidth) * 4; }

    uint8_t* GetBits() { return m_bits.data(); }
    const uint8_t* GetBits() const { return m_bits.data(); }
    size_t GetByteCount() const { return m_bits.size(); }

    // The row at the given index in memory order.
    uint8_t* GetStoredRow(uint32_t nIndex) { return m_bits.data() + nIndex * GetStride(); }
    const uint8_t* GetStoredRow(uint32_t nIndex) const { return m_bits.data() + nIndex * GetStride(); }

    // The four bytes of the pixel at column x and row y counted from the top
    // of the picture, as 0xFFRRGGBB-style value: blue in the lowest byte.
    uint32_t GetPixel(uint32_t x, uint32_t yFromTop) const;

private:
    CDibSection() = default;

    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    uint32_t m_nRows = 0;
    std::vector<uint8_t> m_bits;
};

// Upper limit for the bytes of one bitmap or decoding buffer; a picture that
// needs more is not loaded. The default allows pictures of 128 megapixels.
size_t GetMaximumBitmapBytes();
void SetMaximumBitmapBytes(size_t nBytes);

// Allocates a zero-filled buffer of the given size, throwing the program's
// out-of-memory exception when the size exceeds the bitmap limit or cannot be
// had.
void AllocatePictureBuffer(std::vector<uint8_t>& buffer, uint64_t nBytes);

class CPicture {
public:
    static constexpr uint32_t PlaceholderSize = 150;

    CPicture();
    ~CPicture();
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // The natural size of the file, probed once; 150 x 150 when it cannot be
    // probed, which is remembered until Free.
    PictureSizeType GetImageSize(const QString& strPath);

    // Loads the file unless a bitmap is already present; true when there is
    // a bitmap afterwards.
    bool Load(CDC* pDC, const QString& strPath, PictureSizeType maxSize);

    // Makes the bitmap from a bitmap resource of the program unless a bitmap
    // is already present; a missing or damaged resource changes nothing.
    void LoadBitmapResource(CDC* pDC, uint32_t nId);
    // The same from the bytes of a BMP file; true when a bitmap is present
    // afterwards.
    bool LoadBitmapBytes(CDC* pDC, const uint8_t* pBytes, size_t nSize);
    // The (width, height) of a bitmap resource, 0 x 0 when it is missing or
    // cannot be loaded.
    static PictureSizeType GetBitmapResourceSize(uint32_t nId);

    // The size the JPEG copy of this picture gets for the given maximum.
    PictureSizeType GetSizeToFit(PictureSizeType maxSize) const;

    // Writes the picture, stretched to GetSizeToFit (or the placeholder when
    // there is no bitmap), as a JPEG file (WriteJpegFile, which calls
    // `beforeChange` just before the file changes and names `strSourceName`,
    // when given, in the message of a copy that fails); throws CException on
    // failure.
    PictureSizeType SaveAsJpeg(const QString& strPath, uint32_t nQuality, PictureSizeType maxSize,
                               const std::function<void()>& beforeChange = {}, const QString& strSourceName = {});

    // Draws the bitmap stretched into the rectangle with smooth (halftone)
    // filtering, or the placeholder when there is no bitmap.
    void Draw(CDC* pDC, const CRect& rect) const;

    // The picture stretched to width x height as 32-bit rows, bottom-up
    // (the layout of a 32-bit bottom-up device-independent bitmap).
    std::vector<uint8_t> RenderBottomUp(uint32_t nWidth, uint32_t nHeight) const;

    // Deletes the bitmap and returns to the empty state.
    void Free();

    bool HasBitmap() const { return m_pBitmap != nullptr; }
    const CDibSection* GetBitmap() const { return m_pBitmap.get(); }
    PictureSizeType GetBitmapSize() const { return {m_nBitmapWidth, m_nBitmapHeight}; }
    PictureSizeType GetProbedSize() const { return {m_nProbedWidth, m_nProbedHeight}; }

    // For the readers: replaces the bitmap (null deletes it).
    void SetBitmap(std::unique_ptr<CDibSection> pBitmap) { m_pBitmap = std::move(pBitmap); }

    // The bitmap as a Qt image (top-down), null image without a bitmap.
    QImage ToImage() const;

private:
    std::unique_ptr<CDibSection> m_pBitmap;
    uint32_t m_nProbedWidth = 0;
    uint32_t m_nProbedHeight = 0;
    uint32_t m_nBitmapWidth = PlaceholderSize;
    uint32_t m_nBitmapHeight = PlaceholderSize;
};

// The resource type of the program's bitmaps (a numbered type, as bitmap
// resources have).
inline constexpr char16_t BitmapResourceType[] = u"#2";

// The upper-case text after the last "." of the path; empty without a ".".
QString GetPictureExtension(const QString& strPath);

PictureFileType GetPictureFileType(const QString& strPath);

// The whole-number reduction factor for a picture of the given size: 1
// without a maximum, else the larger of width / maximum width and height /
// maximum height (rounded down), at least 1.
uint32_t GetReductionFactor(uint32_t nWidth, uint32_t nHeight, PictureSizeType maxSize);

// What the placeholder of a picture without a bitmap consists of: the
// rectangle filled white and a cross of two lines over its middle third.
struct PlaceholderDrawingType {
    CRect rcFill;
    int32_t nPenWidth = 1;
    COLORREF crPen = 0;
    CPoint line1From, line1To;
    CPoint line2From, line2To;
};

PlaceholderDrawingType GetPlaceholderDrawing(const CRect& rect);

} // namespace Tolvhus
