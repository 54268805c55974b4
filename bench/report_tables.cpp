// The table reports on an archive of 100,000 persons whose names are drawn
// from a few hundred given names and surnames, so that possible duplicates
// occur: the catalog of all persons (sort and build, pagination; goal under
// 2 s per 1,000 pages) and its PDF file (goal under 1 s per 100 pages), and
// the duplicates report's build (goal under 5 s). Prints the pairs found,
// the pages, the times and the peak memory.
#include "ReportBench.h"
#include "app/Doc.h"
#include "layout/Layout.h"
#include "layout/LayoutPage.h"
#include "layout/LayoutParagraph.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/DC.h"
#include "platform/InstanceRegistry.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDuplicates.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>


#include <cstdio>

using namespace Tolvhus;

namespace {

constexpr uint32_t kPersons = 100000;

// Given names from 300 and surnames from 400, births over 150 years, drawn
// at random; every hundredth person is entered again with the given name
// spelt with an extra "h", born on the same day.
void Build()
{
    CPersons& persons = *GetPersons();
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (uint32_t i = 0; i < kPersons; ++i) {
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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));
    CDoc doc;
    doc.OnNewDocument();
    Build();
    CDC dc;
    dc.SetMapMode(MM_TWIPS);
    const CRect& pageArea = Bench::kA4PageArea;

    Bench::CBench<CReportCatalog> catalog;
    catalog.SetLanguage(1053);
    catalog.SetPersonFilter(CReport::FilterAll);
    bool ok = true;
    const double tBuild = Bench::Seconds([&] { ok = catalog.CreateLayout(); });
    if (!ok)
        return 1;
    const double tPaginate = Bench::Seconds([&] { ok = catalog.Phase(3, &dc, pageArea); });
    if (!ok)
        return 1;
    const uint32_t pages = catalog.GetLayout()->GetPageCount();
    std::printf("catalog of %u persons: %u pages\n", kPersons, pages);
    std::printf("sort and build: %.3f s; pagination: %.3f s; together %.3f s per 1,000 pages (goal under 2 s)\n",
                tBuild, tPaginate, (tBuild + tPaginate) * 1000.0 / pages);
    const QString pdfPath = dir.filePath(QStringLiteral("katalog.pdf"));
    const double tPdf = Bench::WritePdf(*catalog.GetLayout(), dc, pdfPath, QStringLiteral("Katalog"));
    std::printf("catalog PDF: %.3f s, %.3f s per 100 pages (goal under 1 s), %lld bytes\n", tPdf,
                tPdf * 100.0 / pages, static_cast<long long>(QFile(pdfPath).size()));
    catalog.OnEndPrinting();

    Bench::CBench<CReportDuplicates> duplicates;
    const double tDuplicates = Bench::Seconds([&] { ok = duplicates.CreateLayout(); });
    if (!ok)
        return 1;
    const double tDupPages = Bench::Seconds([&] { ok = duplicates.Phase(3, &dc, pageArea); });
    // The total line is the last paragraph.
    CLayout* layout = duplicates.GetLayout();
    auto* total = dynamic_cast<CLayoutParagraph*>(layout->GetElement(layout->GetElementCount() - 1));
    std::printf("%s\n", total ? total->GetText().ToString().toUtf8().constData() : "no total line");
    std::printf("duplicates: build %.3f s (goal under 5 s), pagination %.3f s, %u pages\n", tDuplicates, tDupPages,
                duplicates.GetLayout()->GetPageCount());
    std::printf("peak memory: %ld KiB\n", Bench::PeakKiB());
    return 0;
}
