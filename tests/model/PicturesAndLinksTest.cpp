// Pictures and links as the lists, previews and exports use them: built-in
// bitmaps, thumbnails, drawing, JPEG copies, files replaced on disk, the
// icons of links, and the release of every cached picture.
#include "ModelTestSupport.h"
#include "PersonTestSupport.h"

#include "foundation/Icons.h"
#include "model/ModelIds.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/PainterDC.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include <memory>

using namespace Tolvhus;

namespace {


// A folder of pictures that the archive's picture folder points to.
class CPictureFolder {
public:
    CPictureFolder() { m_archive.SetPhotoFolder(m_dir.path()); }

    QString Path(const QString& name) const { return m_dir.path() + u'/' + name; }

    // A BMP picture: its left half red, its right half blue, unless one colour is given.
    void Write(const QString& name, int w, int h, QColor only = QColor())
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(only.isValid() ? only : QColor(Qt::red));
        if (!only.isValid())
            for (int y = 0; y < h; ++y)
                for (int x = w / 2; x < w; ++x)
                    image.setPixelColor(x, y, Qt::blue);
        ASSERT_TRUE(image.save(Path(name), "BMP"));
    }

    // Moves the file's modification time, as a replaced file has.
    void Touch(const QString& name, int seconds)
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime));
    }

    // Switches the archive's picture folder to another folder.
    void PointTo(const QString& folder) { m_archive.SetPhotoFolder(folder); }

private:
    QTemporaryDir m_dir;
    FamilyArchive m_archive;
    ModelTest::InstallScope m_installed{m_archive};
};

// Draws the record into a white canvas and gives the canvas.
QImage Drawn(CMultimedia& item, const CRect& rect, int width = 200, int height = 200)
{
    CImageDC dc(width, height);
    dc.FillSolidRect(CRect(0, 0, width, height), RGB(255, 255, 255));
    item.Draw(&dc, rect);
    return dc.GetImage();
}

bool IsReddish(QColor c) { return c.red() > 180 && c.blue() < 90 && c.green() < 90; }
bool IsBluish(QColor c) { return c.blue() > 180 && c.red() < 90 && c.green() < 90; }

} // namespace

TEST(PicturesAndLinks, BuiltInBitmapComesFromTheResourceNeverAFile)
{
    CPictureFolder folder;
    // A file of the same name as the stored path must not be read.
    folder.Write(QStringLiteral("sample.bmp"), 40, 40, Qt::green);
    CMultimedia sample;
    sample.SetFile(QStringLiteral("sample.bmp"));
    sample.m_nBuiltInBitmap = static_cast<int32_t>(IDB_SAMPLE_PORTRAIT);
    const PictureSizeType portrait{120, 150};
    EXPECT_EQ(sample.ReadPictureSize(), portrait);
    EXPECT_EQ(sample.GetPictureSize(), portrait);
    EXPECT_EQ(sample.GetThumbnailSize(), portrait);

    CImageDC dc(10, 10);
    ASSERT_TRUE(sample.LoadPicture(&dc, {50, 50}));
    EXPECT_EQ(sample.GetPicture().GetBitmapSize(), portrait); // the resource is never reduced
    EXPECT_EQ(sample.GetFileInformation(), nullptr);
    ASSERT_TRUE(sample.LoadThumbnail(&dc));
    EXPECT_EQ(sample.GetThumbnail().GetBitmapSize(), portrait);
    // Freeing keeps the built-in bitmaps.
    sample.FreePicture();
    sample.FreeThumbnail();
    EXPECT_TRUE(sample.GetPicture().HasBitmap());
    EXPECT_TRUE(sample.GetThumbnail().HasBitmap());

    // Drawn into a box of the portrait's shape it is the portrait, not the
    // green file and not the placeholder's white with a cross.
    const QImage drawn = Drawn(sample, CRect(0, 0, 120, 150));
    const QImage reference(QStringLiteral(":/bitmaps/sample-portrait.bmp"));
    for (const QPoint at : {QPoint(60, 60), QPoint(5, 5), QPoint(60, 140)}) {
        const QColor got = drawn.pixelColor(at);
        const QColor want = reference.pixelColor(at);
        EXPECT_LE(std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                      std::abs(got.blue() - want.blue()), 12)
            << at.x() << "," << at.y();
    }

    // A copy shares no bitmap but loads the same resource.
    CMultimedia copy(sample);
    EXPECT_FALSE(copy.GetPicture().HasBitmap());
    EXPECT_TRUE(copy.LoadPicture(&dc));

    // SetFile turns it into a record of that file.
    sample.SetFile(QStringLiteral("sample.bmp"));
    EXPECT_EQ(sample.m_nBuiltInBitmap, 0);
    EXPECT_EQ(sample.GetPictureSize(), (PictureSizeType{40, 40}));

    // A built-in bitmap that the program does not have is the placeholder.
    CMultimedia missing;
    missing.m_nBuiltInBitmap = 1;
    EXPECT_FALSE(missing.LoadPicture(&dc));
    EXPECT_EQ(missing.GetPictureSize(), (PictureSizeType{150, 150}));
    EXPECT_EQ(missing.GetThumbnailSize(), (PictureSizeType{150, 150}));
    EXPECT_FALSE(missing.LoadThumbnail(&dc));
    const QImage placeholder = Drawn(missing, CRect(0, 0, 90, 60));
    EXPECT_EQ(placeholder.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(placeholder.pixelColor(45, 30), QColor(216, 99, 68));
}

TEST(PicturesAndLinks, ThumbnailsAndTheirJpegCopies)
{
    CPictureFolder folder;
    folder.Write(QStringLiteral("wide.bmp"), 400, 300);
    CMultimedia wide;
    wide.SetFile(QStringLiteral("wide.bmp"));
    CImageDC dc(10, 10);
    EXPECT_EQ(wide.GetThumbnailSize(), (PictureSizeType{400, 300}));
    ASSERT_TRUE(wide.LoadThumbnail(&dc, {100, 100}));
    // Factor 4: reduced while read, then fitted when the copy is written.
    EXPECT_EQ(wide.GetThumbnail().GetBitmapSize(), (PictureSizeType{100, 75}));
    EXPECT_EQ(wide.FitThumbnailSize({100, 100}), (PictureSizeType{100, 75}));
    // The thumbnail is separate from the picture.
    EXPECT_FALSE(wide.GetPicture().HasBitmap());

    const QString jpeg = folder.Path(QStringLiteral("copy.jpg"));
    EXPECT_EQ(wide.SaveThumbnailAsJpeg(jpeg, 90, {100, 100}), (PictureSizeType{100, 75}));
    const QImage written(jpeg);
    ASSERT_EQ(written.size(), QSize(100, 75));
    EXPECT_TRUE(IsReddish(written.pixelColor(10, 37)));
    EXPECT_TRUE(IsBluish(written.pixelColor(90, 37)));

    // A larger box reloads a sharper thumbnail.
    ASSERT_TRUE(wide.LoadThumbnail(&dc, {200, 200}));
    EXPECT_EQ(wide.GetThumbnail().GetBitmapSize(), (PictureSizeType{200, 150}));

    // A thumbnail that cannot be loaded is written as the placeholder.
    CMultimedia missing;
    missing.SetFile(QStringLiteral("saknas.bmp"));
    EXPECT_FALSE(missing.LoadThumbnail(&dc, {100, 100}));
    EXPECT_EQ(missing.GetThumbnailSize(), (PictureSizeType{150, 150}));
    EXPECT_EQ(missing.SaveThumbnailAsJpeg(jpeg, 90, {100, 100}), (PictureSizeType{100, 100}));
    const QImage placeholder(jpeg);
    ASSERT_EQ(placeholder.size(), QSize(100, 100));
    EXPECT_GT(qGray(placeholder.pixel(3, 3)), 240);
    EXPECT_GT(placeholder.pixelColor(50, 50).red(), 150);
    EXPECT_LT(placeholder.pixelColor(50, 50).blue(), 120);
}

TEST(PicturesAndLinks, DrawFillsTheRectangleOnly)
{
    CPictureFolder folder;
    folder.Write(QStringLiteral("a.bmp"), 80, 40);
    CMultimedia item;
    item.SetFile(QStringLiteral("a.bmp"));
    const CRect fit = item.GetFitRect(CRect(20, 20, 120, 120));
    EXPECT_EQ(fit, CRect(30, 50, 110, 90));
    const QImage drawn = Drawn(item, fit);
    EXPECT_TRUE(IsReddish(drawn.pixelColor(35, 70)));
    EXPECT_TRUE(IsBluish(drawn.pixelColor(105, 70)));
    for (const QPoint outside : {QPoint(29, 70), QPoint(110, 70), QPoint(70, 49), QPoint(70, 90)})
        EXPECT_EQ(drawn.pixelColor(outside), QColor(Qt::white)) << outside.x() << "," << outside.y();
}

TEST(PicturesAndLinks, PictureReplacedOnDisk)
{
    CPictureFolder folder;
    folder.Write(QStringLiteral("a.bmp"), 100, 50, Qt::red);
    CMultimedia item;
    item.SetFile(QStringLiteral("a.bmp"));
    CImageDC dc(10, 10);
    ASSERT_TRUE(item.LoadPicture(&dc));
    EXPECT_EQ(item.GetPictureSize(), (PictureSizeType{100, 50}));
    EXPECT_FALSE(item.HasFileChanged());

    folder.Write(QStringLiteral("a.bmp"), 60, 80, Qt::blue);
    folder.Touch(QStringLiteral("a.bmp"), 120);
    EXPECT_TRUE(item.HasFileChanged());
    // The probed size is kept until the picture is freed ...
    EXPECT_EQ(item.GetPictureSize(), (PictureSizeType{100, 50}));
    EXPECT_TRUE(IsReddish(Drawn(item, CRect(0, 0, 100, 50)).pixelColor(50, 25)));
    // ... and then the new file is read.
    item.FreePicture();
    EXPECT_EQ(item.GetPictureSize(), (PictureSizeType{60, 80}));
    EXPECT_TRUE(IsBluish(Drawn(item, CRect(0, 0, 60, 80)).pixelColor(30, 40)));
    EXPECT_FALSE(item.HasFileChanged());

    // A picture removed from disk is drawn as the placeholder after freeing.
    QFile::remove(folder.Path(QStringLiteral("a.bmp")));
    EXPECT_TRUE(item.HasFileChanged());
    item.FreePicture();
    EXPECT_EQ(item.GetPictureSize(), (PictureSizeType{150, 150}));
    EXPECT_FALSE(item.LoadPicture(&dc));
}

TEST(PicturesAndLinks, ReleasingCachesAfterTheFolderChangedDrawsTheNewFolder)
{
    CPictureFolder oldFolder;
    oldFolder.Write(QStringLiteral("mor.bmp"), 40, 40, Qt::red);
    QTemporaryDir newFolder;
    QImage blue(40, 40, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(newFolder.path() + QStringLiteral("/mor.bmp"), "BMP"));

    CPersons persons;
    CPerson anna(true);
    CPerson karl(true);
    for (CPerson* person : {&anna, &karl}) {
        CMultimedia* picture = NewMultimedia();
        picture->SetFile(QStringLiteral("mor.bmp"));
        person->GetMultimedias().Add(picture);
        persons.Add(person);
    }
    CImageDC dc(10, 10);
    for (CPerson* person : {&anna, &karl}) {
        CMultimedia* picture = person->GetMultimedias()[0];
        ASSERT_TRUE(IsReddish(Drawn(*picture, CRect(0, 0, 40, 40)).pixelColor(20, 20)));
        ASSERT_TRUE(picture->LoadThumbnail(&dc));
    }

    oldFolder.PointTo(newFolder.path());
    // Without the release the old folder's picture would still be drawn.
    EXPECT_TRUE(IsReddish(Drawn(*anna.GetMultimedias()[0], CRect(0, 0, 40, 40)).pixelColor(20, 20)));
    persons.ReleasePictureCaches();
    for (CPerson* person : {&anna, &karl}) {
        CMultimedia* picture = person->GetMultimedias()[0];
        EXPECT_FALSE(picture->GetThumbnail().HasBitmap());
        EXPECT_TRUE(IsBluish(Drawn(*picture, CRect(0, 0, 40, 40)).pixelColor(20, 20)));
    }
}

// The persons' caches are released by a walk over every person only while
// some item holds a picture: a wrong count of the items that hold one would
// leave an old picture drawn, or keep the walk from ever being skipped.
TEST(PicturesAndLinks, TheItemsHoldingPicturesAreCountedThroughLoadFreeAndDeletion)
{
    CPictureFolder folder;
    folder.Write(QStringLiteral("far.bmp"), 40, 40, Qt::red);
    ASSERT_FALSE(CMultimedia::AnyCachesHeld()) << "no earlier test may leave a picture loaded";
    CImageDC dc(10, 10);
    CPersons persons;
    CPerson anna(true);
    persons.Add(&anna);
    CMultimedia* kept = NewMultimedia();
    kept->SetFile(QStringLiteral("far.bmp"));
    anna.GetMultimedias().Add(kept);

    // Loaded twice, freed twice, a picture and its thumbnail: one item.
    ASSERT_TRUE(kept->LoadPicture(&dc));
    ASSERT_TRUE(kept->LoadThumbnail(&dc));
    ASSERT_TRUE(kept->LoadPicture(&dc));
    EXPECT_TRUE(CMultimedia::AnyCachesHeld());
    kept->FreePicture();
    EXPECT_TRUE(CMultimedia::AnyCachesHeld()) << "the thumbnail is still held";
    kept->FreeThumbnail();
    kept->FreeThumbnail();
    EXPECT_FALSE(CMultimedia::AnyCachesHeld());

    // An item deleted while it holds its picture is no longer counted; a
    // copy holds none; a file changed frees the picture.
    {
        auto other = std::make_unique<CMultimedia>();
        other->SetFile(QStringLiteral("far.bmp"));
        ASSERT_TRUE(other->LoadPicture(&dc));
        const CMultimedia copy(*other);
        EXPECT_FALSE(copy.GetPicture().HasBitmap());
        other->SetFile(QStringLiteral("mor.bmp"));
        EXPECT_FALSE(CMultimedia::AnyCachesHeld());
        other->SetFile(QStringLiteral("far.bmp"));
        ASSERT_TRUE(other->LoadPicture(&dc));
        EXPECT_TRUE(CMultimedia::AnyCachesHeld());
    }
    EXPECT_FALSE(CMultimedia::AnyCachesHeld());

    // The release still frees what a person holds.
    ASSERT_TRUE(kept->LoadPicture(&dc));
    persons.ReleasePictureCaches();
    EXPECT_FALSE(kept->GetPicture().HasBitmap());
    EXPECT_FALSE(CMultimedia::AnyCachesHeld());
}

TEST(PicturesAndLinks, LinkIconsByFileType)
{
    SetUpIconTheme();
    QTemporaryDir dir;
    const QString text = dir.path() + QStringLiteral("/brev.txt");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Kära mor,\n");
    }
    auto link = [](const QString& path) {
        auto item = std::make_unique<CMultimedia>();
        item->SetFile(path);
        item->SetDocumentFlag(1);
        return item;
    };
    auto image = [](const QIcon& icon, int edge) { return icon.pixmap(edge).toImage(); };
    const QMimeDatabase types;
    for (uint32_t sizeClass : {1u, 3u}) {
        const int edge = GetIconWidth(sizeClass);
        // A web or mail address: the desktop's icon for web pages.
        const QIcon html = QIcon::fromTheme(types.mimeTypeForName(QStringLiteral("text/html")).iconName());
        ASSERT_FALSE(html.isNull()) << "the Adwaita icon theme is installed by scripts/install-deps";
        for (const char* address : {"https://example.org/anor", "MAILTO:anna@example.org"}) {
            const QIcon icon = link(QString::fromLatin1(address))->GetIcon(sizeClass);
            ASSERT_FALSE(icon.isNull()) << address;
            EXPECT_EQ(image(icon, edge).size(), QSize(edge, edge));
            EXPECT_EQ(image(icon, edge), html.pixmap(edge).toImage().scaled(edge, edge)) << address;
        }
        // A document: the desktop's icon for its type.
        const QIcon textIcon = link(text)->GetIcon(sizeClass);
        const QIcon plain = QIcon::fromTheme(types.mimeTypeForFile(text).iconName());
        ASSERT_FALSE(textIcon.isNull());
        if (!plain.isNull()) {
            EXPECT_EQ(image(textIcon, edge), plain.pixmap(edge).toImage().scaled(edge, edge));
        }
        EXPECT_NE(image(textIcon, edge), image(LoadIconOfClass(IDI_DOCUMENT_NOT_FOUND, sizeClass), edge));
        // A document whose file is not there (or is a folder): the program's own icon.
        for (const QString& missing : {dir.path() + QStringLiteral("/saknas.pdf"), dir.path(),
                                       QStringLiteral("C:\\Dokument\\brev.doc")}) {
            const QIcon icon = link(missing)->GetIcon(sizeClass);
            ASSERT_FALSE(icon.isNull());
            EXPECT_EQ(image(icon, edge), image(LoadIconOfClass(IDI_DOCUMENT_NOT_FOUND, sizeClass), edge))
                << missing.toStdString();
        }
    }
    EXPECT_TRUE(link(text)->GetIcon(4).isNull());
}
