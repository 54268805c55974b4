// Times one idle refresh of every action of the main window (menus, keys
// and toolbar: each asks the command table, the rules read the archive's
// state) with an archive of 100,000 persons (or the number given as the
// first argument), a current and a marked person with parents, a main
// person, bookmarks and a history. The goal is under 2 ms a refresh.
#include "app/Application.h"
#include "app/Doc.h"
#include "app/MainFrame.h"
#include "app/ProgramSettings.h"
#include "foundation/Registry.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Command.h"
#include "platform/InstanceRegistry.h"
#include "program/InstallParts.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Tolvhus;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    // The settings and instance folders are pointed at the temporary directory before anything is
    // loaded, so the run does not depend on the user's own.
    qputenv("OVRELUND_CONFIG_DIR", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    QApplication qapp(argc, argv);
    const uint32_t count = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 100000u;
    Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));
    RegInitApplication();
    LoadProgramSettings();
    // Set after the settings are loaded, which could otherwise change it again, and before the
    // frame is made and given its fixed size.
    g_bFrameMaximized = false;
    InstallAllParts();

    CApplication application;
    CDoc doc;
    doc.OnNewDocument();
    // Keeps the order of creation. The sort below reorders the archive's list, while the families
    // and the choices further down go by these indexes.
    std::vector<CPerson*> persons;
    persons.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        CPerson* p = NewPerson();
        p->SetGivenNames(QStringLiteral("Förnamn%1").arg(i % 977));
        p->SetSurnames(QStringLiteral("Efternamn%1").arg(i % 3011));
        p->SetSex(int32_t(i % 2));
        persons.push_back(p);
        GetPersons()->Add(p);
    }
    GetPersons()->Sort(0, 1);
    // Persons are taken in threes as husband, wife and child. With 100,000 of them that gives
    // 33,333 families and leaves person 99999 alone. Writing i + 2 < count avoids the wrap-around
    // that count - 2 would give for small unsigned counts.
    for (uint32_t i = 0; i + 2 < count; i += 3) {
        CFamily* family = NewFamily();
        family->SetHusband(persons[i]);
        family->SetWife(persons[i + 1]);
        persons[i]->AddFamily(family);
        persons[i + 1]->AddFamily(family);
        family->AddChild(persons[i + 2]);
        persons[i + 2]->SetFamilyAsChild(family);
        GetFamilies()->Add(family);
    }
    CMainFrame frame(&doc, &application);
    frame.resize(1280, 800);
    frame.show();
    // Lets the window finish its pending events first, so that they do not fall into the
    // measurement.
    QCoreApplication::processEvents();
    doc.SetMainPerson(persons[0], false);
    // Indexes 2, 5, ... 59 are the children of the first 20 families, so each current person has
    // parents, and the 20 changes in turn fill the history.
    for (uint32_t i = 2; i < std::min<uint32_t>(count, 60); i += 3)
        doc.SetCurrentPerson(nullptr, persons[i]);
    // Person 5 is the child of persons 3 and 4; an archive too small to have one falls back on
    // person 0.
    doc.SetMarkedPerson(persons[count > 5 ? 5 : 0]);
    GetBookmarks()->Add(persons[0]);
    doc.SetModifiedFlag(true);
    // Handles what the changes above have queued before the timed rounds start.
    QCoreApplication::processEvents();

    Platform::CCommandActions& actions = frame.GetActions();
    const int rounds = 500;
    std::vector<double> times;
    times.reserve(rounds);
    // Each round is timed by itself, since the report needs the spread of the times and not just
    // their mean.
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        actions.UpdateAll(true);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // The positions read below have a meaning only in sorted order: of 500 times, index 250 is the
    // median, index 475 the 95th percentile and the last one the maximum.
    std::sort(times.begin(), times.end());
    std::printf("%u persons: one idle refresh of every main-window action (%d actions): median %.3f ms, "
                "95th percentile %.3f ms, max %.3f ms (%d rounds)\n",
                count, int(actions.findChildren<QAction*>().size()), times[times.size() / 2],
                times[times.size() * 95 / 100], times.back(), rounds);
    std::fflush(stdout);
    doc.SetModifiedFlag(false); // no question on closing
    frame.close();
    return 0;
}
