// The almanac that the almanac window and its views ask about days, months,
// weeks, names and feasts. It owns the calendar in which it counts days (day
// numbers are Julian Day Numbers of that calendar) and the one year it
// computed last. CAlmanacSwedish is the Swedish almanac of 1585 to 2026,
// CAlmanacDanish the Danish one without names and feasts.
#pragma once

#include "almanac/AlmanacNameInfo.h"
#include "almanac/tables/AlmanacDay.h"
#include "dates/Calendar.h"
#include "foundation/StringType.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CAlmanacYear;

class CAlmanac {
public:
    // Deletes the cached year, then the calendar.
    virtual ~CAlmanac();

    virtual StringType<char16_t> GetCountryName() const = 0;
    virtual CCalendarDate GetMinDate() const = 0;
    virtual CCalendarDate GetMaxDate() const = 0;
    // Hours added to universal time for moon phases and equinoxes.
    virtual int32_t GetTimeZoneOffset() const = 0;
    virtual bool IsLeapDay(const CCalendarDate& date) const = 0;
    virtual bool IsShiftedByLeapDay(const CCalendarDate& date) const = 0;
    virtual StringType<char16_t> GetMonthHeading(int32_t month, int32_t year) const = 0;
    virtual StringType<char16_t> GetMonthName(int32_t month) const = 0;
    virtual StringType<char16_t> GetMonthAbbreviation(int32_t month) const = 0;
    virtual int32_t GetWeekNumber(int32_t dayNumber) const = 0;
    virtual bool HasWeekNumbers(int32_t dayNumber) const = 0;
    // 0 Sunday or 6 Saturday.
    virtual int32_t GetLastDayOfWeek(int32_t dayNumber) const = 0;
    virtual StringType<char16_t> GetWeekdayHeading(int32_t weekday, int32_t year) const = 0;
    virtual StringType<char16_t> GetWeekdayName(int32_t weekday) const = 0;
    virtual StringType<char16_t> GetWeekdayAbbreviation(int32_t weekday) const = 0;
    virtual StringType<char16_t> GetCanonicalName(int32_t nameNumber) const = 0;
    virtual CAlmanacTexts GetNameDayTexts(int32_t dayNumber, bool canonical) const = 0;
    virtual const CAlmanacDay* GetNameDay(int32_t month, int32_t day) const = 0;
    // Index (month - 1) * 31 + (day - 1); 372 or more gives record 0.
    virtual const CAlmanacDay* GetFixedDay(uint32_t index) const = 0;
    // Codes of 96 or more give record 0.
    virtual const CAlmanacDay* GetMovableFeast(uint32_t code) const = 0;
    // Computes the year and keeps it as the cached year.
    virtual void PrepareYear(int32_t year) = 0;

    // The texts of the day's fixed-day record, then those of its movable
    // feasts in display order.
    CAlmanacTexts GetFeastTexts(int32_t dayNumber, bool canonical);
    // The day's fixed-day record when it has entries for any year.
    CAlmanacDays GetFixedDays(int32_t dayNumber) const;
    // The records of the day's movable feasts in display order.
    CAlmanacDays GetMovableFeasts(int32_t dayNumber);
    // 0 new moon, 1 first quarter, 2 full moon, 3 last quarter, 4 none. The
    // caller prepares the day's year first; without it there is no phase.
    uint8_t GetMoonPhase(int32_t dayNumber) const;
    // The name-day record of the day's month and day, without the leap-day
    // shift; null without a calendar.
    const CAlmanacDay* GetNameDayOf(int32_t dayNumber) const;
    // Kind 0..3: March equinox, June solstice, September equinox, December
    // solstice; 0 without a calendar.
    int32_t GetEquinoxSolsticeDay(int32_t kind, int32_t year) const;
    QString FormatYear(int32_t year) const;
    int32_t DateToDayNumber(const CCalendarDate& date) const;
    // Every place where the canonical name occurs (exact, with case).
    AlmanacNameInfoType FindNameOccurrences(StringType<char16_t> name) const;

    const CCalendar* GetCalendar() const { return m_pCalendar; }
    const CAlmanacYear* GetYear() const { return m_pYear; }

protected:
    // Takes ownership of the calendar (may be null).
    explicit CAlmanac(CCalendar* calendar) : m_pCalendar(calendar) {}
    CAlmanac(const CAlmanac&) = delete;
    CAlmanac& operator=(const CAlmanac&) = delete;

    // Prepares the year unless it is the cached year already: a computed
    // year never changes, so the answers are the same.
    void UseYear(int32_t year);

    CCalendar* m_pCalendar = nullptr;
    CAlmanacYear* m_pYear = nullptr;
};

} // namespace Tolvhus
