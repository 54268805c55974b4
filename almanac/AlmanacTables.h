// The almanac's constant tables besides the name days: the fixed days (one
// record per calendar date), the month headings and weekday names by year,
// and the movable feasts (one record per feast code). Each is built on first
// use and lives until the program ends.
#pragma once

#include "almanac/tables/AlmanacDay.h"

#include <cstdint>

namespace Tolvhus {

// Twelve months of 31 slots; the slot of a date is (month - 1) * 31 + day - 1.
inline constexpr uint32_t AlmanacFixedDayCount = 372;
inline constexpr uint32_t AlmanacMovableFeastCount = 96;

inline constexpr uint32_t FixedDaySlot(uint32_t month, uint32_t day)
{
    return (month - 1) * 31 + (day - 1);
}

// AlmanacFixedDayCount records.
const CAlmanacDay* AlmanacFixedDays();
// 12 records, January first; each entry's period form is the heading.
const CAlmanacDay* AlmanacMonthHeadings();
// 7 records, Sunday first.
const CAlmanacDay* AlmanacWeekdayNames();
// AlmanacMovableFeastCount records; record k belongs to feast code k, the
// record's text is the feast's rule note.
const CAlmanacDay* AlmanacMovableFeasts();

} // namespace Tolvhus
