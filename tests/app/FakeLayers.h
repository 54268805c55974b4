// Stand-ins for the layers above app/: each installs itself while it lives
// and notes every call it gets, so that a test sees which hook a command
// reached.
#pragma once

#include "app/AppIds.h"
#include "app/CommandTable.h"
#include "app/DiagramHooks.h"
#include "app/GedcomHooks.h"
#include "app/ToolHooks.h"
#include "app/controls/AlmanacHooks.h"
#include "model/KinshipHooks.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace AppTest {

// Registers its commands in the command table while it lives (owner: the
// fake), as a folder's installer does.
class FakeCommands {
public:
    // The list is kept by reference and appended to by every noted call, so a test declares it
    // before the fake and it outlives the fake.
    explicit FakeCommands(QStringList& calls) : m_calls(calls) {}
    // Offer registers with the same FakeCommands pointer as owner. In a derived fake this base
    // comes second, so its address can differ from that of the whole object; a derived class
    // passing its own pointer as owner might not match here.
    ~FakeCommands() { Tolvhus::GetCommandTable().UnregisterAll(this); }
    // The registered commands hold a pointer to this very object, so a copy would own no commands
    // and could not stand in for it.
    FakeCommands(const FakeCommands&) = delete;
    FakeCommands& operator=(const FakeCommands&) = delete;

protected:
    // The text pointer is stored in the command, not its characters, so call must be a string that
    // lasts as long as the fake, such as a literal. Leaving out available passes an empty
    // function, so the fake adds no condition of its own.
    void Offer(uint32_t id, const char16_t* call, std::function<bool()> available = {})
    {
        Tolvhus::GetCommandTable().Register(id, [this, call] { Note(call); }, std::move(available), {}, this);
    }
    void Note(const char16_t* call) { m_calls << QString::fromUtf16(call); }
    QStringList& m_calls;
};

// On destruction the body first puts the previous hooks back, then the FakeCommands base takes the
// commands out of the table.
class FakeGedcom : public Tolvhus::CGedcomHooks, public FakeCommands {
public:
    explicit FakeGedcom(QStringList& calls) : FakeCommands(calls)
    {
        // The hooks that stood before are remembered and set again by the destructor. Nested fakes
        // of one kind must therefore go in reverse order of creation, as local variables do.
        m_pPrevious = Tolvhus::SetGedcomHooks(this);
        Offer(Tolvhus::ID_IMPORT, u"ImportArchive");
        Offer(Tolvhus::ID_EXPORT, u"ExportArchive");
        // The condition reads the flag each time it is asked, so a test can switch the command on
        // or off after the fake is built.
        Offer(Tolvhus::ID_GEDCOM_INFORMATION, u"ShowImportInformation", [this] { return m_bHasInformation; });
    }
    ~FakeGedcom() override { Tolvhus::SetGedcomHooks(m_pPrevious); }
    // Leaves no entry in the call list; tests see it through the flag alone.
    void ClearImportInformation() override { m_bHasInformation = false; }

    bool m_bHasInformation = false;

private:
    Tolvhus::CGedcomHooks* m_pPrevious = nullptr;
};

class FakeTools : public Tolvhus::CToolHooks, public FakeCommands {
public:
    explicit FakeTools(QStringList& calls) : FakeCommands(calls)
    {
        m_pPrevious = Tolvhus::SetToolHooks(this);
        Offer(Tolvhus::ID_FIND, u"ShowFindDialog");
        Offer(Tolvhus::ID_CHECK_ARCHIVE, u"CheckArchive");
        Offer(Tolvhus::ID_MAINTAIN_ARCHIVE, u"MaintainArchive");
        Offer(Tolvhus::ID_SYSTEM_INFORMATION, u"ShowSystemInformation");
    }
    ~FakeTools() override { Tolvhus::SetToolHooks(m_pPrevious); }
    void DestroyFindDialog() override { Note(u"DestroyFindDialog"); }
    // The call is noted before the sheet runs. Without a sheet set by the test the answer is false
    // and the values stay as they came.
    bool EditArchiveSettings(QWidget*, Tolvhus::CArchiveSettingsValues& values) override
    {
        Note(u"EditArchiveSettings");
        return m_settingsSheet ? m_settingsSheet(values) : false;
    }
    bool EditObjects(QWidget*) override { return Note(u"EditObjects"), false; }
    // The second list is left untouched and the answer is false, so the caller gets no edited
    // bookmarks.
    bool EditBookmarks(QWidget*, const Tolvhus::CPersons&, Tolvhus::CPersons&) override
    {
        return Note(u"EditBookmarks"), false;
    }

    // Stands in for the settings sheet: edits the values and answers OK.
    std::function<bool(Tolvhus::CArchiveSettingsValues&)> m_settingsSheet;

private:
    Tolvhus::CToolHooks* m_pPrevious = nullptr;
};

// Has no commands to offer, only a hook, so it notes calls itself instead of deriving from
// FakeCommands.
class FakeDiagrams : public Tolvhus::CDiagramHooks {
public:
    explicit FakeDiagrams(QStringList& calls) : m_calls(calls) { m_pPrevious = Tolvhus::SetDiagramHooks(this); }
    ~FakeDiagrams() override { Tolvhus::SetDiagramHooks(m_pPrevious); }
    // The null result means that no window was made; a test learns of the request only from the
    // list.
    Tolvhus::CSampleDiagramWindow* CreateSampleDiagram(QWidget*) override
    {
        return Note(u"CreateSampleDiagram"), nullptr;
    }

private:
    void Note(const char16_t* call) { m_calls << QString::fromUtf16(call); }
    QStringList& m_calls;
    Tolvhus::CDiagramHooks* m_pPrevious = nullptr;
};

class FakeKinship : public Tolvhus::CKinshipHooks, public FakeCommands {
public:
    explicit FakeKinship(QStringList& calls) : FakeCommands(calls)
    {
        m_pPrevious = Tolvhus::SetKinshipHooks(this);
        Offer(Tolvhus::ID_KINSHIP, u"ShowKinshipDialog");
    }
    ~FakeKinship() override { Tolvhus::SetKinshipHooks(m_pPrevious); }
    // Gives no search object and leaves no entry in the call list.
    std::unique_ptr<Tolvhus::CKinshipSearch> MakeKinship(uint32_t) override { return nullptr; }

private:
    Tolvhus::CKinshipHooks* m_pPrevious = nullptr;
};

class FakeAlmanac : public Tolvhus::CAlmanacHooks {
public:
    explicit FakeAlmanac(QStringList& calls) : m_calls(calls) { m_pPrevious = Tolvhus::SetAlmanacHooks(this); }
    ~FakeAlmanac() override { Tolvhus::SetAlmanacHooks(m_pPrevious); }
    void ShowCalendarWindow(QWidget* parent, int32_t, int32_t, int32_t) override
    {
        // A missing parent gives a different text, so an exact comparison of the list also checks
        // that the caller passed a window. The three numbers are not recorded.
        Note(parent ? u"ShowCalendarWindow" : u"ShowCalendarWindow alone");
        m_bCalendarVisible = true;
    }
    bool IsCalendarWindowVisible() override { return m_bCalendarVisible; }
    void HideCalendarWindow() override { Note(u"HideCalendarWindow"), m_bCalendarVisible = false; }
    void ShowCalendarCalculator() override { Note(u"ShowCalendarCalculator"), m_bCalculatorVisible = true; }
    void ShowCalendarCalculatorForDate(const Tolvhus::CDate&) override { Note(u"ShowCalendarCalculatorForDate"); }
    bool IsCalendarCalculatorVisible() override { return m_bCalculatorVisible; }
    void HideCalendarCalculator() override { Note(u"HideCalendarCalculator"), m_bCalculatorVisible = false; }
    void DestroyCalendarCalculator() override { Note(u"DestroyCalendarCalculator"); }

    // Set by the show calls and cleared by the hide calls, so that a command which asks for
    // visibility can switch between the two. No real window stands behind them.
    bool m_bCalendarVisible = false;
    bool m_bCalculatorVisible = false;

private:
    void Note(const char16_t* call) { m_calls << QString::fromUtf16(call); }
    QStringList& m_calls;
    Tolvhus::CAlmanacHooks* m_pPrevious = nullptr;
};

} // namespace AppTest
