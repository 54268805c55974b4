// "Egenskaper" of a day in the almanac's month view: a small calendar sheet
// (month and year, week, the day in large type, weekday, names and feasts,
// red on red days) and the day's history in the almanac: the saint of the
// medieval calendars and, year by year from 1585 to 2026, the names the
// almanac printed on the date, one line per run of years with equal texts.
// The dialog grows to its text, held within its monitor's work area.
#pragma once

#include "platform/Dialog.h"

#include <cstdint>

class QAbstractButton;

namespace Tolvhus {

class CAlmanac;
class CAlmanacTexts;
class CStaticRichEdit;

class CCalendarDayPropertiesDialog : public Platform::CDialog {
    Q_OBJECT
public:
    explicit CCalendarDayPropertiesDialog(QWidget* parent = nullptr);
    ~CCalendarDayPropertiesDialog() override;

    void SetAlmanac(CAlmanac* almanac) { m_pAlmanac = almanac; }
    void SetDayNumber(int32_t dayNumber) { m_nDayNumber = dayNumber; }
    void SetModernNames(bool on) { m_bModernNames = on; }

    CStaticRichEdit* GetSheet() const { return m_pSheet; }
    CStaticRichEdit* GetHistory() const { return m_pHistory; }

protected:
    bool OnInitDialog() override;

private:
    void FillText();
    void FillSheet(int32_t year, uint32_t month, uint32_t day, int weekday, bool red);
    void FillHistory(uint32_t month, uint32_t day, bool leapDay);
    void AppendYearRangeLine(int32_t firstYear, int32_t lastYear, const CAlmanacTexts& texts);
    void OnRequestResizeSheet();
    void OnRequestResizeHistory();

    CStaticRichEdit* m_pSheet = nullptr;
    CStaticRichEdit* m_pHistory = nullptr;
    CAlmanac* m_pAlmanac = nullptr;
    int32_t m_nDayNumber = 0;
    bool m_bModernNames = false;
};

// The height a rich edit needs for its whole text at its present width.
int CalendarRichEditHeight(CStaticRichEdit* edit);

// Gives a rich edit whose font is sized in pixels the same font sized in
// points, the size its default text is written in.
void UsePointSizedFont(CStaticRichEdit* edit);

// Gives the dialog the client height, held within its monitor's work area:
// beyond it the dialog moves to the work area's top and the text box loses
// the excess (its text then scrolls). Then the close button is centred with
// its bottom half its height above the dialog's bottom.
void FitCalendarDialog(QWidget* dialog, QWidget* text, int height, QWidget* close);

} // namespace Tolvhus
