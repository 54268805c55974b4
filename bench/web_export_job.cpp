// The HTML5 export as the wizard's Finish starts it (every person marked by
// the include step's "all", the site job on the web hooks, the generator, the
// marks cleared) against the generator called on its own, for the archive of
// about 10,000 persons and 200 pictures, each into an empty folder. Each way
// runs twice, alternating; the faster run of each counts. The job's extra
// work should stay within a tenth of the generator's time.
#include "WebBenchData.h"
#include "WebBenchRun.h"

#include "foundation/ProgressDialog.h"
#include "gedcom/GEDCOMExport.h"
#include "model/ExportOptions.h"
#include "web/html5/HTML5Options.h"
#include "web/html5/HTML5Site.h"
#include "web/html5/WebParts.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace Tolvhus;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    WebBench::UrlSink sink;
    QTemporaryDir pictures;
    WebBench::Archive archive;
    if (!archive.Load(argv[0], pictures.path()))
        return 1;
    GetHTML5Options().CleanOutputFolder = false;
    InstallWebParts();
    ExportOptionsType job;
    CProgressDialog progress;

    double alone = 1e9, wizard = 1e9;
    for (int round = 0; round < 2; ++round) {
        {
            QTemporaryDir site;
            GetHTML5Options().OutputFolder = site.path();
            for (CPerson* p : archive.persons)
                p->SetMark(CPerson::MarkExport);
            const auto start = std::chrono::steady_clock::now();
            if (!GenerateHTML5Site(&progress, &job, &archive.persons, &archive.places))
                return 1;
            alone = std::min(alone, Seconds(start));
            ClearExportMarks(&archive.persons, &archive.families);
        }
        {
            QTemporaryDir site;
            GetHTML5Options().OutputFolder = site.path();
            const auto start = std::chrono::steady_clock::now();
            ExportSelectionType selection;
            MarkForExport(selection, archive.persons, archive.families, nullptr, nullptr);
            CSiteExportJob export_(true, &job, &archive.persons, &archive.families, &archive.places);
            if (!export_.Run(&progress, 3, &job))
                return 1;
            wizard = std::min(wizard, Seconds(start));
        }
    }
    const double extra = (wizard - alone) / alone;
    std::printf("persons: %lld\n", static_cast<long long>(archive.persons.GetCount()));
    std::printf("generator alone: %.3f s, marking + job + generator: %.3f s, extra: %+.1f %%\n", alone, wizard,
                extra * 100.0);
    return extra <= 0.10 ? 0 : 2;
}
