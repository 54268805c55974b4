// The Danish almanac: days counted in the Danish calendar (Julian to
// 18 February 1700, Gregorian from 1 March 1700), Danish month and weekday
// names and moon phases, but empty name-day, fixed-day and feast tables, so
// it shows no names and no feasts.
#pragma once

#include "almanac/Almanac.h"
#include "almanac/AlmanacYear.h"

namespace Tolvhus {

class CAlmanacDanish : public CAlmanac {
public:
    // Takes ownership of the calendar (a CCalendarDanish; may be null).
    explicit CAlmanacDanish(CCalendar* calendar);

    StringType<char16_t> GetCountryName() const override;
    CCalendarDate GetMinDate() const override;
    CCalendarDate GetMaxDate() const override;
    int32_t GetTimeZoneOffset() const override;
    bool IsLeapDay(const CCalendarDate& date) const override;
    bool IsShiftedByLeapDay(const CCalendarDate& date) const override;
    StringType<char16_t> GetMonthHeading(int32_t month, int32_t year) const override;
    StringType<char16_t> GetMonthName(int32_t month) const override;
    StringType<char16_t> GetMonthAbbreviation(int32_t month) const override;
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

// The Danish year: moon phases only, no feast codes.
class CAlmanacYearDanish : public CAlmanacYear {
public:
    // The one empty record, for every code.
    const CAlmanacDay* GetFeast(uint32_t code) const override;

private:
    friend CAlmanacYear* CreateAlmanacYearDanish(const CAlmanac* almanac, int32_t year);
    CAlmanacYearDanish() = default;
};

CAlmanacYear* CreateAlmanacYearDanish(const CAlmanac* almanac, int32_t year);

} // namespace Tolvhus
