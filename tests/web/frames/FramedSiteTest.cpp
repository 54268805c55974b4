// The framed web site: options, the run's order, the frameset, header and
// person list, the style sheets and the support files.
#include "tests/web/frames/FramedTestSupport.h"

#include "foundation/Exception.h"
#include "foundation/Registry.h"
#include "foundation/ResourceData.h"
#include "platform/MessageBoxService.h"
#include "platform/Settings.h"
#include "web/frames/FramedFragments.h"
#include "web/frames/SiteFiles.h"
#include "web/frames/WebIds.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace FramedTest;

namespace {

QString PageOf(const CPerson* p)
{
    // The name is built from the person's transient text, so the tests call this only after
    // AssignPersonStems or from the time an export is running.
    return "p" + p->m_strTransientText + ".html";
}

} // namespace

TEST(FramedSite, OptionsFromAnEmptyStoreAndStoredSizes)
{
    RegInitApplication();
    // Stored options are removed before reading, so the values below are the built-in defaults;
    // the same removal at the end keeps this test's values from reaching others.
    Platform::CSettingsStore::Instance().CurrentUser().DeleteTree("Software\\Tolvhus\\Ovrelund 4\\ExportHTML");
    HTMLOptionsType options;
    ReadHTMLOptions(options);
    EXPECT_EQ(options.MaxPhotoWidth, 120);
    EXPECT_EQ(options.MaxPhotoHeight, 150);
    EXPECT_EQ(options.CatalogWidth, 230);
    EXPECT_EQ(options.PedigreeChart, 2);
    EXPECT_EQ(options.StartPage, "default.html");
    EXPECT_FALSE(options.ExportOriginalPhotos);
    EXPECT_EQ(FormatHtmlColor(options.Header.BackgroundColor), "#E9E9E9");
    EXPECT_EQ(FormatHtmlColor(options.Header.TextColor), "#707070");
    EXPECT_EQ(options.Header.FontSize, 14);
    for (const StylePartType* part : {&options.Catalog, &options.Topic, &options.Box}) {
        EXPECT_EQ(FormatHtmlColor(part->BackgroundColor), "#FFFFFF");
        EXPECT_EQ(FormatHtmlColor(part->VisitedLinkColor), "#0B0080");
        EXPECT_EQ(part->FontSize, 8);
        EXPECT_EQ(part->GetFontFamily(), "'Verdana','Arial'");
    }
    EXPECT_TRUE(ProposeFramedOutputFolder().endsWith("/Ovrelund 4/Html")) << ProposeFramedOutputFolder().toStdString();

    // Pairs of stored size and size read: 0 and 4 come back as 9 and 14 points, while 12 comes
    // back as it is.
    const std::pair<int, int> sizes[] = {{4, 14}, {12, 12}, {0, 9}};
    for (const auto& [stored, points] : sizes) {
        RegWriteInt(MakeStringType(u"ExportHTML"), MakeStringType(u"Scheme\\Topic\\FontSize"), stored);
        HTMLOptionsType read;
        ReadHTMLOptions(read);
        EXPECT_EQ(read.Topic.FontSize, points) << stored;
    }
    options.Catalog.FontSize = 11;
    // 9 is no valid chart choice and is expected to be stored as 0. Reading it back with a default
    // of -1 tells a stored 0 from a missing value.
    options.PedigreeChart = 9;
    WriteHTMLOptions(options);
    EXPECT_EQ(RegReadInt(MakeStringType(u"ExportHTML"), MakeStringType(u"Scheme\\Catalog\\FontSize"), 0), 11);
    EXPECT_EQ(RegReadInt(MakeStringType(u"ExportHTML"), MakeStringType(u"PedigreeChart"), -1), 0);
    Platform::CSettingsStore::Instance().CurrentUser().DeleteTree("Software\\Tolvhus\\Ovrelund 4\\ExportHTML");
    RegExitApplication();
}

TEST(FramedSite, FramesetLineByLine)
{
    SiteScope site;
    SiteArchive archive;
    CPerson* hidden = archive.Person("Dold", CPerson::Man);
    CPerson* first = archive.Exported("Först", CPerson::Woman);
    CPerson* second = archive.Exported("Andra", CPerson::Man);
    // WriteFrameset is called directly here and not through ExportSite, so the page stems that
    // PageOf reads are assigned by hand.
    AssignPersonStems(*GetPersons(), true);
    GetHTMLOptions().CatalogWidth = 180;
    GetHTMLOptions().Title = "Ek & <Ask>";
    // The second exported person is made current, so the topic frame's page shows that the current
    // person goes before the first in the list.
    archive.doc.SetCurrentPerson(nullptr, second);
    CHTMLExport exporter;
    const std::unique_ptr<CAVLTree> written = NewWrittenFilesSet();
    exporter.WriteFrameset(*written, GetPersons());
    const QStringList lines = site.Lines("default.html");
    // The generator line is put in from the page itself, so the comparison passes over it, and its
    // beginning is checked separately below. The last empty string stands for the line end after
    // the closing tag.
    const QStringList expected = {
        "<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Frameset//EN' 'http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd'>",
        "<html xmlns='http://www.w3.org/1999/xhtml'>",
        "<head>",
        "<meta http-equiv='content-type' content='text/html;charset=utf-8'/>",
        lines.value(4),
        "<meta name='viewport' content='width=device-width, initial-scale=1'/>",
        "<title>Ek &amp; &lt;Ask&gt;</title>",
        "</head>",
        "<frameset rows='50,*'>",
        "<frame src='header.html' scrolling='no' frameborder='0' marginwidth='0' marginheight='0'/>",
        "<frameset cols='180,8,*'>",
        "<frame src='personlist.html' name='CatalogFrame' frameborder='0' marginwidth='0' marginheight='0'/>",
        "<frame src='divider.html' scrolling='no' noresize='noresize' frameborder='0' marginwidth='0' marginheight='0'/>",
        "<frame src='" + PageOf(second) + "' name='TopicFrame' frameborder='0'/>",
        "</frameset>",
        "</frameset>",
        "</html>",
        ""};
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(lines.value(4).startsWith("<meta name='generator' content='Ovrelund"));
    EXPECT_TRUE(site.Text("blank.html").contains("<body class='topic'>\r\n</body>"));
    EXPECT_TRUE(site.Text("divider.html").contains("<tr><td class='divider_top'>&nbsp;</td></tr>"));

    struct Case {
        const char* name;
        CPerson* active;
        bool exported;
        QString topic;
    };
    // The rule in order: the current person if exported, else the first exported person, else
    // blank.html. Dold stands first in the archive but has no mark, so the second and third cases
    // both give Först's page.
    const Case cases[] = {
        {"nobody active", nullptr, true, "blank.html"},
        {"active exported", first, true, PageOf(first)},
        {"active not exported", hidden, true, PageOf(first)},
        {"nobody exported", hidden, false, "blank.html"},
    };
    // The marks are set or cleared anew for each case, so no case depends on what the one before
    // it left.
    for (const Case& c : cases) {
        for (CPerson* p : {first, second})
            c.exported ? p->SetMark(CPerson::MarkExport) : p->ClearMark(CPerson::MarkExport);
        archive.doc.SetCurrentPerson(nullptr, c.active);
        EXPECT_EQ(GetFramedTopicPage(GetPersons()), c.topic) << c.name;
    }

    // The start page under the last component of its name.
    GetHTMLOptions().StartPage = "..\\..\\start.htm";
    // The folders in front of the name are dropped, so "..\..\start.htm" becomes start.htm inside
    // the site's own folder and nothing is written above it.
    exporter.WriteFrameset(*written, GetPersons());
    EXPECT_TRUE(QFileInfo::exists(site.Path("start.htm")));
}

TEST(FramedSite, HeaderAndPersonList)
{
    SiteScope site;
    SiteArchive archive;
    CPerson* a = archive.Exported("Anna", CPerson::Woman);
    archive.Person("Dold", CPerson::Man);
    CPerson* b = archive.Exported("Bo <b>", CPerson::Man);
    AssignPersonStems(*GetPersons(), true);
    GetHTMLOptions().Title = "A&B";
    CHTMLExport exporter;
    const std::unique_ptr<CAVLTree> written = NewWrittenFilesSet();
    // Without a home page the row must end right after the title cell; the second call below has
    // one and must add the home cell.
    exporter.WriteHeaderPage(*written);
    QString header = site.Text("header.html");
    EXPECT_TRUE(header.contains("<tr>\r\n<td class='title'>A&amp;B</td>\r\n</tr>")) << header.toStdString();
    // The link stands in an attribute with single quotes, so an apostrophe in the address must be
    // written as &#39; or it would end the attribute early.
    GetHTMLOptions().HomePage = "http://x.se/?a=1&b='2'";
    exporter.WriteHeaderPage(*written);
    header = site.Text("header.html");
    EXPECT_TRUE(header.contains("<td class='title'>A&amp;B</td>\r\n<td class='home'>\r\n"
                                "<a href='http://x.se/?a=1&amp;b=&#39;2&#39;' target='_top'>Hemsida</a>\r\n</td>\r\n</tr>"))
        << header.toStdString();

    exporter.WritePersonList(*written, *GetPersons(), 4);
    const QString list = site.Text("personlist.html");
    EXPECT_TRUE(list.contains("<tr><td class='active'>Personer</td><td class='inactive'><a class='inactive' "
                              "href='placelist.html'>Platser</a></td><td class='none'></td></tr>"));
    // The two rows are expected directly after each other. Dold lies between Anna and Bo in the
    // archive, so a row for him would break the match. The 4 must be the same as the one given to
    // WritePersonList.
    const QString rows = "<table>\r\n<tr><td><a href='" + PageOf(a) + "' target='TopicFrame'>" +
                         a->GetDisplayNameWithDates(4).ToHtml() + "</a></td></tr>\r\n<tr><td><a href='" + PageOf(b) +
                         "' target='TopicFrame'>" + b->GetDisplayNameWithDates(4).ToHtml() + "</a></td></tr>\r\n</table>";
    EXPECT_TRUE(list.contains(rows)) << list.toStdString();
    EXPECT_TRUE(list.contains("Bo &lt;b&gt;"));
    EXPECT_FALSE(list.contains("Dold"));

    // With no mark left, the list has no person to show, but the table must still hold one row to
    // be valid XHTML.
    for (CPerson* p : *GetPersons())
        p->ClearMark(CPerson::MarkExport);
    exporter.WritePersonList(*written, *GetPersons(), 4);
    EXPECT_TRUE(site.Text("personlist.html").contains("<table>\r\n<tr><td></td></tr>\r\n</table>"))
        << "a table keeps one row";
}

TEST(FramedSite, StyleSheets)
{
    SiteScope site;
    // Three font cases in one sheet: without its first face Catalog gets an empty family, even if
    // a second face is set; without its second face Box gets the first alone; Topic keeps both.
    GetHTMLOptions().Catalog.FontFace1.clear();
    GetHTMLOptions().Box.FontFace2.clear();
    GetHTMLOptions().Topic.FontSize = 12;
    CHTMLExport exporter;
    const std::unique_ptr<CAVLTree> written = NewWrittenFilesSet();
    exporter.WriteStyleSheet(*written);
    const QString css = site.Text("style.css");
    // The dollar sign marks the template's keys, so one left in the finished sheet means a key
    // that was not replaced.
    EXPECT_FALSE(css.contains('$'));
    EXPECT_TRUE(css.contains("  background-color: #E9E9E9; /* HeaderBackgroundColor */"));
    EXPECT_TRUE(css.contains("  font-family: ; /* CatalogFontFamily */"));
    EXPECT_TRUE(css.contains("  font-family: 'Verdana','Arial'; /* TopicFontFamily */"));
    EXPECT_TRUE(css.contains("  font-family: 'Verdana'; /* BoxFontFamily */"));
    EXPECT_TRUE(css.contains("  font-size: 14pt; /* HeaderFontSize */"));
    EXPECT_TRUE(css.contains("  font-size: 12pt; /* TopicFontSize */"));
    // Two keys on one line must both be replaced, and the text around them and the line end must
    // stay as they are.
    EXPECT_EQ(ReplaceStyleKeys("x: $CatalogTextColor$ $HeaderTextColor$;\r\n"), "x: #000000 #707070;\r\n");

    // The template: every key line holds one key, never at its start.
    const ResourceBlockType block = LoadResourceBlock(IDR_FRAMED_STYLE_TEMPLATE, MakeStringType(u"TEXT"));
    // The text is built with the block's own size, so it does not rely on a zero byte after the
    // resource.
    const QString templ = QString::fromLatin1(reinterpret_cast<const char*>(block.m_pData), qsizetype(block.m_nSize));
    ASSERT_TRUE(templ.endsWith("\r\n"));
    int keyLines = 0;
    for (const QString& line : templ.split("\r\n")) {
        if (!line.contains('$'))
            continue;
        ++keyLines;
        // Two dollar signs are the two ends of one key, as in $HeaderTextColor$.
        EXPECT_EQ(line.count('$'), 2) << line.toStdString();
        EXPECT_FALSE(line.trimmed().startsWith('$')) << line.toStdString();
    }
    // Adding or removing a key line in the template means changing this number too.
    EXPECT_EQ(keyLines, 48);

    SiteArchive archive;
    // The two small sheets and the icons are not written by WriteStyleSheet, so a whole export is
    // run before they are checked.
    ASSERT_TRUE(archive.Export());
    for (const char* name : {"style_ie6.css", "style_ie7.css"})
        EXPECT_EQ(site.Bytes(name), QByteArray("table {border-collapse: collapse;}\r\n")) << name;
    for (const char* name : {"iconmale.png", "iconfemale.png", "iconancestor.png", "icondescendant.png"})
        EXPECT_TRUE(site.Bytes(name).startsWith("\x89PNG")) << name;
}

namespace {

// Set by a test before its run and used by the cancelling page writers. It points to a dialog that
// lives in the test, so it must be set again for each new dialog.
CProgressDialog* g_pCancel = nullptr;

bool CancellingPage(CHTMLExport& site, const ExportOptionsType&, CPerson& person)
{
    if (person.HasMark(CPerson::MarkExport))
        WriteSiteTextFile("page", PageOf(&person), site.GetWrittenFiles());
    // The cancel comes after the page is written and the writer still returns true, so it is the
    // dialog's state, and not a failed page, that must stop the run before the next person.
    g_pCancel->OnCancel();
    return true;
}

} // namespace

namespace {

// What the folder holds when each later writer is called.
QStringList g_atChart, g_atPlaces, g_atFirstPage;
// The recording writers are plain functions that do not get the test's SiteScope, so the test
// leaves the folder here before the run.
QString g_folder;

// The site's files but the list of the files that its exports wrote.
QStringList Present()
{
    // The names are sorted by QDir, so the snapshots can be compared with fixed lists. The
    // export's own list is left out because it may be there at any stage.
    QStringList files = QDir(g_folder).entryList(QDir::Files, QDir::Name);
    files.removeAll(FramedFileListName());
    return files;
}

bool RecordingChart(CHTMLExport&, const ExportOptionsType&, CPerson&)
{
    g_atChart = Present();
    return true;
}

void RecordingPlaces(CHTMLExport&, const ExportOptionsType&, CPlaces&, CPersons&)
{
    g_atPlaces = Present();
}

bool RecordingPage(CHTMLExport&, const ExportOptionsType&, CPerson&)
{
    // An empty list means that no page has been recorded yet, so later persons do not overwrite
    // what was there at the first one.
    if (g_atFirstPage.isEmpty())
        g_atFirstPage = Present();
    return true;
}

} // namespace

TEST(FramedSite, FilesInTheRunsOrder)
{
    SiteScope site;
    SiteArchive archive;
    // A common chart needs a current person; without one the run ends after the cleaning, as the
    // next test shows.
    archive.doc.SetCurrentPerson(nullptr, archive.Exported("A", CPerson::Man));
    // A page that an earlier export wrote.
    QFile stale(site.Path("old.html"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    QFile list(site.Path(FramedFileListName()));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The cleaning goes by this list of earlier files, so old.html has to be named in it to be
    // taken.
    list.write("old.html\r\n");
    list.close();
    g_folder = site.Folder();
    // The snapshots are globals and outlive a test, so they are emptied first; RecordingPage would
    // otherwise keep an old one.
    g_atChart.clear();
    g_atPlaces.clear();
    g_atFirstPage.clear();
    GetHTMLOptions().PedigreeChart = 1;
    GetFramedPageWriters().CommonPedigreeChart = RecordingChart;
    GetFramedPageWriters().PlaceList = RecordingPlaces;
    GetFramedPageWriters().PersonPage = RecordingPage;
    ASSERT_TRUE(archive.Export());
    // An empty snapshot proves two things: old.html is already gone, and no file of the new site
    // has been written yet.
    EXPECT_TRUE(g_atChart.isEmpty()) << "the chart comes right after the cleaning";
    EXPECT_EQ(g_atPlaces, QStringList({"blank.html", "default.html", "divider.html", "iconancestor.png",
                                       "icondescendant.png", "iconfemale.png", "iconmale.png", "personlist.html",
                                       "style.css", "style_ie6.css", "style_ie7.css"}));
    // The header page is the one file added between the place list and the first person page.
    QStringList expected = g_atPlaces + QStringList({"header.html"});
    expected.sort();
    EXPECT_EQ(g_atFirstPage, expected);
    // These three are missing from the snapshot at the first page or left out of it by Present,
    // and must be there when the run is done.
    expected << "files-framed.txt" << "gendex.txt" << "revision.txt";
    expected.sort();
    EXPECT_EQ(site.Files(), expected);
}

TEST(FramedSite, RunOrderCancelAndStops)
{
    SiteScope site;
    SiteArchive archive;
    archive.Exported("A", CPerson::Man);
    archive.Exported("B", CPerson::Woman);

    // Without a progress dialog the run completes.
    EXPECT_TRUE(archive.Export());
    EXPECT_EQ(site.Files(), QStringList({"blank.html", "default.html", "divider.html", "files-framed.txt",
                                         "gendex.txt", "header.html", "iconancestor.png", "icondescendant.png",
                                         "iconfemale.png", "iconmale.png", "personlist.html", "revision.txt",
                                         "style.css", "style_ie6.css", "style_ie7.css"}));
    ASSERT_EQ(site.urls.opened.size(), 1);
    EXPECT_EQ(site.urls.opened[0].toLocalFile(), site.Path("default.html"));

    // A cancel during the person pages: not finished, no gendex.txt,
    // revision.txt or end question.
    QFile::remove(site.Path("gendex.txt"));
    QFile::remove(site.Path("revision.txt"));
    CProgressDialog progress;
    g_pCancel = &progress;
    GetFramedPageWriters().PersonPage = CancellingPage;
    EXPECT_FALSE(archive.Export(&progress));
    // The first person's page is written before its writer cancels, and the second person is never
    // reached.
    EXPECT_TRUE(site.Files().contains(PageOf(GetPersons()->GetAt(0))));
    EXPECT_FALSE(site.Files().contains(PageOf(GetPersons()->GetAt(1))));
    EXPECT_FALSE(site.Files().contains("gendex.txt"));
    EXPECT_FALSE(site.Files().contains("revision.txt"));
    // Still the one opening from the first run: a cancelled run must not open the site.
    EXPECT_EQ(site.urls.opened.size(), 1);

    // A common chart without a current person: only the cleaning, which
    // takes every page of the two runs before (the cancelled one too).
    GetFramedPageWriters() = FramedPageWritersType();
    GetHTMLOptions().PedigreeChart = 1;
    archive.doc.SetCurrentPerson(nullptr, nullptr);
    // A fresh dialog is used, so the false result comes from the missing current person and not
    // from the cancel before.
    CProgressDialog third;
    EXPECT_FALSE(archive.Export(&third));
    EXPECT_EQ(site.Files(), QStringList({"files-framed.txt"}));
    EXPECT_EQ(site.urls.opened.size(), 1);
}

namespace {

bool WritingPage(CHTMLExport& site, const ExportOptionsType&, CPerson& person)
{
    if (person.HasMark(CPerson::MarkExport))
        WriteSiteTextFile("page", PageOf(&person), site.GetWrittenFiles());
    return true;
}

// The names of a list of files, in the order of their code points.
QStringList Sorted(QStringList names)
{
    std::sort(names.begin(), names.end());
    return names;
}

bool CancellingChangedPage(CHTMLExport& site, const ExportOptionsType&, CPerson& person)
{
    // The text differs from the one that WritingPage writes, so the page counts as changed even
    // when the earlier file is still there.
    if (person.HasMark(CPerson::MarkExport))
        WriteSiteTextFile("changed page", PageOf(&person), site.GetWrittenFiles());
    g_pCancel->OnCancel();
    return true;
}

} // namespace

TEST(FramedSite, ACancelledRunTouchesRevisionAndListOnlyWhenItChangedTheSite)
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
        GetHTMLOptions().CleanOutputFolder = c.clean;
        GetFramedPageWriters().PersonPage = WritingPage;
        ASSERT_TRUE(archive.Export());
        // The bytes of both files are kept from the finished run, to be compared after the
        // cancelled one.
        const QByteArray revision = site.Bytes("revision.txt");
        const QByteArray list = site.Bytes(FramedFileListName());
        ASSERT_FALSE(revision.isEmpty());
        // The third person is the one to watch: the cancelled run stops at the first, so this page
        // can only be left from the finished run.
        ASSERT_TRUE(list.contains(PageOf(GetPersons()->GetAt(2)).toUtf8()));

        CProgressDialog progress;
        g_pCancel = &progress;
        // With a changed page the cancel comes from inside the first person's writer. In the other
        // cases the dialog is cancelled before the export starts, and only the cleaning can then
        // change the site.
        if (c.changedPage)
            GetFramedPageWriters().PersonPage = CancellingChangedPage;
        else
            progress.OnCancel();
        EXPECT_FALSE(archive.Export(&progress));
        const QStringList files = site.Files();
        // Without cleaning, the pages and gendex.txt of the finished run stay; with it they are
        // gone, since the run stops before writing them again.
        EXPECT_EQ(files.contains(PageOf(GetPersons()->GetAt(2))), !c.clean);
        EXPECT_EQ(files.contains("gendex.txt"), !c.clean);
        if (!c.changed) {
            EXPECT_EQ(site.Bytes("revision.txt"), revision);
            EXPECT_EQ(site.Bytes(FramedFileListName()), list);
            continue;
        }
        EXPECT_FALSE(files.contains("revision.txt"));
        const QStringList listed = site.Text(FramedFileListName()).split("\r\n", Qt::SkipEmptyParts);
        // The folder's files include files-framed.txt, so the list must name itself as well. After
        // a cancel right after the cleaning it is the only name left.
        EXPECT_EQ(listed, Sorted(files));
    }
}

TEST(FramedSite, TheBarIsFullWhenTheRunIsDone)
{
    SiteScope site;
    SiteArchive archive;
    // The pages' step counts every person, the one left out too.
    for (const char* name : {"A", "B", "C", "D"})
        archive.Exported(name, CPerson::Man);
    archive.Person("E", CPerson::Woman);
    CProgressDialog progress;
    ASSERT_TRUE(progress.Create());
    // Where the dialog shows a step with all its items done.
    CProgressDialog done;
    ASSERT_TRUE(done.Create());
    // Five items, for the four exported persons and the one left out. The second dialog gives the
    // bar position to expect, so no fixed number is needed.
    done.SetStep(5, QString());
    done.SetProgress(5);
    // Guards the comparison at the end, which would otherwise hold for two bars that both stand at
    // 0.
    ASSERT_GT(done.GetBarPosition(), 0);

    QWidget main;
    Platform::SetMainWindow(&main);
    QStringList asked;
    QList<int> positions;
    // The bar is read while the end question is asked, the moment the run is done but its dialog
    // is still at the last step. Answering No closes the question.
    Platform::CMessageBoxService::SetResponder([&](QMessageBox& box) {
        asked << box.text();
        positions << progress.GetBarPosition();
        Platform::CMessageBoxService::FindButton(box, Platform::BoxButton::No)->click();
    });
    // The responder refers to locals of this test. This object is declared after them and so is
    // destroyed first, which takes the responder and the main window away before those locals are
    // gone.
    struct Restore {
        ~Restore()
        {
            Platform::CMessageBoxService::SetResponder(nullptr);
            Platform::SetMainWindow(nullptr);
        }
    } restore;
    EXPECT_TRUE(archive.Export(&progress));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("Klart!")) << asked[0].toStdString();
    EXPECT_EQ(progress.GetStepText(), "Skapar HTML filer");
    // If the step counted only the four exported persons, the bar would not match a step of five
    // with all its items done.
    EXPECT_EQ(positions[0], done.GetBarPosition());
}

TEST(FramedSite, AFileThatCannotBeDeletedStaysAndTheRunGoesOn)
{
    SiteScope site;
    SiteArchive archive;
    archive.Exported("A", CPerson::Man);
    // Two pages that an earlier export wrote.
    for (const char* name : {"stuck.html", "old.html", "files-framed.txt"}) {
        QFile f(site.Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        if (QByteArray(name) == "files-framed.txt")
            f.write("old.html\r\nstuck.html\r\n");
    }
    // The immutable flag stops even the superuser; it is taken off again
    // however the test ends.
    const auto chattr = [&](const char* flag) {
        QProcess p;
        p.start("chattr", {flag, site.Path("stuck.html")});
        // A missing program, a timeout, a crash and an exit code other than 0 all give false, and
        // the test is then skipped.
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    if (!chattr("+i"))
        GTEST_SKIP() << "chattr cannot make a file immutable here: the failed deletion was not tried";
    // Declared after site, so the flag is taken off while the path that the lambda uses still
    // exists.
    struct Unlock {
        std::function<bool(const char*)> chattr;
        ~Unlock() { chattr("-i"); }
    } unlock{chattr};
    EXPECT_TRUE(archive.Export());
    EXPECT_TRUE(site.Files().contains("stuck.html"));
    // The other listed page is gone, so the cleaning did run and did not give up at the file it
    // could not delete.
    EXPECT_FALSE(site.Files().contains("old.html"));
    EXPECT_TRUE(site.Files().contains("gendex.txt")) << "the run went on to its end";
}

TEST(FramedSite, SecondRunRewritesOnlyTheRevisionList)
{
    SiteScope site;
    SiteArchive archive;
    archive.Exported("A", CPerson::Man);
    // Cleaning would delete the files before the second run, and there would be nothing left whose
    // old time could be kept.
    GetHTMLOptions().CleanOutputFolder = false;
    ASSERT_TRUE(archive.Export());
    const QDateTime old = QDateTime::currentDateTime().addDays(-2);
    for (const QString& name : site.Files()) {
        QFile f(site.Path(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(archive.Export());
    // Holds for each file in one of two ways: revision.txt must have a new time, and the rest must
    // still have the old one.
    for (const QString& name : site.Files())
        EXPECT_EQ(QFileInfo(site.Path(name)).lastModified().toSecsSinceEpoch() == old.toSecsSinceEpoch(),
                  name != "revision.txt")
            << name.toStdString();
    const QByteArray revision = site.Bytes("revision.txt");
    // The file is UTF-16 after a mark of two bytes, so the text starts at byte 2 and has half as
    // many units as bytes left: 202 bytes give 100 units. Four line ends are the header alone, so
    // the second run listed no changed file.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(revision.constData() + 2), (revision.size() - 2) / 2)
                  .count("\r\n"),
              4)
        << "only the header";
}

TEST(FramedSite, FileErrorsEndTheRun)
{
    SiteScope site;
    SiteArchive archive;
    archive.Exported("A", CPerson::Man);
    // A missing list of persons or places is answered with false and no exception, unlike the file
    // errors below.
    EXPECT_FALSE(CHTMLExport().ExportSite(&archive.job, nullptr, nullptr, GetPlaces()));
    EXPECT_FALSE(CHTMLExport().ExportSite(&archive.job, nullptr, GetPersons(), nullptr));
    // A plain file is used as the output folder below, so the very first file of that run cannot
    // be created in it.
    QFile file(site.Path("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A folder takes the name of the header page, so the second run fails in the middle:
    // default.html is written before that point and gendex.txt would come after it.
    QDir(site.Folder()).mkdir("header.html");
    for (const QString& folder : {site.Path("file"), site.Folder()}) {
        GetHTMLOptions().OutputFolder = folder;
        try {
            archive.Export();
            // Reports the failure without leaving the test, so the other folder is still tried.
            ADD_FAILURE() << "no error for " << folder.toStdString();
        } catch (const CException& e) {
            EXPECT_EQ(e.GetCode(), CException::FileError);
            EXPECT_TRUE(e.GetText().startsWith("Kan inte skapa filen")) << e.GetText().toStdString();
        }
    }
    EXPECT_TRUE(site.Files().contains("default.html")) << "files written before stay";
    EXPECT_FALSE(site.Files().contains("gendex.txt"));
    // Neither run reached its end, so the site must not have been opened.
    EXPECT_TRUE(site.urls.opened.isEmpty());
}
