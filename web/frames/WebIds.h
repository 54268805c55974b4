// Resource ids that both web-site exports use.
#pragma once

#include <cstdint>

namespace Tolvhus {

inline constexpr uint32_t IDS_WEB_CLEANING_FOLDER = 43241;  // "Städar mappen"
inline constexpr uint32_t IDS_WEB_WRITING_PAGES = 43242;    // "Skapar HTML filer"
inline constexpr uint32_t IDS_WEB_PREPARING_EXPORT = 43244; // "Förbereder export"
inline constexpr uint32_t IDS_WEB_OPEN_START_PAGE = 40098;  // "Klart! ... Vill du öppna startsidan nu?"
// "Den exporterade antavlan kommer att bli orimligt stor. ..."
inline constexpr uint32_t IDS_WEB_CHART_TOO_LARGE = 40099;

// The framed site's style-sheet template (TEXT).
inline constexpr uint32_t IDR_FRAMED_STYLE_TEMPLATE = 685;

// The four chart and sex icons that both sites carry (PNG).
inline constexpr uint32_t IDR_WEB_ICON_ANCESTOR = 893;
inline constexpr uint32_t IDR_WEB_ICON_DESCENDANT = 894;
inline constexpr uint32_t IDR_WEB_ICON_FEMALE = 896;
inline constexpr uint32_t IDR_WEB_ICON_MALE = 900;

} // namespace Tolvhus
