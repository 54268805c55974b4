// The Swedish almanac of 1 January 1585 to 31 December 2026: name days,
// fixed and movable feasts, prayer days, moon phases, equinoxes and
// solstices and week numbers, counted in the Swedish calendar.
#pragma once

#include "almanac/Almanac.h"

namespace Tolvhus {

class CAlmanacSwedish : public CAlmanac {
public:
    // Takes ownership of the calendar (a CCalendarSwedish; may be null).
    explicit CAlmanacSwedish(CCalendar* calendar);

    StringType<char16_t> GetCountryName() const override;
    CCalendarDate GetMinDate() const override;
    CCalendarDate GetMaxDate() const override;
    int32_t GetTimeZoneOffset() const override;
    // 24 February of a leap year up to 1999, 29 February from 2000.
    bool IsLeapDay(const CCalendarDate& date) const override;
    // 25 to 29 February of a leap year before 2000.
    bool IsShiftedByLeapDay(const CCalendarDate& date) const override;
    StringType<char16_t> GetMonthHeading(int32_t month, int32_t year) const override;
    StringType<char16_t> GetMonthName(int32_t month) const override;
    StringType<char16_t> GetMonthAbbreviation(int32_t month) const override;
    // ISO 8601 week number; 0 before 1973.
    int32_t GetWeekNumber(int32_t dayNumber) const override;
    bool HasWeekNumbers(int32_t dayNumber) const override;
    int32_t GetLastDayOfWeek(int32_t dayNumber) const override;
    StringType<char16_t> GetWeekdayHeading(int32_t weekday, int32_t year) const override;
    StringType<char16_t> GetWeekdayName(int32_t weekday) const override;
    StringType<char16_t> GetWeekdayAbbreviation(int32_t weekday) const override;
    StringType<char16_t> GetCanonicalName(int32_t nameNumber) const override;
    CAlmanacTexts GetNameDayTexts(int32_t dayNumber, bool canonical) const override;
    const CAlmanacDay* GetNameDay(int32_t month, int32_t day) const override;
    const CAlmanacDay* GetFixedDay(uint32_t index) const override;
    const CAlmanacDay* GetMovableFeast(uint32_t code) const override;
    void PrepareYear(int32_t year) override;
};

} // namespace Tolvhus
