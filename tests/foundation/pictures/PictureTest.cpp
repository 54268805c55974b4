/*
 * Checks how a picture file is assigned a reader, how a large image is reduced by a whole factor,
 * and how CPicture reports its size and draws itself before, during and after a load. The tests
 * write small generated files into a CFixtureDir and pass their paths to Load or GetImageSize. A
 * CPicture keeps what it has loaded or probed until Free is called, so the tests use a new object
 * or call Free before they expect a fresh read. Drawing is checked twice: as calls recorded by
 * CRecordingDC and as real pixels.
 */
#include "PictureFixtures.h"

#include "foundation/pictures/Picture.h"
#include "foundation/pictures/PictureReaders.h"

#include "platform/PainterDC.h"
#include "platform/RecordingDC.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace PictureFixtures;

TEST(PictureFileTypeTest, ChosenByTheUpperCaseExtensionOnly)
{
    // BMP is the fallback for whatever is not recognised, including "jpe" and an empty extension.
    // Only the part after the last dot counts, so a dot in a folder name does no harm when the
    // file has its own extension. A backslash does not end the search: "bilder.png\x" gives
    // "PNG\X", which matches no type and falls back to BMP.
    const struct {
        const char* path;
        const char* extension;
        PictureFileType type;
    } cases[] = {
        {"photo.Jpg", "JPG", PictureFileJpeg},    {"photo.JPEG", "JPEG", PictureFileJpeg},
        {"photo.jfif", "JFIF", PictureFileJpeg},  {"photo.jpe", "JPE", PictureFileBmp},
        {"photo", "", PictureFileBmp},            {"photo.", "", PictureFileBmp},
        {"a.b/photo.gif", "GIF", PictureFileGif}, {"x.png", "PNG", PictureFilePng},
        {"x.tif", "TIF", PictureFileTiff},        {"x.TIFF", "TIFF", PictureFileTiff},
        {"C:\\bilder.gif\\x.bmp", "BMP", PictureFileBmp},
        {"bilder.png\\x", "PNG\\X", PictureFileBmp},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetPictureExtension(QString::fromUtf8(c.path)), QString::fromUtf8(c.extension)) << c.path;
        EXPECT_EQ(GetPictureFileType(QString::fromUtf8(c.path)), c.type) << c.path;
    }
}

TEST(PictureFileTypeTest, ContentNeverDecidesTheReader)
{
    // A BMP file named .gif goes to the GIF reader, which rejects it.
    CFixtureDir dir;
    const QByteArray bmp = MakeBmp24(RgbImage::Make(4, 4, [](uint32_t, uint32_t) { return 0x102030u; }));
    CPicture asGif;
    EXPECT_FALSE(asGif.Load(TestDC(), dir.Write("bmp.gif", bmp), {}));
    CPicture asOther;
    // The same bytes load here because JPE falls through to the BMP reader.
    EXPECT_TRUE(asOther.Load(TestDC(), dir.Write("bmp.jpe", bmp), {}));
    EXPECT_EQ(asOther.GetBitmapSize(), (PictureSizeType{4, 4}));
}

TEST(PictureReductionTest, FactorIsTheLargerWholeQuotient)
{
    // The factor is the larger of the two truncated quotients, but at least 1. For 1000 x 600
    // within 300 x 300 they are 3 and 2, so 3. For 599 x 10 the quotient 599 / 300 truncates to 1,
    // so a reduced picture can still be larger than the maximum. A zero in either direction of the
    // maximum turns reduction off.
    const struct {
        uint32_t w, h;
        PictureSizeType max;
        uint32_t factor;
    } cases[] = {
        {1000, 600, {300, 300}, 3}, {1000, 600, {0, 300}, 1}, {1000, 600, {300, 0}, 1},
        {100, 100, {300, 300}, 1},  {600, 1000, {300, 300}, 3}, {4000, 3000, {100, 100}, 40},
        {299, 299, {300, 300}, 1},  {600, 600, {300, 300}, 2},  {599, 10, {300, 300}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetReductionFactor(c.w, c.h, c.max), c.factor) << c.w << "x" << c.h;
}

TEST(PictureTest, EmptyPictureHasThePlaceholderSize)
{
    CPicture picture;
    EXPECT_FALSE(picture.HasBitmap());
    EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{150, 150}));
    // The probed size starts at zero and has no placeholder of its own, unlike the bitmap size.
    EXPECT_EQ(picture.GetProbedSize(), (PictureSizeType{0, 0}));
}

TEST(PictureTest, SizeToFitRoundsWidthUpToEvenAndNeverEnlarges)
{
    CFixtureDir dir;
    // A picture that already fits keeps its size apart from the even width: 101 becomes 102. A
    // larger one is scaled by its tighter side with truncation, and that width may stay odd: 199 x
    // 400 is halved to 99 x 200. 1000 x 10 is scaled by 200 / 1000, which gives a height of 2.
    const struct {
        uint32_t w, h;
        PictureSizeType max;
        PictureSizeType fit;
    } cases[] = {
        {101, 50, {200, 200}, {102, 50}}, {400, 300, {200, 200}, {200, 150}},
        {300, 400, {200, 200}, {150, 200}}, {100, 100, {200, 200}, {100, 100}},
        {1000, 10, {200, 200}, {200, 2}},   {199, 400, {200, 200}, {99, 200}},
    };
    for (const auto& c : cases) {
        const QString path = dir.Write(QStringLiteral("fit.bmp"),
                                       MakeBmp24(RgbImage::Make(c.w, c.h, [](uint32_t, uint32_t) { return 0u; })));
        // The file name is reused in each round, so the picture must be new: one that already has
        // a bitmap would not read the rewritten file.
        CPicture picture;
        ASSERT_TRUE(picture.Load(TestDC(), path, {}));
        EXPECT_EQ(picture.GetSizeToFit(c.max), c.fit) << c.w << "x" << c.h;
    }
    CPicture empty; // 150 x 150 without a bitmap
    EXPECT_EQ(empty.GetSizeToFit({100, 100}), (PictureSizeType{100, 100}));
}

TEST(PictureTest, LoadKeepsAnExistingBitmapAndFreeResets)
{
    CFixtureDir dir;
    const QString path =
        dir.Write("a.bmp", MakeBmp24(RgbImage::Make(40, 20, [](uint32_t x, uint32_t) { return x; })));
    CPicture picture;
    // The empty maximum asks for no reduction, so the bitmap has the full 40 x 20.
    ASSERT_TRUE(picture.Load(TestDC(), path, {}));
    EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{40, 20}));
    // A second load with another maximum rereads nothing.
    EXPECT_TRUE(picture.Load(TestDC(), path, {10, 10}));
    EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{40, 20}));
    picture.Free();
    EXPECT_FALSE(picture.HasBitmap());
    EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{150, 150}));
    // Only after Free does the new maximum take effect: 40 / 10 = 4 and 20 / 10 = 2, so the factor
    // is 4 and the result 10 x 5.
    EXPECT_TRUE(picture.Load(TestDC(), path, {10, 10}));
    EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{10, 5}));
}

TEST(PictureTest, FailedLoadLeavesNoBitmapAndThePlaceholderSize)
{
    CFixtureDir dir;
    // The path is built but nothing is written there, so the load fails on opening the file.
    const QString missing = dir.Path("missing.png");
    CPicture picture;
    EXPECT_FALSE(picture.Load(TestDC(), missing, {}));
    EXPECT_FALSE(picture.HasBitmap());
    EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{150, 150}));
}

TEST(PictureTest, ProbeFailureIsRememberedUntilFree)
{
    CFixtureDir dir;
    const QString path = dir.Path("later.gif");
    CPicture picture;
    // The file does not exist yet, so the probe fails and the placeholder size is returned.
    EXPECT_EQ(picture.GetImageSize(path), (PictureSizeType{150, 150}));
    GifImageSpec spec;
    spec.nWidth = 3;
    spec.nHeight = 2;
    spec.indexes = {0, 1, 0, 1, 0, 1};
    dir.Write("later.gif", MakeGif(spec, {0xFF0000, 0x00FF00}));
    // The file is now valid, but the failed probe is not repeated. A caller that waits for a file
    // to appear has to call Free first.
    EXPECT_EQ(picture.GetImageSize(path), (PictureSizeType{150, 150}));
    picture.Free();
    EXPECT_EQ(picture.GetImageSize(path), (PictureSizeType{3, 2}));
    // The probed size stays apart from the bitmap size.
    EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{150, 150}));
}

TEST(PictureTest, ProbesEveryFormatByItsHeader)
{
    CFixtureDir dir;
    const RgbImage image = RgbImage::Make(24, 16, [](uint32_t x, uint32_t y) { return x * 10 + y; });
    PngSpec png;
    png.nWidth = 24;
    png.nHeight = 16;
    png.rows = image.rgb;
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"p.bmp", MakeBmp24(image)},
        {"p.jpg", MakeJpeg(image)},
        {"p.png", MakePng(png)},
        {"p.tif", MakeTiff(24, 16, 3, image.rgb)},
    };
    // GetImageSize both returns the size and stores it, so GetProbedSize must agree afterwards
    // although no bitmap has been loaded. GIF is probed in the test before this one.
    for (const auto& f : files) {
        CPicture picture;
        EXPECT_EQ(picture.GetImageSize(dir.Write(f.name, f.bytes)), (PictureSizeType{24, 16})) << f.name;
        EXPECT_EQ(picture.GetProbedSize(), (PictureSizeType{24, 16})) << f.name;
    }
}

TEST(PicturePlaceholderTest, CrossOverTheMiddleThird)
{
    // The cross is inset by a third of the width and height from each edge: 90 / 3 = 30 and 60 / 3
    // = 20.
    const PlaceholderDrawingType d = GetPlaceholderDrawing(CRect(0, 0, 90, 60));
    EXPECT_EQ(d.nPenWidth, 6);
    EXPECT_EQ(d.crPen, RGB(216, 99, 68));
    EXPECT_EQ(d.line1From, CPoint(30, 20));
    EXPECT_EQ(d.line1To, CPoint(60, 40));
    EXPECT_EQ(d.line2From, CPoint(30, 40));
    EXPECT_EQ(d.line2To, CPoint(60, 20));

    // The thirds are truncated and measured inwards from both sides. A width of 10 gives an inset
    // of 3, so x runs from 13 to 17; a height of 5 gives 1, so y runs from 21 to 24. Taking two
    // thirds from the left edge instead would end at 16.
    const PlaceholderDrawingType small = GetPlaceholderDrawing(CRect(10, 20, 20, 25));
    EXPECT_EQ(small.nPenWidth, 1);
    EXPECT_EQ(small.line1From, CPoint(13, 21));
    EXPECT_EQ(small.line1To, CPoint(17, 24));
}

TEST(PicturePlaceholderTest, DrawnAsWhiteFillAndTwoLinesWithThePenRestored)
{
    CRecordingDC dc;
    // Remembered before drawing, so that the end of the test can show the same pen object is
    // selected again.
    CPen* pOriginal = dc.GetCurrentPen();
    CPicture picture;
    picture.Draw(&dc, CRect(0, 0, 90, 60));
    const auto fills = dc.GetRecords(CRecordingDC::Kind::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, CRect(0, 0, 90, 60));
    EXPECT_EQ(fills[0].brushColor, RGB(255, 255, 255));
    const auto lines = dc.GetRecords(CRecordingDC::Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<CPoint>{{30, 20}, {60, 40}}));
    EXPECT_EQ(lines[1].points, (std::vector<CPoint>{{30, 40}, {60, 20}}));
    for (const auto& line : lines) {
        EXPECT_EQ(line.penWidth, 6);
        EXPECT_EQ(line.penColor, RGB(216, 99, 68));
    }
    EXPECT_EQ(dc.GetCurrentPen(), pOriginal);
    EXPECT_TRUE(dc.GetRecords(CRecordingDC::Kind::Image).empty());
}

TEST(PicturePlaceholderTest, RenderedWhiteWithTheRedCross)
{
    CPicture picture;
    const std::vector<uint8_t> pixels = picture.RenderBottomUp(90, 60);
    ASSERT_EQ(pixels.size(), size_t(90 * 60 * 4));
    // Rows are stored from the bottom with four bytes per pixel, so a row counted from the top has
    // to be flipped: y = 2 is stored row 57 of 0 to 59.
    auto pixel = [&](uint32_t x, uint32_t yFromTop) {
        const uint8_t* p = pixels.data() + (size_t(59 - yFromTop) * 90 + x) * 4;
        return Bgrx(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(pixel(2, 2), Bgrx(255, 255, 255));
    EXPECT_EQ(pixel(87, 57), Bgrx(255, 255, 255));
    // Bgrx takes blue first, so the pen colour RGB(216, 99, 68) appears here in reverse. The lines
    // cross at the centre, (45, 30).
    EXPECT_EQ(pixel(45, 30), Bgrx(68, 99, 216)); // the crossing
    // The first line falls 20 rows over 30 columns, so at x = 33 it is at y = 20 + 2 = 22.
    EXPECT_EQ(pixel(33, 22), Bgrx(68, 99, 216)); // on the first line near its start
    EXPECT_EQ(pixel(45, 5), Bgrx(255, 255, 255));
}

TEST(PictureDrawTest, StretchesTheWholeBitmapIntoTheRectangle)
{
    CFixtureDir dir;
    // Left half red, right half blue.
    const QString path = dir.Write(
        "halves.bmp", MakeBmp24(RgbImage::Make(8, 4, [](uint32_t x, uint32_t) { return x < 4 ? 0xFF0000u : 0x0000FFu; })));
    CPicture picture;
    ASSERT_TRUE(picture.Load(TestDC(), path, {}));

    CRecordingDC recording;
    picture.Draw(&recording, CRect(10, 5, 30, 15));
    const auto images = recording.GetRecords(CRecordingDC::Kind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].rect, CRect(10, 5, 30, 15));
    // The source rectangle is the full 8 x 4 bitmap, and the target is 20 x 10 regardless of the
    // picture's proportions.
    EXPECT_EQ(images[0].imageSource, QRect(0, 0, 8, 4));
    EXPECT_TRUE(recording.GetRecords(CRecordingDC::Kind::Line).empty());

    CImageDC dc(40, 20);
    // The green background shows that drawing stays inside the target rectangle. The colours meet
    // at x = 20, so x = 11 is in the red half and x = 28 in the blue one. The mask removes the
    // alpha that QImage::pixel returns in the top byte.
    dc.FillSolidRect(CRect(0, 0, 40, 20), RGB(0, 255, 0));
    picture.Draw(&dc, CRect(10, 5, 30, 15));
    const QImage target = dc.GetImage();
    EXPECT_EQ(target.pixel(2, 2) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(target.pixel(11, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(target.pixel(28, 10) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(target.pixel(35, 10) & 0xFFFFFF, 0x00FF00u);
}

TEST(CDibSectionTest, RefusesEmptyAndOversizedBitmaps)
{
    EXPECT_EQ(CDibSection::Create(TestDC(), 0, 10), nullptr);
    EXPECT_EQ(CDibSection::Create(TestDC(), 10, 0), nullptr);
    EXPECT_EQ(CDibSection::Create(TestDC(), -5, 10), nullptr);
    // At four bytes per pixel this would need about 17 thousand million bytes, far more than 32
    // bits can count.
    EXPECT_EQ(CDibSection::Create(TestDC(), 65535, 65535), nullptr);
    // A negative height is valid, unlike a negative width: it asks for rows stored from the top,
    // and the row count is its absolute value. No device context is needed here. 3 x 2 pixels at
    // four bytes give the 24 bytes.
    auto pTopDown = CDibSection::Create(nullptr, 3, -2);
    ASSERT_NE(pTopDown, nullptr);
    EXPECT_TRUE(pTopDown->IsTopDown());
    EXPECT_EQ(pTopDown->GetRowCount(), 2u);
    EXPECT_EQ(pTopDown->GetByteCount(), size_t(24));
}
