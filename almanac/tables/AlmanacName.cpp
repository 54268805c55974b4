/*
 * Joins the year spans of two entries and writes a span as text.
 */
#include "almanac/tables/AlmanacName.h"

#include "foundation/TextHelpers.h"

#include <algorithm>

namespace Tolvhus {

bool CAlmanacName::Merge(const CAlmanacName& other)
{
    // The + 1 lets neighbours join: 1585-1701 takes in 1702-1750, but not a span that starts in
    // 1703.
    if (m_nLastYear + 1 < other.m_nFirstYear || other.m_nLastYear + 1 < m_nFirstYear)
        return false;
    m_nFirstYear = std::min(m_nFirstYear, other.m_nFirstYear);
    m_nLastYear = std::max(m_nLastYear, other.m_nLastYear);
    return true;
}

QString CAlmanacName::FormatYearRange() const
{
    if (m_nFirstYear == m_nLastYear)
        return FormatInt(m_nFirstYear, 0);
    return FormatInt(m_nFirstYear, 0) + QStringLiteral(" - ") + FormatInt(m_nLastYear, 0);
}

} // namespace Tolvhus
