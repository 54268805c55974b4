// The almanac's canonical names: the given names of the name-day almanac and
// the names of the feasts and special days. Every almanac table refers to a
// name by its position here, so the list is never sorted, extended or
// reordered; -1 in an entry means no name.
#pragma once

#include "foundation/StringType.h"

#include <cstdint>

namespace Tolvhus {

inline constexpr int32_t AlmanacNameCount = 1729;

extern const StringType<char16_t> AlmanacNameList[AlmanacNameCount];

// The name of the number; empty for a number outside 0..1728.
inline StringType<char16_t> GetAlmanacName(int32_t number)
{
    if (static_cast<uint32_t>(number) >= static_cast<uint32_t>(AlmanacNameCount))
        return {};
    return AlmanacNameList[number];
}

} // namespace Tolvhus
