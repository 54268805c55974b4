// The whole framed site of a real archive: royal92.ged imported, with
// pictures, notes, documents and place notes added, every page writer
// installed. Every link names a file of the folder (and a fragment an id of
// its page), every page is valid against its DTD (when xmllint and the DTDs
// are installed), the persons that the living rule leaves out appear only
// where they should, and a second run changes nothing but revision.txt.
#include "tests/common/TestSupport.h"
#include "tests/gedcom/ImportSupport.h"
#include "tests/web/frames/FramedPageSupport.h"

#include "foundation/HtmlText.h"
#include "gedcom/GEDCOMExport.h"
#include "model/EventType.h"

#include <QDateTime>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace FramedTest;

namespace {

// Every href and src of every page names a file of the folder or an address
// with a scheme; a fragment names an id of the page it points to. Returns
// the broken ones.
QStringList BrokenLinks(const WebTest::SiteFolder& site)
{
    // Names are compared with their case, so a link to "P1.html" is broken when the folder holds
    // "p1.html".
    const QStringList names = site.Files();
    const QSet<QString> present(names.cbegin(), names.cend());
    // The patterns see only attributes in single quotes. Page writers have to keep to these quotes
    // for their links and ids to be checked at all.
    static const QRegularExpression reference("(?:href|src)='([^']*)'");
    static const QRegularExpression id("id='([^']*)'");
    static const QRegularExpression scheme("^[a-z][a-z0-9+.-]*:", QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QSet<QString>> ids;
    QHash<QString, QString> texts;
    // Every page is read and its ids gathered before the first link is checked, because a link may
    // point to a page that comes later in the list.
    for (const QString& name : names) {
        if (!name.endsWith(".html"))
            continue;
        texts.insert(name, site.Text(name));
        for (auto m = id.globalMatch(texts[name]); m.hasNext();)
            ids[name].insert(m.next().captured(1));
    }
    QStringList broken;
    for (auto page = texts.cbegin(); page != texts.cend(); ++page) {
        for (auto m = reference.globalMatch(page.value()); m.hasNext();) {
            const QString target = m.next().captured(1);
            if (scheme.match(target).hasMatch())
                continue;
            // The target is split at its first "#": "p1.html#n2" gives the file p1.html and the
            // fragment n2, "#n2" gives an empty file, which stands for the page itself, and
            // "p1.html" leaves hash at -1 and no fragment to look up.
            const qsizetype hash = target.indexOf('#');
            const QString file = hash < 0 ? target : target.left(hash);
            const QString fragment = hash < 0 ? QString() : target.mid(hash + 1);
            const QString targetPage = file.isEmpty() ? page.key() : file;
            // Ids are gathered from .html files alone, so a fragment on any other kind of file
            // counts as broken. value() returns an empty set for a page without ids and adds
            // nothing to the hash. A wholly empty target passes.
            const bool ok = (file.isEmpty() || present.contains(file)) &&
                            (hash < 0 || ids.value(targetPage).contains(fragment));
            if (!ok)
                broken << page.key() + ": " + target;
        }
    }
    return broken;
}

QString OutsideName()
{
    return QStringLiteral("utanfor-framed-site.txt");
}

// Exports the imported persons and places through the job of the page's archive. Members are
// destroyed in reverse order, so the imported records go before the temporary files and the page
// that they were set up with.
struct RoyalSite {
    PageRun page;
    GedcomTest::TempFiles files;
    std::unique_ptr<GedcomTest::Imported> imported;

    // Must succeed before Export() is called, which dereferences the imported archive. It returns
    // false when the GEDCOM import fails or the document outside the folder cannot be written.
    bool Import()
    {
        imported = GedcomTest::ImportBytes(files, OvlTest::ReadAll(OvlTest::DataPath("royal92.ged")));
        if (!imported->result)
            return false;
        // The file lies one step above the picture folder, so that the document path built below
        // with "/../" really leads out of it.
        QFile outside(QFileInfo(page.pictureDir.path()).dir().filePath(OutsideName()));
        // The four bytes may stay in the buffer of QFile until it is destroyed at the end of
        // Import(). They are on disk by the time an export can copy them.
        if (!outside.open(QIODevice::WriteOnly) || outside.write("brev") != 4)
            return false;
        g_diagramSettings.m_bShowCauseOfDeath = true;
        g_diagramSettings.m_bShowPhoto = true;
        g_diagramSettings.m_bShowOccupation = true;
        GetHTMLOptions().ExportDocuments = true;
        GetHTMLOptions().ExportOriginalPhotos = true;
        // Without cleaning, the files of the first run still lie in the folder when the second one
        // starts, and their times can show which of them were written again.
        GetHTMLOptions().CleanOutputFolder = false;
        // The count starts at 1 and each kind of data has its own interval, so some persons get
        // several kinds. Person 600 gets an occupation, a cause of death and a picture, while
        // person 70 gets only the notes.
        int n = 0;
        for (CPerson* p : imported->persons) {
            ++n;
            // The added texts hold "<", ">" and "&" on purpose: a page writer that forgets to
            // escape one of them gives a page that xmllint rejects.
            if (n % 40 == 0)
                p->SetOccupations("Kung, bonde <&>");
            if (n % 60 == 0)
                if (CEvent* death = p->FindEvent(EventDeath))
                    death->SetExtraText("lungsot & <feber>");
            if (n % 70 == 0) {
                // The words "Hemlig" and "Att göra" are what the living-rule test searches for:
                // neither the second text of the note nor the to-do note may reach its pages.
                p->SetNote(Note("Om <personen> & http://example.se/a?b=1&c=2", "Hemlig <not>"));
                p->SetToDoNote(Note("Att göra <nu>"));
            }
            // Integer division makes persons share picture names: person 150 gets bild0.bmp, while
            // 300 and 450 both get bild1.bmp.
            if (n % 150 == 0)
                page.Picture(p, QString("bild%1.bmp").arg(n / 300));
            // One document is a file that has to be copied into the site, the other a web address,
            // which the link check passes over because of its scheme.
            if (n % 500 == 0) {
                page.Document(p, page.pictureDir.path() + "/../" + OutsideName(), "Ut <ur> mappen");
                page.Document(p, "http://example.se/brev", "Brev");
            }
        }
        for (qsizetype i = 0; i < qsizetype(imported->places.GetCount()); i += 25)
            imported->places.GetAt(i)->SetNote(Note("Socken <och> by"));
        return true;
    }
    // The body runs before the members are destroyed, so the path of the picture folder can still
    // be asked for. If Import() never made the file, the removal just fails without harm.
    ~RoyalSite() { QFile::remove(QFileInfo(page.pictureDir.path()).dir().filePath(OutsideName())); }
    bool Export()
    {
        CHTMLExport site;
        return site.ExportSite(&page.archive.job, nullptr, &imported->persons, &imported->places);
    }
};

// The pages that xmllint finds invalid against the DTDs they declare (all,
// or all but the person pages); empty and a message when the checker is not
// installed.
QString InvalidPages(const WebTest::SiteFolder& site, bool personPages)
{
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    // The DTDs must be on the disk because xmllint is run with --nonet and cannot fetch them. The
    // empty result makes the caller's comparison pass, so a machine without the tools only prints
    // the message.
    if (xmllint.isEmpty() ||
        !QFileInfo::exists("/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-transitional.dtd")) {
        std::cout << "xmllint or the XHTML DTDs (libxml2-utils, w3c-sgml-lib) are not installed: "
                     "the pages were not validated\n";
        return QString();
    }
    QStringList pages;
    // A person page is "p", eight hexadecimal digits and ".html". Thus p0000001a.html is passed
    // over when personPages is false, while placelist.html is still checked.
    for (const QString& name : site.Files())
        if (name.endsWith(".html") && (personPages || !QRegularExpression("^p[0-9a-f]{8}\\.html$").match(name).hasMatch()))
            pages << site.Path(name);
    QString errors;
    // Batches keep the command line at a bounded length. 3500 pages take nine runs, the last with
    // the 300 that remain, as mid() stops at the end of the list.
    for (qsizetype i = 0; i < pages.size(); i += 400) {
        QProcess check;
        check.start(xmllint, QStringList({"--noout", "--valid", "--nonet"}) + pages.mid(i, 400));
        // The wait is at most five minutes for each batch. It also fails when the process could
        // not be started, so both cases give this message.
        if (!check.waitForFinished(300000))
            return "xmllint did not finish";
        if (check.exitCode() != 0)
            errors += QString::fromUtf8(check.readAllStandardError().left(3000));
    }
    return errors;
}

} // namespace

TEST(FramedWholeSite, EveryLinkResolvesEveryPageIsValidAndASecondRunChangesNothing)
{
    ASSERT_TRUE(QFileInfo::exists(OvlTest::DataPath("royal92.ged"))) << "royal92.ged is missing from tests/data";
    for (const int chart : {2, 1}) {
        SCOPED_TRACE(chart);
        RoyalSite royal;
        ASSERT_TRUE(royal.Import());
        // Everybody is marked here, so this test covers the site with nobody left out. The other
        // test lets the living rule choose.
        for (CPerson* p : royal.imported->persons)
            p->SetMark(CPerson::MarkExport);
        CPerson* root = nullptr;
        // Takes the first person in the order of the file whose depth is 6 to 10, so both rounds
        // of the loop use the same root. The assertion after it stops the test if the data has no
        // such person.
        for (CPerson* p : royal.imported->persons) {
            const int depth = GetIncludedAncestorDepth(p);
            if (depth >= 6 && depth <= 10) {
                root = p;
                break;
            }
        }
        ASSERT_TRUE(root);
        royal.page.archive.doc.SetCurrentPerson(nullptr, root);
        GetHTMLOptions().PedigreeChart = chart;
        const QString outside = QFileInfo(royal.page.site.Folder()).dir().path();
        // Taken before the export, so that the comparison afterwards shows a file added to or
        // removed from the parent folder.
        const QStringList before = QDir(outside).entryList(QDir::Files);
        BoxAnswers boxes;
        boxes.answers = {Platform::BoxButton::No};
        ASSERT_TRUE(royal.Export());
        const QStringList files = royal.page.site.Files();
        EXPECT_EQ(files.contains("a00000000.html"), chart == 1);
        // Chart pages are "a" and eight hexadecimal digits. Chart 1 gives the single page
        // a00000000.html, chart 2 gives over a thousand pages and none with that name.
        const qsizetype charts = files.filter(QRegularExpression("^a[0-9a-f]{8}\\.html$")).size();
        if (chart == 1)
            EXPECT_EQ(charts, 1);
        else
            EXPECT_GT(charts, 1000);
        EXPECT_GT(files.filter(QRegularExpression("^l[0-9a-f]{8}\\.html$")).size(), 10);
        EXPECT_GT(files.filter(QRegularExpression("^p[0-9a-f]{8}\\.html$")).size(), 3000);
        // Matches names such as p0000001a0.jpg and pp0000001a0o.jpg. The pictures were added under
        // .bmp names, so these are files that the export made.
        EXPECT_FALSE(files.filter(QRegularExpression("^pp?[0-9a-f]{8}0o?\\.jpg$")).isEmpty());
        EXPECT_TRUE(files.contains(OutsideName()));
        EXPECT_TRUE(files.contains("placelist.html"));
        EXPECT_EQ(BrokenLinks(royal.page.site).join('\n').toStdString(), "");
        EXPECT_EQ(QDir(outside).entryList(QDir::Files), before) << "nothing is written outside the folder";
        // The person pages differ only in their chart tab between the two runs.
        EXPECT_EQ(InvalidPages(royal.page.site, chart == 2).toStdString(), "");
        if (chart != 2)
            continue;

        // All files are set three days back. One that the second run writes gets the present time,
        // far beyond the minute of slack allowed below for file systems that round their times.
        const QDateTime past = QDateTime::currentDateTime().addDays(-3);
        for (const QString& name : files) {
            QFile f(royal.page.site.Path(name));
            // ReadWrite keeps the contents, whereas WriteOnly alone would empty the file and force
            // the second run to write it again. The file has to be open for its time to be set.
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(past, QFileDevice::FileModificationTime));
        }
        boxes.answers = {Platform::BoxButton::No};
        ASSERT_TRUE(royal.Export());
        EXPECT_EQ(royal.page.site.Files(), files);
        QStringList touched;
        for (const QString& name : files)
            if (QFileInfo(royal.page.site.Path(name)).lastModified() > past.addSecs(60))
                touched << name;
        EXPECT_EQ(touched.join(' ').toStdString(), "revision.txt");
    }
}

TEST(FramedWholeSite, PersonsLeftOutByTheLivingRule)
{
    ASSERT_TRUE(QFileInfo::exists(OvlTest::DataPath("royal92.ged"))) << "royal92.ged is missing from tests/data";
    for (const bool relatives : {false, true}) {
        SCOPED_TRACE(relatives);
        RoyalSite royal;
        ASSERT_TRUE(royal.Import());
        ExportSelectionType selection;
        selection.LivingAfter = true;
        selection.LivingAfterYear = 1930;
        // The rule decides which persons carry the export mark, and the sets of names below are
        // built from that mark and not from the dates.
        MarkForExport(selection, royal.imported->persons, royal.imported->families, nullptr, nullptr);
        royal.page.archive.job.IncludeConfidentialNotes = false;
        GetHTMLOptions().ShowExcludedRelatives = relatives;
        GetHTMLOptions().PedigreeChart = 2;
        BoxAnswers boxes;
        boxes.answers = {Platform::BoxButton::No};
        ASSERT_TRUE(royal.Export());
        QSet<QString> exportedNames;
        for (const CPerson* p : royal.imported->persons)
            if (p->HasMark(CPerson::MarkExport))
                exportedNames.insert(p->GetNameText().ToString());
        QStringList hiddenNames;
        QStringList hiddenPages;
        for (const CPerson* p : royal.imported->persons) {
            if (p->HasMark(CPerson::MarkExport))
                continue;
            hiddenPages << "p" + p->m_strTransientText + ".html";
            const QString name = p->GetNameText().ToString();
            // A name counts as hidden only if no exported person bears it, or finding it would
            // prove nothing. Names of one word are left out since they turn up inside others. The
            // rest are escaped as the pages write them.
            if (!exportedNames.contains(name) && name.contains(u' '))
                hiddenNames << EscapeHtml(name);
        }
        // Without enough hidden names the search below would pass while checking next to nothing.
        ASSERT_GT(hiddenNames.size(), 20);
        const QStringList files = royal.page.site.Files();
        EXPECT_EQ(BrokenLinks(royal.page.site).join('\n').toStdString(), "");
        int mentioned = 0;
        for (const QString& file : files) {
            if (!file.endsWith(".html") && file != u"gendex.txt")
                continue;
            const QString text = royal.page.site.Text(file);
            EXPECT_FALSE(text.contains("Hemlig")) << file.toStdString();
            EXPECT_FALSE(text.contains("Att göra")) << file.toStdString();
            // The two lists also begin with "p" and have to be ruled out by name.
            const bool personPage = file.startsWith('p') && file.endsWith(".html") && file != u"placelist.html" &&
                                    file != u"personlist.html";
            for (const QString& name : hiddenNames) {
                // The name may not touch a word character or a space on either side. "Anna Holm"
                // is thus not found in "Anna Holmgren" or "Karin Anna Holm", which belong to
                // somebody else.
                const QRegularExpression whole("(?<![\\w ])" + QRegularExpression::escape(name) + "(?![\\w ])");
                if (!text.contains(name) || !whole.match(text).hasMatch())
                    continue;
                ++mentioned;
                // When relatives are not shown, any mention at all fails. When they are, a mention
                // is allowed on person pages but not in the lists, charts or gendex.txt.
                EXPECT_TRUE(relatives && personPage) << file.toStdString() << ": " << name.toStdString();
                // Only as plain text: never the text of a link.
                EXPECT_FALSE(text.contains(QRegularExpression("<a [^>]*>[^<]*" + QRegularExpression::escape(name))))
                    << file.toStdString() << ": " << name.toStdString();
            }
        }
        if (relatives) {
            // Proves that the option has an effect: if no name were found, the checks on how it is
            // written would never have run.
            EXPECT_GT(mentioned, 0) << "left-out relatives are named beside their relatives";
        }
    }
}
