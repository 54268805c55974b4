/*
 * Checks the PNG reader by encoding small images with known samples and comparing the decoded
 * bitmap pixel by pixel. GetPngImageSize probes the size alone, while LoadPngFile decodes and
 * hands the bitmap to the CPicture it is given. Whatever the file's colour type, the result has
 * four bytes per pixel in blue, green, red, alpha order, stored from the bottom row up. The last
 * tests cover reduction, a null device context and damaged files, where probing can succeed
 * although loading fails.
 */
#include "PictureFixtures.h"

#include "foundation/pictures/PictureReaders.h"

#include <gtest/gtest.h>
#include <png.h>

using namespace Tolvhus;
using namespace PictureFixtures;

TEST(PngReaderTest, ReadsEveryColourTypeAtByteLevel)
{
    CFixtureDir dir;
    struct Case {
        const char* name;
        PngSpec spec;
        std::vector<uint32_t> expected; // pixels from the top, row by row, as Bgrx
    };
    std::vector<Case> cases;
    {
        // The file stores red first, so the samples 10, 20, 30 are expected as Bgrx(30, 20, 10).
        PngSpec s{2, 2, PNG_COLOR_TYPE_RGB, 8, false, {10, 20, 30, 40, 50, 60, /**/ 70, 80, 90, 100, 110, 120}, {}, {}};
        cases.push_back({"rgb", s, {Bgrx(30, 20, 10), Bgrx(60, 50, 40), Bgrx(90, 80, 70), Bgrx(120, 110, 100)}});
    }
    {
        PngSpec s{2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {1, 2, 3, 128, 4, 5, 6, 0}, {}, {}};
        cases.push_back({"rgba", s, {Bgrx(3, 2, 1, 128), Bgrx(6, 5, 4, 0)}});
    }
    {
        // 16-bit: the high byte of each sample is kept.
        PngSpec s{1, 1, PNG_COLOR_TYPE_RGB, 16, false, {0x12, 0xFF, 0x34, 0x01, 0xAB, 0x80}, {}, {}};
        // The low byte is cut off, not rounded: 0x12FF gives 0x12, where rounding would give 0x13.
        cases.push_back({"rgb 16", s, {Bgrx(0xAB, 0x34, 0x12)}});
    }
    {
        PngSpec s{1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {0x12, 0, 0x34, 0, 0x56, 0, 0x78, 0xFF}, {}, {}};
        cases.push_back({"rgba 16", s, {Bgrx(0x56, 0x34, 0x12, 0x78)}});
    }
    {
        // Palette with transparency: the alpha goes to the fourth byte.
        PngSpec s{3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1, 2}, {0xFF0000, 0x00FF00, 0x0000FF}, {0, 128}};
        // The transparency list has two entries for three colours. An index past its end is
        // opaque, so the third pixel gets alpha 255.
        cases.push_back({"palette trns", s, {Bgrx(0, 0, 255, 0), Bgrx(0, 255, 0, 128), Bgrx(255, 0, 0, 255)}});
    }
    {
        // 4-bit palette without transparency.
        PngSpec s{2, 1, PNG_COLOR_TYPE_PALETTE, 4, false, {0x10}, {0x112233, 0x445566}, {}};
        // One byte holds two pixels with the high half first: 0x10 is index 1, then index 0. The
        // second palette colour therefore comes first.
        cases.push_back({"palette 4", s, {Bgrx(0x66, 0x55, 0x44), Bgrx(0x33, 0x22, 0x11)}});
    }
    {
        PngSpec s{2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {7, 200}, {}, {}};
        cases.push_back({"grey", s, {Bgrx(7, 7, 7), Bgrx(200, 200, 200)}});
    }
    {
        // 1-bit grey ends in black and white.
        PngSpec s{3, 1, PNG_COLOR_TYPE_GRAY, 1, false, {0xA0}, {}, {}};
        // 0xA0 is 1010 0000 in binary; its top three bits give white, black, white.
        cases.push_back({"grey 1", s, {Bgrx(255, 255, 255), Bgrx(0, 0, 0), Bgrx(255, 255, 255)}});
    }
    {
        PngSpec s{1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {90, 33}, {}, {}};
        cases.push_back({"grey alpha", s, {Bgrx(90, 90, 90, 33)}});
    }
    {
        // Interlaced: 9 x 9 so that every pass has pixels.
        PngSpec s{9, 9, PNG_COLOR_TYPE_GRAY, 8, true, {}, {}, {}};
        std::vector<uint32_t> expected;
        // The samples are given in normal row order. The 81 values run from 0 to 240 in steps of
        // 3, so they fit a byte and are all different, and a pixel put in the wrong place by a
        // pass would show.
        for (uint32_t i = 0; i < 81; ++i) {
            s.rows.push_back(uint8_t(i * 3));
            expected.push_back(Bgrx(i * 3, i * 3, i * 3));
        }
        cases.push_back({"interlaced", s, expected});
    }
    for (const Case& c : cases) {
        const QString path = dir.Write("p.png", MakePng(c.spec));
        EXPECT_EQ(GetPngImageSize(path), (PictureSizeType{c.spec.nWidth, c.spec.nHeight})) << c.name;
        CPicture picture;
        // The checks that stop the test come before GetBitmap is used, since a failed load leaves
        // no bitmap to read.
        ASSERT_EQ(LoadPngFile(TestDC(), path, picture, {}), (PictureSizeType{c.spec.nWidth, c.spec.nHeight}))
            << c.name;
        ASSERT_TRUE(picture.HasBitmap()) << c.name;
        // The bitmap is stored bottom-up, yet GetPixel counts y from the top, so the expected
        // pixels can be listed in picture order.
        EXPECT_FALSE(picture.GetBitmap()->IsTopDown());
        std::vector<uint32_t> actual;
        for (uint32_t y = 0; y < c.spec.nHeight; ++y)
            for (uint32_t x = 0; x < c.spec.nWidth; ++x)
                actual.push_back(picture.GetBitmap()->GetPixel(x, y));
        EXPECT_EQ(actual, c.expected) << c.name;
    }
}

TEST(PngReaderTest, ReducesByBoxAveragingIncludingAlpha)
{
    CFixtureDir dir;
    // 5 x 4 RGBA, maximum 2 x 2: factor 2, 2 x 2 result; column 4 dropped.
    PngSpec s{5, 4, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}, {}, {}};
    // Each channel follows its own pattern, so mixed-up channels or rows change the averages. The
    // blue value 255 in column 4 would raise the blue average, otherwise 1, if that column were
    // included.
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 5; ++x)
            for (uint8_t v : {uint8_t(x * 10), uint8_t(y * 10), uint8_t(x == 4 ? 255 : 1), uint8_t(x + y)})
                s.rows.push_back(v);
    CPicture picture;
    ASSERT_EQ(LoadPngFile(TestDC(), dir.Write("r.png", MakePng(s)), picture, {2, 2}), (PictureSizeType{2, 2}));
    const CDibSection& dib = *picture.GetBitmap();
    // Stored row 0 (bottom) averages picture rows 3 and 2.
    const uint8_t* p = dib.GetStoredRow(0);
    // The first pixel averages columns 0 and 1 of rows 2 and 3: blue 1, green (20 + 30) / 2 = 25,
    // red (0 + 10) / 2 = 5, alpha (2 + 3 + 3 + 4) / 4 = 3. Alpha is averaged like a colour and
    // does not weight the others.
    EXPECT_EQ(std::vector<uint8_t>(p, p + 8), (std::vector<uint8_t>{1, 25, 5, 3, 1, 25, 25, 5}));
    // The top left pixel averages picture rows 0 and 1.
    EXPECT_EQ(dib.GetPixel(0, 0), Bgrx(1, 5, 5, 1));
}

TEST(PngReaderTest, NeedsADeviceContextHandle)
{
    CFixtureDir dir;
    PngSpec s{1, 1, PNG_COLOR_TYPE_GRAY, 8, false, {5}, {}, {}};
    CPicture picture;
    // The file is valid, so the zero size comes from the null handle alone.
    EXPECT_EQ(LoadPngFile(nullptr, dir.Write("n.png", MakePng(s)), picture, {}), (PictureSizeType{0, 0}));
    EXPECT_FALSE(picture.HasBitmap());
}

TEST(PngReaderTest, DamagedFilesGiveNoPicture)
{
    CFixtureDir dir;
    PngSpec s{4, 4, PNG_COLOR_TYPE_RGB, 8, false, std::vector<uint8_t>(48, 9), {}, {}};
    const QByteArray png = MakePng(s);
    QByteArray badCrc = png;
    // Byte 20 is the top byte of the height: 8 bytes of signature, 8 of chunk length and name and
    // 4 of width come before it. The chunk's checksum no longer matches, so even the probe fails.
    badCrc[20] = char(badCrc[20] ^ 1); // inside the header chunk
    QByteArray badData = png;
    const qsizetype idat = png.indexOf("IDAT");
    // Four bytes of chunk name and the two-byte zlib header come first, so this changes the first
    // byte of the compressed data itself.
    badData[idat + 6] = char(badData[idat + 6] ^ 0x55);
    const struct {
        const char* name;
        QByteArray bytes;
        // Tells whether the size can still be read. It can once the header chunk is whole, even if
        // the image data after it is cut or damaged.
        bool probes;
    } cases[] = {
        {"signature only", png.left(8), false},
        {"bad signature", "\x89PNX" + png.mid(4), false},
        {"header crc", badCrc, false},
        {"cut in the data", png.left(idat + 10), true},
        {"no end chunk", png.left(png.size() - 12), true},
        {"damaged data", badData, true},
    };
    for (const auto& c : cases) {
        const QString path = dir.Write("d.png", c.bytes);
        EXPECT_EQ(GetPngImageSize(path) == (PictureSizeType{4, 4}), c.probes) << c.name;
        CPicture picture;
        EXPECT_FALSE(picture.Load(TestDC(), path, {})) << c.name;
        EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{150, 150})) << c.name;
    }
}
