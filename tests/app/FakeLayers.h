// Stand-ins for the layers above app/: each installs itself while it lives
// and notes every call it gets, so that a test sees which hook a command
// reached.
#pragma once

#include "app/DiagramHooks.h"
#include "app/GedcomHooks.h"
#include "app/ToolHooks.h"
#include "app/controls/AlmanacHooks.h"
#include "model/KinshipHooks.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace AppTest {

class FakeGedcom : public Tolvhus::CGedcomHooks {
public:
    explicit FakeGedcom(QStringList& calls) : m_calls(calls) { m_pPrevious = Tolvhus::SetGedcomHooks(this); }
    ~FakeGedcom() override { Tolvhus::SetGedcomHooks(m_pPrevious); }
    bool ImportArchive(QWidget*) override { return Note(u"ImportArchive"), true; }
    void ExportArchive(QWidget*) override { Note(u"ExportArchive"); }
    bool HasImportInformation() override { return m_bHasInformation; }
    void ShowImportInformation(QWidget*) override { Note(u"ShowImportInformation"); }
    void ClearImportInformation() override { m_bHasInformation = false; }

    bool m_bHasInformation = false;

private:
    void Note(const char16_t* call) { m_calls << QString::fromUtf16(call); }
    QStringList& m_calls;
    Tolvhus::CGedcomHooks* m_pPrevious = nullptr;
};

class FakeTools : public Tolvhus::CToolHooks {
public:
    explicit FakeTools(QStringList& calls) : m_calls(calls) { m_pPrevious = Tolvhus::SetToolHooks(this); }
    ~FakeTools() override { Tolvhus::SetToolHooks(m_pPrevious); }
    void ShowFindDialog(QWidget*) override { Note(u"ShowFindDialog"); }
    bool IsFindDialogVisible() override { return false; }
    void DestroyFindDialog() override { Note(u"DestroyFindDialog"); }
    bool CheckArchive(QWidget*) override { return Note(u"CheckArchive"), false; }
    bool MaintainArchive(QWidget*) override { return Note(u"MaintainArchive"), false; }
    bool EditArchiveSettings(QWidget*, Tolvhus::CArchiveSettingsValues& values) override
    {
        Note(u"EditArchiveSettings");
        return m_settingsSheet ? m_settingsSheet(values) : false;
    }
    bool EditObjects(QWidget*) override { return Note(u"EditObjects"), false; }
    void ShowSystemInformation(QWidget*) override { Note(u"ShowSystemInformation"); }

    // Stands in for the settings sheet: edits the values and answers OK.
    std::function<bool(Tolvhus::CArchiveSettingsValues&)> m_settingsSheet;

private:
    void Note(const char16_t* call) { m_calls << QString::fromUtf16(call); }
    QStringList& m_calls;
    Tolvhus::CToolHooks* m_pPrevious = nullptr;
};

class FakeDiagrams : public Tolvhus::CDiagramHooks {
public:
    explicit FakeDiagrams(QStringList& calls) : m_calls(calls) { m_pPrevious = Tolvhus::SetDiagramHooks(this); }
    ~FakeDiagrams() override { Tolvhus::SetDiagramHooks(m_pPrevious); }
    Tolvhus::CSampleDiagramWindow* CreateSampleDiagram(QWidget*) override
    {
        return Note(u"CreateSampleDiagram"), nullptr;
    }

private:
    void Note(const char16_t* call) { m_calls << QString::fromUtf16(call); }
    QStringList& m_calls;
    Tolvhus::CDiagramHooks* m_pPrevious = nullptr;
};

class FakeKinship : public Tolvhus::CKinshipHooks {
public:
    explicit FakeKinship(QStringList& calls) : m_calls(calls) { m_pPrevious = Tolvhus::SetKinshipHooks(this); }
    ~FakeKinship() override { Tolvhus::SetKinshipHooks(m_pPrevious); }
    std::unique_ptr<Tolvhus::CKinshipSearch> MakeKinship(uint32_t) override { return nullptr; }
    void ShowKinshipDialog(Tolvhus::CPerson*, Tolvhus::CPerson*) override { m_calls << QStringLiteral("ShowKinshipDialog"); }

private:
    QStringList& m_calls;
    Tolvhus::CKinshipHooks* m_pPrevious = nullptr;
};

class FakeAlmanac : public Tolvhus::CAlmanacHooks {
public:
    explicit FakeAlmanac(QStringList& calls) : m_calls(calls) { m_pPrevious = Tolvhus::SetAlmanacHooks(this); }
    ~FakeAlmanac() override { Tolvhus::SetAlmanacHooks(m_pPrevious); }
    void ShowCalendarWindow(QWidget* parent, int32_t, int32_t, int32_t) override
    {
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

    bool m_bCalendarVisible = false;
    bool m_bCalculatorVisible = false;

private:
    void Note(const char16_t* call) { m_calls << QString::fromUtf16(call); }
    QStringList& m_calls;
    Tolvhus::CAlmanacHooks* m_pPrevious = nullptr;
};

} // namespace AppTest
