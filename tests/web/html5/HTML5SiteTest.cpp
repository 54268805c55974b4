// The HTML5 site's generator and its fixed pages: order of work, cleaning,
// the page writer, the start page, blank.html, persons.html, gendex.txt,
// revision.txt, cancels and file errors.
#include "tests/web/html5/Html5TestSupport.h"

#include "app/CatalogListCtrl.h"
#include "foundation/Exception.h"
#include "web/frames/WebFunctions.h"

#include "platform/MessageBoxService.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Html5Test;

namespace {

// Runs the site generator, or single writers of its fixed pages, on a small archive and reads the
// result back from the folder. Persons get a place in the site by their export mark, and stubs set
// through GetHtml5PageWriters stand in for the larger pages. What a run writes is collected in a
// set and ends up in files-html5.txt, and that list tells the next run's cleaning which files are
// the site's own. Several tests therefore run the generator twice or more on one folder, and the
// order of those runs matters.
void SetTimeBack(const QString& path, const QDateTime& when)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// Needs the person's stem, so it gives the right name after AssignPersonStems or a run of the
// generator, not before.
QString PageOf(const CPerson* p)
{
    return "p" + p->m_strTransientText + ".html";
}

} // namespace

TEST(Html5Site, PageWriterDropsBlanksAfterEachLineBreak)
{
    struct Case {
        QString in, out;
    };
    // Spaces after a \\r\\n go, also when they are all the line has, but the line break stays.
    // Spaces at the start of the text stay, a tab ends the removal, and a \\r alone is no line
    // break.
    const Case cases[] = {
        {"  a\r\n    b\r\n", "  a\r\nb\r\n"},
        {"a\r\n\t  b\r\n", "a\r\n\t  b\r\n"},
        {"a\r\n     \r\nb", "a\r\n\r\nb"},
        {"a\r\n  \r\n  c", "a\r\n\r\nc"},
        {"a\rb  c", "a\rb  c"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripHtml5Indentation(c.in), c.out) << c.in.toStdString();
}

TEST(Html5Site, StartPageGoesToTheActiveOrFirstExportedPerson)
{
    SiteScope site;
    SiteArchive archive;
    CPerson* hidden = archive.Person("Dold", CPerson::Man);
    CPerson* first = archive.Exported("Först", CPerson::Woman);
    CPerson* second = archive.Exported("Andra", CPerson::Man);
    struct Case {
        const char* name;
        CPerson* active;
        bool anyExported;
        QString target;
    };
    const auto page = [](const CPerson* p) { return p ? PageOf(p) : QString(); };
    // The table below calls page() while it is being built, so the stems must be assigned first.
    AssignPersonStems(*GetPersons(), false);
    // The active person's page is used if that person is in the list, even when others stand
    // before. An active person outside the list gives way to the first one in it. Without an
    // active person, or with an empty list, blank.html is the target.
    const Case cases[] = {
        {"none active", nullptr, true, "blank.html"},
        {"exported active", second, true, page(second)},
        {"active not exported", hidden, true, page(first)},
        {"active, nobody exported", hidden, false, "blank.html"},
    };
    for (const Case& c : cases) {
        archive.doc.SetCurrentPerson(nullptr, c.active);
        CPersons list;
        if (c.anyExported) {
            list.Add(first);
            list.Add(second);
        }
        const std::unique_ptr<CAVLTree> written = NewWrittenFilesSet();
        WriteHtml5StartPage(*written, list);
        // The whole page is compared, so the line breaks and the language code are checked along
        // with the target.
        EXPECT_EQ(site.Text("default.html"),
                  "<!DOCTYPE html>\r\n<html lang=\"sv-se\">\r\n<head>\r\n<meta charset=\"UTF-8\">\r\n"
                  "<title>Default</title>\r\n</head>\r\n<body onload='window.location=\"" +
                      c.target + "\"'>\r\n</body>\r\n</html>\r\n")
            << c.name;
    }

    // The file name as given; a folder part of it never leads out.
    GetHTML5Options().StartPage = "index.htm";
    // Changes the page's language from the sv-se seen above to en-us.
    GetHTML5Options().Language = 1033;
    const std::unique_ptr<CAVLTree> written = NewWrittenFilesSet();
    WriteHtml5StartPage(*written, CPersons());
    EXPECT_TRUE(site.Text("index.htm").contains("<html lang=\"en-us\">"));
    // Of \"../up/../evil.html\" the last part alone is used, so the file lands in the site's own
    // folder.
    GetHTML5Options().StartPage = "../up/../evil.html";
    WriteHtml5StartPage(*written, CPersons());
    EXPECT_TRUE(QFileInfo::exists(site.Path("evil.html")));
    // The backslash separates folders too, also on systems where it may be part of a file name.
    GetHTML5Options().StartPage = "sub\\start.html";
    WriteHtml5StartPage(*written, CPersons());
    EXPECT_TRUE(QFileInfo::exists(site.Path("start.html")));
    EXPECT_EQ(GetHtml5StartPageName(), "start.html");
}

TEST(Html5Site, PersonListHasARowPerExportedPersonWithTheCatalogIcons)
{
    SiteScope site;
    SiteArchive archive;
    CPerson* main = archive.Exported("Huvud", CPerson::Man);
    CPerson* hidden = archive.Person("Dold", CPerson::Man);
    CPerson* daughter = archive.Exported("Dotter", CPerson::Woman);
    CPerson* ancestor = archive.Exported("Farfar", CPerson::Man);
    CPerson* other = archive.Exported("Annan", CPerson::Woman);
    archive.doc.SetMainPerson(main, false);
    daughter->SetMark(CPerson::MarkDescendantOfMain);
    ancestor->SetMark(CPerson::MarkAncestorOfMain);
    // Has markup in the name but is not in the list, so no trace of \"Dold\" may show up in the
    // page.
    hidden->SetGivenNames("<b>Dold</b>");
    daughter->SetGivenNames("Dotter & <i>x</i>");
    AssignPersonStems(*GetPersons(), false);
    CPersons list;
    // The rows follow the order of this list, and the icon lists below are written for it.
    for (CPerson* p : {main, daughter, ancestor, other})
        list.Add(p);

    // These settings are global and shared with the rest of the program, so they are kept here and
    // put back at the end.
    const bool relation = g_bCatalogShowRelation, sex = g_bCatalogShowSex;
    struct Case {
        bool relation, sex;
        QStringList icons; // per row, in list order
    };
    // The main person has the ancestor icon without the mark for it, and a person without a
    // relation gets icon_none. With relations switched off that icon disappears altogether instead
    // of turning into icon_none.
    const Case cases[] = {
        {true, true,
         {"<div class=\"icon_ancestor\"  ></div><div class=\"icon_male\"  ></div>",
          "<div class=\"icon_descendant\"></div><div class=\"icon_female\"></div>",
          "<div class=\"icon_ancestor\"  ></div><div class=\"icon_male\"  ></div>",
          "<div class=\"icon_none\"></div><div class=\"icon_female\"></div>"}},
        {false, true,
         {"<div class=\"icon_male\"  ></div>", "<div class=\"icon_female\"></div>", "<div class=\"icon_male\"  ></div>",
          "<div class=\"icon_female\"></div>"}},
        {false, false, {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        g_bCatalogShowRelation = c.relation;
        g_bCatalogShowSex = c.sex;
        const std::unique_ptr<CAVLTree> written = NewWrittenFilesSet();
        WriteHtml5PersonsPage(archive.job, list, *written);
        const QString text = site.Text("persons.html");
        const qsizetype from = text.indexOf("<div class=\"person_table\">\r\n");
        const qsizetype to = text.indexOf("</div>\r\n\r\n<div class=\"footer\">");
        // A missing marker gives -1; without these checks the cutting below would take the wrong
        // piece of the page.
        ASSERT_GT(from, 0);
        ASSERT_GT(to, from);
        // The first piece is the table's opening tag, so the rows are pieces 1 to 4.
        const QStringList rows = text.mid(from, to - from).split("\r\n").mid(1, 4);
        for (int i = 0; i < 4; ++i) {
            const CPerson* p = list.GetAt(i);
            // The icons go into the row unescaped, whereas the name passes through ToHtml, which
            // the check on Dotter below relies on.
            EXPECT_EQ(rows[i], "<div>" + c.icons[i] + "<div><a href=\"" + PageOf(p) + "\">&nbsp;" +
                                   p->GetDisplayNameWithDates(4).ToHtml() + "</a></div></div>");
        }
        EXPECT_TRUE(text.contains("<title>Personer</title>"));
        EXPECT_FALSE(text.contains("Dold"));
        EXPECT_TRUE(text.contains("Dotter &amp; &lt;i&gt;x&lt;/i&gt;"));
    }
    g_bCatalogShowRelation = relation;
    g_bCatalogShowSex = sex;
}

TEST(Html5Site, EmptyExportWritesTheFrame)
{
    SiteScope site;
    SiteArchive archive;
    // The archive is not empty, but its one person is not marked, so the export has no persons.
    archive.Person("Dold", CPerson::Man);
    ASSERT_TRUE(archive.Generate());
    // The full list of files: pages, icons, script and style sheet are there even without a
    // person, and no person's page is.
    EXPECT_EQ(site.Files(), QStringList({"blank.html", "default.html", "files-html5.txt", "gendex.txt",
                                         "icon_ancestor.png", "icon_descendant.png", "icon_female.png", "icon_logo.png",
                                         "icon_male.png", "icon_none.png", "persons.html", "revision.txt", "script.js",
                                         "style.css"}));
    EXPECT_TRUE(site.Text("default.html").contains("window.location=\"blank.html\""));
    EXPECT_TRUE(site.Text("persons.html").contains("<div class=\"person_table\">\r\n</div>"));
    // The two lines that stand in gendex.txt whatever the number of persons.
    EXPECT_EQ(site.Text("gendex.txt").count("\r\n"), 2);
    const QByteArray revision = site.Bytes("revision.txt");
    // The file is UTF-16: the first two bytes are skipped and the rest is two bytes per unit, so
    // 102 bytes would give 50 units.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(revision.constData() + 2), (revision.size() - 2) / 2)
                  .count("\r\n"),
              4);
    // A finished run opens the start page, once.
    ASSERT_EQ(site.urls.opened.size(), 1);
    EXPECT_EQ(site.urls.opened[0].toLocalFile(), site.Path("default.html"));
}

TEST(Html5Site, SecondRunLeavesUnchangedFilesUntouched)
{
    SiteScope site;
    SiteArchive archive;
    CPerson* a = archive.Exported("Anna", CPerson::Woman);
    archive.Exported("Bo", CPerson::Man);
    archive.doc.SetCurrentPerson(nullptr, a);
    // Cleaning would delete the files before the second run, and each would then get a new time.
    GetHTML5Options().CleanOutputFolder = false;
    ASSERT_TRUE(archive.Generate());
    const QStringList files = site.Files();
    // Far enough back that a file written now cannot have the same time by chance.
    const QDateTime old = QDateTime::currentDateTime().addDays(-2);
    for (const QString& name : files)
        SetTimeBack(site.Path(name), old);
    for (CPerson* p : *GetPersons())
        p->SetMark(CPerson::MarkExport); // the job clears the marks after a run
    ASSERT_TRUE(archive.Generate());
    EXPECT_EQ(site.Files(), files);
    // The right side is the expected answer: true, the old time is kept, for all but revision.txt,
    // which each finished run writes anew. Whole seconds are compared because a file system may
    // store times less finely.
    for (const QString& name : files)
        EXPECT_EQ(QFileInfo(site.Path(name)).lastModified().toSecsSinceEpoch() == old.toSecsSinceEpoch(),
                  name != "revision.txt")
            << name.toStdString();
}

TEST(Html5Site, CleaningTakesTheEarlierSitesFilesAndAsksBeforeOthers)
{
    SiteScope site;
    SiteArchive archive;
    CPerson* anna = archive.Exported("Anna", CPerson::Woman);
    CPerson* bo = archive.Exported("Bo", CPerson::Man);
    // A small stub is enough here: it writes one page per person and enters it in the set of
    // written files.
    GetHtml5PageWriters().PersonPage = [](Html5RunType& run, CPerson& person) {
        WriteHtml5Page("page", PageOf(&person), *run.Written);
        return true;
    };
    // The user's own files, or another kind of site's.
    for (const char* name : {"pdeadbeef.html", "Photo.JPG", "keep.txt"}) {
        QFile f(site.Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The first run must not clean, since the test needs the three foreign files and a list that
    // leaves them out.
    GetHTML5Options().CleanOutputFolder = false;
    ASSERT_TRUE(archive.Generate());
    const QString boPage = PageOf(bo);
    EXPECT_TRUE(site.Files().contains(boPage));
    const QByteArray kept = site.Bytes("revision.txt");
    const QString listed = QString::fromUtf16(reinterpret_cast<const char16_t*>(kept.constData() + 2), (kept.size() - 2) / 2);
    // revision.txt names what lies in the folder, foreign files included and in lower case, so
    // Photo.JPG appears as photo.jpg.
    EXPECT_TRUE(listed.contains("\r\npdeadbeef.html\r\n"));
    EXPECT_TRUE(listed.contains("\r\nphoto.jpg\r\n"));
    const QString list = site.Text("files-html5.txt");
    EXPECT_TRUE(list.contains(boPage + "\r\n")) << list.toStdString();
    // files-html5.txt holds what the run wrote and nothing else; this difference is what the
    // cleaning goes by.
    EXPECT_FALSE(list.contains("pdeadbeef.html"));

    // The question about the files no export of this kind wrote.
    QWidget main;
    Platform::SetMainWindow(&main);
    QStringList questions;
    QList<bool> defaultNo;
    Platform::BoxButton answer = Platform::BoxButton::No;
    // Answers the cleaning's question with the present value of answer and any other box with Yes.
    // It captures by reference, so changing answer later changes the reply.
    Platform::CMessageBoxService::SetResponder([&](QMessageBox& box) {
        const bool cleaning = box.text().startsWith("Mappen ");
        if (cleaning) {
            questions << box.text();
            // Records whether No is the button that Enter would press. The cast gives both
            // pointers the same type for the comparison.
            defaultNo << (static_cast<QAbstractButton*>(box.defaultButton()) ==
                          Platform::CMessageBoxService::FindButton(box, Platform::BoxButton::No));
        }
        Platform::CMessageBoxService::FindButton(box, cleaning ? answer : Platform::BoxButton::Yes)->click();
    });
    // Declared after all that the responder refers to and so destroyed before it, also when an
    // ASSERT leaves the test early.
    struct Restore {
        ~Restore()
        {
            Platform::CMessageBoxService::SetResponder(nullptr);
            Platform::SetMainWindow(nullptr);
        }
    } restore;

    // Bo leaves the site: his page goes without a word; on No the others stay.
    GetHTML5Options().CleanOutputFolder = true;
    bo->ClearMark(CPerson::MarkExport);
    ASSERT_TRUE(archive.Generate());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(defaultNo[0]);
    // The two are pdeadbeef.html and Photo.JPG; keep.txt is of a kind that the cleaning does not
    // take and is not counted.
    EXPECT_TRUE(questions[0].contains("Antal sådana filer: 2\n")) << questions[0].toStdString();
    EXPECT_FALSE(site.Files().contains(boPage));
    EXPECT_TRUE(site.Files().contains("pdeadbeef.html"));
    EXPECT_TRUE(site.Files().contains("Photo.JPG"));
    // Anna's earlier page was cleaned away too, but this run wrote it again.
    EXPECT_TRUE(site.Files().contains(PageOf(anna)));

    // On Yes they go too; other kinds of files stay.
    answer = Platform::BoxButton::Yes;
    ASSERT_TRUE(archive.Generate());
    EXPECT_EQ(questions.size(), 2);
    EXPECT_FALSE(site.Files().contains("pdeadbeef.html"));
    EXPECT_FALSE(site.Files().contains("Photo.JPG"));
    EXPECT_TRUE(site.Files().contains("keep.txt"));

    // Only the site's own files now: no question.
    ASSERT_TRUE(archive.Generate());
    // The count stays at 2 from before: files named in the site's list go without a question, and
    // keep.txt does not raise one.
    EXPECT_EQ(questions.size(), 2);
    EXPECT_TRUE(site.Files().contains(PageOf(anna)));
}

namespace {

// Counted down by one for each page: with 2 the cancel comes during the second page, with 1 during
// the first.
int g_nPagesBeforeCancel = 0;
// Not owned. A test points it to its own dialog before the run, and the dialog must live until the
// run is over.
CProgressDialog* g_pCancelDialog = nullptr;

// Writes the page first and cancels afterwards, so the page of the cancelling step is in the
// folder. It still returns true: the run must notice the cancel from the dialog itself.
bool CancellingPersonPage(Html5RunType& run, CPerson& person)
{
    WriteHtml5Page("page", PageOf(&person), *run.Written);
    if (--g_nPagesBeforeCancel == 0)
        g_pCancelDialog->OnCancel();
    return true;
}

// Stands for a chart that ends the run by its return value, without anybody touching the dialog.
bool RefusedChart(Html5RunType&)
{
    return false;
}

// Reports the places as written without making a file, which is enough for the menu to link them.
bool PlacesWritten(Html5RunType&)
{
    return true;
}

} // namespace

TEST(Html5Site, CancelStopsBeforeTheNextStep)
{
    SiteScope site;
    SiteArchive archive;
    for (const char* name : {"A", "B", "C"})
        archive.Exported(name, CPerson::Man);
    CProgressDialog progress;
    g_pCancelDialog = &progress;
    // Two of the three persons get a page; the third must not be reached.
    g_nPagesBeforeCancel = 2;
    GetHtml5PageWriters().PersonPage = CancellingPersonPage;
    EXPECT_FALSE(archive.Generate(&progress));
    QStringList files = site.Files();
    // default, blank, persons, two pages and the list of the files written
    EXPECT_EQ(files.size(), 6) << files.join(",").toStdString();
    // The list is written even after a cancel, or the next cleaning would take the two pages for
    // foreign files.
    EXPECT_TRUE(files.contains("files-html5.txt"));
    EXPECT_FALSE(files.contains("style.css"));
    EXPECT_FALSE(files.contains("gendex.txt"));
    EXPECT_FALSE(files.contains("revision.txt"));
    // A cancelled run does not open the site in the browser.
    EXPECT_TRUE(site.urls.opened.isEmpty());

    // A refused common chart ends the run after the cleaning, which takes
    // the pages of the cancelled run.
    EXPECT_TRUE(site.Text("files-html5.txt").contains(PageOf(GetPersons()->GetAt(0)) + "\r\n"));
    CProgressDialog second;
    GetHTML5Options().PedigreeChart = 1;
    GetHtml5PageWriters().CommonChart = RefusedChart;
    archive.doc.SetCurrentPerson(nullptr, GetPersons()->GetAt(0));
    EXPECT_FALSE(archive.Generate(&second));
    // The refusal is passed on to the dialog, so whoever called sees it as a cancel.
    EXPECT_TRUE(second.IsCancelled());
    files = site.Files();
    EXPECT_FALSE(files.contains(PageOf(GetPersons()->GetAt(0))));
    // The earlier default.html was cleaned away and no new one is there, so the run ended before
    // the start page was written.
    EXPECT_FALSE(files.contains("default.html"));
    EXPECT_TRUE(site.urls.opened.isEmpty());
}

TEST(Html5Site, ACancelledRunTouchesRevisionAndListOnlyWhenItChangedTheSite)
{
    // A run cancelled before it changed anything leaves the finished site's
    // revision.txt and list as they were. One that changed the site (its
    // cleaning took the earlier pages and gendex.txt, or it wrote a changed
    // page) leaves no revision.txt that speaks for a finished site, and its
    // list names exactly the files there that the exports wrote.
    const struct {
        const char* what;
        bool clean;
        bool changedPage; // else cancelled before the run begins
        // Whether the cancelled run altered the folder; this decides if revision.txt and the list
        // must be as before or new.
        bool changed;
    } cases[] = {
        {"cancelled before writing", false, false, false},
        {"cancelled right after the cleaning", true, false, true},
        {"cancelled after a changed page", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SiteScope site;
        SiteArchive archive;
        for (const char* name : {"A", "B", "C"})
            archive.Exported(name, CPerson::Man);
        // Holds for both runs. The first finds an empty folder, so the cleaning has an effect in
        // the second.
        GetHTML5Options().CleanOutputFolder = c.clean;
        GetHtml5PageWriters().PersonPage = [](Html5RunType& run, CPerson& person) {
            WriteHtml5Page("page", PageOf(&person), *run.Written);
            return true;
        };
        // The finished site that the cancelled run is measured against.
        ASSERT_TRUE(archive.Generate());
        const QByteArray revision = site.Bytes("revision.txt");
        const QByteArray list = site.Bytes(Html5FileListName());
        ASSERT_FALSE(revision.isEmpty());
        ASSERT_TRUE(list.contains(PageOf(GetPersons()->GetAt(2)).toUtf8()));

        CProgressDialog progress;
        if (c.changedPage) {
            g_pCancelDialog = &progress;
            g_nPagesBeforeCancel = 1;
            GetHtml5PageWriters().PersonPage = [](Html5RunType& run, CPerson& person) {
                // The text differs from the first run's; with the same text the file would be left
                // untouched and the site unchanged.
                WriteHtml5Page("changed page", PageOf(&person), *run.Written);
                if (--g_nPagesBeforeCancel == 0)
                    g_pCancelDialog->OnCancel();
                return true;
            };
        } else {
            // Cancelled before the call. With cleaning on, the earlier files are removed all the
            // same, which the checks below expect.
            progress.OnCancel();
        }
        EXPECT_FALSE(archive.Generate(&progress));
        QStringList files = site.Files();
        // The third person's page is not rewritten in any case: it is still there from the first
        // run unless the cleaning took it.
        EXPECT_EQ(files.contains(PageOf(GetPersons()->GetAt(2))), !c.clean);
        EXPECT_EQ(files.contains("gendex.txt"), !c.clean);
        if (!c.changed) {
            EXPECT_EQ(site.Bytes("revision.txt"), revision);
            EXPECT_EQ(site.Bytes(Html5FileListName()), list);
            continue;
        }
        EXPECT_FALSE(files.contains("revision.txt"));
        // Each line ends with a line break, so the split leaves an empty last piece, which is
        // skipped.
        const QStringList listed = site.Text(Html5FileListName()).split("\r\n", Qt::SkipEmptyParts);
        std::sort(files.begin(), files.end());
        // files is sorted just before and listed is not, so the list must be in sorted order by
        // itself. It also names itself, being one of the files.
        EXPECT_EQ(listed, files);
    }
}

TEST(Html5Site, MenuLinksTheListsThatWereWritten)
{
    SiteScope site;
    SiteArchive archive;
    archive.Exported("A", CPerson::Man);
    GetHtml5PageWriters().PlacesPages = PlacesWritten;
    ASSERT_TRUE(archive.Generate());
    const QString script = site.Text("script.js");
    // The menu follows what the writers reported: places were written, occupations were not.
    EXPECT_TRUE(script.contains("places.html"));
    EXPECT_FALSE(script.contains("occupations.html"));
    // The stub is still in place, so it is the option alone that takes the link away.
    GetHTML5Options().ShowPlacesList = false;
    ASSERT_TRUE(archive.Generate());
    EXPECT_FALSE(site.Text("script.js").contains("places.html"));
}

TEST(Html5Site, MissingInputsAndUnwritableFolders)
{
    SiteScope site;
    SiteArchive archive;
    CProgressDialog progress;
    // Each call leaves out one argument; it must return false before anything is written to the
    // folder.
    EXPECT_FALSE(GenerateHTML5Site(nullptr, &archive.job, GetPersons(), GetPlaces()));
    EXPECT_FALSE(GenerateHTML5Site(&progress, nullptr, GetPersons(), GetPlaces()));
    EXPECT_FALSE(GenerateHTML5Site(&progress, &archive.job, nullptr, GetPlaces()));
    EXPECT_FALSE(GenerateHTML5Site(&progress, &archive.job, GetPersons(), nullptr));
    EXPECT_TRUE(site.Files().isEmpty());

    archive.Exported("Anna", CPerson::Woman);
    // A plain file where the output folder should be, so nothing can be created under it.
    QFile file(site.Path("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A folder under the name of one of the first pages, so that page cannot be written in a
    // folder that otherwise can be used.
    QDir(site.Folder()).mkdir("blank.html");
    for (const QString& folder : {site.Path("file"), site.Folder()}) {
        GetHTML5Options().OutputFolder = folder;
        try {
            archive.Generate();
            // Reached when the run returns normally; both folders must end in an exception, not in
            // a mere false.
            ADD_FAILURE() << "no error for " << folder.toStdString();
        } catch (const CException& e) {
            EXPECT_EQ(e.GetCode(), CException::FileError);
            EXPECT_TRUE(e.GetText().startsWith("Kan inte skapa filen")) << e.GetText().toStdString();
        }
    }
    // The error ends the run at the page that failed, so the files of the later steps are missing.
    EXPECT_FALSE(site.Files().contains("gendex.txt"));
    EXPECT_FALSE(site.Files().contains("revision.txt"));
    EXPECT_TRUE(site.urls.opened.isEmpty());
}
