// Helpers of the main-window tests: a fresh settings store per test, and
// persons with dates that the test owns.
#pragma once

#include "dates/Date.h"
#include "foundation/Registry.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QString>
#include <QStringList>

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

} // namespace MainWindowTest
