/*
 * Checks the text, colours and layout that the day and event property dialogs build from the
 * Swedish almanac. A dialog gets its almanac and its day or name first, and then Create(). LinesOf
 * then turns a rich edit into lines of formatted runs, which the tests compare by text, red flag,
 * bold and size. One test leaves the dialogs out and works on lists of occurrences, their sort and
 * their merging. The expected years and spellings are those of the almanac's data, so a change
 * there must be followed here.
 */
#include "RichTextLines.h"

#include "almanac/AlmanacNameInfo.h"
#include "almanac/AlmanacSwedish.h"
#include "almanac/CalendarDayPropertiesDialog.h"
#include "almanac/CalendarEventPropertiesDialog.h"
#include "foundation/Screens.h"
#include "tests/common/WindowChecks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>

using namespace Tolvhus;
using AlmanacTest::FindLine;
using AlmanacTest::Line;
using AlmanacTest::LinesOf;

namespace {

// The dialogs take a pointer to the fixture's almanac. They are locals of a helper or a test body
// and so end before it does, and gtest builds a new fixture for each test, so no test sees
// another's almanac.
class AlmanacDialogs : public ::testing::Test {
protected:
    // The dialog ends with this call. The returned lines can outlive it because they hold their
    // own strings and flags, not pointers into the document.
    std::vector<Line> History(const CCalendarDate& date, bool modern = false)
    {
        CCalendarDayPropertiesDialog dialog;
        Open(dialog, date, modern);
        return LinesOf(dialog.GetHistory());
    }
    void Open(CCalendarDayPropertiesDialog& dialog, const CCalendarDate& date, bool modern = false)
    {
        // Almanac, day and name mode are all set before Create(), and the text is read only after
        // it. Keep this order in new tests.
        dialog.SetAlmanac(&m_almanac);
        dialog.SetDayNumber(m_almanac.DateToDayNumber(date));
        dialog.SetModernNames(modern);
        dialog.Create();
    }
    // The history's lines after "Svenska almanackan:", each with its red flag.
    std::vector<std::pair<QString, bool>> Runs(const CCalendarDate& date, bool modern = false)
    {
        const std::vector<Line> lines = History(date, modern);
        std::vector<std::pair<QString, bool>> runs;
        const int start = FindLine(lines, QStringLiteral("Svenska almanackan:"));
        // A missing heading gives -1. The index then starts at 0, but the test on start ends the
        // loop at once, so the caller gets an empty list and not the whole text.
        for (size_t i = size_t(start + 1); start >= 0 && i < lines.size(); ++i)
            if (!lines[i].Text().isEmpty())
                runs.emplace_back(lines[i].Text(), lines[i].AnyRed());
        return runs;
    }

    CAlmanacSwedish m_almanac{new CCalendarSwedish};
};

// Each run is its years, a tab, and the texts with a space after each one, so the expected strings
// end in a space. A run of a single year shows that year once, as in 1700.
TEST_F(AlmanacDialogs, TheDayHistoryListsRunsOfEqualTextsStepsOverMissingDaysAndJoinsModernForms)
{
    // 24 February, opened on a year without a leap day; 1753 has no 24
    // February in the Swedish calendar and does not break 1701-1767.
    const std::vector<std::pair<QString, bool>> expected = {
        {QStringLiteral("1585 - 1597\tMatthias "), true},   {QStringLiteral("1598 - 1626\tMat: Ap: "), true},
        {QStringLiteral("1627 - 1699\tMatthias "), true},   {QStringLiteral("1700\tMattias "), true},
        {QStringLiteral("1701 - 1767\tMatthias "), true},   {QStringLiteral("1768 - 1771\tMatthiæ D. "), true},
        {QStringLiteral("1772\tMatthie d. "), true},        {QStringLiteral("1900\tMatthias "), false},
        {QStringLiteral("2001 - 2026\tMattias Mats "), false},
    };
    // The year 2025 only chooses the day: the history still goes back to 1585.
    EXPECT_EQ(Runs({2025, 2, 24}), expected);
    const std::vector<std::pair<QString, bool>> modern = {
        {QStringLiteral("1585 - 1772\tMattias "), true},
        {QStringLiteral("1900\tMattias "), false},
        {QStringLiteral("2001 - 2026\tMattias Mats "), false},
    };
    // With modern names the seven red runs from 1585 to 1772 all read "Mattias" and become one.
    // 1900 stays apart, since the years on both sides of it have no run, and it is black as well.
    EXPECT_EQ(Runs({2025, 2, 24}, true), modern);
    // The years before it are a part of the history, not a run.
    const std::vector<Line> lines = History({2025, 2, 24});
    // An ASSERT leaves the test when it fails, so the fixed indices below are not read from a
    // shorter list.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].Text(), QString());
    EXPECT_EQ(lines[1].Text(), QStringLiteral("Medeltida kalendarier:"));
    EXPECT_TRUE(lines[1].runs.front().bold);
    EXPECT_EQ(lines[2].Text(), QStringLiteral("Mathie apostoli"));
}

TEST_F(AlmanacDialogs, LeapDaysAndTheDaysTheyShiftShowOnlyTheEmptyFirstLine)
{
    // In 1996 the leap day is the 24th, so the 26th is a shifted day and its history is empty. The
    // same 26th in 1995, a common year, has a history.
    const struct {
        CCalendarDate date;
        bool empty;
    } cases[] = {
        {{1996, 2, 24}, true},  // the leap day before 2000
        {{1996, 2, 26}, true},  // shifted by it
        {{1996, 2, 29}, true},
        {{2024, 2, 29}, true},  // the leap day from 2000
        {{2024, 2, 24}, false}, // from 2000 the 24th is an ordinary day
        {{1995, 2, 26}, false},
    };
    for (const auto& c : cases) {
        // The trace is one number, such as 199624 for 24 February 1996. The month can be left out
        // because all cases are in February.
        SCOPED_TRACE(c.date.m_nYear * 100 + int(c.date.m_nDay));
        CCalendarDayPropertiesDialog dialog;
        Open(dialog, c.date);
        EXPECT_EQ(dialog.GetHistory()->GetText().isEmpty(), c.empty) << dialog.GetHistory()->GetText().toStdString();
    }
}

TEST_F(AlmanacDialogs, ADayWithoutALatinNameHasNoMedievalSection)
{
    // The first day of the tables whose record has names but no Latin name.
    CCalendarDate plain;
    // Month 0 in plain means that nothing is found yet, and both loops stop as soon as it changes.
    // Days end at 28 so that the date exists in 2025 whatever the month, which keeps 29 February
    // out.
    for (uint32_t month = 1; month <= 12 && plain.m_nMonth == 0; ++month)
        for (uint32_t day = 1; day <= 28 && plain.m_nMonth == 0; ++day)
            if (const CAlmanacDay* record = m_almanac.GetNameDay(int32_t(month), int32_t(day));
                record && record->GetText().IsEmpty() && record->GetEntryCount() > 0)
                plain = CCalendarDate(2025, month, day);
    ASSERT_NE(plain.m_nMonth, 0u) << "every day of the tables has a Latin name";
    const std::vector<Line> lines = History(plain);
    EXPECT_EQ(FindLine(lines, QStringLiteral("Medeltida kalendarier:")), -1);
    EXPECT_EQ(FindLine(lines, QStringLiteral("Svenska almanackan:")), 1);
}

TEST_F(AlmanacDialogs, TheSheetShowsTheDayInRedOnSundaysAndRedDays)
{
    const struct {
        CCalendarDate date;
        const char* heading;
        const char* week;     // null: no week line
        // Null leaves the weekday's text unchecked, but the colour of its line is still compared.
        const char* weekday;
        bool red;
    } cases[] = {
        {{2025, 2, 2}, "Februari 2025", "v 5", "Söndag", true},   // a Sunday
        {{2025, 1, 6}, "Januari 2025", "v 2", "Måndag", true},    // Trettondedag Jul is red
        {{2025, 2, 24}, "Februari 2025", "v 9", "Måndag", false}, // no red text
        {{1972, 3, 6}, "Mars 1972", nullptr, nullptr, false},     // no week numbers before 1973
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        CCalendarDayPropertiesDialog dialog;
        Open(dialog, c.date, true);
        const std::vector<Line> lines = LinesOf(dialog.GetSheet());
        // The highest index used below is day + 1, which is 3 when there is a week line, so four
        // lines are needed.
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[0].Text(), QString::fromUtf8(c.heading));
        EXPECT_TRUE(lines[0].runs.front().bold);
        // The week line pushes the rest down by one. For 2 February 2025 the lines are heading, "v
        // 5", "2", "Söndag", so the number is at 2. For 6 March 1972 the number follows the
        // heading, at 1.
        const size_t day = c.week ? 2 : 1;
        if (c.week) {
            EXPECT_EQ(lines[1].Text(), QString::fromUtf8(c.week));
        }
        EXPECT_EQ(lines[day].Text(), QString::number(c.date.m_nDay));
        EXPECT_EQ(lines[day].runs.front().points, 40);
        // The number and the weekday share one colour. 6 January 2025 is a Monday and still red,
        // so the flag can't come from the weekday alone.
        EXPECT_EQ(lines[day].AnyRed(), c.red);
        if (c.weekday) {
            EXPECT_EQ(lines[day + 1].Text(), QString::fromUtf8(c.weekday));
        }
        EXPECT_EQ(lines[day + 1].AnyRed(), c.red);
    }
    // The names on one line, the feasts one a line, each red as its text.
    CCalendarDayPropertiesDialog dialog;
    Open(dialog, {2025, 2, 24});
    const std::vector<Line> monday = LinesOf(dialog.GetSheet());
    // On the sheet two spaces part the names and none follows the last, unlike the history's
    // "Mattias Mats " for the same day.
    EXPECT_NE(FindLine(monday, QStringLiteral("Mattias  Mats")), -1);
    CCalendarDayPropertiesDialog candlemas;
    Open(candlemas, {2025, 2, 2});
    const std::vector<Line> sunday = LinesOf(candlemas.GetSheet());
    // Heading, week, number, weekday, names and two feasts make seven. The exact count matters
    // because the empty names line is found only by its place.
    ASSERT_EQ(sunday.size(), 7u);
    EXPECT_EQ(sunday[4].Text(), QString()); // no names that year: the line stays
    EXPECT_EQ(sunday[5].Text(), QStringLiteral("Kyndelsmässodagen"));
    EXPECT_FALSE(sunday[5].AnyRed()); // the fixed day
    EXPECT_TRUE(sunday[6].AnyRed());  // the movable feast
}

TEST_F(AlmanacDialogs, TheDialogGrowsToItsTextWithinTheWorkArea)
{
    CCalendarDayPropertiesDialog dialog;
    Open(dialog, {2025, 2, 24});
    QWidget* history = dialog.GetHistory();
    QWidget* close = dialog.GetDlgItem(Platform::IDOK);
    ASSERT_NE(close, nullptr);
    // The box must be at least as tall as its text needs, or part of the history would be out of
    // sight.
    EXPECT_GE(history->height(), CalendarRichEditHeight(dialog.GetHistory()));
    // bottom() is the last row inside a rectangle: a box at y 10 with height 20 ends at 29.
    // Greater than bottom() therefore means that the button starts below the box without overlap.
    EXPECT_GT(close->y(), history->geometry().bottom());
    EXPECT_LE(close->geometry().bottom(), dialog.height());
    // Halving odd widths rounds down, so the two centres may differ by one pixel.
    EXPECT_NEAR(close->x() + close->width() / 2, dialog.width() / 2, 1);
    EXPECT_GT(history->y(), dialog.GetSheet()->geometry().bottom());

    // A text taller than the work area: the dialog stops at the work area
    // and the text box gives up the rest.
    const QRect work = GetWorkAreaOfWindow(&dialog);
    // The height asked for exceeds the work area by 500 before the sheet and the button are even
    // counted, so the dialog can't fit and the limit has to act.
    FitCalendarDialog(&dialog, history, work.height() + 500, close);
    EXPECT_LE(dialog.height(), work.height());
    EXPECT_EQ(dialog.y(), work.top());
    // The button must stay inside the shortened dialog, or the user could not reach it.
    EXPECT_LE(close->geometry().bottom(), dialog.height());
}

TEST_F(AlmanacDialogs, EventPropertiesOfEasterDay)
{
    CCalendarEventPropertiesDialog dialog;
    dialog.SetAlmanac(&m_almanac);
    dialog.SetName(MakeStringType(u"Påskdagen"));
    dialog.Create();
    const std::vector<Line> lines = LinesOf(dialog.GetText());
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1].Text(), QStringLiteral("Påskdagen"));
    EXPECT_TRUE(lines[1].runs.front().bold);
    EXPECT_TRUE(lines[1].runs.front().red);
    EXPECT_EQ(lines[1].runs.front().points, 12);
    // A tab parts the years from the kind of day. "Rörlig helgdag" stands for a red movable day; a
    // black one reads "Rörlig dag", as Fettisdagen shows from 1687.
    EXPECT_EQ(lines[3].Text(), QStringLiteral("1585 - 2026\tRörlig helgdag"));
    EXPECT_FALSE(lines[3].runs.front().red); // the years never
    // The first run, the years, is black, so the red found here must come from a later run of the
    // same line.
    EXPECT_TRUE(lines[3].AnyRed());
    EXPECT_EQ(lines[5].Text().left(23), QStringLiteral("Påskdagen infaller förs"));
    const int other = FindLine(lines, QStringLiteral("Andra beteckningar:"));
    ASSERT_NE(other, -1);
    std::vector<QString> forms;
    // Everything after the heading counts as a spelling, so this section has to be the last in the
    // text.
    for (size_t i = size_t(other) + 1; i < lines.size(); ++i)
        if (!lines[i].Text().isEmpty())
            forms.push_back(lines[i].Text());
    const std::vector<QString> expected = {QStringLiteral("Paschedagh"), QStringLiteral("Påschedagh"),
                                           QStringLiteral("Påsk Dag"),   QStringLiteral("Påske Dag"),
                                           QStringLiteral("Påskedag"),   QStringLiteral("Påskedagh")};
    // The order is compared too. The forms stand by character code: "Påske Dag" comes before
    // "Påskedag" because a space sorts before a letter.
    EXPECT_EQ(forms, expected);
}

TEST_F(AlmanacDialogs, EventPropertiesJoinTouchingSpansOnOneDateOnly)
{
    // Hugo stands on 1 April 1691-1701, 1702 and 1703-1750: one line.
    CCalendarEventPropertiesDialog dialog;
    dialog.SetAlmanac(&m_almanac);
    dialog.SetName(MakeStringType(u"Hugo"));
    dialog.Create();
    const std::vector<Line> lines = LinesOf(dialog.GetText());
    // The spans join by name and not by spelling: the almanac shows "Hiego" for 1 April 1702, and
    // the line still runs unbroken from 1691 to 1750.
    EXPECT_NE(FindLine(lines, QStringLiteral("1691 - 1750\t1 April")), -1);
    EXPECT_FALSE(lines[1].AnyRed());
    // Fettisdagen: red until 1686, black after; never joined across.
    CCalendarEventPropertiesDialog fat;
    fat.SetAlmanac(&m_almanac);
    fat.SetName(MakeStringType(u"Fettisdagen"));
    fat.Create();
    const std::vector<Line> fatLines = LinesOf(fat.GetText());
    EXPECT_NE(FindLine(fatLines, QStringLiteral("1585 - 1686\tRörlig helgdag")), -1);
    // 1686 and 1687 touch, but the red flags differ, so two lines remain.
    EXPECT_NE(FindLine(fatLines, QStringLiteral("1687 - 2026\tRörlig dag")), -1);
    EXPECT_TRUE(fatLines[1].AnyRed()); // red when any occurrence is
}

TEST_F(AlmanacDialogs, ANameFoundNowhereShowsOnlyItsNameLine)
{
    // An unknown name, a known name in the wrong case and an empty one. The second shows that the
    // search tells "påskdagen" from "Påskdagen".
    for (const char16_t* name : {u"Ingenting", u"påskdagen", u""}) {
        CCalendarEventPropertiesDialog dialog;
        dialog.SetAlmanac(&m_almanac);
        // The loop variable is a pointer and no longer carries the literal's size, so the length
        // is counted here. It is 0 for the empty name.
        dialog.SetName(MakeStringType(name, int32_t(std::char_traits<char16_t>::length(name))));
        dialog.Create();
        EXPECT_EQ(dialog.GetText()->GetText().trimmed(), QString::fromUtf16(name));
    }
    CCalendarEventPropertiesDialog withoutAlmanac;
    withoutAlmanac.SetName(MakeStringType(u"Hugo"));
    withoutAlmanac.Create();
    // Without an almanac not even the name line appears.
    EXPECT_TRUE(withoutAlmanac.GetText()->GetText().isEmpty());
}

// Month 0 makes the occurrence movable. The default number gives both sides of a merge case the
// same name, so only years, place and colour can keep them apart.
CAlmanacOccurrence Occurrence(int16_t first, int16_t last, uint8_t red, int32_t month, int32_t day, int32_t number = 7)
{
    CAlmanacOccurrence o;
    o.m_entry = CAlmanacName(first, last, red, number, {});
    o.m_nMonth = month;
    o.m_nDay = day;
    o.m_nMovable = month == 0 ? 1 : 0;
    return o;
}

TEST(AlmanacOccurrences, TheExchangeSortIsNotStableAndMergingJoinsOnlyOnePlace)
{
    CAlmanacOccurrences sorted;
    sorted.Add(Occurrence(1600, 1600, 0, 1, 1, 1)); // A
    sorted.Add(Occurrence(1600, 1600, 0, 1, 1, 2)); // B
    sorted.Add(Occurrence(1500, 1500, 0, 1, 1, 3)); // C
    // Exchanging A and C turns A B C into C B A, and the equal years of B and A leave it so. A
    // stable sort would give C A B, numbers 3, 1, 2.
    sorted.SortByFirstYear();
    EXPECT_EQ(sorted[0].m_entry.m_nNameNumber, 3);
    EXPECT_EQ(sorted[1].m_entry.m_nNameNumber, 2);
    EXPECT_EQ(sorted[2].m_entry.m_nNameNumber, 1);

    // Spans join when the second starts no later than the year after the first ends: 1701 and 1702
    // touch, while 1700 and 1702 leave 1701 uncovered.
    const struct {
        CAlmanacOccurrence a, b;
        uint32_t count;
    } cases[] = {
        {Occurrence(1585, 1701, 0, 3, 5), Occurrence(1702, 1900, 0, 3, 5), 1}, // touching
        {Occurrence(1585, 1800, 1, 0, 0), Occurrence(1700, 1900, 1, 0, 0), 1}, // overlapping, movable
        {Occurrence(1585, 1700, 0, 3, 5), Occurrence(1702, 1900, 0, 3, 5), 2}, // a gap
        {Occurrence(1585, 1701, 0, 3, 5), Occurrence(1702, 1900, 0, 3, 6), 2}, // another date
        {Occurrence(1585, 1701, 0, 3, 5), Occurrence(1702, 1900, 1, 3, 5), 2}, // another red flag
    };
    for (const auto& c : cases) {
        CAlmanacOccurrences list;
        list.Add(c.a);
        list.Add(c.b);
        list.MergeRanges();
        ASSERT_EQ(list.GetCount(), c.count);
        if (c.count == 1) {
            // The joined entry takes the earliest first year and the latest last year, also for
            // 1585-1800 with 1700-1900.
            EXPECT_EQ(list[0].m_entry.m_nFirstYear, 1585);
            EXPECT_EQ(list[0].m_entry.m_nLastYear, 1900);
        }
    }
    // A copy keeps the order and leaves the original alone.
    CAlmanacOccurrences copy(sorted);
    copy.MergeRanges();
    EXPECT_EQ(sorted.GetCount(), 3u);
    // The entry of 1500 doesn't touch those of 1600, so merging leaves it first and unchanged.
    EXPECT_EQ(copy[0].m_entry.m_nNameNumber, 3);
}

TEST_F(AlmanacDialogs, Screenshots)
{
    // Only the saving is checked, not the picture: an empty returned string fails the test.
    CCalendarDayPropertiesDialog day;
    Open(day, {2025, 2, 24});
    EXPECT_FALSE(OvlTest::SavedScreenshot(day, QStringLiteral("almanac-day-properties.png")).isEmpty());
    CCalendarEventPropertiesDialog event;
    event.SetAlmanac(&m_almanac);
    event.SetName(MakeStringType(u"Påskdagen"));
    event.Create();
    EXPECT_FALSE(OvlTest::SavedScreenshot(event, QStringLiteral("almanac-event-properties.png")).isEmpty());
}

} // namespace
