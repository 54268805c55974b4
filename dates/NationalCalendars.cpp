// The Swedish, Danish and Norwegian calendars, built from the Julian and the
// Gregorian rules switched at fixed days.
#include "dates/Calendar.h"

namespace Tolvhus {

namespace {

// Both limits are themselves valid dates. Day number 0 is kept to mean no date, in both directions
// of the conversion.
constexpr CCalendarDate s_minDate(-4712, 1, 2);
constexpr CCalendarDate s_maxDate(2099, 12, 31);

// Before 1700 the Julian rule, 1700 no leap year, later years Gregorian.
bool IsNordicLeapYear(int32_t year)
{
    // The switch to the Gregorian rule at 1700 also suits the Swedish years before 1753, because
    // the two rules differ only in century years and 1700 is handled on its own.
    if (year < 1700)
        return CCalendarJulian::IsJulianLeapYear(year);
    if (year == 1700)
        return false;
    return CCalendarGregorian::IsGregorianLeapYear(year);
}

int32_t NordicDaysInMonth(int32_t year, uint32_t month, int32_t daysInFebruary1700)
{
    // February 1700 depends on the country: the Swedish calendar passes 28 days, the Danish one
    // 18.
    if (month == 2 && year == 1700)
        return daysInFebruary1700;
    return DaysInMonthByLeapRule(IsNordicLeapYear(year), month);
}

// Within the limits, and the day not beyond its month; a day of 0 passes,
// as does any day up to 31 in a month number outside 1 to 12.
bool IsValidNordic(const CCalendar& calendar, const CCalendarDate& date)
{
    if (date < s_minDate || date > s_maxDate)
        return false;
    // Asks the calendar itself for the month length, so its shortened or lengthened Februaries
    // count: 19 February 1700 is valid in the Swedish calendar but not in the Danish one.
    return date.m_nDay <= static_cast<uint32_t>(calendar.GetDaysInMonth(date.m_nYear, date.m_nMonth));
}

// Day numbers of the Swedish calendar's turning points.
constexpr int32_t s_lastJulianBefore1700 = 2342041;  // 1700-02-28
// Up to here Swedish dates run one day ahead of the Julian ones, since 29 February 1700 was left
// out: day 2342042 is 29 February in the Julian calendar and 1 March in the Swedish.
constexpr int32_t s_lastAheadOfJulian = 2346424;     // 1712-02-29
// The extra day brings the two calendars back in step; day 2346426 is 1 March 1712 in both.
constexpr int32_t s_february30th1712 = 2346425;      // 1712-02-30
constexpr int32_t s_lastJulianBefore1753 = 2361389;  // 1753-02-17

// The Danish and Norwegian change: Julian 1700-02-18, then Gregorian 1700-03-01.
constexpr int32_t s_lastJulianDanish = 2342031;

struct SwedishEasterType {
    int16_t m_nYear;
    uint8_t m_nMonth;
    uint8_t m_nDay;
};

// Easter Sundays kept in Sweden, as Swedish dates, where they differ from the
// computus of the time or the calendar was the Swedish one of 1700 to 1712.
constexpr SwedishEasterType s_swedishEaster[] = {
    {1700, 4, 1},   {1701, 4, 21}, {1702, 4, 6},   {1703, 3, 29}, {1704, 4, 17}, {1705, 4, 2},
    {1706, 3, 25},  {1707, 4, 14}, {1708, 4, 5},   {1709, 4, 18}, {1710, 4, 10}, {1711, 3, 26},
    {1741, 3, 22},  {1742, 3, 14}, {1744, 3, 18},  {1745, 4, 7},  {1747, 3, 22}, {1748, 4, 3},
    {1750, 3, 18},  {1751, 3, 31}, {1752, 3, 22},  {1802, 4, 25}, {1805, 4, 21}, {1818, 3, 29},
};

} // namespace

// ---------------------------------------------------------------------------
// Swedish calendar

QString CCalendarSwedish::GetName() const
{
    return QStringLiteral("Svensk");
}

bool CCalendarSwedish::IsLeapYear(int32_t year) const
{
    return IsNordicLeapYear(year);
}

CCalendarDate CCalendarSwedish::GetMinDate() const
{
    return s_minDate;
}

CCalendarDate CCalendarSwedish::GetMaxDate() const
{
    return s_maxDate;
}

bool CCalendarSwedish::IsValidDate(const CCalendarDate& date) const
{
    return IsValidNordic(*this, date);
}

int32_t CCalendarSwedish::GetDaysInMonth(int32_t year, uint32_t month) const
{
    // These two years must be caught before the general rule, which would give 29 days for 1712
    // and 28 for 1753.
    if (month == 2) {
        if (year == 1712)
            return 30;
        if (year == 1753)
            return 17;
    }
    return NordicDaysInMonth(year, month, 28);
}

CCalendarDate CCalendarSwedish::DayNumberToDate(int32_t dayNumber) const
{
    CCalendarDate date;
    if (dayNumber == 0)
        return date;
    // The bounds rise, so each branch covers the days after the previous bound. Adding 1 in the
    // second branch turns day 2342042 into the Julian date of day 2342043, which is 1 March 1700.
    // The extra day of 1712 is written out because neither rule can produce a 30 February.
    if (dayNumber <= s_lastJulianBefore1700)
        date = CCalendarJulian::FromDayNumber(dayNumber);
    else if (dayNumber <= s_lastAheadOfJulian)
        date = CCalendarJulian::FromDayNumber(dayNumber + 1);
    else if (dayNumber == s_february30th1712)
        date = CCalendarDate(1712, 2, 30);
    else if (dayNumber <= s_lastJulianBefore1753)
        date = CCalendarJulian::FromDayNumber(dayNumber);
    else
        date = CCalendarGregorian::FromDayNumber(dayNumber);
    // Day numbers that fall before the first or after the last supported date end as an empty date
    // here.
    if (!IsValidDate(date))
        return {};
    return date;
}

int32_t CCalendarSwedish::DateToDayNumber(const CCalendarDate& date) const
{
    if (!IsValidDate(date))
        return 0;
    if (date < CCalendarDate(1700, 3, 1))
        return CCalendarJulian::ToDayNumber(date);
    if (date <= CCalendarDate(1712, 2, 30)) {
        // One day ahead of the Julian calendar; the Julian formula counts
        // 1712-02-30 as 1712-03-01.
        const int32_t n = CCalendarJulian::ToDayNumber(date);
        // A 0 from the Julian formula means no number and must not turn into -1. For 30 February
        // 1712 the formula gives 2346426, and the subtraction leaves 2346425, the number
        // DayNumberToDate maps back to that date.
        return n == 0 ? 0 : n - 1;
    }
    if (date < CCalendarDate(1712, 3, 1))
        return 0;
    if (date <= CCalendarDate(1753, 2, 17))
        return CCalendarJulian::ToDayNumber(date);
    // The days 18 to 28 February 1753 have already failed the validity check; the first Gregorian
    // date is 1 March, day 2361390, directly after 17 February.
    if (date < CCalendarDate(1753, 3, 1))
        return 0;
    return CCalendarGregorian::ToDayNumber(date);
}

int32_t CCalendarSwedish::GetEasterDayNumber(int32_t year) const
{
    // Three sources are tried in order: the Julian computus before 1700, then the table, then the
    // computus of the period. The table must come before the last two, as it overrides both, for
    // instance in 1742 and in 1802.
    if (year < 1700)
        return CCalendarJulian::EasterDayNumber(year);
    for (const SwedishEasterType& easter : s_swedishEaster) {
        // The table holds dates as written in Sweden, so this calendar's own conversion is needed:
        // 1 April 1700 becomes the day the Julian calendar calls 31 March.
        if (easter.m_nYear == year)
            return DateToDayNumber(CCalendarDate(year, easter.m_nMonth, easter.m_nDay));
    }
    // 1712 is not in the table, but its Easter falls after 30 February, when Swedish and Julian
    // dates agree again.
    if (year <= 1752)
        return CCalendarJulian::EasterDayNumber(year);
    return CCalendarGregorian::EasterDayNumber(year);
}

// ---------------------------------------------------------------------------
// Danish and Norwegian calendars

QString CCalendarDanish::GetName() const
{
    return QStringLiteral("Dansk");
}

bool CCalendarDanish::IsLeapYear(int32_t year) const
{
    return IsNordicLeapYear(year);
}

CCalendarDate CCalendarDanish::GetMinDate() const
{
    return s_minDate;
}

CCalendarDate CCalendarDanish::GetMaxDate() const
{
    return s_maxDate;
}

bool CCalendarDanish::IsValidDate(const CCalendarDate& date) const
{
    return IsValidNordic(*this, date);
}

int32_t CCalendarDanish::GetDaysInMonth(int32_t year, uint32_t month) const
{
    // Only 18 days, because 18 February 1700 was followed by 1 March.
    return NordicDaysInMonth(year, month, 18);
}

StringType<char16_t> CCalendarDanish::GetMonthName(uint32_t) const
{
    // Gives an empty text whatever the month number.
    return {};
}

StringType<char16_t> CCalendarDanish::GetMonthAbbreviation(uint32_t) const
{
    return {};
}

CCalendarDate CCalendarDanish::DayNumberToDate(int32_t dayNumber) const
{
    CCalendarDate date;
    if (dayNumber == 0)
        return date;
    // There is a single change here, without the Swedish in-between years: day 2342031 is 18
    // February 1700 and day 2342032 is 1 March.
    if (dayNumber <= s_lastJulianDanish)
        date = CCalendarJulian::FromDayNumber(dayNumber);
    else
        date = CCalendarGregorian::FromDayNumber(dayNumber);
    if (!IsValidDate(date))
        return {};
    return date;
}

int32_t CCalendarDanish::DateToDayNumber(const CCalendarDate& date) const
{
    if (!IsValidDate(date))
        return 0;
    // The dates skipped in February 1700 were rejected above, so a full date after the 18th is at
    // least 1 March and follows the Gregorian rule.
    if (date <= CCalendarDate(1700, 2, 18))
        return CCalendarJulian::ToDayNumber(date);
    return CCalendarGregorian::ToDayNumber(date);
}

int32_t CCalendarDanish::GetEasterDayNumber(int32_t year) const
{
    // 1700 itself counts as Gregorian, since Easter comes after the change in February of that
    // year.
    if (year >= 1700)
        return CCalendarGregorian::EasterDayNumber(year);
    return CCalendarJulian::EasterDayNumber(year);
}

QString CCalendarNorwegian::GetName() const
{
    return QStringLiteral("Norsk");
}

} // namespace Tolvhus
