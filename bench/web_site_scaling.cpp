// Both web sites of about 10,000 and about 100,000 persons (the royal file of
// the shared test data repeated, every tenth person with a picture): the
// time must grow with the persons (within 11 times for 10 times the persons),
// the large site take under 30 s, and an unchanged second run into the same
// folder touch revision.txt alone. Each first run also shows its processor
// time in the program, which the disk's work does not lengthen.
#include "WebBenchData.h"
#include "WebBenchRun.h"

#include "foundation/ProgressDialog.h"
#include "model/ExportOptions.h"
#include "web/frames/FramedOptions.h"
#include "web/frames/HTMLExport.h"
#include "web/html5/HTML5Options.h"
#include "web/html5/HTML5Site.h"
#include "web/html5/WebParts.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace Tolvhus;

namespace {

struct Figures {
    double small = 0, large = 0;
    double smallProgram = 0, largeProgram = 0;
    int touched = 0;
};

// Both sites of one archive; false when a run failed.
bool RunBoth(WebBench::Archive& archive, bool large, Figures& html5, Figures& framed)
{
    const auto mark = [&] {
        for (CPerson* p : archive.persons)
            p->SetMark(CPerson::MarkExport);
    };
    ExportOptionsType job;
    CProgressDialog progress;
    for (int kind = 0; kind < 2; ++kind) {
        QTemporaryDir site;
        GetHTML5Options().OutputFolder = site.path();
        GetHTML5Options().CleanOutputFolder = false;
        GetHTMLOptions().OutputFolder = site.path();
        GetHTMLOptions().CleanOutputFolder = false;
        GetHTMLOptions().PedigreeChart = 2;
        WebBench::TwoRuns runs;
        const bool done = WebBench::RunTwice(
            site.path(),
            [&] {
                mark();
                return kind == 0 ? GenerateHTML5Site(&progress, &job, &archive.persons, &archive.places)
                                 : CHTMLExport().ExportSite(&job, &progress, &archive.persons, &archive.places);
            },
            runs);
        if (!done)
            return false;
        Figures& figures = kind == 0 ? html5 : framed;
        (large ? figures.large : figures.small) = runs.first;
        (large ? figures.largeProgram : figures.smallProgram) = runs.firstProcessor.program;
        if (large)
            figures.touched = runs.touched;
        std::printf("%s, %lld persons: %lld files, first run %.3f s (processor: %.3f s in the program, %.3f s in "
                    "the kernel), unchanged second run %.3f s touching %d\n",
                    kind == 0 ? "HTML5" : "framed", static_cast<long long>(archive.persons.GetCount()),
                    static_cast<long long>(runs.files.size()), runs.first, runs.firstProcessor.program,
                    runs.firstProcessor.kernel, runs.second, runs.touched);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The figures show as they come, also when a run is stopped.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    WebBench::UrlSink sink;
    InstallWebParts();
    Figures html5, framed;
    int64_t small = 0, large = 0;
    for (const int copies : {3, 30}) {
        QTemporaryDir pictures;
        WebBench::Archive archive;
        if (!archive.Load(argv[0], pictures.path(), copies))
            return 1;
        (copies == 3 ? small : large) = archive.persons.GetCount();
        if (!RunBoth(archive, copies != 3, html5, framed))
            return 1;
    }
    const double persons = double(large) / double(small);
    bool met = true;
    for (const auto& [name, f] : {std::pair{"HTML5", html5}, std::pair{"framed", framed}}) {
        const double ratio = f.large / f.small;
        std::printf("%s: %.2f times the time (%.2f times the processor time in the program) for %.2f times the "
                    "persons\n",
                    name, ratio, f.largeProgram / f.smallProgram, persons);
        met = met && ratio <= 1.1 * persons && f.large < 30.0 && f.touched == 1;
    }
    return met ? 0 : 2;
}
