/*
 * Computes the moment of an equinox or solstice in steps. A polynomial gives the mean Julian day,
 * the sum over EquinoxTerms corrects it, and the result is shifted to local time and split into
 * day, hour and minute. The day-number function runs the same calculation and drops the time.
 */
#include "almanac/EquinoxSolstice.h"

#include "almanac/AlmanacTerms.h"

#include <cmath>
#include <numbers>

namespace Tolvhus {

namespace {

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The mean moment of the kind (kinds outside 0..3 are taken as 3).
double MeanMoment(int32_t kind, double y)
{
    const double y2 = y * y, y3 = y2 * y, y4 = y3 * y;
    switch (kind) {
    case 0: return 2451623.80984 + 365242.37404 * y + 0.05169 * y2 - 0.00411 * y3 - 0.00057 * y4;
    case 1: return 2451716.56767 + 365241.62603 * y + 0.00325 * y2 + 0.00888 * y3 - 0.00030 * y4;
    case 2: return 2451810.21715 + 365242.01767 * y - 0.11575 * y2 + 0.00337 * y3 + 0.00078 * y4;
    default: return 2451900.05952 + 365242.74049 * y - 0.06223 * y2 - 0.00823 * y3 + 0.00032 * y4;
    }
}

} // namespace

EquinoxSolsticeType ComputeEquinoxSolstice(int32_t kind, int32_t year, int32_t offsetHours)
{
    // Thousands of years from 2000: 1712 gives -0.288.
    const double y = (year - 2000) / 1000.0;
    const double jde0 = MeanMoment(kind, y);
    const double t = (jde0 - 2451545.0) / 36525.0;
    const double w = Radians(35999.373 * t - 2.47);
    // Stays near 1, at least 0.9659, so the division below cannot meet zero.
    const double deltaLambda = 1 + 0.0334 * std::cos(w) + 0.0007 * std::cos(2 * w);
    double s = 0;
    for (const EquinoxTerm& term : EquinoxTerms)
        s += term.m_a * std::cos(Radians(term.m_b + term.m_c * t));
    const double jde = jde0 + 0.00001 * s / deltaLambda;

    // Julian days begin at noon, so adding 0.5 makes the floor change at midnight. A jde of
    // 2451623.80984 with offset 1 gives 2451624.3515: day 2451624, 8 hours, 26 minutes.
    const double local = jde + 0.5 + offsetHours / 24.0;
    EquinoxSolsticeType result;
    const double day = std::floor(local);
    result.m_nDayNumber = static_cast<int32_t>(day);
    const double hours = (local - day) * 24.0;
    result.m_nHour = static_cast<int32_t>(hours);
    result.m_nMinute = static_cast<int32_t>((hours - result.m_nHour) * 60.0);
    return result;
}

int32_t GetEquinoxSolsticeDayNumber(int32_t kind, int32_t year, int32_t offsetHours)
{
    return ComputeEquinoxSolstice(kind, year, offsetHours).m_nDayNumber;
}

} // namespace Tolvhus
