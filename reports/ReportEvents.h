// The events report: one table row per event of the selected persons and
// their families, in date order, of the event types chosen before each
// print; and the dialog that chooses them.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "model/EventType.h"
#include "reports/Report.h"
#include "reports/ReportColumns.h"

#include <functional>

namespace Tolvhus {

class CEvent;
class CEvents;
class CEventTypeCheckListBox;

// "Välj händelser": every event type, none marked.
class CReportSettingsEventsDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CReportSettingsEventsDialog(QWidget* parent = nullptr);

    const CEventClasses& GetEventClasses() const { return m_classes; }
    CEventTypeCheckListBox* GetList() const { return m_pList; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CEventTypeCheckListBox* m_pList = nullptr;
    CEventClasses m_classes;
};

class CReportEvents : public CReport {
public:
    // The column types.
    enum : int32_t {
        ColumnEvent = 0,
        ColumnPerson = 2,
        ColumnAge = 3,
        ColumnDate = 4,
        ColumnPlace = 5,
        ColumnSource = 6,
        ColumnCitationNote = 7,
        ColumnNotes = 8,
        ColumnConfidentialNotes = 9,
    };

    CReportEvents();

    bool EditProperties() override;
    void LoadSettings(const QString& identity) override;
    void SaveSettings() override;
    // Asks for the event types; false when the user cancels.
    bool PrepareBuild() override;
    void Build(CLayout* layout, CPersons* selected) override;

    // The family events of the selected persons, then their own events, of
    // the chosen types; a family event once, listed for its first partner.
    void CollectEvents(CEvents& events, CPersons* selected);

    CReportColumns& GetColumns() { return m_columns; }
    const CReportColumns& GetColumns() const { return m_columns; }
    const CEventClasses& GetEventClasses() const { return m_classes; }
    void SetEventClasses(const CEventClasses& classes) { m_classes.Copy(classes); }

    // The dialog as the build asks for it: true on OK with the choice.
    // Tests answer it.
    using EventsDialog = std::function<bool(CEventClasses& chosen)>;
    static void SetEventsDialog(EventsDialog dialog);

private:
    CEventClasses m_classes;
    CReportColumns m_columns;
};

} // namespace Tolvhus
