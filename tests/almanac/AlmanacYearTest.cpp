#include "AlmanacDouble.h"

#include "almanac/AlmanacDanish.h"
#include "almanac/AlmanacTables.h"
#include "almanac/AlmanacSwedish.h"
#include "almanac/AlmanacYearSwedish.h"
#include "almanac/EquinoxSolstice.h"
#include "dates/Calendar.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

using namespace Tolvhus;
using AlmanacTest::Str;

namespace {

class SwedishYear : public ::testing::Test {
protected:
    CAlmanacSwedish m_almanac{new CCalendarSwedish};

    int32_t D(int32_t y, uint32_t m, uint32_t d) const { return m_almanac.DateToDayNumber({y, m, d}); }

    // The codes of a day, in display order.
    std::vector<uint32_t> Codes(int32_t y, uint32_t m, uint32_t d)
    {
        m_almanac.PrepareYear(y);
        const CAlmanacYear* year = m_almanac.GetYear();
        const CArray<uint32_t>& codes = year->GetCodes(D(y, m, d) - year->GetFirstDay());
        return std::vector<uint32_t>(codes.begin(), codes.end());
    }

    // Every day of the year that carries the code.
    std::vector<CCalendarDate> DaysOf(int32_t y, uint32_t code)
    {
        m_almanac.PrepareYear(y);
        const CAlmanacYear* year = m_almanac.GetYear();
        std::vector<CCalendarDate> days;
        for (int32_t i = 0; i < CAlmanacYear::DaySlots; ++i) {
            const CArray<uint32_t>& codes = year->GetCodes(i);
            if (std::find(codes.begin(), codes.end(), code) != codes.end())
                days.push_back(m_almanac.GetCalendar()->DayNumberToDate(year->GetFirstDay() + i));
        }
        return days;
    }

    // The day of a code that the year holds once.
    CCalendarDate DayOf(int32_t y, uint32_t code)
    {
        const auto days = DaysOf(y, code);
        EXPECT_EQ(days.size(), 1u) << "code " << code << " in " << y;
        return days.empty() ? CCalendarDate() : days[0];
    }
};

// Moon phases of an outside ephemeris, by local day number.
std::map<int32_t, int> EphemerisPhases()
{
    std::map<int32_t, int> phases;
    QFile file(OvlTest::DataPath(QStringLiteral("almanac_moon_phases.tsv")));
    if (!file.open(QIODevice::ReadOnly))
        return phases;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1String("day")))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        phases[fields[0].toInt()] = fields[1].toInt();
    }
    return phases;
}

int32_t Gregorian(int32_t y, uint32_t m, uint32_t d)
{
    return CCalendarGregorian::ToDayNumber({y, m, d});
}

} // namespace

TEST_F(SwedishYear, MoonPhasesAgreeWithAnEphemerisByLocalDate)
{
    const auto ephemeris = EphemerisPhases();
    ASSERT_FALSE(ephemeris.empty());
    // Phases within minutes of midnight, where dynamical time taken as
    // universal time puts the phase on the neighbouring day, and the days the
    // almanac corrects.
    std::set<int32_t> allowed;
    for (const auto& [y, m, d] : {std::tuple{1865, 1u, 11u}, {2003, 11u, 23u}, {2024, 2u, 9u}}) {
        allowed.insert(Gregorian(y, m, d));
        allowed.insert(Gregorian(y, m, d) + 1);
    }
    for (const auto& [y, m, d] : {std::tuple{2006, 8u, 31u}, {2009, 6u, 15u}, {2010, 6u, 4u}, {2014, 7u, 26u},
                                  {2016, 7u, 19u}, {2017, 10u, 27u}, {2019, 4u, 26u}, {2023, 7u, 25u},
                                  {2023, 9u, 6u}, {2024, 2u, 9u}, {2024, 7u, 5u}, {2024, 7u, 13u}}) {
        allowed.insert(Gregorian(y, m, d));
        allowed.insert(Gregorian(y, m, d) + 1);
    }
    for (int32_t y : {1585, 1650, 1700, 1712, 1753, 1865, 1950, 2003, 2014, 2024, 2049}) {
        m_almanac.PrepareYear(y);
        const int32_t first = D(y, 1, 1), last = D(y, 12, 31);
        int phases = 0;
        for (int32_t day = first; day <= last; ++day) {
            const auto it = ephemeris.find(day);
            const int expected = it == ephemeris.end() ? 4 : it->second;
            const int computed = m_almanac.GetMoonPhase(day);
            phases += computed != 4;
            if (!allowed.count(day)) {
                EXPECT_EQ(computed, expected) << y << " day " << day;
            }
        }
        EXPECT_GE(phases, 48) << y;
    }
}

TEST_F(SwedishYear, NoPhasesOutside1550To2049AndNoneBeforeAYearIsPrepared)
{
    EXPECT_EQ(m_almanac.GetMoonPhase(D(2000, 1, 6)), 4); // a new moon, but nothing prepared
    for (int32_t y : {1549, 2050}) {
        m_almanac.PrepareYear(y);
        for (int32_t day = D(y, 1, 1); day <= D(y, 12, 31); ++day)
            ASSERT_EQ(m_almanac.GetMoonPhase(day), 4) << y;
    }
    // A day outside the prepared year has no phase, unless the almanac
    // corrects it.
    m_almanac.PrepareYear(2000);
    EXPECT_EQ(m_almanac.GetMoonPhase(D(2000, 1, 6)), 0);
    EXPECT_EQ(m_almanac.GetMoonPhase(D(2001, 1, 24)), 4); // a new moon of the next year
    EXPECT_EQ(m_almanac.GetMoonPhase(Gregorian(2014, 7, 27)), 0);
}

TEST_F(SwedishYear, CorrectedDaysAnswerAsListed)
{
    const struct {
        int32_t y;
        uint32_t m, d;
        int phase;
    } cases[] = {{2006, 8, 31, 4},  {2006, 9, 1, 1}, {2014, 7, 26, 4}, {2014, 7, 27, 0}, {2016, 7, 20, 2},
                 {2024, 2, 9, 0},   {2024, 2, 10, 4}, {2024, 7, 6, 0}, {2024, 7, 14, 1}, {2019, 4, 27, 3}};
    for (const auto& c : cases) {
        m_almanac.PrepareYear(c.y);
        EXPECT_EQ(m_almanac.GetMoonPhase(D(c.y, c.m, c.d)), c.phase) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(AlmanacPhases, LocalHourWrapsIntoTheNextDay)
{
    // The full moon of 19 February 2019 fell at 15:53 UT; each computed
    // phase carries a local hour 0..23 and lies on the day of that hour.
    CAlmanacSwedish almanac(new CCalendarSwedish);
    almanac.PrepareYear(2019);
    const CAlmanacYear* year = almanac.GetYear();
    for (int32_t k = 230; k < 244; ++k) {
        for (int32_t phase = 0; phase < 4; ++phase) {
            const CAlmanacYear::PhaseMoment moment = year->ComputePhase(k, phase);
            EXPECT_GE(moment.m_nHour, 0);
            EXPECT_LE(moment.m_nHour, 23);
        }
    }
    const CAlmanacYear::PhaseMoment full = year->ComputePhase(236, 2);
    EXPECT_EQ(full.m_nDayNumber, Gregorian(2019, 2, 19));
    EXPECT_EQ(full.m_nHour, 16);
}

TEST(AlmanacEquinoxes, MomentsAtUniversalTimePlusOneHour)
{
    EquinoxSolsticeType march = ComputeEquinoxSolstice(0, 2000, 1);
    EXPECT_EQ(march.m_nDayNumber, Gregorian(2000, 3, 20));
    EXPECT_EQ(march.m_nHour, 8);
    EXPECT_EQ(march.m_nMinute, 36);
    EquinoxSolsticeType september = ComputeEquinoxSolstice(2, 2005, 1);
    EXPECT_EQ(september.m_nDayNumber, Gregorian(2005, 9, 22));
    EXPECT_EQ(september.m_nHour, 23);
    EXPECT_EQ(september.m_nMinute, 23);
    // An hour later it is the next day.
    EXPECT_EQ(GetEquinoxSolsticeDayNumber(2, 2005, 2), Gregorian(2005, 9, 23));
    EXPECT_EQ(GetEquinoxSolsticeDayNumber(3, 2005, 1), Gregorian(2005, 12, 21));
    CAlmanacSwedish almanac(nullptr);
    EXPECT_EQ(almanac.GetEquinoxSolsticeDay(0, 2000), 0);
}

TEST_F(SwedishYear, EquinoxAndSolsticeCodes)
{
    EXPECT_EQ(DayOf(2005, 93), CCalendarDate(2005, 9, 23)); // a day after the computed one
    EXPECT_EQ(DayOf(2006, 93), CCalendarDate(2006, 9, 23));
    EXPECT_EQ(DayOf(2000, 91), CCalendarDate(2000, 3, 20));
    EXPECT_EQ(DayOf(2000, 92), CCalendarDate(2000, 6, 21));
    EXPECT_EQ(DayOf(2000, 94), CCalendarDate(2000, 12, 21));
}

TEST_F(SwedishYear, EraBoundaries)
{
    // Present (true) or absent in the year.
    const struct {
        int32_t year;
        uint32_t code;
        bool present;
    } cases[] = {
        {1772, 7, false},  {1773, 7, true},   {1772, 25, true},  {1773, 25, false}, {1772, 26, true},
        {1773, 26, false}, {1772, 33, true},  {1773, 33, false}, {1772, 34, true},  {1773, 34, false},
        {1772, 40, true},  {1773, 40, false}, {1772, 41, true},  {1773, 41, false}, {1686, 8, false},
        {1687, 8, true},   {1626, 43, true},  {1627, 43, false}, {1952, 72, false}, {1952, 73, false},
        {1953, 72, true},  {1953, 73, true},  {2003, 74, false}, {2004, 74, true},  {1920, 81, false},
        {1921, 81, true},  {1941, 80, false}, {1942, 80, true},  {1918, 35, false}, {1919, 35, true},
        {1930, 79, false}, {1931, 79, true},  {1983, 87, true},  {1983, 90, true},  {1984, 87, false},
        {1984, 90, false}, {1983, 76, false}, {1984, 76, true},  {1983, 78, false}, {1984, 78, true},
        {1772, 75, false}, {1773, 75, true},  {1772, 77, false}, {1773, 77, true},  {2026, 71, false},
        {2026, 95, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DaysOf(c.year, c.code).size(), c.present ? 1u : 0u) << "code " << c.code << " in " << c.year;
    // 1920 has the four Advent Sundays among 80 to 85.
    for (uint32_t code : {82u, 83u, 84u, 85u})
        EXPECT_EQ(DaysOf(1920, code).size(), 1u);
}

TEST_F(SwedishYear, DaysOfTheRules)
{
    const struct {
        int32_t year;
        uint32_t code;
        CCalendarDate day;
    } cases[] = {
        {2000, 0, {2000, 1, 2}},     // 1 January a Saturday
        {1773, 7, {1773, 2, 7}},     // the Sunday after 2 February
        {2008, 7, {2008, 1, 27}},    // moved a week back: that Sunday is Shrove Sunday
        {1687, 8, {1687, 3, 19}},    // 25 March in Holy Week: Saturday before Palm Sunday
        {1688, 8, {1688, 3, 25}},
        {1695, 8, {1695, 3, 26}},    // 25 March after Easter Day: Easter Tuesday
        {1952, 8, {1952, 3, 25}},
        {1953, 8, {1953, 3, 22}},    // the Sunday of 22 to 28 March
        {2008, 8, {2008, 3, 9}},     // that Sunday is Easter Day
        {2018, 8, {2018, 3, 18}},    // that Sunday is Palm Sunday
        {1953, 72, {1953, 6, 19}},   {1953, 73, {1953, 6, 20}},  {2004, 73, {2004, 6, 26}},
        {2004, 74, {2004, 6, 27}},   {1919, 35, {1919, 5, 25}},  {1931, 79, {1931, 11, 8}},
        {1984, 76, {1984, 10, 14}},  {1952, 77, {1952, 11, 2}},  {1984, 77, {1984, 11, 3}},
        {1984, 78, {1984, 11, 4}},   {1921, 81, {1921, 11, 20}}, {1942, 80, {1942, 11, 15}},
        {1920, 82, {1920, 11, 28}},  {1920, 85, {1920, 12, 19}}, {1983, 87, {1983, 2, 27}},
        {1983, 88, {1983, 4, 24}},   {1983, 89, {1983, 7, 3}},   {1983, 90, {1983, 10, 9}},
        {1712, 87, {1712, 4, 4}},    {1712, 90, {1712, 8, 29}},  {1625, 88, {1625, 7, 22}},
        {2001, 23, {2001, 4, 15}},   {2001, 36, {2001, 5, 24}},  {2001, 38, {2001, 6, 3}},
    };
    for (const auto& c : cases) {
        const CCalendarDate day = DayOf(c.year, c.code);
        EXPECT_EQ(day, c.day) << "code " << c.code << " in " << c.year << ": " << day.m_nYear << "-"
                              << day.m_nMonth << "-" << day.m_nDay;
    }
    EXPECT_TRUE(DaysOf(2006, 0).empty()); // 1 January a Sunday
    EXPECT_TRUE(DaysOf(1613, 87).empty()); // a year without prayer days
    EXPECT_EQ(DaysOf(1612, 90).size(), 0u);
    EXPECT_EQ(DayOf(1612, 89), CCalendarDate(1612, 7, 3));
    // No 27 Trinity Sundays can spill into the next year's window as codes.
    for (uint32_t code = 44; code <= 70; ++code)
        EXPECT_LE(DaysOf(1700, code).size(), 1u) << code;
}

TEST_F(SwedishYear, OrderCodesPutsRedFirstAndLetsOrdinarySundaysGiveWay)
{
    std::unique_ptr<CAlmanacYear> year(CreateAlmanacYearSwedish(nullptr, 0));
    const auto& swedish = static_cast<const CAlmanacYearSwedish&>(*year);
    auto order = [&](std::initializer_list<uint32_t> in) {
        CArray<uint32_t> codes;
        for (uint32_t c : in)
            codes.Add(c);
        swedish.OrderCodes(codes);
        return std::vector<uint32_t>(codes.begin(), codes.end());
    };
    EXPECT_EQ(order({44, 75}), (std::vector<uint32_t>{75}));
    EXPECT_EQ(order({19, 8}), (std::vector<uint32_t>{19, 8}));
    EXPECT_EQ(order({91, 35}), (std::vector<uint32_t>{91, 35}));     // black only: kept in order
    EXPECT_EQ(order({93, 23, 72}), (std::vector<uint32_t>{23, 93, 72}));
    EXPECT_EQ(order({1, 44, 11}), (std::vector<uint32_t>{11}));     // one ordinary Sunday per pass
    EXPECT_EQ(order({1, 44}), (std::vector<uint32_t>{44}));
    EXPECT_EQ(order({17, 8, 91}), (std::vector<uint32_t>{8, 91}));
    EXPECT_EQ(order({20, 39}), (std::vector<uint32_t>{39, 20}));    // 20 black by its first entry
    // In the computed year: 25 March 2001 holds Mid-Lent Sunday and the
    // Annunciation; the Sunday gives way.
    EXPECT_EQ(Codes(2001, 3, 25), (std::vector<uint32_t>{8}));
}

TEST_F(SwedishYear, FeastTextsListFixedDaysThenMovableFeasts)
{
    const CAlmanacTexts texts = m_almanac.GetFeastTexts(D(2001, 3, 25), false);
    ASSERT_EQ(texts.GetCount(), 2u);
    EXPECT_EQ(Str(texts[0].m_text), QStringLiteral("Marie Bebådelsedag"));
    EXPECT_EQ(texts[0].m_nRed, 0);
    EXPECT_EQ(Str(texts[1].m_text), QStringLiteral("Jungfru Marie Bebådelsedag"));
    EXPECT_EQ(texts[1].m_nRed, 1);
    const CAlmanacDays feasts = m_almanac.GetMovableFeasts(D(2001, 3, 25));
    ASSERT_EQ(feasts.GetCount(), 1u);
    EXPECT_EQ(feasts[0], m_almanac.GetMovableFeast(8));

    // A fixed day whose entries hold other years: the record, but no text.
    const CAlmanacDays fixed = m_almanac.GetFixedDays(D(1800, 2, 1));
    ASSERT_EQ(fixed.GetCount(), 1u);
    EXPECT_EQ(fixed[0], m_almanac.GetFixedDay(FixedDaySlot(2, 1)));
    EXPECT_EQ(m_almanac.GetFeastTexts(D(1800, 2, 1), false).GetCount(), 0u);
    EXPECT_EQ(m_almanac.GetFixedDays(D(1800, 2, 3)).GetCount(), 0u);

    // Easter Day 1775 and the canonical name.
    const CAlmanacTexts easter = m_almanac.GetFeastTexts(D(1775, 4, 16), true);
    ASSERT_EQ(easter.GetCount(), 1u);
    EXPECT_EQ(Str(easter[0].m_text), QStringLiteral("Påskdagen"));
    EXPECT_EQ(easter[0].m_nCanonical, 1);
    EXPECT_EQ(m_almanac.GetMovableFeast(96), m_almanac.GetMovableFeast(0));
    EXPECT_EQ(m_almanac.GetFixedDay(372), m_almanac.GetFixedDay(0));
}
