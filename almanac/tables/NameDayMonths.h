// The month tables behind AlmanacNameDayMonths, one source file each.
#pragma once

#include "almanac/tables/AlmanacDay.h"

namespace Tolvhus {

// One month: the record of day d at index d - 1; empty records past the
// month's end.
struct CAlmanacMonthTable {
    CAlmanacDay m_days[31];
};

// Each builds its month on first call and returns its 31 records.
const CAlmanacDay* NameDaysJanuary();
const CAlmanacDay* NameDaysFebruary();
const CAlmanacDay* NameDaysMarch();
const CAlmanacDay* NameDaysApril();
const CAlmanacDay* NameDaysMay();
const CAlmanacDay* NameDaysJune();
const CAlmanacDay* NameDaysJuly();
const CAlmanacDay* NameDaysAugust();
const CAlmanacDay* NameDaysSeptember();
const CAlmanacDay* NameDaysOctober();
const CAlmanacDay* NameDaysNovember();
const CAlmanacDay* NameDaysDecember();

} // namespace Tolvhus
