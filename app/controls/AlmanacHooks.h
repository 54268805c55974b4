// What the windows ask of the almanac layer (almanac/): the almanac window
// and the calendar calculator, opened from the main frame, from the command
// line's "calendar" switch and from the date fields of the edit dialogs.
// While no hooks are installed those commands are disabled and the switch
// starts the program with its main window.
#pragma once

#include <cstdint>

class QWidget;

namespace Tolvhus {

class CDate;

class CAlmanacHooks {
public:
    virtual ~CAlmanacHooks() = default;

    // The almanac window: made on first use (its parent is the given window;
    // with none it becomes the program's main window), moved to the date (a
    // missing month or day counts as 1; a year below 1 keeps the day shown
    // last) and shown on top.
    virtual void ShowCalendarWindow(QWidget* parent, int32_t year, int32_t month, int32_t day) = 0;
    virtual bool IsCalendarWindowVisible() = 0;
    virtual void HideCalendarWindow() = 0;

    // The calendar calculator: made on first use, kept for the program run.
    virtual void ShowCalendarCalculator() = 0;
    // Shown at the date's first year, month and day.
    virtual void ShowCalendarCalculatorForDate(const CDate& date) = 0;
    virtual bool IsCalendarCalculatorVisible() = 0;
    virtual void HideCalendarCalculator() = 0;
    // Called once at shut-down.
    virtual void DestroyCalendarCalculator() = 0;
};

// Installs the hooks (null removes them); returns the previous ones.
CAlmanacHooks* SetAlmanacHooks(CAlmanacHooks* hooks);
CAlmanacHooks* GetAlmanacHooks();

} // namespace Tolvhus
