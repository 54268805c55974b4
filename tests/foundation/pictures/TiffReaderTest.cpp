/*
 * Checks the TIFF reader with generated files, comparing its pixels, its reduction by averaging
 * and its refusal of damaged files. The size comes from GetTiffImageSize, and the bitmap from
 * LoadTiffFile or from CPicture::Load by way of the extension. Pixels end up as blue, green, red
 * and a fourth byte that is zero even when the file has alpha. Rows are stored from the bottom,
 * which also decides which row a reduction drops.
 */
#include "PictureFixtures.h"

#include "foundation/pictures/PictureReaders.h"

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace PictureFixtures;

TEST(TiffReaderTest, ReadsRgbAndDropsAlpha)
{
    CFixtureDir dir;
    const std::vector<uint8_t> rgb = {10, 20, 30, 40, 50, 60, /**/ 70, 80, 90, 100, 110, 120, /**/ 1, 2, 3, 4, 5, 6};
    // With alpha 128 the samples 10, 20, 30 become 5, 10, 15, as 10 * 128 / 255 is about 5. With
    // alpha 0 the second pixel turns black.
    const std::vector<uint8_t> rgba = {10, 20, 30, 128, 40, 50, 60, 0};
    const struct {
        const char* name;
        QByteArray bytes;
        PictureSizeType size;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"rgb", MakeTiff(2, 3, 3, rgb), {2, 3},
         {Bgrx(30, 20, 10), Bgrx(60, 50, 40), Bgrx(90, 80, 70), Bgrx(120, 110, 100), Bgrx(3, 2, 1), Bgrx(6, 5, 4)}},
        // The library gives colours premultiplied by their (unassociated) alpha.
        {"rgba", MakeTiff(2, 1, 4, rgba), {2, 1}, {Bgrx(15, 10, 5, 0), Bgrx(0, 0, 0, 0)}},
    };
    for (const auto& c : cases) {
        const QString path = dir.Write("t.tif", c.bytes);
        EXPECT_EQ(GetTiffImageSize(path), c.size) << c.name;
        CPicture picture;
        ASSERT_EQ(LoadTiffFile(TestDC(), path, picture, {}), c.size) << c.name;
        ASSERT_TRUE(picture.HasBitmap());
        // A positive header height means that the rows are stored from the bottom up.
        EXPECT_EQ(picture.GetBitmap()->GetHeaderHeight(), int32_t(c.size.nHeight));
        std::vector<uint32_t> actual;
        for (uint32_t y = 0; y < c.size.nHeight; ++y)
            for (uint32_t x = 0; x < c.size.nWidth; ++x)
                actual.push_back(picture.GetBitmap()->GetPixel(x, y));
        EXPECT_EQ(actual, c.expected) << c.name;
    }
}

TEST(TiffReaderTest, ReducesByBoxAveraging)
{
    CFixtureDir dir;
    // 7 x 5 with maximum 3 x 3: factor 2, 3 x 2 result.
    std::vector<uint8_t> samples;
    // The factor is the larger of 7 / 3 = 2 and 5 / 3 = 1. Three whole blocks fit across and two
    // down, which leaves column 6 and one row over.
    for (uint32_t y = 0; y < 5; ++y)
        for (uint32_t x = 0; x < 7; ++x)
            for (uint8_t v : {uint8_t(x * 20), uint8_t(y * 20), uint8_t(x * y)})
                samples.push_back(v);
    CPicture picture;
    ASSERT_TRUE(picture.Load(TestDC(), dir.Write("r.tiff", MakeTiff(7, 5, 3, samples)), {3, 3}));
    EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{3, 2}));
    // Stored rows run from the bottom: stored row 0 averages picture rows 4
    // and 3, stored row 1 rows 2 and 1; row 0 (the top) is dropped.
    const CDibSection& dib = *picture.GetBitmap();
    auto stored = [&](uint32_t c, uint32_t r) {
        const uint8_t* p = dib.GetStoredRow(r) + c * 4;
        return Bgrx(p[0], p[1], p[2], p[3]);
    };
    // The blue samples are x * y, whose sum 7 over 4 truncates to 1. Green is (80 + 60) / 2 = 70
    // and red (0 + 20) / 2 = 10.
    EXPECT_EQ(stored(0, 0), Bgrx((0 + 4 + 0 + 3) / 4, 70, 10));
    // Columns 4 and 5 of rows 1 and 2: blue 27 / 4 truncates to 6, green is (20 + 40) / 2 = 30 and
    // red (80 + 100) / 2 = 90.
    EXPECT_EQ(stored(2, 1), Bgrx((8 + 10 + 4 + 5) / 4, 30, 90));
}

TEST(TiffReaderTest, DamagedFilesGiveNoPicture)
{
    CFixtureDir dir;
    const QByteArray tiff = MakeTiff(4, 4, 3, std::vector<uint8_t>(48, 77));
    QByteArray badMagic = tiff;
    // Bytes 2 and 3 hold the number 42 that marks a TIFF file; with byte 2 changed they no longer
    // do.
    badMagic[2] = 0x2B;
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"header only", tiff.left(8)},
        {"magic", badMagic},
        {"not a TIFF", QByteArray("BM this is not a TIFF file at all")},
    };
    for (const auto& c : cases) {
        const QString path = dir.Write("d.tif", c.bytes);
        // Unlike a PNG cut in its data, none of these files gives a size even to the probe.
        EXPECT_EQ(GetTiffImageSize(path), (PictureSizeType{0, 0})) << c.name;
        CPicture picture;
        EXPECT_FALSE(picture.Load(TestDC(), path, {})) << c.name;
        EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{150, 150})) << c.name;
    }
}
