// What both sites write alike: the unchanged-file writer, the cleaning of the
// output folder, page stems, gendex.txt and revision.txt.
#include "web/frames/SiteFiles.h"

#include "dates/Date.h"
#include "foundation/Exception.h"
#include "foundation/Language.h"
#include "foundation/ProgressDialog.h"
#include "foundation/WholeFile.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/Place.h"
#include "model/Source.h"
#include "tests/common/FileSizeLimit.h"
#include "tests/model/PersonTestSupport.h"
#include "tests/web/frames/FramedPageSupport.h"
#include "web/frames/WebFunctions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Tolvhus;

namespace {

// An existing file is emptied first. The assertion leaves only this function, so a test goes on
// after a failure here, though it is marked as failed. The bytes are on disk on return, when QFile
// is destroyed.
void Touch(const QString& path, const QByteArray& bytes = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A missing file and an empty one both give an empty array, so only a comparison with actual
// contents shows that the file is there.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(SiteFiles, WriterLeavesAnUnchangedFileAndRecordsEveryName)
{
    QTemporaryDir dir;
    const std::unique_ptr<CAVLTree> written = NewWrittenFilesSet();
    WriteSiteText(dir.path(), "Page.html", QString::fromUtf8("Å\r\n"), *written, false);
    // Text is stored as UTF-8 without a byte order mark, and the line end is kept as given: "Å"
    // becomes the two bytes C3 85, followed by CR and LF.
    EXPECT_EQ(Read(dir.filePath("Page.html")), QByteArray("\xc3\x85\r\n"));
    const QString path = dir.filePath("Page.html");
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    QFile file(path);
    // ReadWrite leaves the contents alone. If opening emptied the file, the next call would meet a
    // changed file and the test would show nothing.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    file.close();

    WriteSiteText(dir.path(), "Page.html", QString::fromUtf8("Å\r\n"), *written, false);
    // Whole seconds are compared, since a file system may store a time with less precision than
    // QDateTime holds.
    EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch()) << "unchanged: untouched";
    WriteSiteText(dir.path(), "Page.html", "B", *written, false);
    EXPECT_EQ(Read(path), "B");
    EXPECT_NE(QFileInfo(path).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());

    // The last argument decides about empty text: with false there is neither a file nor a record
    // of its name, with true an empty file is written and recorded.
    WriteSiteText(dir.path(), "empty.html", "", *written, false);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("empty.html")));
    WriteSiteText(dir.path(), "empty.txt", "", *written, true);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("empty.txt")));
    // The file was written as "Page.html", so the set has to find names whatever their case.
    EXPECT_TRUE(written->Contains("page.HTML"));
    EXPECT_TRUE(written->Contains("empty.txt"));
    EXPECT_FALSE(written->Contains("empty.html"));
}

TEST(SiteFiles, WriterFailureNamesThePathAndReason)
{
    QTemporaryDir dir;
    const std::unique_ptr<CAVLTree> written = NewWrittenFilesSet();
    Touch(dir.filePath("file"));
    QDir(dir.path()).mkdir("p1.html");
    // Two ways to fail: the folder given is really a plain file, and the name of the page is
    // already taken by a folder.
    const QString targets[][2] = {{dir.filePath("file"), "a.html"}, {dir.path(), "p1.html"}};
    for (const auto& t : targets) {
        try {
            WriteSiteText(t[0], t[1], "x", *written, false);
            // Reached only when the call above did not throw.
            ADD_FAILURE() << "no error for " << t[1].toStdString();
        } catch (const CException& e) {
            EXPECT_EQ(e.GetCode(), CException::FileError);
            EXPECT_TRUE(e.GetText().startsWith("Kan inte skapa filen")) << e.GetText().toStdString();
            EXPECT_TRUE(e.GetText().contains(t[1])) << e.GetText().toStdString();
            EXPECT_TRUE(e.GetText().contains("Orsak:")) << e.GetText().toStdString();
        }
    }
    // A name is recorded only once its file is in place, or the later lists would claim a file
    // that was never written.
    EXPECT_FALSE(written->Contains("a.html"));
}

TEST(SiteFiles, CleaningDeletesOnlyTheSiteKinds)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString d = dir.path();
    struct Case {
        QString name;
        bool deleted;
    };
    // Kinds are told by the ending whatever its case, and of the .txt files only gendex.txt goes.
    // Eleven rows are marked as deleted, the link among them, which is the number the question has
    // to show.
    const Case cases[] = {
        {"PAGE.HTML", true}, {"GENDEX.TXT", true}, {"pic.JPG", true},   {"a.htm", true},  {"s.css", true},
        {"x.js", true},      {"i.png", true},      {"g.gif", true},     {"h.hhc", true},  {"h.hhp", true},
        {"revision.txt", false}, {"notes.txt", false}, {"pic.jpeg", false}, {"pic.tif", false},
        {".hidden.html", false}, {"readonly.css", false}, {"noextension", false}, {"link.html", true},
    };
    // The link is left out here because QFile::link() fails when its name already exists.
    for (const Case& c : cases)
        if (c.name != "link.html")
            Touch(d + "/" + c.name);
    // A file without write permission is left alone even though its ending is one of the site's.
    ASSERT_EQ(::chmod(QFile::encodeName(d + "/readonly.css").constData(), 0444), 0);
    // A link is deleted itself; what it points to stays.
    Touch(outside.filePath("target.html"));
    ASSERT_TRUE(QFile::link(outside.filePath("target.html"), d + "/link.html"));
    // A folder named like a page is neither deleted nor entered, so the page inside it stays as
    // well.
    QDir(d).mkdir("sub.html");
    Touch(d + "/sub.html/inner.html");

    CProgressDialog progress;
    {
        // No export wrote them: the user allows their deletion.
        FramedTest::BoxAnswers boxes;
        boxes.answers = {Platform::BoxButton::Yes};
        CleanSiteFolder(d, FramedFileListName(), &progress);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].contains("Antal sådana filer: 11")) << boxes.texts[0].toStdString();
    }
    // exists() follows a link to its target, so by itself it would take a link with a missing
    // target for a deleted one. isSymLink() looks at the name itself.
    for (const Case& c : cases)
        EXPECT_EQ(!QFileInfo(d + "/" + c.name).exists() && !QFileInfo(d + "/" + c.name).isSymLink(), c.deleted)
            << c.name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("target.html")));
    EXPECT_TRUE(QFileInfo::exists(d + "/sub.html/inner.html"));

    // A missing folder: the two steps, nothing else.
    CProgressDialog missing;
    ASSERT_TRUE(missing.Create());
    QStringList steps;
    QObject::connect(&missing, &CProgressDialog::StepShown, &missing, [&](const QString& text) { steps << text; });
    CleanSiteFolder(d + "/missing", FramedFileListName(), &missing);
    // The progress dialog is optional. This call has none and so adds no step, and the two equal
    // texts expected below both come from the call before it.
    CleanSiteFolder(d + "/missing", FramedFileListName(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(d + "/missing"));
    QCoreApplication::processEvents();
    EXPECT_EQ(steps, QStringList({"Städar mappen", "Städar mappen"}));
}

TEST(SiteFiles, CleaningAsksBeforeFilesNoExportOfTheKindWrote)
{
    struct Case {
        const char* name;
        bool ownList;                   // an earlier export of this kind left its list
        std::vector<Platform::BoxButton> answers;
        QStringList kept;
    };
    using Platform::BoxButton;
    // p1.html and style.css are the earlier site's; index.html and
    // semester.jpg the user's; a.html the other kind of site's.
    const QStringList all = {"a.html", "index.html", "p1.html", "semester.jpg", "style.css"};
    // With the site's own list, p1.html and style.css are known and three files are asked about.
    // Without it all five are. No spares the files asked about but not the known ones.
    const Case cases[] = {
        {"no: only the site's own go", true, {BoxButton::No}, {"a.html", "index.html", "semester.jpg"}},
        {"yes: all go", true, {BoxButton::Yes}, {}},
        {"no list, no: nothing goes", false, {BoxButton::No}, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString d = dir.path();
        for (const QString& name : all)
            Touch(d + "/" + name);
        // The list names one file to a line. STYLE.CSS has to match style.css on disk, and
        // revision.txt, which is not there, must do no harm.
        if (c.ownList)
            Touch(d + "/" + Html5FileListName(), "p1.html\r\nrevision.txt\r\nSTYLE.CSS\r\n");
        // The list of the other kind of site gives no right to delete: a.html is still counted
        // among the files to ask about.
        Touch(d + "/" + FramedFileListName(), "a.html\r\n");
        FramedTest::BoxAnswers boxes;
        boxes.answers.assign(c.answers.begin(), c.answers.end());
        CleanSiteFolder(d, Html5FileListName(), nullptr);
        ASSERT_EQ(boxes.texts.size(), 1);
        // No is the default button, so that a hasty Enter deletes nothing.
        EXPECT_TRUE(boxes.defaultNo[0]);
        EXPECT_TRUE(boxes.texts[0].startsWith("Mappen " + d + " ")) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(QString("Antal sådana filer: %1\n").arg(c.ownList ? 3 : 5)))
            << boxes.texts[0].toStdString();
        // The lists are .txt files and fall outside these patterns. Sorting by name gives the
        // order in which the expected names are written.
        QStringList kept = QDir(d).entryList({"*.html", "*.jpg", "*.css"}, QDir::Files, QDir::Name);
        EXPECT_EQ(kept, c.kept);
    }

    // Only the site's own files: cleaned without a question.
    QTemporaryDir dir;
    Touch(dir.filePath("p1.html"));
    Touch(dir.filePath(Html5FileListName()), "p1.html\r\n");
    // No answer is prepared, since the folder holds nothing but what the list names and no box may
    // appear.
    FramedTest::BoxAnswers none;
    CleanSiteFolder(dir.path(), Html5FileListName(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("p1.html")));
    EXPECT_TRUE(none.texts.isEmpty());
}

TEST(SiteFiles, StemsGoOnFromTheLastXOfTheirText)
{
    // Texts that take each other's stems with "x" appended: every stem is
    // the one the text gets by appending "x" while the stem is taken.
    const char* names[] = {"Ås", "Ås", "Åsx", "Ås", "Ek", "Åsx", "Ås", "Åsxx", "Ek", "Åsxxxx"};
    CPlaces places;
    for (const char* name : names) {
        CPlace* place = NewPlace();
        place->SetName(QString::fromUtf8(name));
        places.Add(place);
    }
    // Stems are given in the order of the collection, so the loop below must go through the places
    // in that same order to arrive at the same result.
    AssignPlaceStems(places);
    QSet<QString> used;
    for (CPlace* place : places) {
        QString text = place->GetName();
        QString stem = MakePageStem(text);
        // Each round lengthens the text itself, so the next try has one "x" more. The second "Ås"
        // becomes "Åsx", the "Åsx" after it therefore "Åsxx", and the "Ås" after that has to go on
        // to "Åsxxx". The assigned stems must equal the outcome of this slow search.
        while (used.contains(stem))
            stem = MakePageStem(text += u'x');
        used.insert(stem);
        EXPECT_EQ(place->m_strPageStem, stem) << place->GetName().toStdString();
    }
    EXPECT_EQ(used.size(), qsizetype(std::size(names)));
    for (CPlace* place : places)
        delete place;
}

TEST(SiteFiles, StemsOfEqualTextsGetXAppended)
{
    ModelTest::TestArchive archive;
    CPerson* a = archive.Man("Per");
    CPerson* b = archive.Man("Per");
    CPerson* c = archive.Man("Per");
    CPerson* d = archive.Man("Olof");
    b->SetMark(CPerson::MarkExport);
    d->SetMark(CPerson::MarkExport);
    // The stem is built from the name with years. The three men called Per have the same text,
    // which is what makes them collide.
    const QString text = a->GetNameWithYears(4).ToString();
    AssignPersonStems(archive.persons, false);
    EXPECT_EQ(a->m_strTransientText, MakePageStem(text));
    EXPECT_EQ(b->m_strTransientText, MakePageStem(text + "x"));
    EXPECT_EQ(c->m_strTransientText, MakePageStem(text + "xx"));
    EXPECT_EQ(d->m_strTransientText, MakePageStem(d->GetNameWithYears(4).ToString()));

    // Cleared so that a stem left from the first call cannot pass for one from the second, where
    // the unmarked persons are expected to stay empty.
    for (CPerson* p : archive.persons)
        p->m_strTransientText.clear();
    // With true only marked persons take part. The second Per is now the first to claim the text
    // and gets the stem without "x".
    AssignPersonStems(archive.persons, true);
    EXPECT_EQ(a->m_strTransientText, "");
    EXPECT_EQ(b->m_strTransientText, MakePageStem(text)) << "only the marked count";
    EXPECT_EQ(c->m_strTransientText, "");

    CPlaces places;
    for (const char* name : {"Ås", "Ås", "Ek"}) {
        CPlace* place = NewPlace();
        place->SetName(QString::fromUtf8(name));
        places.Add(place);
    }
    AssignPlaceStems(places);
    EXPECT_EQ(places.GetAt(0)->m_strPageStem, MakePageStem(QString::fromUtf8("Ås")));
    EXPECT_EQ(places.GetAt(1)->m_strPageStem, MakePageStem(QString::fromUtf8("Åsx")));
    EXPECT_EQ(places.GetAt(2)->m_strPageStem, MakePageStem("Ek"));
    for (CPlace* place : places)
        delete place;
}

TEST(SiteFiles, GendexDates)
{
    struct Case {
        const char* name;
        void (*set)(CDate&);
        int quality; // of the citation; -1 none
        int required;
        QString text;
    };
    // A date is cut down to a plain one: "about" is dropped, a span gives its first date, unknown
    // day or month is left out, and a year before Christ keeps its minus sign. Required 4 accepts
    // an event without a citation, while 0 does not. With 2 required, quality 1 gives nothing and
    // 3 gives the date.
    const Case cases[] = {
        {"full", [](CDate& d) { d.SetExact(1900, 1, 12); }, -1, 4, "12 JAN 1900"},
        {"day 5", [](CDate& d) { d.SetExact(1900, 1, 5); }, -1, 4, "5 JAN 1900"},
        {"month and year", [](CDate& d) { d.SetExact(1900, 12, 0); }, -1, 4, "DEC 1900"},
        {"year", [](CDate& d) { d.SetExact(1900, 0, 0); }, -1, 4, "1900"},
        {"about", [](CDate& d) { d.SetAbout(1850, 3, 2); }, -1, 4, "2 MAR 1850"},
        {"between", [](CDate& d) { d.SetBetween(1850, 0, 0, 1860, 0, 0); }, -1, 4, "1850"},
        {"before Christ", [](CDate& d) { d.SetExact(-44, 3, 15); }, -1, 4, "15 MAR -44"},
        {"empty", [](CDate& d) { d.SetEmpty(); }, -1, 4, ""},
        {"text only", [](CDate& d) { d.SetText("in spring"); }, -1, 4, ""},
        {"citation below the quality", [](CDate& d) { d.SetExact(1900, 1, 5); }, 1, 2, ""},
        {"citation meets the quality", [](CDate& d) { d.SetExact(1900, 1, 5); }, 3, 2, "5 JAN 1900"},
        {"no citation, a quality asked", [](CDate& d) { d.SetExact(1900, 1, 5); }, -1, 0, ""},
    };
    // Made outside the loop so that the source outlives each event that cites it.
    std::unique_ptr<CSource> source(NewSource());
    for (const Case& c : cases) {
        std::unique_ptr<CEvent> event(NewEvent(6));
        c.set(event->GetDate());
        if (c.quality >= 0) {
            CSourceCitation citation;
            citation.SetSource(source.get());
            citation.SetQuality(c.quality);
            event->SetCitation(citation);
        }
        EXPECT_EQ(MakeGendexDate(c.required, event.get()), c.text) << c.name;
    }
    // A person may lack the event altogether, and null gives the same empty text as an event
    // without a date.
    EXPECT_EQ(MakeGendexDate(4, nullptr), "");
}

TEST(SiteFiles, GendexLinesOfMarkedPersons)
{
    ModelTest::TestArchive archive;
    CPerson* bare = archive.Man("Per");
    CPerson* dated = archive.Woman("Anna");
    CPerson* hidden = archive.Man("Nils");
    bare->SetMark(CPerson::MarkExport);
    dated->SetMark(CPerson::MarkExport);
    CPlace* place = NewPlace();
    place->SetName("Ås|by");
    CEvent* first = NewEvent(6);
    first->GetDate().SetExact(1900, 1, 5);
    first->SetPlace(place);
    // A second event of the same type, with a later date. Only the first may appear in the line.
    CEvent* second = NewEvent(6);
    second->GetDate().SetExact(1901, 1, 5);
    dated->GetEvents().Add(first);
    dated->GetEvents().Add(second);
    // The event has neither date nor place, so its fields stay empty just as if it were not there.
    CEvent* death = NewEvent(17);
    dated->GetEvents().Add(death);
    // With false the unmarked person gets a stem too. The check that his stem is missing from the
    // text needs this, because an empty string is found in every text.
    AssignPersonStems(archive.persons, false);

    const QString text = MakeGendexText(CLanguage(CLanguage::English), 4, archive.persons);
    const QStringList lines = text.split("\r\n");
    // Two lines of heading, two marked persons, and the empty piece that split() leaves after the
    // last line end.
    ASSERT_EQ(lines.size(), 5) << text.toStdString();
    EXPECT_TRUE(lines[0].startsWith(";; Created by ")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], ";;");
    // Fields without data still keep their separators, so the number of "|" does not depend on
    // what is known about the person.
    EXPECT_EQ(lines[2], "p" + bare->m_strTransientText + ".html|Holm|Per /Holm/|||||");
    EXPECT_TRUE(lines[2].endsWith("||||"));
    EXPECT_EQ(lines[3], "p" + dated->m_strTransientText + ".html|Holm|Anna /Holm/|5 JAN 1900|Ås|by|||");
    EXPECT_EQ(lines[4], "");
    EXPECT_FALSE(text.contains(hidden->m_strTransientText));
    delete place;
}

namespace {

// The files that the one writer filled, in their order.
QStringList g_filled;

// The names go to a global list because the watch is handed nothing but the file name and has no
// other way to reach the test.
void NoteFilled(const QString& file)
{
    g_filled << file;
}

} // namespace

TEST(SiteFiles, RevisionListsWhatTheRunDidNotWrite)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    const std::unique_ptr<CAVLTree> written = NewWrittenFilesSet();
    WriteSiteText(d, "p1.html", "x", *written, false);
    // Of what is added here only Old.HTML should be offered for removal. The hidden file, the
    // read-only file and the folder must not be listed, though no run wrote them either.
    Touch(d + "/Old.HTML");
    Touch(d + "/.hidden");
    Touch(d + "/locked.txt");
    ASSERT_EQ(::chmod(QFile::encodeName(d + "/locked.txt").constData(), 0444), 0);
    QDir(d).mkdir("Folder");
    // The list of an earlier export names a page still there and one gone.
    Touch(d + "/Earlier.html");
    // Names in the list are in lower case while the file is Earlier.html, so they have to be
    // matched whatever their case. gone.html has no file and must drop out of both results.
    Touch(d + "/" + FramedFileListName(), "earlier.html\r\ngone.html\r\n");
    // revision.txt, which says that the folder holds a whole run, comes last.
    g_filled.clear();
    // The watch covers this one call only and is taken off right after it, so that files written
    // later do not enter the list.
    SetWholeFileWatch(NoteFilled);
    WriteRevisionList(d, FramedFileListName(), *written, CLanguage(CLanguage::Swedish));
    SetWholeFileWatch(nullptr);
    // first() and last() must not be called on an empty list, so the test has to stop here if
    // nothing was noted.
    ASSERT_FALSE(g_filled.isEmpty());
    EXPECT_TRUE(g_filled.first().contains(FramedFileListName())) << g_filled.join(", ").toStdString();
    EXPECT_TRUE(g_filled.last().endsWith("/revision.txt")) << g_filled.join(", ").toStdString();

    const QByteArray bytes = Read(d + "/revision.txt");
    ASSERT_TRUE(bytes.startsWith("\xff\xfe"));
    // revision.txt is UTF-16 with a byte order mark, unlike the pages. The two bytes of the mark
    // are skipped, and the bytes that remain are halved to give the number of characters.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                            (bytes.size() - 2) / 2);
    const QStringList lines = text.split("\r\n");
    // Four lines of heading, two names, and the empty piece after the last line end.
    ASSERT_EQ(lines.size(), 7) << text.toStdString();
    EXPECT_TRUE(lines[0].startsWith(";; Skapad av ")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], ";;");
    EXPECT_EQ(lines[2], QString::fromUtf8(";; Följande filer ingår inte i den senaste HTML-genereringen och kan "
                                          "därför tas bort."));
    EXPECT_EQ(lines[3], ";;");
    QStringList left = lines.mid(4, 2);
    // Sorted here since the order of the names is not part of what is tested.
    left.sort();
    EXPECT_EQ(left, QStringList({"earlier.html", "old.html"})) << text.toStdString();
    EXPECT_EQ(lines[6], "");
    EXPECT_TRUE(written->Contains("revision.txt"));
    // The list: what the run wrote and what the earlier list named that is
    // still there; written again only when it changes.
    const QString list = d + "/" + FramedFileListName();
    // The names are sorted and in lower case, and the list includes itself and revision.txt.
    // Old.HTML is absent because neither this run nor the earlier list vouches for it.
    EXPECT_EQ(Read(list), "earlier.html\r\nfiles-framed.txt\r\np1.html\r\nrevision.txt\r\n");
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Nothing new was written since the first call, so the list comes out the same and its time
    // must stay a day old.
    WriteRevisionList(d, FramedFileListName(), *written, CLanguage(CLanguage::Swedish));
    EXPECT_EQ(QFileInfo(list).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    EXPECT_TRUE(written->Contains(FramedFileListName()));

    // Writes that the disk refuses part-way leave both as they were, and no
    // temporary: revision.txt, and the list that would now name p2.html.
    const QByteArray revision = Read(d + "/revision.txt");
    const QByteArray listed = Read(list);
    // The new name makes the list differ from the one on disk. Without it the writer would find
    // the file unchanged, write nothing and never meet the limit.
    WriteSiteText(d, "p2.html", "x", *written, false);
    {
        // Both files are longer than this limit, so each write breaks off after it has begun. The
        // block ends the life of the limit before the files are compared.
        OvlTest::CFileSizeLimit limit(10);
        EXPECT_THROW(WriteRevisionList(d, FramedFileListName(), *written, CLanguage(CLanguage::Swedish)),
                     CException);
        // Called directly as well, because the failure in the call above need not have come from
        // the list.
        EXPECT_THROW(WriteSiteFileList(d, FramedFileListName(), *written), CException);
    }
    EXPECT_EQ(Read(d + "/revision.txt"), revision);
    EXPECT_EQ(Read(list), listed);
    // Hidden files are included in the search so that a temporary with a leading dot would be seen
    // too.
    EXPECT_EQ(QDir(d).entryList({"*.ovl~*"}, QDir::Files | QDir::Hidden), QStringList());

    // A folder that cannot be listed gets none.
    WriteRevisionList(d + "/missing", FramedFileListName(), *written, CLanguage());
    EXPECT_FALSE(QFileInfo::exists(d + "/missing/revision.txt"));
}
