/*
 * Checks the almanac's built-in data: the numbered name list, the fixed days, the month and
 * weekday headings and the movable feasts. Checks by year go through Texts, which asks a record
 * for the entries that apply and keeps their text and colour. An entry shows its period form if it
 * has one and otherwise the listed name of its number, so a changed name can alter what the day
 * tables show. Totals are checked beside single texts, and one edit to a table can therefore fail
 * several tests.
 */
#include "AlmanacDouble.h"

#include "almanac/AlmanacNameList.h"
#include "almanac/AlmanacTables.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <set>
#include <vector>

using namespace Tolvhus;
using AlmanacTest::CNamesOnlyAlmanac;
using AlmanacTest::Str;

namespace {

// Owns its text, so it stays valid after the list it was taken from is gone.
struct Shown {
    QString text;
    int red;
};

// Returns the texts in the order of the record's entries. An empty vector means that no entry
// applies in the year, which is not the same as an entry with an empty text. The almanac can be
// shared between calls because it keeps nothing about a year; it is there to supply names by
// number.
std::vector<Shown> Texts(const CAlmanacDay& day, int year, bool canonical = false)
{
    static const CNamesOnlyAlmanac almanac;
    std::vector<Shown> shown;
    for (const CAlmanacText& t : day.GetTexts(almanac, year, canonical))
        shown.push_back({Str(t.m_text), t.m_nRed});
    return shown;
}

// Month and day both count from 1; FixedDaySlot makes the index into the table.
const CAlmanacDay& Fixed(uint32_t month, uint32_t day)
{
    return AlmanacFixedDays()[FixedDaySlot(month, day)];
}

} // namespace

TEST(AlmanacNameList, NumbersAndBounds)
{
    EXPECT_EQ(Str(GetAlmanacName(0)), QStringLiteral("Abbe"));
    EXPECT_EQ(Str(GetAlmanacName(1728)), QStringLiteral("Zenobius"));
    // Valid numbers end at 1728. The numbers just outside, 1729 and -1, give a null text and no
    // error; -1 is also what an entry without a name carries.
    EXPECT_EQ(GetAlmanacName(1729).GetData(), nullptr);
    EXPECT_EQ(GetAlmanacName(-1).GetData(), nullptr);
    EXPECT_EQ(GetAlmanacName(-1).GetLength(), 0);
    EXPECT_EQ(Str(GetAlmanacName(1542)), QStringLiteral("Svenska Flaggans dag och Sveriges Nationaldag"));
    EXPECT_EQ(GetAlmanacName(1542).GetLength(), 45);
    EXPECT_EQ(Str(GetAlmanacName(1460)), QStringLiteral("1:e söndagen efter Påsk"));
    EXPECT_EQ(Str(GetAlmanacName(1506)), QStringLiteral("28:e söndagen efter Trefaldighet"));
    // No name twice, none with blanks at its ends; 1542 is the longest.
    std::set<QString> seen;
    for (int i = 0; i < AlmanacNameCount; ++i) {
        const QString name = Str(GetAlmanacName(i));
        // For a name already in the set, second is false, so the number printed is the later of
        // the two that share it.
        EXPECT_TRUE(seen.insert(name).second) << i;
        EXPECT_EQ(name, name.trimmed()) << i;
        EXPECT_LE(name.size(), 45) << i;
    }
}

TEST(AlmanacNameList, EqualsTheCanonicalNameFile)
{
    QFile file(OvlTest::AlmanacDataPath(QStringLiteral("canonical_names.tsv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString() << " is missing";
    QTextStream in(&file);
    in.readLine(); // header
    // Each line holds a number, a tab and a name, and the numbers must run from 0 without a gap.
    // The loop compares them with its own counter, and the count after it catches a file that ends
    // too early.
    int number = 0;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 2);
        // Stops at the first mismatch, since one dropped line would shift all that follow and fail
        // for each of them.
        ASSERT_EQ(fields[0].toInt(), number);
        ASSERT_EQ(Str(GetAlmanacName(number)), fields[1]) << number;
        ++number;
    }
    EXPECT_EQ(number, AlmanacNameCount);
}

TEST(AlmanacFixedDays, TextsByYear)
{
    struct Case {
        int month, day, year;
        QString text;
        int red;
    };
    const QString flagDay = QStringLiteral("Svenska Flaggans dag och Sveriges Nationaldag");
    // Several pairs lie on the two sides of a change. 6 June has one text in 1982, another in 1983
    // and 2004, and from 2005 a third in red, so a span that is one year too long or too short
    // shows up here.
    const Case cases[] = {
        {1, 13, 2000, QStringLiteral("Tjugondedag Knut"), 0},
        {1, 13, 2001, QStringLiteral("Tjugondedag jul"), 0},
        {6, 6, 1982, QStringLiteral("Svenska Flaggans dag"), 0},
        {6, 6, 1983, flagDay, 0},
        {6, 6, 2004, flagDay, 0},
        {6, 6, 2005, QStringLiteral("Sveriges nationaldag"), 1},
        {2, 1, 1752, QStringLiteral("M. Kyrkog."), 1},
        {1, 31, 1753, QStringLiteral("Mar. Kyrk."), 1},
        {2, 2, 1993, QStringLiteral("Kyndelsmässodagen"), 0},
        {12, 31, 1650, QStringLiteral("Nyåhrsaffton"), 0},
        {12, 31, 1720, QStringLiteral("Nyåhrsafton"), 0},
        {12, 31, 1800, QStringLiteral("Nyårsafton"), 0},
        {12, 26, 1950, QStringLiteral("Den helige Stefanus dag el. Annandag Jul"), 1},
        {12, 26, 1999, QStringLiteral("Annandag Jul"), 1},
        {1, 6, 1993, QStringLiteral("Trettondedag Jul"), 1},
        {5, 1, 1939, QStringLiteral("Första Maj"), 1},
        {12, 13, 1500, QStringLiteral("Luciadagen"), 0},
    };
    for (const Case& c : cases) {
        const auto shown = Texts(Fixed(c.month, c.day), c.year);
        // Has to stop the test on failure, because the next lines read shown[0], which does not
        // exist if no entry applies.
        ASSERT_EQ(shown.size(), 1u) << c.month << "/" << c.day << " " << c.year;
        EXPECT_EQ(shown[0].text, c.text) << c.month << "/" << c.day << " " << c.year;
        EXPECT_EQ(shown[0].red, c.red) << c.month << "/" << c.day << " " << c.year;
    }
    // Both spans of 13 January carry the same number, and canonical names
    // pass over the period form.
    EXPECT_EQ(Texts(Fixed(1, 13), 2001, true)[0].text, QStringLiteral("Tjugondedag Knut"));
    EXPECT_EQ(Fixed(1, 13).GetEntries()[0].m_nNameNumber, Fixed(1, 13).GetEntries()[1].m_nNameNumber);
    // Candlemas only in its single years on 1 February and 31 January.
    for (int year : {1751, 1753})
        EXPECT_TRUE(Texts(Fixed(2, 1), year).empty()) << year;
    for (int year : {1752, 1754})
        EXPECT_TRUE(Texts(Fixed(1, 31), year).empty()) << year;
    // Both dates have a text in 1993, as checked above, so 1992 tests the year just before it.
    EXPECT_TRUE(Texts(Fixed(2, 2), 1992).empty());
    EXPECT_TRUE(Texts(Fixed(1, 6), 1992).empty());
    EXPECT_TRUE(Texts(Fixed(1, 5), 1584).empty());
    // A note belongs to the record and not to an entry, so it is read without a year.
    EXPECT_EQ(Str(Fixed(11, 6).GetText()), QStringLiteral("Började firas under förra hälften av 1800-t."));
}

TEST(AlmanacFixedDays, ShapeOfTheTable)
{
    // Twenty dates carry 28 entries, 8 of them red; only 6 November has a
    // note; nothing applies in 2027; within a slot the spans do not overlap.
    int filled = 0, entries = 0, red = 0, notes = 0;
    for (uint32_t i = 0; i < AlmanacFixedDayCount; ++i) {
        const CAlmanacDay& day = AlmanacFixedDays()[i];
        if (day.GetEntryCount() > 0)
            ++filled;
        if (!day.GetText().IsEmpty())
            ++notes;
        entries += day.GetEntryCount();
        // The lowest 16-bit value lets the first entry pass whatever its year. Each later entry
        // must begin after the one before it has ended, which keeps the spans sorted and gives a
        // date at most one text in a year.
        int16_t lastEnd = INT16_MIN;
        for (const CAlmanacName& e : day.GetEntries()) {
            // The flag is 0 or 1, so adding it up counts the red entries.
            red += e.m_nRed;
            EXPECT_GT(e.m_nFirstYear, lastEnd) << i;
            EXPECT_LE(e.m_nFirstYear, e.m_nLastYear) << i;
            // The number must lead to a listed name even where a period form is shown, as
            // canonical mode passes over the form.
            EXPECT_FALSE(GetAlmanacName(e.m_nNameNumber).IsEmpty()) << i;
            lastEnd = e.m_nLastYear;
        }
        EXPECT_TRUE(Texts(day, 2027).empty()) << i;
    }
    EXPECT_EQ(filled, 20);
    EXPECT_EQ(entries, 28);
    EXPECT_EQ(red, 8);
    EXPECT_EQ(notes, 1);
    // Impossible dates need empty slots of their own. If 31 April shared a slot with 1 May, it
    // would show Första Maj.
    for (auto [month, day] : {std::pair{2, 29}, {2, 30}, {2, 31}, {4, 31}, {6, 31}, {9, 31}, {11, 31}, {1, 1}})
        EXPECT_TRUE(Fixed(month, day).IsEmpty()) << month << "/" << day;
    // January takes slots 0 to 30, so 1 February is slot 31 and 30 February is 31 + 29 = 60.
    EXPECT_EQ(FixedDaySlot(2, 30), 60u);
    EXPECT_EQ(FixedDaySlot(2, 31), 61u);
}

TEST(AlmanacHeadings, EntriesRunWithoutGapsFrom1585To2026)
{
    for (const auto& [table, count] : {std::pair{AlmanacMonthHeadings(), 12}, {AlmanacWeekdayNames(), 7}}) {
        for (int r = 0; r < count; ++r) {
            const CAlmanacDay& record = table[r];
            EXPECT_TRUE(record.GetText().IsEmpty());
            // Holds the year in which the next entry has to begin. After an entry that ends in
            // 1669 it is 1670, so a gap and an overlap both fail the comparison. Ending at 2027
            // proves that the last entry runs through 2026.
            int next = 1585;
            for (const CAlmanacName& e : record.GetEntries()) {
                EXPECT_EQ(e.m_nFirstYear, next) << r;
                EXPECT_EQ(e.m_nRed, 0);
                // Number 0 is Abbe in the name list and says nothing about a heading. Canonical
                // mode would show that name, so headings have to be read by their period forms,
                // and each entry needs one.
                EXPECT_EQ(e.m_nNameNumber, 0);
                EXPECT_FALSE(e.m_periodForm.IsEmpty());
                next = e.m_nLastYear + 1;
            }
            EXPECT_EQ(next, 2027) << r;
        }
    }
    const CAlmanacDay& january = AlmanacMonthHeadings()[0];
    EXPECT_EQ(Texts(january, 1928)[0].text, QStringLiteral("Januari - Torsmånad"));
    EXPECT_EQ(Texts(january, 1929)[0].text, QStringLiteral("Januari - Torsmånad"));
    EXPECT_EQ(Texts(january, 1585)[0].text, QStringLiteral("Ianuarius - Toorsmånat"));
    const auto september = Texts(AlmanacMonthHeadings()[8], 1974);
    // The blank at the end is part of the stored text: September has nine letters, and the length
    // of 10 shows that nothing trimmed it.
    EXPECT_EQ(september[0].text, QStringLiteral("September "));
    EXPECT_EQ(september[0].text.size(), 10);
    // Index 3 is Wednesday and index 6 is Saturday, so the week starts with Sunday at 0. The pairs
    // 1669 and 1670, and 1749 and 1750, test both sides of a change in spelling.
    EXPECT_EQ(Texts(AlmanacWeekdayNames()[3], 1670)[0].text, QStringLiteral("Onszdag"));
    EXPECT_EQ(Texts(AlmanacWeekdayNames()[3], 1669)[0].text, QStringLiteral("Odensdagh"));
    EXPECT_EQ(Texts(AlmanacWeekdayNames()[6], 1749)[0].text, QStringLiteral("Lögerdag"));
    EXPECT_EQ(Texts(AlmanacWeekdayNames()[6], 1750)[0].text, QStringLiteral("Lördag"));
}

TEST(AlmanacMovableFeasts, ShapeOfTheTable)
{
    // 95 records with entries, 383 entries, 329 red, 361 with a period form,
    // 43 notes; record 95 is the only one without entries; every record
    // keeps one name number; no text in 2027.
    int entries = 0, red = 0, forms = 0, notes = 0;
    for (uint32_t code = 0; code < AlmanacMovableFeastCount; ++code) {
        const CAlmanacDay& feast = AlmanacMovableFeasts()[code];
        // Comparing two bools checks both directions: record 95 has no entries, and no other
        // record lacks them.
        EXPECT_EQ(feast.GetEntryCount() == 0, code == 95) << code;
        notes += feast.GetText().IsEmpty() ? 0 : 1;
        for (const CAlmanacName& e : feast.GetEntries()) {
            ++entries;
            red += e.m_nRed;
            forms += e.m_periodForm.IsEmpty() ? 0 : 1;
            // With one number for the whole feast, later tests can read it from the first entry
            // alone. Record 95 does not reach this line, so entry 0 exists whenever it is read.
            EXPECT_EQ(e.m_nNameNumber, feast.GetEntries()[0].m_nNameNumber) << code;
            EXPECT_LE(e.m_nFirstYear, e.m_nLastYear) << code;
        }
        EXPECT_TRUE(Texts(feast, 2027).empty()) << code;
    }
    EXPECT_EQ(entries, 383);
    EXPECT_EQ(red, 329);
    // The other 383 - 361 = 22 entries have no form of their own and show the listed name of their
    // number.
    EXPECT_EQ(forms, 361);
    EXPECT_EQ(notes, 43);
}

TEST(AlmanacMovableFeasts, OneEntryPerCodeAndTheNotes)
{
    // Code, year, canonical name, the text shown that year, red.
    struct Case {
        int code, year, number;
        const char16_t* text;
        int red;
    };
    // Codes 46, 47, 49, 51 to 59 and 61 to 69 are left to the numbered run further down. Codes 48
    // and 50 come twice because their text changes from a number to a name: 5 e. Tref. in 1983
    // becomes Apostladagen in 1984.
    const Case cases[] = {
        {0, 1650, 1510, u"S. e Nyåhr", 1},       {1, 1760, 1462, u"S. 1 e. Trett. D.", 1},
        {2, 1980, 1467, u"2 e. Trettondedagen", 1}, {3, 1720, 1472, u"3 Sönd. e. 13 d.", 1},
        {4, 1900, 1477, u"4 e. Trett. D.", 1},   {5, 1950, 1480, u"5 e. Trett.-d.", 1},
        {6, 1600, 1484, u"6. Epiph", 1},         {7, 1800, 964, u"Mar. Kyrkog.", 1},
        {8, 1700, 1082, u"Mariæ Beb.", 1},       {9, 1700, 543, u"Fetetisdag", 0},
        {10, 1660, 171, u"Askeonszdagh", 0},     {11, 1700, 1400, u"Septuagesima", 1},
        {12, 1700, 1411, u"Sexagesima", 1},      {13, 1600, 531, u"Quinquagesimæ", 1},
        {14, 1590, 1464, u"Quadragesimæ", 1},    {15, 1720, 1469, u"2 S. i Fastan", 1},
        {16, 1650, 1474, u"Oculi", 1},           {17, 1800, 1137, u"Mindfasto Söndagen", 1},
        {18, 1800, 1481, u"5 i Fastan", 1},      {19, 1660, 1230, u"Palmsöndagh", 1},
        {20, 1720, 1452, u"Skiärtorsdag", 1},    {21, 1950, 969, u"Långfredagen", 1},
        {22, 1500, 1234, u"Pasche affton", 0},   {23, 1775, 1235, u"Påske Dag", 1},
        {24, 1700, 124, u"2 Påskedag", 1},       {25, 1600, 1619, u"Tridhie dagh påscha", 1},
        {26, 1750, 553, u"4 Dag Påsk", 1},       {27, 2010, 1460, u"2 i påsktiden", 1},
        {28, 1650, 1465, u"Misericordia Domine", 1}, {29, 1800, 1470, u"3 e. Påsk", 1},
        {30, 1600, 1475, u"Cantate", 1},         {31, 1590, 259, u"Vocem iocunditatis", 1},
        {32, 2020, 1482, u"Söndagen före pingst", 1}, {33, 1700, 565, u"Gångedag", 1},
        {34, 1750, 110, u"2. Gångedag", 1},      {35, 1919, 1155, u"Mors dag", 0},
        {36, 1590, 955, u"Helghe Toorsdagh", 1}, {37, 1750, 1271, u"Pinges afton", 0},
        {38, 1770, 1272, u"Pinges Dag", 1},      {39, 1600, 125, u"Annan dagh", 1},
        {40, 1690, 1620, u"3. Pingesdagh", 1},   {41, 1730, 554, u"4 Dag Pingst", 1},
        {42, 1780, 723, u"Trefaldighets Söndagen", 1}, {43, 1627, 721, u"Corp. Chri.", 1},
        {44, 1600, 1461, u"1. Trinitatis", 1},   {45, 1700, 1466, u"2 Tref. S.", 1},
        {48, 1984, 1479, u"Apostladagen", 1},    {48, 1983, 1479, u"5 e. Tref.", 1},
        {50, 1929, 1485, u"Kristi Förklarings dag", 1}, {50, 1928, 1485, u"7 e. Tref.", 1},
        {60, 1750, 1495, u"17 S. e. Tref.", 1},  {70, 2026, 1505, u"27 e. Tref.", 1},
        {71, 1585, 1506, u"28. Trinitatis", 1},  {72, 1953, 1138, u"Midsommarafton", 0},
        {73, 2026, 1139, u"Midsommardagen", 1},  {74, 2005, 1509, u"Den helige Johannes Döparens dag", 1},
        {75, 1773, 1141, u"Michaels Dag", 1},    {76, 1984, 1552, u"Tacksägelsedagen", 1},
        {77, 1920, 74, u"Allhelgonasöndagen", 1}, {78, 1987, 1507, u"Söndagen e. Alla Helgons dag", 1},
        {79, 1931, 530, u"Fars dag", 0},         {80, 1942, 1511, u"Söndagen f. Domssöndagen", 1},
        {81, 1921, 380, u"Domssöndagen", 1},     {82, 1599, 1463, u"1. Adventh", 1},
        {83, 1704, 1468, u"2 Advent", 1},        {84, 1705, 1473, u"3 Advent Söndagen", 1},
        {85, 1752, 1478, u"4 i Advent", 1},      {86, 1691, 1508, u"S.e.Juul", 1},
        {87, 1948, 254, u"Botdagen {1 Böndagen}", 1}, {88, 1983, 255, u"Reformationsdagen {2 Böndagen}", 1},
        {89, 1800, 256, u"3 Böndagen", 1},       {90, 1799, 257, u"4 St. Böned.", 1},
        {91, 1670, 1659, u"Wåren begynnes Dag och Natt lika", 0},
        {92, 1890, 1459, u"Sommarstolstånd", 0}, {93, 1840, 782, u"Höst:Dagjemn.", 0},
        {94, 1901, 1694, u"Vintersolståndet", 0},
    };
    for (const Case& c : cases) {
        const CAlmanacDay& feast = AlmanacMovableFeasts()[c.code];
        EXPECT_EQ(feast.GetEntries()[0].m_nNameNumber, c.number) << c.code;
        const auto shown = Texts(feast, c.year);
        // Some feasts show two texts in certain years, so a new case needs a year in which just
        // one entry applies. Code 26 in 1680, for example, would fail here.
        ASSERT_EQ(shown.size(), 1u) << c.code << " " << c.year;
        EXPECT_EQ(shown[0].text, QString::fromUtf16(c.text)) << c.code << " " << c.year;
        EXPECT_EQ(shown[0].red, c.red) << c.code << " " << c.year;
    }

    // The numbered runs: each code shows its own number in its forms.
    const int trinity[] = {1461, 1466, 1471, 1476, 1479, 1483};
    for (int n = 1; n <= 28; ++n) {
        // The run starts at code 44, so Sunday n has code 43 + n; n = 5 gives 48, the feast called
        // Apostladagen in 1984.
        const CAlmanacDay& feast = AlmanacMovableFeasts()[44 + n - 1];
        // The first six numbers are spread out and have to be listed. From the seventh they follow
        // each other: n = 7 gives 1485 and n = 28 gives 1485 + 21 = 1506, the 28th Sunday in the
        // name list.
        EXPECT_EQ(feast.GetEntries()[0].m_nNameNumber, n <= 6 ? trinity[n - 1] : 1485 + n - 7) << n;
        // In 1800 and in 1727 the whole run uses one pattern, so only the number changes. Other
        // years break it, such as 1929, when the seventh Sunday has a name of its own.
        EXPECT_EQ(Texts(feast, 1800)[0].text, QStringLiteral("%1 e. Tref.").arg(n)) << n;
        EXPECT_EQ(Texts(feast, 1727)[0].text, QStringLiteral("%1 S. e. Tref.").arg(n)) << n;
    }
    // Here the code equals the number of the Sunday, as code 0 is the Sunday after New Year.
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(Texts(AlmanacMovableFeasts()[n], 1700)[0].text, QStringLiteral("%1 Sönd. e. Trett.").arg(n));
    // Advent has codes 82 to 85 and the prayer days 87 to 90. Code 86, the Sunday after Christmas,
    // lies between them, hence the two different offsets.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(Texts(AlmanacMovableFeasts()[81 + n], 1600)[0].text, QStringLiteral("%1 Advent").arg(n));
        EXPECT_EQ(Texts(AlmanacMovableFeasts()[86 + n], 1947)[0].text, QStringLiteral("%1 Böndagen").arg(n));
        // The name numbers of the prayer days run from 254 to 257 in the order of the codes.
        EXPECT_EQ(AlmanacMovableFeasts()[86 + n].GetEntries()[0].m_nNameNumber, 253 + n);
    }

    // Every note, by code.
    const std::pair<int, const char16_t*> notes[] = {
        {0, u"Första söndagen efter nyår. Utgår dock om Nyårsdagen infaller på en söndag."},
        {1, u"Första söndagen efter Trettondagen."}, {2, u"Andra söndagen efter Trettondagen."},
        {3, u"Tredje söndagen efter Trettondagen."}, {4, u"Fjärde söndagen efter Trettondagen."},
        {5, u"Femte söndagen efter Trettondagen."}, {6, u"Sjätte söndagen efter Trettondagen."},
        {7, u"Fram t.o.m. 1772 firades dagen den 2 februari. Undantag är 1752 och 1753 då dagen tillfälligt "
            u"flyttdes. Efter 1772 firas dagen nästföljande söndag. Men då Fastlagssöndagen infaller 2-8 febr, "
            u"flyttas Kyndelsmässodagen till söndagen 26 jan - 1 febr."},
        {8, u"Fast helgdag 25 mars tom 1686"},
        {9, u"Ursprungligen \"tisdagen före askonsdagen\". Har senare felaktigt kommit att förväxlas med "
            u"påskveckans tisdag."},
        {10, u"Avskaffades under reformationen. Återinfördes 1987"},
        {11, u"9:e söndagen före påsk."}, {12, u"8:e söndagen före påsk."}, {13, u"7:e söndagen före påsk."},
        {14, u"6:e söndagen före påsk."}, {15, u"5:e söndagen före påsk."}, {16, u"4:e söndagen före påsk"},
        {17, u"3:e söndagen före påsk."}, {18, u"2:e söndagen före påsk."}, {19, u"Söndagen före påsk."},
        {20, u"Torsdagen före Påskdagen."}, {21, u"Fredagen före Påskdagen."}, {22, u"Lördagen före Påskdagen."},
        {23, u"Påskdagen infaller första söndagen efter första, av kyrkan bestämda, fullmånen efter den 20:e "
             u"mars."},
        {24, u"Måndagen efter Påskdagen."}, {25, u"Tisdagen efter Påskdagen."}, {26, u"Onsdagen efter Påskdagen."},
        {31, u"5:e söndagen efter påsk."}, {33, u"Måndagen efter Bönsöndagen"}, {34, u"Tisdagen efter Bönsöndagen"},
        {35, u"Mors dag firas sista söndagen i maj"}, {36, u"Dagen firas 10 dagar före Pingst."},
        {37, u"Lördagen före Pingstdagen."}, {38, u"Pingstdagen firas 7:e söndagen efter Påsk."},
        {39, u"Måndagen efter Pingstdagen."}, {40, u"Tisdagen efter Pingstdagen."},
        {41, u"Onsdagen efter Pingstdagen."}, {42, u"Söndagen efter Pingst."},
        {43, u"Torsdagen efter Heliga Trefaldighets dag. Avskaffades 1571 men fanns kvar i almanackan en tid."},
        {75, u"Firades fram till 1772 den 29 sept, därefter första söndagen efter 29 sept."},
        {77, u"Fast helgdag fram t.o.m. 1772. Därefter fram till 1953 nästföljande söndag. Fr.o.m. 1953 den "
             u"lördag som infaller 31 okt - den 6 nov."},
        {79, u"Andra söndagen i november. Infördes efter amerikansk förebild i Sverige 1931."},
        {81, u"Söndagen före 1:e Advent."},
    };
    // This loop cannot notice a note on a code that is not listed. ShapeOfTheTable does, since it
    // counts 43 notes and the list holds 43.
    for (const auto& [code, note] : notes)
        EXPECT_EQ(Str(AlmanacMovableFeasts()[code].GetText()), QString::fromUtf16(note)) << code;
}

TEST(AlmanacMovableFeasts, YearsWithTwoTextsOrNone)
{
    EXPECT_TRUE(Texts(AlmanacMovableFeasts()[0], 2000).empty());
    // The note of code 10 gives 1987 as the year of its return, so 1986 is the last year before
    // that.
    for (int year : {1744, 1900, 1986})
        EXPECT_TRUE(Texts(AlmanacMovableFeasts()[10], year).empty()) << year;
    // Two entries of this feast overlap in these years, and both texts come out in table order.
    // Unlike the fixed days, a movable feast can thus give two texts, or none, and a caller must
    // not count on exactly one. In 1698 a single text is left.
    for (int year : {1680, 1697}) {
        const auto shown = Texts(AlmanacMovableFeasts()[26], year);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].text, QStringLiteral("4. Påskedagh"));
        EXPECT_EQ(shown[1].text, QStringLiteral("4 Påskedag"));
    }
    EXPECT_EQ(Texts(AlmanacMovableFeasts()[26], 1698).size(), 1u);
    for (int code = 91; code <= 94; ++code)
        EXPECT_EQ(Texts(AlmanacMovableFeasts()[code], 1765).size(), 2u) << code;
    // The day loses its red colour in 2005, the same year in which 6 June turns red among the
    // fixed days.
    EXPECT_EQ(Texts(AlmanacMovableFeasts()[39], 2004)[0].red, 1);
    EXPECT_EQ(Texts(AlmanacMovableFeasts()[39], 2005)[0].red, 0);
    EXPECT_EQ(Texts(AlmanacMovableFeasts()[39], 2005)[0].text, QStringLiteral("Annandag Pingst"));
    // Canonical names pass over every period form.
    EXPECT_EQ(Texts(AlmanacMovableFeasts()[27], 2010, true)[0].text, QStringLiteral("1:e söndagen efter Påsk"));
}
