// Helpers of the main-window tests: a fresh settings store per test,
// persons with dates that the test owns, and the main window shown on a page
// of its tab view.
#pragma once

#include "app/CatalogView.h"
#include "app/Doc.h"
#include "app/MainFrame.h"
#include "app/ProgramSettings.h"
#include "app/TabView.h"
#include "dates/Date.h"
#include "foundation/Registry.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Command.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <memory>

namespace MainWindowTest {

inline Tolvhus::Platform::CRegKey Hkcu()
{
    return Tolvhus::Platform::CSettingsStore::Instance().CurrentUser();
}

// The section as stored, beside the functions under test.
inline Tolvhus::Platform::CRegKey Raw(const QString& section)
{
    return Hkcu().CreateKey(QStringLiteral("Software\\Tolvhus\\Ovrelund 4\\") + section);
}

inline QByteArray Dword(uint32_t value)
{
    QByteArray data(4, '\0');
    for (int i = 0; i < 4; ++i)
        data[i] = char((value >> (8 * i)) & 0xFF);
    return data;
}

inline int32_t ReadDword(const QString& section, const QString& name, bool* found = nullptr)
{
    uint32_t type = 0;
    QByteArray data;
    const bool ok = Raw(section).QueryValue(name, &type, &data) && type == Tolvhus::Platform::REG_DWORD
                    && data.size() == 4;
    if (found)
        *found = ok;
    if (!ok)
        return -1;
    return int32_t(uint8_t(data[0]) | (uint8_t(data[1]) << 8) | (uint8_t(data[2]) << 16) | (uint32_t(uint8_t(data[3])) << 24));
}

// An empty registry and the application's identity for each test.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Hkcu().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        Tolvhus::RegInitApplication();
        // Every message box is noted and closed unanswered.
        Tolvhus::Platform::CMessageBoxService::SetResponder([this](QMessageBox& box) {
            m_boxes << box.text();
            box.reject();
        });
    }
    void TearDown() override
    {
        Tolvhus::Platform::CMessageBoxService::SetResponder({});
        Hkcu().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        Tolvhus::RegExitApplication();
    }

    QStringList m_boxes;
};

// Persons that the test owns.
class People {
public:
    People() = default;
    People(const People&) = delete;
    People& operator=(const People&) = delete;
    ~People() { all.DeleteAll(); }

    Tolvhus::CPerson* Add(const QString& given, const QString& surname, int32_t birthYear = 0, int32_t deathYear = 0,
                          int32_t sex = Tolvhus::CPerson::Man)
    {
        auto* person = new Tolvhus::CPerson(false);
        person->SetGivenNames(given);
        person->SetSurnames(surname);
        person->SetSex(sex);
        if (birthYear)
            AddDated(person, Tolvhus::EventBirth, birthYear);
        if (deathYear)
            AddDated(person, Tolvhus::EventDeath, deathYear);
        all.Add(person);
        return person;
    }
    static void AddDated(Tolvhus::CPerson* person, int32_t type, int32_t year)
    {
        Tolvhus::CEvent* event = Tolvhus::NewEvent(type);
        Tolvhus::CDate date;
        date.Parse(QString::number(year));
        event->SetDate(date);
        person->GetEvents().Add(event);
    }
    // The persons sorted by name, as the archive keeps them.
    Tolvhus::CPersons Sorted() const
    {
        Tolvhus::CPersons sorted(all);
        sorted.Sort(0, 1);
        return sorted;
    }

    Tolvhus::CPersons all;
};

// The program's main window over the document (with the program settings
// loaded), shown on a page of its tab view as a start of the program leaves
// it: the tab view has given the page itself the focus.
inline std::unique_ptr<Tolvhus::CMainFrame> ShowMainFrame(Tolvhus::CDoc* doc, int page)
{
    Tolvhus::LoadProgramSettings();
    Tolvhus::g_bFrameMaximized = false;
    Tolvhus::CCatalogView::PaneWidth() = 170;
    auto frame = std::make_unique<Tolvhus::CMainFrame>(doc, nullptr);
    frame->show();
    // As the application starts its views on an archive.
    for (Tolvhus::Platform::CView* view : doc->GetViews())
        view->OnInitialUpdate();
    frame->GetTabView()->ShowPage(page);
    QApplication::processEvents();
    return frame;
}

// Stands in for a window's route of commands: every command that reaches it
// is enabled and noted instead of carried out.
class CNotingRoute : public Tolvhus::Platform::CCmdTarget {
public:
    explicit CNotingRoute(QList<uint32_t>& noted) : m_noted(noted) {}
    bool OnCmdMsg(uint32_t id, int code, Tolvhus::Platform::CCmdUI* ui) override
    {
        if (code == Tolvhus::Platform::CN_UPDATE_COMMAND_UI && ui)
            ui->Enable(true);
        else if (code == Tolvhus::Platform::CN_COMMAND)
            m_noted << id;
        return true;
    }

private:
    QList<uint32_t>& m_noted;
};

} // namespace MainWindowTest
