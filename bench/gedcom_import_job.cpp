// The whole import job of the import command on the royal file repeated to
// about 30,000 persons into an empty archive (reader, colour marks, merge
// and sort, the three logs; no progress strip), then the export command's
// marking with all three exclusion rules over the same archive.
#include "GedcomBenchData.h"

#include "app/Doc.h"
#include "gedcom/GEDCOMExport.h"
#include "gedcom/GEDCOMImport.h"
#include "model/Families.h"
#include "model/Person.h"
#include "model/Persons.h"

#include <QApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

using namespace Tolvhus;

namespace {

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    // The logs go to a folder of the run's own.
    QTemporaryDir dir;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    QApplication app(argc, argv);
    const QByteArray royal = GedcomBench::ReadRoyalFile();
    if (royal.isEmpty())
        return 1;
    const QString path = dir.filePath(QStringLiteral("large.ged"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(GedcomBench::BuildLargeText(royal, 10, QStringLiteral("ANSEL")).toLatin1());
    }

    CDoc doc;
    if (!doc.OnNewDocument())
        return 1;
    const auto start = std::chrono::steady_clock::now();
    CGEDCOMImportJob job(ImportJobType{path, false, 0, QString()});
    const bool read = job.Run(nullptr, 0, nullptr);
    job.MergeIntoArchive();
    std::printf("import job: %s, %u persons, %u families: %.3f s (goal < 0.5 s), peak %ld KiB (goal < 150 MB)\n",
                read ? "finished" : "failed", GetPersons()->GetCount(), GetFamilies()->GetCount(), Seconds(start),
                PeakKiB());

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
