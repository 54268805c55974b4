// Resource ids of the diagrams and the kinship dialogs.
#pragma once

#include <cstdint>

namespace Tolvhus {

// Strings.
inline constexpr uint32_t IDS_KINSHIP_COMPLICATED = 40010;
inline constexpr uint32_t IDS_KINSHIP_FIRST_20 = 40046;
inline constexpr uint32_t IDS_KINSHIP_SELF = 40078;
inline constexpr uint32_t IDS_KINSHIP_NOT_RELATED = 40080;
inline constexpr uint32_t IDS_KINSHIP_IS = 43300;
inline constexpr uint32_t IDS_KINSHIP_DETAIL_1_TIP = 44132;
inline constexpr uint32_t IDS_KINSHIP_DETAIL_2_TIP = 44136;

} // namespace Tolvhus
