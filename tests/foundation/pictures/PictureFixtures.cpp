/*
 * Builds small picture files in memory so that tests need no stored samples. BMP, GIF and Exif
 * bytes are assembled through the little- and big-endian Put helpers, while JPEG, PNG and TIFF go
 * through libjpeg, libpng and libtiff. RgbImage is the common source, held top row first, and the
 * format functions convert its order where the format differs. The builders check little of their
 * input, so sizes, index ranges and sample counts must agree beforehand. Results come back as byte
 * arrays, which CFixtureDir can put on disk for the length of a test.
 */
#include "PictureFixtures.h"

#include "platform/RecordingDC.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <map>

namespace PictureFixtures {

// One static object serves all callers and lives until the program ends, so they must not delete
// it, and anything it keeps is shared between tests.
Tolvhus::CDC* TestDC()
{
    static Tolvhus::CRecordingDC s_dc;
    return &s_dc;
}

// QTemporaryDir replaces the XXXXXX with random characters and removes the folder with its content
// when the object goes. The object must therefore outlive the use of its files. The temporary path
// is read at construction.
CFixtureDir::CFixtureDir() : m_dir(QDir::tempPath() + QStringLiteral("/pictures-XXXXXX")) {}

QString CFixtureDir::Path(const QString& name) const
{
    return m_dir.filePath(name);
}

// An existing file of that name is emptied first. The QFile closes on return, which flushes the
// bytes, so the path can be read at once.
QString CFixtureDir::Write(const QString& name, const QByteArray& bytes) const
{
    const QString path = Path(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

// Calls rgbOf once per pixel, row by row from the top, and takes the result as 0xRRGGBB; the
// highest byte is dropped. The cast to size_t keeps the reserved size from overflowing in 32 bits.
RgbImage RgbImage::Make(uint32_t w, uint32_t h, const std::function<uint32_t(uint32_t, uint32_t)>& rgbOf)
{
    RgbImage image;
    image.nWidth = w;
    image.nHeight = h;
    image.rgb.reserve(size_t(w) * h * 3);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t v = rgbOf(x, y);
            image.rgb.push_back(uint8_t(v >> 16));
            image.rgb.push_back(uint8_t(v >> 8));
            image.rgb.push_back(uint8_t(v));
        }
    return image;
}

// There is no range check, so x and y must lie inside the picture. With a width of 101, pixel (2,
// 1) starts at byte (101 + 2) * 3 = 309.
uint32_t RgbImage::Rgb(uint32_t x, uint32_t y) const
{
    const uint8_t* p = rgb.data() + (size_t(y) * nWidth + x) * 3;
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

namespace {

// Writes byte by byte through shifts, so the result does not depend on the byte order of the
// machine. Bits above the lowest 16 are dropped.
void PutLE16(QByteArray& a, uint32_t v)
{
    a.append(char(v & 0xFF));
    a.append(char((v >> 8) & 0xFF));
}

void PutLE32(QByteArray& a, uint32_t v)
{
    PutLE16(a, v & 0xFFFF);
    PutLE16(a, v >> 16);
}

void PutBE16(QByteArray& a, uint32_t v)
{
    a.append(char((v >> 8) & 0xFF));
    a.append(char(v & 0xFF));
}

// High half first, unlike PutLE32: 8 becomes 00 00 00 08 here and 08 00 00 00 there.
void PutBE32(QByteArray& a, uint32_t v)
{
    PutBE16(a, v >> 16);
    PutBE16(a, v & 0xFFFF);
}

// Only makes a name and creates nothing. The UUID keeps test processes that run at the same time
// from meeting in one file.
QString TempFilePath()
{
    return QDir::tempPath() + QStringLiteral("/fixture-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A file that cannot be opened gives an empty array, with no test failure reported here.
QByteArray ReadAndRemove(const QString& path)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    file.close();
    QFile::remove(path);
    return bytes;
}

} // namespace

// --- BMP -------------------------------------------------------------------

QByteArray MakeBmp(int32_t nWidth, int32_t nHeight, uint16_t nBitCount, const QByteArray& pixelData,
                   const QByteArray& colourTable, uint32_t nColoursUsed)
{
    QByteArray bmp;
    // The pixels start after the 14-byte file header, the 40-byte information header and the
    // colour table. A 101 x 40 picture in 24 bits has 12160 pixel bytes, so the offset is 54 and
    // the file size 12214.
    const uint32_t nOffset = 14 + 40 + uint32_t(colourTable.size());
    bmp.append("BM");
    PutLE32(bmp, nOffset + uint32_t(pixelData.size()));
    PutLE32(bmp, 0);
    PutLE32(bmp, nOffset);
    PutLE32(bmp, 40);
    // The cast keeps the bits of a negative number, so a height of -40 is stored as 0xFFFFFFD8,
    // which a reader takes as signed again.
    PutLE32(bmp, uint32_t(nWidth));
    PutLE32(bmp, uint32_t(nHeight));
    PutLE16(bmp, 1);
    PutLE16(bmp, nBitCount);
    PutLE32(bmp, 0);
    PutLE32(bmp, uint32_t(pixelData.size()));
    PutLE32(bmp, 2835);
    PutLE32(bmp, 2835);
    // Written as given and not derived from colourTable, so a test can let the two disagree. Zero
    // stands for the full table of the bit depth.
    PutLE32(bmp, nColoursUsed);
    PutLE32(bmp, 0);
    bmp.append(colourTable);
    bmp.append(pixelData);
    return bmp;
}

QByteArray MakeBmp24(const RgbImage& image, bool bTopDown)
{
    // BMP rows are padded to a multiple of four bytes: 101 pixels need 303 bytes and take 304. The
    // padding stays zero from the fill below.
    const uint32_t nStride = (image.nWidth * 3 + 3) & ~3u;
    QByteArray data(int(nStride * image.nHeight), '\0');
    for (uint32_t r = 0; r < image.nHeight; ++r) {
        // Bottom-up, the first stored row is the last of the picture: with 40 rows, r = 0 takes y
        // = 39.
        const uint32_t y = bTopDown ? r : image.nHeight - 1 - r;
        char* p = data.data() + r * nStride;
        for (uint32_t x = 0; x < image.nWidth; ++x) {
            const uint32_t v = image.Rgb(x, y);
            p[3 * x] = char(v & 0xFF);
            p[3 * x + 1] = char((v >> 8) & 0xFF);
            p[3 * x + 2] = char((v >> 16) & 0xFF);
        }
    }
    return MakeBmp(int32_t(image.nWidth), bTopDown ? -int32_t(image.nHeight) : int32_t(image.nHeight), 24, data);
}

// --- GIF -------------------------------------------------------------------

namespace {

// Packs codes of varying width into bytes, lowest bit first, as GIF wants them. Put(4, 3) and then
// Put(5, 3) give the single byte 4 + (5 << 3) = 44. Unused bits of the last byte stay zero.
class CBitWriter {
public:
    void Put(uint32_t nCode, uint32_t nBits)
    {
        for (uint32_t i = 0; i < nBits; ++i) {
            // m_nBit is the next free bit of the last byte. Zero means that this byte is full or
            // that there is none yet.
            if (m_nBit == 0)
                m_bytes.push_back(0);
            if (nCode & (1u << i))
                m_bytes.back() |= uint8_t(1u << m_nBit);
            m_nBit = (m_nBit + 1) & 7;
        }
    }
    std::vector<uint8_t> m_bytes;

private:
    uint32_t m_nBit = 0;
};

} // namespace

// Turns colour indexes into GIF LZW codes by growing the current phrase while the dictionary knows
// it. The indexes must be below 2^nMinCodeSize, or they would collide with the clear and end
// codes. With a minimum size of 2, the input 1, 1, 1, 1 gives clear 4, then 1, 6, 1 in three bits,
// then end 5 in four bits.
std::vector<uint8_t> LzwEncode(const std::vector<uint8_t>& indexes, uint32_t nMinCodeSize)
{
    const uint32_t nClear = 1u << nMinCodeSize;
    const uint32_t nEnd = nClear + 1;
    CBitWriter writer;
    std::map<std::pair<uint32_t, uint8_t>, uint32_t> dictionary;
    // The two codes after the colours are taken by clear and end, so the first phrase gets nClear
    // + 2, which is 6 for a minimum size of 2.
    uint32_t nNext = nClear + 2;
    uint32_t nSize = nMinCodeSize + 1;
    writer.Put(nClear, nSize);
    if (indexes.empty()) {
        writer.Put(nEnd, nSize);
        return writer.m_bytes;
    }
    uint32_t nCurrent = indexes[0];
    for (size_t i = 1; i < indexes.size(); ++i) {
        const uint8_t k = indexes[i];
        auto it = dictionary.find({nCurrent, k});
        if (it != dictionary.end()) {
            // The phrase is known, so nothing is written yet; nCurrent stands for the longer
            // phrase from here on.
            nCurrent = it->second;
            continue;
        }
        writer.Put(nCurrent, nSize);
        dictionary[{nCurrent, k}] = nNext++;
        // The decoder defines each code one step later, so it widens its
        // codes when the next free code passes 2^size here.
        if (nNext > (1u << nSize) && nSize < 12)
            ++nSize;
        // Codes have at most 12 bits, so 4095 is the last one. The clear code still goes out in
        // the old width, because the decoder resets its width only after reading it.
        if (nNext == 4096) {
            writer.Put(nClear, nSize);
            dictionary.clear();
            nNext = nClear + 2;
            nSize = nMinCodeSize + 1;
        }
        nCurrent = k;
    }
    // The last phrase is still pending when the input ends; without this line its pixels would be
    // lost.
    writer.Put(nCurrent, nSize);
    // The decoder defines one more code after the last one before the end.
    if (nNext >= (1u << nSize) && nSize < 12)
        ++nSize;
    writer.Put(nEnd, nSize);
    return writer.m_bytes;
}

// GIF data comes in blocks of at most 255 bytes, with the length in front and a zero length as the
// end. 300 bytes become blocks of 255 and 45; empty input gives just the closing zero.
QByteArray SubBlocks(const std::vector<uint8_t>& data)
{
    QByteArray out;
    for (size_t i = 0; i < data.size(); i += 255) {
        const size_t n = std::min<size_t>(255, data.size() - i);
        out.append(char(n));
        out.append(reinterpret_cast<const char*>(data.data() + i), qsizetype(n));
    }
    out.append('\0');
    return out;
}

namespace {

// A GIF table holds 2^(n+1) colours, and this finds the smallest n that fits. Five colours give n
// = 2, a table of 8; up to two colours give 0. The field has three bits, so a table may have at
// most 256 colours.
uint32_t TableBits(size_t nEntries)
{
    uint32_t n = 0;
    while ((2u << n) < nEntries)
        ++n;
    return n;
}

void PutTable(QByteArray& a, const std::vector<uint32_t>& table)
{
    const size_t nEntries = size_t(2) << TableBits(table.size());
    for (size_t i = 0; i < nEntries; ++i) {
        // The table is filled up with black to the announced size, since a reader skips exactly
        // that many entries: five colours take 8 * 3 = 24 bytes.
        const uint32_t v = i < table.size() ? table[i] : 0;
        a.append(char(v >> 16));
        a.append(char(v >> 8));
        a.append(char(v));
    }
}

} // namespace

QByteArray GifHeader(uint16_t nScreenWidth, uint16_t nScreenHeight, const std::vector<uint32_t>& globalTable,
                     const char* pszVersion)
{
    QByteArray gif(pszVersion);
    PutLE16(gif, nScreenWidth);
    PutLE16(gif, nScreenHeight);
    // 0x80 announces a global table and the low bits give its size. Without a table the whole byte
    // is zero.
    gif.append(char(globalTable.empty() ? 0 : 0x80 | TableBits(globalTable.size())));
    gif.append('\0');
    gif.append('\0');
    if (!globalTable.empty())
        PutTable(gif, globalTable);
    return gif;
}

QByteArray GifImage(const GifImageSpec& spec)
{
    QByteArray gif;
    gif.append(',');
    PutLE16(gif, spec.nLeft);
    PutLE16(gif, spec.nTop);
    PutLE16(gif, spec.nWidth);
    PutLE16(gif, spec.nHeight);
    // Sets the flag only. The rows are not reordered here, so spec.indexes must already be in
    // interlaced order.
    uint8_t nFlags = spec.bInterlaced ? 0x40 : 0;
    if (!spec.localTable.empty())
        nFlags |= uint8_t(0x80 | TableBits(spec.localTable.size()));
    gif.append(char(nFlags));
    if (!spec.localTable.empty())
        PutTable(gif, spec.localTable);
    // The decoder needs this number before the first block to know the clear code and the starting
    // width. It must be the same value that LzwEncode gets.
    gif.append(char(spec.nMinCodeSize));
    gif.append(SubBlocks(LzwEncode(spec.indexes, spec.nMinCodeSize)));
    return gif;
}

QByteArray MakeGif(const GifImageSpec& spec, const std::vector<uint32_t>& globalTable)
{
    // The screen is just as large as the image, so an nLeft or nTop above zero moves part of the
    // image outside it.
    QByteArray gif = GifHeader(spec.nWidth, spec.nHeight, globalTable);
    gif.append(GifImage(spec));
    gif.append(';');
    return gif;
}

// --- JPEG ------------------------------------------------------------------

QByteArray ExifOrientationBlock(uint16_t nOrientation, bool bLittleEndian)
{
    QByteArray exif("Exif");
    // The QByteArray made from "Exif" has no closing zero, so both zero bytes are added by hand.
    exif.append('\0');
    exif.append('\0');
    auto put16 = [&](uint32_t v) { bLittleEndian ? PutLE16(exif, v) : PutBE16(exif, v); };
    auto put32 = [&](uint32_t v) { bLittleEndian ? PutLE32(exif, v) : PutBE32(exif, v); };
    exif.append(bLittleEndian ? "II" : "MM");
    put16(42);
    // Offsets count from the "II" or "MM" mark, not from "Exif". The mark, the number 42 and this
    // offset take 8 bytes, so the directory follows directly.
    put32(8);
    put16(2); // two entries: another tag, then the orientation
    put16(0x010F);
    put16(2);
    put32(4);
    // The length of 4 includes the closing zero of the string. Four bytes fit into the value field
    // itself, so no offset is needed.
    exif.append("Abc", 4);
    put16(0x0112);
    put16(3);
    put32(1);
    // A 16-bit value stands at the start of its four-byte field, with filler after it. Written as
    // one 32-bit number, it would land in the wrong half in big-endian order.
    put16(nOrientation);
    put16(0);
    put32(0);
    return exif;
}

namespace {

QByteArray CompressJpeg(uint32_t nWidth, uint32_t nHeight, int nComponents, J_COLOR_SPACE colourSpace,
                        const std::function<void(uint32_t, JSAMPLE*)>& fillRow,
                        const std::vector<QByteArray>& app1Blocks, bool bProgressive)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The standard handler ends the whole process on a fatal error, so invalid sizes or components
    // stop the test run instead of returning.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* pBuffer = nullptr;
    unsigned long nSize = 0;
    // With a null buffer the library allocates the memory itself and enlarges it as needed; the
    // caller has to free it.
    jpeg_mem_dest(&info, &pBuffer, &nSize);
    info.image_width = nWidth;
    info.image_height = nHeight;
    info.input_components = nComponents;
    info.in_color_space = colourSpace;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    // Must follow jpeg_set_defaults, which halves the colour resolution of RGB input. Factors of 1
    // keep colours of neighbouring pixels apart, so tests can compare single pixels.
    for (int i = 0; i < info.num_components; ++i) {
        info.comp_info[i].h_samp_factor = 1;
        info.comp_info[i].v_samp_factor = 1;
    }
    if (bProgressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // Extra markers are accepted only between the start of compression and the first row.
    for (const QByteArray& block : app1Blocks)
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(block.constData()),
                          unsigned(block.size()));
    std::vector<JSAMPLE> row(size_t(nWidth) * nComponents);
    // The library advances next_scanline with the row written, so it serves as the loop counter.
    while (info.next_scanline < nHeight) {
        fillRow(info.next_scanline, row.data());
        JSAMPROW pRow = row.data();
        jpeg_write_scanlines(&info, &pRow, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // pBuffer and nSize are final only after jpeg_finish_compress. The buffer is not part of what
    // jpeg_destroy_compress releases, so it is still valid here and is freed after the copy.
    QByteArray bytes(reinterpret_cast<const char*>(pBuffer), qsizetype(nSize));
    std::free(pBuffer);
    return bytes;
}

} // namespace

QByteArray MakeJpeg(const RgbImage& image, const std::vector<QByteArray>& app1Blocks, bool bProgressive)
{
    return CompressJpeg(
        image.nWidth, image.nHeight, 3, JCS_RGB,
        [&](uint32_t y, JSAMPLE* p) {
            std::copy_n(image.rgb.data() + size_t(y) * image.nWidth * 3, image.nWidth * 3, p);
        },
        app1Blocks, bProgressive);
}

QByteArray MakeGreyJpeg(uint32_t nWidth, uint32_t nHeight, uint8_t nGrey)
{
    return CompressJpeg(
        nWidth, nHeight, 1, JCS_GRAYSCALE, [&](uint32_t, JSAMPLE* p) { std::fill_n(p, nWidth, nGrey); }, {}, false);
}

QByteArray MakeCmykJpeg(uint32_t nWidth, uint32_t nHeight, uint8_t c, uint8_t m, uint8_t y, uint8_t k)
{
    return CompressJpeg(
        nWidth, nHeight, 4, JCS_CMYK,
        [&](uint32_t, JSAMPLE* p) {
            // The four values are stored as passed, without inverting them, so the caller decides
            // which convention the file follows.
            for (uint32_t x = 0; x < nWidth; ++x) {
                p[4 * x] = c;
                p[4 * x + 1] = m;
                p[4 * x + 2] = y;
                p[4 * x + 3] = k;
            }
        },
        {}, false);
}

// --- PNG -------------------------------------------------------------------

namespace {

void PngWriteToArray(png_structp pPng, png_bytep pData, png_size_t nLength)
{
    // The pointer is the one given to png_set_write_fn, so the output collects in the local array
    // of MakePng.
    auto* pOut = static_cast<QByteArray*>(png_get_io_ptr(pPng));
    pOut->append(reinterpret_cast<const char*>(pData), qsizetype(nLength));
}

void PngFlush(png_structp) {}

} // namespace

QByteArray MakePng(const PngSpec& spec)
{
    QByteArray out;
    png_structp pPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop pInfo = png_create_info_struct(pPng);
    // libpng reports an error by jumping back here with a value other than zero, and both
    // structures are then released.
    if (setjmp(png_jmpbuf(pPng))) {
        png_destroy_write_struct(&pPng, &pInfo);
        ADD_FAILURE() << "writing a PNG fixture failed";
        return {};
    }
    png_set_write_fn(pPng, &out, PngWriteToArray, PngFlush);
    png_set_IHDR(pPng, pInfo, spec.nWidth, spec.nHeight, spec.nBitDepth, spec.nColourType,
                 spec.bInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (uint32_t v : spec.palette)
        palette.push_back(png_color{png_byte(v >> 16), png_byte(v >> 8), png_byte(v)});
    if (!palette.empty())
        png_set_PLTE(pPng, pInfo, palette.data(), int(palette.size()));
    // One alpha value per palette entry, from the first on; entries without a value are opaque.
    // The null pointer means that no single transparent colour is given.
    if (!spec.transparency.empty())
        png_set_tRNS(pPng, pInfo, spec.transparency.data(), int(spec.transparency.size()), nullptr);
    png_write_info(pPng, pInfo);
    // The row length comes from the data, so nHeight must not be zero and the rows must be equally
    // long. With 1 bit per pixel, 10 pixels take 2 bytes.
    const size_t nRowBytes = spec.rows.size() / spec.nHeight;
    std::vector<png_bytep> rows;
    for (uint32_t y = 0; y < spec.nHeight; ++y)
        rows.push_back(const_cast<png_bytep>(spec.rows.data() + y * nRowBytes));
    // Takes all rows at once because an interlaced picture goes through them several times.
    png_write_image(pPng, rows.data());
    png_write_end(pPng, nullptr);
    png_destroy_write_struct(&pPng, &pInfo);
    return out;
}

// --- TIFF ------------------------------------------------------------------

QByteArray MakeTiff(uint32_t nWidth, uint32_t nHeight, uint16_t nSamples, const std::vector<uint8_t>& samples)
{
    // The TIFF is written to a file by path and then read back into memory, after which the file
    // is removed.
    const QString path = TempFilePath();
    TIFF* pTiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!pTiff) {
        ADD_FAILURE() << "cannot write a TIFF fixture";
        return {};
    }
    TIFFSetField(pTiff, TIFFTAG_IMAGEWIDTH, nWidth);
    TIFFSetField(pTiff, TIFFTAG_IMAGELENGTH, nHeight);
    TIFFSetField(pTiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(pTiff, TIFFTAG_SAMPLESPERPIXEL, nSamples);
    TIFFSetField(pTiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(pTiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(pTiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // Two rows per strip split even a small picture: 5 rows give 3 strips, so a reader has to join
    // them.
    TIFFSetField(pTiff, TIFFTAG_ROWSPERSTRIP, 2);
    TIFFSetField(pTiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // Photometric RGB explains three samples only, so the fourth must be declared as alpha, here
    // not multiplied into the colours.
    if (nSamples == 4) {
        const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(pTiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    const size_t nRowBytes = size_t(nWidth) * nSamples;
    for (uint32_t y = 0; y < nHeight; ++y)
        TIFFWriteScanline(pTiff, const_cast<uint8_t*>(samples.data() + y * nRowBytes), y, 0);
    // Closing writes the last strip and the directory, so the file is complete only after this and
    // must not be read earlier.
    TIFFClose(pTiff);
    return ReadAndRemove(path);
}

} // namespace PictureFixtures
