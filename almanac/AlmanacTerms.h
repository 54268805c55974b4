// Constant tables of the computed almanac year: the periodic terms of the
// moon phases and of the equinoxes and solstices (Jean Meeus, Astronomical
// Algorithms, 1st edition, chapters 47 and 26), and the prayer days that
// were fixed year by year from 1612 to 1983.
#pragma once

#include <cstdint>

namespace Tolvhus {

// One term: coefficient × E^powerOfE × sin(m·M + mPrime·M' + f·F + omega·Ω), in days.
struct MoonPhaseTerm {
    double m_coefficient;
    int32_t m_nPowerOfE;
    int32_t m_nM;
    int32_t m_nMPrime;
    int32_t m_nF;
    int32_t m_nOmega;
};

inline constexpr int32_t MoonPhaseTermCount = 25;
extern const MoonPhaseTerm MoonPhaseTermsNewMoon[MoonPhaseTermCount];
extern const MoonPhaseTerm MoonPhaseTermsFullMoon[MoonPhaseTermCount];
// Both quarters; the correction W is added for the first and subtracted
// for the last.
extern const MoonPhaseTerm MoonPhaseTermsQuarter[MoonPhaseTermCount];

// One term: A × cos(B + C·T), B and C·T in degrees.
struct EquinoxTerm {
    double m_a;
    double m_b;
    double m_c;
};

inline constexpr int32_t EquinoxTermCount = 24;
extern const EquinoxTerm EquinoxTerms[EquinoxTermCount];

// A prayer-day slot: the month in the low byte (0 for an empty slot), the
// day of the month in the high byte, a date of the Swedish calendar.
inline constexpr uint16_t PrayerDay(uint32_t month, uint32_t day)
{
    return static_cast<uint16_t>(month | (day << 8));
}

inline constexpr int32_t PrayerDayFirstYear = 1612;
inline constexpr int32_t PrayerDayYears = 372;
// Row year - 1612; slot n gives feast code 87 + n.
extern const uint16_t AlmanacPrayerDays[PrayerDayYears][4];

} // namespace Tolvhus
