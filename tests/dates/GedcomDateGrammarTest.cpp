/*
 * Matches GEDCOM date values against the date grammar and checks which alternative was taken and
 * what was captured. MatchGedcomDate returns the index of the alternative, or -1, and leaves the
 * captured parts in the global g_gedcomDateResult, where the next match replaces them, so each
 * test reads the fields right after its match. Most values stand in one table that a single test
 * walks through. The other tests cover matching during static initialisation, clearing between
 * matches and very long input.
 */
#include "dates/GedcomDateGrammar.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tolvhus;

namespace {

// A literal given as the argument becomes a temporary string that lives to the end of the full
// expression, so it is still there while the match in the same expression runs.
StringType<char16_t> View(const std::u16string& text)
{
    return StringType<char16_t>(text.data(), static_cast<int32_t>(text.size()));
}

// Makes a string of a zero-terminated field, so that EXPECT_EQ compares the characters and not the
// addresses.
std::u16string Str(const char16_t* text)
{
    return text;
}

// Keeps one byte of each character, which is readable for ASCII only. It serves the failure
// traces, not the comparisons.
std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

// A case names just the fields its value should fill. The rest stay 0 or empty and are compared
// too, so each case also states what must not be captured.
struct GedcomCase {
    std::u16string value;
    // Index of the alternative in the grammar: 0 plain date, 1 FROM, 2 TO, 3 FROM and TO, 4 BEF, 5
    // AFT, 6 BET, 7 ABT, CAL or EST, 8 INT with a phrase, 9 phrase alone. A refused value has -1.
    int32_t alternative;
    int32_t year = 0;
    int32_t day = 0;
    // Keywords are captured in the spelling of the grammar, not as typed: "jan" gives JAN and
    // "(b.c.)" gives (B.C.).
    std::u16string month = u"";
    std::u16string era = u"";
    int32_t year2 = 0;
    int32_t day2 = 0;
    std::u16string month2 = u"";
    std::u16string era2 = u"";
    std::u16string approximation = u"";
    std::u16string qualifier = u"";
    std::u16string qualifier2 = u"";
    std::u16string phrase = u"";
    std::u16string calendar = u"";
    // Filled after an escape for another calendar than the Gregorian. The rest of the value is
    // then kept as text, and year, month and day stay empty.
    std::u16string calendarText = u"";
    std::u16string calendar2 = u"";
};

// Several cases sit on a limit. Day 31 is accepted even in February while 32 is refused, year 3000
// passes and 3001 does not, and a phrase may have 35 characters but not 36. Blanks between the
// parts are optional, as in "12DEC1900", but a tab is not taken as a blank. Refused values name no
// fields, so a failed match must leave all of them empty.
const GedcomCase kCases[] = {
    // Plain dates.
    {.value = u"12 JAN 1900", .alternative = 0, .year = 1900, .day = 12, .month = u"JAN"},
    {.value = u"jan 1900", .alternative = 0, .year = 1900, .month = u"JAN"},
    {.value = u"1900", .alternative = 0, .year = 1900},
    {.value = u"  12   dec    1900  ", .alternative = 0, .year = 1900, .day = 12, .month = u"DEC"},
    {.value = u"12DEC1900", .alternative = 0, .year = 1900, .day = 12, .month = u"DEC"},
    {.value = u"31 FEB 1900", .alternative = 0, .year = 1900, .day = 31, .month = u"FEB"},
    {.value = u"3000", .alternative = 0, .year = 3000},
    {.value = u"0", .alternative = 0},
    // Before Christ.
    {.value = u"44 BC", .alternative = 0, .year = 44, .era = u"BC"},
    {.value = u"44 (B.C.)", .alternative = 0, .year = 44, .era = u"(B.C.)"},
    {.value = u"15 mar 44 bc", .alternative = 0, .year = 44, .day = 15, .month = u"MAR", .era = u"BC"},
    {.value = u"BET 50 BC AND 44 (b.c.)", .alternative = 6, .year = 50, .era = u"BC", .year2 = 44, .era2 = u"(B.C.)"},
    // Approximations.
    {.value = u"ABT 1900", .alternative = 7, .year = 1900, .approximation = u"ABT"},
    {.value = u"CAL 1900", .alternative = 7, .year = 1900, .approximation = u"CAL"},
    {.value = u"est 12 jan 1900", .alternative = 7, .year = 1900, .day = 12, .month = u"JAN", .approximation = u"EST"},
    // Ranges and periods.
    {.value = u"BEF 1900", .alternative = 4, .year = 1900},
    {.value = u"AFT JUN 1900", .alternative = 5, .year = 1900, .month = u"JUN"},
    {.value = u"BET 1900 AND 1910", .alternative = 6, .year = 1900, .year2 = 1910},
    {.value = u"BET 1 MAY 1900 AND 2 JUN 1910", .alternative = 6, .year = 1900, .day = 1, .month = u"MAY",
     .year2 = 1910, .day2 = 2, .month2 = u"JUN"},
    {.value = u"FROM 1900", .alternative = 1, .year = 1900},
    {.value = u"FROM1900", .alternative = 1, .year = 1900},
    {.value = u"FROM ABT 1900", .alternative = 1, .year = 1900, .qualifier = u"ABT"},
    {.value = u"TO EST 1900", .alternative = 2, .year = 1900, .qualifier = u"EST"},
    {.value = u"TO 1900", .alternative = 2, .year = 1900},
    {.value = u"FROM 1900 TO 1910", .alternative = 3, .year = 1900, .year2 = 1910},
    {.value = u"FROM BEF 1 JAN 1900 TO AFT 1910", .alternative = 3, .year = 1900, .day = 1, .month = u"JAN",
     .year2 = 1910, .qualifier = u"BEF", .qualifier2 = u"AFT"},
    // Calendar escapes.
    {.value = u"@#DGREGORIAN@ JAN 1900", .alternative = 0, .year = 1900, .month = u"JAN", .calendar = u"@#DGREGORIAN@"},
    {.value = u"FROM @#DGREGORIAN@ JAN 1900 TO 1910", .alternative = 3, .year = 1900, .month = u"JAN", .year2 = 1910,
     .calendar = u"@#DGREGORIAN@"},
    {.value = u"BET 1900 AND @#dgregorian@ 1910", .alternative = 6, .year = 1900, .year2 = 1910,
     .calendar2 = u"@#DGREGORIAN@"},
    {.value = u"@#DJULIAN@ 12 JAN 1700", .alternative = 0, .calendar = u"@#DJULIAN@", .calendarText = u"12 JAN 1700"},
    {.value = u"@#DHEBREW@ 1 TSH 5600", .alternative = 0, .calendar = u"@#DHEBREW@", .calendarText = u"1 TSH 5600"},
    {.value = u"@#DFRENCH R@ 1 VEND 11", .alternative = 0, .calendar = u"@#DFRENCH R@", .calendarText = u"1 VEND 11"},
    {.value = u"ABT @#DJULIAN@ 1700", .alternative = 7, .approximation = u"ABT", .calendar = u"@#DJULIAN@",
     .calendarText = u"1700"},
    // The calendar text runs to the end of the line, so the TO part lands inside it.
    {.value = u"FROM @#DJULIAN@ 1700 TO 1710", .alternative = 1, .calendar = u"@#DJULIAN@",
     .calendarText = u"1700 TO 1710"},
    {.value = u"BET @#DJULIAN@ 1700 AND 1710", .alternative = -1},
    // Phrases.
    {.value = u"INT 1900 (about 1900)", .alternative = 8, .year = 1900, .phrase = u"about 1900"},
    {.value = u"INT 5 MAY 1900 (Kyrkboken: maj)", .alternative = 8, .year = 1900, .day = 5, .month = u"MAY",
     .phrase = u"Kyrkboken: maj"},
    {.value = u"(stillborn)", .alternative = 9, .phrase = u"stillborn"},
    {.value = u"()", .alternative = 9},
    {.value = u"(" + std::u16string(35, u'x') + u")", .alternative = 9, .phrase = std::u16string(35, u'x')},
    // Refused values.
    {.value = u"(" + std::u16string(36, u'x') + u")", .alternative = -1},
    {.value = u"32 JAN 1900", .alternative = -1},
    {.value = u"3001", .alternative = -1},
    {.value = u"1699/00", .alternative = -1},
    {.value = u"BET 1900", .alternative = -1},
    {.value = u"INT 1900", .alternative = -1},
    {.value = u"(stillborn", .alternative = -1},
    {.value = u"12 JAN", .alternative = -1},
    {.value = u"JANUARY 1900", .alternative = -1},
    {.value = u"-44", .alternative = -1},
    {.value = u"", .alternative = -1},
    {.value = u"   ", .alternative = -1},
    {.value = u"\t1900", .alternative = -1},
    {.value = u"1900 1900", .alternative = -1},
    {.value = u"ABT", .alternative = -1},
    {.value = u"FROM", .alternative = -1},
    {.value = u"1234567890", .alternative = -1},
    {.value = u"\u65E5\u672C 1900", .alternative = -1},
    {.value = u"\u0661\u0669\u0660\u0660", .alternative = -1},
};

// A static initialiser of another file may match before or after the
// grammar's own initialiser has run.
const int32_t s_nMatchedDuringStaticInit = MatchGedcomDate(View(u"12 JAN 1900"));
// Variables of one source file are initialised from top to bottom, so this reads the day left by
// the match just above. It must stay below that line, with no other match in between.
const int32_t s_nDayDuringStaticInit = g_gedcomDateResult.m_nDay;

} // namespace

TEST(GedcomDateGrammarTest, GrammarIsBuiltBeforeUse)
{
    EXPECT_EQ(s_nMatchedDuringStaticInit, 0);
    EXPECT_EQ(s_nDayDuringStaticInit, 12);
    // One for each alternative from 0 to 9, so a grammar that grows or shrinks also affects the
    // numbers in the table.
    EXPECT_EQ(GetGedcomDateParser().GetCount(), 10u);
    EXPECT_TRUE(GetGedcomDateParser().SkipsBlanks());
    EXPECT_EQ(&GetGedcomDateParser(), &GetGedcomDateParser());
}

TEST(GedcomDateGrammarTest, ValuesGiveTheirAlternativeAndFields)
{
    for (const GedcomCase& c : kCases) {
        SCOPED_TRACE(Narrow(c.value));
        // A reference to the global, so it shows the fields of the match that follows although it
        // is bound before it.
        const GedcomDateResultType& r = g_gedcomDateResult;
        // This line also fills the fields compared below. With a wrong alternative the ASSERT ends
        // the test, and the remaining cases are not run.
        ASSERT_EQ(MatchGedcomDate(View(c.value)), c.alternative);
        EXPECT_EQ(r.m_nYear, c.year);
        EXPECT_EQ(r.m_nDay, c.day);
        EXPECT_EQ(Str(r.m_szMonth), c.month);
        EXPECT_EQ(Str(r.m_szEra), c.era);
        EXPECT_EQ(r.m_nYear2, c.year2);
        EXPECT_EQ(r.m_nDay2, c.day2);
        EXPECT_EQ(Str(r.m_szMonth2), c.month2);
        EXPECT_EQ(Str(r.m_szEra2), c.era2);
        EXPECT_EQ(Str(r.m_szApproximation), c.approximation);
        EXPECT_EQ(Str(r.m_szQualifier), c.qualifier);
        EXPECT_EQ(Str(r.m_szQualifier2), c.qualifier2);
        EXPECT_EQ(Str(r.m_szPhrase), c.phrase);
        EXPECT_EQ(Str(r.m_szCalendar), c.calendar);
        EXPECT_EQ(Str(r.m_szCalendarText), c.calendarText);
        EXPECT_EQ(Str(r.m_szCalendar2), c.calendar2);
        // No case fills the second calendar text, so it is compared with an empty string directly
        // instead of through a field of the case.
        EXPECT_EQ(Str(r.m_szCalendarText2), u"");
    }
}

TEST(GedcomDateGrammarTest, EveryUseStartsFromClearedFields)
{
    // Fills the qualifiers and both dates, so that the plain year matched next would show anything
    // left behind.
    ASSERT_EQ(MatchGedcomDate(View(u"FROM BEF 1 JAN 1900 TO AFT 2 FEB 1910 BC")), 3);
    EXPECT_EQ(Str(g_gedcomDateResult.m_szEra2), u"BC");
    ASSERT_EQ(MatchGedcomDate(View(u"1900")), 0);
    EXPECT_EQ(g_gedcomDateResult.m_nYear2, 0);
    EXPECT_EQ(g_gedcomDateResult.m_nDay, 0);
    EXPECT_EQ(Str(g_gedcomDateResult.m_szQualifier), u"");
    EXPECT_EQ(Str(g_gedcomDateResult.m_szEra2), u"");

    // Without clearing, the fields on failed paths are reset by the engine,
    // while fields the failed paths never touch keep what they held.
    ClearGedcomDateResult();
    // Values planted by hand. The parser is then called directly, because MatchGedcomDate would
    // clear them first.
    g_gedcomDateResult.m_nDay = 99;
    g_gedcomDateResult.m_szPhrase[0] = u'x';
    // Day 32 is out of range, so the paths that read a day fail and set it back to 0. A phrase has
    // to follow a "(", which this value lacks, so no path reaches the phrase and its "x" survives.
    EXPECT_EQ(GetGedcomDateParser().Match(View(u"32 JAN 1900")), -1);
    EXPECT_EQ(g_gedcomDateResult.m_nDay, 0);
    EXPECT_EQ(g_gedcomDateResult.m_nYear, 0);
    EXPECT_EQ(Str(g_gedcomDateResult.m_szMonth), u"");
    EXPECT_EQ(Str(g_gedcomDateResult.m_szPhrase), u"x");
}

TEST(GedcomDateGrammarTest, LongGarbageIsRefused)
{
    // Each value must be refused without endless backtracking. Some begin like valid ones and fail
    // late: the phrase and the calendar text are well formed but too long, and the FROM value has
    // a million blanks between TO and the "x" that cannot be a date.
    for (const std::u16string& value :
         {std::u16string(1000000, u'1'), std::u16string(1000000, u' '), std::u16string(100000, u'A'),
          u"(" + std::u16string(1000000, u'x') + u")", u"@#DJULIAN@ " + std::u16string(1000000, u'1'),
          u"FROM 1900 TO" + std::u16string(1000000, u' ') + u"x", std::u16string(100000, u'\u00C5')}) {
        EXPECT_EQ(MatchGedcomDate(View(value)), -1);
    }
}
