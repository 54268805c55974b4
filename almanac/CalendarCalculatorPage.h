// The four pages of the calendar calculator: a date plus or minus years,
// months and days, the difference of two dates, and a date written in
// another calendar. Each page owns one object of each of the five calendars
// and shows its result at once, after every keystroke.
#pragma once

#include "dates/Calendar.h"
#include "platform/Dialog.h"

#include <QString>

#include <cstdint>

class QComboBox;

namespace Tolvhus {

class CCalendarDateEdit;
class CNumericEdit;
class CStaticRichEdit;
class CStaticTextCtrl;

class CCalendarCalculatorPage : public Platform::CDialog {
    Q_OBJECT
public:
    CCalendarCalculatorPage(uint32_t templateId, QWidget* parent);

    // Selects the list entry whose calendar has the same name and binds it
    // to the date field(s), which keep their day; nothing for null or an
    // unknown name.
    virtual void SetCalendar(const CCalendar* calendar);
    // The calendar of the selected entry of the (source) list, or null.
    virtual const CCalendar* GetCalendar() const;
    // Shows the day in the (first) date field in the selected calendar (0
    // empties it), then recalculates.
    virtual void SetDayNumber(int32_t dayNumber);
    virtual int32_t GetDayNumber() const;

    // Computes the page's result and shows it when it changed.
    void Calculate();

    // Empties the list and adds the five calendars sorted by name, "Svensk"
    // selected.
    void FillCalendarList(QComboBox* list);

    QComboBox* GetCalendarList() const { return m_pCalendarList; }
    CCalendarDateEdit* GetDateEdit() const { return m_pDate; }
    CStaticRichEdit* GetDisplay() const { return m_pDisplay; }

    bool OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui) override;

protected:
    bool OnInitDialog() override;
    // The page's inputs are all empty.
    virtual bool InputsAreEmpty() const = 0;
    // Whether the page computes only with a selected calendar.
    virtual bool NeedsCalendar() const { return true; }
    virtual bool ShowsWaitCursor() const { return false; }
    // The result text; false for no result.
    virtual bool Compute(QString& result) const = 0;
    // Binds the calendar to the page's date fields.
    virtual void BindCalendar(const CCalendar* calendar);
    void SetUpDisplay();
    // Writes a date as an exact date in the input format.
    static QString FormatDate(const CCalendarDate& date);

    QComboBox* m_pCalendarList = nullptr;
    CCalendarDateEdit* m_pDate = nullptr;
    CStaticRichEdit* m_pDisplay = nullptr;
    CStaticTextCtrl* m_pOperator = nullptr;
    CStaticTextCtrl* m_pEquals = nullptr;

    CCalendarDanish m_danish;
    CCalendarJulian m_julian;
    CCalendarGregorian m_gregorian;
    CCalendarNorwegian m_norwegian;
    CCalendarSwedish m_swedish;
};

// A date plus (or, on the minus page, minus) years, months and days.
class CCalendarCalculatorPlusPage : public CCalendarCalculatorPage {
    Q_OBJECT
public:
    explicit CCalendarCalculatorPlusPage(QWidget* parent = nullptr, uint32_t templateId = 170);

    CNumericEdit* GetYearsEdit() const { return m_pYears; }
    CNumericEdit* GetMonthsEdit() const { return m_pMonths; }
    CNumericEdit* GetDaysEdit() const { return m_pDays; }

protected:
    bool OnInitDialog() override;
    bool InputsAreEmpty() const override;
    bool ShowsWaitCursor() const override { return true; }
    bool Compute(QString& result) const override;
    virtual CCalendarDate Apply(const CCalendarDate& date, uint32_t years, uint32_t months, uint32_t days) const;

    CNumericEdit* m_pYears = nullptr;
    CNumericEdit* m_pMonths = nullptr;
    CNumericEdit* m_pDays = nullptr;
};

class CCalendarCalculatorMinusPage : public CCalendarCalculatorPlusPage {
    Q_OBJECT
public:
    explicit CCalendarCalculatorMinusPage(QWidget* parent = nullptr);

protected:
    CCalendarDate Apply(const CCalendarDate& date, uint32_t years, uint32_t months, uint32_t days) const override;
};

// The difference of two dates in years, months and days and in total days.
class CCalendarCalculatorDiffPage : public CCalendarCalculatorPage {
    Q_OBJECT
public:
    explicit CCalendarCalculatorDiffPage(QWidget* parent = nullptr);

    CCalendarDateEdit* GetSecondDateEdit() const { return m_pSecondDate; }

protected:
    bool OnInitDialog() override;
    bool InputsAreEmpty() const override;
    bool Compute(QString& result) const override;
    void BindCalendar(const CCalendar* calendar) override;

    CCalendarDateEdit* m_pSecondDate = nullptr;
};

// A date of the source calendar written in the target calendar.
class CCalendarCalculatorConvPage : public CCalendarCalculatorPage {
    Q_OBJECT
public:
    explicit CCalendarCalculatorConvPage(QWidget* parent = nullptr);

    QComboBox* GetTargetList() const { return m_pTargetList; }
    const CCalendar* GetTargetCalendar() const { return m_pTarget; }

protected:
    bool OnInitDialog() override;
    bool InputsAreEmpty() const override;
    bool NeedsCalendar() const override { return false; }
    bool Compute(QString& result) const override;

    QComboBox* m_pTargetList = nullptr;
    const CCalendar* m_pTarget = nullptr;
};

} // namespace Tolvhus
