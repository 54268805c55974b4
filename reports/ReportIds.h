// Resource ids of the reports and their tab page.
#pragma once

#include <cstdint>

namespace Tolvhus {

// Strings.
inline constexpr uint32_t IDS_REPORT_PROPERTIES = 32800;
// An id finds its text only while it equals the number in the resources, so the two have to change
// together.
inline constexpr uint32_t IDS_REPORT_NO_PRINTER = 40084;
inline constexpr uint32_t IDS_REPORT_FONT_NOT_EMBEDDED = 40061;
inline constexpr uint32_t IDS_REPORT_OPEN_FILE = 40097;
// The question CReportListControl asks before it deletes; the icon id with the similar name is a
// different resource with its own number.
inline constexpr uint32_t IDS_REPORT_DELETE = 40118;
inline constexpr uint32_t IDS_REPORT_NO_ROOM = 40990;
// Heading of column 0 in the report list, where the names stand; the next id heads column 1 with
// the descriptions.
inline constexpr uint32_t IDS_REPORT_COLUMN_REPORT = 43432;
inline constexpr uint32_t IDS_REPORT_COLUMN_DESCRIPTION = 43218;
inline constexpr uint32_t IDS_REPORT_TIP_PROPERTIES = 44232;
inline constexpr uint32_t IDS_REPORT_TIP_NEW = 44236;
inline constexpr uint32_t IDS_REPORT_TIP_PREVIEW = 44240;
inline constexpr uint32_t IDS_REPORT_TIP_PRINT = 44244;
inline constexpr uint32_t IDS_REPORT_TIP_DELETE = 44248;
inline constexpr uint32_t IDS_REPORT_TIP_SAVE_AS = 44252;

// The icons of the kinds in type-code order, and the others.
inline constexpr uint32_t IDI_REPORT_KINDS[15] = {245, 246, 247, 516, 408, 361, 517, 524,
                                                  512, 572, 568, 599, 634, 922, 946};
// Portrait is the higher number here but the lower one among the controls (1435 and 1436), so no
// common offset leads from a control to its icon.
inline constexpr uint32_t IDI_REPORT_PORTRAIT = 397;
inline constexpr uint32_t IDI_REPORT_LANDSCAPE = 396;
inline constexpr uint32_t IDI_REPORT_FONT = 289;
inline constexpr uint32_t IDI_REPORT_CONTENTS = 200;
// Window icon of the new-report dialog, loaded when that dialog is initialised.
inline constexpr uint32_t IDI_REPORT_TEMPLATES = 829;
inline constexpr uint32_t IDI_REPORT_NEW = 796;
inline constexpr uint32_t IDI_REPORT_DELETE = 784;
inline constexpr uint32_t IDI_REPORT_PROPERTIES = 786;
inline constexpr uint32_t IDI_REPORT_PRINT = 255;
inline constexpr uint32_t IDI_REPORT_PREVIEW = 762;
inline constexpr uint32_t IDI_REPORT_SAVE_AS = 760;
inline constexpr uint32_t IDR_REPORT_MARGINS_PICTURE = 819;

// The dialogs and their controls.
inline constexpr uint32_t IDD_REPORT_NEW = 392;
inline constexpr uint32_t IDD_REPORT_PERSON_FILTER = 393;
inline constexpr uint32_t IDD_REPORT_GENERAL = 394;
inline constexpr uint32_t IDD_REPORT_MARGINS = 395;
inline constexpr uint32_t IDD_REPORT_PAGE = 493;
inline constexpr uint32_t IDD_REPORT_BIRTHDAYS_CONTENTS = 600;
inline constexpr uint32_t IDD_REPORT_COLUMNS = 921;
inline constexpr uint32_t IDD_REPORT_EVENTS = 924;
// The list's context menu. Its first top-level entry supplies the items shown, so that entry has
// to stay first.
inline constexpr uint32_t IDR_REPORT_MENU = 398;
inline constexpr uint32_t IDR_REPORT_KEYS = 549;

// CNewReportDialog attaches its list view to this control and lets it stretch with the dialog.
inline constexpr uint32_t IDC_REPORT_LIST = 1434;
inline constexpr uint32_t IDC_REPORT_TOOLBAR_PLACE = 1762;
inline constexpr uint32_t IDC_REPORT_KIND_ICON = 1636;
inline constexpr uint32_t IDC_REPORT_KIND_NAME = 1637;
inline constexpr uint32_t IDC_REPORT_NAME = 1150;
// Has the same number, 1151, as IDC_REPORT_COLUMN_SORT_NOTE. Control ids need to be unique only
// within one dialog, so the two must not meet in the same one.
inline constexpr uint32_t IDC_REPORT_DESCRIPTION = 1151;
inline constexpr uint32_t IDC_REPORT_PORTRAIT = 1435;
inline constexpr uint32_t IDC_REPORT_LANDSCAPE = 1436;
inline constexpr uint32_t IDC_REPORT_ORIENTATION_PICTURE = 1437;
inline constexpr uint32_t IDC_REPORT_FONT_SAMPLE = 1344;
inline constexpr uint32_t IDC_REPORT_FONT_ICON = 1639;
inline constexpr uint32_t IDC_REPORT_CHANGE_FONT = 1430;
inline constexpr uint32_t IDC_REPORT_LANGUAGE = 1535;
inline constexpr uint32_t IDC_REPORT_MARGINS_PICTURE = 1438;
inline constexpr uint32_t IDC_REPORT_LEFT_MARGIN = 1253;
inline constexpr uint32_t IDC_REPORT_RIGHT_MARGIN = 1254;
inline constexpr uint32_t IDC_REPORT_BOTTOM_MARGIN = 1255;
inline constexpr uint32_t IDC_REPORT_TOP_MARGIN = 1256;
inline constexpr uint32_t IDC_REPORT_FILTER_ACTIVE = 1423;
inline constexpr uint32_t IDC_REPORT_FILTER_SEARCH = 1424;
inline constexpr uint32_t IDC_REPORT_FILTER_ANCESTORS = 1425;
inline constexpr uint32_t IDC_REPORT_FILTER_DESCENDANTS = 1426;
inline constexpr uint32_t IDC_REPORT_FILTER_ALL = 1427;
inline constexpr uint32_t IDC_REPORT_DESCENDANTS_SPOUSES = 1686;
inline constexpr uint32_t IDC_REPORT_ANCESTORS_FAMILIES = 1687;
inline constexpr uint32_t IDC_REPORT_ANCESTORS_DESCENDANTS = 1688;
inline constexpr uint32_t IDC_REPORT_ONLY_LIVING = 1689;
inline constexpr uint32_t IDC_REPORT_ONLY_EVEN_10 = 1691;
inline constexpr uint32_t IDC_REPORT_COLUMN_LIST = 1439;
inline constexpr uint32_t IDC_REPORT_COLUMN_AUTO = 1442;
inline constexpr uint32_t IDC_REPORT_COLUMN_FIXED = 1443;
// Lies below the auto and fixed ids, so the numbers of these three do not follow the order in
// which they are listed.
inline constexpr uint32_t IDC_REPORT_COLUMN_WIDTH = 1441;
inline constexpr uint32_t IDC_REPORT_COLUMN_MULTILINE = 1839;
inline constexpr uint32_t IDC_REPORT_COLUMN_SORT_NOTE = 1151;
inline constexpr uint32_t IDC_REPORT_COLUMN_UP = 1403;
inline constexpr uint32_t IDC_REPORT_COLUMN_DOWN = 1404;
inline constexpr uint32_t IDC_REPORT_EVENT_TYPES = 1134;
inline constexpr uint32_t IDC_REPORT_MARK_ALL = 1471;
inline constexpr uint32_t IDC_REPORT_UNMARK_ALL = 1472;

// The commands of the list and the page.
inline constexpr uint32_t ID_REPORT_NEW = 32941;
// Together with the properties and save-as commands, this one is enabled in the context menu only
// while a report is selected.
inline constexpr uint32_t ID_REPORT_DELETE = 32942;
inline constexpr uint32_t ID_REPORT_PROPERTIES = 32943;
// The four view ids must stay consecutive and in the order of the view modes: the list subtracts
// this one to get the mode, so details gives 32947 - 32944 = 3.
inline constexpr uint32_t ID_REPORT_VIEW_LARGE = 32944;
inline constexpr uint32_t ID_REPORT_VIEW_SMALL = 32945;
inline constexpr uint32_t ID_REPORT_VIEW_LIST = 32946;
inline constexpr uint32_t ID_REPORT_VIEW_DETAILS = 32947;
// Lies outside the run of the other commands, so a range test over 32941 to 32947 does not catch
// it; it needs a case of its own.
inline constexpr uint32_t ID_REPORT_SAVE_AS = 33174;

} // namespace Tolvhus
