// How a run of either web site that ends early leaves its folder: a cancel
// that comes while a chart is built leaves the file that was there as it was
// (and writes none where there was none), an error ends the run as a cancel
// does, a write the disk refuses part-way leaves every file whole, and
// revision.txt never stays beside a site that the run changed.
#include "tests/common/FileSizeLimit.h"
#include "tests/common/FixedToday.h"
#include "tests/common/SystemErrorTexts.h"
#include "tests/common/TestSupport.h"
#include "tests/common/WithoutFilePowers.h"
#include "tests/web/frames/FramedTestSupport.h"
#include "tests/web/html5/Html5TestSupport.h"

#include "foundation/Exception.h"
#include "foundation/WholeFile.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "web/frames/FramedPedigree.h"
#include "web/frames/FramedPersonPage.h"
#include "web/frames/SiteFiles.h"
#include "web/html5/HTML5Lists.h"
#include "web/html5/HTML5Pedigree.h"
#include "web/html5/HTML5PersonPage.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QMap>

#include <algorithm>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // The site's own page writers, a chart per person, in the language.
    static void SetWhole(int32_t language, bool clean)
    {
        Set(2, clean);
        GetHTMLOptions().Language = language;
        GetHTMLOptions().ExportDocuments = true;
        InstallFramedPages();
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
    static void SetWhole(int32_t language, bool clean)
    {
        Set(2, clean);
        GetHTML5Options().Language = language;
        GetHTML5Options().ExportDocuments = true;
        InstallHtml5PersonPages();
        InstallHtml5ChartsAndLists();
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
    // The root's stem, which names his chart, is his from the start of a run.
    const auto chartName = [&] {
        return c.chart == 1 ? QStringLiteral("a00000000.html") : "a" + root->m_strTransientText + ".html";
    };
    if (c.earlier) {
        CProgressDialog whole;
        ASSERT_TRUE(Site::Run(archive, &whole));
    }
    const QMap<QString, QByteArray> finished = Snapshot(site);
    ASSERT_EQ(finished.isEmpty(), !c.earlier);
    if (c.earlier) {
        ASSERT_EQ(finished.value(chartName()).count("Farmor"), 1) << "the finished chart holds every box";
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
    ASSERT_FALSE(root->m_strTransientText.isEmpty());
    const QString chart = chartName();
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

// The names whose bytes differ between two snapshots, or that only one has.
QString Differences(const QMap<QString, QByteArray>& a, const QMap<QString, QByteArray>& b)
{
    QStringList names;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (!b.contains(it.key()) || b.value(it.key()) != it.value())
            names << it.key();
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (!a.contains(it.key()))
            names << it.key();
    return names.join(", ");
}

// A site with pages of several sizes, a picture and a document: the three
// generations, the root with a picture, a letter and a long note, the dates
// in gendex.txt and revision.txt those of one fixed day.
struct PictureFamily {
    OvlTest::FixedToday today;
    WebTest::ExportArchive archive;
    QTemporaryDir pictures;
    CPerson* root;

    PictureFamily() : root(ThreeGenerations(archive))
    {
        archive.doc.SetCurrentPerson(nullptr, root);
        SetPhotoFolder(pictures.path());
        Paint(Qt::darkGreen);
        CMultimedia* picture = NewMultimedia();
        picture->SetFile("bild.bmp");
        root->GetMultimedias().Add(picture);
        Write("Kära syster!");
        CMultimedia* letter = NewMultimedia();
        letter->SetFile(pictures.filePath("brev.txt"));
        letter->SetDocumentFlag(1);
        root->GetMultimedias().Add(letter);
        CNote note;
        note.SetText(NotePublic, QString("Han levde länge. ").repeated(200));
        root->SetNote(note);
    }
    // The picture in one colour, of one size whatever the colour.
    void Paint(Qt::GlobalColor colour)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(pictures.filePath("bild.bmp"), "BMP"));
    }
    // The letter's text.
    void Write(const QByteArray& text)
    {
        QFile letter(pictures.filePath("brev.txt"));
        EXPECT_TRUE(letter.open(QIODevice::WriteOnly | QIODevice::Truncate) && letter.write(text) == text.size());
    }
};

// The family's site, finished in Swedish, as its files.
template <typename Site>
QMap<QString, QByteArray> FinishedSite(PictureFamily& family, const WebTest::SiteFolder& site)
{
    Site::SetWhole(CLanguage::Swedish, false);
    CProgressDialog progress;
    EXPECT_TRUE(Site::Run(family.archive, &progress));
    const QMap<QString, QByteArray> files = Snapshot(site);
    EXPECT_TRUE(files.contains("revision.txt"));
    return files;
}

// After a run that a refused write ended: every file of the folder is as it
// was or as a finished run writes it, none is missing and no temporary is
// left; revision.txt is gone when the folder changed, and never cut; the
// list is whole, names every file of the site, and names only files that are
// there (or, when it could not be written, is the earlier one, which may
// still name the revision.txt that went).
void ExpectWholeFilesAndATrueRecord(const WebTest::SiteFolder& site, const QMap<QString, QByteArray>& earlier,
                                    const QMap<QString, QByteArray>& finished, const QString& list)
{
    const QMap<QString, QByteArray> now = Snapshot(site);
    const QString revision = QStringLiteral("revision.txt");
    bool changed = false;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const QString& name = it.key();
        EXPECT_FALSE(IsWholeFileTemporaryName(name)) << name.toStdString();
        if (name == list || name == revision)
            continue;
        const bool asItWas = earlier.contains(name) && it.value() == earlier.value(name);
        EXPECT_TRUE(asItWas || (finished.contains(name) && it.value() == finished.value(name)))
            << name.toStdString() << ": " << it.value().size() << " bytes, " << earlier.value(name).size()
            << " before, " << finished.value(name).size() << " finished";
        changed = changed || !asItWas;
    }
    for (const QString& name : earlier.keys())
        if (name != revision)
            EXPECT_TRUE(now.contains(name)) << name.toStdString();
    if (now.contains(revision)) {
        EXPECT_FALSE(changed) << "revision.txt beside a changed site";
        EXPECT_TRUE(now.value(revision) == earlier.value(revision)) << "revision.txt cut";
    }
    const QByteArray bytes = now.value(list);
    const bool earlierList = bytes == earlier.value(list);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const QStringList listed = QString::fromUtf8(bytes).split("\r\n", Qt::SkipEmptyParts);
    for (const QString& name : listed)
        EXPECT_TRUE(now.contains(name) || (earlierList && name == revision)) << name.toStdString();
    for (const QString& name : now.keys())
        EXPECT_TRUE(listed.contains(name)) << name.toStdString();
}

// A re-run of a finished site in another language under a file-size limit
// (of a middle-sized page, below the files list, 100 bytes).
template <typename Site>
void RefusedWrites()
{
    PictureFamily family;
    QMap<QString, QByteArray> earlier, finished;
    {
        typename Site::Scope reference;
        earlier = FinishedSite<Site>(family, reference);
        Site::SetWhole(CLanguage::English, false);
        CProgressDialog progress;
        ASSERT_TRUE(Site::Run(family.archive, &progress));
        finished = Snapshot(reference);
    }
    QList<qsizetype> pages;
    for (auto it = earlier.cbegin(); it != earlier.cend(); ++it)
        if (it.key().endsWith(".html"))
            pages << it.value().size();
    std::sort(pages.begin(), pages.end());
    ASSERT_GT(pages.size(), 8);
    const struct {
        const char* what;
        qsizetype limit;
    } limits[] = {{"a middle-sized page", pages[pages.size() / 2]},
                  {"below the files list", earlier.value(Site::List()).size() - 1},
                  {"100 bytes", 100}};
    for (const auto& l : limits) {
        SCOPED_TRACE(l.what);
        typename Site::Scope site;
        ASSERT_EQ(Differences(FinishedSite<Site>(family, site), earlier).toStdString(), "");
        Site::SetWhole(CLanguage::English, false);
        bool refused = false;
        {
            OvlTest::CFileSizeLimit limit(rlim_t(l.limit));
            CProgressDialog progress;
            try {
                Site::Run(family.archive, &progress);
            } catch (const CException& e) {
                refused = e.GetCode() == CException::FileError;
            }
        }
        EXPECT_TRUE(refused);
        ExpectWholeFilesAndATrueRecord(site, earlier, finished, Site::List());
    }
}

// A cancelled re-run of an unchanged site with a picture, at each point where
// the run looks for a cancel, keeps every file, revision.txt and the list
// among them.
template <typename Site>
void CancelledUnchangedRerun()
{
    PictureFamily family;
    typename Site::Scope site;
    const QMap<QString, QByteArray> finished = FinishedSite<Site>(family, site);
    ASSERT_TRUE(finished.contains("p" + family.root->m_strTransientText + "0.jpg"));
    int cancelled = 0;
    for (int n = 1;; ++n) {
        CCancelAt progress;
        progress.CancelAt(n);
        const bool done = Site::Run(family.archive, &progress);
        EXPECT_EQ(Differences(Snapshot(site), finished).toStdString(), "") << "cancelled at " << n;
        if (done)
            break;
        ++cancelled;
        ASSERT_LT(n, 10000);
    }
    EXPECT_GT(cancelled, 10);
}

// The temporaries of the list that the run's end makes (the watch sees each
// twice: when it is made and when it has its bits).
QString g_listName;
int g_listTemporaries = 0;

void CountListTemporaries(const QString& temporary)
{
    if (QFileInfo(temporary).fileName().startsWith(u'.' + g_listName + ".ovl~"))
        ++g_listTemporaries;
}

// A run's progress that looks at the folder each time it is asked: once the
// folder differs from the earlier site (revision.txt aside), it notes whether
// revision.txt is still there and raises the cancel; when asked, it then
// lowers the file-size limit, so that the end cannot write the list.
class CCancelAtFirstChange : public CProgressDialog {
public:
    CCancelAtFirstChange(const WebTest::SiteFolder& site, QMap<QString, QByteArray> earlier, bool refuseTheList)
        : m_site(site), m_earlier(std::move(earlier)), m_bRefuseTheList(refuseTheList)
    {
        m_earlier.remove("revision.txt");
    }
    bool IsCancelled() const override
    {
        if (!m_bSeen) {
            QMap<QString, QByteArray> now = Snapshot(m_site);
            m_bRevision = now.remove("revision.txt") > 0;
            if (now != m_earlier) {
                m_bSeen = true;
                if (m_bRefuseTheList)
                    m_limit.emplace(10);
                const_cast<CCancelAtFirstChange*>(this)->OnCancel();
            }
        }
        return CProgressDialog::IsCancelled();
    }
    bool Seen() const { return m_bSeen; }
    bool RevisionAtTheChange() const { return m_bRevision; }
    void Lift() { m_limit.reset(); }

private:
    const WebTest::SiteFolder& m_site;
    QMap<QString, QByteArray> m_earlier;
    bool m_bRefuseTheList;
    mutable bool m_bSeen = false;
    mutable bool m_bRevision = false;
    mutable std::optional<OvlTest::CFileSizeLimit> m_limit;
};

// What the re-run changes first.
enum class Change { Page, Cleaning, Picture, Document };

struct FirstChange {
    const char* what;
    Kind kind;
    Change change;         // a page in another language, the cleaning, the picture, the letter
    bool refuse;           // the end cannot write the list
    bool readOnlyRevision; // the earlier revision.txt is read-only (0444)
};

// Makes the finished site's revision.txt read-only for everyone.
bool MakeRevisionReadOnly(const WebTest::SiteFolder& site)
{
    return ::chmod(QFile::encodeName(site.Path("revision.txt")).constData(), 0444) == 0;
}

template <typename Site>
void StoppedAtTheFirstChange(const FirstChange& c)
{
    PictureFamily family;
    typename Site::Scope site;
    const QMap<QString, QByteArray> earlier = FinishedSite<Site>(family, site);
    if (c.readOnlyRevision) {
        ASSERT_TRUE(MakeRevisionReadOnly(site));
    }

    Site::SetWhole(c.change == Change::Page ? CLanguage::English : CLanguage::Swedish,
                   c.change == Change::Cleaning);
    if (c.change == Change::Picture)
        family.Paint(Qt::darkRed);
    if (c.change == Change::Document)
        family.Write("Kära bror!");
    CCancelAtFirstChange progress(site, earlier, c.refuse);
    g_listName = Site::List();
    g_listTemporaries = 0;
    SetWholeFileWatch(CountListTemporaries);
    QString error;
    try {
        EXPECT_FALSE(Site::Run(family.archive, &progress));
    } catch (const CException& e) {
        error = e.GetText();
    }
    SetWholeFileWatch(nullptr);
    progress.Lift();
    ASSERT_TRUE(progress.Seen()) << "the run changed the folder";
    EXPECT_FALSE(progress.RevisionAtTheChange()) << "revision.txt beside the changed site";
    const QStringList files = site.Files();
    EXPECT_FALSE(files.contains("revision.txt"));
    const QStringList listed = site.Text(Site::List()).split("\r\n", Qt::SkipEmptyParts);
    if (!c.refuse) {
        EXPECT_EQ(error.toStdString(), "");
        EXPECT_EQ(listed, Sorted(files));
        return;
    }
    // The end is tried once, and its error names the list where it is.
    EXPECT_EQ(g_listTemporaries, 2);
    EXPECT_TRUE(error.startsWith("Kan inte skriva till filen " + site.Path(Site::List()) + "\n\nOrsak: "))
        << error.toStdString();
    EXPECT_TRUE(site.Bytes(Site::List()) == earlier.value(Site::List())) << "the earlier list stays whole";
}

// A second export into the folder, in a process of its own, started when the
// first run has made its first temporary and holds it open: the second runs
// its whole export in Swedish while the first waits, then the first goes on.
std::function<bool()> g_secondRun;
bool g_secondStarted = false;
int g_secondStatus = -1;

void StartTheSecondRun(const QString& file)
{
    if (g_secondStarted || !IsWholeFileTemporaryName(QFileInfo(file).fileName()))
        return;
    g_secondStarted = true;
    const pid_t second = ::fork();
    if (second == 0) {
        SetWholeFileWatch(nullptr);
        bool done = false;
        try {
            done = g_secondRun();
        } catch (...) {
        }
        ::_exit(done ? 0 : 1);
    }
    if (second > 0)
        ::waitpid(second, &g_secondStatus, 0);
}

// Two exports into one folder, one in English over the Swedish site and one
// in Swedish that starts while the first holds a temporary: both go through
// without an error, every file is one of the two runs' whole files, and no
// temporary is left.
template <typename Site>
void TwoRunsIntoOneFolder()
{
    PictureFamily family;
    QMap<QString, QByteArray> english;
    {
        typename Site::Scope reference;
        Site::SetWhole(CLanguage::English, false);
        CProgressDialog progress;
        ASSERT_TRUE(Site::Run(family.archive, &progress));
        english = Snapshot(reference);
    }
    typename Site::Scope site;
    const QMap<QString, QByteArray> swedish = FinishedSite<Site>(family, site);
    ASSERT_NE(Differences(swedish, english).toStdString(), "");

    Site::SetWhole(CLanguage::English, false);
    g_secondRun = [&family] {
        Site::SetWhole(CLanguage::Swedish, false);
        CProgressDialog progress;
        return Site::Run(family.archive, &progress);
    };
    g_secondStarted = false;
    g_secondStatus = -1;
    SetWholeFileWatch(StartTheSecondRun);
    QString error;
    bool done = false;
    try {
        CProgressDialog progress;
        done = Site::Run(family.archive, &progress);
    } catch (const CException& e) {
        error = e.GetText();
    }
    SetWholeFileWatch(nullptr);
    g_secondRun = nullptr;
    EXPECT_EQ(error.toStdString(), "");
    EXPECT_TRUE(done);
    ASSERT_TRUE(g_secondStarted);
    EXPECT_TRUE(WIFEXITED(g_secondStatus) && WEXITSTATUS(g_secondStatus) == 0) << "the second run";

    const QMap<QString, QByteArray> now = Snapshot(site);
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const QString& name = it.key();
        EXPECT_FALSE(IsWholeFileTemporaryName(name)) << name.toStdString();
        if (name == Site::List() || name == "revision.txt")
            continue;
        EXPECT_TRUE(it.value() == swedish.value(name) || it.value() == english.value(name))
            << name.toStdString() << ": " << it.value().size() << " bytes";
    }
    EXPECT_EQ(Sorted(now.keys()).join(",").toStdString(), Sorted(swedish.keys()).join(",").toStdString());
    EXPECT_TRUE(now.value("revision.txt").startsWith("\xFF\xFE") && now.value("revision.txt").endsWith(QByteArray("\r\0\n\0", 4)));
}

struct KeptFiles {
    const char* what;
    Kind kind;
    Change change;         // the first change of the re-run: a page in another language, the picture or the letter
    bool readOnlyRevision; // the earlier revision.txt is read-only (0444)
    bool folderOfThatName; // a folder named revision.txt, holding a file, stands in an open folder instead
};

// The site's folder (".") and every entry below it, subfolders too, by its
// path there.
QStringList PathsBelow(const WebTest::SiteFolder& site)
{
    QStringList paths{QStringLiteral(".")};
    const QDir root(site.Folder());
    QDirIterator it(site.Folder(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << root.relativeFilePath(it.next());
    return paths;
}

// The modification time (st_mtim, a link's own) of the site's folder and of
// every entry below it, as "seconds.nanoseconds".
QMap<QString, QByteArray> ModificationTimes(const WebTest::SiteFolder& site)
{
    QMap<QString, QByteArray> times;
    for (const QString& path : PathsBelow(site)) {
        struct stat seen {};
        if (::lstat(QFile::encodeName(site.Path(path)).constData(), &seen) != 0)
            times.insert(path, "?");
        else
            times.insert(path, QByteArray::number(qint64(seen.st_mtim.tv_sec)) + '.' +
                                   QByteArray::number(qint64(seen.st_mtim.tv_nsec)));
    }
    return times;
}

// Gives the site's folder and every entry below it one modification time
// long past, so that a change of any of them shows however soon it comes;
// whether all took it.
bool SetTimesLongPast(const WebTest::SiteFolder& site)
{
    const struct timespec past[2] = {{981173106, 123456789}, {981173106, 123456789}};
    bool all = true;
    for (const QString& path : PathsBelow(site))
        all = ::utimensat(AT_FDCWD, QFile::encodeName(site.Path(path)).constData(), past, AT_SYMLINK_NOFOLLOW) == 0 &&
              all;
    return all;
}

// Every entry below the site's folder, subfolders too, by its path there:
// a file with its bytes, a folder as "<folder>".
QMap<QString, QByteArray> Listing(const WebTest::SiteFolder& site)
{
    QMap<QString, QByteArray> entries;
    for (const QString& name : PathsBelow(site).mid(1)) {
        const QFileInfo entry(site.Path(name));
        if (entry.isDir() && !entry.isSymLink())
            entries.insert(name, "<folder>");
        else
            entries.insert(name, site.Bytes(name));
    }
    return entries;
}

// A re-run where the earlier revision.txt cannot go stops before its first
// change (a page, a picture or a document), names revision.txt and the reason, and
// makes nothing in the folder: every entry stays as it was, and so do the
// modification times of the folder and of each entry. In a folder whose
// files may be written but in which no file may be made or removed, as a
// user meets it, revision.txt, writable or read-only, cannot go; a folder of
// that name is not the run's to remove, and the run could not write its own
// revision.txt there.
template <typename Site>
void AFolderThatKeepsItsFiles(const KeptFiles& c)
{
    PictureFamily family;
    typename Site::Scope site;
    FinishedSite<Site>(family, site);
    if (c.readOnlyRevision) {
        ASSERT_TRUE(MakeRevisionReadOnly(site));
    }
    if (c.folderOfThatName) {
        ASSERT_TRUE(QFile::remove(site.Path("revision.txt")));
        ASSERT_TRUE(QDir(site.Folder()).mkdir("revision.txt"));
        ASSERT_TRUE(OvlTest::WriteAll(site.Path("revision.txt/anteckningar.txt"), "Släktforskning 1998"));
    }
    const QMap<QString, QByteArray> earlier = Snapshot(site);
    const QMap<QString, QByteArray> listed = Listing(site);
    ASSERT_TRUE(SetTimesLongPast(site));
    const QMap<QString, QByteArray> times = ModificationTimes(site);
    Site::SetWhole(c.change == Change::Page ? CLanguage::English : CLanguage::Swedish, false);
    if (c.change == Change::Picture)
        family.Paint(Qt::darkRed);
    if (c.change == Change::Document)
        family.Write("Kära bror!");
    const QByteArray folder = QFile::encodeName(site.Folder());
    if (!c.folderOfThatName) {
        ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    }
    QString error;
    bool changeSeen = false;
    {
        OvlTest::CWithoutFilePowers user;
        CCancelAtFirstChange progress(site, earlier, false);
        try {
            Site::Run(family.archive, &progress);
        } catch (const CException& e) {
            error = e.GetText();
        }
        changeSeen = progress.Seen();
    }
    ::chmod(folder.constData(), 0700);
    EXPECT_TRUE(error.startsWith("Kan inte ta bort filen " + site.Path("revision.txt") + ".\n\n")) << error.toStdString();
    EXPECT_TRUE(error.endsWith("Orsak: " + OvlTest::SystemErrorText(c.folderOfThatName ? EISDIR : EACCES)))
        << error.toStdString();
    EXPECT_FALSE(changeSeen);
    EXPECT_EQ(Differences(Listing(site), listed).toStdString(), "");
    EXPECT_EQ(Differences(ModificationTimes(site), times).toStdString(), "");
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

TEST(SiteRunEnd, ARefusedWriteLeavesEveryFileAsItWasOrAsAFinishedRunWritesIt)
{
    {
        SCOPED_TRACE("framed");
        RefusedWrites<FramedSite>();
    }
    {
        SCOPED_TRACE("HTML5");
        RefusedWrites<Html5Site>();
    }
}

TEST(SiteRunEnd, ACancelledRerunOfAnUnchangedSiteWithAPictureKeepsItsRecord)
{
    {
        SCOPED_TRACE("framed");
        CancelledUnchangedRerun<FramedSite>();
    }
    {
        SCOPED_TRACE("HTML5");
        CancelledUnchangedRerun<Html5Site>();
    }
}

TEST(SiteRunEnd, NoRevisionListStaysOnceTheRunHasChangedTheFolder)
{
    const FirstChange cases[] = {
        {"framed, a page in another language", Kind::Framed, Change::Page, false, false},
        {"framed, the cleaning", Kind::Framed, Change::Cleaning, false, false},
        {"framed, a picture", Kind::Framed, Change::Picture, false, false},
        {"framed, a document", Kind::Framed, Change::Document, false, false},
        {"framed, the end cannot write the list", Kind::Framed, Change::Page, true, false},
        {"framed, a read-only revision.txt", Kind::Framed, Change::Page, false, true},
        {"HTML5, a page in another language", Kind::Html5, Change::Page, false, false},
        {"HTML5, the cleaning", Kind::Html5, Change::Cleaning, false, false},
        {"HTML5, a picture", Kind::Html5, Change::Picture, false, false},
        {"HTML5, a document", Kind::Html5, Change::Document, false, false},
        {"HTML5, the end cannot write the list", Kind::Html5, Change::Page, true, false},
        {"HTML5, a read-only revision.txt", Kind::Html5, Change::Page, false, true},
    };
    for (const FirstChange& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.kind == Kind::Framed)
            StoppedAtTheFirstChange<FramedSite>(c);
        else
            StoppedAtTheFirstChange<Html5Site>(c);
    }
}

TEST(SiteRunEnd, TwoRunsIntoOneFolderEachEndAsAlone)
{
    {
        SCOPED_TRACE("framed");
        TwoRunsIntoOneFolder<FramedSite>();
    }
    {
        SCOPED_TRACE("HTML5");
        TwoRunsIntoOneFolder<Html5Site>();
    }
}

TEST(SiteRunEnd, ARevisionTxtThatCannotGoStopsTheRunBeforeItsFirstChange)
{
    const KeptFiles cases[] = {
        {"framed, a writable revision.txt", Kind::Framed, Change::Page, false, false},
        {"framed, a read-only revision.txt", Kind::Framed, Change::Page, true, false},
        {"framed, a folder named revision.txt", Kind::Framed, Change::Page, false, true},
        {"framed, a folder named revision.txt, the letter first", Kind::Framed, Change::Document, false, true},
        {"framed, a folder named revision.txt, the picture first", Kind::Framed, Change::Picture, false, true},
        {"HTML5, a writable revision.txt", Kind::Html5, Change::Page, false, false},
        {"HTML5, a read-only revision.txt", Kind::Html5, Change::Page, true, false},
        {"HTML5, a folder named revision.txt", Kind::Html5, Change::Page, false, true},
        {"HTML5, a folder named revision.txt, the letter first", Kind::Html5, Change::Document, false, true},
        {"HTML5, a folder named revision.txt, the picture first", Kind::Html5, Change::Picture, false, true},
    };
    for (const KeptFiles& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.kind == Kind::Framed)
            AFolderThatKeepsItsFiles<FramedSite>(c);
        else
            AFolderThatKeepsItsFiles<Html5Site>(c);
    }
}
