// The ancestors report of an archive in which a person is his own ancestor
// (a data error, as a GEDCOM file with a loop gives): Anders's parents Bengt
// and Cecilia are both children of Anders and Wilma. With default settings,
// and with one number per person, the report is built and paginated; goal:
// each under 1 s. Prints the pages, the times and the peak memory.
#include "BenchArchive.h"
#include "ReportBench.h"

#include "app/Doc.h"
#include "layout/Layout.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/DC.h"
#include "platform/InstanceRegistry.h"
#include "reports/ReportAncestors.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <initializer_list>

using namespace Tolvhus;

namespace {

CPerson* Person(const char* name, int32_t sex)
{
    CPerson* p = NewPerson();
    p->SetGivenNames(QString::fromUtf8(name));
    p->SetSurnames(QStringLiteral("Holm"));
    p->SetSex(sex);
    GetPersons()->Add(p);
    return p;
}

void Family(CPerson* husband, CPerson* wife, std::initializer_list<CPerson*> children)
{
    CFamily* family = NewFamily();
    family->SetHusband(husband);
    family->SetWife(wife);
    husband->AddFamily(family);
    wife->AddFamily(family);
    for (CPerson* child : children) {
        family->AddChild(child);
        child->SetFamilyAsChild(family);
    }
    GetFamilies()->Add(family);
}

} // namespace

int main(int argc, char** argv)
{
    BenchArchive bench(argc, argv);
    CDoc& doc = bench.doc;
    CPerson* anders = Person("Anders", CPerson::Man);
    CPerson* bengt = Person("Bengt", CPerson::Man);
    CPerson* cecilia = Person("Cecilia", CPerson::Woman);
    CPerson* wilma = Person("Wilma", CPerson::Woman);
    Family(anders, wilma, {bengt, cecilia});
    Family(bengt, cecilia, {anders});
    doc.SetCurrentPerson(nullptr, anders);
    CDC dc;
    dc.SetMapMode(MM_TWIPS);
    for (const bool oneNumber : {false, true}) {
        Bench::CBench<CReportAncestors> report;
        report.SetLanguage(1053);
        report.SetShowOneID(oneNumber);
        bool ok = true;
        const double tBuild = Bench::Seconds([&] { ok = report.CreateLayout(); });
        if (!ok)
            return 1;
        const double tPaginate = Bench::Seconds([&] { ok = report.Phase(3, &dc, Bench::kA4PageArea); });
        if (!ok)
            return 1;
        std::printf("ancestors of a person who is his own ancestor%s: %u pages; built in %.3f s, paginated in %.3f s"
                    " (goal: each under 1 s)\n",
                    oneNumber ? ", one number per person" : "", report.GetLayout()->GetPageCount(), tBuild,
                    tPaginate);
        report.OnEndPrinting();
    }
    std::printf("peak memory: %ld KiB\n", Bench::PeakKiB());
    return 0;
}
