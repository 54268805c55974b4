#include "foundation/pictures/Picture.h"

#include "foundation/Exception.h"
#include "foundation/pictures/JpegWriter.h"
#include "foundation/pictures/PictureReaders.h"
#include "foundation/pictures/PictureSupport.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <atomic>
#include <cstring>
#include <new>

namespace Tolvhus {

namespace {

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

std::unique_ptr<CDibSection> CDibSection::Create(DCHandleType /*hDC*/, int32_t nWidth, int32_t nHeight)
{
    if (nWidth <= 0 || nHeight == 0)
        return nullptr;
    const uint32_t nRows = nHeight < 0 ? uint32_t(-int64_t(nHeight)) : uint32_t(nHeight);
    const uint64_t nBytes = uint64_t(nWidth) * nRows * 4;
    if (nBytes > GetMaximumBitmapBytes())
        return nullptr;
    std::unique_ptr<CDibSection> pDib(new (std::nothrow) CDibSection);
    if (!pDib)
        return nullptr;
    try {
        pDib->m_bits.assign(size_t(nBytes), 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    pDib->m_nWidth = nWidth;
    pDib->m_nHeight = nHeight;
    pDib->m_nRows = nRows;
    return pDib;
}

uint32_t CDibSection::GetPixel(uint32_t x, uint32_t yFromTop) const
{
    if (x >= uint32_t(m_nWidth) || yFromTop >= m_nRows)
        return 0;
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
    return PictureFileBmp;
}

uint32_t GetReductionFactor(uint32_t nWidth, uint32_t nHeight, PictureSizeType maxSize)
{
    if (maxSize.nWidth == 0 || maxSize.nHeight == 0)
        return 1;
    const uint32_t nFactor = std::max(nWidth / maxSize.nWidth, nHeight / maxSize.nHeight);
    return nFactor == 0 ? 1 : nFactor;
}

PlaceholderDrawingType GetPlaceholderDrawing(const PictureRectType& rect)
{
    PlaceholderDrawingType drawing;
    drawing.rcFill = rect;
    const int32_t nWidth = rect.nRight - rect.nLeft;
    const int32_t nHeight = rect.nBottom - rect.nTop;
    drawing.nPenWidth = std::max(nWidth / 15, 1);
    drawing.crPen = 216u | (99u << 8) | (68u << 16);
    const int32_t dx = nWidth / 3;
    const int32_t dy = nHeight / 3;
    drawing.nLine1FromX = rect.nLeft + dx;
    drawing.nLine1FromY = rect.nTop + dy;
    drawing.nLine1ToX = rect.nRight - dx;
    drawing.nLine1ToY = rect.nBottom - dy;
    drawing.nLine2FromX = rect.nLeft + dx;
    drawing.nLine2FromY = rect.nBottom - dy;
    drawing.nLine2ToX = rect.nRight - dx;
    drawing.nLine2ToY = rect.nTop + dy;
    return drawing;
}

// ---------------------------------------------------------------------------
// CPicture

CPicture::CPicture() = default;

CPicture::~CPicture() = default;

void CPicture::Free()
{
    m_pBitmap.reset();
    m_nProbedWidth = 0;
    m_nProbedHeight = 0;
    m_nBitmapWidth = PlaceholderSize;
    m_nBitmapHeight = PlaceholderSize;
}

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
        if (m_nProbedWidth == 0) {
            m_nProbedWidth = PlaceholderSize;
            m_nProbedHeight = PlaceholderSize;
        }
    }
    return {m_nProbedWidth, m_nProbedHeight};
}

bool CPicture::Load(DCHandleType hDC, const QString& strPath, PictureSizeType maxSize)
{
    if (m_pBitmap)
        return true;
    PictureSizeType size;
    switch (GetPictureFileType(strPath)) {
    case PictureFileGif: size = LoadGifFile(hDC, strPath, *this); break;
    case PictureFileJpeg: size = LoadJpegFile(hDC, strPath, *this, maxSize); break;
    case PictureFilePng: size = LoadPngFile(hDC, strPath, *this, maxSize); break;
    case PictureFileTiff: size = LoadTiffFile(hDC, strPath, *this, maxSize); break;
    case PictureFileBmp: size = LoadBmpFile(hDC, strPath, *this, maxSize); break;
    }
    m_nBitmapWidth = size.nWidth;
    m_nBitmapHeight = size.nHeight;
    if (m_pBitmap)
        return true;
    m_nBitmapWidth = PlaceholderSize;
    m_nBitmapHeight = PlaceholderSize;
    return false;
}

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
        const uint32_t nStored = dib.IsTopDown() ? y : dib.GetRowCount() - 1 - y;
        const uint8_t* pSrc = dib.GetStoredRow(nStored);
        auto* pDst = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (int32_t x = 0; x < dib.GetWidth(); ++x, pSrc += 4)
            pDst[x] = qRgb(pSrc[2], pSrc[1], pSrc[0]);
    }
    return image;
}

void CPicture::Draw(QPainter& painter, const PictureRectType& rect) const
{
    const int32_t nWidth = rect.nRight - rect.nLeft;
    const int32_t nHeight = rect.nBottom - rect.nTop;
    if (m_pBitmap) {
        if (nWidth <= 0 || nHeight <= 0)
            return;
        // Shrinking averages the covered pixels, enlarging interpolates:
        // what a halftone stretch does.
        const QImage scaled = ToImage().scaled(nWidth, nHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(QPoint(rect.nLeft, rect.nTop), scaled);
        return;
    }
    const PlaceholderDrawingType drawing = GetPlaceholderDrawing(rect);
    painter.save();
    painter.fillRect(QRect(QPoint(rect.nLeft, rect.nTop), QPoint(rect.nRight - 1, rect.nBottom - 1)), Qt::white);
    QPen pen(QColor(int(drawing.crPen & 0xFF), int((drawing.crPen >> 8) & 0xFF), int((drawing.crPen >> 16) & 0xFF)));
    pen.setWidth(drawing.nPenWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawLine(drawing.nLine1FromX, drawing.nLine1FromY, drawing.nLine1ToX, drawing.nLine1ToY);
    painter.drawLine(drawing.nLine2FromX, drawing.nLine2FromY, drawing.nLine2ToX, drawing.nLine2ToY);
    painter.restore();
}

std::vector<uint8_t> CPicture::RenderBottomUp(uint32_t nWidth, uint32_t nHeight) const
{
    std::vector<uint8_t> pixels;
    if (nWidth == 0 || nHeight == 0)
        return pixels;
    AllocatePictureBuffer(pixels, uint64_t(nWidth) * nHeight * 4);
    QImage image(int(nWidth), int(nHeight), QImage::Format_RGB32);
    if (image.isNull())
        ThrowOutOfMemory();
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        Draw(painter, {0, 0, int32_t(nWidth), int32_t(nHeight)});
    }
    const size_t nStride = size_t(nWidth) * 4;
    for (uint32_t y = 0; y < nHeight; ++y) {
        const auto* pSrc = reinterpret_cast<const QRgb*>(image.constScanLine(int(y)));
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

PictureSizeType CPicture::SaveAsJpeg(const QString& strPath, uint32_t nQuality, PictureSizeType maxSize)
{
    const PictureSizeType size = GetSizeToFit(maxSize);
    const std::vector<uint8_t> pixels = RenderBottomUp(size.nWidth, size.nHeight);
    WriteJpegFile(strPath, pixels.data(), pixels.size(), nQuality, size.nWidth, size.nHeight);
    return size;
}

// ---------------------------------------------------------------------------
// Files

std::FILE* OpenPictureFile(const QString& strPath, const char* pszMode)
{
    if (strPath.isEmpty())
        return nullptr;
    return std::fopen(QFile::encodeName(strPath).constData(), pszMode);
}

namespace PictureSupport {

CPictureFileReader::~CPictureFileReader()
{
    Close();
}

bool CPictureFileReader::Open(const QString& strPath)
{
    Close();
    m_pFile = OpenPictureFile(strPath, "rb");
    if (!m_pFile)
        return false;
    if (fseeko(m_pFile, 0, SEEK_END) != 0) {
        Close();
        return false;
    }
    const off_t nSize = ftello(m_pFile);
    if (nSize < 0 || fseeko(m_pFile, 0, SEEK_SET) != 0) {
        Close();
        return false;
    }
    m_nSize = uint64_t(nSize);
    m_nPosition = 0;
    m_nFilePosition = 0;
    return true;
}

void CPictureFileReader::Close()
{
    if (m_pFile)
        std::fclose(m_pFile);
    m_pFile = nullptr;
    m_nSize = 0;
    m_nPosition = 0;
    m_nFilePosition = 0;
}

void CPictureFileReader::Seek(uint64_t nOffset)
{
    m_nPosition = nOffset;
}

void CPictureFileReader::Read(void* pBuffer, size_t nCount)
{
    auto* pBytes = static_cast<uint8_t*>(pBuffer);
    size_t nRead = 0;
    if (m_pFile && m_nPosition < m_nSize) {
        const size_t nAvailable = size_t(std::min<uint64_t>(nCount, m_nSize - m_nPosition));
        if (m_nFilePosition != m_nPosition) {
            if (fseeko(m_pFile, off_t(m_nPosition), SEEK_SET) == 0)
                m_nFilePosition = m_nPosition;
        }
        if (m_nFilePosition == m_nPosition) {
            nRead = std::fread(pBytes, 1, nAvailable, m_pFile);
            m_nFilePosition += nRead;
        }
    }
    if (nRead < nCount)
        std::memset(pBytes + nRead, 0, nCount - nRead);
    m_nPosition += nCount;
}

uint8_t CPictureFileReader::ReadByte()
{
    uint8_t b = 0;
    Read(&b, 1);
    return b;
}

} // namespace PictureSupport

} // namespace Tolvhus
