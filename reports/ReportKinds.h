// The to-do report and the birthdays report.
#pragma once

#include "reports/Report.h"

namespace Tolvhus {

class CEvent;
class CPerson;

// Every selected person with a to-do note: the name, birth and death, and
// the note's lines, each person set off by a rule.
class CReportToDo : public CReport {
public:
    CReportToDo();

    bool EditProperties() override;
    void Build(CLayout* layout, CPersons* selected) override;
    void WritePerson(CLayout* layout, CPerson* person);
    // A blank, the event's participle, its date and place, and "."; empty
    // without an event.
    QString GetEventText(const CEvent* event) const;
};

// A birthday calendar: one paragraph per day of the year with the persons
// born on it and the ages they reach this year.
class CReportBirthdays : public CReport {
public:
    CReportBirthdays();

    bool EditProperties() override;
    void LoadSettings(const QString& identity) override;
    void SaveSettings() override;
    void Build(CLayout* layout, CPersons* selected) override;
    // The month's word in the report's language; empty outside 1 to 12.
    QString GetMonthName(int32_t month) const;

    bool GetShowOnlyLivingPersons() const { return m_bShowOnlyLivingPersons != 0; }
    void SetShowOnlyLivingPersons(bool on) { m_bShowOnlyLivingPersons = on ? 1 : 0; }
    bool GetShowOnlyEven10Years() const { return m_bShowOnlyEven10Years != 0; }
    void SetShowOnlyEven10Years(bool on) { m_bShowOnlyEven10Years = on ? 1 : 0; }

private:
    uint8_t m_bShowOnlyLivingPersons = 1;
    uint8_t m_bShowOnlyEven10Years = 0;
};

} // namespace Tolvhus
