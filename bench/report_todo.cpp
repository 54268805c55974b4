// The to-do report of an archive of 100,000 persons, each with a to-do
// note of three lines: selection and build, pagination (goal: both under
// 2 s per 1,000 pages), the PDF file and the RTF file written (goal: under
// 1 s per 100 pages each). Prints the report's pages and the times.
#include "BenchArchive.h"
#include "ReportBench.h"
#include "app/Doc.h"
#include "foundation/FontCache.h"
#include "layout/Layout.h"
#include "layout/LayoutPage.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/DC.h"
#include "platform/InstanceRegistry.h"
#include "reports/ReportKinds.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace Tolvhus;

namespace {

// Fills the archive with made-up persons, then takes one report object through two passes: laid
// out and paginated for the PDF, then laid out anew and measured for the RTF. A shared flag
// carries each timed step's result, and a failed step ends the program with 1. The goals are
// printed beside the figures but not judged, so a slow run still returns 0.
constexpr uint32_t kPersons = 100000;

// The moduli 977 and 3011 share no factor, so a pair of given name and surname would repeat only
// after 2,941,747 persons: all pairs here differ.
void Build()
{
    CPersons& persons = *GetPersons();
    for (uint32_t i = 0; i < kPersons; ++i) {
        CPerson* p = NewPerson();
        p->SetGivenNames(QStringLiteral("Förnamn%1").arg(i % 977));
        p->SetSurnames(QStringLiteral("Efternamn%1").arg(i % 3011));
        p->SetReferenceNumber(QString::number(i + 1));
        p->SetSex(int32_t(i % 2));
        CEvent* birth = NewEvent(EventBirth);
        // Days stop at 28, so the date exists in every month. Person 1234 gets 1734 (1234 % 300 =
        // 34), month 11 and day 3.
        birth->GetDate().SetExact(int16_t(1700 + i % 300), uint8_t(1 + i % 12), uint8_t(1 + i % 28));
        p->GetEvents().Add(birth);
        CNote note;
        note.SetText(0, QStringLiteral("Sök i husförhörslängden %1\nFråga släkten om flytten\nBeställ bouppteckningen")
                            .arg(i));
        p->SetToDoNote(note);
        persons.Add(p);
    }
}

} // namespace

int main(int argc, char** argv)
{
    BenchArchive bench(argc, argv);
    QTemporaryDir& dir = bench.dir;
    Build();

    Bench::CBench<CReportToDo> report;
    report.SetLanguage(1053);
    CDC dc;
    // Set before the first Phase, as this one DC serves both Phase calls and both writers.
    dc.SetMapMode(MM_TWIPS);
    const CRect& pageArea = Bench::kA4PageArea;
    const CRect& rtfArea = Bench::kA4RtfArea;

    bool ok = true;
    // The timer returns the seconds, so the lambda hands its result out through ok, tested after
    // the clock has stopped.
    const double tBuild = Bench::Seconds([&] { ok = report.CreateLayout(); });
    if (!ok)
        return 1;
    const double tPaginate = Bench::Seconds([&] { ok = report.Phase(3, &dc, pageArea); });
    if (!ok)
        return 1;
    // Counted on the paginated layout; the RTF figure below divides by this count too.
    const uint32_t pages = report.GetLayout()->GetPageCount();
    std::printf("report of %u persons: %u pages\n", kPersons, pages);
    // With 0.5 s and 1.5 s for 4,000 pages, this prints 0.5 s per 1,000 pages.
    std::printf("selection and build: %.3f s; pagination: %.3f s; together %.3f s per 1,000 pages (goal under 2 s)\n",
                tBuild, tPaginate, (tBuild + tPaginate) * 1000.0 / pages);

    const QString pdfPath = dir.filePath(QStringLiteral("rapport.pdf"));
    const double tPdf = Bench::WritePdf(*report.GetLayout(), dc, pdfPath, QStringLiteral("Att göra"));
    std::printf("PDF: %.3f s, %.3f s per 100 pages (goal under 1 s), %lld bytes\n", tPdf, tPdf * 100.0 / pages,
                static_cast<long long>(QFile(pdfPath).size()));

    // RTF: built again and measured, then written.
    report.OnEndPrinting();
    // This second build is not timed, and the measuring is printed apart from the writing.
    if (!report.CreateLayout())
        return 1;
    const double tMeasure = Bench::Seconds([&] { ok = report.Phase(2, &dc, rtfArea); });
    if (!ok)
        return 1;
    const QString rtfPath = dir.filePath(QStringLiteral("rapport.rtf"));
    const double tRtf = Bench::WriteRtf(*report.GetLayout(), dc, rtfPath, QStringLiteral("Att göra"));
    std::printf("RTF: measured in %.3f s, written in %.3f s, %.3f s per 100 pages (goal under 1 s), %lld bytes\n",
                tMeasure, tRtf, tRtf * 100.0 / pages, static_cast<long long>(QFile(rtfPath).size()));
    return 0;
}
