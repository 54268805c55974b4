// The pictures of the HTML5 site (JPEG files written once), the documents
// copied into it, and the photo pages.
#include "tests/web/html5/Html5PageSupport.h"
#include "tests/foundation/pictures/PictureFixtures.h"

#include "foundation/Exception.h"
#include "foundation/Resources.h"
#include "model/ModelIds.h"
#include "platform/MessageBoxService.h"
#include "reports/PhotoEntries.h"
#include "tests/common/SystemErrorTexts.h"
#include "tests/common/WithoutFilePowers.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMessageBox>
#include <QRegularExpression>
#include <QWidget>

#include <cerrno>
#include <deque>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Html5Test;

namespace {

// Each test gives persons of a small archive pictures or documents, calls the writers for
// thumbnails, document sections, person pages or photo pages, and compares the returned HTML with
// the files left in the site folder. One PageRun carries the state that the calls share: the set
// of written files and the picture map, by which a later person finds a file that an earlier one
// brought in. A person's file names are built from m_strTransientText, which the tests read after
// Prepare or a page run. Failed copies end in message boxes, and BoxAnswers plays the user there.
QSize JpegSize(const QString& path)
{
    // Without a format given, Qt detects it from the file's contents, so another kind of image
    // under a .jpg name fails the check below.
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "jpeg") << path.toStdString();
    // The size comes from the JPEG header; a file that cannot be read gives an invalid size, which
    // matches no expected one.
    return reader.size();
}

// Answers the message boxes with the buttons given, in order, and keeps
// their texts.
struct BoxAnswers {
    // Stands as the main window while this object lives; the destructor takes it back before the
    // member is destroyed.
    QWidget main;
    // Used up from the front, one for each box, so the order of the list is the order of the
    // questions.
    std::deque<Platform::BoxButton> answers;
    QStringList texts;
    // Runs while a box is open, before its button is pressed, so a test can change the disk
    // between a failed attempt and the answer to it.
    std::function<void()> beforeAnswer;
    BoxAnswers()
    {
        Platform::SetMainWindow(&main);
        // The responder holds this object's address, so it must be removed before the object goes;
        // the destructor does that.
        Platform::CMessageBoxService::SetResponder([this](QMessageBox& box) {
            texts << box.text();
            if (beforeAnswer)
                beforeAnswer();
            // The check returns from the lambda alone. It must come before front(), which is
            // undefined on an empty deque.
            ASSERT_FALSE(answers.empty()) << "an unexpected box: " << box.text().toStdString();
            Platform::CMessageBoxService::FindButton(box, answers.front())->click();
            answers.pop_front();
        });
    }
    ~BoxAnswers()
    {
        // Has to happen in the destructor's body: the members that the responder uses are
        // destroyed right after it.
        Platform::CMessageBoxService::SetResponder(nullptr);
        Platform::SetMainWindow(nullptr);
        // An answer left over means that fewer boxes came than the test foresaw, so tests need not
        // count them for that.
        EXPECT_TRUE(answers.empty());
    }
};

// The person's documents section when no copy was cancelled.
QString Documents(PageRun& page, const CPerson& person)
{
    QString html;
    // EXPECT and not ASSERT, because the function returns a value and ASSERT can return from void
    // functions only.
    EXPECT_TRUE(MakeHtml5DocumentsSection(page.run, person, html));
    return html;
}

} // namespace

// Calls the thumbnail writer directly with the stem \"pic\", so the outcome depends on the source
// format and size alone and not on a person's page.
TEST(Html5Pictures, EveryFormatBecomesAJpegFittedIntoTheMaximum)
{
    struct Case {
        const char* format;
        const char* file;
        int w, h;
        // The width is brought down to 500 and the height follows: 900 * 500 / 1200 = 375, and for
        // the tall picture 1200 * 500 / 900 = 666.67, cut to 666.
        QSize expected;
    };
    const Case cases[] = {
        {"JPEG", "a.jpg", 1200, 900, {500, 375}}, {"PNG", "a.png", 1200, 900, {500, 375}},
        {"GIF", "a.gif", 1200, 900, {500, 375}},  {"BMP", "a.bmp", 1200, 900, {500, 375}},
        {"TIFF", "a.tif", 1200, 900, {500, 375}}, {"JPEG", "tall.jpg", 900, 1200, {500, 666}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new run for each case, so that \"pic.jpg\" and the picture map of the case before play
        // no part.
        PageRun page;
        CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
        CMultimedia* picture = nullptr;
        // The format is a plain character pointer; wrapping it in QByteArray compares the
        // characters instead of the addresses.
        if (QByteArray(c.format) == "GIF" || QByteArray(c.format) == "TIFF") {
            // Qt writes neither; the picture tests' fixtures do.
            QByteArray bytes;
            if (QByteArray(c.format) == "GIF") {
                PictureFixtures::GifImageSpec spec;
                spec.nWidth = uint16_t(c.w);
                spec.nHeight = uint16_t(c.h);
                // One index per pixel, 1200 * 900 = 1,080,000 of them, each 1, which is within the
                // palette of two colours given below.
                spec.indexes.assign(size_t(c.w) * size_t(c.h), 1);
                bytes = PictureFixtures::MakeGif(spec, {0xFF0000, 0x00FF00});
            } else {
                // The 3 stands both in the call and in the buffer's size: three bytes per pixel,
                // 3,240,000 bytes for 1200 x 900.
                bytes = PictureFixtures::MakeTiff(uint32_t(c.w), uint32_t(c.h), 3,
                                                  std::vector<uint8_t>(size_t(c.w) * size_t(c.h) * 3, 0x80));
            }
            // The file lies in the picture folder while SetFile gets the bare name, so the writer
            // has to look the name up in that folder.
            QFile f(page.pictureDir.filePath(c.file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            // Closing flushes the bytes; the thumbnail is made from the file on disk further down.
            f.close();
            picture = NewMultimedia();
            picture->SetFile(c.file);
            anna->GetMultimedias().Add(picture);
        } else {
            picture = page.Picture(anna, c.file, c.w, c.h, c.format);
        }
        page.Prepare();
        // The returned name is the stem with \".jpg\" whatever the source was, so \"a.tif\" also
        // gives \"pic.jpg\".
        const QString name = WriteHtml5Thumbnail(*picture, "pic", *page.run.Written, *page.run.PictureMap);
        EXPECT_EQ(name, "pic.jpg");
        EXPECT_EQ(JpegSize(page.site.Path(name)), c.expected);
        // Being on disk is not enough: the set of written files must know the picture too.
        EXPECT_TRUE(page.run.Written->Contains("pic.jpg"));
        EXPECT_FALSE(picture->GetThumbnail().HasBitmap()) << "the thumbnail is released";
    }
}

// The file has a picture's name but holds text. The writer must not throw: it returns the usual
// name and puts a 150 x 150 JPEG there, so a page's link to the picture still leads to a file.
TEST(Html5Pictures, AnUnreadablePictureGivesThePlaceholder)
{
    PageRun page;
    CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
    {
        // The block closes the file, so its text is on disk before the writer looks at it.
        QFile f(page.pictureDir.filePath("trasig.jpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("inte en bild");
    }
    CMultimedia* broken = NewMultimedia();
    broken->SetFile("trasig.jpg");
    anna->GetMultimedias().Add(broken);
    EXPECT_EQ(WriteHtml5Thumbnail(*broken, "pic", *page.run.Written, *page.run.PictureMap), "pic.jpg");
    EXPECT_EQ(JpegSize(page.site.Path("pic.jpg")), QSize(150, 150));
}

// A site written again over an earlier picture that the writer may not read,
// or may not replace: the message names the files as the system does, and a
// refused copy names the person's picture file, not the writer's temporary.
TEST(Html5Pictures, AnEarlierPictureThatCannotBeReadOrReplacedIsNamed)
{
    struct Case {
        const char* what;
        // The rights set on the file already at the target: none at all in the first case, reading
        // without writing in the second.
        QFileDevice::Permissions earlier;
        // The message, given the picture file and the earlier picture.
        QString (*message)(const QString& picture, const QString& target);
    };
    const Case cases[] = {
        {"unreadable", QFileDevice::Permissions(),
         [](const QString&, const QString& target) {
             // Here the earlier file cannot even be opened for reading, so the message concerns
             // the target alone and leaves the picture out.
             return FormatResString2(40029, target, OvlTest::SystemErrorText(EACCES));
         }},
        {"read-only", QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther,
         [](const QString& picture, const QString& target) {
             // Here the earlier file can be read but not replaced, which is a failed copy: the
             // message names the source, the target and the reason.
             return FormatResString3(40016, picture, target, OvlTest::SystemErrorText(EACCES));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageRun page;
        CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
        CMultimedia* picture = page.Picture(anna, "a.bmp");
        page.Prepare();
        {
            // Put at the very name that the stem \"pic\" leads to, with bytes that differ from the
            // new picture's, so the writer cannot leave it as it is.
            QFile earlier(page.site.Path("pic.jpg"));
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("an earlier picture");
        }
        // Done after the file is closed, since the rights would otherwise hinder the test's own
        // writing.
        ASSERT_TRUE(QFile::setPermissions(page.site.Path("pic.jpg"), c.earlier));
        // On Unix a process with root's powers is not stopped by permission bits, and then no
        // EACCES would come. The object lives to the end of this pass and so covers the write
        // below.
        const OvlTest::CWithoutFilePowers asUser;
        try {
            WriteHtml5Thumbnail(*picture, "pic", *page.run.Written, *page.run.PictureMap);
            // Reached when the writer returns normally, which would mean that the refused file
            // went unreported.
            ADD_FAILURE() << "no error";
        } catch (const CException& e) {
            EXPECT_EQ(e.GetCode(), CException::FileError);
            // The whole text is compared, with full paths, so a temporary file's name in the
            // message would fail here.
            EXPECT_EQ(e.GetText().toStdString(),
                      c.message(page.pictureDir.filePath("a.bmp"), page.site.Path("pic.jpg")).toStdString());
        }
    }
}

// Anna and Bo have the same picture file and Eva has a built-in bitmap without a file. The pages
// are written in that order, so the JPEG takes its name from Anna.
TEST(Html5Pictures, ASharedPictureIsWrittenOnceUnderTheFirstPagesName)
{
    PageRun page;
    CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
    CPerson* bo = page.archive.Exported("Bo", CPerson::Man);
    page.Picture(anna, "Hus.bmp");
    // A separate object for the same file: the sharing must be found by what the picture refers
    // to, not by the object's address.
    CMultimedia* again = NewMultimediaCopy(*anna->GetMultimedias().GetAt(0));
    bo->GetMultimedias().Add(again);
    CMultimedia* sample = NewMultimedia();
    sample->m_nBuiltInBitmap = int32_t(IDB_SAMPLE_PORTRAIT);
    CPerson* eva = page.archive.Exported("Eva", CPerson::Woman);
    eva->GetMultimedias().Add(sample);

    const QString first = page.Page(anna);
    const QString jpeg = "p" + anna->m_strTransientText + "0.jpg";
    EXPECT_TRUE(first.contains("<img src=\"" + jpeg + "\""));
    // Kept to show that Bo's page, written next, does not write the JPEG again.
    const QDateTime written = QFileInfo(page.site.Path(jpeg)).lastModified();
    EXPECT_TRUE(page.Page(bo).contains("<img src=\"" + jpeg + "\""));
    // Bo's page links Anna's file, so no file under his own stem may appear.
    EXPECT_FALSE(page.site.Files().contains("p" + bo->m_strTransientText + "0.jpg"));
    EXPECT_EQ(QFileInfo(page.site.Path(jpeg)).lastModified(), written);

    const QString none = page.Page(eva);
    EXPECT_FALSE(none.contains("<img"));
    // The left-out picture must not leave a pair of empty paragraphs in its place.
    EXPECT_FALSE(none.contains("<p></p>\r\n<p></p>"));
    // Three persons with pictures give one JPEG: Anna's, shared by Bo, and none for Eva's built-in
    // bitmap.
    EXPECT_EQ(page.site.Files().filter(".jpg").size(), 1);
}

TEST(Html5Pictures, DocumentsAreCopiedUnderLowerCaseNames)
{
    PageRun page;
    CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
    QTemporaryDir docs;
    // Returns the full path of the new file. The QFile is closed when the lambda ends, so the
    // bytes are there before the document is used.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(docs.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return docs.filePath(name);
    };
    const QString brev = write("Brev.PDF", "%PDF brev");
    // A path with backslashes must still find the file, and the title's angle brackets must come
    // out escaped in the link.
    page.Document(anna, QString(brev).replace('/', '\\'), "Brev <1>");
    page.Document(anna, write("Karta.txt", "karta"), "");
    // A web address is linked as it stands and not copied; its & becomes &amp; in the attribute.
    page.Document(anna, "https://example.se/a?b=1&c=2", "Länk");
    // Names the archive may give that the site must not take.
    page.Document(anna, docs.path() + "/x/..", "Upp");
    // The site has a persons.html of its own, which a copy under that name would overwrite.
    page.Document(anna, write("persons.html", "inte listan"), "Lista");
    page.Prepare();
    // Comes after Prepare because the name needs Anna's stem. The capital P matters: in lower case
    // the name is that of her own page.
    page.Document(anna, write("P" + anna->m_strTransientText + ".html", "sida"), "Sida");
    // Has the form of the names given to a person's pictures, such as the one ending in 0.jpg for
    // the first.
    page.Document(anna, write("p" + anna->m_strTransientText + "3.jpg", "bild"), "Bild");

    const QString html = Documents(page, *anna);
    EXPECT_TRUE(html.contains("<a href=\"brev.pdf\" target=\"_blank\">Brev &lt;1&gt;</a>"));
    EXPECT_EQ(page.site.Bytes("brev.pdf"), "%PDF brev");
    EXPECT_TRUE(html.contains("<a href=\"karta.txt\" target=\"_blank\">Karta.txt</a>")) << "the name stands for a title";
    EXPECT_TRUE(html.contains("<a href=\"https://example.se/a?b=1&amp;c=2\" target=\"_blank\">Länk</a>"));
    // A refused document keeps its title as plain text, without a link.
    for (const char* refused : {"Upp", "Lista", "Sida", "Bild"})
        EXPECT_TRUE(html.contains(QString("<div><div>") + refused + "</div></div>")) << refused;
    // Seven documents leave two files: the web address is not copied, and the four refused ones
    // are left out.
    EXPECT_EQ(page.site.Files(), QStringList({"brev.pdf", "karta.txt"}));
    EXPECT_TRUE(page.run.Written->Contains("brev.pdf"));

    // A second run finds the same bytes and leaves the copy alone; a
    // document kept in the site's folder itself is not destroyed.
    QFile::setPermissions(page.site.Path("brev.pdf"), QFile::ReadOwner);
    // Identical HTML also means the same name: the copy from the first call is recognised and no
    // brev-2.pdf is made.
    EXPECT_EQ(Documents(page, *anna), html);
    // In this run the source and the target are one and the same file.
    PageRun inFolder;
    CPerson* eva = inFolder.archive.Exported("Eva", CPerson::Woman);
    {
        QFile f(inFolder.site.Path("egen.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("egen");
    }
    inFolder.Document(eva, inFolder.site.Path("egen.txt"), "Egen");
    inFolder.Prepare();
    EXPECT_TRUE(Documents(inFolder, *eva).contains("href=\"egen.txt\""));
    // Opening the target for writing would empty the source before it was read, so the contents
    // are checked and not just the link.
    EXPECT_EQ(inFolder.site.Bytes("egen.txt"), "egen");
}

TEST(Html5Pictures, AFailedCopyIsAsked)
{
    struct Case {
        const char* name;
        // Given to the boxes in this order; a case with two answers expects two boxes.
        std::vector<Platform::BoxButton> answers;
        bool appears; // the file appears before the first answer
        // Whether the document ends up in the folder with a link to it; if not, and the run goes
        // on, the title stands alone.
        bool copied;
        bool cancelled;
    };
    using Platform::BoxButton;
    // Retry tries the copy again and asks again if that fails, so \"retry, then ok\" meets two
    // boxes. Ok gives up this document but not the page; Cancel gives up the page as well.
    const Case cases[] = {
        {"retry after the file appeared", {BoxButton::Retry}, true, true, false},
        {"ok goes on without a link", {BoxButton::Ok}, false, false, false},
        {"retry, then ok", {BoxButton::Retry, BoxButton::Ok}, false, false, false},
        {"cancel", {BoxButton::Cancel}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageRun page;
        CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
        QTemporaryDir docs;
        const QString missing = docs.filePath("Saknas.txt");
        page.Document(anna, missing, "Saknas");
        GetHTML5Options().ExportDocuments = true;
        // Made inside the loop and after the trace, so answers left over are reported under the
        // case they belong to.
        BoxAnswers boxes;
        boxes.answers.assign(c.answers.begin(), c.answers.end());
        // The file must be made while the box is open: earlier, the first attempt would succeed
        // and no box would come.
        if (c.appears)
            boxes.beforeAnswer = [&] {
                QFile f(missing);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("nu");
            };
        page.Prepare();
        // A document given up with Ok still counts as success; the result is false for Cancel.
        EXPECT_EQ(WriteHtml5PersonPage(page.run, *anna), !c.cancelled);
        const QString html = page.site.Text("p" + anna->m_strTransientText + ".html");
        if (c.cancelled) {
            // Cancel in the box also marks the progress dialog, by which the rest of a run can see
            // it.
            EXPECT_TRUE(page.progress.IsCancelled());
            EXPECT_FALSE(page.site.Files().contains("p" + anna->m_strTransientText + ".html"))
                << "the page is not written";
        } else {
            // The link has the lower-case file name, \"saknas.txt\", while the title keeps its
            // capital.
            EXPECT_EQ(html.contains("<a href=\"saknas.txt\" target=\"_blank\">Saknas</a>"), c.copied);
            EXPECT_EQ(html.contains("<div><div>Saknas</div></div>"), !c.copied);
        }
        EXPECT_EQ(page.site.Files().contains("saknas.txt"), c.copied);
        // Stops the test before texts[0] is read from an empty list.
        ASSERT_FALSE(boxes.texts.isEmpty());
        EXPECT_TRUE(boxes.texts[0].startsWith("Kan inte kopiera " + missing + " till " + page.site.Folder()))
            << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains("Orsak: "));
    }
}

TEST(Html5Pictures, CancelStopsTheRunAtOnce)
{
    // Two documents of one person that cannot be copied: the question comes
    // once, and Cancel ends the run with no page after it.
    PageRun page;
    GetHTML5Options().ExportDocuments = true;
    CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
    CPerson* eva = page.archive.Exported("Eva", CPerson::Woman);
    page.Document(anna, "/nowhere/at/all.txt", "Borta");
    page.Document(anna, "/nowhere/else.txt", "Också borta");
    BoxAnswers boxes;
    // One answer for two failing documents: a second box would find the list empty and fail the
    // test.
    boxes.answers = {Platform::BoxButton::Cancel};
    EXPECT_FALSE(page.archive.Generate());
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join("\n").toStdString();
    // The box is about the first document, so the copying follows the order in which they were
    // added.
    EXPECT_TRUE(boxes.texts[0].startsWith("Kan inte kopiera /nowhere/at/all.txt till ")) << boxes.texts[0].toStdString();
    // Anna's page is dropped although her section had begun, and Eva's is not started.
    for (const CPerson* person : {anna, eva})
        EXPECT_FALSE(page.site.Files().contains("p" + person->m_strTransientText + ".html"));
    // These two files belong to the steps after the persons' pages, so their absence shows that
    // the run ended there.
    EXPECT_FALSE(page.site.Files().contains("gendex.txt"));
    EXPECT_FALSE(page.site.Files().contains("style.css"));
}

TEST(Html5Pictures, DocumentLinksAreFilesOfTheSite)
{
    PageRun page;
    CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
    CPerson* bo = page.archive.Exported("Bo", CPerson::Man);
    // Stored paths from someone else's file that name no file here.
    const QStringList schemes = {"javascript:alert(1)", "JaVaScRiPt:x", "data:text/html,x", "vbscript:x"};
    // With an empty title the file name is shown instead: \"data:text/html,x\" gives \"html,x\",
    // the part after the last slash.
    for (const QString& path : schemes)
        page.Document(anna, path, "");
    // A file whose name would read as a scheme, copied.
    QTemporaryDir docs;
    // A colon is allowed in a file name on Unix, so this file can exist, unlike those of the paths
    // above.
    const QString colon = docs.filePath("javascript:alert(2)");
    {
        QFile f(colon);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kolon");
    }
    page.Document(anna, colon, "Kolon");
    page.Document(anna, "https://example.se/brev", "Länk");
    // The same unreadable file on another page is not asked about again.
    page.Document(bo, schemes[0], "Igen");
    page.Prepare();
    BoxAnswers boxes;
    // Four answers for the four missing files. The colon file is copied, the web address is not,
    // and Bo's repeated path raises no new box.
    boxes.answers.assign(schemes.size(), Platform::BoxButton::Ok);
    const QString html = Documents(page, *anna) + Documents(page, *bo);

    // Each names the file it looked for in the picture folder.
    ASSERT_EQ(boxes.texts.size(), schemes.size());
    // The boxes come in the order of the documents, so the text at i belongs to the path at i.
    for (int i = 0; i < schemes.size(); ++i)
        EXPECT_TRUE(boxes.texts[i].startsWith("Kan inte kopiera " + page.pictureDir.filePath(schemes[i]) + " till " +
                                              page.site.Folder()))
            << boxes.texts[i].toStdString();
    // What a browser would take for a scheme: a letter, then letters, digits, plus, dot or hyphen,
    // up to a colon.
    const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    QStringList hrefs;
    for (const QRegularExpressionMatch& m : QRegularExpression("href=\"([^\"]*)\"").globalMatch(html))
        hrefs << m.captured(1);
    // Two links in both sections together: none of the four scheme-like paths becomes a link. In
    // the copied file's link the colon is written %3A.
    EXPECT_EQ(hrefs, QStringList({"javascript%3Aalert(2)", "https://example.se/brev"})) << html.toStdString();
    // The % is not a character of a scheme, so \"javascript%3Aalert(2)\" reads as a relative file
    // name.
    EXPECT_FALSE(scheme.match(hrefs[0]).hasMatch());
    // The encoding belongs to the link; on disk the copy keeps its colon.
    EXPECT_EQ(page.site.Bytes("javascript:alert(2)"), "kolon");
    for (const char* title : {"javascript:alert(1)", "JaVaScRiPt:x", "html,x", "vbscript:x", "Igen"})
        EXPECT_TRUE(html.contains(QString("<div><div>") + title + "</div></div>")) << title;
}

TEST(Html5Pictures, SameNamedDocumentsAreKeptApart)
{
    PageRun page;
    QTemporaryDir docs;
    // Makes the folder and a Brev.pdf in it; the bytes differ for each folder so that the copies
    // can be told apart afterwards.
    const auto file = [&](const QString& folder, const QByteArray& bytes) {
        QDir(docs.path()).mkdir(folder);
        QFile f(docs.filePath(folder + "/Brev.pdf"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return docs.filePath(folder + "/Brev.pdf");
    };
    CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
    CPerson* bo = page.archive.Exported("Bo", CPerson::Man);
    CPerson* eva = page.archive.Exported("Eva", CPerson::Woman);
    page.Document(anna, file("a", "annas brev"), "");
    page.Document(bo, file("b", "bos brev"), "");
    page.Document(bo, file("c", "tredje brevet"), "");
    // Anna's letter again, by another path to the same file.
    page.Document(eva, docs.filePath("b/../a/Brev.pdf"), "");
    page.Prepare();
    // Each call copies that person's documents, so the order of the calls below decides who gets
    // the plain name.
    const auto href = [&](CPerson* person) {
        const QString html = Documents(page, *person);
        QStringList hrefs;
        for (const QRegularExpressionMatch& m : QRegularExpression("href=\"([^\"]*)\"").globalMatch(html))
            hrefs << m.captured(1);
        return hrefs;
    };
    EXPECT_EQ(href(anna), QStringList({"brev.pdf"}));
    // The number goes before the extension and starts at 2: the name brev.pdf is taken by Anna,
    // then brev-2.pdf by Bo's first letter.
    EXPECT_EQ(href(bo), QStringList({"brev-2.pdf", "brev-3.pdf"}));
    // The path \"b/../a/Brev.pdf\" leads to Anna's file, so Eva gets the existing copy and no
    // brev-4.pdf.
    EXPECT_EQ(href(eva), QStringList({"brev.pdf"}));
    EXPECT_EQ(page.site.Bytes("brev.pdf"), "annas brev");
    EXPECT_EQ(page.site.Bytes("brev-2.pdf"), "bos brev");
    EXPECT_EQ(page.site.Bytes("brev-3.pdf"), "tredje brevet");
    EXPECT_TRUE(page.run.Written->Contains("brev-3.pdf"));
}

TEST(Html5Pictures, PhotoPagesOfTwentyFourPictures)
{
    PageRun page;
    GetHTML5Options().ExportDocuments = false;
    std::vector<CPerson*> persons;
    // Of the 28 persons number 1 shares the picture of number 0, which gives 27 pictures. Pages
    // are written for numbers 0 to 25, and they have 25 different pictures: 24 on the first photo
    // page and 1 on the second.
    for (int i = 0; i < 28; ++i) {
        CPerson* p = page.archive.Exported("P" + QString::number(i), CPerson::Man);
        persons.push_back(p);
        if (i == 1) {
            // The first picture, shared by a second person.
            p->GetMultimedias().Add(NewMultimediaCopy(*persons[0]->GetMultimedias().GetAt(0)));
            continue;
        }
        CMultimedia* picture = page.Picture(p, "b" + QString::number(i) + ".bmp", 8, 6);
        if (i == 0)
            picture->SetNote(Note("Bildtext", "HEMLIG"));
    }
    page.Prepare();
    // The last two persons' pages are not written: their pictures are not
    // paged, and no page is counted for them.
    for (int i = 0; i < 26; ++i)
        ASSERT_TRUE(WriteHtml5PersonPage(page.run, *persons[size_t(i)]));
    // Runs after the persons' pages because it pages the pictures that they brought into the run.
    ASSERT_TRUE(WriteHtml5PhotoPages(page.run));

    const QString one = page.site.Text("photos1.html");
    const QString two = page.site.Text("photos2.html");
    EXPECT_EQ(one.count("<img "), 24);
    EXPECT_EQ(two.count("<img "), 1);
    EXPECT_FALSE(page.site.Files().contains("photos3.html"));
    for (const QString& text : {one, two}) {
        // The page itself stands in the pagination as plain text, the other one as a link.
        EXPECT_TRUE(text.contains("href=\"photos1.html\"") || text.contains("<span>1</span>"));
        EXPECT_TRUE(text.contains("href=\"photos2.html\"") || text.contains("<span>2</span>"));
        EXPECT_FALSE(text.contains("photos3.html"));
    }
    const QString shared = "<img src=\"p" + persons[0]->m_strTransientText + "0.jpg\"";
    // Two persons have this picture, yet it takes one place on the photo pages.
    EXPECT_EQ((one + two).count(shared), 1);
    // One caption, then a link for each person with the picture, in the order in which their pages
    // were written.
    EXPECT_TRUE((one + two).contains("<p>Bildtext</p>\r\n<p></p>\r\n<a href=\"p" + persons[0]->m_strTransientText +
                                     ".html\">P0 Ek</a><br>\r\n<a href=\"p" + persons[1]->m_strTransientText + ".html\">"))
        << one.toStdString();
    // The second part of the note must not reach the photo pages.
    EXPECT_FALSE((one + two).contains("HEMLIG"));
    // Without date and note, no caption paragraph.
    const QString plain = "onclick='onClickPhoto(this)'>          <a href=\"p" + persons[2]->m_strTransientText + ".html\">";
    // The person's link follows straight after the picture's tag, with no paragraph between.
    EXPECT_TRUE((one + two).contains(plain)) << two.toStdString();
}

TEST(Html5Pictures, Pagination)
{
    // A single page needs no pagination, not even an empty div.
    EXPECT_EQ(MakeHtml5PhotoPagination(1, 1), "");
    EXPECT_EQ(MakeHtml5PhotoPageName(12), "photos12.html");
    const QString first = MakeHtml5PhotoPagination(1, 3);
    // From page 1 of 3, > leads to 2 and >> to 3; there are no links backwards, as there is
    // nothing before it.
    EXPECT_EQ(first, "      <div class=\"photos_pagination\">\r\n"
                     "        <span>1</span>\r\n"
                     "        <a href=\"photos2.html\">2</a>\r\n"
                     "        <a href=\"photos3.html\">3</a>\r\n"
                     "        <a href=\"photos2.html\">&gt;</a>\r\n"
                     "        <a href=\"photos3.html\">&gt;&gt;</a>\r\n"
                     "      </div>\r\n");
    const QString last = MakeHtml5PhotoPagination(3, 3);
    EXPECT_TRUE(last.contains("<a href=\"photos1.html\">&lt;&lt;</a>\r\n        <a href=\"photos2.html\">&lt;</a>"));
    EXPECT_TRUE(last.contains("<span>3</span>"));
    // On the last page the forward arrows are gone. The tags have a bare >, so the escaped form
    // can come from an arrow alone.
    EXPECT_FALSE(last.contains("&gt;"));
}

TEST(Html5Pictures, AFolderThatCannotTakeThePictureEndsTheRun)
{
    PageRun page;
    CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
    page.Picture(anna, "a.bmp");
    page.Prepare();
    // A folder under the picture's own file name, which no file can replace. It needs the stem and
    // so comes after Prepare.
    ASSERT_TRUE(QDir(page.site.Folder()).mkdir("p" + anna->m_strTransientText + "0.jpg"));
    // Unlike a document that cannot be copied, a picture that cannot be written raises an
    // exception and no question.
    EXPECT_THROW(WriteHtml5PersonPage(page.run, *anna), CException);
    // The picture is written before the page that shows it, so the failure leaves no page with a
    // dead link.
    EXPECT_FALSE(page.site.Files().contains("p" + anna->m_strTransientText + ".html"));
}
