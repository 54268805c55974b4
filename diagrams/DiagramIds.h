// Resource ids of the diagrams and the kinship dialogs.
#pragma once

#include "platform/PlatformIds.h"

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
// The diagram and kinship strings share one number range: 40012 lies between the kinship ids 40010
// and 40046, so check a new id against both groups.
inline constexpr uint32_t IDS_DIAGRAM_CANNOT_COPY = 40012;
inline constexpr uint32_t IDS_DIAGRAM_FONT_NOT_EMBEDDED = 40061;
inline constexpr uint32_t IDS_DIAGRAM_OPEN_FILE = 40097;
// These four run father, husband, mother, wife, while CDiagramBoxFamily::Kind runs father, mother,
// husband, wife. An id can't be had by adding the kind to 43480: MissingMother is 2 and would give
// 43482, the husband's string.
inline constexpr uint32_t IDS_DIAGRAM_FATHER_MISSING = 43481;
inline constexpr uint32_t IDS_DIAGRAM_HUSBAND_MISSING = 43482;
inline constexpr uint32_t IDS_DIAGRAM_MOTHER_MISSING = 43483;
inline constexpr uint32_t IDS_DIAGRAM_WIFE_MISSING = 43484;

} // namespace Tolvhus

namespace Tolvhus {

// The kinship dialogs.
inline constexpr uint32_t IDD_KINSHIP = 202;
inline constexpr uint32_t IDD_KINSHIP_DETAIL = 596;
inline constexpr uint32_t IDR_KINSHIP_ACCELERATORS = 672;
inline constexpr uint32_t IDI_KINSHIP_DETAIL = 772;
inline constexpr uint32_t IDI_KINSHIP_DETAIL_DISABLED = 773;
inline constexpr uint32_t IDI_KINSHIP = 829;
inline constexpr uint32_t IDC_KINSHIP_TOOLBAR_1 = 1711;
inline constexpr uint32_t IDC_KINSHIP_TOOLBAR_2 = 1712;
inline constexpr uint32_t IDC_KINSHIP_PERSONS_1 = 1256;
// Smaller than the first list's 1256, so the second id does not follow from the first by adding
// one, as it does for the toolbars (1711, 1712).
inline constexpr uint32_t IDC_KINSHIP_PERSONS_2 = 1146;
inline constexpr uint32_t IDC_KINSHIP_TEXT_1 = 1199;
inline constexpr uint32_t IDC_KINSHIP_TEXT_2 = 1200;
inline constexpr uint32_t IDC_KINSHIP_DETAIL_TEXT = 1690;
inline constexpr uint32_t IDC_KINSHIP_COPY = 1004;
// The two commands are one apart, but their tips, 44132 and 44136, are four apart; a tip needs its
// own lookup, not an offset from the command.
inline constexpr uint32_t ID_KINSHIP_DETAIL_1 = 33065;
inline constexpr uint32_t ID_KINSHIP_DETAIL_2 = 33066;
inline constexpr uint32_t ID_KINSHIP_HELP = 57670;
// Taken from the platform's ids, not given as numbers, so that these two stay equal to the
// platform's edit commands.
inline constexpr uint32_t ID_KINSHIP_EDIT_COPY = Platform::ID_EDIT_COPY;
inline constexpr uint32_t ID_KINSHIP_EDIT_SELECT_ALL = Platform::ID_EDIT_SELECT_ALL;

} // namespace Tolvhus

namespace Tolvhus {

// The diagram pages.
inline constexpr uint32_t IDR_DIAGRAM_MENU = 154;
inline constexpr uint32_t IDR_DIAGRAM_KEYS = 554;
// The document's commands that a placeholder's double-click gives: a new
// father or mother of the marked person.
inline constexpr uint32_t ID_DIAGRAM_NEW_FATHER = 32835;
inline constexpr uint32_t ID_DIAGRAM_NEW_MOTHER = 32836;

} // namespace Tolvhus
