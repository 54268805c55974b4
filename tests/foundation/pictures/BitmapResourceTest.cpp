// The program's own bitmaps: BMP files among the resources, read by the
// picture loader strictly (a damaged bitmap is refused, never half read).
#include "PictureFixtures.h"

#include "foundation/pictures/Picture.h"
#include "foundation/pictures/PictureReaders.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QRegularExpression>

using namespace Tolvhus;
using namespace PictureFixtures;

namespace {

// The program's bitmaps (named in the model's ids, which this folder's
// tests do not include).
constexpr uint32_t kSamplePortrait = 456;
constexpr uint32_t kWomanSymbol = 878;
constexpr uint32_t kManSymbol = 879;

// The pointer is good only while the byte array lives unchanged, so pass a named array and not a
// temporary that ends before the use.
const uint8_t* Bytes(const QByteArray& data)
{
    return reinterpret_cast<const uint8_t*>(data.constData());
}

} // namespace

TEST(BitmapResources, LoadWithTheirHeadersSizeAndPixels)
{
    for (uint32_t id : {kSamplePortrait, kWomanSymbol, kManSymbol}) {
        const PictureSizeType size = CPicture::GetBitmapResourceSize(id);
        // A width of 0 is the answer for an id without a bitmap, so this stops before an empty
        // picture is examined.
        ASSERT_GT(size.nWidth, 0u) << id;
        CPicture picture;
        picture.LoadBitmapResource(TestDC(), id);
        ASSERT_TRUE(picture.HasBitmap()) << id;
        EXPECT_EQ(picture.GetBitmapSize(), size) << id;
        EXPECT_EQ(picture.GetBitmap()->GetWidth(), int32_t(size.nWidth));
        EXPECT_EQ(picture.GetBitmap()->GetRowCount(), size.nHeight);
    }
    EXPECT_EQ(CPicture::GetBitmapResourceSize(kSamplePortrait), (PictureSizeType{120, 150}));

    // The pixels are the file's, right way up: compared with Qt's own reading
    // of the same embedded file.
    const QImage reference(QStringLiteral(":/bitmaps/sample-portrait.bmp"));
    // An image Qt could not read has size 0 by 0, so this also guards the pixel reads below.
    ASSERT_EQ(reference.size(), QSize(120, 150));
    CPicture portrait;
    portrait.LoadBitmapResource(TestDC(), kSamplePortrait);
    // The points include the first and the last pixel, (0, 0) and (119, 149). In an upside-down
    // picture, row 60 would show row 149 - 60 = 89 instead.
    for (const QPoint at : {QPoint(0, 0), QPoint(60, 60), QPoint(60, 140), QPoint(119, 149), QPoint(10, 120)}) {
        const QRgb expected = reference.pixel(at);
        // The mask drops the top byte, which in a QRgb holds the alpha: 0xFF102030 becomes
        // 0x102030, so only the colours are compared.
        EXPECT_EQ(portrait.GetBitmap()->GetPixel(at.x(), at.y()) & 0xFFFFFF, expected & 0xFFFFFF)
            << at.x() << "," << at.y();
    }
    // A portrait: the middle (the face) is lighter than the shoulders below it.
    EXPECT_GT(qGray(reference.pixel(60, 60)), qGray(reference.pixel(60, 140)));

    // The man's and the woman's symbols differ.
    CPicture man;
    CPicture woman;
    man.LoadBitmapResource(TestDC(), kManSymbol);
    woman.LoadBitmapResource(TestDC(), kWomanSymbol);
    // Catches two ids that lead to the same bitmap.
    EXPECT_NE(man.ToImage(), woman.ToImage());
}

// Searches the source tree for id headers instead of keeping a list, so a newly named bitmap is
// checked without a change here.
TEST(BitmapResources, EveryNamedBitmapIdLoads)
{
    // The IDB_ names of the folders' id headers.
    const QString root = OvlTest::SourceDir();
    // Captures the name and its decimal value. A value in hexadecimal does not match, because the
    // 0 before the x is not followed by a word boundary, so ids must be written in decimal to be
    // checked.
    const QRegularExpression named(QStringLiteral(R"(\b(IDB_\w+)\s*=\s*(\d+)\b)"));
    int count = 0;
    QDirIterator it(root, {QStringLiteral("*Ids.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path is taken relative to the root so that the prefixes below match top folders
        // only; "build" also covers names such as build-debug.
        const QString relative = QDir(root).relativeFilePath(path);
        if (relative.startsWith(QStringLiteral("build")) || relative.startsWith(QStringLiteral("tests/")))
            continue;
        const QString text = QString::fromUtf8(OvlTest::ReadAll(path));
        // The count goes up once for each match, not for each file.
        for (auto m = named.globalMatch(text); m.hasNext(); ++count) {
            const auto match = m.next();
            const uint32_t id = match.captured(2).toUInt();
            CPicture picture;
            picture.LoadBitmapResource(TestDC(), id);
            EXPECT_TRUE(picture.HasBitmap()) << match.captured(1).toStdString() << " = " << id << " in "
                                             << relative.toStdString() << " has no bitmap";
        }
    }
    // Without a lower limit the test would pass even if the search found no header at all.
    EXPECT_GE(count, 3);
}

TEST(BitmapResources, MissingResourceOrPresentBitmapChangesNothing)
{
    EXPECT_EQ(CPicture::GetBitmapResourceSize(1), (PictureSizeType{0, 0}));
    CPicture empty;
    empty.LoadBitmapResource(TestDC(), 1);
    EXPECT_FALSE(empty.HasBitmap());
    // A picture without a bitmap reports 150 by 150, whereas the size lookup for a missing
    // resource reports 0 by 0.
    EXPECT_EQ(empty.GetBitmapSize(), (PictureSizeType{150, 150}));

    // A picture that has a bitmap keeps it.
    CPicture loaded;
    const QByteArray small = MakeBmp24(RgbImage::Make(3, 2, [](uint32_t, uint32_t) { return 0x102030u; }));
    ASSERT_TRUE(loaded.LoadBitmapBytes(TestDC(), Bytes(small), size_t(small.size())));
    // Had this load replaced the bitmap, the size would become 120 by 150.
    loaded.LoadBitmapResource(TestDC(), kSamplePortrait);
    EXPECT_EQ(loaded.GetBitmapSize(), (PictureSizeType{3, 2}));
}

TEST(BitmapResources, DamagedBitmapsAreRefused)
{
    // Both factors keep the colours within a byte: the largest values are 4 * 40 = 160 for red and
    // 3 * 50 = 150 for blue.
    const RgbImage image = RgbImage::Make(5, 4, [](uint32_t x, uint32_t y) { return (x * 40) << 16 | (y * 50); });
    const QByteArray good = MakeBmp24(image);
    const QByteArray topDown = MakeBmp24(image, true);
    // The rows of 5 pixels at 24 bits take 16 bytes each.
    const QByteArray rows8 = QByteArray(8 * 4, '\x01');
    // The whole file has 54 bytes of headers and 4 rows of 16, so 118 bytes. A header claiming 8
    // rows needs 128 bytes of pixels where only 64 follow. The 32-bit and 4-bit cases do carry all
    // their rows, 2 * 8 and 2 * 4 bytes, so they are refused for their depth and not for missing
    // data.
    struct Case {
        const char* what;
        QByteArray bytes;
        bool loads;
    } cases[] = {
        {"a whole bitmap", good, true},
        {"a top-down bitmap", topDown, true},
        {"an 8-bit bitmap with its colour table", MakeBmp(8, 4, 8, rows8, QByteArray(1024, '\x7f')), true},
        {"one byte short of its rows", good.left(good.size() - 1), false},
        {"a header claiming twice the rows", MakeBmp(5, 8, 24, good.mid(54)), false},
        {"a header claiming a huge width", MakeBmp(0x4000000, 4, 24, good.mid(54)), false},
        {"no pixels at all", good.left(54), false},
        {"only part of the header", good.left(20), false},
        {"not a BMP", QByteArray("GIF89a").append(good.mid(6)), false},
        {"a 32-bit bitmap", MakeBmp(2, 2, 32, QByteArray(16, '\x05')), false},
        {"a 4-bit bitmap", MakeBmp(2, 2, 4, QByteArray(8, '\x11'), QByteArray(64, '\x22')), false},
        {"a negative width", MakeBmp(-5, 4, 24, good.mid(54)), false},
        {"no width", MakeBmp(0, 4, 24, good.mid(54)), false},
    };
    for (const Case& c : cases) {
        CPicture picture;
        EXPECT_EQ(picture.LoadBitmapBytes(TestDC(), Bytes(c.bytes), size_t(c.bytes.size())), c.loads) << c.what;
        EXPECT_EQ(picture.HasBitmap(), c.loads) << c.what;
        // The size function must agree with the loader in each case: it gives a width of 0 exactly
        // where loading fails.
        const PictureSizeType size = GetBmpBytesLoadableSize(Bytes(c.bytes), size_t(c.bytes.size()));
        EXPECT_EQ(size.nWidth != 0, c.loads) << c.what;
        if (!c.loads) {
            EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{150, 150})) << c.what;
        }
    }
    CPicture good5x4;
    ASSERT_TRUE(good5x4.LoadBitmapBytes(TestDC(), Bytes(good), size_t(good.size())));
    EXPECT_EQ(good5x4.GetBitmapSize(), (PictureSizeType{5, 4}));
    // The last pixel of the last row would come out wrong if rows were flipped or their padding
    // byte were read as colour.
    EXPECT_EQ(good5x4.GetBitmap()->GetPixel(4, 3) & 0xFFFFFF, Bgrx(150, 0, 160));
    // A null pointer is refused even though the length claims 100 bytes.
    EXPECT_FALSE(CPicture().LoadBitmapBytes(TestDC(), nullptr, 100));

    // A picture file with short pixel data still loads, black, as picture
    // files do: only the program's own bitmaps are refused.
    CFixtureDir dir;
    // The same cut that the strict loader refused above, now read through Load as a file.
    const QString path = dir.Write(QStringLiteral("short.bmp"), good.left(good.size() - 1));
    CPicture file;
    ASSERT_TRUE(file.Load(TestDC(), path, {0, 0}));
    // This pixel is in the bottom row, which a bottom-up BMP stores first, far from the missing
    // byte at the end. That it is 0 shows that the rows present are not used either.
    EXPECT_EQ(file.GetBitmap()->GetPixel(4, 3), 0u);
}
