// The five calendars: day numbers, validity, weekdays and Easter, checked
// case by case and against tables computed independently (gen_calendars.py).
#include "dates/Calendar.h"

#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

#include <vector>

using namespace Tolvhus;

namespace {

using D = CCalendarDate;

// Reads a comma-separated test table into rows of string fields, leaving out blank lines and lines
// that start with #. A file that cannot be opened gives an empty result instead of an error, so
// callers have to check the row count before looping, or their loop would run zero times and pass.
std::vector<QStringList> ReadCsv(const QString& name)
{
    std::vector<QStringList> rows;
    QFile file(OvlTest::DataPath(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Empty fields are kept by the split, so a row's column count stays fixed and the callers'
        // size checks hold.
        rows.push_back(line.split(u','));
    }
    return rows;
}

QString Text(StringType<char16_t> view)
{
    // QChar has the same 16-bit layout as char16_t, which is what makes the cast work. The
    // explicit length means the view needs no terminating zero, and the QString takes its own copy
    // of the characters.
    return QString(reinterpret_cast<const QChar*>(view.GetData()), view.GetLength());
}

std::string Show(const D& d)
{
    return std::to_string(d.m_nYear) + "-" + std::to_string(d.m_nMonth) + "-" + std::to_string(d.m_nDay);
}

} // namespace

TEST(Calendar, TripleComparison)
{
    EXPECT_TRUE(D(1900, 1, 1) < D(1900, 1, 2));
    // The year is compared first and as a signed number, so the last day of year -5 still lies
    // before the first day of year 1.
    EXPECT_TRUE(D(-5, 12, 31) < D(1, 1, 1));
    EXPECT_TRUE(D(1900, 2, 1) > D(1900, 1, 31));
    EXPECT_TRUE(D(1900, 2, 1) <= D(1900, 2, 1));
    EXPECT_FALSE(D(1900, 2, 2) <= D(1900, 2, 1));
    EXPECT_TRUE(D(1900, 2, 1) == D(1900, 2, 1));
    EXPECT_TRUE(D().IsEmpty());
}

TEST(Calendar, NamesLimitsAndSharedOperations)
{
    CCalendarGregorian gregorian;
    CCalendarJulian julian;
    CCalendarSwedish swedish;
    CCalendarDanish danish;
    CCalendarNorwegian norwegian;
    const struct {
        const CCalendar* calendar;
        const char* name;
        D min;
        // False for the calendars whose month name and abbreviation lookups are expected to come
        // back empty.
        bool monthNames;
    } cases[] = {
        {&gregorian, "Gregoriansk", D(-4714, 11, 25), true},
        {&julian, "Juliansk", D(-4712, 1, 2), true},
        {&swedish, "Svensk", D(-4712, 1, 2), true},
        {&danish, "Dansk", D(-4712, 1, 2), false},
        {&norwegian, "Norsk", D(-4712, 1, 2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.calendar->GetName(), QString::fromUtf8(c.name));
        EXPECT_EQ(c.calendar->GetMinDate(), c.min);
        EXPECT_EQ(c.calendar->GetMaxDate(), D(2099, 12, 31));
        EXPECT_EQ(c.calendar->GetMonthsInYear(), 12);
        // Day 2451545 is 1 January 2000, a Saturday. The result 6 therefore fixes the numbering at
        // 0 for Sunday, which the Easter test further down relies on.
        EXPECT_EQ(c.calendar->GetWeekday(2451545), 6);
        // Negative years lose their sign and get the suffix: -44 becomes "44 fKr". Year 0 has no
        // suffix.
        EXPECT_EQ(c.calendar->FormatYear(-44), QStringLiteral("44 fKr"));
        EXPECT_EQ(c.calendar->FormatYear(-1), QStringLiteral("1 fKr"));
        EXPECT_EQ(c.calendar->FormatYear(0), QStringLiteral("0"));
        EXPECT_EQ(c.calendar->FormatYear(1700), QStringLiteral("1700"));
        // Months count from 1, so 0 and 13 are the nearest indexes outside the range. They must
        // give an empty view, not a neighbouring entry.
        EXPECT_TRUE(c.calendar->GetMonthName(0).IsEmpty());
        EXPECT_TRUE(c.calendar->GetMonthName(13).IsEmpty());
        if (c.monthNames) {
            EXPECT_EQ(Text(c.calendar->GetMonthName(1)), QStringLiteral("Januari"));
            EXPECT_EQ(Text(c.calendar->GetMonthName(12)), QStringLiteral("December"));
            EXPECT_EQ(Text(c.calendar->GetMonthAbbreviation(5)), QStringLiteral("Maj"));
            EXPECT_EQ(Text(c.calendar->GetMonthAbbreviation(9)), QStringLiteral("Sep"));
        } else {
            EXPECT_TRUE(c.calendar->GetMonthName(1).IsEmpty());
            EXPECT_TRUE(c.calendar->GetMonthAbbreviation(5).IsEmpty());
        }
    }
}

TEST(Calendar, PureCalendarEdgeCases)
{
    CCalendarGregorian g;
    CCalendarJulian j;
    // The same day number read in two calendars: the Julian date is 13 days behind the Gregorian
    // one, hence 19 December 1999 against 1 January 2000.
    EXPECT_EQ(g.DayNumberToDate(2451545), D(2000, 1, 1));
    EXPECT_EQ(j.DayNumberToDate(2451545), D(1999, 12, 19));
    // Day number 0 stands for "no date" and converts to the empty triple.
    EXPECT_EQ(g.DayNumberToDate(0), D());
    EXPECT_EQ(j.DayNumberToDate(0), D());
    EXPECT_EQ(g.DayNumberToDate(1), D(-4713, 11, 25));
    EXPECT_EQ(j.DayNumberToDate(1), D(-4712, 1, 2));

    EXPECT_EQ(j.DateToDayNumber(D(-4712, 1, 2)), 0);
    // Year -4712 is a Julian leap year, so the count that has 0 at its 1 January reaches 366 one
    // year later.
    EXPECT_EQ(j.DateToDayNumber(D(-4711, 1, 1)), 366);
    // The Julian calendar answers 0 as soon as month or day is zero, while the Gregorian one below
    // carries a zero back: 1900-03-00 becomes 28 February and 1900-00-01 becomes 1 December 1899.
    // Values above the range, month 13 or day 32, give 0 and are not carried forward.
    EXPECT_EQ(j.DateToDayNumber(D(1900, 0, 1)), 0);
    EXPECT_EQ(j.DateToDayNumber(D(1900, 1, 0)), 0);
    EXPECT_EQ(g.DateToDayNumber(D(1900, 3, 0)), g.DateToDayNumber(D(1900, 2, 28)));
    EXPECT_EQ(g.DateToDayNumber(D(1900, 0, 1)), g.DateToDayNumber(D(1899, 12, 1)));
    EXPECT_EQ(g.DateToDayNumber(D(1900, 13, 1)), 0);
    EXPECT_EQ(g.DateToDayNumber(D(1900, 1, 32)), 0);
    EXPECT_EQ(g.DateToDayNumber(D(-4713, 1, 1)), 0);

    const struct {
        const CCalendar* calendar;
        D date;
        // A zero day means the day is not given and is accepted, as in 1900-02-00. A day without a
        // month, 1900-00-05, is not. Year 2100 fails because the range ends with 2099, and 29
        // February 1900 separates the calendars: Julian has it, Gregorian does not.
        bool valid;
    } validity[] = {
        {&g, D(2000, 2, 29), true},   {&g, D(1900, 2, 0), true},   {&g, D(1900, 2, 29), false},
        {&g, D(2100, 1, 1), false},   {&g, D(1900, 13, 1), false}, {&g, D(1900, 13, 0), true},
        {&g, D(-4714, 11, 24), false}, {&g, D(-4714, 11, 25), true}, {&g, D(1900, 4, 31), false},
        {&j, D(1900, 2, 29), true},   {&j, D(1900, 0, 0), true},   {&j, D(1900, 0, 5), false},
        {&j, D(-4712, 1, 1), false},  {&j, D(1700, 2, 29), true},  {&j, D(1701, 2, 29), false},
    };
    for (const auto& c : validity)
        EXPECT_EQ(c.calendar->IsValidDate(c.date), c.valid) << c.calendar->GetName().toStdString() << " "
                                                             << Show(c.date);

    EXPECT_TRUE(g.IsLeapYear(2000));
    EXPECT_FALSE(g.IsLeapYear(1900));
    EXPECT_TRUE(j.IsLeapYear(1900));
    EXPECT_TRUE(j.IsLeapYear(-4));
    // Months outside 1 to 12 report 31 days.
    EXPECT_EQ(g.GetDaysInMonth(1900, 13), 31);
    EXPECT_EQ(g.GetDaysInMonth(1900, 0), 31);

    // 22 March and 25 April are the earliest and latest dates a Gregorian Easter can have, so 1818
    // and 2038 test both ends of the computus.
    EXPECT_EQ(g.DayNumberToDate(g.GetEasterDayNumber(1818)), D(1818, 3, 22));
    EXPECT_EQ(g.DayNumberToDate(g.GetEasterDayNumber(2038)), D(2038, 4, 25));
    EXPECT_EQ(g.DayNumberToDate(g.GetEasterDayNumber(2000)), D(2000, 4, 23));
    EXPECT_EQ(j.DayNumberToDate(j.GetEasterDayNumber(1700)), D(1700, 3, 31));
    EXPECT_EQ(j.DayNumberToDate(j.GetEasterDayNumber(2000)), D(2000, 4, 17));
    // The Julian Easter of 2000 seen in the other calendar: 17 April plus 13 days is 30 April.
    EXPECT_EQ(g.DayNumberToDate(j.GetEasterDayNumber(2000)), D(2000, 4, 30));
    EXPECT_EQ(j.GetEasterDayNumber(-4712), 0);
    EXPECT_EQ(g.GetEasterDayNumber(-4713), 0);
}

// Years before Christ: the computus must give an answer or 0 for every year,
// never divide by zero.
TEST(Calendar, EasterOfEveryYearBeforeChrist)
{
    CCalendarGregorian g;
    CCalendarJulian j;
    int gregorianZeros = 0;
    // From -4712 to 0 inclusive there are 4713 years. The upper limit below thus demands that at
    // least one of them has an Easter. The Julian result is thrown away, since that call only has
    // to return without dividing by zero.
    for (int32_t y = -4712; y <= 0; ++y) {
        if (g.GetEasterDayNumber(y) == 0)
            ++gregorianZeros;
        (void)j.GetEasterDayNumber(y);
    }
    // The years whose epact term is -1 are the ones without Easter.
    EXPECT_GT(gregorianZeros, 0);
    EXPECT_LT(gregorianZeros, 4713);
}

TEST(Calendar, PureCalendarsMatchIndependentTable)
{
    const auto rows = ReadCsv(QStringLiteral("calendar_years.csv"));
    // Stops the test if the table could not be read, since an empty one would skip the loop and
    // pass.
    ASSERT_GT(rows.size(), 2000u);
    CCalendarGregorian g;
    CCalendarJulian j;
    for (const QStringList& r : rows) {
        // Must come before the indexing below, which goes up to r[7].
        ASSERT_EQ(r.size(), 8);
        const int32_t y = r[0].toInt();
        SCOPED_TRACE(y);
        // Day numbers of 1 January and 1 March, first Julian, then Gregorian. Both directions of
        // the conversion are checked against them.
        const int32_t jJan = r[1].toInt(), jMar = r[2].toInt(), gJan = r[3].toInt(), gMar = r[4].toInt();
        EXPECT_EQ(j.DateToDayNumber(D(y, 1, 1)), jJan);
        EXPECT_EQ(j.DateToDayNumber(D(y, 3, 1)), jMar);
        EXPECT_EQ(g.DateToDayNumber(D(y, 1, 1)), gJan);
        EXPECT_EQ(g.DateToDayNumber(D(y, 3, 1)), gMar);
        EXPECT_EQ(j.DayNumberToDate(jJan), D(y, 1, 1));
        EXPECT_EQ(j.DayNumberToDate(jMar), D(y, 3, 1));
        EXPECT_EQ(g.DayNumberToDate(gJan), D(y, 1, 1));
        EXPECT_EQ(g.DayNumberToDate(gMar), D(y, 3, 1));
        // The day before 1 March tells the leap year.
        EXPECT_EQ(j.DayNumberToDate(jMar - 1), D(y, 2, j.IsLeapYear(y) ? 29 : 28));
        EXPECT_EQ(g.DayNumberToDate(gMar - 1), D(y, 2, g.IsLeapYear(y) ? 29 : 28));
        // January's 31 days plus February's 28 or 29 make 59 or 60.
        EXPECT_EQ(jMar - jJan, j.IsLeapYear(y) ? 60 : 59);
        EXPECT_EQ(gMar - gJan, g.IsLeapYear(y) ? 60 : 59);
        // Validity of the leap day follows the table's own count of days.
        EXPECT_EQ(j.IsValidDate(D(y, 2, 29)), jMar - jJan == 60);
        EXPECT_EQ(g.IsValidDate(D(y, 2, 29)), gMar - gJan == 60);
        EXPECT_FALSE(j.IsValidDate(D(y, 2, 30)));
        EXPECT_TRUE(g.IsValidDate(D(y, 12, 31)));
        // A negative weekday in the table means that none is given for that year. The Easter
        // columns use 0 in the same way.
        if (r[5].toInt() >= 0) {
            EXPECT_EQ(g.GetWeekday(gJan), r[5].toInt());
        }
        if (r[6].toInt() != 0) {
            EXPECT_EQ(j.GetEasterDayNumber(y), r[6].toInt());
        }
        if (r[7].toInt() != 0) {
            EXPECT_EQ(g.GetEasterDayNumber(y), r[7].toInt());
        }
    }
}

TEST(Calendar, SwedishEdgeCases)
{
    CCalendarSwedish s;
    const struct {
        D date;
        bool valid;
        // Expected day number, or 0 where the calendar gives none. The rows surround the Swedish
        // changes: 1700 goes from 28 February (2342041) straight to 1 March (2342042), 1712 has a
        // 30 February (2346425), and 1753 jumps from 17 February (2361389) to 1 March (2361390). A
        // date can be valid and still have number 0, as 1700-03-00 shows, whereas 1800-03-00
        // resolves to the day before 1 March.
        int32_t dayNumber;
    } cases[] = {
        {D(1700, 2, 28), true, 2342041},  {D(1700, 2, 29), false, 0},      {D(1700, 3, 1), true, 2342042},
        {D(1712, 2, 29), true, 2346424},  {D(1712, 2, 30), true, 2346425}, {D(1712, 3, 1), true, 2346426},
        {D(1753, 2, 17), true, 2361389},  {D(1753, 2, 18), false, 0},      {D(1753, 3, 1), true, 2361390},
        {D(2000, 1, 1), true, 2451545},   {D(2100, 1, 1), false, 0},       {D(-4712, 1, 2), true, 0},
        {D(-4711, 1, 1), true, 366},      {D(-4712, 1, 1), false, 0},      {D(1750, 13, 31), true, 0},
        {D(1750, 13, 32), false, 0},      {D(1700, 3, 0), true, 0},        {D(1712, 3, 0), true, 0},
        {D(1753, 3, 0), true, 0},         {D(1650, 0, 0), true, 0},        {D(1800, 3, 0), true, 2378555},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.date));
        EXPECT_EQ(s.IsValidDate(c.date), c.valid);
        EXPECT_EQ(s.DateToDayNumber(c.date), c.dayNumber);
    }
    EXPECT_EQ(s.DayNumberToDate(2451545), D(2000, 1, 1));
    EXPECT_EQ(s.DayNumberToDate(2342042), D(1700, 3, 1));
    EXPECT_EQ(s.DayNumberToDate(2346425), D(1712, 2, 30));
    EXPECT_EQ(s.DayNumberToDate(0), D());
    EXPECT_EQ(s.DayNumberToDate(1), D(-4712, 1, 2));
    // One day past the last supported date gives the empty triple, as do zero and negative
    // numbers.
    EXPECT_EQ(s.DayNumberToDate(s.DateToDayNumber(D(2099, 12, 31)) + 1), D());
    EXPECT_EQ(s.DayNumberToDate(-5), D());

    for (int32_t y : {1696, 1704, 2000})
        EXPECT_TRUE(s.IsLeapYear(y)) << y;
    for (int32_t y : {1700, 1800, 1701})
        EXPECT_FALSE(s.IsLeapYear(y)) << y;
    // The irregular Februaries: 30 days in 1712 and 17 in 1753, when the days from the 18th on
    // were skipped.
    EXPECT_EQ(s.GetDaysInMonth(1712, 2), 30);
    EXPECT_EQ(s.GetDaysInMonth(1753, 2), 17);
    EXPECT_EQ(s.GetDaysInMonth(1700, 2), 28);
    EXPECT_EQ(s.GetDaysInMonth(1696, 2), 29);
    EXPECT_EQ(s.GetDaysInMonth(1704, 2), 29);
    EXPECT_EQ(s.GetDaysInMonth(1800, 2), 28);
    EXPECT_EQ(s.GetDaysInMonth(1800, 14), 31);

    // Easter.
    EXPECT_EQ(s.DayNumberToDate(s.GetEasterDayNumber(1742)), D(1742, 3, 14));
    CCalendarGregorian g;
    CCalendarJulian j;
    // The Swedish Easter of 1742 is the Gregorian feast day, but its date is written in the
    // Julian-style calendar then in use: 25 March less 11 days is 14 March. So neither pure
    // calendar alone gives the Swedish result.
    EXPECT_EQ(g.DayNumberToDate(s.GetEasterDayNumber(1742)), D(1742, 3, 25));
    EXPECT_EQ(s.GetEasterDayNumber(1743), j.GetEasterDayNumber(1743));
    // In 1818 the Swedish Easter comes a week after the Gregorian one, so the Gregorian computus
    // cannot simply be reused for later years.
    EXPECT_EQ(s.DayNumberToDate(s.GetEasterDayNumber(1818)), D(1818, 3, 29));
    EXPECT_EQ(g.DayNumberToDate(g.GetEasterDayNumber(1818)), D(1818, 3, 22));
}

TEST(Calendar, DanishAndNorwegianEdgeCases)
{
    CCalendarDanish dk;
    CCalendarNorwegian no;
    // The casts give both list elements one type, without which the loop's initializer list could
    // not be deduced.
    for (const CCalendar* c : {static_cast<const CCalendar*>(&dk), static_cast<const CCalendar*>(&no)}) {
        SCOPED_TRACE(c->GetName().toStdString());
        EXPECT_TRUE(c->IsValidDate(D(1700, 2, 18)));
        EXPECT_EQ(c->DateToDayNumber(D(1700, 2, 18)), 2342031);
        EXPECT_FALSE(c->IsValidDate(D(1700, 2, 19)));
        EXPECT_FALSE(c->IsValidDate(D(1700, 2, 28)));
        EXPECT_EQ(c->DateToDayNumber(D(1700, 2, 19)), 0);
        // 18 February 1700 is followed directly by 1 March, so their numbers, 2342031 and 2342032,
        // are consecutive although ten dates are missing in between.
        EXPECT_EQ(c->DateToDayNumber(D(1700, 3, 1)), 2342032);
        EXPECT_EQ(c->DayNumberToDate(2342031), D(1700, 2, 18));
        EXPECT_EQ(c->DayNumberToDate(2342032), D(1700, 3, 1));
        EXPECT_EQ(c->DateToDayNumber(D(1700, 2, 0)), 0);
        EXPECT_EQ(c->DateToDayNumber(D(1700, 1, 0)), 0);
        // Day 0 of March steps back to the last real day, 18 February, while day 0 of January and
        // February gives 0.
        EXPECT_EQ(c->DateToDayNumber(D(1700, 3, 0)), 2342031);
        EXPECT_EQ(c->GetDaysInMonth(1700, 2), 18);
        EXPECT_FALSE(c->IsLeapYear(1700));
        EXPECT_TRUE(c->IsLeapYear(1696));
        EXPECT_TRUE(c->IsLeapYear(1704));
        EXPECT_FALSE(c->IsLeapYear(1800));
        EXPECT_TRUE(c->IsLeapYear(2000));
        CCalendarGregorian g;
        EXPECT_EQ(g.DayNumberToDate(c->GetEasterDayNumber(1700)), D(1700, 4, 11));
    }
}

// Every day of every month from 1690 to 1760 in the Swedish and the Danish
// calendars: the day numbers of the walk through the historical month lengths.
TEST(Calendar, NordicCalendarsMatchIndependentWalk)
{
    const auto rows = ReadCsv(QStringLiteral("calendar_nordic_months.csv"));
    // 1690 to 1760 inclusive is 71 years of 12 months.
    ASSERT_EQ(rows.size(), 71u * 12u);
    CCalendarSwedish s;
    CCalendarDanish dk;
    CCalendarNorwegian no;
    // Day number at which the next month has to start; 0 until the first row has been handled.
    int32_t previousSwedish = 0;
    int32_t previousDanish = 0;
    for (const QStringList& r : rows) {
        ASSERT_EQ(r.size(), 6);
        const int32_t y = r[0].toInt();
        const uint32_t m = r[1].toUInt();
        SCOPED_TRACE(std::to_string(y) + "-" + std::to_string(m));
        const struct {
            const CCalendar* calendar;
            // Day number of the month's first day, followed by the month's length. Norway is
            // checked against the Danish columns.
            int32_t first;
            int32_t days;
            int32_t& previous;
        } calendars[] = {
            {&s, r[2].toInt(), r[3].toInt(), previousSwedish},
            {&dk, r[4].toInt(), r[5].toInt(), previousDanish},
            {&no, r[4].toInt(), r[5].toInt(), previousDanish},
        };
        for (const auto& c : calendars) {
            SCOPED_TRACE(c.calendar->GetName().toStdString());
            EXPECT_EQ(c.calendar->GetDaysInMonth(y, m), c.days);
            for (int32_t d = 1; d <= c.days; ++d) {
                const D date(y, m, static_cast<uint32_t>(d));
                EXPECT_TRUE(c.calendar->IsValidDate(date)) << d;
                // For February 1712 in Sweden the first day is 2346396, so day 30 must be 2346396
                // + 30 - 1 = 2346425.
                EXPECT_EQ(c.calendar->DateToDayNumber(date), c.first + d - 1) << d;
                EXPECT_EQ(c.calendar->DayNumberToDate(c.first + d - 1), date) << d;
            }
            // Dates after the month's end must be refused and have no number. For Sweden in
            // February 1753 these are days 18 to 31; in a month of 31 days the loop does nothing.
            for (int32_t d = c.days + 1; d <= 31; ++d) {
                EXPECT_FALSE(c.calendar->IsValidDate(D(y, m, static_cast<uint32_t>(d)))) << d;
                EXPECT_EQ(c.calendar->DateToDayNumber(D(y, m, static_cast<uint32_t>(d))), 0) << d;
            }
            // Months follow each other without a gap.
            if (c.previous != 0 && c.calendar != &no) {
                EXPECT_EQ(c.first, c.previous);
            }
        }
        // Updated only after all three calendars are checked, because the array above holds
        // references to these variables. First day plus length is the next month's first day:
        // 2346396 + 30 = 2346426, which is 1 March 1712.
        previousSwedish = r[2].toInt() + r[3].toInt();
        previousDanish = r[4].toInt() + r[5].toInt();
    }
}

TEST(Calendar, NordicEasterMatchesIndependentTable)
{
    const auto rows = ReadCsv(QStringLiteral("calendar_nordic_easter.csv"));
    // One row for each year from 1583 to 2099, 517 in all.
    ASSERT_EQ(rows.size(), 2099u - 1583u + 1u);
    CCalendarSwedish s;
    CCalendarDanish dk;
    CCalendarNorwegian no;
    for (const QStringList& r : rows) {
        ASSERT_EQ(r.size(), 4);
        const int32_t y = r[0].toInt();
        SCOPED_TRACE(y);
        // The second column is the Swedish Easter as year-month-day. Splitting at the hyphen works
        // because the years here are positive.
        const QStringList ymd = r[1].split(u'-');
        const int32_t n = s.GetEasterDayNumber(y);
        EXPECT_EQ(n, r[2].toInt());
        EXPECT_EQ(s.DayNumberToDate(n), D(ymd[0].toInt(), ymd[1].toUInt(), ymd[2].toUInt()));
        // Easter has to be a Sunday, weekday 0.
        EXPECT_EQ(s.GetWeekday(n), 0);
        EXPECT_EQ(dk.GetEasterDayNumber(y), r[3].toInt());
        EXPECT_EQ(no.GetEasterDayNumber(y), r[3].toInt());
    }
}
