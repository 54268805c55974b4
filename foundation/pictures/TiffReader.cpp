// TIFF pictures through libtiff, read as RGBA and reduced by box averaging.
#include "foundation/pictures/PictureReaders.h"
#include "foundation/pictures/PictureSupport.h"

#include "foundation/Exception.h"
#include "foundation/SimpleFile.h"

#include <QFile>

#include <tiffio.h>

namespace Tolvhus {

namespace {

void OnTiffMessage(const char*, const char*, va_list)
{
}

// The library's messages go nowhere; the handlers are process-wide, so every
// TIFF access sets them again.
TIFF* OpenTiff(const QString& strPath)
{
    TIFFSetErrorHandler(OnTiffMessage);
    TIFFSetWarningHandler(OnTiffMessage);
    if (strPath.isEmpty())
        return nullptr;
    return TIFFOpen(QFile::encodeName(CSimpleFile::ToSystemPath(strPath)).constData(), "rm");
}

// The image's width and height as the file states them.
PictureSizeType ImageSize(TIFF* tiff)
{
    uint32_t nWidth = 0;
    uint32_t nHeight = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &nWidth);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &nHeight);
    return {nWidth, nHeight};
}

struct TiffCloser {
    TIFF* pTiff = nullptr;
    ~TiffCloser()
    {
        if (pTiff)
            TIFFClose(pTiff);
    }
};

} // namespace

PictureSizeType GetTiffImageSize(const QString& strPath)
{
    TiffCloser tiff{OpenTiff(strPath)};
    if (!tiff.pTiff)
        return {};
    return ImageSize(tiff.pTiff);
}

PictureSizeType LoadTiffFile(CDC* pDC, const QString& strPath, CPicture& picture, PictureSizeType maxSize)
{
    picture.SetBitmap(nullptr);
    try {
        TiffCloser tiff{OpenTiff(strPath)};
        if (!tiff.pTiff)
            return {};
        const auto [nWidth, nHeight] = ImageSize(tiff.pTiff);
        const uint64_t nBytes = uint64_t(nWidth) * nHeight * 4;
        if (nBytes > 0xFFFFFFFFull)
            return {};
        std::vector<uint8_t> raster;
        AllocatePictureBuffer(raster, std::max<uint64_t>(nBytes, 4));
        // The raster's rows run from the bottom, as the bitmap's do; each value
        // holds red in its lowest byte, then green, blue and alpha.
        if (TIFFReadRGBAImage(tiff.pTiff, nWidth, nHeight, reinterpret_cast<uint32_t*>(raster.data()), 0) != 1)
            return {};
        TIFFClose(tiff.pTiff);
        tiff.pTiff = nullptr;

        const uint32_t nFactor = GetReductionFactor(nWidth, nHeight, maxSize);
        const PictureSizeType size{nWidth / nFactor, nHeight / nFactor};
        std::unique_ptr<CDibSection> pDib = CDibSection::Create(pDC, int32_t(size.nWidth), int32_t(size.nHeight));
        if (pDib) {
            PictureSupport::FillByBoxAverage<4>(raster.data(), size_t(nBytes), size_t(nWidth) * 4, nFactor, *pDib,
                                                [](const uint8_t* avg, uint8_t* pDst) {
                                                    // Memory order of a raster value: red, green, blue, alpha.
                                                    pDst[0] = avg[2];
                                                    pDst[1] = avg[1];
                                                    pDst[2] = avg[0];
                                                    pDst[3] = 0;
                                                });
        }
        picture.SetBitmap(std::move(pDib));
        return size;
    } catch (...) {
        // A file that cannot be read or decoded gives no picture; the caller
        // tells the user in its own words.
        picture.SetBitmap(nullptr);
        return {};
    }
}

} // namespace Tolvhus
