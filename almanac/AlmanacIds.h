// Resource, command and control ids of the almanac and the calendar calculator.
#pragma once

#include <cstdint>

namespace Tolvhus {

// Strings.
inline constexpr uint32_t IDS_NO_UNIQUE_SOLUTION = 43100; // "Entydig lösning saknas"

// Dialogs.
inline constexpr uint32_t IDD_CALENDAR_CALCULATOR = 159;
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
inline constexpr uint32_t IDC_CALCULATOR_SOURCE_CALENDAR = 1043;
inline constexpr uint32_t IDC_CALCULATOR_TARGET_CALENDAR = 1075;
inline constexpr uint32_t IDC_CALCULATOR_DATE = 1068;
inline constexpr uint32_t IDC_CALCULATOR_FIRST_DATE = 1044;
inline constexpr uint32_t IDC_CALCULATOR_SECOND_DATE = 1045;
inline constexpr uint32_t IDC_CALCULATOR_YEARS = 1065;
inline constexpr uint32_t IDC_CALCULATOR_MONTHS = 1066;
inline constexpr uint32_t IDC_CALCULATOR_DAYS = 1067;
inline constexpr uint32_t IDC_CALCULATOR_OPERATOR = 1078;
inline constexpr uint32_t IDC_CALCULATOR_RULE = 1056;
inline constexpr uint32_t IDC_CALCULATOR_EQUALS = 1055;
inline constexpr uint32_t IDC_CALCULATOR_RESULT = 1690;
inline constexpr uint32_t IDC_CALCULATOR_HELP = 57670;

// Accelerators and icons.
inline constexpr uint32_t IDR_CALCULATOR_ACCELERATORS = 679;
inline constexpr uint32_t IDI_CALCULATOR = 768;

} // namespace Tolvhus
