// Starts the main window offscreen with an archive of 100,000 persons (or
// the number given as the first argument) and times it until the catalog is
// painted: reading the archive with marking and numbering, filling the
// catalog and the first paint. The document alone is timed beside it.
#include "BenchClock.h"
#include "almanac/AlmanacParts.h"
#include "app/Application.h"
#include "app/CatalogListCtrl.h"
#include "app/CatalogView.h"
#include "app/Doc.h"
#include "app/MainFrame.h"
#include "app/ProgramSettings.h"
#include "diagrams/DiagramParts.h"
#include "person/PersonParts.h"
#include "foundation/Registry.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "platform/InstanceRegistry.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Tolvhus;

namespace {

CEvent* Dated(int32_t type, int16_t year, CPlace* place)
{
    CEvent* event = NewEvent(type);
    event->GetDate().SetExact(year, uint8_t(1 + year % 12), uint8_t(1 + year % 28));
    event->SetPlace(place);
    return event;
}

// Persons in couples with one child each, every person born and christened,
// every third dead; a pedigree of 16 generations above the main person.
void Build(CDoc& doc, uint32_t count)
{
    CPlaces& places = *GetPlaces();
    for (int i = 0; i < 500; ++i) {
        CPlace* place = new CPlace;
        place->SetName(QStringLiteral("Socken %1").arg(i));
        places.Add(place);
    }
    const uint32_t pedigree = std::min<uint32_t>(65535, count);
    std::vector<CPerson*> persons(count + 1, nullptr);
    for (uint32_t i = 1; i <= count; ++i) {
        CPerson* p = NewPerson();
        p->SetGivenNames(QStringLiteral("Förnamn%1*").arg(i % 977));
        p->SetSurnames(QStringLiteral("Efternamn%1").arg(i % 3011));
        p->SetSex(int32_t(i % 2));
        const int16_t year = int16_t(1600 + i % 300);
        p->GetEvents().Add(Dated(EventBirth, year, places.GetAt(i % 500)));
        p->GetEvents().Add(Dated(EventChristening, year, places.GetAt((i + 1) % 500)));
        if (i % 3 == 0)
            p->GetEvents().Add(Dated(EventDeath, int16_t(year + 60), places.GetAt((i + 7) % 500)));
        persons[i] = p;
        GetPersons()->Add(p);
    }
    GetPersons()->Sort(0, 1);
    auto addFamily = [&](uint32_t h, uint32_t w, uint32_t c) {
        CFamily* family = NewFamily();
        family->SetHusband(persons[h]);
        family->SetWife(persons[w]);
        persons[h]->AddFamily(family);
        persons[w]->AddFamily(family);
        family->AddChild(persons[c]);
        persons[c]->SetFamilyAsChild(family);
        GetFamilies()->Add(family);
    };
    for (uint32_t k = 1; 2 * k + 1 <= pedigree; ++k)
        addFamily(2 * k, 2 * k + 1, k);
    for (uint32_t i = pedigree + 1; i + 2 <= count; i += 3)
        addFamily(i, i + 1, i + 2);
    SetIndexingMode(IndexingKekule);
    doc.SetMainPerson(persons[1], false);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A settings store of its own: the user's settings stay untouched.
    QTemporaryDir dir;
    qputenv("OVRELUND_CONFIG_DIR", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    QApplication app(argc, argv);
    const uint32_t count = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 100000u;
    // The layers the program installs, so that the tab view shows its pages.
    InstallPersonParts();
    InstallDiagramParts();
    InstallAlmanacParts();

    Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));
    const QString path = dir.filePath(QStringLiteral("Stor.ovl"));
    {
        CDoc doc;
        doc.OnNewDocument();
        Build(doc, count);
        auto start = std::chrono::steady_clock::now();
        if (!doc.OnSaveDocument(path))
            return 1;
        std::printf("%u persons: save %.3f s, %.1f MB\n", count, Seconds(start), QFileInfo(path).size() / 1e6);
    }
    {
        CDoc doc;
        doc.OnNewDocument();
        auto start = std::chrono::steady_clock::now();
        if (!doc.OnOpenDocument(path))
            return 1;
        std::printf("document alone: open %.3f s\n", Seconds(start));
    }

    // A fresh configuration, a window of 1280 x 800.
    RegInitApplication();
    RegWriteBool(QStringLiteral("Geometry"), MakeStringType(u"FrameMaximized"), false);
    RegWriteInt(QStringLiteral("Geometry"), MakeStringType(u"FrameWidth"), 1280);
    RegWriteInt(QStringLiteral("Geometry"), MakeStringType(u"FrameHeight"), 800);
    RegWriteBool(QStringLiteral("Startup"), MakeStringType(u"ShowTip"), false);

    auto start = std::chrono::steady_clock::now();
    CApplication application;
    if (!application.InitInstance({QStringLiteral("ovrelund"), path}))
        return 1;
    const double opened = Seconds(start);
    CMainFrame* frame = application.GetMainFrame();
    QCoreApplication::processEvents();
    const QImage painted = frame->grab().toImage();
    const double total = Seconds(start);
    std::printf("main window: start and open %.3f s, until the catalog is painted %.3f s (%d rows, %dx%d)\n", opened,
                total, frame->GetCatalogView()->GetPersonCount(), painted.width(), painted.height());

    start = std::chrono::steady_clock::now();
    frame->close();
    application.ExitInstance();
    std::printf("close and shut down %.3f s\n", Seconds(start));
    return 0;
}
