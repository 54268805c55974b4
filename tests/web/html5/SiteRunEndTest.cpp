// How a run of either web site that ends early leaves its folder: a cancel
// that comes while a chart is built leaves the file that was there as it was
// (and writes none where there was none), and an error ends the run as a
// cancel does.
#include "tests/web/frames/FramedTestSupport.h"
#include "tests/web/html5/Html5TestSupport.h"

#include "foundation/Exception.h"
#include "web/frames/FramedPedigree.h"
#include "web/frames/SiteFiles.h"
#include "web/html5/HTML5Pedigree.h"

#include <QDir>
#include <QMap>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Tolvhus;

namespace {

// A run's progress that raises the cancel the n-th time it is asked after
// CancelAt(n). The chart builders ask once a box.
class CCancelAt : public CProgressDialog {
public:
    void CancelAt(int n) { m_nLeft = n; }
    bool IsCancelled() const override
    {
        if (m_nLeft > 0 && --m_nLeft == 0)
            const_cast<CCancelAt*>(this)->OnCancel();
        return CProgressDialog::IsCancelled();
    }

private:
    mutable int m_nLeft = 0;
};

// The person page writers arm the cancel once the page of g_pArmFor is
// written, so that it comes inside the person's own chart.
CCancelAt* g_pArmed = nullptr;
const CPerson* g_pArmFor = nullptr;
int g_nArmAt = 0;

void Arm(const CPerson& person)
{
    if (g_pArmed && &person == g_pArmFor)
        g_pArmed->CancelAt(g_nArmAt);
}

QString PageOf(const CPerson* p)
{
    return "p" + p->m_strTransientText + ".html";
}

QStringList Sorted(QStringList names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// Every file of the folder with its bytes.
QMap<QString, QByteArray> Snapshot(const WebTest::SiteFolder& site)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : site.Files())
        files.insert(name, site.Bytes(name));
    return files;
}

// Each site's options, its chart and page writers (a person page of a fixed
// text that arms the cancel), its run and its list of the files it wrote.
struct FramedSite {
    using Scope = FramedTest::SiteScope;
    static void Set(int32_t chart, bool clean)
    {
        GetHTMLOptions().PedigreeChart = chart;
        GetHTMLOptions().CleanOutputFolder = clean;
        FramedPageWritersType& writers = GetFramedPageWriters();
        writers.CommonPedigreeChart = WriteCommonPedigreeChart;
        writers.PersonPedigreeChart = WritePersonPedigreeChart;
        writers.PersonPage = [](CHTMLExport& site, const ExportOptionsType&, CPerson& person) {
            WriteSiteTextFile("page", PageOf(&person), site.GetWrittenFiles());
            Arm(person);
            return true;
        };
    }
    static bool Run(WebTest::ExportArchive& archive, CProgressDialog* progress)
    {
        CHTMLExport site;
        return site.ExportSite(&archive.job, progress, GetPersons(), GetPlaces());
    }
    static QString List() { return FramedFileListName(); }
};

struct Html5Site {
    using Scope = Html5Test::SiteScope;
    static void Set(int32_t chart, bool clean)
    {
        GetHTML5Options().PedigreeChart = chart;
        GetHTML5Options().CleanOutputFolder = clean;
        Html5PageWritersType& writers = GetHtml5PageWriters();
        writers.CommonChart = [](Html5RunType& run) { return WriteHtml5CommonPedigree(run, GetCurrentPerson()); };
        writers.PersonChart = [](Html5RunType& run, CPerson& person) { WriteHtml5PersonPedigree(run, person); };
        writers.PersonPage = [](Html5RunType& run, CPerson& person) {
            WriteHtml5Page("page", PageOf(&person), *run.Written);
            Arm(person);
            return true;
        };
    }
    static bool Run(WebTest::ExportArchive& archive, CProgressDialog* progress)
    {
        return GenerateHTML5Site(progress, &archive.job, GetPersons(), GetPlaces());
    }
    static QString List() { return Html5FileListName(); }
};

enum class Kind { Framed, Html5 };

// A root with two generations of exported ancestors: a chart of seven boxes.
CPerson* ThreeGenerations(WebTest::ExportArchive& archive)
{
    CPerson* root = archive.Exported("Rot", CPerson::Man);
    CPerson* father = archive.Exported("Far", CPerson::Man);
    CPerson* mother = archive.Exported("Mor", CPerson::Woman);
    archive.Family(father, mother, {root});
    archive.Family(archive.Exported("Farfar", CPerson::Man), archive.Exported("Farmor", CPerson::Woman), {father});
    archive.Family(archive.Exported("Morfar", CPerson::Man), archive.Exported("Mormor", CPerson::Woman), {mother});
    return root;
}

struct ChartCancel {
    const char* what;
    Kind kind;
    int32_t chart; // 1: the common chart, 2: one per person
    bool earlier;  // over a finished site, else into an empty folder
};

template <typename Site>
void CancelInsideTheChart(const ChartCancel& c)
{
    typename Site::Scope site;
    WebTest::ExportArchive archive;
    CPerson* root = ThreeGenerations(archive);
    archive.doc.SetCurrentPerson(nullptr, root);
    Site::Set(c.chart, false);
    g_pArmed = nullptr;
    if (c.earlier) {
        CProgressDialog whole;
        ASSERT_TRUE(Site::Run(archive, &whole));
    }
    const QString chart = c.chart == 1 ? QStringLiteral("a00000000.html") : "a" + root->m_strTransientText + ".html";
    const QMap<QString, QByteArray> finished = Snapshot(site);
    ASSERT_EQ(finished.contains(chart), c.earlier);
    if (c.earlier) {
        ASSERT_EQ(finished.value(chart).count("Farmor"), 1) << "the finished chart holds every box";
    }

    // The cancel comes at the third box: the root and his father are built,
    // the father's father is not.
    CCancelAt progress;
    g_pArmed = &progress;
    g_pArmFor = root;
    g_nArmAt = 3;
    if (c.chart == 1)
        progress.CancelAt(3);
    EXPECT_FALSE(Site::Run(archive, &progress));
    g_pArmed = nullptr;
    EXPECT_TRUE(progress.CProgressDialog::IsCancelled()) << "the cancel came";
    if (c.earlier) {
        // Every page as the finished run left it, and with it its
        // revision.txt and list.
        const QMap<QString, QByteArray> after = Snapshot(site);
        EXPECT_EQ(after.keys().join(",").toStdString(), finished.keys().join(",").toStdString());
        for (const QString& name : finished.keys())
            EXPECT_TRUE(after.value(name) == finished.value(name))
                << name.toStdString() << ": " << after.value(name).size() << " bytes, finished "
                << finished.value(name).size();
        return;
    }
    const QStringList files = site.Files();
    EXPECT_FALSE(files.contains(chart)) << files.join(",").toStdString();
    EXPECT_FALSE(files.contains("revision.txt"));
    for (const QString& name : site.Text(Site::List()).split("\r\n", Qt::SkipEmptyParts))
        EXPECT_TRUE(files.contains(name)) << name.toStdString();
}

template <typename Site>
void ErrorEndsTheRun()
{
    typename Site::Scope site;
    WebTest::ExportArchive archive;
    for (const char* name : {"A", "B", "C"})
        archive.Exported(name, CPerson::Man);
    Site::Set(0, true); // no chart
    g_pArmed = nullptr;
    CProgressDialog whole;
    ASSERT_TRUE(Site::Run(archive, &whole));
    ASSERT_TRUE(site.Files().contains("revision.txt"));

    // The last person's page is now a folder: the run that cleans the folder
    // and writes the pages again cannot write it.
    const QString last = PageOf(GetPersons()->GetAt(2));
    ASSERT_TRUE(QFile::remove(site.Path(last)));
    ASSERT_TRUE(QDir(site.Folder()).mkdir(last));
    CProgressDialog progress;
    try {
        Site::Run(archive, &progress);
        ADD_FAILURE() << "the error did not reach the caller";
    } catch (const CException& e) {
        EXPECT_EQ(e.GetCode(), CException::FileError);
    }
    const QStringList files = site.Files();
    EXPECT_FALSE(files.contains("revision.txt"));
    EXPECT_TRUE(files.contains(PageOf(GetPersons()->GetAt(0))));
    // The list names exactly the files there, all of them this run's.
    const QStringList listed = site.Text(Site::List()).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(listed, Sorted(files));
}

} // namespace

TEST(SiteRunEnd, ACancelInsideAChartLeavesTheFileThatWasThere)
{
    const ChartCancel cases[] = {
        {"framed, person chart, over a finished site", Kind::Framed, 2, true},
        {"framed, person chart, into an empty folder", Kind::Framed, 2, false},
        {"framed, common chart, over a finished site", Kind::Framed, 1, true},
        {"framed, common chart, into an empty folder", Kind::Framed, 1, false},
        {"HTML5, person chart, over a finished site", Kind::Html5, 2, true},
        {"HTML5, person chart, into an empty folder", Kind::Html5, 2, false},
        {"HTML5, common chart, over a finished site", Kind::Html5, 1, true},
        {"HTML5, common chart, into an empty folder", Kind::Html5, 1, false},
    };
    for (const ChartCancel& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.kind == Kind::Framed)
            CancelInsideTheChart<FramedSite>(c);
        else
            CancelInsideTheChart<Html5Site>(c);
    }
}

TEST(SiteRunEnd, AnErrorEndsTheRunAsACancelDoes)
{
    {
        SCOPED_TRACE("framed");
        ErrorEndsTheRun<FramedSite>();
    }
    {
        SCOPED_TRACE("HTML5");
        ErrorEndsTheRun<Html5Site>();
    }
}
