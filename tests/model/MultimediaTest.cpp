/*
 * Checks a multimedia record in three ways: its document flag through storing and loading at
 * different archive versions, its paths, notes and copies, and the size and reloading of its
 * picture. The record takes the picture folder from the installed archive, so the path and picture
 * tests install one and change its folder to steer the result. The picture test writes its own
 * bitmaps to the temporary folder, which makes the expected sizes exact.
 */
#include "ModelTestSupport.h"
#include "PersonTestSupport.h"

#include "tests/common/TestSupport.h"
#include "foundation/Paths.h"
#include "model/Multimedia.h"
#include "platform/PainterDC.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

using namespace Tolvhus;
using namespace ModelTest;

TEST(Multimedia, DocumentFlagByVersion)
{
    // At version 1.0 the flag follows from the file name: Scan.PDF gives 1 although the case says
    // 0, and holiday.jpg gives 0 although it says 1. At 4.0 the stored byte decides whatever the
    // name, and a 2 is read as 0.
    const struct {
        const char* path;
        const char* version;
        uint8_t flag;
        int32_t expected;
    } cases[] = {
        {"Scan.PDF", "1.0", 0, 1}, {"holiday.jpg", "1.0", 1, 0},
        {"Scan.PDF", "4.0", 0, 0}, {"holiday.jpg", "4.0", 1, 1}, {"x.jpg", "4.0", 2, 0},
    };
    for (const auto& c : cases) {
        CMultimedia m;
        m.SetFile(QString::fromLatin1(c.path));
        m.SetDocumentFlag(c.flag);
        QByteArray bytes = Store([&](CArchive& ar) { m.Serialize(ar); });
        // The flag is the last byte stored. It is overwritten here so that the loader meets
        // exactly the value of the case, even the 2, whatever the setter made of it.
        bytes[bytes.size() - 1] = char(c.flag);
        // Versions before 2.2 have no flag byte, so it is cut off. The comparison is one of text,
        // which holds for these versions but would put 10.0 before 2.2.
        if (QByteArray(c.version) < "2.2")
            bytes.chop(1);
        CMultimedia loaded;
        Load(bytes, QString::fromLatin1(c.version), [&](CArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(loaded.GetDocumentFlag(), c.expected) << c.path << " " << c.version;
        EXPECT_EQ(loaded.GetFile(), QString::fromLatin1(c.path));
        // Loading does not bring back the id; the loaded record has one of its own. A copy, tested
        // further down, keeps it.
        EXPECT_NE(loaded.GetId(), m.GetId());
    }
}

TEST(Multimedia, PathsNotesAndCopies)
{
    FamilyArchive archive;
    InstallScope installed(archive);
    CMultimedia m;
    m.SetFile(QStringLiteral("sub\\mor.jpg"));
    archive.SetPhotoFolder(QStringLiteral("C:\\Bilder"));
    EXPECT_EQ(m.GetFullPath(), QStringLiteral("C:\\Bilder\\sub\\mor.jpg"));
    archive.SetPhotoFolder(QString());
    // The separator is put in even when the folder is empty.
    EXPECT_EQ(m.GetFullPath(), QStringLiteral("\\sub\\mor.jpg"));
    // A picture path that leads out of the picture folder names no file. A
    // document with a full path, or a web or mail address, keeps it; a
    // document without a root is a file of the picture folder, and one that
    // would lead out of it names none either.
    archive.SetPhotoFolder(QStringLiteral("/home/anna/Bilder"));
    const struct {
        const char* file;
        const char* document;
    } outside[] = {
        {"..\\secret.jpg", ""},
        {"/etc/x.png", "/etc/x.png"},
        {"a/../../b.jpg", ""},
        {"C:\\x.jpg", "C:\\x.jpg"},
        {"\\\\server\\x.pdf", "\\\\server\\x.pdf"},
        {"brev\\tal.pdf", "/home/anna/Bilder\\brev\\tal.pdf"},
        {"https://example.org/a", "https://example.org/a"},
        {"mailto:anna@example.org", "mailto:anna@example.org"},
    };
    // Each file is tried first as a document and then as a picture. As a picture, only a path that
    // leads out of the folder is checked, so brev\tal.pdf is skipped there. The path a/../../b.jpg
    // goes down one step and up two, and so ends outside.
    for (const auto& c : outside) {
        m.SetFile(QString::fromUtf8(c.file));
        m.SetDocumentFlag(1);
        EXPECT_EQ(m.GetFullPath(), QString::fromUtf8(c.document)) << c.file;
        m.SetDocumentFlag(0);
        if (!IsPathInsideFolder(m.GetFile())) {
            EXPECT_EQ(m.GetFullPath(), QString()) << c.file;
        }
    }
    m.SetFile(QStringLiteral("sub\\mor.jpg"));
    archive.SetPhotoFolder(QString());
    EXPECT_EQ(m.GetFileName(), QStringLiteral("mor.jpg"));
    EXPECT_EQ(m.GetFileTitle(), QStringLiteral("mor"));
    EXPECT_EQ(m.GetFileExtension(), QStringLiteral("JPG"));
    m.SetFile(QStringLiteral("/home/anna/Släkt.1900/brev"));
    EXPECT_EQ(m.GetFileName(), QStringLiteral("brev"));
    // The dot in the folder name Släkt.1900 must not be taken for the start of an extension.
    EXPECT_EQ(m.GetFileTitle(), QStringLiteral("brev"));
    EXPECT_TRUE(IsPictureFileName(QStringLiteral("a.JFIF")));
    EXPECT_FALSE(IsPictureFileName(QStringLiteral("a.pdf")));

    CNote note;
    note.SetText(0, QStringLiteral("Mor"));
    m.SetNote(note);
    CMultimedia copy(m);
    EXPECT_EQ(copy.GetId(), m.GetId());
    // The copy needs a note object of its own, since a shared one would have two owners.
    EXPECT_NE(copy.GetNotePtr(), m.GetNotePtr());
    EXPECT_FALSE(copy.GetPicture().HasBitmap());
    EXPECT_EQ(m.GetDateAndNoteText(CLanguage(CLanguage::Swedish)), QStringLiteral("Mor"));
    CDate date;
    date.SetExact(1900, 1, 1);
    m.SetDate(date);
    EXPECT_TRUE(m.GetDateAndNoteText(CLanguage(CLanguage::Swedish)).endsWith(QStringLiteral(". Mor")));

    CNote blank;
    // White space alone in text 0 makes the note blank, even with words in text 1. Setting it also
    // removes the earlier note.
    blank.SetText(0, QStringLiteral("  \r\n"));
    blank.SetText(1, QStringLiteral("hemligt"));
    m.SetNote(blank);
    EXPECT_EQ(m.GetNotePtr(), nullptr);
}

TEST(Multimedia, FitRectAndReloads)
{
    const QString folder = QDir::tempPath() + QStringLiteral("/bilder");
    QDir().mkpath(folder);
    auto write = [&](const QString& name, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(folder + u'/' + name, "BMP"));
    };
    write(QStringLiteral("wide.bmp"), 400, 300);
    write(QStringLiteral("small.bmp"), 100, 50);
    write(QStringLiteral("big.bmp"), 1000, 800);
    FamilyArchive archive;
    archive.SetPhotoFolder(folder);
    InstallScope installed(archive);

    CMultimedia wide;
    wide.SetFile(QStringLiteral("wide.bmp"));
    const CRect box(0, 0, 200, 200);
    // 400 × 300 is halved to 200 × 150 and centred, which leaves (200 - 150) / 2 = 25 above and
    // below.
    EXPECT_EQ(wide.GetFitRect(box), CRect(0, 25, 200, 175));
    CMultimedia small;
    small.SetFile(QStringLiteral("small.bmp"));
    // A picture smaller than the box is centred but not enlarged.
    EXPECT_EQ(small.GetFitRect(box), CRect(50, 75, 150, 125));

    CMultimedia big;
    big.SetFile(QStringLiteral("big.bmp"));
    CImageDC dc(10, 10);
    ASSERT_TRUE(big.LoadPicture(&dc, {100, 100}));
    EXPECT_EQ(big.GetPicture().GetBitmapSize(), (PictureSizeType{100, 80}));
    ASSERT_TRUE(big.LoadPicture(&dc, {400, 400}));
    // A larger request loads the file again, here at half size, which is more than the 400 × 320
    // that would just fit.
    EXPECT_EQ(big.GetPicture().GetBitmapSize(), (PictureSizeType{500, 400}));
    ASSERT_TRUE(big.LoadPicture(&dc, {100, 100}));
    // A smaller request afterwards keeps the larger bitmap.
    EXPECT_EQ(big.GetPicture().GetBitmapSize(), (PictureSizeType{500, 400}));
    EXPECT_FALSE(big.HasFileChanged());

    CMultimedia missing;
    missing.SetFile(QStringLiteral("saknas.jpg"));
    EXPECT_FALSE(missing.LoadPicture(&dc, {100, 100}));
    // A file that cannot be read still reports a size, 150 × 150, and counts as changed.
    EXPECT_EQ(missing.GetPictureSize(), (PictureSizeType{150, 150}));
    EXPECT_TRUE(missing.HasFileChanged());
}
