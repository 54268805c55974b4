/*
 * Fixes the rules of the almanac's records: an entry ties a span of years to a colour, a name
 * number and a period form, and a day holds a list of entries with an optional note. AppliesIn
 * picks the entries of a year, GetText turns one into a text, and GetTexts does both for a whole
 * day. The later tests cover failed allocation and the lookups from month and day to a record.
 */
#include "AlmanacDouble.h"

#include "almanac/tables/AlmanacDay.h"
#include "almanac/tables/NameDayTables.h"
#include "foundation/Exception.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Tolvhus;
using AlmanacTest::CNamesOnlyAlmanac;
using AlmanacTest::Str;

TEST(AlmanacName, YearTestIsInclusiveSigned16BitAndBackwardSpansNeverApply)
{
    const CAlmanacSwedishBlackName entry(1585, 1701, 1, MakeStringType(u"x"));
    EXPECT_FALSE(entry.AppliesIn(1584));
    EXPECT_TRUE(entry.AppliesIn(1585));
    EXPECT_TRUE(entry.AppliesIn(1701));
    EXPECT_FALSE(entry.AppliesIn(1702));
    // A year compared as 16 bits: 1585 + 65536 is 1585 again.
    EXPECT_TRUE(entry.AppliesIn(1585 + 65536));

    // No year is both 1700 or later and 1600 or earlier, so the inclusive test fails everywhere,
    // at the two ends as well.
    const CAlmanacSwedishRedName backwards(1700, 1600, 1, MakeStringType(u"x"));
    for (int year : {1599, 1600, 1650, 1700, 1701})
        EXPECT_FALSE(backwards.AppliesIn(year)) << year;
    // The shortest backward span: the last year is just one before the first.
    const CAlmanacName plain(1650, 1649, 0, 1, {});
    EXPECT_FALSE(plain.AppliesIn(1649));
    EXPECT_FALSE(plain.AppliesIn(1650));
}

TEST(AlmanacName, KindsSetOnlyTheRedFlagAndCopiesArePlainEntries)
{
    // With only a span given, the number is -1, which no name has, and the period form has null
    // data.
    const CAlmanacSwedishBlackName span(1572, 1597);
    EXPECT_EQ(span.m_nRed, 0);
    EXPECT_EQ(span.m_nNameNumber, -1);
    EXPECT_EQ(span.m_periodForm.GetData(), nullptr);
    const CAlmanacSwedishRedName red(1585, 1587, 1194, MakeStringType(u"Ny års Dag"));
    // Copying a red or black kind into a CAlmanacName keeps the base part alone, so the colour has
    // to live in m_nRed and not in the type.
    const CAlmanacName copy(red);
    EXPECT_EQ(typeid(copy), typeid(CAlmanacName));
    EXPECT_EQ(copy.m_nRed, 1);
    EXPECT_EQ(copy.m_nFirstYear, 1585);
    EXPECT_EQ(copy.m_nLastYear, 1587);
    EXPECT_EQ(copy.m_nNameNumber, 1194);
    // The copy points at the same characters, so a text given to an entry must outlive all copies
    // of it. A literal does.
    EXPECT_EQ(copy.m_periodForm.GetData(), red.m_periodForm.GetData());
    const CAlmanacName defaults;
    EXPECT_EQ(defaults.m_nFirstYear, 0);
    EXPECT_EQ(defaults.m_nLastYear, 0);
    EXPECT_EQ(defaults.m_nNameNumber, -1);
}

TEST(AlmanacName, GetTextChoosesPeriodFormOrCanonicalNameAndKeepsRedFlag)
{
    const CNamesOnlyAlmanac almanac;
    const CAlmanacSwedishRedName sunday(1585, 1701, 1510, MakeStringType(u"S. e Nyåhr"));
    CAlmanacText text = sunday.GetText(almanac, false);
    EXPECT_EQ(Str(text.m_text), QStringLiteral("S. e Nyåhr"));
    EXPECT_EQ(text.m_nRed, 1);
    EXPECT_EQ(text.m_nCanonical, 0);
    text = sunday.GetText(almanac, true);
    EXPECT_EQ(Str(text.m_text), QStringLiteral("Söndagen efter Nyår"));
    EXPECT_EQ(text.m_nRed, 1);
    EXPECT_EQ(text.m_nCanonical, 1);

    // No period form: the canonical name in either mode.
    const CAlmanacSwedishBlackName plain(1901, 2026, 964);
    EXPECT_EQ(Str(plain.GetText(almanac, false).m_text), QStringLiteral("Kyndelsmässodagen"));

    // No number and no period form: an empty text that keeps its red flag.
    const CAlmanacName nothing(1572, 1597, 1, -1, {});
    for (bool canonical : {false, true}) {
        text = nothing.GetText(almanac, canonical);
        EXPECT_EQ(text.m_text.GetData(), nullptr);
        EXPECT_EQ(text.m_text.GetLength(), 0);
        EXPECT_EQ(text.m_nRed, 1);
    }
}

TEST(AlmanacName, MergeJoinsTouchingOrOverlappingSpansOnly)
{
    // 1601 follows 1600 directly, so the spans touch and become 1585 to 1650. The flag and the
    // number stay those of the entry merged into; the 0 and 8 of the other are dropped.
    CAlmanacName a(1585, 1600, 1, 7, MakeStringType(u"a"));
    EXPECT_TRUE(a.Merge(CAlmanacName(1601, 1650, 0, 8, {})));
    EXPECT_EQ(a.m_nFirstYear, 1585);
    EXPECT_EQ(a.m_nLastYear, 1650);
    EXPECT_EQ(a.m_nRed, 1);
    EXPECT_EQ(a.m_nNameNumber, 7);

    // 1602 leaves 1601 uncovered, so Merge refuses and changes neither year.
    CAlmanacName b(1585, 1600, 0, 7, {});
    EXPECT_FALSE(b.Merge(CAlmanacName(1602, 1650, 0, 7, {})));
    EXPECT_EQ(b.m_nFirstYear, 1585);
    EXPECT_EQ(b.m_nLastYear, 1600);
    // From the other side, and a span inside another.
    EXPECT_FALSE(b.Merge(CAlmanacName(1500, 1583, 0, 7, {})));
    // 1583 left 1584 open, but 1584 touches 1585, so this time the first year moves down to 1500.
    EXPECT_TRUE(b.Merge(CAlmanacName(1500, 1584, 0, 7, {})));
    EXPECT_EQ(b.m_nFirstYear, 1500);
    // An inner span counts as overlapping: Merge reports success, and the outer years must not
    // shrink.
    EXPECT_TRUE(b.Merge(CAlmanacName(1550, 1560, 0, 7, {})));
    EXPECT_EQ(b.m_nFirstYear, 1500);
    EXPECT_EQ(b.m_nLastYear, 1600);
}

TEST(AlmanacName, FormatYearRange)
{
    EXPECT_EQ(CAlmanacName(1953, 1953, 0, 1, {}).FormatYearRange(), QStringLiteral("1953"));
    EXPECT_EQ(CAlmanacName(1585, 1701, 0, 1, {}).FormatYearRange(), QStringLiteral("1585 - 1701"));
}

TEST(AlmanacDay, GetTextsListsEveryApplyingEntryInOrderWithoutMerging)
{
    const CNamesOnlyAlmanac almanac;
    // In 1650 the first three entries apply and the fourth, which ended in 1600, does not. The
    // second and third have no period form, so they show the names numbered 2 and 0, Abel and
    // Abbe.
    const CAlmanacDay day(MakeStringType(u"Latin"),
                          {CAlmanacSwedishBlackName(1600, 1700, 0, MakeStringType(u"ABBE")),
                           CAlmanacSwedishRedName(1650, 1650, 2), CAlmanacSwedishBlackName(1650, 1800, 0),
                           CAlmanacSwedishBlackName(1500, 1600)});
    EXPECT_EQ(day.GetEntryCount(), 4u);
    EXPECT_EQ(day.GetEntries().GetCapacity(), 4u);

    CAlmanacTexts texts = day.GetTexts(almanac, 1650, false);
    ASSERT_EQ(texts.GetCount(), 3u);
    EXPECT_EQ(Str(texts[0].m_text), QStringLiteral("ABBE"));
    EXPECT_EQ(Str(texts[1].m_text), QStringLiteral("Abel"));
    EXPECT_EQ(texts[1].m_nRed, 1);
    EXPECT_EQ(Str(texts[2].m_text), QStringLiteral("Abbe"));

    texts = day.GetTexts(almanac, 1650, true);
    ASSERT_EQ(texts.GetCount(), 3u);
    EXPECT_EQ(Str(texts[0].m_text), QStringLiteral("Abbe")); // the same name twice
    EXPECT_EQ(Str(texts[2].m_text), QStringLiteral("Abbe"));

    texts = day.GetTexts(almanac, 1590, false);
    ASSERT_EQ(texts.GetCount(), 1u); // the span-only entry: one empty black text
    EXPECT_EQ(texts[0].m_text.GetLength(), 0);
    // One year past 1800, the latest last year in the record.
    EXPECT_EQ(day.GetTexts(almanac, 1801, false).GetCount(), 0u);

    const CAlmanacNames names = day.GetNames();
    ASSERT_EQ(names.GetCount(), 4u);
    EXPECT_EQ(names[1].m_nRed, 1);
    EXPECT_EQ(names[3].m_nNameNumber, -1);
    EXPECT_EQ(names[9].m_nNameNumber, -1); // outside: the default entry
}

TEST(AlmanacDay, EmptyRecordsAllocateNothing)
{
    const CAlmanacDay empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetEntries().GetData(), nullptr);
    const CNamesOnlyAlmanac almanac;
    EXPECT_EQ(empty.GetTexts(almanac, 2000, false).GetCount(), 0u);
    const CAlmanacDay single(CAlmanacSwedishRedName(1, 2, 3));
    EXPECT_EQ(single.GetText().GetLength(), 0);
    EXPECT_EQ(single.GetEntryCount(), 1u);
}

TEST(AlmanacDay, FailedEntryAllocationThrowsCode1AndKeepsTheEntries)
{
    CArray<CAlmanacName> entries;
    entries.SetSize(2, false);
    entries[1] = CAlmanacSwedishRedName(1585, 1600, 5);
    try {
        // If the byte count wrapped around, the request would shrink to a small block and seem to
        // succeed. The largest count that fits is UINT32_MAX divided by the entry size, so one
        // more is the first that does not.
        entries.SetSize(UINT32_MAX / sizeof(CAlmanacName) + 1, false); // beyond 32 bits of bytes
        FAIL() << "no exception";
    } catch (const CException& e) {
        EXPECT_EQ(e.GetCode(), CException::OutOfMemory);
    }
    // The failed call must leave the array as it was, both its count and its contents.
    ASSERT_EQ(entries.GetCount(), 2u);
    EXPECT_EQ(entries[1].m_nNameNumber, 5);
    EXPECT_EQ(entries[1].m_nRed, 1);
}

TEST(AlmanacDay, MonthAndNameDayLookups)
{
    const CAlmanacDay* february = AlmanacNameDayMonths(2);
    ASSERT_NE(february, nullptr);
    EXPECT_EQ(GetNameDayRecord(2, 30), february + 29);
    // 30 February has a record, though an empty one. Null is kept for a month or day out of range,
    // such as 13/1 or 1/32, so a caller has to tell the two apart.
    EXPECT_TRUE(GetNameDayRecord(2, 30)->IsEmpty());
    EXPECT_EQ(GetNameDayRecord(12, 31), AlmanacNameDayMonths(12) + 30);
    for (auto [month, day] : {std::pair{13, 1}, {1, 0}, {0, 1}, {1, 32}, {-1, 5}})
        EXPECT_EQ(GetNameDayRecord(month, day), nullptr) << month << "/" << day;
    EXPECT_EQ(AlmanacNameDayMonths(0), nullptr);
    // The offsets here agree with the day modulo 31: day 31 wraps to the first record, while 30
    // and 4 are used as they are. GetNameDayRecord differs, as it puts day 30 at offset 29.
    EXPECT_EQ(GetMonthDayRecord(february, 31), february);
    EXPECT_EQ(GetMonthDayRecord(february, 30), february + 30);
    EXPECT_EQ(GetMonthDayRecord(february, 4), february + 4);
}
