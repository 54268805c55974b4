/*
 * Checks the loading of JPEG files: colours, Exif orientation, grey and CMYK sources, reduced
 * decoding and damaged data. Pictures come from MakeJpeg and its relatives, and tests on markers
 * then insert segments, overwrite bytes or cut the file. Colours are mostly compared through Near,
 * because the coding is lossy. GetJpegImageSize has to agree with LoadJpegFile on the size after
 * turning, so orientation tests ask both. GetExifOrientedSize and ReadExifLong are also called
 * directly on open files that hold only fragments.
 */
#include "PictureFixtures.h"

#include "foundation/pictures/PictureReaders.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Tolvhus;
using namespace PictureFixtures;

namespace {

// 24 x 16 in blocks of 8 x 8: each block its own colour.
constexpr uint32_t kBlockColours[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFF00, 0x00FFFF, 0xFFFFFF}};

// The squares match the 8 x 8 blocks in which JPEG codes samples, so no colour edge runs through a
// block and the flat colours survive nearly unchanged.
RgbImage BlockImage()
{
    return RgbImage::Make(24, 16, [](uint32_t x, uint32_t y) { return kBlockColours[y / 8][x / 8]; });
}

// Colours survive JPEG at quality 100 within a small tolerance.
bool Near(uint32_t bgrx, uint32_t rgb, uint8_t fourth = 255)
{
    // Signed ints let a difference go below zero before std::abs. The tolerance of 6 covers the
    // three colours only; the fourth byte has to match exactly.
    const int b = int(bgrx & 0xFF), g = int((bgrx >> 8) & 0xFF), r = int((bgrx >> 16) & 0xFF);
    return std::abs(b - int(rgb & 0xFF)) <= 6 && std::abs(g - int((rgb >> 8) & 0xFF)) <= 6 &&
           std::abs(r - int(rgb >> 16)) <= 6 && (bgrx >> 24) == fourth;
}

// Inserts raw marker segments after the start of image and the JFIF header.
QByteArray InsertSegments(const QByteArray& jpeg, const QByteArray& segments)
{
    // The start of image and the APP0 marker take 4 bytes, and the big-endian length after them
    // counts itself. With the usual length of 16 the segments go in at offset 20. The casts keep a
    // byte above 0x7F from turning negative.
    const int nApp0Length = (uint8_t(jpeg[4]) << 8) | uint8_t(jpeg[5]);
    QByteArray out = jpeg;
    out.insert(4 + nApp0Length, segments);
    return out;
}

// Builds 0xFF, the marker, a big-endian length and the payload. The length includes its own two
// bytes, so a payload may have at most 65533.
QByteArray Segment(uint8_t nMarker, const QByteArray& payload)
{
    QByteArray s;
    s.append(char(0xFF));
    s.append(char(nMarker));
    const int n = int(payload.size()) + 2;
    s.append(char(n >> 8));
    s.append(char(n & 0xFF));
    return s + payload;
}

} // namespace

TEST(JpegReaderTest, ReadsRgbAtByteLevelWithFourthByte255)
{
    CFixtureDir dir;
    CPicture picture;
    const PictureSizeType size = LoadJpegFile(TestDC(), dir.Write("a.jpg", MakeJpeg(BlockImage())), picture, {});
    ASSERT_EQ(size, (PictureSizeType{24, 16}));
    const CDibSection& dib = *picture.GetBitmap();
    EXPECT_EQ(dib.GetHeaderHeight(), 16);
    // Stored row 0 is the bottom row: yellow, cyan, white blocks.
    const uint8_t* p = dib.GetStoredRow(0);
    EXPECT_TRUE(Near(Bgrx(p[0], p[1], p[2], p[3]), 0xFFFF00));
    // GetPixel counts y from the top, unlike the stored rows above, so the red block is found at
    // small coordinates.
    EXPECT_TRUE(Near(dib.GetPixel(3, 3), 0xFF0000));
    EXPECT_TRUE(Near(dib.GetPixel(12, 4), 0x00FF00));
    EXPECT_TRUE(Near(dib.GetPixel(20, 12), 0xFFFFFF));
}

TEST(JpegReaderTest, ExifOrientationTurnsThePictureUpright)
{
    CFixtureDir dir;
    // Where the centre of each source block lands (x, y in the result).
    struct Case {
        // 3 is a half turn, 6 and 8 are quarter turns that swap width and height. The mirrored
        // orientation 2 and the undefined value 9 are expected to leave the picture as stored.
        uint16_t orientation;
        bool littleEndian;
        PictureSizeType size;
    } cases[] = {
        {1, true, {24, 16}}, {3, true, {24, 16}}, {6, true, {16, 24}}, {8, false, {16, 24}},
        {6, false, {16, 24}}, {3, false, {24, 16}}, {2, true, {24, 16}}, {9, true, {24, 16}},
    };
    for (const Case& c : cases) {
        const QByteArray jpeg = MakeJpeg(BlockImage(), {ExifOrientationBlock(c.orientation, c.littleEndian)});
        const QString path = dir.Write("o.jpg", jpeg);
        // The probe has to give the size after turning, the same as the load below.
        EXPECT_EQ(GetJpegImageSize(path), c.size) << c.orientation;
        CPicture picture;
        ASSERT_EQ(LoadJpegFile(TestDC(), path, picture, {}), c.size) << c.orientation;
        const CDibSection& dib = *picture.GetBitmap();
        ASSERT_EQ(uint32_t(dib.GetWidth()), c.size.nWidth);
        for (uint32_t by = 0; by < 2; ++by)
            for (uint32_t bx = 0; bx < 3; ++bx) {
                // The centre keeps a distance from the block edges, where neighbouring colours may
                // mix.
                const uint32_t x = bx * 8 + 4, y = by * 8 + 4; // centre of the block in the source
                uint32_t rx = x, ry = y;
                if (c.orientation == 3) {
                    // The source centre (4, 4) lands at (19, 11) for orientation 3, at (11, 4) for
                    // 6 and at (4, 19) for 8; other orientations keep it in place.
                    rx = 23 - x;
                    ry = 15 - y;
                } else if (c.orientation == 6) {
                    rx = 15 - y;
                    ry = x;
                } else if (c.orientation == 8) {
                    rx = y;
                    ry = 23 - x;
                }
                EXPECT_TRUE(Near(dib.GetPixel(rx, ry), kBlockColours[by][bx]))
                    << "orientation " << c.orientation << " block " << bx << "," << by << " got " << std::hex
                    << dib.GetPixel(rx, ry);
            }
    }
}

TEST(JpegReaderTest, OnlyTheFirstApp1AfterApp0CountsForTheOrientation)
{
    CFixtureDir dir;
    const QByteArray plain = MakeJpeg(BlockImage());
    const QByteArray exif = Segment(0xE1, ExifOrientationBlock(6, true));
    // An APP1 segment too, but without the Exif identifier. Being the first APP1, it ends the
    // search although a valid Exif segment follows.
    const QByteArray xmp = Segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/") + QByteArray(1, '\0') + "<x/>");
    const QByteArray comment = Segment(0xFE, "made by a test");
    const QByteArray app0 = Segment(0xE0, QByteArray("JFXX") + QByteArray(1, '\0') + "\x10");
    // A size of 16 x 24 means that the orientation was found, 24 x 16 that it was ignored. Further
    // APP0 segments are passed over, a comment ends the search, and the identifier must be Exif
    // followed by a zero byte. In no case does the load itself fail.
    const struct {
        const char* name;
        QByteArray bytes;
        PictureSizeType size;
    } cases[] = {
        {"exif", InsertSegments(plain, exif), {16, 24}},
        {"second APP0 first", InsertSegments(plain, app0 + exif), {16, 24}},
        {"xmp first", InsertSegments(plain, xmp + exif), {24, 16}},
        {"comment first", InsertSegments(plain, comment + exif), {24, 16}},
        {"identifier Exif2", InsertSegments(plain, Segment(0xE1, "Exif2" + ExifOrientationBlock(6, true).mid(4))),
         {24, 16}},
    };
    for (const auto& c : cases) {
        const QString path = dir.Write("x.jpg", c.bytes);
        EXPECT_EQ(GetJpegImageSize(path), c.size) << c.name;
        CPicture picture;
        EXPECT_EQ(LoadJpegFile(TestDC(), path, picture, {}), c.size) << c.name;
    }
}

TEST(JpegReaderTest, ExifScanEndsOnDamagedSegments)
{
    CFixtureDir dir;
    // These are fragments for the scan alone, not pictures. A segment length of 0 or 1 is
    // impossible, as the length counts its own two bytes, and the directory offset in the fifth
    // case points far beyond the end of the file.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"APP0 of length 0", QByteArray::fromHex("FFD8FFE00000FFE1")},
        {"APP0 of length 1", QByteArray::fromHex("FFD8FFE00001FFE1")},
        {"APP1 cut in the identifier", QByteArray::fromHex("FFD8FFE10010457869")},
        {"Exif cut in the directory", QByteArray::fromHex("FFD8FFE1001045786966000049492A0008000000")},
        {"huge directory offset", QByteArray::fromHex("FFD8FFE1001045786966000049492A00FFFFFFF0000000000000")},
        {"no start of image", QByteArray::fromHex("FFD9FFE1")},
    };
    for (const auto& c : cases) {
        const QString path = dir.Write("e.jpg", c.bytes);
        std::FILE* pFile = OpenPictureFile(path, "rb");
        ASSERT_NE(pFile, nullptr);
        // Starting from 0 shows that the function fills in both values even when it finds nothing
        // usable.
        uint32_t w = 0, h = 0;
        // The result 1 is the normal orientation, and the given 7 x 5 comes back without being
        // swapped.
        EXPECT_EQ(GetExifOrientedSize(pFile, 7, 5, w, h), 1) << c.name;
        EXPECT_EQ(w, 7u) << c.name;
        EXPECT_EQ(h, 5u) << c.name;
        std::fclose(pFile);
    }
}

TEST(JpegReaderTest, ReadExifLongHonoursByteOrderAndEnd)
{
    CFixtureDir dir;
    const QString path = dir.Write("l.bin", QByteArray::fromHex("0102030405"));
    std::FILE* pFile = OpenPictureFile(path, "rb");
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(ReadExifLong(pFile, true), 0x04030201u);
    // The first call took four of the five bytes. An incomplete number counts as 0 and is not
    // built from the byte that is left.
    EXPECT_EQ(ReadExifLong(pFile, false), 0u); // only one byte left
    // Goes back to the first byte and also clears the end-of-file state left by the short read.
    std::rewind(pFile);
    EXPECT_EQ(ReadExifLong(pFile, false), 0x01020304u);
    std::fclose(pFile);
}

TEST(JpegReaderTest, GreyAndCmykPictures)
{
    CFixtureDir dir;
    CPicture grey;
    ASSERT_EQ(LoadJpegFile(TestDC(), dir.Write("g.jpg", MakeGreyJpeg(8, 8, 77)), grey, {}), (PictureSizeType{8, 8}));
    // The single grey value goes into all three colours, and the fourth byte is 255 as for colour
    // pictures.
    EXPECT_EQ(grey.GetBitmap()->GetPixel(4, 4), Bgrx(77, 77, 77, 255));

    CPicture cmyk;
    ASSERT_EQ(LoadJpegFile(TestDC(), dir.Write("c.jpg", MakeCmykJpeg(8, 8, 200, 100, 50, 128)), cmyk, {}),
              (PictureSizeType{8, 8}));
    // blue = y * k / 255, green = m * k / 255, red = c * k / 255.
    const uint32_t v = cmyk.GetBitmap()->GetPixel(3, 3);
    // With k = 128 the values 200, 100 and 50 become 100, 50 and 25 after the division by 255. The
    // products show that the samples count as light, 255 meaning no ink.
    EXPECT_TRUE(Near(v, (100u << 16) | (50u << 8) | 25u)) << std::hex << v;
}

TEST(JpegReaderTest, ReducedByTheLibrarysScaledDecoding)
{
    CFixtureDir dir;
    // The colour edge at x = 32 lies on a block border, and the two ends stay plain red and blue
    // at every scale tested.
    const RgbImage image = RgbImage::Make(64, 48, [](uint32_t x, uint32_t) { return x < 32 ? 0xFF0000u : 0x0000FFu; });
    for (bool bProgressive : {false, true}) {
        const QString path = dir.Write("s.jpg", MakeJpeg(image, {}, bProgressive));
        // The library scales in eighths. A maximum of 30 asks for 64 / 30, rounded down to 2, and
        // gives 32 x 24, so the result may exceed the maximum. 4 x 4 would need 1/16, but 1/8 is
        // the smallest step and gives 8 x 6; 0 x 0 sets no limit.
        const struct {
            PictureSizeType max;
            PictureSizeType size;
        } cases[] = {
            {{0, 0}, {64, 48}},   {{30, 30}, {32, 24}}, {{16, 16}, {16, 12}},
            {{8, 6}, {8, 6}},     {{4, 4}, {8, 6}},     {{21, 21}, {24, 18}}, // 1/3 becomes 3/8
        };
        for (const auto& c : cases) {
            CPicture picture;
            ASSERT_TRUE(picture.Load(TestDC(), path, c.max));
            EXPECT_EQ(picture.GetBitmapSize(), c.size) << c.max.nWidth << " progressive " << bProgressive;
            const CDibSection& dib = *picture.GetBitmap();
            EXPECT_TRUE(Near(dib.GetPixel(0, 0), 0xFF0000));
            EXPECT_TRUE(Near(dib.GetPixel(c.size.nWidth - 1, c.size.nHeight - 1), 0x0000FF));
        }
    }
}

TEST(JpegReaderTest, WithoutADeviceContextStillLoads)
{
    CFixtureDir dir;
    CPicture picture;
    // A null device context is passed on purpose; size and bitmap have to come out as they would
    // with a real one.
    EXPECT_EQ(LoadJpegFile(nullptr, dir.Write("n.jpg", MakeGreyJpeg(8, 8, 1)), picture, {}), (PictureSizeType{8, 8}));
    EXPECT_TRUE(picture.HasBitmap());
}

TEST(JpegReaderTest, DamagedHeadersGiveNoPicture)
{
    CFixtureDir dir;
    const QByteArray jpeg = MakeJpeg(BlockImage());
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"start of image only", jpeg.left(2)},
        {"cut in the header", jpeg.left(100)},
        {"not a JPEG", QByteArray("GIF89a and then some bytes")},
        {"bogus frame", [&] {
             QByteArray b = jpeg;
             // Finds the baseline frame header. The marker and the length take two bytes each and
             // the precision one, so the height starts at offset 5 and the width at offset 7.
             const qsizetype sof = b.indexOf(QByteArray::fromHex("FFC0"));
             b[sof + 5] = 0; // height 0
             b[sof + 6] = 0;
             b[sof + 7] = 0; // width 0
             b[sof + 8] = 0;
             return b;
         }()},
    };
    for (const auto& c : cases) {
        const QString path = dir.Write("d.jpg", c.bytes);
        // For the same broken file the probe reports 0 x 0, while the picture further down keeps
        // its placeholder of 150 x 150.
        EXPECT_EQ(GetJpegImageSize(path), (PictureSizeType{0, 0})) << c.name;
        CPicture picture;
        EXPECT_FALSE(picture.Load(TestDC(), path, {})) << c.name;
        EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{150, 150})) << c.name;
    }
    EXPECT_EQ(GetJpegImageSize(dir.Path("missing.jpg")), (PictureSizeType{0, 0}));
}

TEST(JpegReaderTest, CutInTheScanLoadsWhatTheLibraryDecoded)
{
    // The library finishes a picture whose data end early with grey; its
    // warning is not a failure.
    CFixtureDir dir;
    const QByteArray jpeg = MakeJpeg(BlockImage());
    // The start of scan marker, after which the coded picture data begin; a cut before it would
    // belong to the damaged headers above.
    const qsizetype nScan = jpeg.indexOf(QByteArray::fromHex("FFDA"));
    ASSERT_GT(nScan, 0);
    // Makes sure that the cut below really removes something.
    ASSERT_GT(jpeg.size(), nScan + 60);
    CPicture picture;
    // The 60 bytes kept hold the scan header and the first coded data. That is enough for the top
    // left block, which is why only a pixel there is checked for its colour.
    ASSERT_TRUE(picture.Load(TestDC(), dir.Write("cut.jpg", jpeg.left(nScan + 60)), {}));
    EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{24, 16}));
    EXPECT_TRUE(Near(picture.GetBitmap()->GetPixel(2, 2), 0xFF0000));
}
