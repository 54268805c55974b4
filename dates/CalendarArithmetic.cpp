// Differences, adding and subtracting, and one-day steps of calendar dates.
// Everything goes through the calendar's own day numbers and validity test,
// so it works across the national calendar changes.
#include "dates/Calendar.h"

#include <limits>
#include <utility>

namespace Tolvhus {

bool CCalendar::NextDay(CCalendarDate& date) const
{
    if (!(date < GetMaxDate()))
        return false;
    date = DayNumberToDate(DateToDayNumber(date) + 1);
    return true;
}

bool CCalendar::PreviousDay(CCalendarDate& date) const
{
    if (!(date > GetMinDate()))
        return false;
    date = DayNumberToDate(DateToDayNumber(date) - 1);
    return true;
}

bool CCalendarDate::Difference(const CCalendar& calendar, const CCalendarDate& other, int32_t& years,
                               int32_t& months, int32_t& days, int32_t& totalDays) const
{
    if (m_nMonth == 0 || m_nDay == 0 || other.m_nMonth == 0 || other.m_nDay == 0)
        return false;
    CCalendarDate a = *this;
    CCalendarDate b = other;
    int32_t nA = calendar.DateToDayNumber(a);
    int32_t nB = calendar.DateToDayNumber(b);
    if (nA == 0 || nB == 0)
        return false;

    // From here a is the later date.
    int32_t sign = 1;
    if (nA < nB) {
        sign = -1;
        std::swap(a, b);
        std::swap(nA, nB);
    }

    const int32_t total = nA - nB;
    int32_t y = a.m_nYear - b.m_nYear;
    if (a.m_nMonth < b.m_nMonth || (a.m_nMonth == b.m_nMonth && a.m_nDay < b.m_nDay))
        --y;
    int32_t m = static_cast<int32_t>(a.m_nMonth) - static_cast<int32_t>(b.m_nMonth);
    if (a.m_nDay < b.m_nDay)
        --m;
    if (m < 0)
        m += 12;

    // The anniversary: the earlier date moved on by the whole years and
    // months, its day lowered until it exists (the 31st becomes the end of a
    // shorter month).
    CCalendarDate t(b.m_nYear + y, b.m_nMonth + static_cast<uint32_t>(m), b.m_nDay);
    if (t.m_nMonth > 12) {
        t.m_nMonth -= 12;
        ++t.m_nYear;
    }
    while (!calendar.IsValidDate(t) && t.m_nDay > 1)
        --t.m_nDay;
    const int32_t d = nA - calendar.DateToDayNumber(t);

    years = sign * y;
    months = sign * m;
    days = sign * d;
    totalDays = sign * total;
    return true;
}

namespace {

// The year and month moved by whole months, or false when the year leaves
// the range of the triple.
bool MoveMonths(int64_t year, int64_t month, CCalendarDate& result)
{
    // Bring the month into 1 to 12, carrying whole years.
    int64_t carry = (month - 1) / 12;
    if ((month - 1) % 12 < 0)
        --carry;
    month -= 12 * carry;
    year += carry;
    if (year < std::numeric_limits<int32_t>::min() || year > std::numeric_limits<int32_t>::max())
        return false;
    result.m_nYear = static_cast<int32_t>(year);
    result.m_nMonth = static_cast<uint32_t>(month);
    return true;
}

} // namespace

CCalendarDate CCalendarDate::Add(const CCalendar& calendar, int32_t years, uint32_t months, uint32_t days) const
{
    if (IsEmpty() || m_nMonth == 0 || m_nDay == 0)
        return {};
    CCalendarDate date(0, 0, m_nDay);
    if (!MoveMonths(static_cast<int64_t>(m_nYear) + years, static_cast<int64_t>(m_nMonth) + months, date))
        return {};
    if (date.m_nDay > static_cast<uint32_t>(calendar.GetDaysInMonth(date.m_nYear, date.m_nMonth)))
        return {};
    for (uint32_t i = 0; i < days; ++i) {
        // A refused step leaves the date where it is, and so would every
        // further one.
        if (!calendar.NextDay(date))
            break;
    }
    return date;
}

CCalendarDate CCalendarDate::Subtract(const CCalendar& calendar, int32_t years, int32_t months,
                                      uint32_t days) const
{
    if (IsEmpty() || m_nMonth == 0 || m_nDay == 0)
        return {};
    CCalendarDate date(0, 0, m_nDay);
    if (!MoveMonths(static_cast<int64_t>(m_nYear) - years, static_cast<int64_t>(m_nMonth) - months, date))
        return {};
    if (date.m_nDay > static_cast<uint32_t>(calendar.GetDaysInMonth(date.m_nYear, date.m_nMonth)))
        return {};
    for (uint32_t i = 0; i < days; ++i) {
        if (!calendar.PreviousDay(date))
            break;
    }
    return date;
}

} // namespace Tolvhus
