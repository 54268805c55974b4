// Bounds of dates and differences between them.
#include "dates/Date.h"
#include "tests/dates/DateTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

using namespace Tolvhus;
using DateTest::ExpectFields;
using DateTest::MakeDate;


namespace {

using T = CCalendarDate;

// Takes the first date only; kind, second date and text are dropped, so the tests check the kind
// separately.
T Triple(const CDate& d)
{
    return T(d.GetYear(), d.GetMonth(), d.GetDay());
}

std::string Show(const T& d)
{
    return std::to_string(d.m_nYear) + "-" + std::to_string(d.m_nMonth) + "-" + std::to_string(d.m_nDay);
}

} // namespace

TEST(DateBounds, EarliestAndLatestDates)
{
    // The calendar decides where a month ends, so with the Swedish one February 1712 ends on the
    // 30th and February 1753 on the 17th.
    const CCalendarSwedish s;
    const struct {
        CDate date;
        // The bounds come back as dates of kind 1, or kind 0 where there is nothing to bound. An
        // open side is filled with a fixed limit: 1 January -2000 below and 31 December 2099
        // above. "After 1900-05" starts on 1 May here, while GetEarliestDay in the next test
        // starts on 1 June.
        int32_t earlyKind;
        T early;
        int32_t lateKind;
        T late;
        const char* what;
    } cases[] = {
        {MakeDate(1, 1900, 2), 1, T(1900, 2, 1), 1, T(1900, 2, 28), "1900-02"},
        {MakeDate(1, 1712, 2), 1, T(1712, 2, 1), 1, T(1712, 2, 30), "1712-02"},
        {MakeDate(1, 1753, 2), 1, T(1753, 2, 1), 1, T(1753, 2, 17), "1753-02"},
        {MakeDate(2, 1900), 1, T(1900, 1, 1), 1, T(2099, 12, 31), "from 1900"},
        {MakeDate(6, 1900, 5), 1, T(1900, 5, 1), 1, T(2099, 12, 31), "after 1900-05"},
        {MakeDate(3, 1900), 1, T(-2000, 1, 1), 1, T(1900, 12, 31), "to 1900"},
        {MakeDate(5, 1900, 3, 5), 1, T(-2000, 1, 1), 1, T(1900, 3, 5), "before 1900-03-05"},
        {MakeDate(7, 1900, 0, 0, 1905, 2, 0), 1, T(1900, 1, 1), 1, T(1905, 2, 28), "between 1900 and 1905-02"},
        {MakeDate(4, 0, 0, 0, 0, 0, 0), 1, T(0, 1, 1), 1, T(0, 12, 31), "from-to without years"},
        {MakeDate(10, 1850, 5, 2), 1, T(1850, 5, 2), 1, T(1850, 5, 2), "interpreted"},
        {MakeDate(11, 0), 0, T(), 0, T(), "text only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CDate early = c.date.GetEarliestDate(s);
        const CDate late = c.date.GetLatestDate(s);
        EXPECT_EQ(early.GetKind(), c.earlyKind);
        EXPECT_EQ(Triple(early), c.early) << Show(Triple(early));
        EXPECT_EQ(late.GetKind(), c.lateKind);
        EXPECT_EQ(Triple(late), c.late) << Show(Triple(late));
        EXPECT_TRUE(early.GetText().isEmpty());
    }
    // An empty date bounds to itself, text and all.
    CDate odd;
    odd.SetEmpty();
    EXPECT_EQ(odd.GetEarliestDate(s).GetKind(), 0);
    EXPECT_EQ(odd.GetLatestDate(s).GetKind(), 0);
}

TEST(DateBounds, EarliestAndLatestDays)
{
    const CCalendarSwedish s;
    const struct {
        CDate date;
        // Here an open side is the empty triple and not a distant date. "Before" and "after" leave
        // out the whole period named when the day is missing: before 1900-03 ends on 28 February,
        // after 1900-05 starts on 1 June. With a full date the day itself is included.
        T early;
        // The end of "between" is exclusive for a month or year, unlike that of "from-to": up to
        // 1905-06 gives 31 May for the first and 30 June for the second. A missing year counts as
        // 1 at the lower end and 9999 at the upper, and "before" takes one year off, which gives
        // 9998-12-31.
        T late;
        const char* what;
    } cases[] = {
        {MakeDate(5, 1900), T(), T(1899, 12, 31), "before 1900"},
        {MakeDate(5, 1900, 3), T(), T(1900, 2, 28), "before 1900-03"},
        {MakeDate(5, 1900, 1), T(), T(1899, 12, 31), "before 1900-01"},
        {MakeDate(5, 1900, 3, 5), T(), T(1900, 3, 5), "before 1900-03-05"},
        {MakeDate(5, 1712, 3), T(), T(1712, 2, 30), "before 1712-03"},
        {MakeDate(5, 0), T(), T(9998, 12, 31), "before without year"},
        {MakeDate(6, 1900, 12), T(1901, 1, 1), T(), "after 1900-12"},
        {MakeDate(6, 1900), T(1901, 1, 1), T(), "after 1900"},
        {MakeDate(6, 1900, 5), T(1900, 6, 1), T(), "after 1900-05"},
        {MakeDate(6, 1900, 12, 24), T(1900, 12, 24), T(), "after 1900-12-24"},
        {MakeDate(6, 0), T(1, 1, 1), T(), "after without year"},
        {MakeDate(1, 0), T(1, 1, 1), T(9999, 12, 31), "exact without year"},
        {MakeDate(1, 1900, 2), T(1900, 2, 1), T(1900, 2, 28), "1900-02"},
        {MakeDate(3, 1900, 6), T(), T(1900, 6, 30), "to 1900-06"},
        {MakeDate(2, 1900, 6), T(1900, 6, 1), T(), "from 1900-06"},
        {MakeDate(4, 1900, 0, 0, 1905, 6, 0), T(1900, 1, 1), T(1905, 6, 30), "from 1900 to 1905-06"},
        {MakeDate(7, 1900, 0, 0, 1905, 6, 0), T(1900, 1, 1), T(1905, 5, 31), "between 1900 and 1905-06"},
        {MakeDate(7, 1900, 0, 0, 1905, 0, 0), T(1900, 1, 1), T(1904, 12, 31), "between 1900 and 1905"},
        {MakeDate(8, 1850), T(1850, 1, 1), T(1850, 12, 31), "about 1850"},
        {MakeDate(11, 0), T(), T(), "text only"},
        {CDate(), T(), T(), "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.date.GetEarliestDay(s), c.early) << Show(c.date.GetEarliestDay(s));
        EXPECT_EQ(c.date.GetLatestDay(s), c.late) << Show(c.date.GetLatestDay(s));
    }
}

TEST(DateBounds, DifferenceHelpers)
{
    CDateDifference d;
    // "At least" has kind 2. The values given are the lower limit, and INT_MAX in the second years
    // and total days marks the open upper end.
    d.SetAtLeast(1, 2, 3, 400);
    EXPECT_EQ(d.m_nKind, 2);
    EXPECT_EQ(d.m_nYears2, INT_MAX);
    EXPECT_EQ(d.m_nTotalDays2, INT_MAX);
    EXPECT_EQ(d.GetMinDays(), 400);
    EXPECT_EQ(d.GetMaxDays(), INT_MAX);
    EXPECT_EQ(d.GetMinYears(), 1);
    EXPECT_EQ(d.GetMaxYears(), INT_MAX);
    // The same object is reused, so this also shows that the INT_MAX left from the call above is
    // cleared. An approximate difference has one value, which serves as both minimum and maximum.
    d.SetApproximate(5, 0, 1, 1827);
    EXPECT_EQ(d.m_nKind, 5);
    EXPECT_EQ(d.m_nYears2, 0);
    EXPECT_EQ(d.GetMinDays(), 1827);
    EXPECT_EQ(d.GetMaxDays(), 1827);
    // Only the kind changes; the 5 years set above stay. Kind 3 reads them as an upper limit, with
    // INT_MIN as the open lower end.
    d.m_nKind = 3;
    EXPECT_EQ(d.GetMinDays(), INT_MIN);
    EXPECT_EQ(d.GetMinYears(), INT_MIN);
    EXPECT_EQ(d.GetMaxYears(), 5);
    // Kind 4 is a range: the first group of fields holds the minimum and the second the maximum.
    d.m_nKind = 4;
    d.m_nYears2 = 7;
    d.m_nTotalDays2 = 2600;
    EXPECT_EQ(d.GetMinYears(), 5);
    EXPECT_EQ(d.GetMaxYears(), 7);
    EXPECT_EQ(d.GetMaxDays(), 2600);
    // A kind that is not known gives 0 for both limits, whatever the fields hold.
    d.m_nKind = 9;
    EXPECT_EQ(d.GetMinDays(), 0);
    EXPECT_EQ(d.GetMaxDays(), 0);
    d.Clear();
    EXPECT_EQ(d.m_nKind, 0);
    EXPECT_EQ(d.m_nYears, 0);
    EXPECT_EQ(d.m_nTotalDays2, 0);
    EXPECT_EQ(d.GetMinDays(), 0);
}

TEST(DateBounds, Difference)
{
    const CCalendarSwedish s;
    const struct {
        CDate a, b;
        int32_t kind;
        // Years, months, days and total days of the first group, then the same of the second. An
        // empty list expects zeros throughout, as in the rows of kind 0 where no difference can be
        // given.
        int32_t v[8];
        const char* what;
    } cases[] = {
        {MakeDate(1, 1950, 6, 15), MakeDate(1, 1900, 6, 15), 1, {50, 0, 0, 18262, 0, 0, 0, 0}, "exact"},
        {MakeDate(1, 1900, 6, 15), MakeDate(1, 1950, 6, 15), 1, {-50, 0, 0, -18262, 0, 0, 0, 0}, "exact, other side"},
        {MakeDate(1, 1950), MakeDate(1, 1900), 4, {49, 0, 1, 17898, 50, 11, 30, 18626}, "years: a range"},
        {MakeDate(1, 1900), MakeDate(1, 1950), 4, {-50, -11, -30, -18626, -49, 0, -1, -17898}, "range, other side"},
        {MakeDate(6, 1950), MakeDate(1, 1900, 6, 15), 2, {50, 6, 17, 18462, INT_MAX, 0, 0, INT_MAX}, "after: at least"},
        {MakeDate(1, 1900, 6, 15), MakeDate(2, 1950), 2, {-49, -6, -17, -18097, INT_MAX, 0, 0, INT_MAX},
         "exact before from"},
        {MakeDate(1, 1950, 6, 15), MakeDate(5, 1900), 2, {50, 5, 15, 18428, INT_MAX, 0, 0, INT_MAX}, "exact after before"},
        {MakeDate(3, 1900), MakeDate(1, 1950, 6, 15), 2, {-49, -5, -15, -18063, INT_MAX, 0, 0, INT_MAX}, "to before exact"},
        {MakeDate(8, 1950), MakeDate(8, 1900), 5, {50, 11, 30, 18626, 0, 0, 0, 0}, "about: approximate"},
        {MakeDate(1, 1950, 6, 15), MakeDate(9, 1900, 6, 15), 5, {50, 0, 0, 18262, 0, 0, 0, 0}, "exact and estimated"},
        {MakeDate(7, 1900, 0, 0, 1905, 0, 0), MakeDate(1, 1850, 1, 1), 4, {50, 0, 0, 18262, 54, 11, 30, 20087},
         "between and exact"},
        {MakeDate(2, 1950), MakeDate(6, 1900), 0, {}, "from and after"},
        {MakeDate(1, 1950), MakeDate(11, 0), 0, {}, "exact and text"},
        {MakeDate(5, 1950), MakeDate(3, 1900), 0, {}, "before and to"},
        {MakeDate(1, 1950), CDate(), 0, {}, "exact and empty"},
        {MakeDate(6, 1950), MakeDate(1, 1960, 1, 1), 0, {}, "after, but the other lies later"},
        {MakeDate(1, 1753, 2, 18), MakeDate(1, 1700, 1, 1), 0, {}, "no Swedish day number"},
        {MakeDate(1, 1712, 3, 1), MakeDate(1, 1712, 2, 28), 1, {0, 0, 3, 3, 0, 0, 0, 0}, "over 1712-02-30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The difference is the first date minus the second. For 1950 and 1900 the smallest span
        // runs from 1900-12-31 to 1950-01-01, 17898 days, and the largest from 1900-01-01 to
        // 1950-12-31, 18626 days. Swapping the dates negates both limits and exchanges them, so
        // the lower one still comes first. Two "about" years give only the largest span, with kind
        // 5. From 28 February to 1 March 1712 it is 3 days, since the Swedish February had a 29th
        // and a 30th.
        const CDateDifference d = c.a.GetDifference(s, c.b);
        EXPECT_EQ(d.m_nKind, c.kind);
        const int32_t got[8] = {d.m_nYears,  d.m_nMonths,  d.m_nDays,  d.m_nTotalDays,
                                d.m_nYears2, d.m_nMonths2, d.m_nDays2, d.m_nTotalDays2};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(got[i], c.v[i]) << "field " << i;
    }
}

TEST(DateSortKey, Keys)
{
    CDate text = MakeDate(11, 0);
    text.SetText(QStringLiteral("abc"));
    CDate longText;
    longText.SetText(QStringLiteral("a text longer than twenty-three"));
    const struct {
        CDate date;
        // A dated key has two halves, each with the year plus 100000 in eight digits, then two
        // digits each for month and day. Year 1905 becomes 00101905 and -2000 becomes 00098000, so
        // negative years sort correctly as text. Where one side is open, the second half holds a
        // year far outside the real range: 10000 for "from", 10001 for "after", -10000 for "to"
        // and -10001 for "before".
        const char* key;
    } cases[] = {
        {MakeDate(1, 1905, 3, 7), "001019050307001019050307"},
        {MakeDate(2, 1905), "001019050000001100000000"},
        {MakeDate(6, 1905), "001019051231001100010000"},
        {MakeDate(6, 1905, 2), "001019050231001100010000"},
        {MakeDate(6, 1905, 2, 3), "001019050203001100010000"},
        {MakeDate(3, 1905, 5), "001019050500000900000000"},
        {MakeDate(5, 1905), "001019050000000899990000"},
        {MakeDate(7, 1900, 5, 0, 1901), "001019000500001019010000"},
        {MakeDate(4, 1900, 0, 0, 1905, 6, 30), "001019000000001019050630"},
        {MakeDate(8, -2000, 1, 1), "000980000101000980000101"},
        {MakeDate(9, 0), "001000000000001000000000"},
        {MakeDate(10, 1850, 5, 2), "001018500502001018500502"},
        // A month or day beyond two digits (not from the date input) keeps
        // all its digits.
        {MakeDate(1, 1905, 123, 7), "00101905123070010190512307"},
        {MakeDate(3, 1905, 200), "0010190520000000900000000"},
        {MakeDate(4, 1900, 1, 250, 1905, 6, 30), "0010190001250001019050630"},
        {CDate(), "zzzzzzzzzzzzzzzzzzzzzzzz"},
        {text, "yabc                    "},
        {longText, "ya text longer than twenty-three"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.date.GetSortKey(), QString::fromLatin1(c.key)) << c.key;
        // The length of 24 is required only where it can hold: text up to 23 characters fits after
        // the leading y, and the rows with a three-digit month or day expect longer keys.
        if ((c.date.GetKind() != CDate::TextOnly || c.date.GetText().size() <= 23) && std::strlen(c.key) == 24) {
            EXPECT_EQ(c.date.GetSortKey().size(), 24);
        }
    }
}

TEST(DateSortKey, PlainTextOrderIsTimeOrder)
{
    // Text keys start with y and empty ones with z, so they follow all dated keys, which start
    // with a digit here.
    CDate text;
    text.SetText(QStringLiteral("okänt"));
    // Each date's key sorts before the next one's.
    const CDate ordered[] = {
        MakeDate(5, -44),         MakeDate(1, -44, 3, 15), MakeDate(5, 1905),     MakeDate(3, 1905),
        MakeDate(1, 1905),        MakeDate(7, 1905, 0, 0, 1906), MakeDate(2, 1905), MakeDate(1, 1905, 3, 7),
        MakeDate(6, 1905, 3, 7),  MakeDate(6, 1905, 3),    MakeDate(6, 1905),     MakeDate(1, 1906),
        text,                 CDate(),
    };
    // Comparing neighbours is enough, because the order is transitive. With the same first date
    // the second half decides: before, to, exact, between, from. "After" fills missing parts with
    // 12 and 31, so after 1905-03-07 precedes after 1905-03 (0331), which precedes after 1905
    // (1231).
    for (size_t i = 0; i + 1 < std::size(ordered); ++i)
        EXPECT_LT(ordered[i].GetSortKey(), ordered[i + 1].GetSortKey()) << i;
}
