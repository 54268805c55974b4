// The year of the Swedish almanac: after the moon phases it gives every
// movable feast, prayer day, equinox and solstice of the year its feast code
// on its day, by the rules of the year's era, and orders each day's codes
// for display. Outside the almanac only CreateAlmanacYearSwedish and the
// CAlmanacYear interface are used.
#pragma once

#include "almanac/AlmanacYear.h"

namespace Tolvhus {

class CAlmanacYearSwedish : public CAlmanacYear {
public:
    // Nothing happens without an almanac.
    void Compute(const CAlmanac* almanac, int32_t year) override;
    // The movable-feast record of the code; 96 and above give record 0.
    const CAlmanacDay* GetFeast(uint32_t code) const override;

    // Red codes before black ones, each in its order; while two or more red
    // codes share the day, the first ordinary Sunday among them gives way.
    void OrderCodes(CArray<uint32_t>& codes) const;

private:
    friend CAlmanacYear* CreateAlmanacYearSwedish(const CAlmanac* almanac, int32_t year);
    CAlmanacYearSwedish() = default;
    void AddCodes();
};

// A new computed year, owned by the caller. A failure while computing frees
// the half-built year before the exception leaves.
CAlmanacYear* CreateAlmanacYearSwedish(const CAlmanac* almanac, int32_t year);

} // namespace Tolvhus
