// Resource, command and control ids of the almanac and the calendar calculator.
#pragma once

#include <cstdint>

namespace Tolvhus {

// Strings.
inline constexpr uint32_t IDS_NO_UNIQUE_SOLUTION = 43100; // "Entydig lösning saknas"

// Dialogs.
inline constexpr uint32_t IDD_CALENDAR_CALCULATOR = 159;
// The page templates 170 to 173 run in the order plus, minus, difference, convert, as do the
// controls 1069 to 1072, so matching ids differ by 899. Renumbering one set alone breaks that
// relation.
inline constexpr uint32_t IDD_CALCULATOR_PLUS = 170;
inline constexpr uint32_t IDD_CALCULATOR_MINUS = 171;
inline constexpr uint32_t IDD_CALCULATOR_DIFFERENCE = 172;
inline constexpr uint32_t IDD_CALCULATOR_CONVERT = 173;

// Controls of the calculator and its pages.
inline constexpr uint32_t IDC_CALCULATOR_PLUS = 1069;
inline constexpr uint32_t IDC_CALCULATOR_MINUS = 1070;
inline constexpr uint32_t IDC_CALCULATOR_DIFFERENCE = 1071;
inline constexpr uint32_t IDC_CALCULATOR_CONVERT = 1072;
inline constexpr uint32_t IDC_CALCULATOR_FRAME = 1073;
inline constexpr uint32_t IDC_CALCULATOR_CALENDAR = 1074;
// From here the numbers do not follow the order of the list: 1043 stands between 1074 and 1075. A
// loop over a range of ids would meet the controls in another order.
inline constexpr uint32_t IDC_CALCULATOR_SOURCE_CALENDAR = 1043;
inline constexpr uint32_t IDC_CALCULATOR_TARGET_CALENDAR = 1075;
inline constexpr uint32_t IDC_CALCULATOR_DATE = 1068;
inline constexpr uint32_t IDC_CALCULATOR_FIRST_DATE = 1044;
inline constexpr uint32_t IDC_CALCULATOR_SECOND_DATE = 1045;
// Years, months and days are consecutive, 1065 to 1067, and the date control follows directly at
// 1068.
inline constexpr uint32_t IDC_CALCULATOR_YEARS = 1065;
inline constexpr uint32_t IDC_CALCULATOR_MONTHS = 1066;
inline constexpr uint32_t IDC_CALCULATOR_DAYS = 1067;
inline constexpr uint32_t IDC_CALCULATOR_OPERATOR = 1078;
inline constexpr uint32_t IDC_CALCULATOR_RULE = 1056;
inline constexpr uint32_t IDC_CALCULATOR_EQUALS = 1055;
inline constexpr uint32_t IDC_CALCULATOR_RESULT = 1690;
// Far above the calculator's other controls, which end at 1690, so a range test on those does not
// catch it.
inline constexpr uint32_t IDC_CALCULATOR_HELP = 57670;

// Accelerators and icons.
inline constexpr uint32_t IDR_CALCULATOR_ACCELERATORS = 679;
inline constexpr uint32_t IDI_CALCULATOR = 768;

// The almanac window.
inline constexpr uint32_t IDR_CALENDAR_FRAME = 137;      // title, menu, accelerators
inline constexpr uint32_t IDR_CALENDAR_DAY_POPUP = 161;  // the month view's context menu
inline constexpr uint32_t IDC_CALENDAR_DAY_LIST = 1002;
inline constexpr uint32_t IDC_CALENDAR_YEAR = 1566;
inline constexpr uint32_t IDC_CALENDAR_MONTH = 1567;
// The window's commands lie between 32780 and 33179 with gaps, except print and close at 57607 and
// 57602. A range over them would also take in numbers that have no command here.
inline constexpr uint32_t ID_CALENDAR_MODERN_NAMES = 32780;
inline constexpr uint32_t ID_CALENDAR_COMPACT = 32785;
// The three view commands are consecutive in the order almanac, feasts, index. The strings
// IDS_SHOW_ALMANAC to IDS_SHOW_INDEX keep this order but step by four.
inline constexpr uint32_t ID_CALENDAR_ALMANAC_VIEW = 32788;
inline constexpr uint32_t ID_CALENDAR_FEASTS_VIEW = 32789;
inline constexpr uint32_t ID_CALENDAR_INDEX_VIEW = 32790;
inline constexpr uint32_t ID_CALENDAR_PREV_YEAR = 32793;
inline constexpr uint32_t ID_CALENDAR_NEXT_YEAR = 32794;
inline constexpr uint32_t ID_CALENDAR_PREV_MONTH = 32795;
inline constexpr uint32_t ID_CALENDAR_NEXT_MONTH = 32796;
inline constexpr uint32_t ID_CALENDAR_HELP = 33076;
inline constexpr uint32_t ID_CALENDAR_PROPERTIES = 33176;
inline constexpr uint32_t ID_CALENDAR_TODAY = 33177;
inline constexpr uint32_t ID_CALENDAR_COPY_DATE = 33179;
inline constexpr uint32_t ID_CALENDAR_PRINT = 57607;
inline constexpr uint32_t ID_CALENDAR_CLOSE = 57602;
// These four strings run next month, next year, previous month, previous year, while the commands
// run previous year, next year, previous month, next month. Each string therefore has to be paired
// with its command explicitly, not by arithmetic.
inline constexpr uint32_t IDS_NEXT_MONTH = 44016;
inline constexpr uint32_t IDS_NEXT_YEAR = 44020;
inline constexpr uint32_t IDS_PREV_MONTH = 44024;
inline constexpr uint32_t IDS_PREV_YEAR = 44028;
inline constexpr uint32_t IDS_SHOW_ALMANAC = 44036;
inline constexpr uint32_t IDS_SHOW_FEASTS = 44040;
inline constexpr uint32_t IDS_SHOW_INDEX = 44044;
inline constexpr uint32_t IDI_CALENDAR = 217;
// The grey calendar icon is not the number after the coloured one: 217 goes with 805. The four
// pairs below are neighbours, such as 825 and 826, so adding one works for them but not here.
inline constexpr uint32_t IDI_CALENDAR_GREY = 805;
inline constexpr uint32_t IDI_FEASTS = 825;
inline constexpr uint32_t IDI_FEASTS_GREY = 826;
inline constexpr uint32_t IDI_NAME_INDEX = 827;
inline constexpr uint32_t IDI_NAME_INDEX_GREY = 828;
inline constexpr uint32_t IDI_STEP_BACK = 844;
inline constexpr uint32_t IDI_STEP_BACK_GREY = 845;
inline constexpr uint32_t IDI_STEP_FORWARD = 846;
inline constexpr uint32_t IDI_STEP_FORWARD_GREY = 847;
// The order is new, full, first quarter, last quarter, whereas GetMoonPhase counts new, first
// quarter, full, last quarter. Adding the phase to 859 would show the full moon for phase 1, so
// the icons need a mapping.
inline constexpr uint32_t IDI_MOON_NEW = 859;
inline constexpr uint32_t IDI_MOON_FULL = 860;
inline constexpr uint32_t IDI_MOON_FIRST_QUARTER = 861;
inline constexpr uint32_t IDI_MOON_LAST_QUARTER = 862;

// The views' templates and lists.
inline constexpr uint32_t IDD_CALENDAR_ALMANAC_VIEW = 102;
// The view templates 102, 147 and 151 have no common step, unlike the view commands.
inline constexpr uint32_t IDD_CALENDAR_FEASTS_VIEW = 147;
inline constexpr uint32_t IDD_CALENDAR_INDEX_VIEW = 151;
inline constexpr uint32_t IDC_CALENDAR_FEAST_LIST = 1024;
inline constexpr uint32_t IDC_CALENDAR_INDEX_LIST = 1021;

// The day properties dialog.
inline constexpr uint32_t IDD_CALENDAR_DAY_PROPERTIES = 156;
inline constexpr uint32_t IDC_DAY_SHEET = 1084;
inline constexpr uint32_t IDC_DAY_HISTORY = 1038;
inline constexpr uint32_t IDC_DAY_FRAME = 1085;

// The event properties dialog.
inline constexpr uint32_t IDD_CALENDAR_EVENT_PROPERTIES = 157;
inline constexpr uint32_t IDC_EVENT_TEXT = 1037;

// The print options of the name index.
inline constexpr uint32_t IDD_CALENDAR_INDEX_PRINT = 152;
inline constexpr uint32_t IDC_INDEX_PRINT_WHOLE = 1029;
inline constexpr uint32_t IDC_INDEX_PRINT_VISIBLE = 1030;

} // namespace Tolvhus
