// The table reports on archives of 100,000 persons, each report in a process
// of its own so that each peak memory is its own:
//
// - on a chain of generations (each couple's son marries a woman from
//   outside; every person born at a place of his own, every third one dead
//   there, every marriage at a place): the catalog with its default columns,
//   the events report of births, deaths and marriages, and the statistics
//   report, each built, paginated and written as PDF on its own paper
//   (catalog and events in landscape), then built again, measured and
//   written as RTF. Goal: each under 10 s and 400 MiB; the catalog's build
//   and pagination under 2 s per 1,000 pages and its PDF under 1 s per 100
//   pages.
// - on persons whose names are drawn from a few hundred given names and
//   surnames, so that possible duplicates occur: the duplicates report's
//   build (goal under 5 s).
//
//   bench_report_tables [--persons N]... [catalog] [events] [statistics] [duplicates]
//
// Without a report it runs all four. Prints pages, times, file sizes and
// the peak memory of each. --persons sets the archive's size (100,000
// without it); given more than once, every report runs at every size, and
// the catalog's build and pagination per 1,000 pages at the largest size is
// set against that at the smallest: a table's pages cost the same however
// many rows follow them.
#include "ReportBench.h"
#include "app/Doc.h"
#include "layout/Layout.h"
#include "layout/LayoutPage.h"
#include "layout/LayoutParagraph.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/DC.h"
#include "platform/InstanceRegistry.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDuplicates.h"
#include "reports/ReportEvents.h"
#include "reports/ReportStatistics.h"
#include "tests/model/GenerationsSupport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

using namespace Tolvhus;

namespace {

uint32_t g_nPersons = 100000;

// What a catalog run found, for the process that started it.
struct CatalogFigures {
    uint32_t persons = 0;
    uint32_t pages = 0;
    double seconds = 0; // build and pagination
};
CatalogFigures* g_pCatalog = nullptr; // shared with the starting process

// Given names from 300 and surnames from 400, births over 150 years, drawn
// at random; every hundredth person is entered again with the given name
// spelt with an extra "h", born on the same day.
void BuildNames()
{
    CPersons& persons = *GetPersons();
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (uint32_t i = 0; i < g_nPersons; ++i) {
        const bool again = i % 100 == 99;
        const CPerson* original = again ? persons.GetAt(i - 1) : nullptr;
        CPerson* p = NewPerson();
        if (original) {
            p->SetGivenNames(original->GetGivenNames() + u'h');
            p->SetSurnames(original->GetSurnames());
            p->SetSex(original->GetSex());
        } else {
            p->SetGivenNames(QStringLiteral("Johan%1").arg(next(300)));
            p->SetSurnames(QStringLiteral("Ek%1").arg(next(400)));
            p->SetSex(int32_t(next(2)));
        }
        p->SetReferenceNumber(QString::number(i + 1));
        CEvent* birth = NewEvent(EventBirth);
        if (original)
            birth->SetDate(original->GetEventDate(EventBirth));
        else
            birth->GetDate().SetExact(int16_t(1750 + next(150)), uint8_t(1 + next(12)), uint8_t(1 + next(28)));
        p->GetEvents().Add(birth);
        persons.Add(p);
    }
}

// A chain of 50,000 generations (100,001 persons) with a place per person.
void BuildChain()
{
    ModelTest::GenerationsMaker maker({[](CPerson* p) { GetPersons()->Add(p); },
                                       [](CFamily* f) { GetFamilies()->Add(f); },
                                       [](CPlace* p) { GetPlaces()->Add(p); }},
                                      g_nPersons);
    CPerson* husband = maker.Person(CPerson::Man, 0);
    for (uint32_t g = 0; g < g_nPersons / 2; ++g) {
        const int32_t year = int32_t(g % 2000);
        CFamily* family = maker.Family(husband, maker.Person(CPerson::Woman, year), year);
        CPerson* son = maker.Person(CPerson::Man, year);
        ModelTest::GenerationsMaker::AddChild(family, son);
        husband = son;
    }
}

// A4 in landscape with the default margins, in twips.
const CRect kA4LandscapeArea(850, -850, 16837 - 566, 566 - 11905);
const CRect kA4LandscapeRtfArea(850, 0, 16837 - 566, -11905);

// Where the memory goes: after each step the bytes the heap has handed out
// and not taken back, and the peak of the process so far, in MiB.
struct Mark {
    double heap = 0, peak = 0;
    static Mark Now()
    {
        const struct mallinfo2 info = mallinfo2();
        return {double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0), Bench::PeakKiB() / 1024.0};
    }
};

enum MarkStep { MarkArchive, MarkBuilt, MarkPaginated, MarkPdf, MarkEnded, MarkRtfBuilt, MarkRtfMeasured, MarkRtf, MarkSteps };
constexpr const char* kMarkNames[MarkSteps] = {"archive", "built", "paginated", "PDF written", "pages gone",
                                               "built for RTF", "measured", "RTF written"};

struct Figures {
    double build = 0, paginate = 0, pdf = 0, rtfBuild = 0, rtfMeasure = 0, rtf = 0;
    Mark marks[MarkSteps];
    uint32_t pages = 0;
    long long pdfBytes = 0, rtfBytes = 0;
    double Pdf() const { return build + paginate + pdf; }
    double Rtf() const { return rtfBuild + rtfMeasure + rtf; }
};

// Builds, paginates and writes the report as PDF, then builds, measures and
// writes it as RTF, as saving it does; false when a step failed.
template <class Kind>
bool Run(Bench::CBench<Kind>& report, const QTemporaryDir& dir, const QString& title, Figures& f)
{
    const bool landscape = report.GetOrientation() == 1;
    CDC dc;
    dc.SetMapMode(MM_TWIPS);
    bool ok = true;
    f.marks[MarkArchive] = Mark::Now();
    f.build = Bench::Seconds([&] { ok = report.CreateLayout(); });
    if (!ok)
        return false;
    f.marks[MarkBuilt] = Mark::Now();
    f.paginate = Bench::Seconds([&] { ok = report.Phase(3, &dc, landscape ? kA4LandscapeArea : Bench::kA4PageArea); });
    if (!ok)
        return false;
    f.marks[MarkPaginated] = Mark::Now();
    f.pages = report.GetLayout()->GetPageCount();
    const QString pdfPath = dir.filePath(title + QStringLiteral(".pdf"));
    f.pdf = Bench::WritePdf(*report.GetLayout(), dc, pdfPath, title, nullptr, landscape);
    f.marks[MarkPdf] = Mark::Now();
    f.pdfBytes = QFile(pdfPath).size();
    report.OnEndPrinting();
    f.marks[MarkEnded] = Mark::Now();

    f.rtfBuild = Bench::Seconds([&] { ok = report.CreateLayout(); });
    if (!ok)
        return false;
    f.marks[MarkRtfBuilt] = Mark::Now();
    f.rtfMeasure =
        Bench::Seconds([&] { ok = report.Phase(2, &dc, landscape ? kA4LandscapeRtfArea : Bench::kA4RtfArea); });
    if (!ok)
        return false;
    f.marks[MarkRtfMeasured] = Mark::Now();
    const QString rtfPath = dir.filePath(title + QStringLiteral(".rtf"));
    f.rtf = Bench::WriteRtf(*report.GetLayout(), dc, rtfPath, title, landscape);
    f.marks[MarkRtf] = Mark::Now();
    f.rtfBytes = QFile(rtfPath).size();
    report.OnEndPrinting();
    return true;
}

void Print(const char* name, const Figures& f)
{
    std::printf("%s: %u pages; built %.3f s, paginated %.3f s, PDF %.3f s (%lld bytes): together %.3f s\n", name,
                f.pages, f.build, f.paginate, f.pdf, f.pdfBytes, f.Pdf());
    std::printf("%s as RTF: built %.3f s, measured %.3f s, written %.3f s (%lld bytes): together %.3f s\n", name,
                f.rtfBuild, f.rtfMeasure, f.rtf, f.rtfBytes, f.Rtf());
    std::printf("%s: heap in use / peak so far in MiB after each step:", name);
    for (int i = 0; i < MarkSteps; ++i)
        std::printf("%s %s %.0f/%.0f", i == 0 ? "" : ",", kMarkNames[i], f.marks[i].heap, f.marks[i].peak);
    std::printf("\n");
}

int RunOne(const std::string& kind)
{
    int argc = 1;
    char name[] = "bench_report_tables";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));
    CDoc doc;
    doc.OnNewDocument();
    Figures f;
    if (kind == "catalog") {
        BuildChain();
        Bench::CBench<CReportCatalog> catalog;
        catalog.SetLanguage(1053);
        catalog.SetPersonFilter(CReport::FilterAll);
        if (!Run(catalog, dir, QStringLiteral("Katalog"), f))
            return 1;
        std::printf("== catalog of %u persons, chain of generations (goal under 10 s and 400 MiB)\n",
                    GetPersons()->GetCount());
        Print("catalog", f);
        std::printf("catalog: build and pagination %.3f s per 1,000 pages (goal under 2 s), PDF %.3f s per 100 "
                    "pages (goal under 1 s)\n",
                    (f.build + f.paginate) * 1000.0 / f.pages, f.pdf * 100.0 / f.pages);
        std::printf("catalog: %u persons, %u pages, build and pagination %.3f s\n", GetPersons()->GetCount(),
                    f.pages, f.build + f.paginate);
        if (g_pCatalog != nullptr)
            *g_pCatalog = {GetPersons()->GetCount(), f.pages, f.build + f.paginate};
    } else if (kind == "events") {
        BuildChain();
        CEventClasses classes;
        for (const int32_t type : {int32_t(EventBirth), int32_t(EventDeath), int32_t(EventMarriage)}) {
            CEventClass c;
            c.m_nType = type;
            c.m_bSelected = true;
            classes.Add(c);
        }
        Bench::CBench<CReportEvents> events;
        events.SetLanguage(1053);
        events.SetPersonFilter(CReport::FilterAll);
        events.SetEventClasses(classes);
        if (!Run(events, dir, QStringLiteral("Händelser"), f))
            return 1;
        std::printf("== events report of %u persons, chain of generations (goal under 10 s and 400 MiB)\n",
                    GetPersons()->GetCount());
        Print("events", f);
    } else if (kind == "statistics") {
        BuildChain();
        Bench::CBench<CReportStatistics> statistics;
        statistics.SetLanguage(1053);
        statistics.SetPersonFilter(CReport::FilterAll);
        if (!Run(statistics, dir, QStringLiteral("Statistik"), f))
            return 1;
        std::printf("== statistics of %u persons, chain of generations (goal under 10 s and 400 MiB)\n",
                    GetPersons()->GetCount());
        Print("statistics", f);
    } else if (kind == "duplicates") {
        BuildNames();
        CDC dc;
        dc.SetMapMode(MM_TWIPS);
        bool ok = true;
        Bench::CBench<CReportDuplicates> duplicates;
        const double tBuild = Bench::Seconds([&] { ok = duplicates.CreateLayout(); });
        if (!ok)
            return 1;
        const double tPages = Bench::Seconds([&] { ok = duplicates.Phase(3, &dc, Bench::kA4PageArea); });
        if (!ok)
            return 1;
        // The total line is the last paragraph.
        CLayout* layout = duplicates.GetLayout();
        auto* total = dynamic_cast<CLayoutParagraph*>(layout->GetElement(layout->GetElementCount() - 1));
        std::printf("== duplicates among %u persons\n", g_nPersons);
        std::printf("%s\n", total ? total->GetText().ToString().toUtf8().constData() : "no total line");
        std::printf("duplicates: build %.3f s (goal under 5 s), pagination %.3f s, %u pages\n", tBuild, tPages,
                    layout->GetPageCount());
    } else {
        std::fprintf(stderr, "unknown report: %s\n", kind.c_str());
        return 2;
    }
    std::printf("peak memory: %.0f MiB\n", Bench::PeakKiB() / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<std::string> kinds;
    std::vector<uint32_t> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--persons") == 0 && i + 1 < argc) {
            const long n = std::atol(argv[++i]);
            if (n < 2) {
                std::fprintf(stderr, "--persons wants a number of at least 2\n");
                return 2;
            }
            sizes.push_back(uint32_t(n));
        } else {
            kinds.emplace_back(argv[i]);
        }
    }
    if (kinds.empty())
        kinds = {"catalog", "events", "statistics", "duplicates"};
    if (sizes.empty())
        sizes = {g_nPersons};
    // One record per size, written by the catalog's process.
    void* shared = mmap(nullptr, sizeof(CatalogFigures) * sizes.size(), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    auto* catalogs = shared == MAP_FAILED ? nullptr : new (shared) CatalogFigures[sizes.size()];
    int result = 0;
    for (size_t s = 0; s < sizes.size(); ++s) {
        g_nPersons = sizes[s];
        g_pCatalog = catalogs != nullptr ? &catalogs[s] : nullptr;
        for (const std::string& kind : kinds) {
            std::fflush(stdout);
            const pid_t child = fork();
            if (child < 0) {
                std::perror("fork");
                return 1;
            }
            if (child == 0) {
                const int code = RunOne(kind);
                std::fflush(stdout);
                _exit(code);
            }
            int status = 0;
            waitpid(child, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::printf("%s failed\n", kind.c_str());
                result = 1;
            }
        }
    }
    // The catalog's cost per 1,000 pages at the largest size against that
    // at the smallest.
    if (catalogs != nullptr && sizes.size() > 1) {
        const auto perThousand = [](const CatalogFigures& c) { return c.seconds * 1000.0 / c.pages; };
        size_t small = 0, large = 0;
        for (size_t s = 0; s < sizes.size(); ++s) {
            if (catalogs[s].pages == 0)
                continue;
            if (catalogs[small].pages == 0 || sizes[s] < sizes[small])
                small = s;
            if (catalogs[large].pages == 0 || sizes[s] > sizes[large])
                large = s;
        }
        if (catalogs[small].pages > 0 && small != large)
            std::printf("catalog: build and pagination %.3f s per 1,000 pages at %u persons, %.3f s at %u persons: "
                        "%.2f times (goal at most 1.3)\n",
                        perThousand(catalogs[large]), catalogs[large].persons, perThousand(catalogs[small]),
                        catalogs[small].persons, perThousand(catalogs[large]) / perThousand(catalogs[small]));
    }
    if (catalogs != nullptr)
        munmap(shared, sizeof(CatalogFigures) * sizes.size());
    return result;
}
