/*
 * Copies a record's entries and bounds month lookups; the unsigned index sends a negative argument
 * to record 0.
 */
#include "almanac/tables/AlmanacDay.h"

namespace Tolvhus {

CAlmanacNames CAlmanacDay::GetNames() const
{
    CAlmanacNames names;
    names.Append(m_entries.GetData(), m_entries.GetCount());
    return names;
}

const CAlmanacDay* GetMonthDayRecord(const CAlmanacDay* month, uint32_t index)
{
    return month + (index > 30 ? 0 : index);
}

} // namespace Tolvhus
