// The Swedish name-day tables: twelve months of 31 day records, January
// first, day 1 first. A day record holds the day's Latin saint name and the
// names the almanacs printed on it, each for its span of years. Slots past a
// month's end are empty records; February has a 29th, which serves only the
// 30 February 1712 of the Swedish calendar.
#pragma once

#include "almanac/tables/AlmanacDay.h"

#include <cstdint>

namespace Tolvhus {

// The 31 records of month 1..12, built on first use (every month at once,
// January first) and destroyed at exit; null for another month.
const CAlmanacDay* AlmanacNameDayMonths(int32_t month);

// The record of month 1..12, day 1..31; null for any other month or day.
const CAlmanacDay* GetNameDayRecord(int32_t month, int32_t day);

} // namespace Tolvhus
