// The HTML5 web site with every person page and its pictures for about
// 10,000 persons, then the same run again: the second run on the same day
// leaves every page, picture and document but revision.txt untouched.
#include "WebBenchData.h"
#include "WebBenchRun.h"

#include "foundation/ProgressDialog.h"
#include "model/ExportOptions.h"
#include "web/html5/HTML5Options.h"
#include "web/html5/HTML5PersonPage.h"
#include "web/html5/HTML5Site.h"

#include <QApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace Tolvhus;

// Marks every person for export, then has the generator run twice into one temporary folder and
// sorts the resulting file names into person pages and pictures. The rates come from the first run
// alone. Returns 1 when the loading or a run fails, and 2 when the first run is too slow or the
// second touches any number of files other than one.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    WebBench::UrlSink sink;
    QTemporaryDir pictures, site;
    WebBench::Archive archive;
    if (!archive.Load(argv[0], pictures.path()))
        return 1;
    for (CPerson* p : archive.persons)
        p->SetMark(CPerson::MarkExport);
    GetHTML5Options().OutputFolder = site.path();
    GetHTML5Options().CleanOutputFolder = false;
    InstallHtml5PersonPages();
    ExportOptionsType job;
    CProgressDialog progress;

    WebBench::TwoRuns runs;
    if (!WebBench::RunTwice(site.path(), [&] { return GenerateHTML5Site(&progress, &job, &archive.persons, &archive.places); }, runs))
        return 1;
    const double first = runs.first;
    const double second = runs.second;
    const QStringList& files = runs.files;
    const int touched = runs.touched;
    int pages = 0;
    int jpegs = 0;
    for (const QString& name : files) {
        // The person list also starts with p and ends in .html, so it is left out by name.
        pages += name.startsWith(u'p') && name.endsWith(QStringLiteral(".html")) && name != QStringLiteral("persons.html") ? 1 : 0;
        jpegs += name.endsWith(QStringLiteral(".jpg")) ? 1 : 0;
    }
    rusage usage{};
    // Read after both runs, so the peak covers the loading and both of them.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("persons: %lld, files: %lld, person pages: %d, pictures: %d\n",
                static_cast<long long>(archive.persons.GetCount()), static_cast<long long>(files.size()), pages,
                jpegs);
    // Linux gives ru_maxrss in kilobytes; the whole-number division turns 300,000 into 292 MB.
    std::printf("first run: %.3f s (%.0f pages/s, %.0f pictures/s), unchanged second run: %.3f s, files touched by "
                "it: %d (revision.txt), peak memory %ld MB\n",
                first, pages / first, jpegs / first, second, touched, usage.ru_maxrss / 1024);
    return first < 6.0 && touched == 1 ? 0 : 2;
}
