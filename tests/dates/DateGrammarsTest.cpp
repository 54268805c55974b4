/*
 * Matches typed texts against the date grammars and checks two things: the alternative returned
 * and the fields left in the global g_dateParseResult. Since each match reports through that one
 * global, its fields are checked before the next match runs. The texts are the shared examples
 * rendered in each format, forms peculiar to one format, and garbage that must give -1 in all of
 * them. Matching does not judge the calendar or the order of a range, so 1900-02-31 counts as a
 * match here.
 */
#include "dates/DateGrammars.h"

#include "tests/dates/DateExamples.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tolvhus;
using namespace OvlDateTest;

namespace {

// Makes a string of a zero-terminated buffer, so that EXPECT_EQ compares the contents and not two
// pointers.
std::u16string Str(const char16_t* text)
{
    return text;
}

// Uses EXPECT throughout, so one run shows each field that differs. For a refused text the
// expected values are zero and empty, which also catches fields left over from an earlier match.
void ExpectResult(const ExpectedMatch& e)
{
    const DateParseResultType& r = g_dateParseResult;
    EXPECT_EQ(r.m_nYear, e.date1.year);
    EXPECT_EQ(r.m_nMonth, e.date1.month);
    EXPECT_EQ(r.m_nDay, e.date1.day);
    EXPECT_EQ(r.m_nYear2, e.date2.year);
    EXPECT_EQ(r.m_nMonth2, e.date2.month);
    EXPECT_EQ(r.m_nDay2, e.date2.day);
    EXPECT_EQ(Str(r.m_szEra), e.era);
    EXPECT_EQ(Str(r.m_szEra2), e.era2);
    EXPECT_EQ(Str(r.m_szText), e.text);
}

} // namespace

TEST(DateGrammarsTest, EveryFormatHasElevenAlternatives)
{
    for (int32_t format = 0; format < DateInputFormatCount; ++format) {
        // The equal count lets an example state one alternative, 0 to 10, for all formats.
        EXPECT_EQ(GetDateInputParser(format).GetCount(), 11u);
        EXPECT_TRUE(GetDateInputParser(format).SkipsBlanks());
    }
    // Comparing addresses shows that a format number out of range gets the very parser of format
    // 0, not just a similar one.
    EXPECT_EQ(&GetDateInputParser(7), &GetDateInputParser(0));
    EXPECT_EQ(&GetDateInputParser(-1), &GetDateInputParser(0));
    EXPECT_NE(&GetDateInputParser(1), &GetDateInputParser(0));
}

// The examples written in every input format match the stated alternative
// with the stated fields (as typed: years without sign, eras as words).
TEST(DateGrammarsTest, ExamplesMatchInEveryFormat)
{
    for (int32_t format = 0; format < DateInputFormatCount; ++format) {
        for (const DateExample& example : DateExamples()) {
            const std::u16string text = example.Render(format);
            SCOPED_TRACE("format " + std::to_string(format) + ": " + Narrow(text));
            // A wrong alternative ends the test here, as its fields would mean little; the trace
            // names the format and text.
            ASSERT_EQ(MatchDateInput(format, View(text)), example.alternative);
            ExpectResult(example.Expected());
        }
    }
}

// Forms that only one format has.
TEST(DateGrammarsTest, FormatSpecificForms)
{
    struct Case {
        int32_t format;
        std::u16string text;
        int32_t alternative;
        DateParts date1 = {};
        std::u16string era = u"";
    };
    // In format 1 a single number after the year is the month, so 1900 12/ gives month 12 and 1900
    // 13/ is refused, while in 1900 12/5 the 12 is the day. Format 6 needs 4, 6 or 8 digits: 190,
    // 19000 and 1900051 fail, and so does 190000 with its month 00.
    const Case cases[] = {
        {0, u"1900-5", 0, {1900, 5, 0}},
        {0, u"1900-5-", 0, {1900, 5, 0}},
        {0, u"1900-", 0, {1900, 0, 0}},
        {0, u" 1900 -5 -  12 ", 0, {1900, 5, 12}},
        {0, u"1900-13-01", -1},
        {0, u"1900-02-31", 0, {1900, 2, 31}},
        {0, u"1900--5", -1},
        {1, u"1900 12/5", 0, {1900, 5, 12}},
        {1, u"1900 5", 0, {1900, 5, 0}},
        {1, u"1900 5/", 0, {1900, 5, 0}},
        {1, u"1900 12/", 0, {1900, 12, 0}},
        {1, u"1900 13/", -1},
        {2, u"5-1900", 0, {1900, 5, 0}},
        {2, u"12-5-1900", 0, {1900, 5, 12}},
        {3, u"12/5 100 f.kr.", 0, {100, 5, 12}, u"f.kr."},
        {3, u"12/51900", -1},
        {3, u"5 1900", 0, {1900, 5, 0}},
        {4, u"12.5.1900", 0, {1900, 5, 12}},
        {4, u"5.1900", 0, {1900, 5, 0}},
        {5, u"1900.5.", 0, {1900, 5, 0}},
        {5, u"1900.", 0, {1900, 0, 0}},
        {5, u"1900.5.12", 0, {1900, 5, 12}},
        {6, u"19000512", 0, {1900, 5, 12}},
        {6, u"190005", 0, {1900, 5, 0}},
        {6, u"1900", 0, {1900, 0, 0}},
        {6, u"190", -1},
        {6, u"19000", -1},
        {6, u"1900051", -1},
        {6, u"0044", 0, {44, 0, 0}},
        {6, u"44", -1},
        {6, u"00440315 fkr", 0, {44, 3, 15}, u"fkr"},
        {6, u"1900 05 12", 0, {1900, 5, 12}},
        {6, u"190000", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("format " + std::to_string(c.format) + ": " + Narrow(c.text));
        ASSERT_EQ(MatchDateInput(c.format, View(c.text)), c.alternative);
        // These rows type one date at most, so the second date, its era and the text must stay
        // empty.
        ExpectResult({c.date1, {}, c.era, u"", u""});
    }
}

TEST(DateGrammarsTest, GarbageIsRefusedInEveryFormat)
{
    // The count of 7 keeps the zero unit in 1900\0 x; without it the string would end there and
    // match as 1900. Tabs are not blanks, and digits of other scripts are not digits here. The
    // very long texts would show a matcher whose stack or running time grows badly with the input.
    const std::u16string garbage[] = {
        u"",
        u"   ",
        u"\t1900",
        u"1900\t",
        u"abc",
        u"o",
        u"fr",
        u"mellan",
        u"(",
        u")",
        u"((x))",
        u"1234567890",
        u"99999999999999999999",
        u"1900 1900 1900",
        u"1900 (",
        u"1900\nabc",
        std::u16string(u"1900\0 x", 7),
        u"\u0645\u0631\u062D\u0628\u0627",
        u"\u65E5\u672C 1900",
        u"\u0661\u0669\u0660\u0660",
        u"\U0001F600",
        std::u16string(1000000, u'9'),
        std::u16string(1000000, u' '),
        std::u16string(200000, u'e'),
        std::u16string(200000, u'-'),
        u"mellan 1900 och " + std::u16string(1000000, u' ') + u"x",
        u"(" + std::u16string(1000000, u'a') + u")",
        u"tolkat 1900 (" + std::u16string(1000000, u'(') + u")",
    };
    for (int32_t format = 0; format < DateInputFormatCount; ++format) {
        for (const std::u16string& text : garbage) {
            // Only the first 40 units go into the trace, so a failure does not print a million
            // characters.
            SCOPED_TRACE("format " + std::to_string(format) + ": " + Narrow(text.substr(0, 40)));
            EXPECT_EQ(MatchDateInput(format, View(text)), -1);
        }
    }
}
