// The HTML5 web site of archives that make many pages alike: 20,000 persons
// who all share one name and life years (each page stem is found from the
// same text), and a couple with 5,000 children (each child's personal history
// reads its parents' children). Each run must end in under 10 s. The
// argument "names" or "children" runs that one alone.
#include "BenchClock.h"
#include "WebBenchRun.h"

#include "foundation/ProgressDialog.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/ExportOptions.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/FamilyArchive.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "web/html5/HTML5Options.h"
#include "web/html5/HTML5Site.h"
#include "web/html5/WebParts.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace Tolvhus;

namespace {

CPerson* AddPerson(FamilyArchive& archive, const QString& given, int32_t sex, int16_t born, int16_t died)
{
    CPerson* p = NewPerson();
    p->SetGivenNames(given);
    p->SetSurnames(QStringLiteral("Andersson"));
    p->SetSex(sex);
    if (born) {
        CEvent* birth = NewEvent(EventBirth);
        birth->GetDate().SetExact(born, 0, 0);
        p->GetEvents().Add(birth);
    }
    if (died) {
        CEvent* death = NewEvent(EventDeath);
        death->GetDate().SetExact(died, 0, 0);
        p->GetEvents().Add(death);
    }
    p->SetMark(CPerson::MarkExport);
    archive.Persons().Add(p);
    return p;
}

// The first run into an empty folder, in seconds; negative when it failed.
double Export(FamilyArchive& archive)
{
    QTemporaryDir site;
    GetHTML5Options().OutputFolder = site.path();
    GetHTML5Options().CleanOutputFolder = false;
    ExportOptionsType job;
    CProgressDialog progress;
    const auto start = std::chrono::steady_clock::now();
    if (!GenerateHTML5Site(&progress, &job, &archive.Persons(), &archive.Places()))
        return -1;
    const double seconds = Seconds(start);
    std::printf("  files: %lld\n", static_cast<long long>(QDir(site.path()).entryList(QDir::Files).size()));
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The figures show as they come, also when a run is stopped.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    WebBench::UrlSink sink;
    InstallWebParts();

    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    double sameName = 0, children = 0;
    if (only.isEmpty() || only == u"names") {
        FamilyArchive archive;
        for (int i = 0; i < 20000; ++i)
            AddPerson(archive, QStringLiteral("Johan"), CPerson::Man, 1850, 1920);
        sameName = Export(archive);
        std::printf("20,000 persons of one name and life years: %.3f s\n", sameName);
    }
    if (only.isEmpty() || only == u"children") {
        FamilyArchive archive;
        CPerson* father = AddPerson(archive, QStringLiteral("Johan"), CPerson::Man, 1850, 1920);
        CPerson* mother = AddPerson(archive, QStringLiteral("Maria"), CPerson::Woman, 1852, 1930);
        CFamily* family = NewFamily();
        family->SetHusband(father);
        family->SetWife(mother);
        father->AddFamily(family);
        mother->AddFamily(family);
        archive.Families().Add(family);
        for (int i = 0; i < 5000; ++i) {
            CPerson* child = AddPerson(archive, QStringLiteral("Barn%1").arg(i), int32_t(i % 2), 0, 0);
            family->AddChild(child);
            child->SetFamilyAsChild(family);
        }
        children = Export(archive);
        std::printf("a couple with 5,000 children: %.3f s\n", children);
    }
    return sameName >= 0 && children >= 0 && sameName < 10.0 && children < 10.0 ? 0 : 2;
}
