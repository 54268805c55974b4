// Opens an archive of intermarrying generations (1,000,000 persons unless a
// number is given) in a fresh process, as the program does when it starts
// with one: this program builds and saves the archive, then runs itself
// once a round to open it, and prints the open's wall-clock and processor
// time and the peak memory of that process, with the minimum and median of
// the rounds. Each opening process saves the archive again, and the files
// must be equal. Goals at 1,000,000 persons: open under 5 s, peak under
// 1 GB.
//
//   bench_archive_open [persons] [rounds]
//   bench_archive_open --open FILE COPY    (one round: open FILE, save COPY unless "-")
//   bench_archive_open --make FILE [persons]   (only build and save FILE)
#include "BenchClock.h"
#include "app/Doc.h"
#include "model/Persons.h"
#include "platform/InstanceRegistry.h"
#include "tests/model/GenerationsSupport.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Tolvhus;

namespace {

// The peak resident memory of this process's own address space. The
// resource usage's maximum would not do in the opening process: Linux carries
// the high-water mark of the address space that exec replaced (the parent's
// at fork, which holds the whole built archive) over into the child.
double PeakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One round in this process: prints "open <s> <cpu s> <peak MiB> <persons>".
int OpenOnce(const QString& path, const QString& copy)
{
    CDoc doc;
    doc.OnNewDocument();
    const auto t = std::chrono::steady_clock::now();
    const double c = CpuSeconds();
    if (!doc.OpenDocumentFile(path))
        return 1;
    const double seconds = Seconds(t);
    const double cpu = CpuSeconds() - c;
    const double peak = PeakMiB();
    if (copy != QStringLiteral("-") && !doc.DoSave(copy))
        return 1;
    std::printf("open %.3f %.3f %.0f %u\n", seconds, cpu, peak, GetPersons()->GetCount());
    return 0;
}

bool MakeArchive(const QString& path, uint32_t persons)
{
    CDoc doc;
    doc.OnNewDocument();
    ModelTest::MakeIntermarryingGenerations({[](CPerson* p) { GetPersons()->Add(p); },
                                             [](CFamily* f) { GetFamilies()->Add(f); },
                                             [](CPlace* p) { GetPlaces()->Add(p); }},
                                            persons);
    GetPersons()->Sort(0, 1);
    const auto t = std::chrono::steady_clock::now();
    if (!doc.DoSave(path))
        return false;
    std::printf("%u persons saved in %.2f s, %.1f MiB\n", GetPersons()->GetCount(), Seconds(t),
                double(QFileInfo(path).size()) / (1024.0 * 1024.0));
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));
    if (argc == 4 && std::strcmp(argv[1], "--open") == 0)
        return OpenOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc >= 3 && std::strcmp(argv[1], "--make") == 0)
        return MakeArchive(QString::fromLocal8Bit(argv[2]),
                           argc > 3 ? uint32_t(std::strtoul(argv[3], nullptr, 10)) : 1000000u)
                   ? 0
                   : 1;

    const uint32_t persons = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 1000000u;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const QString path = dir.filePath(QStringLiteral("Stor.ovl"));
    if (!MakeArchive(path, persons))
        return 1;
    const QByteArray saved = ReadFile(path);
    std::vector<double> wall, cpu, peak;
    bool equal = true;
    for (int round = 0; round < rounds; ++round) {
        const QString copy = dir.filePath(QStringLiteral("Kopia.ovl"));
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open"), path, copy});
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            std::fprintf(stderr, "the opening process failed\n");
            return 1;
        }
        const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() < 4 || fields[0] != "open") {
            std::fprintf(stderr, "the opening process answered nothing\n");
            return 1;
        }
        wall.push_back(fields[1].toDouble());
        cpu.push_back(fields[2].toDouble());
        peak.push_back(fields[3].toDouble());
        equal = equal && ReadFile(copy) == saved;
        std::printf("round %d: open %6.2f s (processor %6.2f s), peak %6.0f MiB\n", round + 1, wall.back(),
                    cpu.back(), peak.back());
        std::fflush(stdout);
        QFile::remove(copy);
    }
    std::printf("open in a fresh process: min %.2f s, median %.2f s (processor min %.2f s), peak median %.0f MiB; "
                "saved again %s (goal < 5 s, < 1024 MiB)\n",
                *std::min_element(wall.begin(), wall.end()), Median(wall), *std::min_element(cpu.begin(), cpu.end()),
                Median(peak), equal ? "equal" : "DIFFERENT");
    return equal ? 0 : 1;
}
