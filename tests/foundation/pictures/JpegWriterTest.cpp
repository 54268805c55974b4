/*
 * Runs WriteJpegFile, ClampJpegQuality and CPicture::SaveAsJpeg on real files and checks what
 * arrives on disk. Pixels go in as bottom-up rows of four bytes (blue, green, red, filler), the
 * written file is loaded again through CPicture, and single pixels are compared with a tolerance.
 * The failure tests look at three things together: the exception that reaches the caller, the
 * bytes left at the target, and temporary files left behind. Some tests change process-wide
 * environment variables or file permissions, so the order of changing, calling and restoring
 * matters.
 */
#include "PictureFixtures.h"

#include "foundation/Exception.h"
#include "foundation/Paths.h"
#include "foundation/pictures/JpegWriter.h"
#include "foundation/pictures/PictureReaders.h"

#include "tests/common/TestSupport.h"
#include "tests/common/WithoutFilePowers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>

using namespace Tolvhus;
using namespace PictureFixtures;

namespace {

// Bottom-up 32-bit rows: the top half red, the bottom half blue.
std::vector<uint8_t> TwoBands(uint32_t w, uint32_t h)
{
    // The vector grows in stored order, so r = 0 is the lowest row of the picture. With h = 16,
    // rows 0 to 7 are {255, 0, 0, 77}, which is blue, and rows 8 to 15 are {0, 0, 255, 77}, which
    // is red. The filler 77 is not zero, so taking it for a colour sample would spoil the bands.
    std::vector<uint8_t> pixels;
    for (uint32_t r = 0; r < h; ++r) // stored rows from the bottom
        for (uint32_t x = 0; x < w; ++x) {
            const bool bBottom = r < h / 2;
            pixels.insert(pixels.end(), {uint8_t(bBottom ? 255 : 0), 0, uint8_t(bBottom ? 0 : 255), 77});
        }
    return pixels;
}

// JPEG is lossy, so a channel may differ by up to 12. The casts to int come before the subtraction
// because 250 - 255 in unsigned arithmetic would wrap to a huge number. The top byte of the pixel
// is ignored.
bool Near(uint32_t bgrx, uint32_t b, uint32_t g, uint32_t r)
{
    return std::abs(int(bgrx & 0xFF) - int(b)) <= 12 && std::abs(int((bgrx >> 8) & 0xFF) - int(g)) <= 12 &&
           std::abs(int((bgrx >> 16) & 0xFF) - int(r)) <= 12;
}

// The program's temporary files left in its own folder or in the shared one.
QStringList TempLeftovers()
{
    // Both folders are searched by name pattern, so a matching file of another process running at
    // the same time would also be counted.
    return QDir(GetPrivateTempFolder()).entryList({QStringLiteral("ovl-*.tmp")}, QDir::Files)
           + QDir(QDir::tempPath()).entryList({QStringLiteral("ovl-*.tmp")}, QDir::Files);
}

// Passes the real byte count of the vector, not w * h * 4, so a test can hand over too few pixels
// on purpose.
QString Write(const CFixtureDir& dir, const char* name, const std::vector<uint8_t>& pixels, uint32_t quality,
              uint32_t w, uint32_t h)
{
    const QString path = dir.Path(name);
    WriteJpegFile(path, pixels.data(), pixels.size(), quality, w, h);
    return path;
}

} // namespace

TEST(JpegWriterTest, WritesBaselineTopDownRgb)
{
    CFixtureDir dir;
    const QString path = Write(dir, "a.jpg", TwoBands(16, 16), 90, 16, 16);
    // A missing file gives an empty array, which then fails the start-of-image check below.
    const QByteArray bytes = QFile(path).exists() ? [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }() : QByteArray();
    ASSERT_TRUE(bytes.startsWith(QByteArray::fromHex("FFD8")));
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("FFC0")));  // baseline frame
    // Inside compressed scan data a 0xFF byte is followed by 00 or a restart marker, so this pair
    // cannot come from the coded pixels.
    EXPECT_FALSE(bytes.contains(QByteArray::fromHex("FFC2"))); // no progressive frame
    CPicture picture;
    ASSERT_EQ(LoadJpegFile(TestDC(), path, picture, {}), (PictureSizeType{16, 16}));
    // Rows 2 and 13 lie away from the edge between the bands at row 8, where compression may mix
    // the colours. Red at the top also proves that the bottom-up input was turned over.
    EXPECT_TRUE(Near(picture.GetBitmap()->GetPixel(8, 2), 0, 0, 255));
    EXPECT_TRUE(Near(picture.GetBitmap()->GetPixel(8, 13), 255, 0, 0));
    EXPECT_TRUE(TempLeftovers().isEmpty());
}

TEST(JpegWriterTest, QualityIsClampedTo10And100)
{
    EXPECT_EQ(ClampJpegQuality(0), 10u);
    EXPECT_EQ(ClampJpegQuality(5), 10u);
    EXPECT_EQ(ClampJpegQuality(10), 10u);
    EXPECT_EQ(ClampJpegQuality(70), 70u);
    EXPECT_EQ(ClampJpegQuality(150), 100u);
    CFixtureDir dir;
    std::vector<uint8_t> pixels;
    // The casts wrap at 256, which gives a busy pattern: i = 40 becomes blue 24, green 8, red 40.
    // Detail of this kind makes the quality setting visible in the output.
    for (uint32_t i = 0; i < 32 * 32; ++i)
        pixels.insert(pixels.end(), {uint8_t(i * 7), uint8_t(i * 13), uint8_t(i), 0});
    // Write has finished with the file before f opens it, so the bytes read are the complete
    // result. A different name per quality keeps one result from being compared with an existing
    // target.
    auto bytes = [&](const char* name, uint32_t q) {
        QFile f(Write(dir, name, pixels, q, 32, 32));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const QByteArray q0 = bytes("q0.jpg", 0), q5 = bytes("q5.jpg", 5), q10 = bytes("q10.jpg", 10);
    const QByteArray q100 = bytes("q100.jpg", 100), q150 = bytes("q150.jpg", 150), q50 = bytes("q50.jpg", 50);
    // Equal bytes show that the clamping also happens inside WriteJpegFile, and that the output
    // holds nothing that changes from run to run, such as a time.
    EXPECT_EQ(q0, q10);
    EXPECT_EQ(q5, q10);
    EXPECT_EQ(q150, q100);
    // Without these two checks the equalities above would also hold for a writer that ignored the
    // quality.
    EXPECT_NE(q50, q10);
    EXPECT_NE(q50, q100);
}

TEST(JpegWriterTest, IdenticalTargetIsLeftUntouchedOtherIsReplaced)
{
    CFixtureDir dir;
    const std::vector<uint8_t> pixels = TwoBands(8, 8);
    const QString path = Write(dir, "same.jpg", pixels, 75, 8, 8);
    // Three days back is far enough that a rewrite, which would set the present time, cannot be
    // mistaken for it.
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        // ReadWrite does not truncate, so only the time changes. The block closes the file before
        // the writer looks at it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(past, QFileDevice::FileModificationTime));
    }
    WriteJpegFile(path, pixels.data(), pixels.size(), 75, 8, 8);
    // Compared in whole seconds, since a file system may store times more coarsely than QDateTime
    // does.
    EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), past.toSecsSinceEpoch());
    EXPECT_TRUE(TempLeftovers().isEmpty());

    // Another quality gives other bytes: the file is replaced.
    WriteJpegFile(path, pixels.data(), pixels.size(), 20, 8, 8);
    EXPECT_NE(QFileInfo(path).lastModified().toSecsSinceEpoch(), past.toSecsSinceEpoch());
    // A target of the same size but other bytes is replaced too.
    QFile f(path);
    // Writing nSize bytes from position 0 keeps the length and spoils the content, so a comparison
    // by size alone would wrongly leave the file as it is.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 nSize = f.size();
    f.write(QByteArray(int(nSize), 'x'));
    f.close();
    WriteJpegFile(path, pixels.data(), pixels.size(), 20, 8, 8);
    CPicture picture;
    // A run of 'x' is no JPEG, so a successful load means that the file was written anew.
    EXPECT_TRUE(picture.Load(TestDC(), path, {}));
    EXPECT_TRUE(TempLeftovers().isEmpty());
}

TEST(JpegWriterTest, ShortPixelArrayGivesBlackTopRows)
{
    CFixtureDir dir;
    // These are 512 of the 1024 bytes that 16 x 16 pixels need. Row 2 from the top is stored row
    // 13, which would start at byte 832, past the end, and so comes out black. Row 13 from the top
    // is stored row 2 and is present.
    std::vector<uint8_t> pixels(16 * 8 * 4, 255); // the bottom 8 of 16 rows, white
    const QString path = Write(dir, "short.jpg", pixels, 100, 16, 16);
    CPicture picture;
    ASSERT_TRUE(picture.Load(TestDC(), path, {}));
    EXPECT_TRUE(Near(picture.GetBitmap()->GetPixel(5, 2), 0, 0, 0));
    EXPECT_TRUE(Near(picture.GetBitmap()->GetPixel(5, 13), 255, 255, 255));
    // No pixels at all: a black picture, not a read outside the array.
    const QString empty = dir.Path("empty.jpg");
    WriteJpegFile(empty, nullptr, 0, 80, 8, 8);
    CPicture black;
    ASSERT_TRUE(black.Load(TestDC(), empty, {}));
    EXPECT_TRUE(Near(black.GetBitmap()->GetPixel(4, 4), 0, 0, 0));
}

TEST(JpegWriterTest, OnePixelPicture)
{
    CFixtureDir dir;
    // The smallest size in both directions, far less than one 8 x 8 block. Three unequal channels
    // would reveal a swap of red and blue.
    const QString path = Write(dir, "one.jpg", {10, 200, 30, 0}, 100, 1, 1);
    EXPECT_EQ(GetJpegImageSize(path), (PictureSizeType{1, 1}));
    CPicture picture;
    ASSERT_TRUE(picture.Load(TestDC(), path, {}));
    EXPECT_TRUE(Near(picture.GetBitmap()->GetPixel(0, 0), 10, 200, 30));
}

TEST(JpegWriterTest, FailuresCarryTheirMessagesAndLeaveTheTargetAlone)
{
    CFixtureDir dir;
    const std::vector<uint8_t> pixels = TwoBands(8, 8);

    // A read-only target cannot be replaced.
    const QString readOnly = dir.Write("ro.jpg", "old content");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    try {
        WriteJpegFile(readOnly, pixels.data(), pixels.size(), 75, 8, 8);
        // Reached only if nothing was thrown. ADD_FAILURE does not leave the test, so the
        // permissions below are still put back.
        ADD_FAILURE() << "no exception";
    } catch (const CException& e) {
        EXPECT_EQ(e.GetCode(), CException::FileError);
        const QString text = e.GetText();
        // The text names the temporary file first, then the target, then the reason. The random
        // part of the temporary name is left out of both comparisons.
        EXPECT_TRUE(text.startsWith(QStringLiteral("Kan inte kopiera ") + GetPrivateTempFolder() + "/ovl-"))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(".tmp till ") + readOnly + QStringLiteral("\n\nOrsak: ")))
            << text.toStdString();
    }
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // "old content" is 11 bytes long.
    EXPECT_EQ(QFile(readOnly).size(), 11);
    EXPECT_TRUE(TempLeftovers().isEmpty());

    // A folder standing where the picture goes is not compared with the
    // picture but fails the copy, and stays.
    const QString folder = dir.Path("folder.jpg");
    ASSERT_TRUE(QDir().mkdir(folder));
    try {
        WriteJpegFile(folder, pixels.data(), pixels.size(), 75, 8, 8);
        ADD_FAILURE() << "no exception";
    } catch (const CException& e) {
        EXPECT_EQ(e.GetCode(), CException::FileError);
        EXPECT_TRUE(e.GetText().startsWith(QStringLiteral("Kan inte kopiera "))) << e.GetText().toStdString();
        EXPECT_TRUE(e.GetText().contains(QStringLiteral(".tmp till ") + folder)) << e.GetText().toStdString();
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(TempLeftovers().isEmpty());

    // A library error (an empty picture) becomes "Unknown exception".
    const QString target = dir.Write("keep.jpg", "keep");
    try {
        // The width of 0 is the only thing wrong here; the pixel array is a valid one for 8 x 8.
        WriteJpegFile(target, pixels.data(), pixels.size(), 75, 0, 8);
        ADD_FAILURE() << "no exception";
    } catch (const CException& e) {
        EXPECT_EQ(e.GetCode(), CException::FileError);
        EXPECT_EQ(e.GetText(), QStringLiteral("Unknown exception"));
    }
    EXPECT_EQ(QFile(target).size(), 4);
    EXPECT_TRUE(TempLeftovers().isEmpty());

    // The temporary file cannot be created: the program's own temporary
    // folder is one in which this user may make no file.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir closedTemp;
    ASSERT_TRUE(closedTemp.isValid());
    // The folder may be listed and entered, but without the write right no file can be created in
    // it.
    ASSERT_TRUE(QFile::setPermissions(closedTemp.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(closedTemp.path()));
    try {
        // Lives inside the try block, so it is destroyed during unwinding, before the catch
        // handler runs.
        const OvlTest::CWithoutFilePowers asUser;
        WriteJpegFile(target, pixels.data(), pixels.size(), 75, 8, 8);
        ADD_FAILURE() << "no exception";
    } catch (const CException& e) {
        EXPECT_EQ(e.GetCode(), CException::FileError);
        const QString text = e.GetText();
        // The message names the folder set in XDG_RUNTIME_DIR, which shows that the variable is
        // read again for this call and not kept from earlier ones.
        EXPECT_TRUE(text.startsWith(QStringLiteral("Kan inte skapa filen ") + closedTemp.path() + "/ovl-"))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(".tmp\n\nOrsak: "))) << text.toStdString();
    }
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    QFile::setPermissions(closedTemp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(QFile(target).size(), 4);
}

TEST(JpegWriterTest, ThrowingChangeNoticeLeavesNoOpenFileNorTemporary)
{
    // Created before TMPDIR changes, so this folder does not lie inside temp and does not appear
    // in the listing that must be empty.
    CFixtureDir dir;
    const std::vector<uint8_t> pixels = TwoBands(8, 8);
    // Both temporary folders are this test's own, to be seen empty afterwards.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray savedTemp = qgetenv("TMPDIR");
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    // A guard is used because a failed ASSERT returns early. It is declared after temp and
    // therefore runs before temp is deleted, so the variables do not point to a removed folder.
    const auto restore = qScopeGuard([&] {
        qputenv("TMPDIR", savedTemp);
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    });
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(temp.path()));
    const struct {
        const char* what;
        std::function<void()> notice;
        QString text; // what the exception caught says
    } cases[] = {
        {"the program's exception",
         [] { throw CException(CException::FileError, QStringLiteral("revision.txt"), CaptureStackTrace()); },
         QStringLiteral("revision.txt")},
        {"another exception", [] { throw std::runtime_error("revision.txt"); }, QStringLiteral("std revision.txt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A different file at the target, so that the copy goes ahead.
        const QString target = dir.Write("picture.jpg", "earlier bytes");
        // Counted after the target is written and closed, so a higher number after the call means
        // a file that the writer left open.
        const qsizetype descriptors = OvlTest::OpenDescriptors();
        QString caught;
        try {
            WriteJpegFile(target, pixels.data(), pixels.size(), 75, 8, 8, c.notice);
            ADD_FAILURE() << "no exception";
        } catch (const CException& e) {
            caught = e.GetText();
        } catch (const std::runtime_error& e) {
            // The prefix records which handler ran. It would expose a writer that turned the
            // standard exception into a CException with the same text.
            caught = QStringLiteral("std ") + QString::fromUtf8(e.what());
        }
        EXPECT_EQ(caught, c.text);
        EXPECT_EQ(OvlTest::OpenDescriptors(), descriptors);
        // Hidden and system entries and subfolders count too, so a leftover under any name is
        // found, not just "ovl-*.tmp".
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList());
        EXPECT_EQ(OvlTest::ReadAll(target), QByteArray("earlier bytes"));
    }
}

TEST(PictureSaveAsJpegTest, WritesTheFittedPictureOrThePlaceholder)
{
    CFixtureDir dir;
    CPicture empty;
    const QString placeholder = dir.Path("placeholder.jpg");
    // The box is 100 x 200, yet the picture without a bitmap gives a square of 100 x 100.
    EXPECT_EQ(empty.SaveAsJpeg(placeholder, 90, {100, 200}), (PictureSizeType{100, 100}));
    CPicture readBack;
    ASSERT_TRUE(readBack.Load(TestDC(), placeholder, {}));
    EXPECT_EQ(readBack.GetBitmapSize(), (PictureSizeType{100, 100}));
    EXPECT_TRUE(Near(readBack.GetBitmap()->GetPixel(5, 5), 255, 255, 255));
    // The arguments are blue, green, red, so the middle is mainly red on the white ground checked
    // above.
    EXPECT_TRUE(Near(readBack.GetBitmap()->GetPixel(50, 50), 68, 99, 216));

    // A 101 x 40 picture keeps its size, its width made even.
    const QString source = dir.Write(
        "src.bmp", MakeBmp24(RgbImage::Make(101, 40, [](uint32_t x, uint32_t) { return x < 50 ? 0xFF0000u : 0x00FF00u; })));
    CPicture picture;
    ASSERT_TRUE(picture.Load(TestDC(), source, {}));
    const QString copy = dir.Path("copy.jpg");
    // The box of 400 x 400 does not enlarge the picture. Only the odd width changes, from 101 to
    // 102; 40 is even already.
    EXPECT_EQ(picture.SaveAsJpeg(copy, 90, {400, 400}), (PictureSizeType{102, 40}));
    CPicture copied;
    ASSERT_TRUE(copied.Load(TestDC(), copy, {}));
    EXPECT_EQ(copied.GetBitmapSize(), (PictureSizeType{102, 40}));
    // Columns 10 and 90 are well inside the red and green halves, which meet at column 50, so
    // neither blurring nor the extra column reaches them.
    EXPECT_TRUE(Near(copied.GetBitmap()->GetPixel(10, 20), 0, 0, 255));
    EXPECT_TRUE(Near(copied.GetBitmap()->GetPixel(90, 20), 0, 255, 0));
}
