// The catalog report of a chain of generations (4,000 persons by default)
// written into a file twice over an earlier file of that name, as the user
// does it: saved as PDF ("Spara som") and printed into a PDF file through
// the print loop on the virtual A4 printer (600 dpi), which takes the file's
// name only once it is whole. Prints the pages, the median of the runs of
// each and the file sizes.
//
//   bench_report_print_file [--persons N] [--runs R]
#include "ReportBench.h"
#include "app/Doc.h"
#include "foundation/PrintFile.h"
#include "model/Collections.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/InstanceRegistry.h"
#include "platform/Print.h"
#include "reports/ReportCatalog.h"
#include "tests/model/GenerationsSupport.h"
#include "tests/reports/ReportPrintView.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Tolvhus;

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    uint32_t persons = 4000;
    int runs = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--persons") == 0)
            persons = uint32_t(std::max(2L, std::atol(argv[i + 1])));
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QTemporaryDir dir;
    Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));
    CDoc doc;
    doc.OnNewDocument();
    ModelTest::MakeChainOfGenerations({[](CPerson* p) { GetPersons()->Add(p); },
                                       [](CFamily* f) { GetFamilies()->Add(f); },
                                       [](CPlace* p) { GetPlaces()->Add(p); }},
                                      persons / 2);
    InstallWholeFilePrintouts();

    CReportCatalog catalog;
    catalog.SetLanguage(1053);
    catalog.SetPersonFilter(CReport::FilterAll);
    const QString saved = dir.filePath(QStringLiteral("katalog.pdf"));
    const QString printed = dir.filePath(QStringLiteral("utskrift.pdf"));
    std::vector<double> saves, printouts;
    uint32_t pages = 0;
    for (int run = 0; run < runs; ++run) {
        bool ok = false;
        saves.push_back(Bench::Seconds([&] { ok = catalog.SaveAsPDF(saved, QStringLiteral("Ovrelund"), QString()); }));
        if (!ok) {
            std::fprintf(stderr, "the catalog was not saved\n");
            return 1;
        }
        const std::unique_ptr<QPrinter> printer = Platform::MakePdfPrinter(printed);
        printouts.push_back(Bench::Seconds([&] {
            ok = catalog.PrepareAndCreateLayout();
            ReportTest::CReportPrintView view(&catalog);
            Platform::CPrintInfo info;
            info.m_pPrinter = printer.get();
            view.OnPreparePrinting(&info);
            ok = ok && Platform::RunPrintLoop(&view, printer.get(), info);
            pages = uint32_t(view.m_nPrinted);
        }));
        if (!ok) {
            std::fprintf(stderr, "the catalog was not printed\n");
            return 1;
        }
    }
    std::printf("catalog of %u persons, %u pages, %d runs each\n", GetPersons()->GetCount(), pages, runs);
    std::printf("saved as PDF: median %.3f s, %lld bytes\n", Median(saves),
                static_cast<long long>(QFileInfo(saved).size()));
    std::printf("printed into a PDF file: median %.3f s, %lld bytes\n", Median(printouts),
                static_cast<long long>(QFileInfo(printed).size()));
    std::printf("peak memory: %.0f MiB\n", Bench::PeakKiB() / 1024.0);
    return 0;
}
