// Resource ids of the HTML5 web site.
#pragma once

#include <cstdint>

namespace Tolvhus {

// The templates of "style.css" and "script.js" (TEXT).
inline constexpr uint32_t IDR_HTML5_STYLE_TEMPLATE = 892;
inline constexpr uint32_t IDR_HTML5_SCRIPT_TEMPLATE = 891;
// The site's own pictures besides the shared icons (PNG).
inline constexpr uint32_t IDR_HTML5_ICON_NONE = 915;
inline constexpr uint32_t IDR_HTML5_ICON_LOGO = 901;

// "Den exporterade antavlan kommer att bli orimligt stor. ..."
inline constexpr uint32_t IDS_HTML5_CHART_TOO_LARGE = 40099;

// The colour-scheme step of the export wizard.
inline constexpr uint32_t IDD_EXPORT_HTML5_COLORS = 907;

} // namespace Tolvhus
