// The frame of the HTML5 web site (stems, start page, person list, style
// sheet, script, icons, gendex.txt and revision.txt) for about 10,000
// persons, then the same run again: the second run on the same day leaves
// every file but revision.txt untouched.
#include "WebBenchData.h"
#include "WebBenchRun.h"

#include "foundation/ProgressDialog.h"
#include "model/ExportOptions.h"
#include "web/html5/HTML5Options.h"
#include "web/html5/HTML5Site.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace Tolvhus;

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
    ExportOptionsType job;
    CProgressDialog progress;

    WebBench::TwoRuns runs;
    if (!WebBench::RunTwice(site.path(), [&] { return GenerateHTML5Site(&progress, &job, &archive.persons, &archive.places); }, runs))
        return 1;
    const double first = runs.first;
    const double second = runs.second;
    const QStringList& files = runs.files;
    const int touched = runs.touched;
    std::printf("persons: %lld, files: %lld\n", static_cast<long long>(archive.persons.GetCount()),
                static_cast<long long>(files.size()));
    std::printf("first run: %.3f s, unchanged second run: %.3f s, files touched by it: %d (revision.txt)\n", first,
                second, touched);
    return first < 1.0 && touched == 1 ? 0 : 2;
}
