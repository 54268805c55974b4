// The whole HTML5 web site with every page writer installed (person pages,
// a chart of four generations per person, the lists, photo pages and the
// thumbnails) for about 10,000 persons into an empty folder, then the same
// run again, which leaves every file but revision.txt untouched.
#include "BenchClock.h"
#include "WebBenchData.h"

#include "foundation/ProgressDialog.h"
#include "model/ExportOptions.h"
#include "web/html5/HTML5Options.h"
#include "web/html5/HTML5Site.h"
#include "web/html5/WebParts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

#include <sys/resource.h>

using namespace Tolvhus;

namespace {

// The start page that the end question opens is only noted.
class CUrlSink : public QObject {
    Q_OBJECT
public slots:
    // Has to stay a slot with this name and one QUrl: setUrlHandler is given the name as text and
    // Qt looks it up through the meta-object.
    void Open(const QUrl&) {}
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CUrlSink sink;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &sink, "Open");
    // Declared after sink and so destroyed before it: the handler is withdrawn while its receiver
    // still exists, on the early returns as well.
    struct Unset {
        ~Unset() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    } unset;
    QTemporaryDir pictures, site;
    WebBench::Archive archive;
    if (!archive.Load(argv[0], pictures.path()))
        return 1;
    for (CPerson* p : archive.persons)
        p->SetMark(CPerson::MarkExport);
    GetHTML5Options().OutputFolder = site.path();
    GetHTML5Options().CleanOutputFolder = false;
    InstallWebParts();
    ExportOptionsType job;
    CProgressDialog progress;

    auto start = std::chrono::steady_clock::now();
    if (!GenerateHTML5Site(&progress, &job, &archive.persons, &archive.places))
        return 1;
    const double first = Seconds(start);

    // Every file of the first run is dated back one day. A file that the second run writes again
    // gets a fresh time and so stands out, however soon after the first run it comes.
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    const QStringList files = QDir(site.path()).entryList(QDir::Files);
    for (const QString& name : files) {
        QFile f(site.filePath(name));
        // The time can be set only on an open file, and ReadWrite opens it without emptying it.
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(old, QFileDevice::FileModificationTime);
    }
    // Restarted here so that the dating back is not counted in the second run.
    start = std::chrono::steady_clock::now();
    if (!GenerateHTML5Site(&progress, &job, &archive.persons, &archive.places))
        return 1;
    const double second = Seconds(start);
    int touched = 0;
    // Goes through the first run's list, so a file that only the second run added would not be
    // counted.
    for (const QString& name : files)
        if (QFileInfo(site.filePath(name)).lastModified() != old)
            ++touched;
    const auto pages = files.filter(QStringLiteral(".html")).size();
    const auto thumbnails = files.filter(QStringLiteral(".jpg")).size();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("persons: %lld, files: %lld, pages: %lld, thumbnails: %lld\n",
                static_cast<long long>(archive.persons.GetCount()), static_cast<long long>(files.size()),
                static_cast<long long>(pages), static_cast<long long>(thumbnails));
    // Both rates divide by the same whole time: 30,000 pages in 6 s give 5,000 pages/s, thumbnails
    // included in those seconds.
    std::printf("first run: %.3f s (%.0f pages/s, %.0f thumbnails/s over the whole run), peak memory %.0f MB\n", first,
                double(pages) / first, double(thumbnails) / first, double(usage.ru_maxrss) / 1024.0);
    std::printf("unchanged second run: %.3f s, files touched by it: %d (revision.txt)\n", second, touched);
    // Exactly one touched file is required; none at all also gives 2, since revision.txt is
    // expected to change.
    return first < 10.0 && touched == 1 ? 0 : 2;
}

#include "web_html5_site.moc"
