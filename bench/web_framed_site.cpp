// The whole framed web site with every page writer installed (person pages
// with their pictures, a chart of four generations per person, the place
// list) for about 10,000 persons and 200 pictures into an empty folder, then
// the same run again, which leaves every file but revision.txt untouched.
#include "WebBenchData.h"
#include "WebBenchRun.h"

#include "foundation/ProgressDialog.h"
#include "model/ExportOptions.h"
#include "web/frames/FramedOptions.h"
#include "web/frames/HTMLExport.h"
#include "web/html5/WebParts.h"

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
    GetHTMLOptions().OutputFolder = site.path();
    GetHTMLOptions().CleanOutputFolder = false;
    GetHTMLOptions().PedigreeChart = 2;
    InstallWebParts();
    ExportOptionsType job;
    CProgressDialog progress;

    WebBench::TwoRuns runs;
    if (!WebBench::RunTwice(
            site.path(), [&] { return CHTMLExport().ExportSite(&job, &progress, &archive.persons, &archive.places); },
            runs))
        return 1;
    const qsizetype pages = runs.files.filter(".html").size();
    const qsizetype jpegs = runs.files.filter(".jpg").size();
    std::printf("persons: %lld, files: %lld, pages: %lld, JPEG files: %lld\n",
                static_cast<long long>(archive.persons.GetCount()), static_cast<long long>(runs.files.size()),
                static_cast<long long>(pages), static_cast<long long>(jpegs));
    std::printf("first run: %.3f s (%.0f pages/s), unchanged second run: %.3f s, files touched by it: %d "
                "(revision.txt)\n",
                runs.first, double(pages) / runs.first, runs.second, runs.touched);
    return runs.first < 10.0 && runs.touched == 1 ? 0 : 2;
}
