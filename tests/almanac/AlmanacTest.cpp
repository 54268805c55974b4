/*
 * Pins what the Swedish and Danish almanacs answer for names, headings, week numbers, leap days,
 * name searches and moon phases. An almanac is built on a calendar created with new, or on null,
 * and is asked by index, by date or by day number, so tests convert their dates through a calendar
 * first. Moon phases are read after PrepareYear for the year in question, and 4 means no phase.
 * Strings pass through Str to be compared as QString.
 */
#include "AlmanacDouble.h"

#include "almanac/AlmanacDanish.h"
#include "almanac/AlmanacNameList.h"
#include "almanac/AlmanacSwedish.h"
#include "almanac/AlmanacTables.h"
#include "dates/Calendar.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tolvhus;
using AlmanacTest::Str;

namespace {

int32_t Swedish(int32_t y, uint32_t m, uint32_t d)
{
    static const CCalendarSwedish calendar;
    return calendar.DateToDayNumber({y, m, d});
}

} // namespace

// Months count from 1, weekdays from 0 for Sunday to 6 for Saturday. An index outside the range
// gives an empty string, but a month outside it gives a null name-day record, which a caller must
// test for.
TEST(AlmanacSwedish, FixedAnswers)
{
    CAlmanacSwedish almanac(new CCalendarSwedish);
    EXPECT_EQ(Str(almanac.GetCountryName()), QStringLiteral("Sverige"));
    EXPECT_EQ(almanac.GetMinDate(), CCalendarDate(1585, 1, 1));
    EXPECT_EQ(almanac.GetMaxDate(), CCalendarDate(2026, 12, 31));
    EXPECT_EQ(almanac.GetTimeZoneOffset(), 1);
    EXPECT_EQ(Str(almanac.GetMonthName(1)), QStringLiteral("Januari"));
    EXPECT_EQ(Str(almanac.GetMonthName(12)), QStringLiteral("December"));
    EXPECT_EQ(Str(almanac.GetMonthAbbreviation(10)), QStringLiteral("Okt"));
    EXPECT_TRUE(almanac.GetMonthName(13).IsEmpty());
    EXPECT_EQ(Str(almanac.GetWeekdayName(6)), QStringLiteral("Lördag"));
    EXPECT_EQ(Str(almanac.GetWeekdayAbbreviation(0)), QStringLiteral("Sö"));
    EXPECT_TRUE(almanac.GetWeekdayName(7).IsEmpty());
    EXPECT_TRUE(almanac.GetWeekdayAbbreviation(-1).IsEmpty());
    EXPECT_EQ(Str(almanac.GetCanonicalName(0)), QStringLiteral("Abbe"));
    EXPECT_TRUE(almanac.GetCanonicalName(-1).IsEmpty());
    EXPECT_EQ(almanac.FormatYear(-44), QStringLiteral("44 fKr"));
    // February's name-day records lie side by side with room for 30 days, since the Swedish
    // February had 30 days in 1712: day 30 is 29 records after day 1.
    EXPECT_EQ(almanac.GetNameDay(2, 30), almanac.GetNameDay(2, 1) + 29);
    EXPECT_EQ(almanac.GetNameDay(13, 1), nullptr);
}

// A heading depends on the year as well as the index, and bad arguments are treated differently: a
// bad month falls back to January's heading, while a bad weekday or a year outside the almanac
// gives an empty string.
TEST(AlmanacSwedish, HeadingsFollowTheYear)
{
    CAlmanacSwedish almanac(new CCalendarSwedish);
    EXPECT_EQ(Str(almanac.GetMonthHeading(1, 1928)), QStringLiteral("Januari - Torsmånad"));
    EXPECT_EQ(Str(almanac.GetMonthHeading(1, 1929)), QStringLiteral("Januari - Torsmånad"));
    for (int month : {0, 13, -1})
        EXPECT_EQ(Str(almanac.GetMonthHeading(month, 1700)), QStringLiteral("Januarius - Thorsmånad")) << month;
    for (int year : {1584, 2027}) {
        for (int month = 1; month <= 12; ++month)
            EXPECT_TRUE(almanac.GetMonthHeading(month, year).IsEmpty()) << month << " " << year;
        for (int weekday = 0; weekday <= 6; ++weekday)
            EXPECT_TRUE(almanac.GetWeekdayHeading(weekday, year).IsEmpty()) << weekday << " " << year;
    }
    // The spelling changes between the two years of each pair. 1749 and 1750 are neighbours, so
    // they fix the exact year of the switch for Saturday.
    EXPECT_EQ(Str(almanac.GetWeekdayHeading(3, 1670)), QStringLiteral("Onszdag"));
    EXPECT_EQ(Str(almanac.GetWeekdayHeading(3, 1700)), QStringLiteral("Onsdag"));
    EXPECT_EQ(Str(almanac.GetWeekdayHeading(6, 1749)), QStringLiteral("Lögerdag"));
    EXPECT_EQ(Str(almanac.GetWeekdayHeading(6, 1750)), QStringLiteral("Lördag"));
    EXPECT_TRUE(almanac.GetWeekdayHeading(7, 1800).IsEmpty());
    EXPECT_TRUE(almanac.GetWeekdayHeading(-1, 1800).IsEmpty());
    EXPECT_EQ(Str(almanac.GetMonthHeading(9, 1974)), QStringLiteral("September "));
}

// From 1973 weeks run Monday to Sunday and week 1 holds the year's first Thursday, as in ISO 8601.
// Through 1972 the number is 0 and a week ends on Saturday.
TEST(AlmanacSwedish, WeekNumbersFrom1973)
{
    CAlmanacSwedish almanac(new CCalendarSwedish);
    for (int32_t day = Swedish(1972, 1, 1); day <= Swedish(1972, 12, 31); ++day)
        ASSERT_EQ(almanac.GetWeekNumber(day), 0);
    // Days near New Year may lie in a week of the neighbouring year. 1 January 2021 is a Friday
    // and still in week 53 of 2020, so week 1 starts on Monday 4 January; 31 December 2024 is a
    // Tuesday and already in week 1 of 2025.
    const struct {
        int32_t y;
        uint32_t m, d;
        int week;
    } cases[] = {{1973, 1, 1, 1},   {2024, 12, 31, 1}, {2021, 1, 1, 53}, {2021, 1, 4, 1},  {2020, 12, 31, 53},
                 {2022, 1, 2, 52},  {2026, 12, 31, 53}, {2004, 12, 31, 53}, {2005, 1, 2, 53}, {2008, 12, 29, 1},
                 {1973, 12, 31, 1}, {2010, 6, 15, 24}};
    for (const auto& c : cases)
        EXPECT_EQ(almanac.GetWeekNumber(Swedish(c.y, c.m, c.d)), c.week) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_FALSE(almanac.HasWeekNumbers(Swedish(1972, 12, 31)));
    EXPECT_TRUE(almanac.HasWeekNumbers(Swedish(1973, 1, 1)));
    EXPECT_EQ(almanac.GetLastDayOfWeek(Swedish(1972, 12, 31)), 6);
    EXPECT_EQ(almanac.GetLastDayOfWeek(Swedish(1973, 1, 1)), 0);
}

// The leap day is 24 February in 1996 but 29 February in 2000. With the 24th inserted, the days
// after it in that February count as shifted; with the 29th at the end, the 25th stays where it
// was.
TEST(AlmanacSwedish, LeapDays)
{
    CAlmanacSwedish almanac(new CCalendarSwedish);
    EXPECT_TRUE(almanac.IsLeapDay({1996, 2, 24}));
    EXPECT_FALSE(almanac.IsLeapDay({1997, 2, 24}));
    EXPECT_FALSE(almanac.IsLeapDay({1996, 2, 29}));
    EXPECT_TRUE(almanac.IsLeapDay({2000, 2, 29}));
    EXPECT_FALSE(almanac.IsLeapDay({2000, 2, 24}));
    EXPECT_FALSE(almanac.IsLeapDay({1700, 2, 24})); // no leap day in 1700
    EXPECT_TRUE(almanac.IsShiftedByLeapDay({1996, 2, 25}));
    EXPECT_TRUE(almanac.IsShiftedByLeapDay({1712, 2, 30}));
    EXPECT_FALSE(almanac.IsShiftedByLeapDay({1996, 2, 24}));
    EXPECT_FALSE(almanac.IsShiftedByLeapDay({2000, 2, 25}));

    auto texts = [&](int32_t y, uint32_t m, uint32_t d) {
        std::vector<QString> shown;
        for (const CAlmanacText& t : almanac.GetNameDayTexts(Swedish(y, m, d), false))
            shown.push_back(Str(t.m_text));
        return shown;
    };
    const std::vector<QString> leap = {QStringLiteral("Skottdagen")};
    EXPECT_EQ(texts(1996, 2, 24), leap);
    EXPECT_EQ(texts(2000, 2, 29), leap);
    // The leap day still gets its text in 2028, although 1 June 2027 below has none: the last year
    // with name days does not bound it.
    EXPECT_EQ(texts(2028, 2, 29), leap);
    EXPECT_EQ(texts(1704, 2, 24), leap);
    EXPECT_NE(texts(2000, 2, 24), leap);
    EXPECT_TRUE(texts(1499, 6, 1).empty());
    EXPECT_TRUE(texts(2027, 6, 1).empty());
    const CAlmanacTexts skottdagen = almanac.GetNameDayTexts(Swedish(1996, 2, 24), true);
    ASSERT_EQ(skottdagen.GetCount(), 1u);
    EXPECT_EQ(skottdagen[0].m_nRed, 0);
    EXPECT_EQ(skottdagen[0].m_nCanonical, 0);
}

// Without a calendar, day queries give empty lists, 0, null or false, and PrepareYear must accept
// this state too. Day 2451545 is 1 January 2000, so 2451550 is 6 January, a new moon, yet the
// answer stays 4.
TEST(AlmanacSwedish, WithoutCalendarEverythingIsEmpty)
{
    CAlmanacSwedish almanac(nullptr);
    EXPECT_EQ(almanac.GetNameDayTexts(2451545, false).GetCount(), 0u);
    EXPECT_EQ(almanac.GetFeastTexts(2451545, false).GetCount(), 0u);
    EXPECT_EQ(almanac.GetFixedDays(2451545).GetCount(), 0u);
    EXPECT_EQ(almanac.GetMovableFeasts(2451545).GetCount(), 0u);
    EXPECT_EQ(almanac.GetWeekNumber(2451545), 0);
    EXPECT_FALSE(almanac.IsLeapDay({2000, 2, 29}));
    EXPECT_EQ(almanac.GetNameDayOf(2451545), nullptr);
    EXPECT_EQ(almanac.DateToDayNumber({2000, 1, 1}), 0);
    EXPECT_TRUE(almanac.FormatYear(2000).isEmpty());
    almanac.PrepareYear(2000);
    EXPECT_EQ(almanac.GetMoonPhase(2451550), 4);
}

namespace {

// The Swedish almanac with two movable feasts of one name, both with notes.
class CTwoFeastsAlmanac : public CAlmanacSwedish {
public:
    CTwoFeastsAlmanac() : CAlmanacSwedish(new CCalendarSwedish) {}
    // Codes above 3 are mapped to the empty last record, so a search that walks the codes never
    // reads past the array and meets only the three named feasts.
    const CAlmanacDay* GetMovableFeast(uint32_t code) const override { return &m_feasts[code > 3 ? 3 : code]; }

private:
    // In these entries 1235 is the number of the canonical name Påskdagen. The first and third
    // feasts carry it; the second has 1234 and must be left out of the search result.
    CAlmanacDay m_feasts[4] = {
        CAlmanacDay(MakeStringType(u"Första."), {CAlmanacSwedishRedName(1600, 1700, 1235, MakeStringType(u"P"))}),
        CAlmanacDay(MakeStringType(u"Ingen."), {CAlmanacSwedishRedName(1600, 1700, 1234)}),
        CAlmanacDay(MakeStringType(u"Andra."), {CAlmanacSwedishRedName(1750, 1800, 1235)}),
        CAlmanacDay(),
    };
};

} // namespace

// The checks count from both ends of the result, because the number of occurrences in between is
// left open.
TEST(AlmanacNameOccurrences, FixedDaysThenNameDaysThenMovableFeasts)
{
    CAlmanacSwedish almanac(new CCalendarSwedish);
    AlmanacNameInfoType info = almanac.FindNameOccurrences(MakeStringType(u"Kyndelsmässodagen"));
    ASSERT_GE(info.m_occurrences.GetCount(), 5u);
    const CAlmanacOccurrences& found = info.m_occurrences;
    // 31 January, 1 February and 2 February of the fixed days first.
    EXPECT_EQ(found[0].m_nMonth, 1);
    EXPECT_EQ(found[0].m_nDay, 31);
    EXPECT_EQ(found[0].m_nMovable, 0);
    EXPECT_EQ(found[1].m_nMonth, 2);
    EXPECT_EQ(found[1].m_nDay, 1);
    EXPECT_EQ(found[2].m_nDay, 2);
    // The two entries of feast code 7 last, with its note.
    const uint32_t n = found.GetCount();
    EXPECT_EQ(found[n - 2].m_nMovable, 1);
    EXPECT_EQ(found[n - 2].m_nMonth, 0);
    EXPECT_EQ(found[n - 1].m_entry.FormatYearRange(), QStringLiteral("1901 - 2026"));
    EXPECT_EQ(info.m_notes, Str(almanac.GetMovableFeast(7)->GetText()));

    // Assigning info replaces what the reference found looks at, so checks on the first search
    // must stay above this line.
    info = almanac.FindNameOccurrences(MakeStringType(u"Påskdagen"));
    ASSERT_EQ(info.m_occurrences.GetCount(), 7u);
    for (const CAlmanacOccurrence& o : info.m_occurrences)
        EXPECT_EQ(o.m_nMovable, 1);
    EXPECT_TRUE(info.m_notes.startsWith(QStringLiteral("Påskdagen infaller")));

    EXPECT_EQ(almanac.FindNameOccurrences(MakeStringType(u"Annandag Påsk")).m_occurrences.GetCount(), 5u);
    // Only a whole, exactly written name matches: neither the lower-case form of the canonical
    // Abbe nor the shortened Påskdage finds anything.
    info = almanac.FindNameOccurrences(MakeStringType(u"abbe"));
    EXPECT_EQ(info.m_occurrences.GetCount(), 0u);
    EXPECT_TRUE(info.m_notes.isEmpty());
    EXPECT_EQ(almanac.FindNameOccurrences(MakeStringType(u"Påskdage")).m_occurrences.GetCount(), 0u);
}

// The second feast's note "Ingen." is absent from the result, so a feast adds its note only when
// one of its entries matches the name.
TEST(AlmanacNameOccurrences, NotesOfTwoFeastsAreSeparatedByABlankLine)
{
    const CTwoFeastsAlmanac almanac;
    const AlmanacNameInfoType info = almanac.FindNameOccurrences(MakeStringType(u"Påskdagen"));
    EXPECT_EQ(info.m_notes, QStringLiteral("Första.\r\n\r\nAndra."));
    ASSERT_EQ(info.m_occurrences.GetCount(), 2u);
    EXPECT_EQ(Str(info.m_occurrences[0].m_entry.m_periodForm), QStringLiteral("P"));
    EXPECT_EQ(info.m_occurrences[1].m_entry.m_nFirstYear, 1750);
}

// Five forms become three spellings: the second Abbe is an exact duplicate, the empty form is
// skipped, and Aaron, added last, sorts first. Abbe and abbe differ only in case and both stay.
TEST(AlmanacNameOccurrences, SpellingsAreDistinctAndSortedWithoutCase)
{
    CAlmanacOccurrences occurrences;
    for (const char16_t* form : {u"Abbe", u"abbe", u"Abbe", u"", u"Aaron"}) {
        CAlmanacOccurrence o;
        o.m_entry.m_periodForm = StringType<char16_t>(form, static_cast<int32_t>(std::char_traits<char16_t>::length(form)));
        occurrences.Add(o);
    }
    const AlmanacNameInfoType info(QString(), occurrences);
    const CArray<StringType<char16_t>> spellings = info.GetSpellings();
    ASSERT_EQ(spellings.GetCount(), 3u);
    EXPECT_EQ(Str(spellings[0]), QStringLiteral("Aaron"));
    EXPECT_EQ(Str(spellings[1]), QStringLiteral("Abbe"));
    EXPECT_EQ(Str(spellings[2]), QStringLiteral("abbe"));
    // The default occurrence is a movable one without a date.
    EXPECT_EQ(occurrences[99].m_nMovable, 1);
    EXPECT_EQ(occurrences[99].m_nMonth, 0);
}

// The Danish almanac has its own names, but its day records and feasts are empty, so lookups give
// empty lists or an empty record. A null record still marks a month outside the range.
TEST(AlmanacDanish, DanishNamesEmptyTablesAndJulianPhases)
{
    CAlmanacDanish almanac(new CCalendarDanish);
    EXPECT_EQ(Str(almanac.GetCountryName()), QStringLiteral("Danmark"));
    EXPECT_EQ(almanac.GetMinDate(), CCalendarDate(1500, 1, 1));
    EXPECT_EQ(almanac.GetMaxDate(), CCalendarDate(2005, 12, 31));
    EXPECT_EQ(Str(almanac.GetMonthName(3)), QStringLiteral("Marts"));
    EXPECT_EQ(Str(almanac.GetMonthHeading(3, 1700)), QStringLiteral("Marts"));
    EXPECT_EQ(Str(almanac.GetMonthAbbreviation(3)), QStringLiteral("Mar"));
    EXPECT_EQ(Str(almanac.GetWeekdayName(0)), QStringLiteral("Søndag"));
    EXPECT_EQ(Str(almanac.GetWeekdayHeading(6, 1600)), QStringLiteral("Lørdag"));
    EXPECT_EQ(Str(almanac.GetWeekdayAbbreviation(1)), QStringLiteral("Ma"));
    EXPECT_EQ(Str(almanac.GetCanonicalName(0)), QStringLiteral("Abbe"));
    EXPECT_TRUE(almanac.GetCanonicalName(1).IsEmpty());
    EXPECT_FALSE(almanac.IsLeapDay({1996, 2, 24}));

    const CCalendarDanish danish;
    const int32_t leap = danish.DateToDayNumber({1996, 2, 24});
    EXPECT_EQ(almanac.GetNameDayTexts(leap, false).GetCount(), 0u);
    EXPECT_EQ(almanac.GetWeekNumber(leap), 0);
    EXPECT_TRUE(almanac.HasWeekNumbers(leap));
    EXPECT_EQ(almanac.GetFeastTexts(danish.DateToDayNumber({1700, 12, 24}), false).GetCount(), 0u);
    EXPECT_EQ(almanac.GetMovableFeasts(danish.DateToDayNumber({1700, 4, 11})).GetCount(), 0u);
    EXPECT_EQ(almanac.GetFixedDays(danish.DateToDayNumber({1990, 12, 13})).GetCount(), 0u);
    ASSERT_NE(almanac.GetNameDay(12, 31), nullptr);
    EXPECT_TRUE(almanac.GetNameDay(12, 31)->IsEmpty());
    EXPECT_EQ(almanac.GetNameDay(0, 1), nullptr);
    EXPECT_EQ(almanac.FindNameOccurrences(MakeStringType(u"Abbe")).m_occurrences.GetCount(), 0u);

    // The phases of 1650 lie on Julian dates: the Danish year starts ten
    // days after the Swedish reckoning's Gregorian twin, and every phase of
    // its window matches the Swedish almanac's (also Julian then).
    almanac.PrepareYear(1650);
    CAlmanacSwedish swedish(new CCalendarSwedish);
    swedish.PrepareYear(1650);
    int phases = 0;
    for (int32_t day = danish.DateToDayNumber({1650, 1, 1}); day <= danish.DateToDayNumber({1650, 12, 31}); ++day) {
        EXPECT_EQ(almanac.GetMoonPhase(day), swedish.GetMoonPhase(day)) << day;
        phases += almanac.GetMoonPhase(day) != 4;
    }
    // A year holds at least twelve of each of the four phases, 48 in all. Without this count the
    // loop would also pass if both almanacs had answered 4 for every day.
    EXPECT_GE(phases, 48);
    EXPECT_EQ(almanac.GetYear()->GetFirstDay(), CCalendarJulian::ToDayNumber({1650, 1, 1}));
}
