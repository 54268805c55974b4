/*
 * Gives the days of one Swedish year their feast codes and settles which of them stay when several
 * meet. Compute lets the base class fix 1 January and the moon phases, then AddCodes places the
 * codes, most of them counted from Easter or found by a weekday search from a fixed date. AddCodes
 * does not avoid collisions between Sundays; OrderCodes sorts them out afterwards, when each day's
 * list is complete.
 */
#include "almanac/AlmanacYearSwedish.h"

#include "almanac/Almanac.h"
#include "almanac/AlmanacTables.h"
#include "almanac/AlmanacTerms.h"
#include "dates/Calendar.h"

#include <memory>

namespace Tolvhus {

namespace {

// The Sundays that give way to another red feast on the same day: after
// Epiphany, in Lent (Palm Sunday excepted) and after Trinity.
bool IsOrdinarySunday(uint32_t code)
{
    return (code >= 1 && code <= 6) || (code >= 14 && code <= 18) || (code >= 44 && code <= 71);
}

} // namespace

// The constructor is private and open to this friend function, hence the plain new inside the
// unique_ptr.
CAlmanacYear* CreateAlmanacYearSwedish(const CAlmanac* almanac, int32_t year)
{
    std::unique_ptr<CAlmanacYearSwedish> created(new CAlmanacYearSwedish);
    created->Compute(almanac, year);
    return created.release();
}

const CAlmanacDay* CAlmanacYearSwedish::GetFeast(uint32_t code) const
{
    // AddCodes gives no code above 94, so the fallback to record 0 serves other callers and keeps
    // the pointer inside the table.
    return AlmanacMovableFeasts() + (code >= AlmanacMovableFeastCount ? 0 : code);
}

void CAlmanacYearSwedish::Compute(const CAlmanac* almanac, int32_t year)
{
    if (!almanac)
        return;
    // The base must run first, because AddCode needs the day number of 1 January. The calendar is
    // checked next, since AddCodes dereferences it.
    CAlmanacYear::Compute(almanac, year);
    if (!almanac->GetCalendar())
        return;
    AddCodes();
    for (int32_t i = 0; i < DaySlots; ++i)
        OrderCodes(m_codes[i]);
}

void CAlmanacYearSwedish::AddCodes()
{
    const CCalendar& calendar = *m_pAlmanac->GetCalendar();
    const int32_t year = m_nYear;
    auto day = [&](uint32_t month, uint32_t dayOfMonth) {
        return calendar.DateToDayNumber({year, month, dayOfMonth});
    };
    const int32_t easter = calendar.GetEasterDayNumber(year);

    // The order of the steps decides the order of codes that share a day.
    if (calendar.GetWeekday(day(1, 1)) != 0)
        AddCode(SundayOnOrAfter(day(1, 1)), 0);
    // Searching from 7 January keeps a Sunday on Epiphany itself from counting. In 2013, when 6
    // January was a Sunday, code 1 falls on 13 January.
    const int32_t epiphanySunday = SundayOnOrAfter(day(1, 6) + 1);
    // All six are added even when Easter is early and they run into the Sundays before Lent.
    for (uint32_t n = 1; n <= 6; ++n)
        AddCode(epiphanySunday + 7 * int32_t(n - 1), n);
    if (year >= 1773) {
        // The Sunday of 2 to 8 February, moved a week earlier if it meets code 13. With Easter on
        // 23 March 2008 both would fall on 3 February, so code 7 goes to 27 January.
        const int32_t candlemas = SundayOnOrAfter(day(2, 2));
        AddCode(candlemas == easter - 49 ? candlemas - 7 : candlemas, 7);
    }
    AddCode(easter - 63, 11);
    AddCode(easter - 56, 12);
    AddCode(easter - 49, 13);
    AddCode(easter - 47, 9);
    AddCode(easter - 46, 10);
    for (uint32_t n = 14; n <= 19; ++n)
        AddCode(easter - 42 + 7 * int32_t(n - 14), n);
    for (uint32_t n = 20; n <= 24; ++n)
        AddCode(easter - 3 + int32_t(n - 20), n);
    if (year <= 1772) {
        AddCode(easter + 2, 25);
        AddCode(easter + 3, 26);
    }
    for (uint32_t n = 27; n <= 32; ++n)
        AddCode(easter + 7 + 7 * int32_t(n - 27), n);
    // 25 March stays unless it falls on Palm Sunday or later. In Holy Week it moves back to the
    // Saturday before Palm Sunday (1929: Easter 31 March, so 23 March); from Easter Day on it
    // becomes Easter Tuesday (1940: Easter 24 March, so 26 March).
    if (year >= 1687 && year <= 1952) {
        const int32_t annunciation = day(3, 25);
        if (annunciation < easter - 7)
            AddCode(annunciation, 8);
        else if (annunciation < easter)
            AddCode(easter - 8, 8);
        else
            AddCode(easter + 2, 8);
    } else if (year >= 1953) {
        // The Sunday of 22 to 28 March, or two weeks before Easter if that is Palm Sunday or
        // Easter: in 2008 it moves from 23 to 9 March.
        const int32_t sunday = SundayOnOrAfter(day(3, 22));
        AddCode(sunday == easter || sunday == easter - 7 ? easter - 14 : sunday, 8);
    }
    if (year <= 1772) {
        AddCode(easter + 36, 33);
        AddCode(easter + 37, 34);
    }
    AddCode(easter + 39, 36);
    AddCode(easter + 48, 37);
    AddCode(easter + 49, 38);
    AddCode(easter + 50, 39);
    if (year <= 1772) {
        AddCode(easter + 51, 40);
        AddCode(easter + 52, 41);
    }
    if (year >= 1334)
        AddCode(easter + 56, 42);
    if (year >= 1334 && year <= 1626)
        AddCode(easter + 60, 43);
    // All 27 Sundays are added whatever the date of Easter, so the last ones can meet the codes
    // around Advent.
    if (year >= 1334) {
        for (uint32_t n = 44; n <= 70; ++n)
            AddCode(easter + 63 + 7 * int32_t(n - 44), n);
    }
    if (year >= 1953) {
        const int32_t midsummer = SaturdayOnOrAfter(day(6, 20));
        AddCode(midsummer - 1, 72);
        AddCode(midsummer, 73);
        if (year >= 2004)
            AddCode(midsummer + 1, 74);
    }
    if (year >= 1773)
        AddCode(SundayOnOrAfter(day(9, 29)), 75);
    if (year >= 1984)
        AddCode(SundayOnOrAfter(day(10, 8)), 76);
    if (year >= 1773 && year <= 1952) {
        AddCode(SundayOnOrAfter(day(11, 1)), 77);
    } else if (year >= 1953) {
        const int32_t allSaints = SaturdayOnOrAfter(day(10, 31));
        AddCode(allSaints, 77);
        if (year >= 1984)
            AddCode(allSaints + 1, 78);
    }
    // The Sunday of 27 November to 3 December; codes 80 to 85 all hang on it.
    const int32_t advent = SundayOnOrAfter(day(11, 27));
    if (year >= 1942)
        AddCode(advent - 14, 80);
    if (year >= 1921)
        AddCode(advent - 7, 81);
    for (uint32_t n = 0; n < 4; ++n)
        AddCode(advent + 7 * int32_t(n), 82 + n);
    const int32_t afterChristmas = SundayOnOrAfter(day(12, 27));
    // The window reaches into January, so AddCode would accept the next year's day. In 2011 the
    // search ends on 1 January 2012, and the code is left out.
    if (calendar.DayNumberToDate(afterChristmas).m_nYear == year)
        AddCode(afterChristmas, 86);
    if (year >= 1919)
        AddCode(SundayOnOrBefore(day(5, 31)), 35);
    if (year >= 1931)
        AddCode(SundayOnOrAfter(day(11, 1)) + 7, 79);
    if (year >= PrayerDayFirstYear && year < PrayerDayFirstYear + PrayerDayYears) {
        const uint16_t* row = AlmanacPrayerDays[year - PrayerDayFirstYear];
        for (uint32_t n = 0; n < 4; ++n) {
            // A slot of 3077 is 12 × 256 + 5, so month 5 and day 12.
            const uint32_t month = row[n] & 0xFF;
            if (month != 0)
                AddCode(day(month, row[n] >> 8), 87 + n);
        }
    }
    for (int32_t kind = 0; kind < 4; ++kind) {
        int32_t equinox = m_pAlmanac->GetEquinoxSolsticeDay(kind, year);
        // The almanac of 2005 printed the September equinox a day late.
        if (year == 2005 && kind == 2)
            ++equinox;
        AddCode(equinox, 91 + uint32_t(kind));
    }
}

void CAlmanacYearSwedish::OrderCodes(CArray<uint32_t>& codes) const
{
    if (codes.GetCount() < 2)
        return;
    CArray<uint32_t> red, black;
    for (uint32_t code : codes) {
        // The first entry decides the colour for the whole record, so every record needs at least
        // one.
        if (GetFeast(code)->GetEntries()[0].m_nRed)
            red.Add(code);
        else
            black.Add(code);
    }
    // Each pass drops one code, and at least one red code is left. On 27 January 2013 codes 3 and
    // 11 meet; if both are red, 3 goes and no longer appears in the day's texts or records.
    while (red.GetCount() >= 2) {
        uint32_t i = 0;
        while (i < red.GetCount() && !IsOrdinarySunday(red[i]))
            ++i;
        if (i == red.GetCount())
            break;
        CArray<uint32_t> rest;
        for (uint32_t j = 0; j < red.GetCount(); ++j) {
            if (j != i)
                rest.Add(red[j]);
        }
        red = std::move(rest);
    }
    CArray<uint32_t> ordered;
    ordered.Append(red.GetData(), red.GetCount());
    ordered.Append(black.GetData(), black.GetCount());
    codes = std::move(ordered);
}

} // namespace Tolvhus
