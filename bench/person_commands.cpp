// The person commands on an archive of 100,000 persons (or the number given
// as the first argument): one idle refresh of every action of the main
// window (every enabling rule asked once), and deleting a person while the
// history is full and 1,000 persons are bookmarked.
#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/MainFrame.h"
#include "app/ProgramSettings.h"
#include "foundation/Registry.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Command.h"
#include "platform/InstanceRegistry.h"
#include "platform/MessageBoxService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Tolvhus;

namespace {

// Measures two operations on a generated archive, with Milliseconds turning a start point into
// elapsed time for both. Build fills the document's person and family lists and returns the
// persons in creation order, so main can still pick them by index after the list itself has been
// sorted. The frame is made on the filled document and refreshed repeatedly, then persons are
// visited and deleted through the document. The folders for settings and instances lie in a
// temporary directory, named before the registry is initialized.
double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Persons with a birth each, in couples with one child.
std::vector<CPerson*> Build(uint32_t count)
{
    std::vector<CPerson*> persons;
    persons.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        CPerson* p = NewPerson();
        // 977 and 3011 have no common factor, so a pair of names comes back only after 2,941,747
        // persons; the default archive has no two persons with the same full name.
        p->SetGivenNames(QStringLiteral("Förnamn%1").arg(i % 977));
        p->SetSurnames(QStringLiteral("Efternamn%1").arg(i % 3011));
        p->SetSex(int32_t(i % 2));
        CEvent* birth = NewEvent(EventBirth);
        birth->GetDate().SetExact(int16_t(1600 + i % 300), 1, 1);
        p->GetEvents().Add(birth);
        persons.push_back(p);
        GetPersons()->Add(p);
    }
    GetPersons()->Sort(0, 1);
    // Written as i + 2 < count because count - 2 would wrap for small unsigned counts. One or two
    // persons left over at the end get no family.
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
    return persons;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("OVRELUND_CONFIG_DIR", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    QApplication app(argc, argv);
    // The floor of 3,000 keeps count - 1000 and the indices counted back from the end from
    // wrapping below zero. An argument that is not a number parses as 0 and so also gives 3,000.
    const uint32_t count = std::max(3000u, argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 100000u);
    Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));
    RegInitApplication();
    LoadProgramSettings();

    CDoc doc;
    doc.OnNewDocument();
    const std::vector<CPerson*> persons = Build(count);
    CMainFrame frame(&doc, nullptr);
    Platform::SetMainWindow(&frame);
    doc.SetMainPerson(persons[2], false);
    doc.SetCurrentPerson(nullptr, persons[2]);

    // The idle refresh of every action, the history menu's entries included.
    const int rounds = 200;
    // One refresh before the clock starts keeps first-time work out of the mean.
    frame.GetActions().UpdateAll();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        frame.GetActions().UpdateAll();
    int ruled = 0;
    for (const CDoc::CommandRule& rule : CDoc::GetCommandRules())
        ruled += frame.GetActions().FindAction(rule.m_nID) != nullptr;
    std::printf("%u persons: one idle refresh of every action (%d of them with a rule of the document) %.3f ms "
                "(goal under 2 ms)\n",
                count, ruled, Milliseconds(start) / rounds);

    // The question is answered once with "Visa inte igen"; the deletions
    // after it ask nothing.
    Platform::CMessageBoxService::SetResponder([](QMessageBox& box) {
        if (box.checkBox())
            box.checkBox()->setChecked(true);
        // The check box has to be ticked before this click, because the click closes the question.
        if (QAbstractButton* yes = Platform::CMessageBoxService::FindButton(box, Platform::BoxButton::Yes))
            yes->click();
    });
    for (uint32_t i = 0; i < 1000; ++i)
        RemoveBookmark(persons[count - 1 - i]);
    const int deletions = 20;
    double total = 0;
    for (int d = 0; d < deletions; ++d) {
        // Visits come before the clock starts. The index is (3 * (d * 120 + i)) % (count - 1000):
        // round 1 starts at person 360, and the modulus keeps every visit out of the last 1,000
        // persons, where the victims are taken.
        for (uint32_t i = 0; i < 120; ++i)
            doc.SetCurrentPerson(nullptr, persons[3 * (d * 120 + i) % (count - 1000)]);
        // Victims go backwards from the last person, so no entry of the vector is deleted twice.
        CPerson* victim = persons[count - 1 - uint32_t(d)];
        doc.SetCurrentPerson(nullptr, victim);
        start = std::chrono::steady_clock::now();
        doc.DeleteActivePerson();
        total += Milliseconds(start);
    }
    std::printf("deleting a person with a full history and 1,000 bookmarks %.3f ms (goal under 50 ms)\n",
                total / deletions);
    // The responder and the main window pointer are reset while the frame still exists; the frame
    // is a local that dies when main returns.
    Platform::CMessageBoxService::SetResponder(nullptr);
    Platform::SetMainWindow(nullptr);
    return 0;
}
