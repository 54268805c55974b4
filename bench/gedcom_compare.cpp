// The comparison report's differences between an archive and the GEDCOM
// file it was imported from: the royal file on its own, and the royal file
// repeated to about 30,000 persons. Each run reads the file and builds the
// whole table; the matching is also checked against the plain scan of the
// file's persons in order (royal file only: that scan is quadratic).
#include "BenchClock.h"
#include "GedcomBenchData.h"

#include "app/Doc.h"
#include "gedcom/GEDCOMImport.h"
#include "gedcom/GEDCOMReader.h"
#include "gedcom/ReportGEDCOM.h"
#include "layout/Layout.h"
#include "layout/LayoutTable.h"
#include "model/FamilyArchive.h"
#include "model/GEDCOMInformation.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "foundation/SimpleFile.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Tolvhus;

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The archive of the document becomes the file's import.
bool LoadArchive(CDoc& doc, const QString& path)
{
    doc.GetArchive().Clear();
    CGEDCOMImportJob job(ImportJobType{path, false, 0, QString()});
    const bool read = job.Run(nullptr, 0, nullptr);
    job.MergeIntoArchive();
    return read;
}

// Each archive person takes the first equal file person left, scanning the
// file's persons in order.
std::vector<CPerson*> PlainMatch(const CPersons& archive, const CPersons& file)
{
    std::vector<CPerson*> left(file.begin(), file.end());
    std::vector<CPerson*> matched(archive.GetCount(), nullptr);
    for (uint32_t i = 0; i < archive.GetCount(); ++i) {
        for (auto it = left.begin(); it != left.end(); ++it) {
            if (CReportGEDCOM::PersonsEqual(archive.GetAt(i), *it)) {
                matched[i] = *it;
                left.erase(it);
                break;
            }
        }
    }
    return matched;
}

// One run of the report's build against the file: the seconds and the
// number of rows of the comparison table.
void RunReport(const char* what, const QString& path, const char* goal)
{
    CReportGEDCOM report;
    report.SetFileName(path);
    std::unique_ptr<CLayout> layout(NewLayout());
    const auto start = std::chrono::steady_clock::now();
    report.Build(layout.get(), nullptr);
    const double seconds = Seconds(start);
    uint32_t rows = 0;
    if (layout->GetElementCount() > 0)
        if (auto* table = dynamic_cast<CLayoutTable*>(layout->GetElement(layout->GetElementCount() - 1)))
            rows = table->GetRowCount();
    std::printf("%s: %u archive persons, differences table of %u rows: %.3f s%s\n", what, GetPersons()->GetCount(),
                rows, seconds, goal);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    QApplication app(argc, argv);
    const QByteArray royal = GedcomBench::ReadRoyalFile();
    if (royal.isEmpty())
        return 1;
    const QString large = dir.filePath(QStringLiteral("large.ged"));
    if (!WriteFile(large, GedcomBench::BuildLargeText(royal, 10, QStringLiteral("ANSEL")).toLatin1()))
        return 1;

    CDoc doc;
    if (!doc.OnNewDocument())
        return 1;

    // The royal file: the grouped matching against the plain scan, and the
    // build.
    const QString royalPath = GedcomBench::RoyalFilePath();
    if (!LoadArchive(doc, royalPath))
        return 1;
    {
        // A note on every tenth person, so that some persons differ.
        uint32_t n = 0;
        for (CPerson* person : *GetPersons()) {
            if (n++ % 10 == 0) {
                CNote note = person->GetNote();
                note.SetText(NotePublic, note.GetText(NotePublic) + QStringLiteral(" Ändrad."));
                person->SetNote(note);
            }
        }
        CSimpleFile file;
        file.Open(royalPath, CSimpleFile::ModeBytes);
        std::unique_ptr<CGEDCOMInformation> information(NewGEDCOMInformation());
        FamilyArchive scratch;
        GEDCOMImportOptions options;
        options.FeedLists = false;
        ImportGEDCOM(&file, nullptr, information.get(), &doc.GetArchive(), scratch, options);
        auto start = std::chrono::steady_clock::now();
        const std::vector<CPerson*> grouped = CReportGEDCOM::MatchPersons(*GetPersons(), scratch.Persons(), {});
        const double groupedSeconds = Seconds(start);
        start = std::chrono::steady_clock::now();
        const std::vector<CPerson*> plain = PlainMatch(*GetPersons(), scratch.Persons());
        const double plainSeconds = Seconds(start);
        uint32_t pairs = 0;
        for (CPerson* p : grouped)
            pairs += p ? 1 : 0;
        std::printf("royal92 matching: %u of %u persons matched, grouped %.3f s, plain scan %.3f s, same pairs: %s\n",
                    pairs, GetPersons()->GetCount(), groupedSeconds, plainSeconds, grouped == plain ? "yes" : "NO");
        if (grouped != plain)
            return 1;
    }
    if (!LoadArchive(doc, royalPath))
        return 1;
    RunReport("royal92 against its own import", royalPath, "");

    // The royal file ten times.
    if (!LoadArchive(doc, large))
        return 1;
    RunReport("royal92 x 10 against its own import", large, " (goal < 2 s)");
    return 0;
}
