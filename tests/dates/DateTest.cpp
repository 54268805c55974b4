// The date value: setters, kinds, today, validity, ranges and ordering.
#include "dates/Date.h"
#include "tests/dates/DateTestSupport.h"

#include "foundation/Array.h"

#include <gtest/gtest.h>

#include <QDate>

#include <string_view>

using namespace Tolvhus;
using DateTest::ExpectFields;
using DateTest::MakeDate;


namespace {

// Gives a date of kind 11 whose numbers are all 0, for the cases that need a text without a date.
CDate Text(const QString& text)
{
    CDate date;
    date.SetText(text);
    return date;
}

} // namespace

TEST(Date, SettersOverwriteTheWholeValue)
{
    CDate d;
    ExpectFields(d, 0, 0, 0, 0, 0, 0, 0, QString());
    // One object goes through all the setters, so each must clear what the one before it left.
    // SetInterpreted has to drop the second date set here, and SetAbout has to drop the text of
    // SetInterpreted.
    d.SetBetween(1900, 5, 1, 1901, 6, 2);
    ExpectFields(d, 7, 1900, 5, 1, 1901, 6, 2, QString());
    d.SetInterpreted(1850, 5, 2, QStringLiteral("enligt kyrkboken"));
    ExpectFields(d, 10, 1850, 5, 2, 0, 0, 0, QStringLiteral("enligt kyrkboken"));
    d.SetAbout(-44, 3, 15);
    ExpectFields(d, 8, -44, 3, 15, 0, 0, 0, QString());
    // Not checked by itself: it leaves a first and a second date for SetText to clear.
    d.SetFromTo(1900, 0, 0, 1905, 6, 0);
    d.SetText(QStringLiteral("okänt"));
    ExpectFields(d, 11, 0, 0, 0, 0, 0, 0, QStringLiteral("okänt"));
    d.SetEmpty();
    ExpectFields(d, 0, 0, 0, 0, 0, 0, 0, QString());
    // Numbers are stored untested.
    d.SetExact(1900, 13, 40);
    ExpectFields(d, 1, 1900, 13, 40, 0, 0, 0, QString());

    // The kinds with a single date that the steps above do not set.
    const int32_t kinds[] = {2, 3, 5, 6, 9};
    for (int32_t kind : kinds) {
        const CDate k = MakeDate(kind, 1900, 1, 2);
        ExpectFields(k, kind, 1900, 1, 2, 0, 0, 0, QString());
    }
}

TEST(Date, CopyAndAssign)
{
    CDate a;
    a.SetInterpreted(1850, 5, 2, QStringLiteral("text"));
    CDate b(a);
    ExpectFields(b, 10, 1850, 5, 2, 0, 0, 0, QStringLiteral("text"));
    CDate c;
    // Filled with a range first, so that the assignment must also clear a second date that the
    // source does not have.
    c.SetBetween(1, 2, 3, 4, 5, 6);
    c = a;
    ExpectFields(c, 10, 1850, 5, 2, 0, 0, 0, QStringLiteral("text"));
    // Assigning a date to itself must not lose its text.
    c = c;
    ExpectFields(c, 10, 1850, 5, 2, 0, 0, 0, QStringLiteral("text"));
    CDate d;
    d.SetBetween(1, 2, 3, 4, 5, 6);
    // Copy returns the object it was called on, also when that object is its own source.
    EXPECT_EQ(&d.Copy(d), &d);
    d.Copy(a);
    ExpectFields(d, 10, 1850, 5, 2, 0, 0, 0, QStringLiteral("text"));
}

TEST(Date, ToKindAndLimits)
{
    // Kinds 0 to 11 are kept, and a number on either side of that range becomes 0, the empty kind.
    const struct {
        int32_t in, out;
    } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {11, 11}, {12, 0}, {200, 0}, {INT32_MIN, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CDate::ToKind(c.in), c.out) << c.in;
    ExpectFields(CDate::GetMinDate(), 1, -2000, 1, 1, 0, 0, 0, QString());
    ExpectFields(CDate::GetMaxDate(), 1, 2099, 12, 31, 0, 0, 0, QString());
}

TEST(Date, Today)
{
    const QDate now = QDate::currentDate();
    const CDate today = CDate::Today();
    const CDate& cached = CDate::TodayCached();
    EXPECT_EQ(today.GetKind(), 1);
    EXPECT_EQ(today.GetYear(), now.year());
    EXPECT_EQ(today.GetMonth(), now.month());
    EXPECT_EQ(today.GetDay(), now.day());
    EXPECT_EQ(cached.GetKind(), 1);
    // Comparing addresses shows that both calls give the same object, not two equal ones.
    EXPECT_EQ(&CDate::TodayCached(), &cached);
    EXPECT_EQ(cached.GetYear(), today.GetYear());
}

TEST(Date, IsValidSwedish)
{
    // The Swedish calendar had a February 30 in 1712 and no leap day in 1700, and it went from
    // February 17 to March 1 in 1753, so February 18 of that year is refused. Missing parts switch
    // tests off: with year 0 even month 13 passes, and with month 0 the day 40 passes. In ranges
    // the second date is tested by the same rules as the first, and one bad date is enough to
    // refuse the whole.
    const struct {
        CDate date;
        bool valid;
        const char* what;
    } cases[] = {
        {MakeDate(1, 1712, 2, 30), true, "1712-02-30"},
        {MakeDate(1, 1753, 2, 17), true, "1753-02-17"},
        {MakeDate(1, 1753, 2, 18), false, "1753-02-18"},
        {MakeDate(1, 1700, 2, 29), false, "1700-02-29"},
        {MakeDate(1, 1704, 2, 29), true, "1704-02-29"},
        {MakeDate(1, 1900, 13, 0), false, "month 13"},
        {MakeDate(1, 0, 13, 40), true, "month 13, year 0"},
        {MakeDate(1, 1900, 0, 40), true, "day without month"},
        {MakeDate(1, 1900, 4, 31), false, "1900-04-31"},
        {MakeDate(7, 1900, 1, 1, 1900, 2, 29), false, "second date 1900-02-29"},
        {MakeDate(7, 1900, 1, 1, 0, 2, 31), true, "second date without year"},
        {MakeDate(4, 1900, 1, 1, 1900, 0, 31), true, "second date without month"},
        {MakeDate(4, 1900, 2, 30, 1901, 1, 1), false, "first date 1900-02-30"},
        {Text(QStringLiteral("x")), true, "text only"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.date.IsValidSwedish(), c.valid) << c.what;
}

TEST(Date, RangeOrder)
{
    // A part that is 0 on one side is not compared, so 1900-05-10 to 1900-05 is not reversed.
    // Years compare as signed numbers: -10 to -20 runs backwards. Kind 1 is never reversed,
    // although its year 1901 is greater than its empty second year 0.
    const struct {
        CDate date;
        bool reversed;
        const char* what;
    } cases[] = {
        {MakeDate(7, 1900, 5, 10, 1900, 5, 0), false, "between 1900-05-10 and 1900-05"},
        {MakeDate(4, 1901, 0, 0, 1900, 0, 0), true, "from 1901 to 1900"},
        {MakeDate(4, 1900, 6, 0, 1900, 0, 0), false, "from 1900-06 to 1900"},
        {MakeDate(4, 1900, 6, 1, 1900, 5, 30), true, "from 1900-06-01 to 1900-05-30"},
        {MakeDate(7, 1900, 6, 2, 1900, 6, 1), true, "between 1900-06-02 and 1900-06-01"},
        {MakeDate(7, 1900, 6, 1, 1900, 6, 1), false, "same day"},
        {MakeDate(7, -10, 0, 0, -20, 0, 0), true, "years before Christ"},
        {MakeDate(7, 0, 0, 0, -20, 0, 0), true, "year 0 compared as a number"},
        {MakeDate(1, 1901, 0, 0), false, "not a range"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.date.IsRangeReversed(), c.reversed) << c.what;

    // The same comparison on bare numbers, with the answer turned round: true means in order.
    // Equal dates are in order, and 1900-05 against 1900-05-01 is too, as the missing day decides
    // nothing.
    const struct {
        int y1, m1, d1, y2, m2, d2;
        bool inOrder;
    } order[] = {
        {1900, 0, 0, 1910, 0, 0, true}, {1910, 0, 0, 1900, 0, 0, false}, {1900, 5, 0, 1900, 0, 0, true},
        {1900, 6, 1, 1900, 5, 1, false}, {1900, 5, 2, 1900, 5, 1, false}, {1900, 5, 1, 1900, 5, 1, true},
        {1900, 5, 0, 1900, 5, 1, true},  {1900, 4, 30, 1900, 5, 1, true},
    };
    for (const auto& c : order)
        EXPECT_EQ(CDate::AreInOrder(c.y1, c.m1, c.d1, c.y2, c.m2, c.d2), c.inOrder)
            << c.y1 << "-" << c.m1 << "-" << c.d1 << " " << c.y2 << "-" << c.m2 << "-" << c.d2;
}

TEST(Date, IsDateBefore)
{
    // A new date is of kind 0 and has neither numbers nor text.
    const CDate empty;
    // A missing month or day sorts after a given one, so 1900-01-01 comes before 1900. For the
    // same year an exact date comes before a "from" date. A "before" date precedes even an exact
    // date with a much earlier year: before 1900 sorts ahead of 1500. Dates without numbers come
    // before dated ones, and two texts compare by character code, which puts "Z" before "a".
    // Ranges with the same start are decided by their ends, 1905-12 before 1906-01.
    const struct {
        CDate a, b;
        bool before;
        const char* what;
    } cases[] = {
        {MakeDate(1, 1900, 1, 1), MakeDate(1, 1900), true, "1900-01-01 before 1900"},
        {MakeDate(1, 1900), MakeDate(1, 1900, 1, 1), false, "1900 not before 1900-01-01"},
        {MakeDate(1, 1900), MakeDate(2, 1900), true, "1900 before from 1900"},
        {MakeDate(2, 1900), MakeDate(1, 1900), false, "from 1900 not before 1900"},
        {MakeDate(5, 1900), MakeDate(1, 1500), true, "before 1900 before 1500"},
        {empty, MakeDate(1, 1500), true, "empty before a dated one"},
        {MakeDate(1, 1500), empty, false, "dated one not before empty"},
        {Text(QStringLiteral("abc")), Text(QStringLiteral("abd")), true, "texts"},
        {Text(QStringLiteral("abd")), Text(QStringLiteral("abc")), false, "texts reversed"},
        {Text(QStringLiteral("Z")), Text(QStringLiteral("a")), true, "texts ordinal"},
        {Text(QStringLiteral("abc")), MakeDate(1, 1500), true, "text before a dated one"},
        {empty, empty, false, "two empty dates"},
        {MakeDate(7, 1900, 0, 0, 1905, 12, 0), MakeDate(7, 1900, 0, 0, 1906, 1, 0), true, "ranges by their ends"},
        {MakeDate(7, 1900, 0, 0, 1906, 1, 0), MakeDate(7, 1900, 0, 0, 1905, 12, 0), false, "ranges reversed"},
        {MakeDate(1, 1900, 6, 15), MakeDate(1, 1900, 6, 15), false, "equal days"},
        {MakeDate(1, -44, 3, 15), MakeDate(1, 1, 1, 1), true, "before Christ"},
        {MakeDate(3, 1800), MakeDate(5, 1800), false, "to 1800 and before 1800 end alike"},
    };
    // The order is strict: equal days and two empty dates give false, which a sort needs from its
    // comparison.
    for (const auto& c : cases)
        EXPECT_EQ(IsDateBefore(c.a, c.b), c.before) << c.what;
}

TEST(Date, SetTextFromCharacterArray)
{
    CArray<char16_t> chars;
    // The view ends before the terminating zero of the literal. Looping over the literal itself
    // would add that zero to the array as well.
    for (char16_t c : std::u16string_view(u"Född 1800-talet"))
        chars.Add(c);
    CDate date;
    // Gives the date numbers in all six fields, which SetText must clear.
    date.SetBetween(1, 2, 3, 4, 5, 6);
    date.SetText(chars);
    ExpectFields(date, 11, 0, 0, 0, 0, 0, 0, QString::fromUtf8("Född 1800-talet"));
    // An empty array still makes a text-only date, of kind 11 with empty text, and not an empty
    // date of kind 0.
    date.SetText(CArray<char16_t>());
    ExpectFields(date, 11, 0, 0, 0, 0, 0, 0, QString());
}
