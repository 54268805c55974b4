// The whole import job of the import command on the royal file repeated to
// about 30,000 persons into an empty archive (reader, colour marks, merge
// and sort, the three logs; no progress strip), then the export command's
// marking with all three exclusion rules over the same archive. The import
// is also given as a multiple of a bare pass over the same bytes (split into
// lines, levels, ids, tags and values, nothing kept), measured in the same
// run; its peak memory is that of the process while it imports, without the
// memory the making of the file used before. Goals: within 16 times the
// bare pass, peak under 60 MiB.
//
//   bench_gedcom_import_job
//   bench_gedcom_import_job --dump DIR FILE...
//   bench_gedcom_import_job --write-large PATH COPIES
//
// With --dump every file is imported into a new archive of its own, which is
// saved as DIR/<n>.ovl, with its three logs as DIR/<n>.log0 .. .log2 and the
// file names in DIR/files.txt: two builds of the program read files alike
// when their folders are equal (diff -r).
#include "BenchClock.h"
#include "GedcomBarePass.h"
#include "GedcomBenchData.h"

#include "app/Doc.h"
#include "gedcom/GEDCOMExport.h"
#include "gedcom/GEDCOMImport.h"
#include "gedcom/GEDCOMReader.h"
#include "model/Families.h"
#include "model/Person.h"
#include "model/Persons.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Tolvhus;

namespace {

long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A figure of the process's memory from the kernel (VmHWM: the peak of its
// resident memory; VmRSS: its resident memory now), in KiB.
long StatusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const qsizetype length = qsizetype(std::strlen(field));
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field) && line.size() > length && line[length] == ':')
            return line.mid(length + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Gives the freed heap back and starts the peak anew from what the process
// holds now; false where the kernel does not offer it.
bool RestartResidentPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

int Dump(const QString& folder, const QStringList& files)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        return 1;
    QFile list(dir.filePath(QStringLiteral("files.txt")));
    if (!list.open(QIODevice::WriteOnly))
        return 1;
    int n = 0;
    for (const QString& path : files) {
        CDoc doc;
        if (!doc.OnNewDocument())
            return 1;
        CGEDCOMImportJob job(ImportJobType{path, false, 0, QString()});
        const bool read = job.Run(nullptr, 0, nullptr);
        job.MergeIntoArchive();
        const QString name = QString::number(n++);
        list.write(QStringLiteral("%1 %2 %3\n").arg(name, read ? QStringLiteral("read") : QStringLiteral("failed"), path).toUtf8());
        doc.OnSaveDocument(dir.filePath(name + QStringLiteral(".ovl")));
        for (int level = 0; level < 3; ++level) {
            const QString copy = dir.filePath(name + QStringLiteral(".log%1").arg(level));
            QFile::remove(copy);
            QFile::copy(CGEDCOMReader::GetLogPath(level), copy);
            QFile::remove(CGEDCOMReader::GetLogPath(level));
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The logs go to a folder of the run's own.
    QTemporaryDir dir;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    QApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--dump") == 0) {
        QStringList files;
        for (int i = 3; i < argc; ++i)
            files << QString::fromLocal8Bit(argv[i]);
        return Dump(QString::fromLocal8Bit(argv[2]), files);
    }
    // The large file alone, in ANSEL, for comparisons between builds.
    if (argc == 4 && std::strcmp(argv[1], "--write-large") == 0) {
        return GedcomBench::WriteLargeFile(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3])) ? 0 : 1;
    }
    const QString path = dir.filePath(QStringLiteral("large.ged"));
    if (!GedcomBench::WriteLargeFile(path))
        return 1;

    // The bare pass: the median of five.
    std::vector<double> bare;
    GedcomBench::BarePassResult split;
    for (int round = 0; round < 5; ++round) {
        const auto t = std::chrono::steady_clock::now();
        split = GedcomBench::BarePass(path);
        bare.push_back(Seconds(t));
    }
    std::sort(bare.begin(), bare.end());
    const double barePass = bare[bare.size() / 2];
    std::printf("bare pass: %u lines, %u records, %llu value bytes: %.4f s (median of 5, %.4f .. %.4f)\n",
                split.lines, split.records, static_cast<unsigned long long>(split.valueBytes), barePass, bare.front(),
                bare.back());

    CDoc doc;
    if (!doc.OnNewDocument())
        return 1;
    const bool peakRestarted = RestartResidentPeak();
    const long before = StatusKiB("VmHWM");
    const ProcessorTime processorBefore = ProcessorTime::Now();
    const auto start = std::chrono::steady_clock::now();
    CGEDCOMImportJob job(ImportJobType{path, false, 0, QString()});
    const bool read = job.Run(nullptr, 0, nullptr);
    job.MergeIntoArchive();
    const double seconds = Seconds(start);
    const ProcessorTime processor = ProcessorTime::Now() - processorBefore;
    std::printf("import job: %s, %u persons, %u families: %.3f s, %.1f times the bare pass (goal <= 16)\n",
                read ? "finished" : "failed", GetPersons()->GetCount(), GetFamilies()->GetCount(), seconds,
                seconds / barePass);
    // All threads' processor time: the job sorts in parts that run at once.
    std::printf("import job's processor time: %.0f ms in the program, %.0f ms in the kernel; %ld page faults\n",
                processor.program * 1e3, processor.kernel * 1e3, processor.pageFaults);
    if (peakRestarted)
        std::printf("peak while importing %.1f MiB (goal < 60 MiB; %.1f MiB held before, %.1f MiB after), "
                    "peak of the process %.1f MiB\n",
                    double(StatusKiB("VmHWM")) / 1024.0, double(before) / 1024.0, double(StatusKiB("VmRSS")) / 1024.0,
                    double(PeakKiB()) / 1024.0);
    else
        std::printf("peak of the process %.1f MiB (goal < 60 MiB)\n", double(PeakKiB()) / 1024.0);

    ExportSelectionType selection;
    selection.BornAfter = true;
    selection.BornAfterYear = 1900;
    selection.LivingAfter = true;
    selection.LivingAfterYear = 1950;
    selection.UnderAge = true;
    selection.UnderAgeYears = 10;
    const auto marking = std::chrono::steady_clock::now();
    MarkForExport(selection, *GetPersons(), *GetFamilies(), nullptr, GetSearchResult());
    uint32_t marked = 0;
    for (const CPerson* p : *GetPersons())
        marked += p->HasMark(CPerson::MarkExport) ? 1 : 0;
    std::printf("export marking with the three exclusions: %u of %u persons: %.3f s (a small part of the export's 0.3 s)\n",
                marked, GetPersons()->GetCount(), Seconds(marking));
    ClearExportMarks(GetPersons(), GetFamilies());
    return 0;
}
