// Saves and opens archives of intermarrying generations (3,000 founders,
// random couples of each generation, 0 to 5 children a couple) of 100,000,
// 300,000 and 1,000,000 persons through the document, and a chain of 100,000
// generations. Each archive is saved, opened into a new archive and saved
// again; the two files must be equal. Goal at 1,000,000 persons: open under
// 10 s, save under 5 s, the open time growing linearly with the persons.
//
//   bench_archive_generations [--no-chain] [persons ...]
//
// Beside the wall-clock times it reports the processor time of the save and
// the open, which a busy machine disturbs less.
#include "BenchClock.h"
#include "app/Doc.h"
#include "model/Persons.h"
#include "platform/InstanceRegistry.h"
#include "tests/model/GenerationsSupport.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

using namespace Tolvhus;

namespace {

double PeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ModelTest::GenerationsSink DocumentSink()
{
    return {[](CPerson* p) { GetPersons()->Add(p); }, [](CFamily* f) { GetFamilies()->Add(f); },
            [](CPlace* p) { GetPlaces()->Add(p); }};
}

// Builds, saves, opens and saves again; false when something failed or the
// second file differs from the first.
bool Run(CDoc& doc, const QString& folder, const char* name, const std::function<void()>& build)
{
    doc.OnNewDocument();
    auto t0 = std::chrono::steady_clock::now();
    build();
    GetPersons()->Sort(0, 1);
    const double buildSeconds = Seconds(t0);
    const uint32_t persons = GetPersons()->GetCount();
    const uint32_t families = GetFamilies()->GetCount();

    const QString first = folder + QStringLiteral("/first.ovl");
    const QString second = folder + QStringLiteral("/second.ovl");
    auto t1 = std::chrono::steady_clock::now();
    const double c1 = CpuSeconds();
    if (!doc.DoSave(first))
        return false;
    const double saveSeconds = Seconds(t1);
    const double saveCpu = CpuSeconds() - c1;

    auto t2 = std::chrono::steady_clock::now();
    doc.OnNewDocument();
    const double clearSeconds = Seconds(t2);

    auto t3 = std::chrono::steady_clock::now();
    const double c3 = CpuSeconds();
    if (!doc.OpenDocumentFile(first))
        return false;
    const double openSeconds = Seconds(t3);
    const double openCpu = CpuSeconds() - c3;

    const bool sameCounts = GetPersons()->GetCount() == persons && GetFamilies()->GetCount() == families;
    if (!doc.DoSave(second))
        return false;
    const bool equal = sameCounts && ReadFile(first) == ReadFile(second);
    std::printf("%-28s %9u persons %8u families %7.1f MiB | build %6.2f s | save %6.2f s (cpu %6.2f s) | "
                "open %6.2f s (cpu %6.2f s) | clear %5.2f s | peak %7.0f MiB | %s\n",
                name, persons, families, double(QFileInfo(first).size()) / (1024.0 * 1024.0), buildSeconds,
                saveSeconds, saveCpu, openSeconds, openCpu, clearSeconds, PeakMiB(), equal ? "equal" : "DIFFERENT");
    std::fflush(stdout);
    doc.OnNewDocument();
    return equal;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));

    std::vector<uint32_t> sizes;
    bool chain = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-chain") == 0)
            chain = false;
        else
            sizes.push_back(uint32_t(std::strtoul(argv[i], nullptr, 10)));
    }
    if (sizes.empty())
        sizes = {100000, 300000, 1000000};

    CDoc doc;
    bool ok = true;
    for (uint32_t n : sizes) {
        const QByteArray name = "intermarrying " + QByteArray::number(n);
        ok = Run(doc, dir.path(), name.constData(),
                 [n] { ModelTest::MakeIntermarryingGenerations(DocumentSink(), n); }) && ok;
    }
    if (chain) {
        ok = Run(doc, dir.path(), "chain of 100000 generations",
                 [] { ModelTest::MakeChainOfGenerations(DocumentSink(), 100000); }) && ok;
    }
    return ok ? 0 : 1;
}
