// Calendars: one abstract interface over the Gregorian, Julian, Swedish,
// Danish and Norwegian reckonings. Dates pass between calendars as Julian Day
// Numbers (2451545 is Gregorian 2000-01-01); the day number 0 means no date.
#pragma once

#include "foundation/StringType.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CCalendar;

// A plain year-month-day triple. A negative year lies before Christ and the
// arithmetic takes it unchanged, so a year 0 exists. (0, 0, 0) is no date.
struct CCalendarDate {
    int32_t m_nYear = 0;
    uint32_t m_nMonth = 0;
    uint32_t m_nDay = 0;

    constexpr CCalendarDate() = default;
    constexpr CCalendarDate(int32_t year, uint32_t month, uint32_t day)
        : m_nYear(year), m_nMonth(month), m_nDay(day)
    {
    }

    constexpr bool IsEmpty() const { return m_nYear == 0 && m_nMonth == 0 && m_nDay == 0; }

    // Field by field: the year as a signed number, month and day unsigned.
    constexpr bool operator==(const CCalendarDate& other) const
    {
        return m_nYear == other.m_nYear && m_nMonth == other.m_nMonth && m_nDay == other.m_nDay;
    }
    constexpr bool operator!=(const CCalendarDate& other) const { return !(*this == other); }
    constexpr bool operator<(const CCalendarDate& other) const
    {
        if (m_nYear != other.m_nYear)
            return m_nYear < other.m_nYear;
        if (m_nMonth != other.m_nMonth)
            return m_nMonth < other.m_nMonth;
        return m_nDay < other.m_nDay;
    }
    constexpr bool operator>(const CCalendarDate& other) const { return other < *this; }
    constexpr bool operator<=(const CCalendarDate& other) const { return !(*this > other); }
    constexpr bool operator>=(const CCalendarDate& other) const { return !(*this < other); }

    // The difference of this date from the other one in whole years, months
    // and days and in total days; false (out values untouched) when the
    // dates are incomplete or the calendar refuses one of them.
    bool Difference(const CCalendar& calendar, const CCalendarDate& other, int32_t& years, int32_t& months,
                    int32_t& days, int32_t& totalDays) const;

    // Years and months first, then the days one at a time; the empty date
    // when the date is incomplete or its day does not exist in the new month.
    CCalendarDate Add(const CCalendar& calendar, int32_t years, uint32_t months, uint32_t days) const;
    CCalendarDate Subtract(const CCalendar& calendar, int32_t years, int32_t months, uint32_t days) const;
};

// Days of a month under a leap rule: February by the rule, April, June,
// September and November 30, every other month number 31.
int32_t DaysInMonthByLeapRule(bool leap, uint32_t month);

class CCalendar {
public:
    virtual ~CCalendar() = default;

    virtual QString GetName() const = 0;
    virtual bool IsLeapYear(int32_t year) const = 0;
    virtual CCalendarDate GetMinDate() const = 0;
    virtual CCalendarDate GetMaxDate() const = 0;
    virtual bool IsValidDate(const CCalendarDate& date) const = 0;
    virtual int32_t GetDaysInMonth(int32_t year, uint32_t month) const = 0;
    // The year as the almanac shows it: "44 fKr" for -44.
    virtual QString FormatYear(int32_t year) const;
    // The Swedish month name ("Januari"), or an empty view.
    virtual StringType<char16_t> GetMonthName(uint32_t month) const;
    // The first three characters of the month name ("Jan"), or an empty view.
    virtual StringType<char16_t> GetMonthAbbreviation(uint32_t month) const;
    virtual int32_t GetMonthsInYear() const;
    // 0 Sunday, 1 Monday, ... 6 Saturday.
    virtual int32_t GetWeekday(int32_t dayNumber) const;
    virtual CCalendarDate DayNumberToDate(int32_t dayNumber) const = 0;
    virtual int32_t DateToDayNumber(const CCalendarDate& date) const = 0;
    virtual int32_t GetEasterDayNumber(int32_t year) const = 0;

    // Moves the date one day on (back); false at the calendar's limit.
    bool NextDay(CCalendarDate& date) const;
    bool PreviousDay(CCalendarDate& date) const;

protected:
    CCalendar() = default;
    CCalendar(const CCalendar&) = default;
    CCalendar& operator=(const CCalendar&) = default;
};

class CCalendarGregorian : public CCalendar {
public:
    QString GetName() const override;
    bool IsLeapYear(int32_t year) const override;
    CCalendarDate GetMinDate() const override;
    CCalendarDate GetMaxDate() const override;
    bool IsValidDate(const CCalendarDate& date) const override;
    int32_t GetDaysInMonth(int32_t year, uint32_t month) const override;
    CCalendarDate DayNumberToDate(int32_t dayNumber) const override;
    int32_t DateToDayNumber(const CCalendarDate& date) const override;
    int32_t GetEasterDayNumber(int32_t year) const override;

    // The conversions themselves, shared with the national calendars.
    static bool IsGregorianLeapYear(int32_t year);
    static int32_t ToDayNumber(const CCalendarDate& date);
    static CCalendarDate FromDayNumber(int32_t dayNumber);
    static int32_t EasterDayNumber(int32_t year);
};

class CCalendarJulian : public CCalendar {
public:
    QString GetName() const override;
    bool IsLeapYear(int32_t year) const override;
    CCalendarDate GetMinDate() const override;
    CCalendarDate GetMaxDate() const override;
    bool IsValidDate(const CCalendarDate& date) const override;
    int32_t GetDaysInMonth(int32_t year, uint32_t month) const override;
    CCalendarDate DayNumberToDate(int32_t dayNumber) const override;
    int32_t DateToDayNumber(const CCalendarDate& date) const override;
    int32_t GetEasterDayNumber(int32_t year) const override;

    static bool IsJulianLeapYear(int32_t year);
    static int32_t ToDayNumber(const CCalendarDate& date);
    static CCalendarDate FromDayNumber(int32_t dayNumber);
    static int32_t EasterDayNumber(int32_t year);
};

// Sweden: Julian until February 1700, then one day ahead of the Julian
// calendar (no 29 February 1700) until the 30 February 1712 brought it back,
// Julian again until 17 February 1753, followed by Gregorian 1 March 1753.
class CCalendarSwedish : public CCalendar {
public:
    QString GetName() const override;
    bool IsLeapYear(int32_t year) const override;
    CCalendarDate GetMinDate() const override;
    CCalendarDate GetMaxDate() const override;
    bool IsValidDate(const CCalendarDate& date) const override;
    int32_t GetDaysInMonth(int32_t year, uint32_t month) const override;
    CCalendarDate DayNumberToDate(int32_t dayNumber) const override;
    int32_t DateToDayNumber(const CCalendarDate& date) const override;
    // Julian computus before 1700, the Easter dates kept in Sweden 1700 to
    // 1752 and in 1802, 1805 and 1818, otherwise the Gregorian computus.
    int32_t GetEasterDayNumber(int32_t year) const override;
};

// Denmark and Norway: Julian until 18 February 1700, followed by Gregorian
// 1 March 1700.
class CCalendarDanish : public CCalendar {
public:
    QString GetName() const override;
    bool IsLeapYear(int32_t year) const override;
    CCalendarDate GetMinDate() const override;
    CCalendarDate GetMaxDate() const override;
    bool IsValidDate(const CCalendarDate& date) const override;
    int32_t GetDaysInMonth(int32_t year, uint32_t month) const override;
    StringType<char16_t> GetMonthName(uint32_t month) const override;
    StringType<char16_t> GetMonthAbbreviation(uint32_t month) const override;
    CCalendarDate DayNumberToDate(int32_t dayNumber) const override;
    int32_t DateToDayNumber(const CCalendarDate& date) const override;
    int32_t GetEasterDayNumber(int32_t year) const override;
};

class CCalendarNorwegian : public CCalendarDanish {
public:
    QString GetName() const override;
};

} // namespace Tolvhus
