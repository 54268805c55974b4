#include "almanac/Almanac.h"

#include "almanac/AlmanacYear.h"

namespace Tolvhus {

CAlmanac::~CAlmanac()
{
    delete m_pYear;
    delete m_pCalendar;
}

} // namespace Tolvhus
