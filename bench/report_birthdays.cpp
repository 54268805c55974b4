// The birthdays report of 200,000 persons all born on 1 May: one paragraph
// that names them all. Goal: built, paginated and written as PDF in under
// 5 s. Another number of persons may be given as the first argument.
// Prints the pages, the times and the peak memory.
#include "BenchArchive.h"
#include "ReportBench.h"
#include "app/Doc.h"
#include "layout/Layout.h"
#include "model/Event.h"
#include "model/EventType.h"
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

void Build(uint32_t count)
{
    CPersons& persons = *GetPersons();
    for (uint32_t i = 0; i < count; ++i) {
        CPerson* p = NewPerson();
        p->SetGivenNames(QStringLiteral("Förnamn%1").arg(i % 977));
        p->SetSurnames(QStringLiteral("Efternamn%1").arg(i % 3011));
        p->SetSex(int32_t(i % 2));
        CEvent* birth = NewEvent(EventBirth);
        birth->GetDate().SetExact(int16_t(1930 + i % 90), 5, 1);
        p->GetEvents().Add(birth);
        persons.Add(p);
    }
}

} // namespace

int main(int argc, char** argv)
{
    BenchArchive bench(argc, argv);
    QTemporaryDir& dir = bench.dir;
    const uint32_t count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toUInt() : 200000;
    Build(count);

    Bench::CBench<CReportBirthdays> report;
    report.SetLanguage(1053);
    CDC dc;
    dc.SetMapMode(MM_TWIPS);
    bool ok = true;
    const double tBuild = Bench::Seconds([&] { ok = report.CreateLayout(); });
    const double tPaginate = Bench::Seconds([&] { ok = ok && report.Phase(3, &dc, Bench::kA4PageArea); });
    if (!ok)
        return 1;
    const uint32_t pages = report.GetLayout()->GetPageCount();
    const QString pdfPath = dir.filePath(QStringLiteral("rapport.pdf"));
    const double tPdf = Bench::WritePdf(*report.GetLayout(), dc, pdfPath, QStringLiteral("Födelsedagar"));
    std::printf("birthdays of %u persons born on 1 May: %u pages\n", count, pages);
    std::printf("build %.3f s, pagination %.3f s, PDF %.3f s (%lld bytes): %.3f s (goal under 5 s)\n", tBuild,
                tPaginate, tPdf, static_cast<long long>(QFile(pdfPath).size()), tBuild + tPaginate + tPdf);
    std::printf("peak memory: %ld KiB\n", Bench::PeakKiB());
    return 0;
}
