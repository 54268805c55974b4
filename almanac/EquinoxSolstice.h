// The moments of the equinoxes and solstices after Jean Meeus, Astronomical
// Algorithms, 1st edition, chapter 26: the mean formulas for the years +1000
// to +3000 (used for every year) and the 24 periodic terms. Dynamical time
// is taken as universal time; the local moment adds a fixed offset in hours.
#pragma once

#include <cstdint>

namespace Tolvhus {

// Kind 0 March equinox, 1 June solstice, 2 September equinox, 3 December solstice.
struct EquinoxSolsticeType {
    int32_t m_nDayNumber = 0; // Julian Day Number of the local date
    int32_t m_nHour = 0;      // 0..23, truncated
    int32_t m_nMinute = 0;    // 0..59, truncated
};

EquinoxSolsticeType ComputeEquinoxSolstice(int32_t kind, int32_t year, int32_t offsetHours);
int32_t GetEquinoxSolsticeDayNumber(int32_t kind, int32_t year, int32_t offsetHours);

} // namespace Tolvhus
