/*
 * Sorts occurrences of a name, removes them and joins those whose years meet, all in place on the
 * inherited array.
 */
#include "almanac/AlmanacNameInfo.h"

#include <utility>

namespace Tolvhus {

void CAlmanacOccurrences::SortByFirstYear()
{
    const uint32_t n = GetCount();
    for (uint32_t i = 0; i + 1 < n; ++i)
        for (uint32_t j = i + 1; j < n; ++j)
            if ((*this)[j].m_entry.m_nFirstYear < (*this)[i].m_entry.m_nFirstYear)
                std::swap((*this)[i], (*this)[j]);
}

void CAlmanacOccurrences::RemoveAt(uint32_t index)
{
    const uint32_t n = GetCount();
    if (index >= n)
        return;
    // Moves the later elements down one place, which keeps their order, before the last is cut
    // off.
    for (uint32_t i = index; i + 1 < n; ++i)
        (*this)[i] = (*this)[i + 1];
    SetSize(n - 1);
}

void CAlmanacOccurrences::MergeRanges()
{
    bool merged = true;
    while (merged && GetCount() >= 2) {
        merged = false;
        for (uint32_t i = 0; i < GetCount() && !merged; ++i) {
            for (uint32_t j = i + 1; j < GetCount(); ++j) {
                CAlmanacOccurrence& a = (*this)[i];
                const CAlmanacOccurrence& b = (*this)[j];
                // Different places, red flags or names must stay apart even when the years meet.
                if (a.m_nMovable != b.m_nMovable || a.m_nMonth != b.m_nMonth || a.m_nDay != b.m_nDay ||
                    a.m_entry.m_nRed != b.m_entry.m_nRed || a.m_entry.m_nNameNumber != b.m_entry.m_nNameNumber)
                    continue;
                if (a.m_entry.Merge(b.m_entry)) {
                    // Invalidates what b refers to, so the search starts afresh; the widened span
                    // may now reach occurrences already passed over.
                    RemoveAt(j);
                    merged = true;
                    break;
                }
            }
        }
    }
}

} // namespace Tolvhus
