#include "almanac/tables/NameDayTables.h"

#include "almanac/tables/NameDayMonths.h"

#include <array>

namespace Tolvhus {

namespace {

// The twelve tables, built one after the other in calendar order; each
// month's table is a function-local static of its own source, so they are
// destroyed at exit in the reverse order.
const std::array<const CAlmanacDay*, 12>& Months()
{
    static const std::array<const CAlmanacDay*, 12> months{
        NameDaysJanuary(), NameDaysFebruary(), NameDaysMarch(),     NameDaysApril(),
        NameDaysMay(),     NameDaysJune(),     NameDaysJuly(),      NameDaysAugust(),
        NameDaysSeptember(), NameDaysOctober(), NameDaysNovember(), NameDaysDecember(),
    };
    return months;
}

} // namespace

const CAlmanacDay* AlmanacNameDayMonths(int32_t month)
{
    if (month < 1 || month > 12)
        return nullptr;
    return Months()[month - 1];
}

const CAlmanacDay* GetNameDayRecord(int32_t month, int32_t day)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return nullptr;
    return AlmanacNameDayMonths(month) + (day - 1);
}

} // namespace Tolvhus
