// The picture column of the framed person pages with its JPEG files (each
// source file once a run), and the documents copied into the site.
#include "tests/web/frames/FramedPageSupport.h"

#include "foundation/Exception.h"
#include "model/EventType.h"
#include "tests/common/SystemErrorTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#include <cerrno>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace FramedTest;

namespace {

// Checks that the file really is a JPEG and returns its size in pixels. A missing file fails the
// format check and gives an invalid size, so a comparison with the expected size fails as well.
QSize JpegSize(const QString& path)
{
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "jpeg") << path.toStdString();
    return reader.size();
}

// Returns the picture column of a person page, from just after the cell before it up to the end of
// its table, or an empty string when there is none. The 7 skipped characters are "</td>" and its
// line break, so the first lines that are not empty are "<td>" and "<table>".
QString Column(const QString& page)
{
    const qsizetype at = page.indexOf("</td>\r\n\r\n\r\n<td>\r\n<table>\r\n");
    return at < 0 ? QString() : page.mid(at + 7, page.indexOf("</table>", at) - at - 7);
}

} // namespace

TEST(FramedPictures, AllPicturesWithSpacersAndBothCellForms)
{
    for (const bool originals : {false, true}) {
        SCOPED_TRACE(originals);
        PageRun run;
        // The option for the first picture is off, so all three pictures on the page come from
        // ExportAllPhotos.
        GetHTMLOptions().ExportFirstPhoto = false;
        GetHTMLOptions().ExportAllPhotos = true;
        GetHTMLOptions().ExportOriginalPhotos = originals;
        CPerson* anna = run.archive.Exported("Anna", CPerson::Woman);
        run.Picture(anna, "a.bmp", 1200, 900);
        // A document lies between the pictures to show that it takes no number: the files below
        // are still 0, 1 and 2, and the column has no row for it.
        run.Document(anna, "/nowhere/brev.txt", "Brev");
        run.Picture(anna, "b.bmp", 101, 50)->SetNote(Note("Vid <sjön>"));
        run.Picture(anna, "c.bmp", 40, 30);
        const QString page = run.Page(anna);
        const QString stem = anna->m_strTransientText;
        const QStringList lines = Column(page).split("\r\n", Qt::SkipEmptyParts);
        // Two opening lines, two rows for each of the three pictures, and a spacer after the first
        // and the second. The pictures are thus at 2, 5 and 8, their notes at 3, 6 and 9, and the
        // spacers at 4 and 7.
        ASSERT_EQ(lines.size(), 2 + 3 * 2 + 2) << page.toStdString();
        EXPECT_EQ(lines[4].toStdString(), "<tr><td>&nbsp;</td></tr>");
        EXPECT_EQ(lines[7].toStdString(), "<tr><td>&nbsp;</td></tr>");
        // A picture without a note keeps its note row, only empty, so each picture takes the same
        // number of rows.
        EXPECT_EQ(lines[3].toStdString(), "<tr><td></td></tr>");
        EXPECT_EQ(lines[6].toStdString(), "<tr><td>Vid &lt;sjön&gt;</td></tr>");
        // The large picture is brought down to a width of 120 with its proportions kept, 1200 by
        // 900 becoming 120 by 90. The one of 40 by 30 is not enlarged.
        const QString sizes[][2] = {{"120", "90"}, {"102", "50"}, {"40", "30"}};
        for (int i = 0; i < 3; ++i) {
            const QString key = stem + QString::number(i);
            const QString cell = lines[2 + 3 * i];
            // With originals the small picture links to the large one and carries its own size.
            // Without them there is no link and no size, and the cell's width is written with
            // "px".
            if (originals)
                EXPECT_EQ(cell.toStdString(), ("<tr><td width='120'><a href='p" + key + "o.jpg'><img src='p" + key +
                                               ".jpg' width='" + sizes[i][0] + "' height='" + sizes[i][1] +
                                               "' alt=''/></a></td></tr>")
                                                  .toStdString());
            else
                EXPECT_EQ(cell.toStdString(),
                          ("<tr><td width='120px'><img src='p" + key + ".jpg' alt=''/></td></tr>").toStdString());
            // The size of the file itself is checked, not only the size the page claims.
            EXPECT_EQ(JpegSize(run.site.Path("p" + key + ".jpg")), QSize(sizes[i][0].toInt(), sizes[i][1].toInt()));
            EXPECT_EQ(QFileInfo::exists(run.site.Path("p" + key + "o.jpg")), originals);
        }
        // The large file is a JPEG as well, though the source is a bitmap, and it keeps all its
        // pixels.
        if (originals) {
            EXPECT_EQ(JpegSize(run.site.Path("p" + stem + "0o.jpg")), QSize(1200, 900));
        }
    }
}

TEST(FramedPictures, OneFileAPictureTheFirstNameKept)
{
    // Two rules meet here: a source file is exported once a run however many persons show it, and
    // the name it got first is used from then on. The chart is therefore written before any page.
    PageRun run;
    GetHTMLOptions().ExportOriginalPhotos = true;
    g_diagramSettings.m_bShowPhoto = true;
    CPerson* far = run.archive.Exported("Far", CPerson::Man);
    CPerson* anna = run.archive.Exported("Anna", CPerson::Woman);
    CPerson* eva = run.archive.Exported("Eva", CPerson::Woman);
    run.archive.Family(far, nullptr, {anna});
    run.Picture(far, "far.bmp");
    // Anna and Eva have separate picture entries that point to the same source file.
    run.Picture(anna, "same.bmp");
    run.Picture(eva, "same.bmp");
    run.Prepare();
    // The child's chart exports the child's and the father's pictures first:
    // their files are named with two p's, and the pages keep those names.
    WritePersonPedigreeChart(run.html, run.archive.job, *anna);
    // The key already begins with a p and the link puts another before it, which gives the two p's
    // of a file that was first exported for a chart.
    const QString farKey = "p" + far->m_strTransientText + "0";
    EXPECT_TRUE(run.site.Text("a" + anna->m_strTransientText + ".html")
                    .contains("<td><a href='p" + farKey + "o.jpg'><img src='p" + farKey + ".jpg' alt=''/></a></td>"));
    // Had the page been written first, the name would have had one p. Here it takes over the
    // chart's file.
    EXPECT_TRUE(run.Page(far).contains("<img src='p" + farKey + ".jpg'"));
    const QString annaPage = run.Page(anna);
    const QString evaPage = run.Page(eva);
    const QString annaFile = "pp" + anna->m_strTransientText + "0.jpg";
    EXPECT_TRUE(annaPage.contains("<img src='" + annaFile + "'"));
    EXPECT_TRUE(evaPage.contains("<img src='" + annaFile + "'"));
    // Eva is not in the chart and her page comes last, yet her picture makes no file under her own
    // name.
    EXPECT_FALSE(QFileInfo::exists(run.site.Path("p" + eva->m_strTransientText + "0.jpg")));
    QStringList jpegs = run.site.Files().filter(".jpg");
    // Two source files, each with a small and a large JPEG, make four. A second export of the
    // shared picture would give six.
    EXPECT_EQ(jpegs.size(), 4) << jpegs.join(' ').toStdString();
    // Every picture's thumbnail was released after its export.
    for (CPerson* p : {far, anna, eva})
        EXPECT_FALSE(p->GetFirstPhoto()->GetThumbnail().HasBitmap());
}

TEST(FramedPictures, BuiltInPictureAndNoPictureGiveNoColumn)
{
    PageRun run;
    CPerson* anna = run.archive.Exported("Anna", CPerson::Woman);
    CMultimedia* sample = NewMultimedia();
    // This picture is known by a number in the program and has no file to export.
    sample->m_nBuiltInBitmap = 456;
    anna->GetMultimedias().Add(sample);
    CPerson* eva = run.archive.Exported("Eva", CPerson::Woman);
    run.Document(eva, "/nowhere/brev.txt", "Brev");
    // A stored path that leads out of the picture folder names no file.
    CPerson* per = run.archive.Exported("Per", CPerson::Man);
    CMultimedia* outside = NewMultimedia();
    outside->SetFile("..\\..\\hemlig.bmp");
    per->GetMultimedias().Add(outside);
    for (CPerson* p : {anna, eva, per}) {
        const QString page = run.Page(p);
        EXPECT_FALSE(page.contains("<img")) << page.toStdString();
        // Leaving out the column must not leave an empty table row behind.
        EXPECT_FALSE(page.contains("<tr></tr>"));
        // The person's cell is followed directly by the end of the row and the table, so no empty
        // picture cell is left either.
        EXPECT_TRUE(page.contains("</td>\r\n</tr>\r\n</table>\r\n</div>")) << page.toStdString();
    }
    // Nor does a chart box show them.
    g_diagramSettings.m_bShowPhoto = true;
    EXPECT_EQ(BuildBoxPictureCell(run.html, anna), QString());
    EXPECT_EQ(BuildBoxPictureCell(run.html, per), QString());
    // Checked last, after three pages and two chart boxes, so it covers them all.
    EXPECT_TRUE(run.site.Files().filter(".jpg").isEmpty());
}

TEST(FramedPictures, AFolderWhereAPictureOrPageGoesEndsTheRun)
{
    // One name for each kind of file in the way: Anna's picture, her page and her chart.
    for (const char* blocked : {"p%10.jpg", "p%1.html", "a%1.html"}) {
        SCOPED_TRACE(blocked);
        PageRun run;
        CPerson* far = run.archive.Exported("Far", CPerson::Man);
        CPerson* anna = run.archive.Exported("Anna", CPerson::Woman);
        run.archive.Family(far, nullptr, {anna});
        run.Picture(anna, "a.bmp");
        run.Prepare();
        // replace puts the text in for the two characters %1 and leaves the rest, so "p%10.jpg"
        // becomes p, the person's text and 0.jpg. With arg() the same pattern would be read as
        // place number 10.
        const QString name = QString(blocked).replace("%1", anna->m_strTransientText);
        // A folder of that name makes writing the file fail whatever rights the user has.
        ASSERT_TRUE(QDir(run.site.Folder()).mkdir(name));
        try {
            run.archive.Export();
            // Without this line a run that finished without an exception would pass the test.
            ADD_FAILURE() << "no error";
        } catch (const CException& e) {
            // An error in writing the site's own files ends the run with an exception. This
            // differs from a document that cannot be copied, where the user is asked and may go
            // on.
            EXPECT_EQ(e.GetCode(), CException::FileError);
            // The page writer cannot create the file; the picture writer
            // cannot copy its picture over the folder standing in its place.
            EXPECT_TRUE(e.GetText().startsWith(name.endsWith(".jpg") ? "Kan inte kopiera" : "Kan inte skapa filen"))
                << e.GetText().toStdString();
            EXPECT_TRUE(e.GetText().contains(name)) << e.GetText().toStdString();
        }
        // The files written before stay; the run wrote nothing after the error.
        EXPECT_TRUE(run.site.Files().contains("personlist.html"));
        // The father comes before Anna in the run, so his page was finished when her file failed.
        // gendex.txt belongs to the end of the run and is not reached.
        EXPECT_TRUE(run.site.Files().contains("p" + far->m_strTransientText + ".html"));
        EXPECT_FALSE(run.site.Files().contains("gendex.txt"));
    }
}

TEST(FramedDocuments, CopiedInLowerCaseAndReservedNamesRefused)
{
    PageRun run;
    GetHTMLOptions().ExportDocuments = true;
    QTemporaryDir docs;
    // Writes a small file in the temporary folder and returns its full path, ready to be stored as
    // a document.
    const auto file = [&](const QString& name, const QByteArray& bytes) {
        QFile f(docs.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return docs.filePath(name);
    };
    CPerson* anna = run.archive.Exported("Anna", CPerson::Woman);
    run.Prepare();
    // In lower case this is the name of Anna's own page. As documents are copied under lower case
    // names, the copy would land on the page itself.
    const QString ownPage = "P" + anna->m_strTransientText + ".HTML";
    // The copy and the link are in lower case, while the text shown falls back to the file's name
    // as it was written because the document has none of its own.
    run.Document(anna, file("Brev.PDF", "pdf"), "");
    run.Document(anna, file("Style.css", "evil"), "Stil <b>");
    run.Document(anna, file(ownPage, "evil"), "Sida");
    // What follows the last backslash is two dots, which is a folder and no file name. The row
    // keeps its text but gets no link.
    run.Document(anna, "C:\\Arkiv\\..", "Prickar");
    // A web address is linked as it stands and not copied, with the ampersand and the quotes
    // escaped so that they cannot end the attribute.
    run.Document(anna, "http://example.org/a?b=1&c='2'", "Webb");
    // The site gets a style sheet with known content, so that a copy on top of it would show
    // below.
    QFile old(run.site.Path("style.css"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("own");
    old.close();
    const QString page = run.Page(anna);
    const QString rows = page.mid(page.indexOf("<h2>Dokument</h2>"));
    EXPECT_TRUE(rows.contains("<tr><td><a href='brev.pdf' target='_new'>Brev.PDF</a></td></tr>")) << rows.toStdString();
    EXPECT_EQ(run.site.Bytes("brev.pdf"), "pdf");
    EXPECT_TRUE(rows.contains("<tr><td>Stil &lt;b&gt;</td></tr>"));
    EXPECT_TRUE(rows.contains("<tr><td>Sida</td></tr>"));
    EXPECT_TRUE(rows.contains("<tr><td>Prickar</td></tr>"));
    EXPECT_TRUE(rows.contains("<a href='http://example.org/a?b=1&amp;c=&#39;2&#39;' target='_new'>Webb</a>"))
        << rows.toStdString();
    EXPECT_EQ(run.site.Bytes("style.css"), "own");
    // The copy is entered in the list of written files like the pages, under the name it has in
    // the site.
    EXPECT_TRUE(run.html.GetWrittenFiles().Contains("brev.pdf"));
    // The heading shows that the page was written and not replaced by the document of the same
    // name.
    EXPECT_TRUE(run.site.Text(ownPage.toLower()).contains("<h1>"));
}

namespace {

// The links of the page's documents section.
QStringList DocumentLinks(const QString& page)
{
    // A page without a documents section gives no links. The search stops at the end of the
    // section's table, so links further down are not counted.
    const qsizetype at = page.indexOf("<h2>Dokument</h2>");
    const QString rows = at < 0 ? QString() : page.mid(at, page.indexOf("</table>", at) - at);
    QStringList hrefs;
    // The pattern takes all up to the next single quote; a quote within an address is escaped on
    // the page and does not end it.
    for (const QRegularExpressionMatch& m : QRegularExpression("href='([^']*)'").globalMatch(rows))
        hrefs << m.captured(1);
    return hrefs;
}

} // namespace

TEST(FramedDocuments, LinksAreFilesOfTheSite)
{
    PageRun run;
    GetHTMLOptions().ExportDocuments = true;
    CPerson* anna = run.archive.Exported("Anna", CPerson::Woman);
    // Addresses that a browser would run or show as content, one of them in mixed case. They are
    // treated as file names, and as no such files exist they get no link.
    const QStringList schemes = {"javascript:alert(1)", "JaVaScRiPt:x", "data:text/html,x", "vbscript:x"};
    for (const QString& path : schemes)
        run.Document(anna, path, "");
    QTemporaryDir docs;
    // A real file whose name looks like a script address. It may be copied, but its link must not
    // be read as one.
    const QString colon = docs.filePath("javascript:alert(2)");
    {
        QFile f(colon);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kolon");
    }
    run.Document(anna, colon, "Kolon");
    run.Document(anna, "mailto:anna@example.se", "Post");
    BoxAnswers boxes;
    // One answer for each of the four that cannot be found. The real file and the mail address
    // must not ask anything.
    boxes.answers.assign(schemes.size(), Platform::BoxButton::Ok);
    const QString page = run.Page(anna);
    // Each names the file it looked for in the picture folder.
    ASSERT_EQ(boxes.texts.size(), schemes.size());
    for (int i = 0; i < schemes.size(); ++i)
        EXPECT_TRUE(boxes.texts[i].startsWith("Kan inte kopiera " + run.pictureDir.filePath(schemes[i]) + " till " +
                                              run.site.Folder()))
            << boxes.texts[i].toStdString();
    // The colon is written as %3A, which makes the browser look for a file in the site instead of
    // taking the part before it as a scheme. The mail address is linked unchanged.
    EXPECT_EQ(DocumentLinks(page), QStringList({"javascript%3Aalert(2)", "mailto:anna@example.se"}))
        << page.toStdString();
    EXPECT_EQ(run.site.Bytes("javascript:alert(2)"), "kolon");
    // With no text of its own and no link, the document is still listed by its path.
    EXPECT_TRUE(page.contains("<tr><td>vbscript:x</td></tr>"));
}

TEST(FramedDocuments, SameNamedDocumentsAreKeptApart)
{
    PageRun run;
    GetHTMLOptions().ExportDocuments = true;
    QTemporaryDir docs;
    // Makes a folder and puts a Brev.pdf in it, so the files differ in folder and content but
    // share their name.
    const auto file = [&](const QString& folder, const QByteArray& bytes) {
        QDir(docs.path()).mkdir(folder);
        QFile f(docs.filePath(folder + "/Brev.pdf"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return docs.filePath(folder + "/Brev.pdf");
    };
    CPerson* anna = run.archive.Exported("Anna", CPerson::Woman);
    CPerson* bo = run.archive.Exported("Bo", CPerson::Man);
    CPerson* eva = run.archive.Exported("Eva", CPerson::Woman);
    run.Document(anna, file("a", "annas brev"), "");
    run.Document(bo, file("b", "bos brev"), "");
    // Another way of writing the path to Anna's document. It must be seen as the same file, or Eva
    // would get a third copy.
    run.Document(eva, docs.filePath("b/../a/Brev.pdf"), "");
    // The order of the pages decides the names: Anna's comes first and takes the plain one, Bo's
    // different file gets -2, and Eva's is found to be copied already.
    EXPECT_EQ(DocumentLinks(run.Page(anna)), QStringList({"brev.pdf"}));
    EXPECT_EQ(DocumentLinks(run.Page(bo)), QStringList({"brev-2.pdf"}));
    EXPECT_EQ(DocumentLinks(run.Page(eva)), QStringList({"brev.pdf"}));
    // The contents show that the second file did not overwrite the first.
    EXPECT_EQ(run.site.Bytes("brev.pdf"), "annas brev");
    EXPECT_EQ(run.site.Bytes("brev-2.pdf"), "bos brev");
}

TEST(FramedDocuments, AFailedCopyIsAsked)
{
    struct Case {
        const char* name;
        std::vector<Platform::BoxButton> answers;
        bool appears; // the file appears before the first answer
        bool linked;
        bool page;
    };
    using Platform::BoxButton;
    // Retry tries the copy again and asks anew if it still fails, so the third case needs two
    // answers. OK leaves the document without a link and keeps the page, while Cancel gives no
    // page at all.
    const Case cases[] = {
        {"retry after the file appeared", {BoxButton::Retry}, true, true, true},
        {"ok goes on without the file", {BoxButton::Ok}, false, false, true},
        {"retry, then ok", {BoxButton::Retry, BoxButton::Ok}, false, false, true},
        {"cancel", {BoxButton::Cancel}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageRun run;
        GetHTMLOptions().ExportDocuments = true;
        CPerson* anna = run.archive.Exported("Anna", CPerson::Woman);
        QTemporaryDir docs;
        const QString missing = docs.filePath("Saknas.txt");
        run.Document(anna, missing, "Saknas");
        BoxAnswers boxes;
        boxes.answers.assign(c.answers.begin(), c.answers.end());
        // The file is made while the box is open, as if the user had put it back before pressing
        // Retry. The first try therefore fails and the second succeeds.
        if (c.appears)
            boxes.beforeAnswer = [&] {
                QFile f(missing);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("nu");
            };
        run.Prepare();
        // The return value tells the run whether to go on; it is false only for Cancel.
        EXPECT_EQ(WritePersonPage(run.html, run.archive.job, *anna), c.page);
        ASSERT_FALSE(boxes.texts.isEmpty());
        EXPECT_TRUE(boxes.texts[0].startsWith("Kan inte kopiera " + missing + " till ")) << boxes.texts[0].toStdString();
        const QString html = run.site.Text("p" + anna->m_strTransientText + ".html");
        // The text is empty when the page was not written, so this also shows that Cancel left no
        // page.
        EXPECT_EQ(!html.isEmpty(), c.page);
        if (c.page) {
            EXPECT_EQ(html.contains("<a href='saknas.txt'"), c.linked);
        }
        // The bytes in the site must agree with the link: a link without a file is as wrong as a
        // file without a link.
        EXPECT_EQ(run.site.Bytes("saknas.txt") == "nu", c.linked);
    }
}

TEST(FramedDocuments, AFailedCopySaysWhyInAnErrorBox)
{
    // The reason is the system's text for what went wrong, in the program's
    // language, and the question comes in an error box; OK goes on without
    // the document.
    QTemporaryDir docs;
    // A folder with a document's name, for the case where something exists at the path but cannot
    // be read as a file.
    ASSERT_TRUE(QDir(docs.path()).mkdir("Mapp.txt"));
    // "fil" is a plain file that the third case uses as if it were a folder; "Brev.txt" can be
    // read, so its case fails only at the receiving end.
    for (const char* name : {"fil", "Brev.txt"}) {
        QFile f(docs.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("brev");
    }
    struct Case {
        const char* name;
        QString path;
        int error;
        bool folderInTheSite; // a folder of the document's name where the copy goes
    };
    const Case cases[] = {
        {"a missing document", docs.filePath("Saknas.txt"), ENOENT, false},
        {"a folder in the document's place", docs.filePath("Mapp.txt"), EISDIR, false},
        {"a file in the place of the document's folder", docs.filePath("fil/Brev.txt"), ENOTDIR, false},
        {"a folder where the copy goes", docs.filePath("Brev.txt"), EISDIR, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageRun run;
        GetHTMLOptions().ExportDocuments = true;
        CPerson* anna = run.archive.Exported("Anna", CPerson::Woman);
        run.Document(anna, c.path, "Brevet");
        // The folder has the lower case name, because that is where the copy of Brev.txt goes.
        if (c.folderInTheSite) {
            ASSERT_TRUE(QDir(run.site.Folder()).mkdir("brev.txt"));
        }
        BoxAnswers boxes;
        boxes.answers = {Platform::BoxButton::Ok};
        run.Prepare();
        EXPECT_TRUE(WritePersonPage(run.html, run.archive.job, *anna));
        ASSERT_EQ(boxes.texts.size(), 1);
        const QString reason = OvlTest::SystemErrorText(c.error);
        // An empty reason must stop the test, as the comparison below would otherwise say nothing
        // about the cause.
        ASSERT_FALSE(reason.isEmpty());
        // The whole text is compared: the document with its full path, the site's folder without a
        // file name, and the reason after an empty line.
        EXPECT_EQ(boxes.texts[0].toStdString(),
                  ("Kan inte kopiera " + c.path + " till " + run.site.Folder() + "\n\nOrsak: " + reason).toStdString());
        EXPECT_EQ(boxes.icons[0], QMessageBox::Critical);
        // Nothing of the failed copy is left beside the site's files.
        EXPECT_EQ(run.site.Files(), QStringList({"p" + anna->m_strTransientText + ".html"}));
        // The folder that was in the way is still there, and in the other cases nothing has that
        // name.
        EXPECT_EQ(QFileInfo(run.site.Path("brev.txt")).isDir(), c.folderInTheSite);
    }
}

TEST(FramedDocuments, CancelEndsTheRunAtOnce)
{
    // Two documents of one person that cannot be copied: the question comes
    // once, and Cancel ends the run with no page or chart after it, no
    // gendex.txt or revision.txt and no start-page question; the list of the
    // files written is kept for the next cleaning.
    PageRun run;
    GetHTMLOptions().ExportDocuments = true;
    CPerson* far = run.archive.Exported("Far", CPerson::Man);
    CPerson* anna = run.archive.Exported("Anna", CPerson::Woman);
    CPerson* eva = run.archive.Exported("Eva", CPerson::Woman);
    // Anna is a child in one family and a parent in the other, so the three persons are related
    // and would all have pages, with charts among them, had the run gone on.
    run.archive.Family(far, nullptr, {anna});
    run.archive.Family(nullptr, anna, {eva});
    run.Document(anna, "/nowhere/at/all.txt", "Borta");
    run.Document(anna, "/nowhere/else.txt", "Också borta");
    BoxAnswers boxes;
    // A single answer is enough, because Anna's second document must not be tried after Cancel.
    boxes.answers = {Platform::BoxButton::Cancel};
    // Cancel is reported by the return value and not by an exception, as it is the user's choice
    // and no error.
    EXPECT_FALSE(run.archive.Export());
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join("\n").toStdString();
    EXPECT_TRUE(boxes.texts[0].startsWith("Kan inte kopiera /nowhere/at/all.txt till ")) << boxes.texts[0].toStdString();
    QStringList files = run.site.Files();
    // The father's page was written before the question came and is not taken back.
    EXPECT_TRUE(files.contains("p" + far->m_strTransientText + ".html"));
    // Anna's page is missing because her document was refused, and Eva's because the run did not
    // get to her. The charts are checked as well.
    for (const CPerson* person : {anna, eva})
        for (const char* kind : {"p", "a"})
            EXPECT_FALSE(files.contains(kind + person->m_strTransientText + ".html")) << kind;
    EXPECT_FALSE(files.contains("gendex.txt"));
    EXPECT_FALSE(files.contains("revision.txt"));
    EXPECT_TRUE(run.site.urls.opened.isEmpty());
    QStringList listed = run.site.Lines("files-framed.txt");
    // The list ends with a line break, so splitting it leaves an empty last line that has to go
    // before the comparison.
    ASSERT_EQ(listed.takeLast(), QString());
    // The list follows the order of writing and the folder has its own, so both are sorted first.
    listed.sort();
    files.sort();
    // Equal lists mean that no file was left unlisted by the early end, and that no file is listed
    // that was not written.
    EXPECT_EQ(listed, files);
}
