/*
 * Works out the moon phases of one year and keeps, slot by slot, each day's phase and list of
 * feast codes. Compute sets the almanac, the year and the day number of 1 January, then fills the
 * phases; AddCode and the lookups by day number count from that first day through DayIndex, so
 * Compute has to run before them. A phase is built as a moment in fractional days, the mean phase
 * plus periodic corrections, and is cut to a local day and hour only at the end. Derived years add
 * the codes, and the virtual GetFeast turns them into records.
 */
#include "almanac/AlmanacYear.h"

#include "almanac/Almanac.h"
#include "almanac/AlmanacTerms.h"
#include "dates/Calendar.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace Tolvhus {

namespace {

// The phase angles pass two million degrees in the earliest years, so they are brought into one
// turn before sin and cos see them.
double ReducedRadians(double degrees)
{
    // fmod keeps the sign of its argument, so a negative rest needs a full turn added: -390 gives
    // -30, then 330.
    double reduced = std::fmod(degrees, 360.0);
    if (reduced < 0)
        reduced += 360.0;
    return reduced * std::numbers::pi / 180.0;
}

// The mean phase of k lunations (k may be fractional) after the new moon of
// 6 January 2000, in dynamical time.
double MeanPhase(double k)
{
    // The polynomial runs in Julian centuries, and 1236.85 lunations make one.
    const double t = k / 1236.85;
    const double t2 = t * t;
    return 2451550.09765 + 29.530588853 * k + 0.0001337 * t2 - 0.000000150 * t2 * t + 0.00000000073 * t2 * t2;
}

// The local day and hour of a moment in days; an hour past 23 or below 0
// moves the day.
CAlmanacYear::PhaseMoment LocalMoment(double jde, int32_t offsetHours)
{
    // A Julian day begins at noon; the added half day makes floor break at midnight. For k = 0 the
    // mean phase 2451550.09765 becomes 2451550.59765, which is day 2451550 and 14 whole hours, or
    // hour 15 with an offset of 1.
    const double shifted = jde + 0.5;
    const double day = std::floor(shifted);
    CAlmanacYear::PhaseMoment moment;
    moment.m_nDayNumber = static_cast<int32_t>(day);
    moment.m_nHour = static_cast<int32_t>((shifted - day) * 24.0) + offsetHours;
    // One step of 24 is enough as long as the offset stays within 24 hours either way.
    if (moment.m_nHour > 23) {
        ++moment.m_nDayNumber;
        moment.m_nHour -= 24;
    } else if (moment.m_nHour < 0) {
        --moment.m_nDayNumber;
        moment.m_nHour += 24;
    }
    return moment;
}

// The lunation (counted from the new moon of 6 January 2000 as 953) from
// which the search for a year's first new moon starts.
int32_t StartingLunation(int32_t year)
{
    // The search only moves forward, so a value must not lie past the first new moon of its band's
    // first year. For 1950 to 1999, 334 means k = -619, a mean new moon in December 1949; later
    // years of the band just take more steps.
    if (year < 1580)
        return -4365;
    if (year < 1590)
        return -4242;
    if (year < 1600)
        return -4118;
    if (year < 1650)
        return -3994;
    if (year < 1700)
        return -3376;
    if (year < 1750)
        return -2758;
    if (year < 1800)
        return -2139;
    if (year < 1850)
        return -1521;
    if (year < 1900)
        return -903;
    if (year < 1950)
        return -284;
    if (year < 2000)
        return 334;
    return 953;
}

// Bounds both the search and the phase loop. This lunation falls in 2084, well past 2049, the last
// year computed.
constexpr int32_t LastLunation = 2000;

// Days whose phase the almanac corrects, whatever the computation gives
// (Gregorian dates).
struct CorrectedDay {
    int32_t m_nDayNumber;
    uint8_t m_nPhase;
};

// The entries come in pairs of neighbouring days: one is blanked with 4 and the other gets the
// phase. Both halves are needed, or a phase computed for the blanked day would show twice.
const std::array<CorrectedDay, 24>& CorrectedDays()
{
    static const std::array<CorrectedDay, 24> days = [] {
        const struct {
            int32_t y;
            uint32_t m, d;
            uint8_t phase;
        } list[24] = {
            {2006, 8, 31, 4}, {2006, 9, 1, 1},  {2009, 6, 15, 4}, {2009, 6, 16, 3}, {2010, 6, 4, 4},
            {2010, 6, 5, 3},  {2014, 7, 26, 4}, {2014, 7, 27, 0}, {2016, 7, 19, 4}, {2016, 7, 20, 2},
            {2017, 10, 27, 4}, {2017, 10, 28, 1}, {2019, 4, 26, 4}, {2019, 4, 27, 3}, {2023, 7, 25, 4},
            {2023, 7, 26, 1}, {2023, 9, 6, 4},  {2023, 9, 7, 3},  {2024, 2, 9, 0},  {2024, 2, 10, 4},
            {2024, 7, 5, 4},  {2024, 7, 6, 0},  {2024, 7, 13, 4}, {2024, 7, 14, 1},
        };
        std::array<CorrectedDay, 24> result{};
        for (std::size_t i = 0; i < result.size(); ++i)
            result[i] = {CCalendarGregorian::ToDayNumber({list[i].y, list[i].m, list[i].d}), list[i].phase};
        return result;
    }();
    return days;
}

// Gives GetCodes something lasting to refer to when the index is out of range.
const CArray<uint32_t>& NoCodes()
{
    static const CArray<uint32_t> none;
    return none;
}

} // namespace

// The fill is needed because the zeros the array starts with would read as NewMoon.
CAlmanacYear::CAlmanacYear() : m_codes(DaySlots)
{
    // Until phases are computed, no day shows one.
    std::fill(std::begin(m_phases), std::end(m_phases), NoPhase);
}

CAlmanacYear::~CAlmanacYear() = default;

// The members are set before ComputeMoonPhases, which reads all three. Without an almanac or a
// calendar the first day is 0 and the phases stay as they were.
void CAlmanacYear::Compute(const CAlmanac* almanac, int32_t year)
{
    m_pAlmanac = almanac;
    m_nYear = year;
    const CCalendar* calendar = almanac ? almanac->GetCalendar() : nullptr;
    m_nFirstDay = calendar ? calendar->DateToDayNumber({year, 1, 1}) : 0;
    ComputeMoonPhases();
}

int32_t CAlmanacYear::DayIndex(int32_t dayNumber) const
{
    // The subtraction is done in 64 bits so that extreme day numbers cannot overflow. The window
    // is longer than a year: after 365 days, slots 365 to 371 are 1 to 7 January of the next year
    // and still count as inside.
    const int64_t index = int64_t(dayNumber) - m_nFirstDay;
    return index >= 0 && index < DaySlots ? static_cast<int32_t>(index) : -1;
}

void CAlmanacYear::AddCode(int32_t dayNumber, uint32_t code)
{
    const int32_t index = DayIndex(dayNumber);
    if (index >= 0)
        m_codes[index].Add(code);
}

const CArray<uint32_t>& CAlmanacYear::GetCodes(int32_t dayIndex) const
{
    if (dayIndex < 0 || dayIndex >= DaySlots)
        return NoCodes();
    return m_codes[dayIndex];
}

CAlmanacTexts CAlmanacYear::GetTexts(int32_t dayNumber, bool canonical) const
{
    CAlmanacTexts texts;
    if (!m_pAlmanac)
        return texts;
    // A day outside the window gives index -1, for which GetCodes returns the empty list, so the
    // result is empty too.
    for (uint32_t code : GetCodes(DayIndex(dayNumber))) {
        const CAlmanacTexts feast = GetFeast(code)->GetTexts(*m_pAlmanac, m_nYear, canonical);
        texts.Append(feast.GetData(), feast.GetCount());
    }
    return texts;
}

CAlmanacDays CAlmanacYear::GetFeastDays(int32_t dayNumber) const
{
    CAlmanacDays days;
    for (uint32_t code : GetCodes(DayIndex(dayNumber)))
        days.Add(GetFeast(code));
    return days;
}

uint8_t CAlmanacYear::GetMoonPhase(int32_t dayNumber) const
{
    // Corrections come before the window check and therefore hold whatever year this object was
    // computed for.
    for (const CorrectedDay& corrected : CorrectedDays()) {
        if (corrected.m_nDayNumber == dayNumber)
            return corrected.m_nPhase;
    }
    // A day outside the computed window has no computed phase.
    const int32_t index = DayIndex(dayNumber);
    return index >= 0 ? m_phases[index] : uint8_t(NoPhase);
}

// Weekday 0 is Sunday, so the loop takes at most six steps. Without a calendar the day comes back
// unchanged, here and in the two searches below.
int32_t CAlmanacYear::SundayOnOrAfter(int32_t dayNumber) const
{
    const CCalendar* calendar = m_pAlmanac ? m_pAlmanac->GetCalendar() : nullptr;
    if (!calendar)
        return dayNumber;
    while (calendar->GetWeekday(dayNumber) != 0)
        ++dayNumber;
    return dayNumber;
}

int32_t CAlmanacYear::SaturdayOnOrAfter(int32_t dayNumber) const
{
    const CCalendar* calendar = m_pAlmanac ? m_pAlmanac->GetCalendar() : nullptr;
    if (!calendar)
        return dayNumber;
    while (calendar->GetWeekday(dayNumber) != 6)
        ++dayNumber;
    return dayNumber;
}

int32_t CAlmanacYear::SundayOnOrBefore(int32_t dayNumber) const
{
    const CCalendar* calendar = m_pAlmanac ? m_pAlmanac->GetCalendar() : nullptr;
    if (!calendar)
        return dayNumber;
    while (calendar->GetWeekday(dayNumber) != 0)
        --dayNumber;
    return dayNumber;
}

void CAlmanacYear::ComputeMoonPhases()
{
    const CCalendar* calendar = m_pAlmanac ? m_pAlmanac->GetCalendar() : nullptr;
    if (!calendar)
        return;
    std::fill(std::begin(m_phases), std::end(m_phases), NoPhase);
    // The array has already been cleared, so years outside this range show no phase at all.
    if (m_nYear < 1550 || m_nYear > 2049)
        return;
    const int32_t offset = m_pAlmanac->GetTimeZoneOffset();
    auto yearOf = [calendar](int32_t dayNumber) { return calendar->DayNumberToDate(dayNumber).m_nYear; };

    // The first lunation whose mean new moon falls in the year.
    int32_t first = StartingLunation(m_nYear);
    // Only mean new moons are tested, which is cheap; the true moment can lie some hours away,
    // across a year's end.
    while (first < LastLunation && yearOf(LocalMoment(MeanPhase(first - 953), offset).m_nDayNumber) != m_nYear)
        ++first;
    if (first >= LastLunation)
        return;

    // Starting one lunation early catches the quarters and the full moon of January that belong to
    // the lunation begun in December, and a new moon whose true moment slips over the year's end.
    for (int32_t lunation = first - 1; lunation < LastLunation; ++lunation) {
        for (int32_t phase = 0; phase < 4; ++phase) {
            const int32_t day = ComputePhase(lunation - 953, phase).m_nDayNumber;
            const int32_t year = yearOf(day);
            // Phases come in order of time, so the first one in the next year ends the work.
            if (year > m_nYear)
                return;
            if (year == m_nYear) {
                const int32_t index = DayIndex(day);
                if (index >= 0)
                    m_phases[index] = static_cast<uint8_t>(phase);
            }
        }
    }
}

CAlmanacYear::PhaseMoment CAlmanacYear::ComputePhase(int32_t k0, int32_t phase) const
{
    // Quarters of a lunation follow the phase: k0 = 0 with phase 2 gives k = 0.5, the full moon
    // after 6 January 2000.
    const double k = k0 + phase / 4.0;
    const double t = k / 1236.85;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    double jde = MeanPhase(k);
    // Weakens the terms that depend on the sun's anomaly as the eccentricity of the earth's orbit
    // changes; each term carries its own power of it.
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    const double m = ReducedRadians(2.5534 + 29.10535669 * k - 0.0000218 * t2 - 0.00000011 * t3);
    const double mPrime =
        ReducedRadians(201.5643 + 385.81693528 * k + 0.0107438 * t2 + 0.00001239 * t3 - 0.000000058 * t4);
    const double f =
        ReducedRadians(160.7108 + 390.67050274 * k - 0.0016341 * t2 - 0.00000227 * t3 + 0.000000011 * t4);
    const double omega = ReducedRadians(124.7746 - 1.5637558 * k + 0.0020691 * t2 + 0.00000215 * t3);

    const MoonPhaseTerm* terms = phase == 0   ? MoonPhaseTermsNewMoon
                                 : phase == 2 ? MoonPhaseTermsFullMoon
                                              : MoonPhaseTermsQuarter;
    for (int32_t i = 0; i < MoonPhaseTermCount; ++i) {
        const MoonPhaseTerm& term = terms[i];
        const double argument = term.m_nM * m + term.m_nMPrime * mPrime + term.m_nF * f + term.m_nOmega * omega;
        jde += term.m_coefficient * std::pow(e, term.m_nPowerOfE) * std::sin(argument);
    }
    // The two quarters share one table and differ only in the sign of this correction.
    if (phase == 1 || phase == 3) {
        const double w = 0.00306 - 0.00038 * e * std::cos(m) + 0.00026 * std::cos(mPrime) -
                         0.00002 * std::cos(mPrime - m) + 0.00002 * std::cos(mPrime + m) + 0.00002 * std::cos(2 * f);
        jde += phase == 1 ? w : -w;
    }

    // Amplitudes and arguments are paired by index, so their order must stay the same. Together
    // they add at most 0.001292 day, under two minutes, which matters only when a phase falls
    // close to the turn of an hour or a day.
    static constexpr double amplitude[14] = {0.000325, 0.000165, 0.000164, 0.000126, 0.000110, 0.000062, 0.000060,
                                             0.000056, 0.000047, 0.000042, 0.000040, 0.000037, 0.000035, 0.000023};
    const double arguments[14] = {
        299.77 + 0.107408 * k - 0.009173 * t2, 251.88 + 0.016321 * k, 251.83 + 26.651886 * k,
        349.42 + 36.412478 * k, 84.66 + 18.206239 * k, 141.74 + 53.303771 * k, 207.14 + 2.453732 * k,
        154.84 + 7.306860 * k, 34.52 + 27.261239 * k, 207.19 + 0.121824 * k, 291.34 + 1.844379 * k,
        161.72 + 24.198154 * k, 239.56 + 25.513099 * k, 331.55 + 3.592518 * k,
    };
    for (int i = 0; i < 14; ++i)
        jde += amplitude[i] * std::sin(ReducedRadians(arguments[i]));

    // Without an almanac the offset is taken as one hour.
    return LocalMoment(jde, m_pAlmanac ? m_pAlmanac->GetTimeZoneOffset() : 1);
}

} // namespace Tolvhus
