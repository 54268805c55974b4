// The earliest and latest day a date can mean, and the difference of two
// dates built on them.
#include "dates/Date.h"

#include "foundation/TextHelpers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <utility>

namespace Tolvhus {

// ---------------------------------------------------------------------------
// CDateDifference

void CDateDifference::Clear()
{
    *this = CDateDifference();
}

// The first values become the lower bound. The second values are filled too, INT_MAX for years and
// total days, so the fields agree with what GetMaxYears and GetMaxDays return for this kind.
void CDateDifference::SetAtLeast(int32_t years, int32_t months, int32_t days, int32_t totalDays)
{
    m_nKind = AtLeast;
    m_nYears = years;
    m_nMonths = months;
    m_nDays = days;
    m_nTotalDays = totalDays;
    m_nYears2 = INT_MAX;
    m_nMonths2 = 0;
    m_nDays2 = 0;
    m_nTotalDays2 = INT_MAX;
}

// An approximate difference has one value and no second end, so the second values are zeroed.
// UpperBound answers the first value for this kind, which makes minimum and maximum equal.
void CDateDifference::SetApproximate(int32_t years, int32_t months, int32_t days, int32_t totalDays)
{
    m_nKind = Approximate;
    m_nYears = years;
    m_nMonths = months;
    m_nDays = days;
    m_nTotalDays = totalDays;
    m_nYears2 = 0;
    m_nMonths2 = 0;
    m_nDays2 = 0;
    m_nTotalDays2 = 0;
}

namespace {

// The lower and upper bound of a difference of the kind, from its first and
// second value (days or years).
int32_t LowerBound(int32_t kind, int32_t first)
{
    // For AtMost the first value is the upper end, so nothing limits the difference from below. A
    // kind not listed gives 0, the same number as a true difference of zero, so a caller that must
    // tell the two apart has to look at the kind as well.
    switch (kind) {
    case CDateDifference::AtMost:
        return INT_MIN;
    case CDateDifference::Exact:
    case CDateDifference::AtLeast:
    case CDateDifference::Range:
    case CDateDifference::Approximate:
        return first;
    default:
        return 0;
    }
}

int32_t UpperBound(int32_t kind, int32_t first, int32_t second)
{
    // Range is the one kind that reads the second value. AtLeast answers INT_MAX without looking
    // at the fields, and AtMost finds its limit in the first value.
    switch (kind) {
    case CDateDifference::Exact:
    case CDateDifference::AtMost:
    case CDateDifference::Approximate:
        return first;
    case CDateDifference::AtLeast:
        return INT_MAX;
    case CDateDifference::Range:
        return second;
    default:
        return 0;
    }
}

} // namespace

int32_t CDateDifference::GetMinDays() const
{
    return LowerBound(m_nKind, m_nTotalDays);
}

int32_t CDateDifference::GetMinYears() const
{
    return LowerBound(m_nKind, m_nYears);
}

int32_t CDateDifference::GetMaxDays() const
{
    return UpperBound(m_nKind, m_nTotalDays, m_nTotalDays2);
}

int32_t CDateDifference::GetMaxYears() const
{
    return UpperBound(m_nKind, m_nYears, m_nYears2);
}

// ---------------------------------------------------------------------------
// Sort key

namespace {

// Appends the number in at least `width` digits, zero-filled (as "%0*d").
void AppendDigits(QString& to, int64_t value, int width)
{
    // The longest 64-bit number takes 20 characters with its sign, so to_chars cannot run out of
    // room here. It writes no terminator, which is why the length is taken from the end pointer.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    int length = int(end - digits);
    const char* from = digits;
    // The sign counts towards the width, and the zeros go between it and the digits: -5 in width 4
    // becomes "-005". Padding before the sign would give "00-5".
    if (value < 0) {
        to += u'-';
        ++from;
        --length;
        --width;
    }
    for (int i = length; i < width; ++i)
        to += u'0';
    to += QLatin1String(from, length);
}

// Year + 100000 in 8 digits, month and day in 2 digits each.
QString KeyOf(int32_t year, int32_t month, int32_t day)
{
    // The offset keeps years from -100000 up free of a sign, so that text order follows year
    // order: -50 gives 00099950 and 1850 gives 00101850. The sum is made in 64 bits because a year
    // near INT_MAX would overflow in 32. 1850-03-07 becomes "001018500307".
    QString key;
    key.reserve(24);
    AppendDigits(key, static_cast<int64_t>(year) + 100000, 8);
    AppendDigits(key, month, 2);
    AppendDigits(key, day, 2);
    return key;
}

// Writes the number in exactly `width` digits; false when it is negative
// or needs more digits (AppendDigits then writes it).
bool WriteDigits(char16_t* at, int64_t value, int width)
{
    // Digits are filled in from the right, and whatever is left of the value afterwards shows that
    // it did not fit: 123 in width 2 writes "23", leaves 1 and returns false. The buffer then
    // holds a cut number, so the caller must throw it away on false.
    if (value < 0)
        return false;
    for (int i = width - 1; i >= 0; --i) {
        at[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    return value == 0;
}

// KeyOf's twelve units written in place, where its numbers fit their widths.
bool WriteKey(char16_t* at, int32_t year, int32_t month, int32_t day)
{
    // The year takes units 0 to 7, the month 8 and 9, the day 10 and 11. The chain stops at the
    // first number that does not fit and leaves the rest of the buffer unset.
    return WriteDigits(at, static_cast<int64_t>(year) + 100000, 8) && WriteDigits(at + 8, month, 2) &&
           WriteDigits(at + 10, day, 2);
}

// KeyOf of two dates one after the other, made as one text.
QString TwoKeys(int32_t year, int32_t month, int32_t day, int32_t year2, int32_t month2, int32_t day2)
{
    // The fast path needs both keys to fit. If either fails, both halves are made anew by KeyOf,
    // whose numbers may be wider, so the result can then exceed 24 units. QString copies the
    // units, so the local buffer may go out of scope.
    char16_t key[24];
    if (WriteKey(key, year, month, day) && WriteKey(key + 12, year2, month2, day2))
        return QString(reinterpret_cast<const QChar*>(key), 24);
    return KeyOf(year, month, day) + KeyOf(year2, month2, day2);
}

// KeyOf of a date and a tail of twelve digits, made as one text.
QString KeyAndTail(int32_t year, int32_t month, int32_t day, const char16_t (&tail)[13])
{
    // The tail's type, an array of 13, makes the compiler insist on twelve units plus the
    // terminator. The terminator is not copied, and the key comes to 24 units like that of
    // TwoKeys.
    char16_t key[24];
    if (WriteKey(key, year, month, day)) {
        std::copy(tail, tail + 12, key + 12);
        return QString(reinterpret_cast<const QChar*>(key), 24);
    }
    return KeyOf(year, month, day) + QString(reinterpret_cast<const QChar*>(tail), 12);
}

} // namespace

QString CDate::GetSortKey() const
{
    // The key is a first date followed by a second one, to be compared as text. A single date is
    // repeated as its own second date, so for the same full first date and an ordinary year the
    // order is before, to, exact, from, after: the tails start 00089999, 00090000, the date itself
    // (00101850 for 1850), 00110000 and 00110001.
    switch (m_nKind) {
    case Exact:
    case About:
    case Estimated:
    case Interpreted:
        return TwoKeys(m_nYear, m_nMonth, m_nDay, m_nYear, m_nMonth, m_nDay);
    // The tails read as second dates: from ends at the year 10000, after at
    // 10001, to at -10000 and before at -10001.
    case From:
        return KeyAndTail(m_nYear, m_nMonth, m_nDay, u"001100000000");
    case To:
        return KeyAndTail(m_nYear, m_nMonth, m_nDay, u"000900000000");
    case FromTo:
    case Between:
        return TwoKeys(m_nYear, m_nMonth, m_nDay, m_nYear2, m_nMonth2, m_nDay2);
    case Before:
        return KeyAndTail(m_nYear, m_nMonth, m_nDay, u"000899990000");
    case After: {
        // A missing month or day sorts after the whole year or month.
        int32_t month = m_nMonth;
        int32_t day = m_nDay;
        if (month == 0) {
            month = 12;
            day = 31;
        } else if (day == 0) {
            day = 31;
        }
        return KeyAndTail(m_nYear, month, day, u"001100010000");
    }
    // The letter y sorts behind the digits that begin ordinary keys, so dates with text alone
    // follow the dated ones. The run of z below puts empty dates and unlisted kinds last.
    case TextOnly:
        return u'y' + PadText(m_strText, 23, 0);
    default:
        return QString(24, u'z');
    }
}

// ---------------------------------------------------------------------------
// Bounds

namespace {

uint8_t DaysOfMonth(const CCalendar& calendar, int32_t year, uint32_t month)
{
    return static_cast<uint8_t>(calendar.GetDaysInMonth(year, month));
}

// The latest day of a triple: month 0 read as 12, day 0 as the month's end.
CCalendarDate LatestOf(const CCalendar& calendar, int32_t year, uint32_t month, uint32_t day)
{
    // The month must be settled before the day, because the length of the month is looked up with
    // it: 1850 without month and day becomes month 12 first and then the last day of that month.
    if (month == 0)
        month = 12;
    if (day == 0)
        day = static_cast<uint32_t>(calendar.GetDaysInMonth(year, month));
    return CCalendarDate(year, month, day);
}

// The last day before a triple whose missing parts begin the bound: the end
// of the year before, or of the month before.
CCalendarDate LatestBefore(const CCalendar& calendar, int32_t year, uint32_t month, uint32_t day)
{
    // Before 1850 ends on 1849-12-31, and before 1850-03 ends on the last day of February 1850, as
    // the calendar counts it. January has no earlier month in its own year, so it steps back to
    // December 31 of the year before. A complete triple is returned unchanged.
    if (month == 0)
        return CCalendarDate(year - 1, 12, 31);
    if (day == 0) {
        if (month == 1)
            return CCalendarDate(year - 1, 12, 31);
        return CCalendarDate(year, month - 1, static_cast<uint32_t>(calendar.GetDaysInMonth(year, month - 1)));
    }
    return CCalendarDate(year, month, day);
}

} // namespace

// Missing parts become 1, so 1850-03 gives 1850-03-01, and no calendar is needed for that. Dates
// open towards the past give GetMinDate, and a date with text alone gives a default CDate. Unlike
// GetEarliestDay, this leaves the year as stored, even 0, and does not move an After date past its
// open part.
CDate CDate::GetEarliestDate(const CCalendar&) const
{
    CDate result;
    switch (m_nKind) {
    case Empty:
        return *this;
    case To:
    case Before:
        return GetMinDate();
    case Exact:
    case From:
    case FromTo:
    case After:
    case Between:
    case About:
    case Estimated:
    case Interpreted:
        result.SetExact(m_nYear, m_nMonth == 0 ? 1 : m_nMonth, m_nDay == 0 ? 1 : m_nDay);
        return result;
    default:
        return result;
    }
}

// The end comes from the second date for FromTo and Between, and from the first date for the other
// kinds that have an end. The month is filled in before DaysOfMonth is asked, because a lookup
// with month 0 would name no month. Before is not moved back here, as it is in GetLatestDay:
// before 1850 gives 1850-12-31.
CDate CDate::GetLatestDate(const CCalendar& calendar) const
{
    CDate result;
    switch (m_nKind) {
    case Empty:
        return *this;
    case From:
    case After:
        return GetMaxDate();
    case FromTo:
    case Between: {
        const uint8_t month = m_nMonth2 == 0 ? 12 : m_nMonth2;
        result.SetExact(m_nYear2, month, m_nDay2 == 0 ? DaysOfMonth(calendar, m_nYear2, month) : m_nDay2);
        return result;
    }
    case Exact:
    case To:
    case Before:
    case About:
    case Estimated:
    case Interpreted: {
        const uint8_t month = m_nMonth == 0 ? 12 : m_nMonth;
        result.SetExact(m_nYear, month, m_nDay == 0 ? DaysOfMonth(calendar, m_nYear, month) : m_nDay);
        return result;
    }
    default:
        return result;
    }
}

// The day is meant for reckoning, so a missing year is read as 1. To, Before, Empty and TextOnly
// have no earliest day and give a default CCalendarDate, so a caller must choose by kind before
// using the result, as GetDifference does.
CCalendarDate CDate::GetEarliestDay(const CCalendar&) const
{
    switch (m_nKind) {
    case Exact:
    case From:
    case FromTo:
    case Between:
    case About:
    case Estimated:
    case Interpreted:
        return CCalendarDate(m_nYear == 0 ? 1 : m_nYear, m_nMonth == 0 ? 1u : m_nMonth, m_nDay == 0 ? 1u : m_nDay);
    case After:
        // The day after what the date leaves open.
        if (m_nYear == 0)
            return CCalendarDate(1, 1, 1);
        // After 1850 begins on 1851-01-01 and after 1850-03 on 1850-04-01. After 1850-12 has to
        // move on to the next year, since month 13 does not exist.
        if (m_nMonth == 0)
            return CCalendarDate(m_nYear + 1, 1, 1);
        if (m_nDay == 0) {
            if (m_nMonth >= 12)
                return CCalendarDate(m_nYear + 1, 1, 1);
            return CCalendarDate(m_nYear, m_nMonth + 1u, 1);
        }
        return CCalendarDate(m_nYear, m_nMonth, m_nDay);
    default:
        return {};
    }
}

CCalendarDate CDate::GetLatestDay(const CCalendar& calendar) const
{
    // A missing year is read as 9999 at this end, against 1 in GetEarliestDay, so a date without a
    // year spans that whole stretch. From and After have no latest day and give a default
    // CCalendarDate.
    const int32_t year = m_nYear == 0 ? 9999 : m_nYear;
    const int32_t year2 = m_nYear2 == 0 ? 9999 : m_nYear2;
    switch (m_nKind) {
    case Exact:
    case To:
    case About:
    case Estimated:
    case Interpreted:
        return LatestOf(calendar, year, m_nMonth, m_nDay);
    case FromTo:
        return LatestOf(calendar, year2, m_nMonth2, m_nDay2);
    case Before:
        return LatestBefore(calendar, year, m_nMonth, m_nDay);
    case Between:
        return LatestBefore(calendar, year2, m_nMonth2, m_nDay2);
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------
// Difference

namespace {

// Kinds are grouped by which of their ends are closed. FromTo and Between count as Exact because
// both ends are known. GetDifference later tells a single day from a span by comparing those ends.
enum class KindGroup { None, Exact, From, To, Approx };

KindGroup GroupOf(int32_t kind)
{
    switch (kind) {
    case CDate::Exact:
    case CDate::FromTo:
    case CDate::Between:
    case CDate::Interpreted:
        return KindGroup::Exact;
    case CDate::From:
    case CDate::After:
        return KindGroup::From;
    case CDate::To:
    case CDate::Before:
        return KindGroup::To;
    case CDate::About:
    case CDate::Estimated:
        return KindGroup::Approx;
    default:
        return KindGroup::None;
    }
}

// One difference held as years, months and days, with the same distance as a total of days.
// Keeping the four together lets GetDifference swap two ends of a range as a whole.
struct DiffValueType {
    int32_t years = 0, months = 0, days = 0, total = 0;
};

bool Diff(const CCalendar& calendar, const CCalendarDate& x, const CCalendarDate& y, DiffValueType& d)
{
    return x.Difference(calendar, y, d.years, d.months, d.days, d.total);
}

// Whether p comes before q: by years, months and days as signed numbers,
// then by the smaller absolute total of days.
bool ValueBefore(const DiffValueType& p, const DiffValueType& q)
{
    // The larger unit decides, so 9 years 11 months comes before 10 years 0 months. Widening to
    // long long in the last step keeps the absolute value defined even for INT_MIN.
    if (p.years != q.years)
        return p.years < q.years;
    if (p.months != q.months)
        return p.months < q.months;
    if (p.days != q.days)
        return p.days < q.days;
    return std::llabs(p.total) < std::llabs(q.total);
}

} // namespace

// Takes the outer days of both dates, picks from the two groups how they can be compared, and
// fills the result accordingly. The result stays as constructed when the pair has no usable
// comparison or when the calendar difference cannot be made.
CDateDifference CDate::GetDifference(const CCalendar& calendar, const CDate& other) const
{
    CDateDifference result;
    // Some of these four days are default values, because an open end has no day. The choice of
    // action below makes sure that such a day is not read: Before uses this date's latest and the
    // other's earliest day, After the opposite pair.
    const CCalendarDate aEarly = GetEarliestDay(calendar);
    const CCalendarDate aLate = GetLatestDay(calendar);
    const CCalendarDate bEarly = other.GetEarliestDay(calendar);
    const CCalendarDate bLate = other.GetLatestDay(calendar);
    const KindGroup a = GroupOf(m_nKind);
    const KindGroup b = GroupOf(other.m_nKind);

    enum class ActionType { Nothing, Before, After, Approximate, ExactOrRange };
    ActionType action = ActionType::Nothing;
    // Two dates open towards the same side, such as from 1850 and from 1860, have no least
    // distance, so they get no action. The same goes for an open date against an approximate one,
    // and for dates that are empty or hold text alone.
    switch (a) {
    case KindGroup::Exact:
        if (b == KindGroup::Exact)
            action = ActionType::ExactOrRange;
        else if (b == KindGroup::From)
            action = ActionType::Before;
        else if (b == KindGroup::To)
            action = ActionType::After;
        else if (b == KindGroup::Approx)
            action = ActionType::Approximate;
        break;
    case KindGroup::From:
        if (b == KindGroup::Exact || b == KindGroup::To)
            action = ActionType::After;
        break;
    case KindGroup::To:
        if (b == KindGroup::Exact || b == KindGroup::From)
            action = ActionType::Before;
        break;
    case KindGroup::Approx:
        if (b == KindGroup::Exact || b == KindGroup::Approx)
            action = ActionType::Approximate;
        break;
    case KindGroup::None:
        break;
    }

    DiffValueType d;
    switch (action) {
    case ActionType::Nothing:
        break;
    case ActionType::Before:
        // A least distance exists only if this date ends before the other begins. To 1850 against
        // from 1860 measures 1850-12-31 to 1860-01-01. If the two touch or overlap, the result
        // stays as constructed.
        if (Diff(calendar, aLate, bEarly, d) && aLate < bEarly)
            result.SetAtLeast(d.years, d.months, d.days, d.total);
        break;
    case ActionType::After:
        // The mirror case of Before, with the gap running from the other's latest day to this
        // date's earliest.
        if (Diff(calendar, aEarly, bLate, d) && bLate < aEarly)
            result.SetAtLeast(d.years, d.months, d.days, d.total);
        break;
    case ActionType::Approximate:
        if (Diff(calendar, aLate, bEarly, d))
            result.SetApproximate(d.years, d.months, d.days, d.total);
        break;
    case ActionType::ExactOrRange:
        // Both dates must be single days for an exact answer. A full date such as 1850-03-07
        // passes, while 1850-03 runs from the first to the last of the month and leads to a range.
        if (aEarly == aLate && bEarly == bLate) {
            if (Diff(calendar, aEarly, bEarly, d)) {
                result.m_nKind = CDateDifference::Exact;
                result.m_nYears = d.years;
                result.m_nMonths = d.months;
                result.m_nDays = d.days;
                result.m_nTotalDays = d.total;
            }
        } else {
            DiffValueType p;
            DiffValueType q;
            // The two extremes pair one date's earliest day with the other's latest, and the
            // reverse. For 1850 against 1860-05-01 these are 1850-01-01 and 1850-12-31, each
            // measured to 1860-05-01.
            if (Diff(calendar, aEarly, bLate, p) && Diff(calendar, aLate, bEarly, q)) {
                // Which pairing is the smaller depends on which date lies first, so the ends are
                // put in order here. LowerBound takes the first value and UpperBound the second
                // without comparing them.
                if (ValueBefore(q, p))
                    std::swap(p, q);
                result.m_nKind = CDateDifference::Range;
                result.m_nYears = p.years;
                result.m_nMonths = p.months;
                result.m_nDays = p.days;
                result.m_nTotalDays = p.total;
                result.m_nYears2 = q.years;
                result.m_nMonths2 = q.months;
                result.m_nDays2 = q.days;
                result.m_nTotalDays2 = q.total;
            }
        }
        break;
    }
    return result;
}

} // namespace Tolvhus
