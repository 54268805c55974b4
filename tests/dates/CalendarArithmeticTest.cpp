// Differences, adding, subtracting and one-day steps across calendar changes.
#include "dates/Calendar.h"

#include <gtest/gtest.h>

using namespace Tolvhus;

namespace {

using D = CCalendarDate;

// The -99 in each number stands for "not written": no case below expects it, so a value still at
// -99 after a call shows that Difference left it alone.
struct DifferenceType {
    bool ok = false;
    int32_t years = -99, months = -99, days = -99, total = -99;
};

// Measures a from b, so the numbers are positive when a is the later date. Difference writes
// straight into the fields of r, which keep their -99 where it writes nothing.
DifferenceType Diff(const CCalendar& c, D a, D b)
{
    DifferenceType r;
    r.ok = a.Difference(c, b, r.years, r.months, r.days, r.total);
    return r;
}

std::string Show(const D& d)
{
    return std::to_string(d.m_nYear) + "-" + std::to_string(d.m_nMonth) + "-" + std::to_string(d.m_nDay);
}

} // namespace

// The sign goes with the order of the dates: swapping them negates the years, months, days and
// total alike.
TEST(CalendarArithmetic, Difference)
{
    CCalendarGregorian g;
    CCalendarJulian j;
    CCalendarSwedish s;
    CCalendarDanish dk;
    // Where the day of the month is too small, the expected days borrow the length of the earlier
    // date's month. From 31 January to 15 March 1900 that is 15 - 31 + 31 = 15 days and one month,
    // 43 days in all. The Swedish February of 1712 has 30 days, so 28 February to 1 March gives 1
    // - 28 + 30 = 3, against 2 in the Julian calendar.
    const struct {
        const CCalendar* calendar;
        D a, b;
        int32_t years, months, days, total;
    } cases[] = {
        {&g, D(1950, 6, 15), D(1900, 6, 15), 50, 0, 0, 18262},
        {&g, D(1900, 6, 15), D(1950, 6, 15), -50, 0, 0, -18262},
        {&s, D(1712, 3, 1), D(1712, 2, 28), 0, 0, 3, 3},
        {&j, D(1712, 3, 1), D(1712, 2, 28), 0, 0, 2, 2},
        {&s, D(1753, 3, 1), D(1753, 2, 17), 0, 0, 1, 1},
        {&g, D(1900, 3, 15), D(1900, 1, 31), 0, 1, 15, 43},
        {&g, D(1900, 1, 31), D(1900, 3, 15), 0, -1, -15, -43},
        {&g, D(1900, 1, 1), D(1900, 1, 1), 0, 0, 0, 0},
        {&g, D(1901, 1, 5), D(1900, 12, 20), 0, 0, 16, 16},
        {&g, D(2000, 2, 29), D(1999, 3, 1), 0, 11, 28, 365},
        {&s, D(1700, 3, 1), D(1700, 2, 28), 0, 0, 1, 1},
        {&dk, D(1700, 3, 1), D(1700, 2, 18), 0, 0, 1, 1},
        {&s, D(1713, 3, 1), D(1712, 2, 30), 1, 0, 1, 366},
        // A year 0 is allowed.
        {&j, D(1, 1, 1), D(0, 1, 1), 1, 0, 0, 366},
    };
    for (const auto& c : cases) {
        // The calendar's name is needed in the trace, since the same pair of dates stands in the
        // table under two calendars with different results.
        SCOPED_TRACE(c.calendar->GetName().toStdString() + " " + Show(c.a) + " from " + Show(c.b));
        const DifferenceType r = Diff(*c.calendar, c.a, c.b);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.years, c.years);
        EXPECT_EQ(r.months, c.months);
        EXPECT_EQ(r.days, c.days);
        EXPECT_EQ(r.total, c.total);
    }
}

// One bad date of the two is enough for a refusal, on either side: a day or month of 0, a day the
// calendar skipped (20 February 1753), a leap day it never had (29 February 1700), or a year out
// of range (2100).
TEST(CalendarArithmetic, DifferenceRefusedLeavesOutValues)
{
    CCalendarGregorian g;
    CCalendarSwedish s;
    const struct {
        const CCalendar* calendar;
        D a, b;
    } cases[] = {
        {&g, D(1900, 5, 0), D(1900, 1, 1)},  {&g, D(1900, 1, 1), D(1900, 0, 1)},
        {&s, D(1753, 2, 20), D(1700, 1, 1)}, {&s, D(1700, 1, 1), D(1700, 2, 29)},
        {&s, D(2100, 1, 1), D(1900, 1, 1)},
    };
    for (const auto& c : cases) {
        const DifferenceType r = Diff(*c.calendar, c.a, c.b);
        EXPECT_FALSE(r.ok) << Show(c.a) << " " << Show(c.b);
        EXPECT_EQ(r.years, -99);
        EXPECT_EQ(r.total, -99);
    }
}

// An expected D() means that no date comes out. Years and months are moved before days, and the
// day they land on must exist: 31 January 1900 plus one month and one day gives D(), where adding
// the day first would have given 1 March. Days that run past the end of the range stop at its last
// date, so 30 December 2099 plus 5 is 31 December.
TEST(CalendarArithmetic, AddAndSubtract)
{
    CCalendarGregorian g;
    CCalendarSwedish s;
    CCalendarDanish dk;
    const struct {
        const CCalendar* calendar;
        D date;
        bool subtract;
        int32_t years, months;
        uint32_t days;
        D expected;
    } cases[] = {
        {&g, D(1900, 1, 31), false, 0, 1, 0, D()},
        {&g, D(1900, 1, 31), false, 0, 1, 1, D()},
        {&g, D(1900, 2, 28), false, 1, 0, 1, D(1901, 3, 1)},
        {&g, D(1900, 11, 15), false, 0, 3, 0, D(1901, 2, 15)},
        {&g, D(1900, 1, 15), false, 0, 25, 0, D(1902, 2, 15)},
        {&s, D(1712, 2, 29), false, 0, 0, 1, D(1712, 2, 30)},
        {&s, D(1712, 2, 29), false, 0, 0, 2, D(1712, 3, 1)},
        {&s, D(1700, 2, 28), false, 0, 0, 1, D(1700, 3, 1)},
        {&s, D(1753, 2, 17), false, 0, 0, 1, D(1753, 3, 1)},
        {&dk, D(1700, 2, 28), false, 0, 0, 1, D()},
        {&dk, D(1700, 2, 18), false, 0, 0, 1, D(1700, 3, 1)},
        {&g, D(2099, 12, 30), false, 0, 0, 5, D(2099, 12, 31)},
        {&g, D(1900, 5, 0), false, 0, 0, 1, D()},
        {&g, D(), false, 1, 0, 0, D()},
        {&g, D(1900, 3, 31), true, 0, 1, 0, D()},
        {&g, D(1900, 3, 15), true, 0, 0, 15, D(1900, 2, 28)},
        {&g, D(1900, 1, 15), true, 0, 1, 0, D(1899, 12, 15)},
        {&g, D(1900, 1, 15), true, 1, 13, 0, D(1897, 12, 15)},
        {&s, D(1753, 3, 1), true, 0, 0, 1, D(1753, 2, 17)},
        {&s, D(1712, 3, 1), true, 0, 0, 2, D(1712, 2, 29)},
        {&s, D(1700, 3, 1), true, 0, 0, 1, D(1700, 2, 28)},
        // A negative count of months moves the other way, month by month.
        {&g, D(1900, 11, 15), true, 0, -3, 0, D(1901, 2, 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calendar->GetName().toStdString() + " " + Show(c.date) + (c.subtract ? " - " : " + ") +
                     std::to_string(c.years) + "y " + std::to_string(c.months) + "m " + std::to_string(c.days) +
                     "d");
        // Add takes its months unsigned, so a negative count would wrap to a huge one; the row
        // with -3 months therefore goes through Subtract.
        const D r = c.subtract ? c.date.Subtract(*c.calendar, c.years, c.months, c.days)
                               : c.date.Add(*c.calendar, c.years, static_cast<uint32_t>(c.months), c.days);
        EXPECT_EQ(r, c.expected) << Show(r);
    }
}

// NextDay and PreviousDay change the date in place. At either end of the calendar's range they
// return false and leave the date as it was.
TEST(CalendarArithmetic, DaySteps)
{
    CCalendarGregorian g;
    CCalendarSwedish s;
    D d(2099, 12, 31);
    EXPECT_FALSE(g.NextDay(d));
    EXPECT_EQ(d, D(2099, 12, 31));
    EXPECT_TRUE(g.PreviousDay(d));
    EXPECT_EQ(d, D(2099, 12, 30));

    D min = s.GetMinDate();
    EXPECT_FALSE(s.PreviousDay(min));
    EXPECT_EQ(min, s.GetMinDate());
    D gmin = g.GetMinDate();
    EXPECT_FALSE(g.PreviousDay(gmin));

    // Subtracting days from the minimum date leaves it.
    EXPECT_EQ(s.GetMinDate().Subtract(s, 0, 0, 10), s.GetMinDate());

    // A walk over the Swedish changes, one day at a time, in both directions.
    D walk(1700, 2, 27);
    // 1700 has no 29 February in the Swedish calendar, so the step from the 28th goes to 1 March.
    const D forward[] = {D(1700, 2, 28), D(1700, 3, 1), D(1700, 3, 2)};
    for (const D& next : forward) {
        ASSERT_TRUE(s.NextDay(walk));
        EXPECT_EQ(walk, next);
    }
    // Backwards over the gap of 1753: the day before 1 March is 17 February, as the 18th to the
    // 28th were left out.
    walk = D(1753, 3, 2);
    const D back[] = {D(1753, 3, 1), D(1753, 2, 17), D(1753, 2, 16)};
    for (const D& previous : back) {
        // Each step starts from the date the last one left in walk, so a refused step ends the
        // test at once.
        ASSERT_TRUE(s.PreviousDay(walk));
        EXPECT_EQ(walk, previous);
    }
}

// Adding days and measuring the difference agree with the day numbers over
// the whole Swedish calendar change period.
TEST(CalendarArithmetic, AddAgreesWithDifferenceAcrossChanges)
{
    CCalendarSwedish s;
    // The start lies before the leap day dropped in 1700, and the largest n, 206 × 97 = 19982
    // days, reaches into 1754, past both the 30 February of 1712 and the gap of 1753.
    const D start(1699, 12, 25);
    for (uint32_t n = 0; n < 20000; n += 97) {
        const D later = start.Add(s, 0, 0, n);
        ASSERT_FALSE(later.IsEmpty());
        int32_t y = 0, m = 0, d = 0, total = 0;
        ASSERT_TRUE(later.Difference(s, start, y, m, d, total));
        // Only the total can be held against n; the split into years, months and days is asked for
        // because Difference has no call here without it.
        EXPECT_EQ(total, static_cast<int32_t>(n)) << Show(later);
        // The way back must end on the very start date, so a day counted twice or lost at a
        // calendar change in one direction alone shows here.
        EXPECT_EQ(later.Subtract(s, 0, 0, n), start) << Show(later);
    }
}
