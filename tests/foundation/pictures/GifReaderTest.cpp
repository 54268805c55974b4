/*
 * Checks the decoding of GIF files into bottom-up bitmaps: pixel order, LZW codes, interlacing,
 * colour tables, extensions and broken data. Most tests describe an image in a GifImageSpec, let
 * MakeGif encode it and compare the loaded pixels with the palette entries of the indexes they
 * started from. Streams that an encoder would not produce are put together from hex bytes.
 * LoadGifFile and GetGifImageSize report failure as 0 x 0, whereas a CPicture that failed to load
 * reports its placeholder size of 150 x 150.
 */
#include "PictureFixtures.h"

#include "foundation/pictures/PictureReaders.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <random>

using namespace Tolvhus;
using namespace PictureFixtures;

namespace {

// Written as 0xRRGGBB. Eight entries mean that the indexes used with this table have to stay below
// 8, whatever the code size is.
const std::vector<uint32_t> kPalette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x102030, 0x405060, 0x708090, 0xA0B0C0};

// Palette entries have red in the high byte, bitmap pixels have blue in the low byte, so the
// channels are taken apart and passed in blue, green, red order.
uint32_t BgrxOfRgb(uint32_t rgb)
{
    return Bgrx(rgb & 0xFF, (rgb >> 8) & 0xFF, rgb >> 16);
}

// Row order of an interlaced image of the given height.
std::vector<uint32_t> InterlacedRows(uint32_t nHeight)
{
    // For height 10 the four passes give 0 8, then 4, then 2 6, then 1 3 5 7 9.
    std::vector<uint32_t> rows;
    // A pass whose first row lies below the image adds nothing: at height 3 the pass starting at
    // row 4 is empty and the order is 0, 2, 1.
    for (auto [start, step] : {std::pair{0u, 8u}, {4u, 8u}, {2u, 4u}, {1u, 2u}})
        for (uint32_t r = start; r < nHeight; r += step)
            rows.push_back(r);
    return rows;
}

} // namespace

TEST(GifReaderTest, DecodesPixelsUprightAtByteLevel)
{
    CFixtureDir dir;
    GifImageSpec spec;
    spec.nWidth = 3;
    spec.nHeight = 2;
    spec.nMinCodeSize = 2;
    spec.indexes = {0, 1, 2, 3, 3, 3};
    CPicture picture;
    ASSERT_EQ(LoadGifFile(TestDC(), dir.Write("a.gif", MakeGif(spec, {0xFF0000, 0x00FF00, 0x0000FF, 0x112233})),
                          picture),
              (PictureSizeType{3, 2}));
    const CDibSection& dib = *picture.GetBitmap();
    EXPECT_EQ(dib.GetHeaderHeight(), 2);
    // Bottom-up: the first stored row is the image's last row.
    const std::vector<uint8_t> bits(dib.GetBits(), dib.GetBits() + dib.GetByteCount());
    // Index 3 is 0x112233 and comes out blue first as 33 22 11 0. Three pixels of four bytes fill
    // 12 bytes, so no padding stands between the rows.
    EXPECT_EQ(bits, (std::vector<uint8_t>{0x33, 0x22, 0x11, 0, 0x33, 0x22, 0x11, 0, 0x33, 0x22, 0x11, 0, /**/
                                          0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0}));
}

TEST(GifReaderTest, RoundTripsLongRunsAndCodeGrowthAgainstAnotherDecoder)
{
    // Runs make the decoder meet codes that are being defined, a large
    // image fills the code table up to its clear code.
    std::mt19937 random(7);
    CFixtureDir dir;
    // The code size sets the width of the first codes, one bit more than itself: 3, 4 and 9 bits
    // here.
    for (uint32_t nMinCodeSize : {2u, 3u, 8u}) {
        GifImageSpec spec;
        spec.nWidth = 173;
        spec.nHeight = 61;
        spec.nMinCodeSize = nMinCodeSize;
        const uint32_t nColours = 1u << nMinCodeSize;
        // Every third stretch of 37 pixels is a run of index 1, the rest is random. Stretches
        // ignore row ends, so runs also cross from one row into the next. The cap of 8 keeps
        // indexes inside kPalette when the code size would allow 256 colours.
        for (uint32_t i = 0; i < uint32_t(spec.nWidth) * spec.nHeight; ++i)
            spec.indexes.push_back(uint8_t((i / 37) % 3 == 0 ? 1 : random() % std::min(nColours, 8u)));
        const QByteArray gif = MakeGif(spec, kPalette);
        CPicture picture;
        ASSERT_EQ(LoadGifFile(TestDC(), dir.Write("r.gif", gif), picture), (PictureSizeType{173, 61})) << nMinCodeSize;
        // Qt's own GIF reader decodes the same bytes to the same colours.
        QBuffer buffer;
        buffer.setData(gif);
        QImageReader reader(&buffer, "gif");
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        // Differences are counted and checked once, as a check for each of the 10553 pixels could
        // flood the output when decoding goes wrong early.
        int nDifferent = 0;
        for (uint32_t y = 0; y < 61; ++y)
            for (uint32_t x = 0; x < 173; ++x) {
                const uint32_t expected = kPalette[spec.indexes[y * 173 + x]];
                nDifferent += picture.GetBitmap()->GetPixel(x, y) != BgrxOfRgb(expected);
                // Qt's pixel value carries alpha in its top byte, which the mask removes before
                // the comparison.
                nDifferent += (image.pixel(int(x), int(y)) & 0xFFFFFF) != expected;
            }
        EXPECT_EQ(nDifferent, 0) << nMinCodeSize;
    }
}

TEST(GifReaderTest, InterlacedRowsLandInPassOrder)
{
    CFixtureDir dir;
    for (uint32_t nHeight : {10u, 3u, 1u, 17u}) {
        const std::vector<uint32_t> order = InterlacedRows(nHeight);
        // The helper's order is the reference for this test, so two heights are first checked
        // against orders written by hand.
        if (nHeight == 10) {
            EXPECT_EQ(order, (std::vector<uint32_t>{0, 8, 4, 2, 6, 1, 3, 5, 7, 9}));
        }
        if (nHeight == 3) {
            EXPECT_EQ(order, (std::vector<uint32_t>{0, 2, 1}));
        }
        GifImageSpec spec;
        spec.nWidth = 2;
        spec.nHeight = uint16_t(nHeight);
        spec.bInterlaced = true;
        // Three bits hold the indexes 0 to 7, which is just what row % 8 can give.
        spec.nMinCodeSize = 3;
        // Each stored row carries the colour of its image row (mod 8).
        for (uint32_t row : order) {
            spec.indexes.push_back(uint8_t(row % 8));
            spec.indexes.push_back(uint8_t(row % 8));
        }
        CPicture picture;
        ASSERT_EQ(LoadGifFile(TestDC(), dir.Write("i.gif", MakeGif(spec, kPalette)), picture),
                  (PictureSizeType{2, nHeight}));
        for (uint32_t y = 0; y < nHeight; ++y)
            EXPECT_EQ(picture.GetBitmap()->GetPixel(1, y), BgrxOfRgb(kPalette[y % 8])) << nHeight << " row " << y;
    }
}

TEST(GifReaderTest, LocalTableOverlaysTheGlobalTable)
{
    CFixtureDir dir;
    GifImageSpec spec;
    spec.nWidth = 4;
    spec.nHeight = 1;
    spec.nMinCodeSize = 2;
    spec.indexes = {0, 1, 2, 3};
    // Two local entries replace the global entries 0 and 1; the indexes 2 and 3 still find their
    // colours in the global table.
    spec.localTable = {0x010203, 0x040506};
    CPicture picture;
    // A failed load has width 0, so the width alone serves as the condition.
    ASSERT_TRUE(LoadGifFile(TestDC(), dir.Write("l.gif", MakeGif(spec, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF})),
                            picture)
                    .nWidth);
    const CDibSection& dib = *picture.GetBitmap();
    EXPECT_EQ(dib.GetPixel(0, 0), BgrxOfRgb(0x010203));
    EXPECT_EQ(dib.GetPixel(1, 0), BgrxOfRgb(0x040506));
    EXPECT_EQ(dib.GetPixel(2, 0), BgrxOfRgb(0x0000FF));
    EXPECT_EQ(dib.GetPixel(3, 0), BgrxOfRgb(0xFFFFFF));
}

TEST(GifReaderTest, AnimationGivesItsFirstFrameAfterExtensions)
{
    CFixtureDir dir;
    // 0x2C also introduces an image, so a reader that searches for this byte instead of skipping
    // whole sub-blocks would start decoding inside the loop count. The 50 x 40 screen is larger
    // than the frame, to tell the two sizes apart.
    QByteArray gif = GifHeader(50, 40, kPalette);
    // Application extension with the loop count 44 (the byte 0x2C), a
    // comment and a graphic control extension with a transparent index.
    gif.append(QByteArray::fromHex("21FF0B4E45545343415045322E30" "03012C00" "00"));
    gif.append(QByteArray::fromHex("21FE05") + "hello" + QByteArray(1, '\0'));
    gif.append(QByteArray::fromHex("21F9040100000200"));
    GifImageSpec first;
    first.nLeft = 5;
    first.nTop = 6;
    first.nWidth = 3;
    first.nHeight = 2;
    first.nMinCodeSize = 3;
    first.indexes = {2, 2, 2, 1, 1, 1};
    gif.append(GifImage(first));
    // The second frame differs in width and colour, so taking it instead of the first would show
    // in both size and pixels.
    GifImageSpec second = first;
    second.nWidth = 7;
    second.indexes.assign(14, 4);
    gif.append(GifImage(second));
    gif.append(';');
    const QString path = dir.Write("anim.gif", gif);
    EXPECT_EQ(GetGifImageSize(path), (PictureSizeType{3, 2}));
    CPicture picture;
    // The maximum of 1 x 1 has no effect, and the result has the size of the frame without its
    // offset of 5, 6 on the screen.
    ASSERT_TRUE(picture.Load(TestDC(), path, {1, 1}));
    EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{3, 2}));
    // The transparent index 2 keeps the colour of its table entry.
    EXPECT_EQ(picture.GetBitmap()->GetPixel(0, 0), BgrxOfRgb(kPalette[2]));
    EXPECT_EQ(picture.GetBitmap()->GetPixel(2, 1), BgrxOfRgb(kPalette[1]));
}

TEST(GifReaderTest, TakesNoMaximum)
{
    CFixtureDir dir;
    GifImageSpec spec;
    spec.nWidth = 1000;
    spec.nHeight = 800;
    spec.indexes.assign(1000 * 800, 3);
    CPicture picture;
    ASSERT_TRUE(picture.Load(TestDC(), dir.Write("big.gif", MakeGif(spec, kPalette)), {100, 100}));
    EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{1000, 800}));
}

TEST(GifReaderTest, InvalidDataGivesNoPicture)
{
    CFixtureDir dir;
    GifImageSpec spec;
    spec.nWidth = 2;
    spec.nHeight = 2;
    spec.nMinCodeSize = 2;
    spec.indexes = {0, 1, 2, 3};
    const QByteArray good = MakeGif(spec, kPalette);
    // Counted from the end: the trailer is one byte, the sub-blocks come before it, and the code
    // size byte stands right in front of them.
    const qsizetype nCodeSizeAt = good.size() - 1 - SubBlocks(LzwEncode(spec.indexes, 2)).size() - 1;
    // Guards the arithmetic above; at a wrong offset the cases below would damage some other byte.
    ASSERT_EQ(good[nCodeSizeAt], char(2));

    QByteArray codeSize1 = good;
    codeSize1[nCodeSizeAt] = char(1);
    QByteArray codeSize9 = good;
    codeSize9[nCodeSizeAt] = char(9);
    // Data that stop with the terminating sub-block before the end code.
    QByteArray withoutEnd = GifHeader(2, 2, kPalette);
    // An image descriptor at 0, 0 of 2 x 2 pixels without flags, followed by the code size 2.
    // Clear is then code 4, end is 5 and the first free code is 6.
    withoutEnd.append(QByteArray::fromHex("2C000000000200020000") + QByteArray(1, 2));
    // Codes are taken from the low bits up: 0x04 gives 4, then 0, and the two bits left are too
    // few for another code, so the end code 5 is not reached.
    withoutEnd.append(QByteArray::fromHex("01" "04" "00")); // clear code, then nothing
    withoutEnd.append(';');
    // A code beyond the next free code: clear (4), then 7 at three bits.
    QByteArray beyond = GifHeader(2, 2, kPalette);
    beyond.append(QByteArray::fromHex("2C000000000200020000") + QByteArray(1, 2));
    // 0x3C is 00 111 100 in binary, read from the right as 4 and 7, while the next free code is
    // still 6.
    beyond.append(QByteArray::fromHex("01" "3C" "00"));
    beyond.append(';');
    // The code being defined right after a clear code: 6 with no previous code.
    QByteArray kwkwk = GifHeader(2, 2, kPalette);
    kwkwk.append(QByteArray::fromHex("2C000000000200020000") + QByteArray(1, 2));
    // 0x34 is 00 110 100, so 4 and then 6. Code 6 would be built from the previous code, and right
    // after a clear there is none.
    kwkwk.append(QByteArray::fromHex("01" "34" "00"));
    kwkwk.append(';');
    QByteArray badSignature = good;
    // Changes the second digit of the version, which makes it neither 87a nor 89a.
    badSignature[4] = '8';

    // The cuts use the layout of the file: 13 bytes of header and screen descriptor, then 8 x 3 =
    // 24 bytes of colour table, then the introducer. Dropping the last 4 bytes removes the
    // trailer, the block terminator and two data bytes.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"code size 1", codeSize1}, {"code size 9", codeSize9},   {"no end code", withoutEnd},
        {"code beyond", beyond},    {"undefined code", kwkwk},    {"signature", badSignature},
        {"header only", good.left(13)}, {"no trailer, ends after header", good.left(13 + 24)},
        {"ends after the introducer", good.left(13 + 24 + 1)},
        {"cut in the data", good.left(good.size() - 4)},
    };
    for (const auto& c : cases) {
        const QString path = dir.Write("bad.gif", c.bytes);
        CPicture picture;
        EXPECT_FALSE(picture.Load(TestDC(), path, {})) << c.name;
        EXPECT_FALSE(picture.HasBitmap()) << c.name;
        EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{150, 150})) << c.name;
    }
    EXPECT_EQ(GetGifImageSize(dir.Write("g.gif", good)), (PictureSizeType{2, 2}));
    // The probe needs the image descriptor, since the size it reports is that of the frame and not
    // of the screen in the header.
    EXPECT_EQ(GetGifImageSize(dir.Write("h.gif", good.left(13))), (PictureSizeType{0, 0}));
    EXPECT_EQ(GetGifImageSize(dir.Write("s.gif", badSignature)), (PictureSizeType{0, 0}));
}
