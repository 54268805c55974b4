/*
 * Converts year-month-day triples to Julian Day Numbers and back by integer arithmetic, for the
 * Gregorian and Julian reckonings, and supplies the year text, month names and weekday that
 * calendars inherit. The conversions and Easter calculations are static functions that need no
 * calendar object; the virtual methods forward to them. Input they refuse gives day number 0, or
 * the empty date in the other direction, so a caller has to test for that before calculating
 * further.
 */
#include "dates/Calendar.h"

namespace Tolvhus {

namespace {

// All divisions truncate toward zero and remainders keep the sign of the
// dividend, as C++ does; 64-bit intermediates keep large day numbers defined.

const char16_t* const s_monthNames[12] = {
    u"Januari", u"Februari", u"Mars",      u"April",   u"Maj",      u"Juni",
    u"Juli",    u"Augusti",  u"September", u"Oktober", u"November", u"December",
};

int32_t Length(const char16_t* text)
{
    int32_t n = 0;
    while (text[n])
        ++n;
    return n;
}

// The validity rule of the Gregorian and Julian calendars.
bool IsValidPure(const CCalendar& calendar, const CCalendarDate& date)
{
    // The limits come from the calendar passed in, so one rule serves both classes; the limit days
    // themselves are valid.
    if (date < calendar.GetMinDate() || date > calendar.GetMaxDate())
        return false;
    // Day 0 passes this test too: a month without a day is valid, but a day without a month is
    // not.
    if (date.m_nMonth >= 1 && date.m_nMonth <= 12)
        return date.m_nDay <= static_cast<uint32_t>(calendar.GetDaysInMonth(date.m_nYear, date.m_nMonth));
    return date.m_nDay == 0;
}

// Month and day of Easter Sunday from L = I - J of either computus.
void EasterMonthDay(int64_t l, int64_t& month, int64_t& day)
{
    // L counts from 28 March: 3 gives month 3 + 43 / 44 = 3 and day 31, while 4 gives month 3 + 44
    // / 44 = 4 and day 4 + 28 - 31 = 1.
    month = 3 + (l + 40) / 44;
    day = l + 28 - 31 * (month / 4);
}

int64_t JulianFormula(int64_t year, int64_t month, int64_t day)
{
    // The year is counted from March, so that a leap day falls at its end: January and February
    // get a = 1 and become months 10 and 11 of the year before. (153 * m + 2) / 5 is the number of
    // days before month m, 31 for April (m = 1) and 306 for January.
    const int64_t a = (14 - month) / 12;
    const int64_t y = year + 4800 - a;
    const int64_t m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
}

int64_t GregorianFormula(int64_t year, int64_t month, int64_t day)
{
    const int64_t a = (14 - month) / 12;
    const int64_t y = year + 4800 - a;
    const int64_t m = month + 12 * a - 3;
    // The century terms follow the Gregorian leap rule. For 2000-01-01, y is 6799 and m is 10: 1 +
    // 306 + 2481635 + 1699 - 67 + 16 - 32045 = 2451545.
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

} // namespace

int32_t DaysInMonthByLeapRule(bool leap, uint32_t month)
{
    switch (month) {
    case 2:
        return leap ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

// ---------------------------------------------------------------------------
// Shared operations

QString CCalendar::FormatYear(int32_t year) const
{
    // Widened before the sign is turned, because the lowest 32-bit year has no positive
    // counterpart in 32 bits.
    if (year < 0)
        return QString::number(-static_cast<int64_t>(year)) + QStringLiteral(" fKr");
    return QString::number(year);
}

StringType<char16_t> CCalendar::GetMonthName(uint32_t month) const
{
    if (month < 1 || month > 12)
        return {};
    const char16_t* name = s_monthNames[month - 1];
    return StringType<char16_t>(name, Length(name));
}

StringType<char16_t> CCalendar::GetMonthAbbreviation(uint32_t month) const
{
    if (month < 1 || month > 12)
        return {};
    // Maj, the shortest name, has exactly three characters, so the count stays inside every name.
    return StringType<char16_t>(s_monthNames[month - 1], 3);
}

int32_t CCalendar::GetMonthsInYear() const
{
    return 12;
}

int32_t CCalendar::GetWeekday(int32_t dayNumber) const
{
    // Day number 0 is a Monday, hence the added 1; 2451545 + 1 leaves 6, a Saturday. Unsigned
    // arithmetic keeps the sum defined at the largest day number.
    return static_cast<int32_t>((static_cast<uint32_t>(dayNumber) + 1u) % 7u);
}

// ---------------------------------------------------------------------------
// Gregorian calendar

bool CCalendarGregorian::IsGregorianLeapYear(int32_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32_t CCalendarGregorian::ToDayNumber(const CCalendarDate& date)
{
    // Month 0 counts as December of the year before, day 0 as the last day
    // of the month before.
    if (date.m_nYear < -4712 || date.m_nMonth > 12 || date.m_nDay > 31)
        return 0;
    // Month 0 needs no branch of its own: a = 14 / 12 = 1 gives m = 9, which is December, with y
    // one lower.
    return static_cast<int32_t>(GregorianFormula(date.m_nYear, date.m_nMonth, date.m_nDay));
}

CCalendarDate CCalendarGregorian::FromDayNumber(int32_t dayNumber)
{
    if (dayNumber == 0)
        return {};
    const int64_t n = dayNumber;
    // Undoes GregorianFormula by taking off the centuries (b), then the years (d), which leaves e
    // as the day within a year starting in March. 128179 is 4 * 32044 + 3. For 2451545: b = 67, c
    // = 36465, d = 99, e = 306.
    const int64_t b = (4 * n + 128179) / 146097;
    const int64_t c = n + 32044 - (146097 * b) / 4;
    const int64_t d = (4 * c + 3) / 1461;
    const int64_t e = c - (1461 * d) / 4;
    const int64_t f = 5 * e + 2;
    // f / 1530 is 1 for January and February, which belong to the next civil year. With f = 1532
    // the year is 6700 + 99 + 1 - 4800 = 2000, the month 10 - 12 + 3 = 1 and the day 306 - 306 + 1
    // = 1.
    const int64_t year = 100 * b + d + f / 1530 - 4800;
    const int64_t month = f / 153 - 12 * (f / 1530) + 3;
    const int64_t day = e - (153 * (f / 153) + 2) / 5 + 1;
    return CCalendarDate(static_cast<int32_t>(year), static_cast<uint32_t>(month), static_cast<uint32_t>(day));
}

int32_t CCalendarGregorian::EasterDayNumber(int32_t year)
{
    if (year < -4712)
        return 0;
    const int64_t y = year;
    const int64_t g = y % 19;
    const int64_t c = y / 100;
    const int64_t h = (19 * g + c - y / 400 - (8 * c + 13) / 25 + 15) % 30;
    // For some years before Christ h is -1; the term 29 / (h + 1) would then
    // divide by zero, and such a year has no Easter here.
    if (h + 1 == 0)
        return 0;
    const int64_t i = h - (h / 28) * (1 - (h / 28) * (29 / (h + 1)) * ((21 - g) / 11));
    const int64_t j = (y + y / 4 + i + 2 - c + y / 400) % 7;
    int64_t month = 0;
    int64_t day = 0;
    // For 2000: g = 5, h = 29, i = 28 and j = 2, so 26 is passed on and gives 23 April.
    EasterMonthDay(i - j, month, day);
    // A negative year leaves negative remainders, which can push the day below zero: year -7
    // reaches i - j = -29 and day -1, and gets no Easter.
    if (day < 0 || day > 31)
        return 0;
    return static_cast<int32_t>(GregorianFormula(y, month, day));
}

QString CCalendarGregorian::GetName() const
{
    return QStringLiteral("Gregoriansk");
}

bool CCalendarGregorian::IsLeapYear(int32_t year) const
{
    return IsGregorianLeapYear(year);
}

CCalendarDate CCalendarGregorian::GetMinDate() const
{
    return CCalendarDate(-4714, 11, 25);
}

CCalendarDate CCalendarGregorian::GetMaxDate() const
{
    return CCalendarDate(2099, 12, 31);
}

bool CCalendarGregorian::IsValidDate(const CCalendarDate& date) const
{
    return IsValidPure(*this, date);
}

int32_t CCalendarGregorian::GetDaysInMonth(int32_t year, uint32_t month) const
{
    return DaysInMonthByLeapRule(IsGregorianLeapYear(year), month);
}

CCalendarDate CCalendarGregorian::DayNumberToDate(int32_t dayNumber) const
{
    return FromDayNumber(dayNumber);
}

int32_t CCalendarGregorian::DateToDayNumber(const CCalendarDate& date) const
{
    return ToDayNumber(date);
}

int32_t CCalendarGregorian::GetEasterDayNumber(int32_t year) const
{
    return EasterDayNumber(year);
}

// ---------------------------------------------------------------------------
// Julian calendar

bool CCalendarJulian::IsJulianLeapYear(int32_t year)
{
    // The remainder is 0 for negative multiples of four as well, so year -4 is a leap year.
    return year % 4 == 0;
}

int32_t CCalendarJulian::ToDayNumber(const CCalendarDate& date)
{
    // Stricter than the Gregorian conversion: month 0 and day 0 are refused here instead of
    // counting as the month or day before.
    if (date.m_nYear < -4711 || date.m_nMonth < 1 || date.m_nMonth > 12 || date.m_nDay < 1 || date.m_nDay > 31)
        return 0;
    return static_cast<int32_t>(JulianFormula(date.m_nYear, date.m_nMonth, date.m_nDay));
}

CCalendarDate CCalendarJulian::FromDayNumber(int32_t dayNumber)
{
    if (dayNumber == 0)
        return {};
    const int64_t n = dayNumber;
    // As in the Gregorian conversion but without the century step, since every fourth year is a
    // leap year. 128331 is 4 * 32082 + 3.
    const int64_t b = (4 * n + 128331) / 1461;
    const int64_t e = n + 32082 - (1461 * b) / 4;
    const int64_t f = 5 * e + 2;
    const int64_t year = b + f / 1530 - 4800;
    const int64_t month = f / 153 - 12 * (f / 1530) + 3;
    const int64_t day = e - (153 * (f / 153) + 2) / 5 + 1;
    return CCalendarDate(static_cast<int32_t>(year), static_cast<uint32_t>(month), static_cast<uint32_t>(day));
}

int32_t CCalendarJulian::EasterDayNumber(int32_t year)
{
    if (year < -4711)
        return 0;
    const int64_t y = year;
    const int64_t g = y % 19;
    // No century corrections here. For 2000, g = 5, i = 20 and j = 0 give 17 April in the Julian
    // calendar.
    const int64_t i = (19 * g + 15) % 30;
    const int64_t j = (y + y / 4 + i) % 7;
    int64_t month = 0;
    int64_t day = 0;
    EasterMonthDay(i - j, month, day);
    if (day == 0 || day > 31)
        return 0;
    return static_cast<int32_t>(JulianFormula(y, month, day));
}

QString CCalendarJulian::GetName() const
{
    return QStringLiteral("Juliansk");
}

bool CCalendarJulian::IsLeapYear(int32_t year) const
{
    return IsJulianLeapYear(year);
}

CCalendarDate CCalendarJulian::GetMinDate() const
{
    // FromDayNumber gives this date for day number 1; the day before would fall on 0, the number
    // for no date.
    return CCalendarDate(-4712, 1, 2);
}

CCalendarDate CCalendarJulian::GetMaxDate() const
{
    return CCalendarDate(2099, 12, 31);
}

bool CCalendarJulian::IsValidDate(const CCalendarDate& date) const
{
    return IsValidPure(*this, date);
}

int32_t CCalendarJulian::GetDaysInMonth(int32_t year, uint32_t month) const
{
    return DaysInMonthByLeapRule(IsJulianLeapYear(year), month);
}

CCalendarDate CCalendarJulian::DayNumberToDate(int32_t dayNumber) const
{
    return FromDayNumber(dayNumber);
}

int32_t CCalendarJulian::DateToDayNumber(const CCalendarDate& date) const
{
    return ToDayNumber(date);
}

int32_t CCalendarJulian::GetEasterDayNumber(int32_t year) const
{
    return EasterDayNumber(year);
}

} // namespace Tolvhus
