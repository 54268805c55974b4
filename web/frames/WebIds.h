// Resource ids that both web-site exports use.
#pragma once

#include <cstdint>

namespace Tolvhus {

inline constexpr uint32_t IDS_WEB_CLEANING_FOLDER = 43241;  // "Städar mappen"
inline constexpr uint32_t IDS_WEB_WRITING_PAGES = 43242;    // "Skapar HTML filer"
inline constexpr uint32_t IDS_WEB_PREPARING_EXPORT = 43244; // "Förbereder export"
inline constexpr uint32_t IDS_WEB_OPEN_START_PAGE = 40098;  // "Klart! ... Vill du öppna startsidan nu?"
// "Mappen %1 innehåller filer som ingen tidigare export ... Vill du ta bort även dessa filer?"
inline constexpr uint32_t IDS_WEB_DELETE_OTHER_FILES = 40103;
// "%1 är ingen vanlig fil": why a document (a device, a pipe) is not copied.
inline constexpr uint32_t IDS_WEB_NOT_A_FILE = 40132;
// "Kan inte ta bort filen %1 ...": an earlier revision.txt that cannot go
// stops the run before its first change.
inline constexpr uint32_t IDS_WEB_CANNOT_REMOVE_REVISION = 40133;
// "Den exporterade antavlan kommer att bli orimligt stor. ..."
inline constexpr uint32_t IDS_WEB_CHART_TOO_LARGE = 40099;

// The framed site's style-sheet template (TEXT).
inline constexpr uint32_t IDR_FRAMED_STYLE_TEMPLATE = 685;

// The four chart and sex icons that both sites carry (PNG).
inline constexpr uint32_t IDR_WEB_ICON_ANCESTOR = 893;
inline constexpr uint32_t IDR_WEB_ICON_DESCENDANT = 894;
inline constexpr uint32_t IDR_WEB_ICON_FEMALE = 896;
inline constexpr uint32_t IDR_WEB_ICON_MALE = 900;

// The colour-scheme step of the export wizard: the framed site's template
// and the controls that both sites' steps share.
inline constexpr uint32_t IDD_EXPORT_HTML_COLORS = 453;
inline constexpr uint32_t IDC_SCHEME_PART = 1725;
inline constexpr uint32_t IDC_SCHEME_BACKGROUND = 1348;
inline constexpr uint32_t IDC_SCHEME_TEXT = 1346;
inline constexpr uint32_t IDC_SCHEME_LINK = 1347;
inline constexpr uint32_t IDC_SCHEME_VISITED_LINK = 1349;
inline constexpr uint32_t IDC_SCHEME_ACTIVE_LINK = 1350;
inline constexpr uint32_t IDC_SCHEME_FONT1 = 1729;
inline constexpr uint32_t IDC_SCHEME_FONT2 = 1335;
inline constexpr uint32_t IDC_SCHEME_SAMPLE_TEXT = 1522;
inline constexpr uint32_t IDC_SCHEME_SAMPLE_LINK = 1523;
inline constexpr uint32_t IDC_SCHEME_SAMPLE_VISITED = 1524;
inline constexpr uint32_t IDC_SCHEME_SAMPLE_ACTIVE = 1525;
inline constexpr uint32_t IDC_SCHEME_RESET = 1745;
// The framed site's font size.
inline constexpr uint32_t IDC_SCHEME_FONT_SIZE = 1334;

} // namespace Tolvhus
