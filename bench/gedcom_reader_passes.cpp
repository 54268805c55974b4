// The GEDCOM reader alone on the royal file repeated to about 30,000
// persons: each round reads the file into a new incoming archive with the
// three logs (the import job's reader step, without the merge, the colour
// marks and the sorting that follow it), and a bare parse of the same file
// by the line layer is timed beside it, so the reader's passes are the
// difference. Medians of several rounds, since a shared machine makes single
// rounds vary.
//
//   bench_gedcom_reader_passes [ROUNDS]
#include "BenchClock.h"
#include "GedcomBenchData.h"

#include "foundation/SimpleFile.h"
#include "gedcom/GEDCOMReader.h"
#include "gedcom/GEDCOMStream.h"
#include "model/AutoComplete.h"
#include "model/FamilyArchive.h"
#include "model/GEDCOMInformation.h"
#include "model/Persons.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Tolvhus;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.ged"));
    if (!GedcomBench::WriteLargeFile(path)) {
        std::fprintf(stderr, "%s cannot be written\n", qPrintable(path));
        return 1;
    }
    std::vector<double> parses, reads;
    uint32_t persons = 0;
    for (int round = 0; round < rounds; ++round) {
        {
            CSimpleFile file;
            file.Open(path, CSimpleFile::ModeBytes);
            CGEDCOMStream stream;
            const auto start = std::chrono::steady_clock::now();
            stream.Attach(&file, nullptr);
            stream.Parse();
            parses.push_back(Seconds(start));
        }
        // Each round starts with empty completion lists, as an import
        // into a new archive does.
        ClearAutoCompleteLists();
        {
            CSimpleFile file;
            file.Open(path, CSimpleFile::ModeBytes);
            CGEDCOMInformation information;
            FamilyArchive incoming;
            GEDCOMImportOptions options;
            options.Logs = true;
            const auto start = std::chrono::steady_clock::now();
            ImportGEDCOM(&file, nullptr, &information, nullptr, incoming, options);
            reads.push_back(Seconds(start));
            persons = incoming.Persons().GetCount();
        }
    }
    const double parse = Median(parses), read = Median(reads);
    std::printf("reader on %u persons: %.4f s (median of %d), of which the line layer's parse %.4f s: "
                "the reader's passes %.4f s\n",
                persons, read, rounds, parse, read - parse);
    return 0;
}
