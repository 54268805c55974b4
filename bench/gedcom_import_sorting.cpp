// The sorting steps of the GEDCOM import job on the royal file repeated to
// about 30,000 persons, each timed alone (median of the rounds): sorting
// every new family's children by birth, making the name key of every new
// person, sorting those keys in the locale's order, and merging the new
// persons into an empty archive sorted by name (CPersons::AddAndResort, as
// the job's merge does). The persons and families are read once; each round
// starts from the file's order of the children.
//
//   bench_gedcom_import_sorting [ROUNDS]
//   bench_gedcom_import_sorting --keys FILE   (the name keys, one a line)
#include "BenchClock.h"
#include "GedcomBenchData.h"

#include "app/Doc.h"
#include "foundation/SimpleFile.h"
#include "gedcom/GEDCOMReader.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/FamilyArchive.h"
#include "model/GEDCOMInformation.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Collation.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Tolvhus;

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    QApplication app(argc, argv);
    const bool dumpKeys = argc >= 3 && std::strcmp(argv[1], "--keys") == 0;
    const int rounds = !dumpKeys && argc >= 2 ? std::max(1, std::atoi(argv[1])) : 7;
    const QString path = dir.filePath(QStringLiteral("large.ged"));
    if (!GedcomBench::WriteLargeFile(path))
        return 1;
    // What the job reads, in the file's order.
    CDoc doc;
    if (!doc.OnNewDocument())
        return 1;
    FamilyArchive archive;
    {
        CSimpleFile file;
        file.Open(path, CSimpleFile::ModeBytes);
        CGEDCOMInformation information;
        GEDCOMImportOptions options;
        options.Logs = true;
        if (!ImportGEDCOM(&file, nullptr, &information, &doc.GetArchive(), archive, options))
            return 1;
    }
    const CPersons& incoming = archive.Persons();
    if (dumpKeys) {
        QFile out(QString::fromLocal8Bit(argv[2]));
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        for (const CPerson* p : incoming)
            out.write(p->GetSortKey(SortByName).toUtf8() + '\n');
        return 0;
    }
    std::vector<std::pair<CFamily*, std::vector<CPerson*>>> children;
    for (CFamily* family : archive.Families())
        children.emplace_back(family,
                              std::vector<CPerson*>(family->GetChildren().begin(), family->GetChildren().end()));

    std::vector<double> childrenTimes, keyTimes, sortTimes, mergeTimes;
    uint32_t persons = 0;
    for (int round = 0; round < rounds; ++round) {
        for (auto& [family, list] : children) {
            CPersons& c = family->GetChildren();
            c.SetSize(uint32_t(list.size()));
            for (uint32_t i = 0; i < list.size(); ++i)
                c.SetAt(i, list[i]);
        }
        auto t = std::chrono::steady_clock::now();
        for (CFamily* family : archive.Families())
            family->SortChildren();
        childrenTimes.push_back(Seconds(t));

        t = std::chrono::steady_clock::now();
        std::vector<QString> keys;
        keys.reserve(incoming.GetCount());
        for (const CPerson* p : incoming)
            keys.push_back(p->GetSortKey(SortByName));
        keyTimes.push_back(Seconds(t));

        std::vector<QStringView> views(keys.begin(), keys.end());
        t = std::chrono::steady_clock::now();
        const std::vector<uint32_t> order = Platform::SortByWcsIColl(views);
        sortTimes.push_back(Seconds(t));

        CPersons merged;
        merged.Sort(0, SortByName);
        t = std::chrono::steady_clock::now();
        merged.AddAndResort(incoming);
        mergeTimes.push_back(Seconds(t));
        persons = merged.GetCount();
        if (order.size() != persons)
            return 1;
    }
    std::printf("%u persons, %u families, %d rounds (medians)\n", persons, archive.Families().GetCount(), rounds);
    std::printf("children sorted by birth, every family: %.2f ms\n", Median(childrenTimes) * 1e3);
    std::printf("name keys made: %.2f ms\n", Median(keyTimes) * 1e3);
    std::printf("name keys sorted (SortByWcsIColl): %.2f ms\n", Median(sortTimes) * 1e3);
    std::printf("merged into an empty archive (AddAndResort): %.2f ms\n", Median(mergeTimes) * 1e3);
    return 0;
}
