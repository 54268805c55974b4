// Small picture files for the reader tests, made in code: BMP and GIF byte
// by byte, JPEG, PNG and TIFF through their libraries.
#pragma once

#include "foundation/pictures/Picture.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <vector>

namespace PictureFixtures {

// A pixel as the bitmap stores it: blue in the lowest byte.
constexpr uint32_t Bgrx(uint32_t b, uint32_t g, uint32_t r, uint32_t x = 0)
{
    return b | (g << 8) | (r << 16) | (x << 24);
}

// A device context handle that is not null.
Tolvhus::CDC* TestDC();

// A folder for the files of one test.
class CFixtureDir {
public:
    CFixtureDir();
    QString Path(const QString& name) const;
    QString Write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
};

// An RGB picture given top row first.
struct RgbImage {
    uint32_t nWidth = 0;
    uint32_t nHeight = 0;
    std::vector<uint8_t> rgb; // red, green, blue per pixel, rows from the top

    static RgbImage Make(uint32_t w, uint32_t h, const std::function<uint32_t(uint32_t, uint32_t)>& rgbOf);
    uint32_t Rgb(uint32_t x, uint32_t y) const;
};

// --- BMP -------------------------------------------------------------------

// A BMP file with a 40-byte information header; rows given in file order.
QByteArray MakeBmp(int32_t nWidth, int32_t nHeight, uint16_t nBitCount, const QByteArray& pixelData,
                   const QByteArray& colourTable = {}, uint32_t nColoursUsed = 0);
// 24-bit BMP of an RGB picture, bottom-up (or top-down with a negative height).
QByteArray MakeBmp24(const RgbImage& image, bool bTopDown = false);

// --- GIF -------------------------------------------------------------------

std::vector<uint8_t> LzwEncode(const std::vector<uint8_t>& indexes, uint32_t nMinCodeSize);
QByteArray SubBlocks(const std::vector<uint8_t>& data);

struct GifImageSpec {
    uint16_t nLeft = 0, nTop = 0;
    uint16_t nWidth = 0, nHeight = 0;
    std::vector<uint8_t> indexes;   // in the order they are stored (interlaced order if so)
    std::vector<uint32_t> localTable; // 0xRRGGBB entries; empty for none
    bool bInterlaced = false;
    uint32_t nMinCodeSize = 8;
};

QByteArray GifHeader(uint16_t nScreenWidth, uint16_t nScreenHeight, const std::vector<uint32_t>& globalTable,
                     const char* pszVersion = "GIF89a");
QByteArray GifImage(const GifImageSpec& spec);
QByteArray MakeGif(const GifImageSpec& spec, const std::vector<uint32_t>& globalTable);

// --- JPEG, PNG, TIFF -------------------------------------------------------

// An Exif APP1 payload ("Exif\0\0" and a TIFF header with one directory that
// holds the orientation).
QByteArray ExifOrientationBlock(uint16_t nOrientation, bool bLittleEndian);

// A JPEG of the picture at quality 100 without chroma subsampling, with the
// given APP1 payloads after the JFIF header.
QByteArray MakeJpeg(const RgbImage& image, const std::vector<QByteArray>& app1Blocks = {}, bool bProgressive = false);
QByteArray MakeGreyJpeg(uint32_t nWidth, uint32_t nHeight, uint8_t nGrey);
QByteArray MakeCmykJpeg(uint32_t nWidth, uint32_t nHeight, uint8_t c, uint8_t m, uint8_t y, uint8_t k);

struct PngSpec {
    uint32_t nWidth = 0, nHeight = 0;
    int nColourType = 2; // PNG_COLOR_TYPE_*
    int nBitDepth = 8;
    bool bInterlaced = false;
    std::vector<uint8_t> rows;       // packed samples, rows from the top, no filter bytes
    std::vector<uint32_t> palette;   // 0xRRGGBB
    std::vector<uint8_t> transparency;
};
QByteArray MakePng(const PngSpec& spec);

// A TIFF of 8-bit samples per channel (3 or 4 with an alpha channel).
QByteArray MakeTiff(uint32_t nWidth, uint32_t nHeight, uint16_t nSamples, const std::vector<uint8_t>& samples);

} // namespace PictureFixtures
