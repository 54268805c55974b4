/*
 * Saves and loads the name order and then the date mode as two 32-bit integers, a sequence both
 * branches must share; on either side an unknown value becomes 0.
 */
#include "model/PersonIdentification.h"

namespace Tolvhus {

CPersonIdentification g_personIdentification;

void CPersonIdentification::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_nNameOrder == SurnameFirst ? 1 : 0);
        ar << static_cast<int32_t>(m_nDateMode == LifeYears || m_nDateMode == BirthDate ? m_nDateMode : 0);
        return;
    }
    int32_t order = 0;
    int32_t mode = 0;
    ar >> order >> mode;
    m_nNameOrder = order == 1 ? SurnameFirst : GivenNamesFirst;
    m_nDateMode = mode == 1 || mode == 2 ? mode : NoDates;
}

} // namespace Tolvhus
