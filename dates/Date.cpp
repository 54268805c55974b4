/*
 * Implements copying, setting, testing and ordering of the date value, together with its notion of
 * today. The setters all go through Set, which overwrites each field, so nothing of an earlier
 * kind survives. Today and TodayCached look at one process-wide fixed date before they turn to the
 * clock. The tests work directly on the stored parts, whereas IsDateBefore first turns both dates
 * into their earliest and latest days in the Swedish calendar and compares those.
 */
#include "dates/Date.h"
#include "dates/DateToday.h"

#include "foundation/Array.h"

#include <QDate>
#include <QElapsedTimer>

#include <atomic>

namespace Tolvhus {

// ---------------------------------------------------------------------------
// Copying and setters

CDate& CDate::operator=(const CDate& other)
{
    if (this != &other) {
        m_nKind = other.m_nKind;
        m_nYear = other.m_nYear;
        m_nMonth = other.m_nMonth;
        m_nDay = other.m_nDay;
        m_nYear2 = other.m_nYear2;
        m_nMonth2 = other.m_nMonth2;
        m_nDay2 = other.m_nDay2;
        // An exception from here passes on to the caller, unlike in Copy; the numbers are already
        // replaced by then.
        m_strText = other.m_strText;
    }
    return *this;
}

CDate& CDate::Copy(const CDate& other)
{
    if (this == &other)
        return *this;
    m_nKind = other.m_nKind;
    m_nYear = other.m_nYear;
    m_nMonth = other.m_nMonth;
    m_nDay = other.m_nDay;
    m_nYear2 = other.m_nYear2;
    m_nMonth2 = other.m_nMonth2;
    m_nDay2 = other.m_nDay2;
    try {
        m_strText = other.m_strText;
    } catch (...) {
        // Out of memory while copying the text: the numbers are copied and
        // the text keeps its old value.
    }
    return *this;
}

// Clears the text as well, so SetInterpreted and SetText must assign theirs after this call. Left
// to its default arguments, it sets the second triple to 0.
void CDate::Set(int32_t kind, int16_t year, uint8_t month, uint8_t day, int16_t year2, uint8_t month2,
                uint8_t day2)
{
    m_nKind = kind;
    m_nYear = year;
    m_nMonth = month;
    m_nDay = day;
    m_nYear2 = year2;
    m_nMonth2 = month2;
    m_nDay2 = day2;
    m_strText.clear();
}

void CDate::SetEmpty()
{
    Set(Empty, 0, 0, 0);
}

void CDate::SetExact(int16_t year, uint8_t month, uint8_t day)
{
    Set(Exact, year, month, day);
}

void CDate::SetFrom(int16_t year, uint8_t month, uint8_t day)
{
    Set(From, year, month, day);
}

void CDate::SetTo(int16_t year, uint8_t month, uint8_t day)
{
    Set(To, year, month, day);
}

void CDate::SetFromTo(int16_t year, uint8_t month, uint8_t day, int16_t year2, uint8_t month2, uint8_t day2)
{
    Set(FromTo, year, month, day, year2, month2, day2);
}

void CDate::SetBefore(int16_t year, uint8_t month, uint8_t day)
{
    Set(Before, year, month, day);
}

void CDate::SetAfter(int16_t year, uint8_t month, uint8_t day)
{
    Set(After, year, month, day);
}

void CDate::SetBetween(int16_t year, uint8_t month, uint8_t day, int16_t year2, uint8_t month2, uint8_t day2)
{
    Set(Between, year, month, day, year2, month2, day2);
}

void CDate::SetAbout(int16_t year, uint8_t month, uint8_t day)
{
    Set(About, year, month, day);
}

void CDate::SetEstimated(int16_t year, uint8_t month, uint8_t day)
{
    Set(Estimated, year, month, day);
}

void CDate::SetInterpreted(int16_t year, uint8_t month, uint8_t day, const QString& text)
{
    Set(Interpreted, year, month, day);
    m_strText = text;
}

void CDate::SetText(const QString& text)
{
    Set(TextOnly, 0, 0, 0);
    m_strText = text;
}

void CDate::SetText(const CArray<char16_t>& text)
{
    Set(TextOnly, 0, 0, 0);
    // The count bounds the copy, so the array needs no terminating zero and a zero unit inside it
    // is kept. The cast relies on QChar being a single UTF-16 unit.
    m_strText = QString(reinterpret_cast<const QChar*>(text.GetData()), static_cast<qsizetype>(text.GetCount()));
}

// ---------------------------------------------------------------------------
// Kinds, today and limits

int32_t CDate::ToKind(int32_t kind)
{
    // The bound 11 is TextOnly, the highest kind; a kind added above it would turn into Empty here
    // unless the bound moves too.
    return kind >= 1 && kind <= 11 ? kind : 0;
}

namespace {

// The fixed date as year << 16 | month << 8 | day; 0 while the clock counts.
std::atomic<uint32_t> g_nFixedToday{0};

} // namespace

void SetFixedToday(int16_t year, uint8_t month, uint8_t day)
{
    // Year 0 releases the fixed date. Any other year keeps the packed value from being 0: 17 May
    // 2024 is stored as 0x07E80511. A single atomic word means that no thread sees half of a new
    // date.
    g_nFixedToday.store(year == 0 ? 0u : (uint32_t(uint16_t(year)) << 16) | (uint32_t(month) << 8) | day);
}

CDate CDate::Today()
{
    if (const uint32_t fixed = g_nFixedToday.load()) {
        CDate today;
        // The casts cut each part out by its width: of 0x07E80511 the upper half is 2024, the next
        // byte 5 and the lowest 17. The step through int16_t brings back the sign of a negative
        // year.
        today.Set(Exact, int16_t(uint16_t(fixed >> 16)), uint8_t(fixed >> 8), uint8_t(fixed));
        return today;
    }
    // Reading the date in local time looks the time zone up on every call,
    // which showed when thousands of ages were laid out at once: the date
    // read is kept for a second, per thread.
    static thread_local QElapsedTimer s_read;
    static thread_local QDate s_date;
    // The timer is invalid until this thread has read the date once. After that, a new day can be
    // noticed up to a second late.
    if (!s_read.isValid() || s_read.elapsed() >= 1000) {
        s_date = QDate::currentDate();
        s_read.start();
    }
    CDate today;
    const QDate now = s_date;
    // A part that cannot be had is left 0.
    if (now.isValid()) {
        const int year = now.year();
        // A year that does not fit in 16 bits becomes 0 instead of wrapping round to another year.
        today.Set(Exact, year >= INT16_MIN && year <= INT16_MAX ? static_cast<int16_t>(year) : 0,
                  static_cast<uint8_t>(now.month()), static_cast<uint8_t>(now.day()));
    } else {
        // The kind is still Exact, so TodayCached takes this for a computed date and does not ask
        // again.
        today.Set(Exact, 0, 0, 0);
    }
    return today;
}

const CDate& CDate::TodayCached()
{
    // Kind 0 marks a date not computed yet.
    if (g_nFixedToday.load() != 0) {
        // Refilled on each call, so a reference returned earlier in this thread changes with it.
        // Kept apart from s_today, which would otherwise hold on to a fixed date after
        // SetFixedToday had released it.
        static thread_local CDate s_fixed;
        s_fixed = Today();
        return s_fixed;
    }
    static CDate s_today;
    if (s_today.m_nKind == Empty)
        s_today = Today();
    return s_today;
}

CDate CDate::GetMinDate()
{
    CDate date;
    date.SetExact(-2000, 1, 1);
    return date;
}

CDate CDate::GetMaxDate()
{
    CDate date;
    date.SetExact(2099, 12, 31);
    return date;
}

// ---------------------------------------------------------------------------
// Tests and order

namespace {

bool IsTripleValidSwedish(const CCalendarSwedish& calendar, int16_t year, uint8_t month, uint8_t day)
{
    // Without a year or a month the length of the month is not known, so the triple passes
    // whatever its day.
    if (year == 0 || month == 0)
        return true;
    if (month > 12)
        return false;
    return day == 0 || day <= calendar.GetDaysInMonth(year, month);
}

// Compares two triples by year (signed), month and day: <0, 0 or >0.
int CompareDays(const CCalendarDate& a, const CCalendarDate& b)
{
    // A missing month or day is 0 and so sorts before a given one: 1850-00-00 comes before
    // 1850-01-01.
    if (a.m_nYear != b.m_nYear)
        return a.m_nYear < b.m_nYear ? -1 : 1;
    if (a.m_nMonth != b.m_nMonth)
        return a.m_nMonth < b.m_nMonth ? -1 : 1;
    if (a.m_nDay != b.m_nDay)
        return a.m_nDay < b.m_nDay ? -1 : 1;
    return 0;
}

CCalendarDate ToTriple(const CDate& date)
{
    // Takes the first triple only; the kind, the second triple and the text are dropped.
    return CCalendarDate(date.GetYear(), date.GetMonth(), date.GetDay());
}

} // namespace

bool CDate::IsValidSwedish() const
{
    // The kind plays no part: empty and text-only dates pass because their setters leave zeros in
    // both triples.
    const CCalendarSwedish calendar;
    if (!IsTripleValidSwedish(calendar, m_nYear, m_nMonth, m_nDay))
        return false;
    // The second date is tested only when its year and month are given.
    if (m_nYear2 != 0 && m_nMonth2 != 0)
        return IsTripleValidSwedish(calendar, m_nYear2, m_nMonth2, m_nDay2);
    return true;
}

bool CDate::IsRangeReversed() const
{
    if (m_nKind != FromTo && m_nKind != Between)
        return false;
    if (m_nYear != m_nYear2)
        return m_nYear > m_nYear2;
    // A month missing on either side leaves the order open, which counts as not reversed.
    if (m_nMonth2 == 0 || m_nMonth == 0 || m_nMonth < m_nMonth2)
        return false;
    // Decided without the days: June 1850 to 12 March 1850 is reversed although the first date has
    // no day.
    if (m_nMonth > m_nMonth2)
        return true;
    if (m_nDay2 == 0 || m_nDay == 0)
        return false;
    // Equal days are not reversed, so a range of a single day is accepted.
    return m_nDay2 < m_nDay;
}

bool CDate::AreInOrder(int32_t year1, int32_t month1, int32_t day1, int32_t year2, int32_t month2, int32_t day2)
{
    if (year1 != year2)
        return year1 < year2;
    // Within one year a missing month cannot contradict the order: 1850 and 12 March 1850 are in
    // order either way round.
    if (month1 == 0 || month2 == 0 || month1 < month2)
        return true;
    if (month1 > month2)
        return false;
    if (day1 == 0 || day2 == 0)
        return true;
    return day1 <= day2;
}

bool IsDateBefore(const CDate& a, const CDate& b)
{
    const CCalendarSwedish calendar;
    // A date that yields no earliest day comes back Empty; its kind, not its numbers, tells the
    // two groups apart.
    const CDate earlyA = a.GetEarliestDate(calendar);
    const CDate earlyB = b.GetEarliestDate(calendar);
    const bool hasA = earlyA.GetKind() != CDate::Empty;
    const bool hasB = earlyB.GetKind() != CDate::Empty;
    if (!hasA) {
        if (hasB)
            return true;
        // Ordinal comparison, code unit by code unit.
        return QString::compare(a.GetText(), b.GetText(), Qt::CaseSensitive) < 0;
    }
    if (!hasB)
        return false;
    // The latest days are worked out only on a tie: of two dates that can both begin on 1 January
    // 1850, the one that must end sooner comes first.
    const int early = CompareDays(ToTriple(earlyA), ToTriple(earlyB));
    if (early != 0)
        return early < 0;
    // Equal bounds give false both ways round, as a sort needs from a strict order.
    return CompareDays(ToTriple(a.GetLatestDate(calendar)), ToTriple(b.GetLatestDate(calendar))) < 0;
}

} // namespace Tolvhus
