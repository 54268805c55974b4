// The person sheets, places and sources reports on an archive of 100,000
// persons with a citation on most events (2,000 sources, pages varied):
// sheets of 1,000 persons, the places report of all places and the sources
// report of all sources. Goals: build and pagination under 2 s per 1,000
// pages, the PDF file under 1 s per 100 pages. Prints the endnotes, pages,
// times and the peak memory.
#include "BenchArchive.h"
#include "ReportBench.h"
#include "app/Doc.h"
#include "layout/Layout.h"
#include "layout/LayoutPage.h"
#include "layout/LayoutTable.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Family.h"
#include "model/Families.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "model/Source.h"
#include "platform/DC.h"
#include "platform/InstanceRegistry.h"
#include "reports/ReportPerson.h"
#include "reports/ReportPlaces.h"
#include "reports/ReportSources.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>


#include <cstdio>
#include <vector>

using namespace Tolvhus;

namespace {

constexpr uint32_t kPersons = 100000;
constexpr uint32_t kSources = 2000;
constexpr uint32_t kPlaces = 3000;
constexpr uint32_t kSheets = 1000;

// The number i alone fixes date and page, so each run builds the same archive. For i = 726 the
// date is 5 July 1876 (726 % 150 = 126, 726 % 12 = 6, 60 % 28 = 4) and the page is "s. 23". Days
// stop at 28, which makes the date valid in every month.
CEvent* AddEvent(CEvents& events, int32_t type, uint32_t i, CPlace* place, CSource* source)
{
    CEvent* event = NewEvent(type);
    event->GetDate().SetExact(int16_t(1750 + i % 150), uint8_t(1 + i % 12), uint8_t(1 + (i / 12) % 28));
    event->SetPlace(place);
    // Most events cite a source, on one of a few dozen pages.
    if (i % 5 != 0) {
        CSourceCitation citation;
        citation.SetSource(source);
        citation.SetReference(QStringLiteral("s. %1").arg(i % 37));
        event->SetCitation(citation);
    }
    events.Add(event);
    return event;
}

// Couples of a man and a woman with a marriage and two children from the
// persons before them.
void Build()
{
    // Pointers in order of creation, so the events below can pick a place or source by a plain
    // remainder, whatever order the collections keep.
    std::vector<CPlace*> places;
    for (uint32_t i = 0; i < kPlaces; ++i) {
        CPlace* place = NewPlace();
        place->SetName(QStringLiteral("Socken %1").arg(i));
        GetPlaces()->Add(place);
        places.push_back(place);
    }
    std::vector<CSource*> sources;
    for (uint32_t i = 0; i < kSources; ++i) {
        CSource* source = NewSource();
        source->SetName(QStringLiteral("Kyrkbok %1").arg(i));
        GetSources()->Add(source);
        sources.push_back(source);
    }
    CPersons& persons = *GetPersons();
    for (uint32_t i = 0; i < kPersons; ++i) {
        CPerson* p = NewPerson();
        // 977 and 3011 share no factor, so a pair of names would first recur after 977 * 3011 =
        // 2,941,747 persons and every full name here is different.
        p->SetGivenNames(QStringLiteral("Förnamn%1").arg(i % 977));
        p->SetSurnames(QStringLiteral("Efternamn%1").arg(i % 3011));
        p->SetReferenceNumber(QString::number(i + 1));
        // The parity of i also decides the roles below: even indices become husbands, odd ones
        // wives.
        p->SetSex(int32_t(i % 2));
        p->SetOccupations(QStringLiteral("Bonde"));
        // The offsets spread one person's events over neighbouring places and different sources.
        // For i = 10 the birth is at place 10, the christening at place 11 and the death at place
        // 12.
        AddEvent(p->GetEvents(), EventBirth, i, places[i % kPlaces], sources[i % kSources]);
        AddEvent(p->GetEvents(), EventChristening, i + 7, places[(i + 1) % kPlaces], sources[(i + 3) % kSources]);
        if (i % 2 == 0)
            AddEvent(p->GetEvents(), EventDeath, i + 60 * 12, places[(i + 2) % kPlaces], sources[(i + 5) % kSources]);
        persons.Add(p);
    }
    // The start at 4 keeps the unsigned i - 4 from wrapping. Couple 4 and 5 gets children 0 and 1,
    // couple 6 and 7 gets 2 and 3, so no two families claim the same child. Persons 0 to 3 have no
    // family of their own, and the last four have no parents.
    for (uint32_t i = 4; i + 1 < kPersons; i += 2) {
        CPerson* husband = persons.GetAt(i);
        CPerson* wife = persons.GetAt(i + 1);
        CFamily* family = NewFamily();
        family->SetHusband(husband);
        family->SetWife(wife);
        // The links are set from both ends, family to spouse and spouse to family, as with the
        // child below.
        husband->AddFamily(family);
        wife->AddFamily(family);
        GetFamilies()->Add(family);
        AddEvent(family->GetEvents(), EventMarriage, i + 25 * 12, places[(i + 3) % kPlaces],
                 sources[(i + 7) % kSources]);
        for (uint32_t c = i - 4; c < i - 2; ++c) {
            CPerson* child = persons.GetAt(c);
            if (!child->GetFamilyAsChild()) {
                family->AddChild(child);
                child->SetFamilyAsChild(family);
            }
        }
    }
}

template <class Base>
class CSheetsBench : public Bench::CBench<Base> {
public:
    // The sheets of the given persons, built as the report's job builds.
    void BuildFor(CPersons& persons)
    {
        // The base is a template parameter, so its members need this->. A bare Build would find
        // the free function above, which takes no arguments.
        this->m_pLayout = NewLayout();
        this->Build(this->m_pLayout, &persons);
    }
};

// The endnotes: the rows of the last table, counted before pagination cuts
// it.
uint32_t Endnotes(CReport& report)
{
    CLayout* layout = report.GetLayout();
    // Only the element's type is tested: any closing table would be counted, and a layout that is
    // missing, empty or ends in something else gives 0.
    auto* notes = layout && layout->GetElementCount() > 0
                      ? dynamic_cast<CLayoutTable*>(layout->GetElement(layout->GetElementCount() - 1))
                      : nullptr;
    return notes ? notes->GetRowCount() : 0u;
}

// Expects a paginated layout, as both rates divide by its page count. With 2,500 pages, 4 s of
// build and pagination is 1.6 s per 1,000 pages, and a PDF written in 20 s is 0.8 s per 100.
void Report(const char* what, CReport& report, uint32_t endnotes, double tBuild, double tPaginate, CDC& dc,
            const QString& path)
{
    const uint32_t pages = report.GetLayout()->GetPageCount();
    std::printf("%s: %u endnotes\n", what, endnotes);
    const double tPdf = Bench::WritePdf(*report.GetLayout(), dc, path, QString::fromUtf8(what));
    std::printf("%s: %u pages; build %.3f s, pagination %.3f s, together %.3f s per 1,000 pages (goal under 2 s); "
                "PDF %.3f s, %.3f s per 100 pages (goal under 1 s), %lld bytes\n",
                what, pages, tBuild, tPaginate, (tBuild + tPaginate) * 1000.0 / pages, tPdf, tPdf * 100.0 / pages,
                static_cast<long long>(QFile(path).size()));
}

} // namespace

int main(int argc, char** argv)
{
    // Declared first and so destroyed last: dir refers into it, and the reports below are gone
    // before it is.
    BenchArchive bench(argc, argv);
    QTemporaryDir& dir = bench.dir;
    Build();
    CDC dc;
    dc.SetMapMode(MM_TWIPS);
    const CRect& pageArea = Bench::kA4PageArea;
    bool ok = true;

    CPersons chosen;
    // Takes indices 10, 110 and so on to 99,910. All are even and lie between 4 and 99,995, so
    // each sheet shows a husband with a death, a marriage, two children and parents of his own.
    for (uint32_t i = 0; i < kSheets; ++i)
        chosen.Add(GetPersons()->GetAt(i * (kPersons / kSheets) + 10));
    CSheetsBench<CReportPerson> sheets;
    sheets.SetLanguage(1053);
    const double tSheets = Bench::Seconds([&] { sheets.BuildFor(chosen); });
    // Counted between the two timed steps, so neither time includes it.
    const uint32_t sheetNotes = Endnotes(sheets);
    const double tSheetPages = Bench::Seconds([&] { ok = sheets.Phase(3, &dc, pageArea); });
    if (!ok)
        return 1;
    Report("person sheets of 1,000 persons", sheets, sheetNotes, tSheets, tSheetPages, dc, dir.filePath(QStringLiteral("a.pdf")));

    Bench::CBench<CReportPlaces> placesReport;
    placesReport.SetLanguage(1053);
    const double tPlaces = Bench::Seconds([&] { ok = placesReport.CreateLayout(); });
    const uint32_t placeNotes = ok ? Endnotes(placesReport) : 0;
    // A failed build leaves ok false, which skips pagination and lets the one check below cover
    // both steps.
    const double tPlacePages = Bench::Seconds([&] { ok = ok && placesReport.Phase(3, &dc, pageArea); });
    if (!ok)
        return 1;
    Report("places report of all places", placesReport, placeNotes, tPlaces, tPlacePages, dc, dir.filePath(QStringLiteral("p.pdf")));
    // Comes after Report, which still reads the pages and writes them to the file.
    placesReport.OnEndPrinting();

    Bench::CBench<CReportSources> sourcesReport;
    sourcesReport.SetLanguage(1053);
    const double tSources = Bench::Seconds([&] { ok = sourcesReport.CreateLayout(); });
    // The sources report has no endnotes of its own.
    const double tSourcePages = Bench::Seconds([&] { ok = ok && sourcesReport.Phase(3, &dc, pageArea); });
    if (!ok)
        return 1;
    Report("sources report of all sources", sourcesReport, 0, tSources, tSourcePages, dc,
           dir.filePath(QStringLiteral("s.pdf")));
    // One figure for the whole process, covering the archive and all three reports together.
    std::printf("peak memory: %ld KiB\n", Bench::PeakKiB());
    return 0;
}
