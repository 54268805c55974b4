/*
 * Checks the name day texts the Swedish almanac gives for a date, and what a search for a feast
 * name finds. Shown starts from a calendar date and goes through the day number and the almanac,
 * while Table reads the record of a given table day directly. Comparing the two shows which table
 * day the almanac chose. Both join the texts into one string with red ones marked, so a single
 * comparison covers order, spelling and colour.
 */
#include "AlmanacDouble.h"

#include "almanac/AlmanacSwedish.h"
#include "almanac/tables/NameDayTables.h"
#include "dates/Calendar.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Tolvhus;
using AlmanacTest::Str;

namespace {

class NameDays : public ::testing::Test {
protected:
    CAlmanacSwedish m_almanac{new CCalendarSwedish};

    // The day's texts joined, each red one marked with a leading "*".
    QString Shown(int32_t y, uint32_t m, uint32_t d, bool canonical = false) const
    {
        const int32_t day = m_almanac.DateToDayNumber({y, m, d});
        // Without this check a mistyped date that gives day number 0 could pass as a day without
        // names.
        EXPECT_NE(day, 0) << y << "-" << m << "-" << d;
        QStringList shown;
        for (const CAlmanacText& t : m_almanac.GetNameDayTexts(day, canonical))
            shown << (t.m_nRed ? QStringLiteral("*") : QString()) + Str(t.m_text);
        // No texts and one empty black text both come out as an empty string. Where the difference
        // matters, count the texts, as is done for 10 June 1590.
        return shown.join(QLatin1Char('|'));
    }

    // The texts of a table day for a year, read straight from the record.
    QString Table(int32_t y, int32_t m, int32_t d) const
    {
        // The texts are asked for in the period's spelling, the same mode as Shown's default, so
        // the two strings can be compared.
        QStringList shown;
        for (const CAlmanacText& t : GetNameDayRecord(m, d)->GetTexts(m_almanac, y, false))
            shown << (t.m_nRed ? QStringLiteral("*") : QString()) + Str(t.m_text);
        return shown.join(QLatin1Char('|'));
    }
};

} // namespace

TEST_F(NameDays, ExamplesOfTheMonthTables)
{
    const struct {
        int32_t y;
        uint32_t m, d;
        // True asks for the name's standard form, false for the spelling of the year: 1 April 1702
        // gives "Hugo" or "Hiego".
        bool canonical;
        const char16_t* shown;
    } cases[] = {
        {1700, 1, 1, false, u"*Christi Omsk."},
        {1700, 1, 1, true, u"*Nyårsdagen"},
        {1950, 1, 1, false, u"*Nyårsdagen"},
        {1992, 1, 6, false, u"*Trettondedag Jul"},
        {2001, 1, 6, false, u"Baltsar|Kasper|Melker"},
        {1990, 1, 25, false, u"Paulus|Paul|Paula"},
        {1753, 2, 2, false, u"Mar. Kyrk."},
        {1893, 3, 12, false, u"VIKTORIA"},
        {2022, 3, 12, false, u"Viktoria|Regina"},
        {1702, 4, 1, false, u"Hiego"},
        {1702, 4, 1, true, u"Hugo"},
        {2026, 4, 1, false, u"Harald|Hervor"},
        {1660, 5, 3, false, u"*† upfundne"},
        {1590, 6, 10, false, u""},
        {1590, 6, 10, true, u""},
        {1753, 7, 2, false, u"Mariæ Besökelse"},
        {1753, 7, 1, false, u"*Mariæ Besökelse"},
        {1753, 9, 30, false, u"*Mich. Dag"},
        {1745, 12, 24, false, u"ADAM|EVA"},
        {1745, 12, 24, true, u"Adam|Eva"},
        {1850, 12, 25, false, u"*Jul:Dag"},
        // February around the leap day.
        {1704, 2, 24, false, u"Skottdagen"},
        {1704, 2, 25, false, u"*Matthias"},
        {1704, 2, 29, false, u"Romanus"},
        {1712, 2, 29, false, u"Romanus"},
        {1712, 2, 30, false, u"Victorinus"},
        {1712, 2, 30, true, u"Viktor"},
        {1700, 2, 24, false, u"*Mattias"},
        {1900, 2, 24, false, u"Matthias"},
        {2004, 2, 24, false, u"Mattias|Mats"},
        {2004, 2, 29, false, u"Skottdagen"},
        // Days and years without sourced names.
        {1669, 5, 16, false, u""},
        {1499, 1, 1, false, u""},
        {2027, 6, 1, false, u""},
        {2027, 1, 1, false, u""},
        {2010, 2, 2, false, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(c.y, c.m, c.d, c.canonical), QString::fromUtf16(c.shown))
            << c.y << "-" << c.m << "-" << c.d << (c.canonical ? " canonical" : "");

    // 10 June 1590: one text, black and empty, in either mode.
    const CAlmanacTexts nameless = m_almanac.GetNameDayTexts(m_almanac.DateToDayNumber({1590, 6, 10}), true);
    // The joined string can't tell this single empty text from none at all, so the count is
    // checked before the text is read.
    ASSERT_EQ(nameless.GetCount(), 1u);
    EXPECT_EQ(nameless[0].m_nRed, 0);
    EXPECT_EQ(nameless[0].m_text.GetLength(), 0);
    // The empty row for 2010 is no exception: 2 February shows no name in the whole span from 2001
    // to 2026.
    for (int32_t y = 2001; y <= 2026; ++y)
        EXPECT_EQ(Shown(y, 2, 2), QString()) << y;
}

TEST_F(NameDays, LeapYearsBefore2000ReadFebruaryOneTableDayEarlier)
{
    // The calendar day against the table day it shows.
    const struct {
        // In a leap year before 2000 the 24th is the leap day and later days read one table day
        // back, so 25 February 1996 shows the table's 24th. The 23rd is not moved. In 2000 and
        // 2004, and in years without a leap day, such as 1700 and 1997, the numbers agree.
        int32_t y;
        uint32_t day;
        int32_t tableDay;
    } cases[] = {
        {1996, 25, 24}, {1996, 26, 25}, {1996, 29, 28}, {1712, 25, 24}, {1712, 29, 28}, {1712, 30, 29},
        {1996, 23, 23}, {1997, 24, 24}, {1997, 28, 28}, {2000, 24, 24}, {2000, 28, 28}, {2004, 25, 25},
        {1700, 28, 28},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(c.y, 2, c.day), Table(c.y, 2, c.tableDay)) << c.y << "-02-" << c.day;
    // The 24th has no table day of its own in 1996: the 23rd reads 23 and the 25th reads 24. It
    // shows the leap day's text instead.
    EXPECT_EQ(Shown(1996, 2, 24), QStringLiteral("Skottdagen"));
    EXPECT_EQ(Shown(2000, 2, 29), QStringLiteral("Skottdagen"));
    // 2028 lies beyond the last year of the tables, 2026, and still gets the text, so it doesn't
    // come from a year span.
    EXPECT_EQ(Shown(2028, 2, 29), QStringLiteral("Skottdagen"));
    EXPECT_NE(Shown(2000, 2, 24), QStringLiteral("Skottdagen"));
    // The table's 29th serves only 30 February 1712.
    EXPECT_EQ(Table(1712, 2, 29), QStringLiteral("Victorinus"));
    // For ordinary leap years this record is empty, so 29 February must get its text elsewhere:
    // from the table's 28th in 1996, from the leap day in 2004.
    for (int32_t y : {1711, 1713, 1996, 2004})
        EXPECT_EQ(Table(y, 2, 29), QString()) << y;
}

TEST_F(NameDays, NameOccurrencesIncludeTheNameDays)
{
    // Candlemas: three fixed days, the name day of 2 February, feast code 7.
    const AlmanacNameInfoType info = m_almanac.FindNameOccurrences(MakeStringType(u"Kyndelsmässodagen"));
    const CAlmanacOccurrences& found = info.m_occurrences;
    // Three fixed days at 0 to 2, a name day at 3 and a movable one at the end. The tests by index
    // rely on that order: fixed days, name days, then movable feasts.
    ASSERT_GE(found.GetCount(), 6u);
    // The fixed day of 2 February, then the name day of 2 February.
    EXPECT_EQ(found[2].m_nMonth, 2);
    EXPECT_EQ(found[2].m_nDay, 2);
    // The first year tells the two entries for 2 February apart: this one is the fixed day that
    // starts in 1993.
    EXPECT_EQ(found[2].m_entry.m_nFirstYear, 1993);
    EXPECT_EQ(found[3].m_nMovable, 0);
    EXPECT_EQ(found[3].m_nMonth, 2);
    EXPECT_EQ(found[3].m_nDay, 2);
    EXPECT_EQ(found[found.GetCount() - 1].m_nMovable, 1);
    const CArray<StringType<char16_t>> spellings = info.GetSpellings();
    // "Mar. Kyrk." is what 2 February 1753 shows in the period's spelling, so a search by the
    // modern name must list it among the older forms.
    bool hasMarKyrk = false;
    for (const StringType<char16_t>& s : spellings)
        hasMarKyrk |= Str(s) == QStringLiteral("Mar. Kyrk.");
    EXPECT_TRUE(hasMarKyrk);
}
