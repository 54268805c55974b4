/*
 * Connects the almanac hooks to the calendar window and the calculator by forwarding each call to
 * a free function of the namespace.
 */
#include "almanac/AlmanacParts.h"

#include "almanac/CalendarCalculatorDialog.h"
#include "almanac/CalendarFrame.h"
#include "app/controls/AlmanacHooks.h"

namespace Tolvhus {

namespace {

class CAlmanacParts : public CAlmanacHooks {
public:
    void ShowCalendarWindow(QWidget* parent, int32_t year, int32_t month, int32_t day) override
    {
        // The qualification is needed: unqualified, the name would find this method and call it
        // again without end.
        Tolvhus::ShowCalendarWindow(parent, year, month, day);
    }
    bool IsCalendarWindowVisible() override { return Tolvhus::IsCalendarWindowVisible(); }
    void HideCalendarWindow() override { Tolvhus::HideCalendarWindow(); }

    void ShowCalendarCalculator() override { Tolvhus::ShowCalendarCalculator(); }
    void ShowCalendarCalculatorForDate(const CDate& date) override { Tolvhus::ShowCalendarCalculatorForDate(date); }
    bool IsCalendarCalculatorVisible() override { return Tolvhus::IsCalendarCalculatorVisible(); }
    void HideCalendarCalculator() override { Tolvhus::HideCalendarCalculator(); }
    void DestroyCalendarCalculator() override { Tolvhus::DestroyCalendarCalculator(); }
};

} // namespace

void InstallAlmanacParts()
{
    // Static, so the address handed over stays valid after the return; repeated calls pass the
    // same object.
    static CAlmanacParts parts;
    SetAlmanacHooks(&parts);
}

} // namespace Tolvhus
