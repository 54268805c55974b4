/*
 * Answers from the Swedish almanac tables, choosing among entries by the year they apply to. Day
 * numbers become dates through m_pCalendar, and without a calendar the methods that need one
 * return zero, false or an empty list. Two turning points shape the results: 1973, when numbered
 * weeks ending on Sunday begin, and 2000, when the leap day moves from 24 to 29 February. Name
 * days before 2000 are therefore looked up one day earlier after the leap day.
 */
#include "almanac/AlmanacSwedish.h"

#include "almanac/AlmanacNameList.h"
#include "almanac/AlmanacTables.h"
#include "almanac/AlmanacYearSwedish.h"
#include "almanac/tables/NameDayTables.h"

namespace Tolvhus {

namespace {

constexpr StringType<char16_t> s_weekdayNames[7] = {
    MakeStringType(u"Söndag"),
    MakeStringType(u"Måndag"),
    MakeStringType(u"Tisdag"),
    MakeStringType(u"Onsdag"),
    MakeStringType(u"Torsdag"),
    MakeStringType(u"Fredag"),
    MakeStringType(u"Lördag"),
};

// The period form of the first entry that holds the year.
StringType<char16_t> FirstMatch(const CAlmanacDay& record, int32_t year)
{
    // The order of the entries matters: where two apply in the same year, the earlier one wins.
    for (const CAlmanacName& entry : record.GetEntries()) {
        if (entry.AppliesIn(year))
            return entry.m_periodForm;
    }
    return {};
}

// Swedish month names (the Gregorian calendar's, which the Swedish shares).
const CCalendarGregorian& MonthNames()
{
    // Built on the first call and shared from then on. The names do not depend on m_pCalendar, so
    // they are available without one.
    static const CCalendarGregorian calendar;
    return calendar;
}

} // namespace

CAlmanacSwedish::CAlmanacSwedish(CCalendar* calendar) : CAlmanac(calendar) {}

StringType<char16_t> CAlmanacSwedish::GetCountryName() const
{
    return MakeStringType(u"Sverige");
}

CCalendarDate CAlmanacSwedish::GetMinDate() const
{
    return {1585, 1, 1};
}

CCalendarDate CAlmanacSwedish::GetMaxDate() const
{
    return {2026, 12, 31};
}

int32_t CAlmanacSwedish::GetTimeZoneOffset() const
{
    return 1;
}

bool CAlmanacSwedish::IsLeapDay(const CCalendarDate& date) const
{
    if (!m_pCalendar || date.m_nMonth != 2)
        return false;
    // No leap-year test is needed from 2000 on, as 29 February exists only in leap years. 24
    // February comes every year, so the older rule has to ask.
    if (date.m_nYear >= 2000)
        return date.m_nDay == 29;
    return date.m_nDay == 24 && m_pCalendar->IsLeapYear(date.m_nYear);
}

bool CAlmanacSwedish::IsShiftedByLeapDay(const CCalendarDate& date) const
{
    // Covers 25 to 29 February of a leap year before 2000, the days that follow the inserted one.
    return m_pCalendar && date.m_nYear < 2000 && date.m_nMonth == 2 && date.m_nDay > 24 &&
           m_pCalendar->IsLeapYear(date.m_nYear);
}

StringType<char16_t> CAlmanacSwedish::GetMonthHeading(int32_t month, int32_t year) const
{
    // A month out of range is treated as January here, whereas GetMonthName gives an empty text.
    if (month < 1 || month > 12)
        month = 1;
    return FirstMatch(AlmanacMonthHeadings()[month - 1], year);
}

StringType<char16_t> CAlmanacSwedish::GetMonthName(int32_t month) const
{
    return month < 1 || month > 12 ? StringType<char16_t>() : MonthNames().GetMonthName(uint32_t(month));
}

StringType<char16_t> CAlmanacSwedish::GetMonthAbbreviation(int32_t month) const
{
    return month < 1 || month > 12 ? StringType<char16_t>() : MonthNames().GetMonthAbbreviation(uint32_t(month));
}

int32_t CAlmanacSwedish::GetWeekNumber(int32_t dayNumber) const
{
    if (!m_pCalendar)
        return 0;
    const int32_t year = m_pCalendar->DayNumberToDate(dayNumber).m_nYear;
    if (year < 1973)
        return 0;
    // Weeks run Monday to Sunday; week 1 is the week of the year's first
    // Thursday, and 28 December always lies in the year's last week.
    auto weekOf = [this](int32_t day, int32_t y) {
        // Turns Sunday 0 to Saturday 6 into Monday 1 to Sunday 7: Sunday gives (0 + 6) % 7 + 1 =
        // 7.
        const int32_t isoWeekday = (m_pCalendar->GetWeekday(day) + 6) % 7 + 1;
        const int32_t ordinal = day - DateToDayNumber({y, 1, 1}) + 1;
        // The numerator is at least 1 - 7 + 10 = 4, so the division never meets a negative value.
        // A result of 0 means the day belongs to the previous year's last week.
        return (ordinal - isoWeekday + 10) / 7;
    };
    const int32_t week = weekOf(dayNumber, year);
    // Friday 1 January 2021 gives (1 - 5 + 10) / 7 = 0, so 28 December 2020 is asked instead: (363
    // - 1 + 10) / 7 = 53.
    if (week < 1)
        return weekOf(DateToDayNumber({year - 1, 12, 28}), year - 1);
    // Tuesday 31 December 2024 gives (366 - 2 + 10) / 7 = 53, but 28 December gives 52, so the day
    // is in week 1 of the next year.
    if (week > weekOf(DateToDayNumber({year, 12, 28}), year))
        return 1;
    return week;
}

bool CAlmanacSwedish::HasWeekNumbers(int32_t dayNumber) const
{
    return m_pCalendar && m_pCalendar->DayNumberToDate(dayNumber).m_nYear >= 1973;
}

int32_t CAlmanacSwedish::GetLastDayOfWeek(int32_t dayNumber) const
{
    if (!m_pCalendar)
        return 0;
    // Weeks end on Saturday through 1972 and on Sunday from 1973, the same year in which week
    // numbers start.
    return m_pCalendar->DayNumberToDate(dayNumber).m_nYear < 1973 ? 6 : 0;
}

StringType<char16_t> CAlmanacSwedish::GetWeekdayHeading(int32_t weekday, int32_t year) const
{
    if (weekday < 0 || weekday > 6)
        return {};
    return FirstMatch(AlmanacWeekdayNames()[weekday], year);
}

StringType<char16_t> CAlmanacSwedish::GetWeekdayName(int32_t weekday) const
{
    return weekday < 0 || weekday > 6 ? StringType<char16_t>() : s_weekdayNames[weekday];
}

StringType<char16_t> CAlmanacSwedish::GetWeekdayAbbreviation(int32_t weekday) const
{
    // Two UTF-16 units, so "Söndag" gives "Sö".
    return weekday < 0 || weekday > 6 ? StringType<char16_t>() : StringType<char16_t>(s_weekdayNames[weekday].GetData(), 2);
}

StringType<char16_t> CAlmanacSwedish::GetCanonicalName(int32_t nameNumber) const
{
    return GetAlmanacName(nameNumber);
}

CAlmanacTexts CAlmanacSwedish::GetNameDayTexts(int32_t dayNumber, bool canonical) const
{
    CAlmanacTexts texts;
    if (!m_pCalendar)
        return texts;
    const CCalendarDate date = m_pCalendar->DayNumberToDate(dayNumber);
    if (date.m_nMonth == 2 &&
        ((date.m_nYear >= 2000 && date.m_nDay == 29) ||
         (date.m_nYear < 2000 && date.m_nDay == 24 && m_pCalendar->IsLeapYear(date.m_nYear)))) {
        // The leap day has this one text in place of names, whichever form canonical asks for. It
        // is returned before the year limits below are tested.
        texts.Add({MakeStringType(u"Skottdagen"), 0, 0});
        return texts;
    }
    if (date.m_nYear < 1500 || date.m_nYear > 2026)
        return texts;
    int32_t day = static_cast<int32_t>(date.m_nDay);
    // In 1996, 25 February reads the record of the 24th and 29 February that of the 28th. From
    // 2000 the day is used as it stands.
    if (IsShiftedByLeapDay(date))
        --day;
    const CAlmanacDay* record = GetNameDayRecord(static_cast<int32_t>(date.m_nMonth), day);
    // The record's entries are filtered by the year; a missing record gives the empty list.
    return record ? record->GetTexts(*this, date.m_nYear, canonical) : texts;
}

const CAlmanacDay* CAlmanacSwedish::GetNameDay(int32_t month, int32_t day) const
{
    // Looks up the date as given, with no leap-day shift and no choice by year. GetNameDayTexts
    // does both.
    return GetNameDayRecord(month, day);
}

const CAlmanacDay* CAlmanacSwedish::GetFixedDay(uint32_t index) const
{
    // An index past the end falls back to the record of 1 January.
    return AlmanacFixedDays() + (index >= AlmanacFixedDayCount ? 0 : index);
}

const CAlmanacDay* CAlmanacSwedish::GetMovableFeast(uint32_t code) const
{
    return AlmanacMovableFeasts() + (code >= AlmanacMovableFeastCount ? 0 : code);
}

void CAlmanacSwedish::PrepareYear(int32_t year)
{
    CAlmanacYear* computed = CreateAlmanacYearSwedish(this, year);
    // Runs once the new year is complete, so an exception while creating it leaves the cached year
    // in place. Pointers obtained from GetYear before this are invalid afterwards.
    delete m_pYear;
    m_pYear = computed;
}

} // namespace Tolvhus
