// The resource ids of the shared controls and dialog bases.
#pragma once

#include <cstdint>

namespace Tolvhus {

// The Swedish captions of the standard buttons of sheets and wizards.
inline constexpr uint32_t IDS_BUTTON_APPLY = 32770;   // "Verkställ"
inline constexpr uint32_t IDS_BUTTON_BACK = 32771;    // "< Föreg"
inline constexpr uint32_t IDS_BUTTON_CANCEL = 32772;  // "Avbryt"
inline constexpr uint32_t IDS_BUTTON_FINISH = 32775;  // "Slutför"
inline constexpr uint32_t IDS_BUTTON_HELP = 32776;    // "Hjälp"
inline constexpr uint32_t IDS_BUTTON_NEXT = 32778;    // "Nästa >"
inline constexpr uint32_t IDS_BROWSE_FOR_FOLDER = 32780; // "Bläddra efter mapp"
// The languages of reports and web sites.
inline constexpr uint32_t IDS_LANGUAGE_DANISH = 43311;
inline constexpr uint32_t IDS_LANGUAGE_ENGLISH = 43312;
inline constexpr uint32_t IDS_LANGUAGE_FINNISH = 43313;
inline constexpr uint32_t IDS_LANGUAGE_BOKMAL = 43314;
inline constexpr uint32_t IDS_LANGUAGE_NYNORSK = 43315;
inline constexpr uint32_t IDS_LANGUAGE_SWEDISH = 43316;

// The context menu of the check lists and its commands.
inline constexpr uint32_t IDR_CHECK_LIST_MENU = 532;
inline constexpr uint32_t ID_CHECK_ALL = 32997;   // "Markera alla"
inline constexpr uint32_t ID_UNCHECK_ALL = 32998; // "Avmarkera alla"
// The context menu of the read-only rich-text display (copy, select all).
inline constexpr uint32_t IDR_STATIC_RICHEDIT_MENU = 871;
// The empty child dialog whose content scrolls.
inline constexpr uint32_t IDD_SCROLLABLE_DIALOG_CONTROL = 935;

// The one-button toolbar that opens the folder browser beside a folder edit
// (the archive's picture folder, a web site's output folder).
inline constexpr uint32_t ID_CHOOSE_PHOTO_FOLDER = 33126;
inline constexpr uint32_t IDI_CHOOSE_FOLDER = 311;
inline constexpr uint32_t IDI_CHOOSE_FOLDER_DISABLED = 811;
inline constexpr uint32_t IDS_CHOOSE_FOLDER_TIP = 44124; // "Välj en mapp"

} // namespace Tolvhus
