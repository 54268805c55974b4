// The settings sheet: opening it on the diagram page until the font list is
// filled and the sample diagram laid out (goal under 0.5 s), and OK after a
// change of the name order with 100,000 persons (or the number given as the
// first argument), the persons sorted again and the views told (goal under
// 1 s).
#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/ProgramSettings.h"
#include "app/SettingsCatalogPage.h"
#include "app/SettingsDiagramPage.h"
#include "app/controls/Pickers.h"
#include "app/controls/Toolbars.h"
#include "diagrams/DiagramParts.h"
#include "foundation/Registry.h"
#include "model/Person.h"
#include "model/PersonIdentification.h"
#include "model/Persons.h"
#include "platform/Command.h"
#include "platform/InstanceRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace Tolvhus;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double>(end - start).count();
}

// Runs `open`, lets `answer` act on the sheet once it is up.
void Answer(const std::function<void()>& open, const std::function<void(CSimplePropertySheet&)>& answer)
{
    bool answered = false;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* sheet = qobject_cast<CSimplePropertySheet*>(QApplication::activeModalWidget());
        if (sheet && !answered) {
            answered = true;
            answer(*sheet);
        }
    });
    poll.start();
    open();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("OVRELUND_CONFIG_DIR", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    QApplication app(argc, argv);
    const uint32_t count = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 100000u;
    InstallDiagramParts();
    RegInitApplication();
    LoadProgramSettings();
    Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));

    // Opening on the diagram page: until the page's first showing is done.
    Clock::time_point start, shown;
    for (int run = 0; run < 2; ++run) {
        start = Clock::now();
        Answer([] { ShowProgramSettings(QStringLiteral("Diagram")); },
               [&](CSimplePropertySheet& sheet) {
                   shown = Clock::now();
                   auto* page = dynamic_cast<CSettingsDiagramPage*>(sheet.GetActivePage());
                   if (page)
                       std::printf("%s: %d fonts, sample %s\n", run == 0 ? "first opening" : "second opening",
                                   page->GetFontList() ? page->GetFontList()->count() : 0,
                                   page->GetSample() ? "laid out" : "missing");
                   sheet.GetDlgItemAs<QPushButton>(Platform::IDCANCEL)->click();
               });
        std::printf("opening the sheet on the diagram page: %.3f s\n", Seconds(start, shown));
    }

    // OK after a new name order: the sort and hint 1.
    CDoc doc;
    doc.OnNewDocument();
    for (uint32_t i = 0; i < count; ++i) {
        CPerson* p = NewPerson();
        p->SetGivenNames(QStringLiteral("Förnamn%1*").arg((i * 7919u) % 977));
        p->SetSurnames(QStringLiteral("Efternamn%1").arg((i * 104729u) % 3011));
        GetPersons()->Add(p);
    }
    GetPersons()->Sort(0, SortByName);
    Clock::time_point pressed;
    Answer([&] { Platform::ExecuteCommand(&doc, ID_PROGRAM_SETTINGS); },
           [&](CSimplePropertySheet& sheet) {
               sheet.SetActivePage(1);
               auto* catalog = dynamic_cast<CSettingsCatalogPage*>(sheet.GetActivePage());
               const uint32_t id = g_personIdentification.m_nNameOrder == CPersonIdentification::SurnameFirst
                                       ? IDC_SETTINGS_GIVEN_NAMES_FIRST
                                       : IDC_SETTINGS_SURNAME_FIRST;
               if (catalog)
                   catalog->GetDlgItemAs<QAbstractButton>(int(id))->click();
               pressed = Clock::now();
               sheet.GetDlgItemAs<QPushButton>(Platform::IDOK)->click();
           });
    std::printf("%u persons: OK after a new name order, sorted and told: %.3f s\n", count,
                Seconds(pressed, Clock::now()));
    RegExitApplication();
    return 0;
}
