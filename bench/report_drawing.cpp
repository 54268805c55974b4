// The drawing reports on an archive of 100,000 persons: the statistics
// report built (goal under 2 s), a pedigree chart of a 16-generation
// pedigree (500 pages) built, paginated and written as PDF (goal under
// 5 s), and a photo album of 5,000 pictures, its entries and layout without
// decoding any picture (goal under 1 s). Prints pages, times and the peak
// memory.
#include "BenchArchive.h"
#include "ReportBench.h"
#include "app/Doc.h"
#include "layout/Layout.h"
#include "layout/LayoutPage.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/DC.h"
#include "platform/InstanceRegistry.h"
#include "reports/ReportPedigree.h"
#include "reports/ReportPhotos.h"
#include "reports/ReportStatistics.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>


#include <cstdio>
#include <vector>

using namespace Tolvhus;

namespace {

// Builds one archive and runs three reports over it in turn, all drawing on the same device
// context and page area. Each report first creates its layout and is then paginated by Phase, and
// page counts and the PDF are taken from the layout after that. The pedigree chart starts from the
// root that Build returns and main makes the current person. MakePerson appends to the archive in
// call order, and Build relies on this when it hands out pictures by index.
constexpr uint32_t kPersons = 100000;
constexpr int kGenerations = 16;
constexpr uint32_t kPictures = 5000;

CPerson* MakePerson(uint32_t i, int32_t sex, int16_t born)
{
    CPerson* p = NewPerson();
    p->SetGivenNames(QStringLiteral("Förnamn%1").arg(i % 977));
    p->SetSurnames(QStringLiteral("Efternamn%1").arg(i % 3011));
    p->SetSex(sex);
    p->SetTitle(i % 7 == 0 ? QStringLiteral("Bonde") : QString());
    p->SetOccupations(i % 5 == 0 ? QStringLiteral("smed, bonde") : QString());
    CEvent* birth = NewEvent(EventBirth);
    birth->GetDate().SetExact(born, uint8_t(1 + i % 12), uint8_t(1 + i % 28));
    p->GetEvents().Add(birth);
    // Two persons in three get a death, at an age of 20 to 89 by the year. Numbers divisible by 3
    // have none, the root among them.
    if (i % 3 != 0) {
        CEvent* death = NewEvent(EventDeath);
        death->GetDate().SetExact(int16_t(born + 20 + i % 70), uint8_t(1 + i % 12), 1);
        p->GetEvents().Add(death);
    }
    GetPersons()->Add(p);
    return p;
}

// A full pedigree of 16 generations (person k's parents are 2k+1 and 2k+2),
// then loose persons up to 100,000; the first 5,000 have a picture each.
CPerson* Build()
{
    // 2^16 - 1 = 65,535 persons, which leaves 34,465 loose ones to reach kPersons.
    const uint32_t pedigree = (1u << kGenerations) - 1;
    std::vector<CPerson*> tree;
    tree.reserve(pedigree);
    for (uint32_t k = 0; k < pedigree; ++k) {
        int generation = 0;
        // Generation g ends at index 2^(g+1) - 2. For k = 6 the bounds 1 and 3 are passed and 7 is
        // not, so the generation is 2 and the birth year 1940; the oldest generation, 15, is born
        // in 1550.
        while ((2u << generation) - 1 <= k)
            ++generation;
        // Odd indices get sex 0 and even ones 1, matching husband 2k+1 and wife 2k+2 below. The
        // root has an even index but is set to 0 separately.
        tree.push_back(MakePerson(k, k == 0 ? 0 : int32_t((k + 1) % 2), int16_t(2000 - 30 * generation)));
    }
    // Stops at the last person with both parents in the tree, k = 32,766, whose parents are 65,533
    // and 65,534. The oldest generation gets no parents.
    for (uint32_t k = 0; 2 * k + 2 < pedigree; ++k) {
        CFamily* family = NewFamily();
        GetFamilies()->Add(family);
        family->SetHusband(tree[2 * k + 1]);
        family->SetWife(tree[2 * k + 2]);
        family->AddChild(tree[k]);
        tree[2 * k + 1]->AddFamily(family);
        tree[2 * k + 2]->AddFamily(family);
        tree[k]->SetFamilyAsChild(family);
    }
    for (uint32_t i = pedigree; i < kPersons; ++i)
        MakePerson(i, int32_t(i % 2), int16_t(1700 + i % 300));
    // Index i is the i-th person created, as the list has not been sorted, so all the pictures
    // land on persons of the pedigree. Only a file name is set; no image is written.
    for (uint32_t i = 0; i < kPictures; ++i) {
        CMultimedia* picture = NewMultimedia();
        picture->SetFile(QStringLiteral("bilder/bild%1.jpg").arg(i));
        GetPersons()->GetAt(i)->GetMultimedias().Add(picture);
    }
    return tree[0];
}

} // namespace

int main(int argc, char** argv)
{
    BenchArchive bench(argc, argv);
    QTemporaryDir& dir = bench.dir;
    CDoc& doc = bench.doc;
    CPerson* root = Build();
    doc.SetCurrentPerson(nullptr, root);
    CDC dc;
    dc.SetMapMode(MM_TWIPS);
    const CRect& pageArea = Bench::kA4PageArea;
    bool ok = true;

    Bench::CBench<CReportStatistics> statistics;
    double cpuStatistics = 0;
    // The lambda leaves its result in ok, since Seconds returns the elapsed time; the processor
    // time comes back through the pointer.
    const double tStatistics = Bench::Seconds([&] { ok = statistics.CreateLayout(); }, &cpuStatistics);
    if (!ok)
        return 1;
    const double tStatisticsPages = Bench::Seconds([&] { ok = statistics.Phase(3, &dc, pageArea); });
    std::printf("statistics of %u persons: built in %.3f s (processor %.3f s; goal under 2 s), %u pages paginated "
                "in %.3f s\n",
                kPersons, tStatistics, cpuStatistics, statistics.GetLayout()->GetPageCount(), tStatisticsPages);
    statistics.OnEndPrinting();

    Bench::CBench<CReportPedigree> pedigree;
    uint32_t pages = 0;
    const QString pdfPath = dir.filePath(QStringLiteral("antavla.pdf"));
    double tBuild = 0, tPaginate = 0, tPdf = 0;
    tBuild = Bench::Seconds([&] { ok = pedigree.CreateLayout(); });
    if (!ok)
        return 1;
    tPaginate = Bench::Seconds([&] { ok = pedigree.Phase(3, &dc, pageArea); });
    pages = pedigree.GetLayout()->GetPageCount();
    double cpuPdf = 0;
    // Writes the pages that Phase has just laid out, so it has to come before OnEndPrinting.
    tPdf = Bench::WritePdf(*pedigree.GetLayout(), dc, pdfPath, QStringLiteral("Antavla"), &cpuPdf);
    std::printf("pedigree chart of %d generations: %u pages; built %.3f s, paginated %.3f s, PDF %.3f s "
                "(processor %.3f s, %lld bytes); together %.3f s (goal under 5 s)\n",
                kGenerations, pages, tBuild, tPaginate, tPdf, cpuPdf, static_cast<long long>(QFile(pdfPath).size()),
                tBuild + tPaginate + tPdf);
    pedigree.OnEndPrinting();

    Bench::CBench<CReportPhotos> album;
    // Three columns put the 5,000 pictures in 1,667 rows, the last with two pictures.
    album.SetColumns(3);
    double tEntries = 0, tLayout = 0;
    tEntries = Bench::Seconds([&] { ok = album.CreateLayout(); });
    if (!ok)
        return 1;
    tLayout = Bench::Seconds([&] { ok = album.Phase(3, &dc, pageArea); });
    std::printf("photo album of %u pictures: entries and table %.3f s, paginated %.3f s, %u pages; together "
                "%.3f s (goal under 1 s)\n",
                kPictures, tEntries, tLayout, album.GetLayout()->GetPageCount(), tEntries + tLayout);
    // The peak belongs to the whole process, so it covers building the archive and all three
    // reports, not the album alone.
    std::printf("peak memory: %.0f MB\n", Bench::PeakKiB() / 1024.0);
    return 0;
}
