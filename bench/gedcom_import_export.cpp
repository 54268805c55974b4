// Imports the royal file repeated to about 30,000 and to about 100,000
// persons into empty collections, marks them as the export command does with
// all three age rules, then exports everything again in each character set,
// and reports the times and the peak memory.
#include "BenchClock.h"
#include "GedcomBenchData.h"

#include "foundation/SimpleFile.h"
#include "gedcom/GEDCOMExport.h"
#include "gedcom/GEDCOMReader.h"
#include "gedcom/GEDCOMStream.h"
#include "gedcom/GEDCOMWriter.h"
#include "model/ExportOptions.h"
#include "model/FamilyArchive.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/GEDCOMInformation.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "model/Source.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

using namespace Tolvhus;

namespace {

// Linux gives ru_maxrss in KiB. It is the peak since the process started and never falls, so each
// figure printed includes all the work before it.
long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray royal = GedcomBench::ReadRoyalFile();
    if (royal.isEmpty())
        return 1;
    QTemporaryDir dir;
    // 10 copies make about 30,000 persons and 33 about 100,000, some 3,000 for each copy. The
    // smaller size comes first, so its peak is not hidden by the larger one's.
    for (int copies : {10, 33}) {
        // toLatin1 makes one byte of each character, so the text may hold nothing above U+00FF.
        const QByteArray bytes = GedcomBench::BuildLargeText(royal, copies, QStringLiteral("ANSEL")).toLatin1();
        const QString path = dir.filePath(QStringLiteral("large.ged"));
        {
            // The block closes the file, and so writes out what is buffered, before the import
            // opens the same path.
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return 1;
            f.write(bytes);
        }
        // Declared inside the loop, so each size starts with empty collections and the previous
        // ones are gone.
        CGEDCOMInformation information;
        FamilyArchive incoming;
        // These are references into incoming, not copies, so they see what the import adds.
        CPersons& persons = incoming.Persons();
        CFamilies& families = incoming.Families();
        CPlaces& places = incoming.Places();
        CSources& sources = incoming.Sources();
        // Taken before the file is opened, so opening and closing it count as import time.
        const auto start = std::chrono::steady_clock::now();
        {
            CSimpleFile file;
            file.Open(path, CSimpleFile::ModeBytes);
            ImportGEDCOM(&file, nullptr, &information, nullptr, incoming, GEDCOMImportOptions());
        }
        std::printf("import  %6.2f MB: %u persons, %u families, %u places: %.3f s (goal < 0.4 s at 30,000), peak %ld KiB\n",
                    bytes.size() / 1e6, persons.GetCount(), families.GetCount(), places.GetCount(), Seconds(start),
                    PeakKiB());

        // The export command's marking: everybody, then the three age rules.
        ExportSelectionType selection;
        // Each rule has a switch and a limit of its own. All three are on, so that the marking has
        // to test every one.
        selection.BornAfter = true;
        selection.BornAfterYear = 1900;
        selection.LivingAfter = true;
        selection.LivingAfterYear = 1900;
        selection.UnderAge = true;
        selection.UnderAgeYears = 10;
        const auto markStart = std::chrono::steady_clock::now();
        MarkForExport(selection, persons, families, nullptr, nullptr);
        const double markSeconds = Seconds(markStart);
        // Counted after the time has been taken, so this pass is not part of the marking time.
        uint32_t marked = 0;
        for (const CPerson* p : persons)
            marked += p->HasMark(CPerson::MarkExport) ? 1 : 0;
        std::printf("marking with three exclusions: %u of %u persons kept: %.3f s (goal: a small part of the export)\n",
                    marked, persons.GetCount(), markSeconds);
        // The exclusions served only to time the marking. The marks are cleared and then set on
        // everybody, so the exports below write the whole collection.
        ClearExportMarks(&persons, &families);

        for (CPerson* p : persons)
            p->SetMark(CPerson::MarkExport);
        // Or-ing in the bit leaves the family's other flags as they are.
        for (CFamily* f : families)
            f->m_nFlags |= 1;
        const ExportOptionsType options;
        // 0 is ANSEL, 1 is UTF-8 and 2 is ANSI, as the printed names show. The choice is a global
        // option, so it must be set before each export and stays at 2 after the loop.
        for (int set : {0, 1, 2}) {
            g_gedcomOptions.CharacterSet = set;
            const auto exportStart = std::chrono::steady_clock::now();
            CSimpleFile out;
            // As the export job writes it: whole, over the earlier run's file.
            out.CreateWhole(dir.filePath(QStringLiteral("out.ged")), CSimpleFile::ModeBytes);
            bool lost = false;
            ExportGEDCOM(&out, nullptr, &options, &persons, &families, &sources, &lost);
            const uint32_t size = out.GetSize();
            // The time is read only in the line below, so finishing the file belongs to the export
            // time. The size has to be asked for while the file is still open.
            out.Close();
            std::printf("export  %-5s %6.2f MB: %.3f s (goal < 0.3 s at 30,000), peak %ld KiB\n",
                        set == 0 ? "ANSEL" : set == 1 ? "UTF-8" : "ANSI", size / 1e6, Seconds(exportStart), PeakKiB());
        }
    }
    // Missing a goal does not fail the run; only an empty royal file or a failure to create the
    // large one gives 1.
    return 0;
}
