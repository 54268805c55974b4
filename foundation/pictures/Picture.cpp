/*
 * Loads pictures of five file kinds into one 32-bit bitmap held by CPicture, then measures, draws
 * or exports it as a JPEG. The file extension alone picks the reader, and each reader is handed
 * the picture object so that the bitmap can be left in it. A bitmap once loaded stays until Free,
 * so later loads return at once without looking at their source. Export runs from GetSizeToFit
 * through RenderBottomUp, which paints with the same Draw as the screen, to WriteJpegFile. A
 * picture without a bitmap draws a placeholder cross instead, and one process-wide byte limit
 * bounds the bitmaps and buffers allocated here.
 */
#include "foundation/pictures/Picture.h"

#include "foundation/Exception.h"
#include "foundation/ResourceData.h"
#include "foundation/SimpleFile.h"
#include "foundation/pictures/JpegWriter.h"
#include "foundation/pictures/PictureReaders.h"
#include "foundation/pictures/PictureSupport.h"

#include "platform/PainterDC.h"

#include <QFile>
#include <QImage>

#include <atomic>
#include <cstring>
#include <new>

namespace Tolvhus {

namespace {

// Atomic, so the limit can be read and changed from different threads without a lock.
std::atomic<size_t> g_nMaximumBitmapBytes{size_t(512) * 1024 * 1024};

} // namespace

size_t GetMaximumBitmapBytes()
{
    return g_nMaximumBitmapBytes.load();
}

void SetMaximumBitmapBytes(size_t nBytes)
{
    g_nMaximumBitmapBytes.store(nBytes);
}

// The size comes in as 64 bits and is checked before it is narrowed to size_t; a size equal to the
// limit still passes. The JPEG writer reads whole files through this too, so lowering the limit
// also affects its comparison of target and temporary file.
void AllocatePictureBuffer(std::vector<uint8_t>& buffer, uint64_t nBytes)
{
    if (nBytes > GetMaximumBitmapBytes())
        ThrowOutOfMemory();
    try {
        buffer.assign(size_t(nBytes), 0);
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
}

// ---------------------------------------------------------------------------
// CDibSection

std::unique_ptr<CDibSection> CDibSection::Create(CDC* /*pDC*/, int32_t nWidth, int32_t nHeight)
{
    if (nWidth <= 0 || nHeight == 0)
        return nullptr;
    // Negated in 64 bits because the lowest int32_t has no positive counterpart in 32 bits; -3
    // gives 3 rows.
    const uint32_t nRows = nHeight < 0 ? uint32_t(-int64_t(nHeight)) : uint32_t(nHeight);
    // Cannot wrap: the widest and tallest case, (2^31 - 1) * 2^31 * 4, is still below 2^64.
    const uint64_t nBytes = uint64_t(nWidth) * nRows * 4;
    if (nBytes > GetMaximumBitmapBytes())
        return nullptr;
    std::unique_ptr<CDibSection> pDib(new (std::nothrow) CDibSection);
    if (!pDib)
        return nullptr;
    try {
        pDib->m_bits.assign(size_t(nBytes), 0);
    } catch (const std::bad_alloc&) {
        // No room for the bits: no bitmap, as for one beyond the size limit.
        return nullptr;
    }
    pDib->m_nWidth = nWidth;
    pDib->m_nHeight = nHeight;
    pDib->m_nRows = nRows;
    return pDib;
}

uint32_t CDibSection::GetPixel(uint32_t x, uint32_t yFromTop) const
{
    // Outside the bitmap the result is 0, which a caller cannot tell from a pixel whose four bytes
    // are all 0.
    if (x >= uint32_t(m_nWidth) || yFromTop >= m_nRows)
        return 0;
    // Bottom-up bitmaps store the last row first: with 10 rows, the top row is stored row 9.
    const uint32_t nStored = IsTopDown() ? yFromTop : m_nRows - 1 - yFromTop;
    return PictureSupport::GetLE32(GetStoredRow(nStored) + size_t(x) * 4);
}

// ---------------------------------------------------------------------------
// File types and the reduction rule

QString GetPictureExtension(const QString& strPath)
{
    const qsizetype nDot = strPath.lastIndexOf(QLatin1Char('.'));
    if (nDot < 0)
        return QString();
    return strPath.mid(nDot + 1).toUpper();
}

PictureFileType GetPictureFileType(const QString& strPath)
{
    const QString strExt = GetPictureExtension(strPath);
    if (strExt == QLatin1String("GIF"))
        return PictureFileGif;
    if (strExt == QLatin1String("JFIF") || strExt == QLatin1String("JPG") || strExt == QLatin1String("JPEG"))
        return PictureFileJpeg;
    if (strExt == QLatin1String("PNG"))
        return PictureFilePng;
    if (strExt == QLatin1String("TIF") || strExt == QLatin1String("TIFF"))
        return PictureFileTiff;
    // Any other extension, or none, is tried as a BMP.
    return PictureFileBmp;
}

// Whole-number division, taking the larger of the two directions: 4000 x 3000 within 1000 x 1000
// gives 4. The reduced picture may still exceed the maximum, since 1999 within 1000 gives 1. A
// maximum of 0 in either direction means no reduction.
uint32_t GetReductionFactor(uint32_t nWidth, uint32_t nHeight, PictureSizeType maxSize)
{
    if (maxSize.nWidth == 0 || maxSize.nHeight == 0)
        return 1;
    const uint32_t nFactor = std::max(nWidth / maxSize.nWidth, nHeight / maxSize.nHeight);
    return nFactor == 0 ? 1 : nFactor;
}

// Two crossing diagonals over the middle third of the rectangle. For 300 x 150 at the origin the
// pen is 20 wide and the lines run from (100, 50) to (200, 100) and from (100, 100) to (200, 50).
PlaceholderDrawingType GetPlaceholderDrawing(const CRect& rect)
{
    PlaceholderDrawingType drawing;
    drawing.rcFill = rect;
    const int32_t nWidth = rect.right - rect.left;
    const int32_t nHeight = rect.bottom - rect.top;
    drawing.nPenWidth = std::max(nWidth / 15, 1);
    drawing.crPen = RGB(216, 99, 68);
    const int32_t dx = nWidth / 3;
    const int32_t dy = nHeight / 3;
    drawing.line1From = CPoint(rect.left + dx, rect.top + dy);
    drawing.line1To = CPoint(rect.right - dx, rect.bottom - dy);
    drawing.line2From = CPoint(rect.left + dx, rect.bottom - dy);
    drawing.line2To = CPoint(rect.right - dx, rect.top + dy);
    return drawing;
}

// ---------------------------------------------------------------------------
// CPicture

CPicture::CPicture() = default;

CPicture::~CPicture() = default;

void CPicture::Free()
{
    m_pBitmap.reset();
    // A probed width of 0 marks the size as not read yet, so GetImageSize will look at a file
    // again.
    m_nProbedWidth = 0;
    m_nProbedHeight = 0;
    m_nBitmapWidth = PlaceholderSize;
    m_nBitmapHeight = PlaceholderSize;
}

// Reads the file only on the first call and then answers from the stored size, whatever path is
// given; call Free before asking about another file.
PictureSizeType CPicture::GetImageSize(const QString& strPath)
{
    if (m_nProbedWidth == 0) {
        PictureSizeType size;
        switch (GetPictureFileType(strPath)) {
        case PictureFileGif: size = GetGifImageSize(strPath); break;
        case PictureFileJpeg: size = GetJpegImageSize(strPath); break;
        case PictureFilePng: size = GetPngImageSize(strPath); break;
        case PictureFileTiff: size = GetTiffImageSize(strPath); break;
        case PictureFileBmp: size = GetBmpImageSize(strPath); break;
        }
        m_nProbedWidth = size.nWidth;
        m_nProbedHeight = size.nHeight;
        // The placeholder size is stored for a failed probe too, so the file is not tried again on
        // each call.
        if (m_nProbedWidth == 0) {
            m_nProbedWidth = PlaceholderSize;
            m_nProbedHeight = PlaceholderSize;
        }
    }
    return {m_nProbedWidth, m_nProbedHeight};
}

bool CPicture::Load(CDC* pDC, const QString& strPath, PictureSizeType maxSize)
{
    if (m_pBitmap)
        return true;
    PictureSizeType size;
    switch (GetPictureFileType(strPath)) {
    case PictureFileGif: size = LoadGifFile(pDC, strPath, *this); break;
    case PictureFileJpeg: size = LoadJpegFile(pDC, strPath, *this, maxSize); break;
    case PictureFilePng: size = LoadPngFile(pDC, strPath, *this, maxSize); break;
    case PictureFileTiff: size = LoadTiffFile(pDC, strPath, *this, maxSize); break;
    case PictureFileBmp: size = LoadBmpFile(pDC, strPath, *this, maxSize); break;
    }
    m_nBitmapWidth = size.nWidth;
    m_nBitmapHeight = size.nHeight;
    // Success is judged by the bitmap, not by the size the reader returned; without a bitmap that
    // size is replaced by the placeholder's.
    if (m_pBitmap)
        return true;
    m_nBitmapWidth = PlaceholderSize;
    m_nBitmapHeight = PlaceholderSize;
    return false;
}

bool CPicture::LoadBitmapBytes(CDC* pDC, const uint8_t* pBytes, size_t nSize)
{
    if (m_pBitmap)
        return true;
    const PictureSizeType size = LoadBmpBytes(pDC, pBytes, nSize, *this);
    // Unlike Load, a failure here leaves the stored bitmap size as it was.
    if (!m_pBitmap)
        return false;
    m_nBitmapWidth = size.nWidth;
    m_nBitmapHeight = size.nHeight;
    return true;
}

namespace {

const uint8_t* BitmapResource(uint32_t nId, uint32_t& nSize)
{
    nSize = 0;
    return LoadResourceData(nId, StringType<char16_t>(BitmapResourceType, 2), &nSize);
}

} // namespace

// Reports no failure: if the resource is missing or cannot be read, the picture stays without a
// bitmap and Draw shows the placeholder.
void CPicture::LoadBitmapResource(CDC* pDC, uint32_t nId)
{
    if (m_pBitmap)
        return;
    uint32_t nSize = 0;
    const uint8_t* pBytes = BitmapResource(nId, nSize);
    if (pBytes != nullptr)
        LoadBitmapBytes(pDC, pBytes, nSize);
}

PictureSizeType CPicture::GetBitmapResourceSize(uint32_t nId)
{
    uint32_t nSize = 0;
    const uint8_t* pBytes = BitmapResource(nId, nSize);
    if (pBytes == nullptr)
        return {};
    // A bitmap that cannot be loaded has no size either.
    return GetBmpBytesLoadableSize(pBytes, nSize);
}

// Rounds an odd width up to even, then limits the width and after it the height, keeping the
// proportions of the unrounded size. For 1001 x 500 within 800 x 300, the width step gives 800 x
// 399 and the height step 600 x 300. The second step only narrows, so the width limit still holds.
// A maximum of 0 gives 0 here, not "no limit" as in GetReductionFactor.
PictureSizeType CPicture::GetSizeToFit(PictureSizeType maxSize) const
{
    const uint32_t w = m_nBitmapWidth;
    const uint32_t h = m_nBitmapHeight;
    if (h == 0)
        return {std::min(w + (w & 1), maxSize.nWidth), 0};
    const double ratio = double(w) / double(h);
    uint32_t W = w + (w & 1);
    uint32_t H = h;
    if (W > maxSize.nWidth) {
        W = maxSize.nWidth;
        H = uint32_t(double(maxSize.nWidth) / ratio);
    }
    if (H > maxSize.nHeight) {
        H = maxSize.nHeight;
        W = uint32_t(double(maxSize.nHeight) * ratio);
    }
    return {W, H};
}

QImage CPicture::ToImage() const
{
    if (!m_pBitmap)
        return QImage();
    const CDibSection& dib = *m_pBitmap;
    QImage image(dib.GetWidth(), int(dib.GetRowCount()), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (uint32_t y = 0; y < dib.GetRowCount(); ++y) {
        // QImage rows run from the top, so bottom-up bitmaps are read from their last stored row.
        const uint32_t nStored = dib.IsTopDown() ? y : dib.GetRowCount() - 1 - y;
        const uint8_t* pSrc = dib.GetStoredRow(nStored);
        auto* pDst = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (int32_t x = 0; x < dib.GetWidth(); ++x, pSrc += 4)
            pDst[x] = qRgb(pSrc[2], pSrc[1], pSrc[0]);
    }
    return image;
}

void CPicture::Draw(CDC* pDC, const CRect& rect) const
{
    if (!pDC)
        return;
    if (m_pBitmap) {
        QImage image = ToImage();
        int32_t nSourceWidth = image.width();
        int32_t nSourceHeight = image.height();
        // Shrinking on the screen averages the covered pixels first, as a
        // halftone stretch does; the device context's own stretch smooths.
        if (pDC->GetMapMode() == MM_TEXT && rect.Width() > 0 && rect.Height() > 0 &&
            (rect.Width() < nSourceWidth || rect.Height() < nSourceHeight)) {
            image = image.scaled(rect.Width(), rect.Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // The source rectangle must follow the scaled image: 1000 x 800 drawn into 500 x 400
            // is now copied one to one.
            nSourceWidth = image.width();
            nSourceHeight = image.height();
        }
        pDC->StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), image, 0, 0, nSourceWidth, nSourceHeight,
                        SRCCOPY);
        return;
    }
    const PlaceholderDrawingType drawing = GetPlaceholderDrawing(rect);
    pDC->FillSolidRect(rect, RGB(255, 255, 255));
    CPen pen(PS_SOLID, drawing.nPenWidth, drawing.crPen);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(drawing.line1From);
    pDC->LineTo(drawing.line1To);
    pDC->MoveTo(drawing.line2From);
    pDC->LineTo(drawing.line2To);
    // The pen is a local object, so the old one goes back into the device context before it is
    // destroyed.
    pDC->SelectObject(pOldPen);
}

// Gives the layout WriteJpegFile reads: blue, green, red and an unused byte, rows from the bottom
// without gaps. A width or height of 0 gives an empty buffer.
std::vector<uint8_t> CPicture::RenderBottomUp(uint32_t nWidth, uint32_t nHeight) const
{
    std::vector<uint8_t> pixels;
    if (nWidth == 0 || nHeight == 0)
        return pixels;
    // The device context and rectangle take signed 32-bit sizes; the bound also keeps the byte
    // count below from wrapping in 64 bits.
    if (nWidth > 0x7FFFFFFF || nHeight > 0x7FFFFFFF)
        ThrowOutOfMemory();
    // Allocated before painting, so a size beyond the limit is refused before a device context of
    // that size is made.
    AllocatePictureBuffer(pixels, uint64_t(nWidth) * nHeight * 4);
    QImage image;
    {
        CImageDC dc{int(nWidth), int(nHeight)};
        Draw(&dc, CRect(0, 0, int32_t(nWidth), int32_t(nHeight)));
        // The conversion guarantees one 32-bit QRgb per pixel, which the cast in the copy loop
        // relies on.
        image = dc.GetImage().convertToFormat(QImage::Format_RGB32);
    }
    // An image of another size, such as a null one with 0 x 0, would make the loop read past its
    // rows.
    if (image.width() != int(nWidth) || image.height() != int(nHeight))
        ThrowOutOfMemory();
    const size_t nStride = size_t(nWidth) * 4;
    for (uint32_t y = 0; y < nHeight; ++y) {
        const auto* pSrc = reinterpret_cast<const QRgb*>(image.constScanLine(int(y)));
        // Turns the rows over: with 4 rows, the top row goes to row 3 of the buffer.
        uint8_t* pDst = pixels.data() + size_t(nHeight - 1 - y) * nStride;
        for (uint32_t x = 0; x < nWidth; ++x, pDst += 4) {
            pDst[0] = uint8_t(qBlue(pSrc[x]));
            pDst[1] = uint8_t(qGreen(pSrc[x]));
            pDst[2] = uint8_t(qRed(pSrc[x]));
            pDst[3] = 0;
        }
    }
    return pixels;
}

// Returns the rendered size even when the target already held the same bytes and was left alone.
// Without a bitmap, the placeholder cross is what gets exported.
PictureSizeType CPicture::SaveAsJpeg(const QString& strPath, uint32_t nQuality, PictureSizeType maxSize,
                                     const std::function<void()>& beforeChange, const QString& strSourceName)
{
    const PictureSizeType size = GetSizeToFit(maxSize);
    const std::vector<uint8_t> pixels = RenderBottomUp(size.nWidth, size.nHeight);
    WriteJpegFile(strPath, pixels.data(), pixels.size(), nQuality, size.nWidth, size.nHeight, beforeChange,
                  strSourceName);
    return size;
}

// ---------------------------------------------------------------------------
// Files

std::FILE* OpenPictureFile(const QString& strPath, const char* pszMode)
{
    // Fails without setting errno, which is why a caller such as CopyOver falls back to EIO when
    // errno is 0.
    if (strPath.isEmpty())
        return nullptr;
    // The encoded name is a temporary that lives until fopen has returned. The caller owns the
    // file and must close it.
    return std::fopen(QFile::encodeName(CSimpleFile::ToSystemPath(strPath)).constData(), pszMode);
}


} // namespace Tolvhus
