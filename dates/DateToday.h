// The hook beside CDate::Today: the tests fix the date that Today and
// TodayCached give on every thread (footers, ages); year 0 goes back to
// the clock.
#pragma once

#include <cstdint>

namespace Tolvhus {

void SetFixedToday(int16_t year, uint8_t month, uint8_t day);

} // namespace Tolvhus
