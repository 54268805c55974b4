// The calendar calculator: one modeless window for the whole program run,
// made on first use and only hidden when closed, with four pages (plus,
// minus, difference, convert) switched by radio buttons. The chosen calendar
// and the date travel from the page left to the page shown.
#pragma once

#include "almanac/CalendarCalculatorPage.h"
#include "platform/Dialog.h"

#include <cstdint>

namespace Tolvhus {

class CDate;

class CCalendarCalculatorDialog : public Platform::CDialog {
    Q_OBJECT
public:
    explicit CCalendarCalculatorDialog(QWidget* owner = nullptr);

    // Shows the day in the current page's date field in its calendar.
    void SetDayNumber(int32_t dayNumber);
    // Hides every page, carries the calendar and the date over to the new
    // page, and shows it.
    void ShowPage(CCalendarCalculatorPage* page);

    CCalendarCalculatorPage* GetCurrentPage() const { return m_pCurrentPage; }
    CCalendarCalculatorPlusPage* GetPlusPage() { return &m_plusPage; }
    CCalendarCalculatorMinusPage* GetMinusPage() { return &m_minusPage; }
    CCalendarCalculatorDiffPage* GetDiffPage() { return &m_diffPage; }
    CCalendarCalculatorConvPage* GetConvPage() { return &m_convPage; }

    // The page buttons; every other command goes to the main window.
    bool OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui) override;

protected:
    bool OnInitDialog() override;
    // Closing only hides the calculator.
    void OnOK() override { hide(); }
    void OnCancel() override { hide(); }

private:
    CCalendarCalculatorPage* m_pCurrentPage = nullptr;
    CCalendarCalculatorPlusPage m_plusPage;
    CCalendarCalculatorMinusPage m_minusPage;
    CCalendarCalculatorDiffPage m_diffPage;
    CCalendarCalculatorConvPage m_convPage;
};

// The program's entry points. Show makes the calculator on first use (owned
// by the main window, centred on it) and brings it to the front; a failed
// allocation throws CException code 1 and leaves no calculator.
void ShowCalendarCalculator();
// The same, at the date's first year, month and day read in the Swedish
// calendar; a date without month or day empties the date field.
void ShowCalendarCalculatorForDate(const CDate& date);
void HideCalendarCalculator();
bool IsCalendarCalculatorVisible();
// At program exit.
void DestroyCalendarCalculator();
// The calculator, or null before it was first shown.
CCalendarCalculatorDialog* GetCalendarCalculator();

} // namespace Tolvhus
