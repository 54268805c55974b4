/*
 * Checks how BMP files become bitmaps of four bytes per pixel, from hand-written bytes up to a
 * reduced 1000 x 600 picture. A test builds the file as a byte array, writes it into its own
 * CFixtureDir and passes the path to LoadBmpFile, CPicture::Load or the header probe
 * GetBmpImageSize. Results are compared through GetPixel, which counts rows from the top, or
 * through the stored bytes, whose row order follows the file. A size of 0 x 0 stands for failure,
 * while pixel data that cannot be converted still give a black bitmap of the header's size.
 */
#include "PictureFixtures.h"

#include "foundation/pictures/PictureReaders.h"

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace PictureFixtures;

namespace {

// Takes ints so that bytes above 0x7F can be listed without a cast at each one; only the low eight
// bits of a value are kept.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray a;
    for (int v : values)
        a.append(char(v));
    return a;
}

} // namespace

TEST(BmpReaderTest, Reads24BitBottomUpAtByteLevel)
{
    CFixtureDir dir;
    // 2 x 2: top row red, green; bottom row blue, white; stride 8.
    const QByteArray data = Bytes({0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, /* bottom row */
                                   0, 0, 0xFF, 0, 0xFF, 0, 0, 0 /* top row */});
    CPicture picture;
    const PictureSizeType size = LoadBmpFile(TestDC(), dir.Write("a.bmp", MakeBmp(2, 2, 24, data)), picture, {});
    EXPECT_EQ(size, (PictureSizeType{2, 2}));
    ASSERT_TRUE(picture.HasBitmap());
    const CDibSection& dib = *picture.GetBitmap();
    EXPECT_EQ(dib.GetHeaderHeight(), 2);
    const std::vector<uint8_t> bits(dib.GetBits(), dib.GetBits() + dib.GetByteCount());
    // The two padding bytes of each file row are gone and each pixel has gained a fourth byte of
    // 0. The blue and white row stays first, because a positive header height means bottom-up
    // storage.
    EXPECT_EQ(bits, (std::vector<uint8_t>{0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0}));
}

TEST(BmpReaderTest, Reads8BitThroughTheColourTable)
{
    CFixtureDir dir;
    // Entries left at zero are black, which pixel (1, 1) with its index 0 relies on.
    QByteArray table(1024, '\0');
    table[4 * 1 + 0] = char(10); // entry 1: blue 10, green 20, red 30
    table[4 * 1 + 1] = char(20);
    table[4 * 1 + 2] = char(30);
    table[4 * 1 + 3] = char(99); // the reserved byte is not taken
    table[4 * 255 + 2] = char(200);
    // 3 x 2, stride 4, two trailing bytes after the rows are allowed.
    const QByteArray data = Bytes({1, 0, 255, 0, 255, 1, 0, 0, 7, 7});
    CPicture picture;
    ASSERT_EQ(LoadBmpFile(TestDC(), dir.Write("p.bmp", MakeBmp(3, 2, 8, data, table)), picture, {}),
              (PictureSizeType{3, 2}));
    const CDibSection& dib = *picture.GetBitmap();
    // The first file row 1, 0, 255 plus one padding byte becomes y = 1, the second row 255, 1, 0
    // becomes y = 0.
    EXPECT_EQ(dib.GetPixel(0, 1), Bgrx(10, 20, 30)); // bottom row first in the file
    EXPECT_EQ(dib.GetPixel(1, 1), Bgrx(0, 0, 0));
    EXPECT_EQ(dib.GetPixel(2, 1), Bgrx(0, 0, 200));
    EXPECT_EQ(dib.GetPixel(0, 0), Bgrx(0, 0, 200));
    EXPECT_EQ(dib.GetPixel(1, 0), Bgrx(10, 20, 30));
}

TEST(BmpReaderTest, Reads16BitAs555WithExactSizeOnly)
{
    CFixtureDir dir;
    // 1 x 1, stride 4: v = red 31, green 1, blue 2 -> 0x7C22.
    const QByteArray exact = Bytes({0x22, 0x7C, 0, 0});
    CPicture picture;
    ASSERT_EQ(LoadBmpFile(TestDC(), dir.Write("a.bmp", MakeBmp(1, 1, 16, exact)), picture, {}),
              (PictureSizeType{1, 1}));
    // 0x7C22 splits into 11111 00001 00010. Each five-bit value is shifted up by three without
    // filling the low bits, so full red gives 248 and not 255.
    EXPECT_EQ(picture.GetBitmap()->GetPixel(0, 0), Bgrx(2 << 3, 1 << 3, 31 << 3));

    // Two bytes more than the rows need: black, but loaded.
    CPicture longer;
    // One row needs 4 bytes and gets 6. The 8-bit reader accepts such a surplus, the 16-bit one
    // converts only when the size matches exactly.
    ASSERT_EQ(LoadBmpFile(TestDC(), dir.Write("b.bmp", MakeBmp(1, 1, 16, exact + Bytes({1, 2}))), longer, {}),
              (PictureSizeType{1, 1}));
    ASSERT_TRUE(longer.HasBitmap());
    EXPECT_EQ(longer.GetBitmap()->GetPixel(0, 0), Bgrx(0, 0, 0));
}

TEST(BmpReaderTest, OtherBitCountsAndShortDataLoadBlackAtTheHeaderSize)
{
    CFixtureDir dir;
    // The first three cases carry exactly the bytes their rows need, so the bit count alone keeps
    // them from being converted. The last two have a supported bit count but too few bytes.
    const struct {
        uint16_t bits;
        QByteArray data;
    } cases[] = {
        {4, QByteArray(8, char(0x11))},     // 4 bits: not converted
        {32, QByteArray(16, char(0x7F))},   // 32 bits: not converted
        {1, QByteArray(8, char(0xFF))},     // 1 bit: not converted
        {24, QByteArray(10, char(0x7F))},   // 24 bits, rows need 2 x 8 bytes
        {8, QByteArray(7, char(0x01))},     // 8 bits, rows need 2 x 4 bytes
    };
    for (const auto& c : cases) {
        CPicture picture;
        // The table is filled with 0x40, so an 8-bit picture converted in spite of its short data
        // would show grey pixels and fail the check for black.
        EXPECT_EQ(LoadBmpFile(TestDC(), dir.Write("x.bmp", MakeBmp(2, 2, c.bits, c.data, QByteArray(1024, '\x40'))),
                              picture, {}),
                  (PictureSizeType{2, 2}))
            << c.bits;
        // Must end the test on failure, as the loops below dereference the bitmap.
        ASSERT_TRUE(picture.HasBitmap()) << c.bits;
        for (uint32_t y = 0; y < 2; ++y)
            for (uint32_t x = 0; x < 2; ++x)
                EXPECT_EQ(picture.GetBitmap()->GetPixel(x, y), 0u) << c.bits;
    }
}

TEST(BmpReaderTest, TopDownFileGivesTopDownBitmap)
{
    CFixtureDir dir;
    // Red holds the column and green the row, so a misplaced pixel tells where it came from.
    const RgbImage image = RgbImage::Make(3, 2, [](uint32_t x, uint32_t y) { return (x << 16) | (y << 8) | 7; });
    CPicture picture;
    ASSERT_EQ(LoadBmpFile(TestDC(), dir.Write("t.bmp", MakeBmp24(image, true)), picture, {}), (PictureSizeType{3, 2}));
    const CDibSection& dib = *picture.GetBitmap();
    EXPECT_TRUE(dib.IsTopDown());
    EXPECT_EQ(dib.GetHeaderHeight(), -2);
    // The first stored row is the top row.
    EXPECT_EQ(dib.GetStoredRow(0)[4 * 2 + 2], 2);
    // Green is the row number, so 0 here proves that the top row is stored first; in a bottom-up
    // bitmap this byte would be 1.
    EXPECT_EQ(dib.GetStoredRow(0)[4 * 2 + 1], 0);
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 3; ++x)
            EXPECT_EQ(dib.GetPixel(x, y), Bgrx(7, y, x));
}

// The pixel offset 26 is the 14-byte file header plus the 12-byte core header. The file size field
// stays 0 and the reader has to accept that.
TEST(BmpReaderTest, CoreHeaderAtOffset26)
{
    CFixtureDir dir;
    QByteArray bmp("BM");
    bmp.append(Bytes({0, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0}));
    // 12-byte core header: size 12, width 2, height 1, planes 1, 24 bits.
    bmp.append(Bytes({12, 0, 0, 0, 2, 0, 1, 0, 1, 0, 24, 0}));
    bmp.append(Bytes({1, 2, 3, 4, 5, 6, 0, 0}));
    const QString path = dir.Write("core.bmp", bmp);
    EXPECT_EQ(GetBmpImageSize(path), (PictureSizeType{2, 1}));
    CPicture picture;
    ASSERT_EQ(LoadBmpFile(TestDC(), path, picture, {}), (PictureSizeType{2, 1}));
    EXPECT_EQ(picture.GetBitmap()->GetPixel(0, 0), Bgrx(1, 2, 3));
    EXPECT_EQ(picture.GetBitmap()->GetPixel(1, 0), Bgrx(4, 5, 6));

    // Width and height of the core header are unsigned 16-bit numbers.
    QByteArray wide = bmp.left(14);
    // 0x9C40 is 40000 and 0x8001 is 32769; read as signed numbers they would be -25536 and -32767.
    // No pixels follow, so only the probe is used on this file.
    wide.append(Bytes({12, 0, 0, 0, 0x40, 0x9C, 0x01, 0x80, 1, 0, 24, 0}));
    EXPECT_EQ(GetBmpImageSize(dir.Write("wide.bmp", wide)), (PictureSizeType{40000, 0x8001}));
}

TEST(BmpReaderTest, ProbeGivesAbsoluteHeightAndRejectsOtherFiles)
{
    CFixtureDir dir;
    // A negative height only marks top-down rows, so the probe drops its sign. A negative width
    // has no such meaning and gives 0 x 0 below.
    EXPECT_EQ(GetBmpImageSize(dir.Write("a.bmp", MakeBmp(5, -7, 24, {}))), (PictureSizeType{5, 7}));
    EXPECT_EQ(GetBmpImageSize(dir.Write("b.bmp", QByteArray("GIF89a........"))), (PictureSizeType{0, 0}));
    EXPECT_EQ(GetBmpImageSize(dir.Path("missing.bmp")), (PictureSizeType{0, 0}));
    EXPECT_EQ(GetBmpImageSize(dir.Write("c.bmp", MakeBmp(-5, 7, 24, {}))), (PictureSizeType{0, 0}));
    CPicture picture;
    EXPECT_EQ(LoadBmpFile(TestDC(), dir.Write("d.bmp", QByteArray("XY")), picture, {}), (PictureSizeType{0, 0}));
    EXPECT_FALSE(picture.HasBitmap());
}

TEST(BmpReaderTest, ReducesByBoxAveragingAndDropsPartialBlocks)
{
    CFixtureDir dir;
    // Blue depends on both x and y, so averaging the wrong columns or rows changes the result.
    auto rgbOf = [](uint32_t x, uint32_t y) { return ((x % 256) << 16) | ((y % 256) << 8) | ((x * y) % 251); };
    const RgbImage image = RgbImage::Make(1000, 600, rgbOf);
    for (bool bTopDown : {false, true}) {
        const QString path = dir.Write("big.bmp", MakeBmp24(image, bTopDown));
        CPicture picture;
        ASSERT_TRUE(picture.Load(TestDC(), path, {300, 300}));
        // The factor is 3, the whole part of 1000 / 300. The width of 333 shows that the requested
        // maximum may be exceeded, and the source column 999 left over by 3 x 333 is dropped.
        EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{333, 200}));
        const CDibSection& dib = *picture.GetBitmap();
        EXPECT_EQ(dib.IsTopDown(), bTopDown);
        // Stored row r averages stored rows 3r..3r+2 of the file.
        auto expected = [&](uint32_t c, uint32_t r) {
            uint32_t sums[3] = {};
            for (uint32_t dy = 0; dy < 3; ++dy)
                for (uint32_t dx = 0; dx < 3; ++dx) {
                    const uint32_t fileRow = 3 * r + dy;
                    // For r = 57 the file rows are 171 to 173; in the bottom-up file these are the
                    // image rows 428 down to 426.
                    const uint32_t y = bTopDown ? fileRow : 599 - fileRow;
                    const uint32_t v = rgbOf(3 * c + dx, y);
                    sums[0] += v & 0xFF;
                    sums[1] += (v >> 8) & 0xFF;
                    sums[2] += v >> 16;
                }
            // Integer division rounds down, and the reader has to round the same way because the
            // comparison is exact.
            return Bgrx(sums[0] / 9, sums[1] / 9, sums[2] / 9);
        };
        // Covers corners and inner blocks; column 332 is the last and averages the source columns
        // 996 to 998.
        for (auto [c, r] : {std::pair{0u, 0u}, {332u, 0u}, {100u, 57u}, {332u, 199u}, {85u, 199u}}) {
            const uint8_t* p = dib.GetStoredRow(r) + size_t(c) * 4;
            EXPECT_EQ(Bgrx(p[0], p[1], p[2], p[3]), expected(c, r)) << c << "," << r << " topdown " << bTopDown;
        }
    }
}
