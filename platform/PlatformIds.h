// The framework's own resource and command ids: the standard File and View
// commands and the framework's messages, with the numbers the resource
// scripts use.
#pragma once

#include <cstdint>

namespace Tolvhus::Platform {

// Commands.
inline constexpr uint32_t ID_FILE_NEW = 57600;
inline constexpr uint32_t ID_FILE_OPEN = 57601;
inline constexpr uint32_t ID_FILE_SAVE = 57603;
inline constexpr uint32_t ID_FILE_SAVE_AS = 57604;
inline constexpr uint32_t ID_FILE_PRINT_SETUP = 57606;
inline constexpr uint32_t ID_FILE_PRINT = 57607;
inline constexpr uint32_t ID_FILE_PRINT_PREVIEW = 57609;
// The first entry of the recent-file list; the others follow it.
inline constexpr uint32_t ID_FILE_MRU_FIRST = 57616;
inline constexpr uint32_t ID_EDIT_COPY = 57634;
inline constexpr uint32_t ID_EDIT_SELECT_ALL = 57642;
inline constexpr uint32_t ID_APP_ABOUT = 57664;
inline constexpr uint32_t ID_APP_EXIT = 57665;
inline constexpr uint32_t ID_VIEW_TOOLBAR = 59392;
inline constexpr uint32_t ID_VIEW_STATUS_BAR = 59393;

// Strings.
inline constexpr uint32_t IDS_APPLICATION_TITLE = 57344;
inline constexpr uint32_t IDS_OPEN_FILE = 61440;      // caption of the file dialog of Open
inline constexpr uint32_t IDS_SAVE_FILE = 61441;      // caption of the file dialog of Save as
inline constexpr uint32_t IDS_ALL_FILES_FILTER = 61442;
inline constexpr uint32_t IDS_UNTITLED = 61443;
inline constexpr uint32_t IDS_REPLACE_FILE = 61444;
inline constexpr uint32_t IDS_FAILED_TO_OPEN_DOC = 61697;
inline constexpr uint32_t IDS_FAILED_TO_SAVE_DOC = 61698;
inline constexpr uint32_t IDS_ASK_TO_SAVE = 61699;
// Messages of the dialog data exchange.
inline constexpr uint32_t IDS_PARSE_INT = 61712;
inline constexpr uint32_t IDS_PARSE_INT_RANGE = 61714;
inline constexpr uint32_t IDS_PARSE_STRING_SIZE = 61716;
inline constexpr uint32_t IDS_PARSE_UINT = 61719;
inline constexpr uint32_t IDS_FILE_NOT_FOUND = 61729;
inline constexpr uint32_t IDS_DISK_FULL = 61730;
inline constexpr uint32_t IDS_SHARING_VIOLATION = 61731;
inline constexpr uint32_t IDS_ACCESS_DENIED = 61732;
inline constexpr uint32_t IDS_INVALID_FORMAT = 61733;

} // namespace Tolvhus::Platform
