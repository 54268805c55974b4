/*
 * Each function owns one month's table as a function-local static and returns a pointer to its
 * first record. Later calls give the same array, so the records may be pointed to until exit and
 * must not be freed by the caller. The pointer no longer carries the length of 31, so whoever
 * indexes it has to keep to 0..30 first, as GetMonthDayRecord does.
 */
#include "almanac/tables/NameDayMonths.h"

namespace Tolvhus {

const CAlmanacDay* NameDaysJanuary()
{
    static const CAlmanacMonthTable table{};
    return table.m_days;
}

const CAlmanacDay* NameDaysFebruary()
{
    static const CAlmanacMonthTable table{};
    return table.m_days;
}

const CAlmanacDay* NameDaysMarch()
{
    static const CAlmanacMonthTable table{};
    return table.m_days;
}

const CAlmanacDay* NameDaysApril()
{
    static const CAlmanacMonthTable table{};
    return table.m_days;
}

const CAlmanacDay* NameDaysMay()
{
    static const CAlmanacMonthTable table{};
    return table.m_days;
}

const CAlmanacDay* NameDaysJune()
{
    static const CAlmanacMonthTable table{};
    return table.m_days;
}

const CAlmanacDay* NameDaysJuly()
{
    static const CAlmanacMonthTable table{};
    return table.m_days;
}

const CAlmanacDay* NameDaysAugust()
{
    static const CAlmanacMonthTable table{};
    return table.m_days;
}

const CAlmanacDay* NameDaysSeptember()
{
    static const CAlmanacMonthTable table{};
    return table.m_days;
}

const CAlmanacDay* NameDaysOctober()
{
    static const CAlmanacMonthTable table{};
    return table.m_days;
}

const CAlmanacDay* NameDaysNovember()
{
    static const CAlmanacMonthTable table{};
    return table.m_days;
}

const CAlmanacDay* NameDaysDecember()
{
    static const CAlmanacMonthTable table{};
    return table.m_days;
}

} // namespace Tolvhus
