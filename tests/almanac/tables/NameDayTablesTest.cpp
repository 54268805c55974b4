/*
 * Checks the built-in name day tables in two ways. The first test reads two tab-separated data
 * files and compares them with the records, counting entries as well, so that a surplus in the
 * tables is found too. The second needs no files and walks the 31 records of each month for rules
 * about spans, numbers and empty records. Tables and data files have to change together.
 */
#include "almanac/tables/NameDayTables.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <map>
#include <utility>

using namespace Tolvhus;

namespace {

QString Str(StringType<char16_t> text)
{
    // The length is passed, so no terminator is needed. A null pointer with length 0 gives a
    // string that equals an empty one, which is why the tests check the pointer separately.
    return QString(reinterpret_cast<const QChar*>(text.GetData()), text.GetLength());
}

// February counts 29, which makes 366 days in all, the number of rows the Latin file must have.
constexpr int kDaysInTable[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Rows of one of the almanac's data files; a missing file fails the test.
QList<QStringList> ReadData(const QString& name)
{
    QList<QStringList> rows;
    QFile file(OvlTest::AlmanacDataPath(name));
    // The failure is recorded but doesn't stop the test. The empty list does that, in the caller's
    // ASSERT.
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << file.fileName().toStdString() << " is missing";
        return rows;
    }
    QTextStream in(&file);
    // The first line is dropped; rows start with the second.
    in.readLine();
    // Splitting keeps empty fields, so a column holds its index even when those before it are
    // blank.
    while (!in.atEnd())
        rows << in.readLine().split(QLatin1Char('\t'));
    return rows;
}

} // namespace

TEST(NameDayTables, EqualTheNameDayDataRowForRow)
{
    const QList<QStringList> rows = ReadData(QStringLiteral("namedays.tsv"));
    const QList<QStringList> latin = ReadData(QStringLiteral("latin_names.tsv"));
    ASSERT_FALSE(rows.isEmpty() || latin.isEmpty());

    std::map<std::pair<int, int>, int> counts;
    for (const QStringList& row : rows) {
        // The last column read is row[8], so nine are needed.
        ASSERT_GE(row.size(), 9);
        const int month = row[0].toInt(), day = row[1].toInt(), order = row[2].toInt();
        const CAlmanacDay* record = GetNameDayRecord(month, day);
        ASSERT_NE(record, nullptr);
        const QString where = QStringLiteral("%1/%2 #%3").arg(day).arg(month).arg(order);
        // The order counts from 1. An order of 0 becomes 4294967295 as unsigned and fails here,
        // before it could be used as an index.
        ASSERT_LT(uint32_t(order - 1), record->GetEntryCount()) << where.toStdString();
        const CAlmanacName& entry = record->GetEntries()[order - 1];
        EXPECT_EQ(entry.m_nFirstYear, row[3].toInt()) << where.toStdString();
        EXPECT_EQ(entry.m_nLastYear, row[4].toInt()) << where.toStdString();
        EXPECT_EQ(entry.m_nRed, row[5].toInt()) << where.toStdString();
        EXPECT_EQ(entry.m_nNameNumber, row[6].toInt()) << where.toStdString();
        EXPECT_EQ(Str(entry.m_periodForm), row[8]) << where.toStdString();
        // An entry without a period form must have no buffer at all; the text comparison alone
        // would accept an empty one.
        EXPECT_EQ(entry.m_periodForm.GetData() == nullptr, row[8].isEmpty()) << where.toStdString();
        ++counts[{month, day}];
    }
    // The rows only prove that their own entries exist. Comparing counts also finds entries
    // without a row, since the map gives 0 for a day it has not seen.
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= kDaysInTable[month - 1]; ++day)
            EXPECT_EQ(GetNameDayRecord(month, day)->GetEntryCount(), uint32_t(counts[{month, day}]))
                << day << "/" << month;
    }
    ASSERT_EQ(latin.size(), 366);
    for (const QStringList& row : latin) {
        const CAlmanacDay* record = GetNameDayRecord(row[0].toInt(), row[1].toInt());
        // value(2) gives an empty string when the line has no third column, so a day without a
        // Latin name needs no special case.
        EXPECT_EQ(Str(record->GetText()), row.value(2)) << row[1].toInt() << "/" << row[0].toInt();
        EXPECT_EQ(record->GetText().GetData() == nullptr, row.value(2).isEmpty());
    }
}

TEST(NameDayTables, FactsThatHoldAcrossTheTables)
{
    int nameless = 0;
    for (int month = 1; month <= 12; ++month) {
        const CAlmanacDay* table = AlmanacNameDayMonths(month);
        for (int day = 1; day <= 31; ++day) {
            const CAlmanacDay& record = table[day - 1];
            // The addresses are compared: the lookup must return the record inside the month's
            // table, not a copy of it.
            ASSERT_EQ(GetNameDayRecord(month, day), &record);
            // Each month has 31 records, so February's 30th and 31st can be looked up and come
            // back empty.
            if (day > kDaysInTable[month - 1]) {
                // Past the month's end: an empty record with no buffer.
                EXPECT_TRUE(record.IsEmpty()) << day << "/" << month;
                EXPECT_EQ(record.GetText().GetData(), nullptr);
                EXPECT_EQ(record.GetEntries().GetData(), nullptr);
                continue;
            }
            const CArray<CAlmanacName>& entries = record.GetEntries();
            ASSERT_GE(entries.GetCount(), 1u) << day << "/" << month;
            // Equal capacity and count mean that the arrays carry no spare room.
            EXPECT_EQ(entries.GetCapacity(), entries.GetCount()) << day << "/" << month;
            for (uint32_t i = 0; i < entries.GetCount(); ++i) {
                const CAlmanacName& e = entries[i];
                EXPECT_LE(e.m_nFirstYear, e.m_nLastYear) << day << "/" << month;
                EXPECT_GE(e.m_nFirstYear, 1572);
                EXPECT_LE(e.m_nLastYear, 2026);
                EXPECT_LE(e.m_nRed, 1);
                EXPECT_LT(e.m_nNameNumber, 1729);
                // Number -1 marks an entry without a name. The only one is on 10 June, 1572-1597,
                // which is why that day in 1590 gives an empty text.
                if (e.m_nNameNumber == -1) {
                    ++nameless;
                    EXPECT_EQ(month, 6);
                    EXPECT_EQ(day, 10);
                    EXPECT_EQ(e.m_nFirstYear, 1572);
                    EXPECT_EQ(e.m_nLastYear, 1597);
                    EXPECT_EQ(e.m_periodForm.GetData(), nullptr);
                }
                // Spans start in 1585 or later except on 10 June, the day of the nameless entry.
                if (e.m_nFirstYear < 1585) {
                    EXPECT_EQ(month, 6);
                    EXPECT_EQ(day, 10);
                }
                // No name has two overlapping entries on one day.
                for (uint32_t j = i + 1; j < entries.GetCount(); ++j) {
                    const CAlmanacName& f = entries[j];
                    if (f.m_nNameNumber == e.m_nNameNumber) {
                        // Two spans are apart when one starts after the other ends. 1691-1701 and
                        // 1703-1750 pass; 1691-1701 and 1701-1750 would fail, as they share 1701.
                        EXPECT_TRUE(f.m_nFirstYear > e.m_nLastYear || e.m_nFirstYear > f.m_nLastYear)
                            << day << "/" << month << " name " << e.m_nNameNumber;
                    }
                }
            }
        }
    }
    // Counted over all months, so the loop can't pass by never meeting the nameless entry.
    EXPECT_EQ(nameless, 1);
    // February's 29th: one entry, for 1712.
    const CAlmanacDay* leap = GetNameDayRecord(2, 29);
    ASSERT_EQ(leap->GetEntryCount(), 1u);
    EXPECT_EQ(leap->GetEntries()[0].m_nFirstYear, 1712);
    EXPECT_EQ(leap->GetEntries()[0].m_nLastYear, 1712);
    // No span reaches 2027.
    for (int month = 1; month <= 12; ++month) {
        // Running to 31 in short months does no harm: the records past the end have no entries to
        // visit.
        for (int day = 1; day <= 31; ++day) {
            for (const CAlmanacName& e : GetNameDayRecord(month, day)->GetEntries())
                EXPECT_FALSE(e.AppliesIn(2027));
        }
    }
}
