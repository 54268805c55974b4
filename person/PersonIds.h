// Resource and command ids of the person-editing dialogs, lists and pages,
// with the numbers of the resource scripts.
#pragma once

#include <cstdint>

namespace Tolvhus {

// Dialogs.
inline constexpr uint32_t IDD_NEW_FAMILY = 177;
inline constexpr uint32_t IDD_EDIT_FAMILY = 240;
inline constexpr uint32_t IDD_SELECT_SECOND_PARENT = 589;
inline constexpr uint32_t IDD_SELECT_SPOUSE = 681;
inline constexpr uint32_t IDD_CHANGE_SEX = 682;

// Controls.
inline constexpr uint32_t IDC_NOTE_TABS = 1095; // the general edit is +1, the confidential +2
inline constexpr uint32_t IDC_PARTNER_LIST = 1139;
inline constexpr uint32_t IDC_CHANGE_SEX_LIST = 1145;
inline constexpr uint32_t IDC_FAMILY_REFERENCE = 1147;
inline constexpr uint32_t IDC_LAST_CHANGED = 1260;
inline constexpr uint32_t IDC_SECOND_PARENT_LIST = 1668;
inline constexpr uint32_t IDC_LAST_CHANGED_LABEL = 1776;
inline constexpr uint32_t ID_PERSON_DIALOG_HELP = 57670;

// Icons.
inline constexpr uint32_t IDI_PERSON_DIALOGS = 829;

// Strings.
inline constexpr uint32_t IDS_FAMILY_DETAILS_OF = 43260;  // "Familjeuppgifter om %1 och %2"
inline constexpr uint32_t IDS_NEW_HUSBAND_FOR = 43346;    // "Ny make/partner till %1"
inline constexpr uint32_t IDS_NEW_WIFE_FOR = 43353;       // "Ny maka/partner till %1"
inline constexpr uint32_t IDS_NOTE_CONFIDENTIAL = 43354;  // "Konfidentiellt"
inline constexpr uint32_t IDS_NOTE_GENERAL = 43355;       // "Allmänt"

// Words of the word table.
inline constexpr int32_t kWordFather = 98;
inline constexpr int32_t kWordMother = 144;

} // namespace Tolvhus
