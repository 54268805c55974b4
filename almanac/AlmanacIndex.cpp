/*
 * Joins the year spans of index rows until no two of equal red flag overlap or touch.
 */
#include "almanac/AlmanacIndex.h"

#include <algorithm>

namespace Tolvhus {

bool CAlmanacIndexName::Merge(const CAlmanacIndexName& other)
{
    // Spans 1600 to 1699 and 1700 to 1750 touch and become 1600 to 1750; a start in 1701 would
    // leave a gap.
    if (m_nFirstYear > other.m_nLastYear + 1 || other.m_nFirstYear > m_nLastYear + 1)
        return false;
    m_nFirstYear = std::min(m_nFirstYear, other.m_nFirstYear);
    m_nLastYear = std::max(m_nLastYear, other.m_nLastYear);
    return true;
}

void CAlmanacIndexNameArray::MergeRanges()
{
    bool merged = true;
    while (merged && GetCount() >= 2) {
        merged = false;
        for (uint32_t i = 0; i < GetCount() && !merged; ++i) {
            for (uint32_t j = i + 1; j < GetCount(); ++j) {
                CAlmanacIndexName* a = GetAt(i);
                CAlmanacIndexName* b = GetAt(j);
                if (a->m_nRed == b->m_nRed && a->Merge(*b)) {
                    // The array does not own its rows, so the absorbed one is deleted separately.
                    RemoveAt(j);
                    delete b;
                    merged = true;
                    break;
                }
            }
        }
    }
}

} // namespace Tolvhus
