// The resource ids of the foundation: its messages and the progress dialog.
#pragma once

#include <cstdint>

namespace Tolvhus {

inline constexpr uint32_t IDS_CANNOT_ACTIVATE = 40009;     // "Det går inte att aktivera %1\n\nOrsak: %2"
inline constexpr uint32_t IDS_CANNOT_COPY_FILE = 40016;
inline constexpr uint32_t IDS_CANNOT_CREATE_FILE = 40018;
inline constexpr uint32_t IDS_NO_TEMP_FOLDER = 40028;      // "Kan inte hitta Windows temporärkatalog."
inline constexpr uint32_t IDS_CANNOT_OPEN_FILE = 40029;
inline constexpr uint32_t IDS_CANNOT_READ_FILE = 40034;
inline constexpr uint32_t IDS_CANNOT_WRITE_FILE = 40051;
inline constexpr uint32_t IDS_OUT_OF_MEMORY = 40086;
// "Swedish" in the Swedish program: the interface language.
inline constexpr uint32_t IDS_LANGUAGE = 43319;

inline constexpr uint32_t IDD_PROGRESS = 567;
inline constexpr uint32_t IDC_PROGRESS_BAR = 1634;
inline constexpr uint32_t IDC_PROGRESS_STEP = 1635;
inline constexpr uint32_t IDC_PROGRESS_HINT = 1639;
inline constexpr uint32_t IDC_PROGRESS_ABORT = 3;

} // namespace Tolvhus
