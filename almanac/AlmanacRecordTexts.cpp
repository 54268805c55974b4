// The texts of the almanac's records: they need the almanac for the
// canonical names, so they are defined here, above the tables.
#include "almanac/Almanac.h"
#include "almanac/tables/AlmanacDay.h"

namespace Tolvhus {

CAlmanacText CAlmanacName::GetText(const CAlmanac& almanac, bool canonical) const
{
    CAlmanacText text;
    if (canonical || m_periodForm.GetData() == nullptr) {
        if (m_nNameNumber >= 0)
            text.m_text = almanac.GetCanonicalName(m_nNameNumber);
    } else {
        text.m_text = m_periodForm;
    }
    text.m_nRed = m_nRed;
    text.m_nCanonical = canonical ? 1 : 0;
    return text;
}

CAlmanacTexts CAlmanacDay::GetTexts(const CAlmanac& almanac, int32_t year, bool canonical) const
{
    CAlmanacTexts texts;
    for (const CAlmanacName& entry : m_entries) {
        if (entry.AppliesIn(year))
            texts.Add(entry.GetText(almanac, canonical));
    }
    return texts;
}

} // namespace Tolvhus
