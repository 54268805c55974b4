// The whole HTML5 site of a real archive: royal92.ged imported, with
// pictures, notes, occupations, causes of death and documents added, every
// writer installed. Every link of every page names a file of the folder,
// the pages pass the HTML checker (when it is installed), the persons that
// the living rule leaves out appear nowhere, and a second run changes
// nothing but revision.txt.
#include "tests/common/TestSupport.h"
#include "tests/gedcom/ImportSupport.h"
#include "tests/web/html5/Html5PageSupport.h"

#include "foundation/HtmlText.h"
#include "gedcom/GEDCOMExport.h"
#include "model/Families.h"
#include "web/html5/HTML5Lists.h"
#include "web/html5/HTML5Pedigree.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Html5Test;

namespace {

// Every href, src and onClickBox target of every page, and every page of the
// script's menu, names a file of the folder, an address with a scheme, or
// "#" and an id of the same page. Returns the broken ones.
QStringList BrokenLinks(const SiteScope& site)
{
    const QStringList names = site.Files();
    const QSet<QString> present(names.cbegin(), names.cend());
    // An href or src lands in group 1 and an onClickBox argument in group 2. Either kind of quote
    // is accepted, since the script writes its attributes with single quotes.
    static const QRegularExpression reference("(?:href|src)=[\"']([^\"']*)[\"']|onClickBox\\('([^']*)'\\)");
    static const QRegularExpression id("id=[\"']([^\"']*)[\"']");
    static const QRegularExpression scheme("^[a-z][a-z0-9+.-]*:", QRegularExpression::CaseInsensitiveOption);
    QStringList broken;
    for (const QString& name : names) {
        // Other files, such as pictures and the style sheet, count only as targets and are not
        // searched for links.
        if (!name.endsWith(".html") && name != u"script.js")
            continue;
        const QString text = site.Text(name);
        // The ids of the whole page are gathered before its links are judged, so a link may point
        // to an id further down.
        QSet<QString> ids;
        for (auto m = id.globalMatch(text); m.hasNext();)
            ids.insert(m.next().captured(1));
        for (auto m = reference.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            // An empty group 1 means an onClickBox match or an empty attribute. The latter leaves
            // the target empty, which is reported as broken on a page but passed over in the
            // script.
            const QString target = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
            // The script's close button and its empty photo are filled at run time.
            if (target.isEmpty() && name == u"script.js")
                continue;
            const bool ok = target.startsWith('#') ? ids.contains(target.mid(1))
                                                   : present.contains(target) || scheme.match(target).hasMatch();
            if (!ok)
                broken << name + ": " + target;
        }
    }
    return broken;
}

// A document file beside the picture folder, which a document climbs to.
QString OutsideName()
{
    return QStringLiteral("utanfor-html5-site.txt");
}

// A test calls Import first, then sets marks and options, then calls Generate. Members are
// destroyed in reverse order, so the imported persons go before the page run and its archive.
struct RoyalSite {
    PageRun page;
    DiagramTest::SettingsScope settings;
    GedcomTest::TempFiles files;
    std::unique_ptr<GedcomTest::Imported> imported;

    // Fills the imported archive with enough texts, pictures and documents that each optional list
    // page has something to show. False means that the import or the outside file failed, and the
    // test must stop.
    bool Import()
    {
        imported = GedcomTest::ImportBytes(files, OvlTest::ReadAll(OvlTest::DataPath("royal92.ged")));
        if (!imported->result)
            return false;
        InstallHtml5ChartsAndLists();
        // The parent of the picture folder: for a picture folder /tmp/abc the file lies in /tmp.
        QFile outside(QFileInfo(page.pictureDir.path()).dir().filePath(OutsideName()));
        // The count must be 4, the length of "brev". The file closes when Import returns, so its
        // bytes are there before Generate runs.
        if (!outside.open(QIODevice::WriteOnly) || outside.write("brev") != 4)
            return false;
        g_diagramSettings.m_bShowCauseOfDeath = true;
        // Texts, pictures and documents on some of the persons and places.
        int n = 0;
        // Counting starts at 1 and the steps overlap. Person 600 gets the occupation "kung" (a
        // multiple of 40 but not of 80), the cause "Lungsot" if there is a death event, and the
        // picture bild600.bmp.
        for (CPerson* p : imported->persons) {
            ++n;
            // The two occupation texts differ in case and in markup characters, so both grouping
            // and escaping get something to work on.
            if (n % 40 == 0)
                p->SetOccupations(n % 80 == 0 ? "Kung, bonde <&>" : "kung");
            if (n % 60 == 0) {
                // Not everyone has a death event; those without one are passed over and get no
                // cause of death.
                CEvent* death = p->FindEvent(EventDeath);
                if (death)
                    death->SetExtraText(n % 120 == 0 ? "Lungsot" : "lungsot & <feber>");
            }
            if (n % 70 == 0)
                p->SetNote(Note("Om <personen> & http://example.se/a?b=1&c=2"));
            if (n % 150 == 0)
                page.Picture(p, QString("bild%1.bmp").arg(n));
            // One document climbs out of the picture folder by "..", the other is a web address,
            // so both kinds of path reach the link check.
            if (n % 500 == 0) {
                page.Document(p, page.pictureDir.path() + "/../" + OutsideName(), "Ut <ur> mappen");
                page.Document(p, "http://example.se/brev", "Brev");
            }
        }
        for (qsizetype i = 0; i < qsizetype(imported->places.GetCount()); i += 25)
            imported->places.GetAt(i)->SetNote(Note("Socken <och> by"));
        return true;
    }
    // The body runs before the members are destroyed, so the picture folder's path can still be
    // asked for. The file lies outside that folder and would not be removed along with it.
    ~RoyalSite() { QFile::remove(QFileInfo(page.pictureDir.path()).dir().filePath(OutsideName())); }
    // The imported persons and places are handed over directly, with the job of the page run's
    // archive. It can be called repeatedly on the same object, as the second-run test does.
    bool Generate()
    {
        CProgressDialog progress;
        return GenerateHTML5Site(&progress, &page.archive.job, &imported->persons, &imported->places);
    }
};

} // namespace

TEST(Html5WholeSite, EveryLinkResolvesAndEveryPagePassesTheChecker)
{
    ASSERT_TRUE(QFileInfo::exists(OvlTest::DataPath("royal92.ged"))) << "royal92.ged is missing from tests/data";
    const QString java = QStandardPaths::findExecutable("java");
    const QString jar = HtmlCheckerJar();
    const bool checkable = !java.isEmpty() && !jar.isEmpty();
    // Each chart kind gets a site and an import of its own, so no page of the first round can
    // satisfy a link in the second.
    for (const int chart : {1, 2}) {
        RoyalSite royal;
        ASSERT_TRUE(royal.Import());
        for (CPerson* p : royal.imported->persons)
            p->SetMark(CPerson::MarkExport);
        // A current person whose common chart needs no question.
        CPerson* root = nullptr;
        for (CPerson* p : royal.imported->persons) {
            // The larger depth of the two parents' sides counts: 4 on the father's side and 7 on
            // the mother's gives 7, which is accepted. The first person within 6 to 10 is taken.
            const int32_t depth = std::max(GetHtml5AncestorDepth(p->GetFather(), 2), GetHtml5AncestorDepth(p->GetMother(), 2));
            if (depth >= 6 && depth <= 10) {
                root = p;
                break;
            }
        }
        ASSERT_TRUE(root);
        royal.page.archive.doc.SetCurrentPerson(nullptr, root);
        GetHTML5Options().PedigreeChart = chart;
        GetHTML5Options().ExportDocuments = true;
        const QString outside = QFileInfo(royal.page.site.Folder()).dir().path();
        // Listed after Import, so the document file that Import itself puts outside cannot show up
        // as a difference.
        const QStringList before = QDir(outside).entryList(QDir::Files);
        ASSERT_TRUE(royal.Generate()) << chart;
        const QStringList files = royal.page.site.Files();
        for (const char* page : {"places.html", "occupations.html", "causes_of_death.html", "photos1.html"})
            EXPECT_TRUE(files.contains(page)) << chart << " " << page;
        // Chart 1 gives one page under this fixed name. Chart 2 must not have it, and is expected
        // to give more than a thousand pages starting with "a" instead.
        EXPECT_EQ(files.contains("a00000000.html"), chart == 1);
        EXPECT_GT(files.filter(QRegularExpression("^a.+\\.html$")).size(), chart == 1 ? 0 : 1000) << chart;
        EXPECT_GT(files.filter(QRegularExpression("^l.+\\.html$")).size(), 10) << chart;
        EXPECT_FALSE(files.filter(".jpg").isEmpty()) << chart;
        EXPECT_EQ(BrokenLinks(royal.page.site), QStringList()) << chart;
        EXPECT_EQ(QDir(outside).entryList(QDir::Files), before) << "nothing is written outside the folder";

        // Only the HTML check is passed over; the link and file checks above have run for this
        // chart, and the next round still follows.
        if (!checkable)
            continue;
        QStringList pages;
        for (const QString& name : files)
            if (name.endsWith(".html"))
                pages << royal.page.site.Path(name);
        QProcess checker;
        // All pages go to one checker process, which spares a Java start for each page and
        // explains the ten-minute limit below.
        checker.start(java, QStringList({"-jar", jar, "--errors-only"}) + pages);
        ASSERT_TRUE(checker.waitForFinished(600000));
        EXPECT_EQ(checker.exitCode(), 0) << checker.readAllStandardError().left(4000).toStdString();
    }
    if (!checkable)
        GTEST_SKIP() << "the HTML checker (java and vnu.jar) is not installed: the pages were not checked";
}

TEST(Html5WholeSite, PersonsLeftOutByTheLivingRuleAppearNowhere)
{
    ASSERT_TRUE(QFileInfo::exists(OvlTest::DataPath("royal92.ged"))) << "royal92.ged is missing from tests/data";
    for (const bool relatives : {false, true}) {
        RoyalSite royal;
        ASSERT_TRUE(royal.Import());
        ExportSelectionType selection;
        selection.LivingAfter = true;
        selection.LivingAfterYear = 1930;
        // The marks set here are the test's only measure of who is left out; the rule itself is
        // not worked out again below.
        MarkForExport(selection, royal.imported->persons, royal.imported->families, nullptr, nullptr);
        GetHTML5Options().ShowExcludedRelatives = relatives;
        GetHTML5Options().PedigreeChart = 2;
        ASSERT_TRUE(royal.Generate());
        // The names that only left-out persons carry.
        QSet<QString> exportedNames;
        // A left-out person may share a name with an exported one, and that name may rightly
        // appear, so it cannot prove anything.
        for (const CPerson* p : royal.imported->persons)
            if (p->HasMark(CPerson::MarkExport))
                exportedNames.insert(p->GetNameText().ToString());
        QStringList hiddenNames;
        QStringList hiddenPages;
        for (const CPerson* p : royal.imported->persons) {
            if (p->HasMark(CPerson::MarkExport))
                continue;
            // The transient text is the stem of the page names, so it is read after Generate.
            hiddenPages << "p" + p->m_strTransientText + ".html" << "a" + p->m_strTransientText + ".html";
            const QString name = p->GetNameText().ToString();
            // A name without a space is dropped, since a single word could turn up in ordinary
            // text. The rest are escaped, because that is how the pages carry them.
            if (!exportedNames.contains(name) && name.contains(u' '))
                hiddenNames << EscapeHtml(name);
        }
        // With few or no hidden names the search below would pass without testing anything.
        ASSERT_GT(hiddenNames.size(), 20);
        const QStringList files = royal.page.site.Files();
        for (const QString& page : hiddenPages)
            EXPECT_FALSE(files.contains(page)) << page.toStdString();
        EXPECT_EQ(BrokenLinks(royal.page.site), QStringList()) << relatives;
        int mentioned = 0;
        for (const QString& file : files) {
            if (!file.endsWith(".html") && file != u"gendex.txt")
                continue;
            const QString text = royal.page.site.Text(file);
            // These pages may not name a left-out person even when excluded relatives are shown;
            // on the other pages that setting permits it.
            const bool chartOrList = file.startsWith('a') || file == u"persons.html" || file == u"gendex.txt" ||
                                     file == u"places.html" || file == u"occupations.html" ||
                                     file == u"causes_of_death.html" || file.startsWith(u"photos");
            for (const QString& name : hiddenNames) {
                // The whole name, not a part of a longer one.
                const QRegularExpression whole("(?<![\\w ])" + QRegularExpression::escape(name) + "(?![\\w ])");
                if (!text.contains(name) || !whole.match(text).hasMatch())
                    continue;
                ++mentioned;
                EXPECT_TRUE(relatives && !chartOrList) << file.toStdString() << ": " << name.toStdString();
            }
        }
        // Shows that the setting has an effect; otherwise a site that named nobody would pass both
        // rounds.
        if (relatives) {
            EXPECT_GT(mentioned, 0) << "left-out relatives are named beside their relatives";
        }
    }
}

TEST(Html5WholeSite, ASecondRunTouchesOnlyTheRevisionList)
{
    ASSERT_TRUE(QFileInfo::exists(OvlTest::DataPath("royal92.ged"))) << "royal92.ged is missing from tests/data";
    RoyalSite royal;
    ASSERT_TRUE(royal.Import());
    for (CPerson* p : royal.imported->persons)
        p->SetMark(CPerson::MarkExport);
    // The first run's files must still be there when the second run starts, or all of them would
    // be written anew.
    GetHTML5Options().CleanOutputFolder = false;
    ASSERT_TRUE(royal.Generate());
    // Three days back, so a file written by the second run stands out clearly from one left alone.
    const QDateTime past = QDateTime::currentDateTime().addDays(-3);
    const QStringList files = royal.page.site.Files();
    for (const QString& name : files) {
        QFile f(royal.page.site.Path(name));
        // Setting the time needs an open file, and ReadWrite opens it without cutting its content,
        // which WriteOnly alone would do.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(past, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(royal.Generate());
    EXPECT_EQ(royal.page.site.Files(), files);
    QStringList touched;
    // The margin of a minute allows for file systems that round the times they store.
    for (const QString& name : files)
        if (QFileInfo(royal.page.site.Path(name)).lastModified() > past.addSecs(60))
            touched << name;
    EXPECT_EQ(touched, QStringList({"revision.txt"}));
}
