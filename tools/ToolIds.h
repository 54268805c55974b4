// The ids of the search and archive tools: dialog templates, controls,
// commands, strings, icons and accelerator tables of resources/*/tools.rc.
#pragma once

#include <cstdint>

namespace Tolvhus {

// ---------------------------------------------------------------- archive check
inline constexpr uint32_t IDD_CHECK_RESULT_PAGE = 538;
// The pages of the check sheet are not numbered in one run: 538 and 539 are followed by 595 for
// the limits page, so a test on a range of ids would not cover the sheet.
inline constexpr uint32_t IDD_CHECK_MORE_PAGE = 539;
inline constexpr uint32_t IDD_CHECK_LIMITS_PAGE = 595;
inline constexpr uint32_t IDR_CHECK_RESULT_KEYS = 551;

inline constexpr uint32_t IDI_CHECK_ARCHIVE = 764;
inline constexpr uint32_t IDI_CHECK_NOTHING_FOUND = 851;
// 786 and 787 are also IDI_OBJECT_EDIT and IDI_OBJECT_EDIT_DISABLED. One pair of icons serves both
// toolbars, so a changed image shows in both.
inline constexpr uint32_t IDI_CHECK_EDIT = 786;
inline constexpr uint32_t IDI_CHECK_EDIT_DISABLED = 787;
// 788 and 789 are shared by three windows: the check results, the objects and the bookmarks.
// Renumbering them here alone would separate this toolbar from the other two.
inline constexpr uint32_t IDI_CHECK_MAKE_CURRENT = 788;
inline constexpr uint32_t IDI_CHECK_MAKE_CURRENT_DISABLED = 789;
// In the pairs of a normal and a disabled image numbered side by side, the disabled one is the
// normal id plus 1, as with 853 and 854. The disabled place and source images of the object dialog
// do not follow this.
inline constexpr uint32_t IDI_CHECK_COPY = 853;
inline constexpr uint32_t IDI_CHECK_COPY_DISABLED = 854;

// The result page's commands (its toolbar and keys).
inline constexpr uint32_t ID_CHECK_MAKE_CURRENT = 33057;
// 33154 has one name in this header, while 33057 above is also the make-current command of the
// objects and the bookmarks. The number alone does not tell which window a command belongs to.
inline constexpr uint32_t ID_CHECK_COPY = 33154;

// Result page.
inline constexpr uint32_t IDC_CHECK_RESULT_LIST = 1145;
inline constexpr uint32_t IDC_CHECK_COUNT = 1742;
// Control ids have to differ only within one dialog. 1762 also names IDC_SETTINGS_PHOTO_TOOLBAR
// and IDC_BOOKMARK_TOOLBAR_FRAME, and 1145 above also names IDC_OBJECT_PERSONS, so look these
// controls up through their own dialog.
inline constexpr uint32_t IDC_CHECK_TOOLBAR_FRAME = 1762;
inline constexpr uint32_t IDC_CHECK_NOTHING_ICON = 1809;
inline constexpr uint32_t IDC_CHECK_NOTHING_TEXT = 1810;
// Limits page: the switch of all age checks, the nine row switches and the
// sixteen value fields.
inline constexpr uint32_t IDC_CHECK_PERFORM = 1848;
// The nine row switches lie between 1613 and 1625 with gaps, and not in the order of the rows: the
// christening switch is 1618, the marriage minimum after it 1617. Address them by name and not by
// counting up from the first.
inline constexpr uint32_t IDC_CHECK_MAX_AGE = 1613;
inline constexpr uint32_t IDC_CHECK_MAX_AGE_CHRISTENING = 1618;
inline constexpr uint32_t IDC_CHECK_MIN_AGE_MARRIAGE = 1617;
inline constexpr uint32_t IDC_CHECK_MAX_AGE_MARRIAGE = 1619;
inline constexpr uint32_t IDC_CHECK_AGE_DIFFERENCE = 1623;
inline constexpr uint32_t IDC_CHECK_MIN_AGE_CHILDBIRTH = 1621;
inline constexpr uint32_t IDC_CHECK_MAX_AGE_CHILDBIRTH = 1622;
inline constexpr uint32_t IDC_CHECK_DAYS_CHILDBIRTHS = 1624;
inline constexpr uint32_t IDC_CHECK_DAYS_BURIAL = 1625;
// Seven of the nine rows have a field for men and one for women, the other two have a single
// field: 7 x 2 + 2 = 16. In six of the seven pairs the women's id is the men's plus 1, here 1571
// and 1572.
inline constexpr uint32_t IDC_LIMIT_MAX_AGE_MEN = 1571;
inline constexpr uint32_t IDC_LIMIT_MAX_AGE_WOMEN = 1572;
inline constexpr uint32_t IDC_LIMIT_CHRISTENING_MEN = 1581;
inline constexpr uint32_t IDC_LIMIT_CHRISTENING_WOMEN = 1582;
inline constexpr uint32_t IDC_LIMIT_MIN_MARRIAGE_MEN = 1579;
inline constexpr uint32_t IDC_LIMIT_MIN_MARRIAGE_WOMEN = 1580;
inline constexpr uint32_t IDC_LIMIT_MAX_MARRIAGE_MEN = 1573;
inline constexpr uint32_t IDC_LIMIT_MAX_MARRIAGE_WOMEN = 1574;
// A single field, since the difference in age belongs to a couple and not to one sex;
// IDC_LIMIT_DAYS_CHILDBIRTHS is the other row of this kind.
inline constexpr uint32_t IDC_LIMIT_AGE_DIFFERENCE = 1828;
inline constexpr uint32_t IDC_LIMIT_MIN_CHILDBIRTH_MEN = 1575;
inline constexpr uint32_t IDC_LIMIT_MIN_CHILDBIRTH_WOMEN = 1576;
inline constexpr uint32_t IDC_LIMIT_MAX_CHILDBIRTH_MEN = 1577;
inline constexpr uint32_t IDC_LIMIT_MAX_CHILDBIRTH_WOMEN = 1578;
inline constexpr uint32_t IDC_LIMIT_DAYS_CHILDBIRTHS = 1811;
// This pair breaks the pattern of the others: men have 1814 and women 1822, so adding 1 to the
// men's id does not reach the women's field.
inline constexpr uint32_t IDC_LIMIT_DAYS_BURIAL_MEN = 1814;
inline constexpr uint32_t IDC_LIMIT_DAYS_BURIAL_WOMEN = 1822;
// Further checks page.
inline constexpr uint32_t IDC_CHECK_LIST = 1631;

// Texts of the sheet.
inline constexpr uint32_t IDS_BUTTON_CLOSE = 32774;
inline constexpr uint32_t IDS_CHECK_RUNNING = 43410;
// The tooltip texts of this header all have numbers from 44000 to 44999, apart from the captions
// and remarks at 43000 and the messages at 40000.
inline constexpr uint32_t IDS_CHECK_COPY_TIP = 44052;
inline constexpr uint32_t IDS_CHECK_EDIT_TIP = 44168;
// The same text as IDS_BOOKMARK_MAKE_CURRENT_TIP, so its wording has to suit both windows.
inline constexpr uint32_t IDS_CHECK_MAKE_CURRENT_TIP = 44184;
inline constexpr uint32_t IDS_ENTER_INTEGER = 61712;
inline constexpr uint32_t IDS_ENTER_INTEGER_RANGE = 61714;

// The thirteen further checks, in the list's order.
inline constexpr uint32_t IDS_CHECK_ITEM_AMONG_ANCESTORS = 43140;
inline constexpr uint32_t IDS_CHECK_ITEM_BIRTH_AFTER_PARENT_DEATH = 43141;
inline constexpr uint32_t IDS_CHECK_ITEM_DATES = 43142;
inline constexpr uint32_t IDS_CHECK_ITEM_EVENTS_BEFORE_BIRTH = 43143;
inline constexpr uint32_t IDS_CHECK_ITEM_EVENT_BEFORE_PARENT_BIRTH = 43144;
inline constexpr uint32_t IDS_CHECK_ITEM_FILES = 43145;
inline constexpr uint32_t IDS_CHECK_ITEM_INCEST = 43146;
inline constexpr uint32_t IDS_CHECK_ITEM_RELATIONS = 43147;
inline constexpr uint32_t IDS_CHECK_ITEM_RELATIONS_TO_MAIN = 43148;
// 43149 is left out, so an id cannot be computed from a position in the list. The first nine
// checks are 43140 to 43148, but the tenth, at index 9, is 43150 and not 43149.
inline constexpr uint32_t IDS_CHECK_ITEM_STANDARD_AFTER_DEATH = 43150;
inline constexpr uint32_t IDS_CHECK_ITEM_STANDARD_BEFORE_DEATH = 43151;
inline constexpr uint32_t IDS_CHECK_ITEM_SWEDISH_DATES = 43152;
inline constexpr uint32_t IDS_CHECK_ITEM_OWN_AFTER_DEATH = 43153;

// The remarks of the checks.
inline constexpr uint32_t IDS_REMARK_BEFORE_FATHER_BORN = 43160;
// The remarks run without a gap from 43160 to 43187, 28 in all. Remarks about the father and the
// mother that belong together are neighbours here and at 43163 and 43164, but not everywhere
// below.
inline constexpr uint32_t IDS_REMARK_BEFORE_MOTHER_BORN = 43161;
inline constexpr uint32_t IDS_REMARK_OWN_ANCESTOR = 43162;
inline constexpr uint32_t IDS_REMARK_BORN_AFTER_FATHER_DEATH = 43163;
inline constexpr uint32_t IDS_REMARK_BORN_AFTER_MOTHER_DEATH = 43164;
inline constexpr uint32_t IDS_REMARK_YEARS_BETWEEN_CHILDBIRTHS = 43165;
inline constexpr uint32_t IDS_REMARK_DAYS_BETWEEN_CHILDBIRTHS = 43166;
inline constexpr uint32_t IDS_REMARK_NOT_SWEDISH_DATE = 43167;
inline constexpr uint32_t IDS_REMARK_SLASH_IN_NAME = 43168;
inline constexpr uint32_t IDS_REMARK_AFTER_DEATH = 43169;
inline constexpr uint32_t IDS_REMARK_BEFORE_DEATH = 43170;
inline constexpr uint32_t IDS_REMARK_BEFORE_BIRTH = 43171;
inline constexpr uint32_t IDS_REMARK_YEARS_BETWEEN_EVENTS = 43172;
// For the age of a parent, the mother's remark is the father's plus 10: 43173 and 43183 for too
// young, 43174 and 43184 for too old.
inline constexpr uint32_t IDS_REMARK_FATHER_TOO_YOUNG = 43173;
inline constexpr uint32_t IDS_REMARK_FATHER_TOO_OLD = 43174;
inline constexpr uint32_t IDS_REMARK_FILE_MISSING = 43175;
inline constexpr uint32_t IDS_REMARK_INCEST = 43176;
inline constexpr uint32_t IDS_REMARK_TOO_YOUNG_AT_MARRIAGE = 43177;
inline constexpr uint32_t IDS_REMARK_DAYS_DEATH_BURIAL = 43178;
inline constexpr uint32_t IDS_REMARK_TOO_OLD_AT_CHRISTENING = 43179;
inline constexpr uint32_t IDS_REMARK_TOO_OLD_AT_MARRIAGE = 43180;
inline constexpr uint32_t IDS_REMARK_PARTNER_AGE_DIFFERENCE = 43181;
inline constexpr uint32_t IDS_REMARK_TOO_OLD = 43182;
inline constexpr uint32_t IDS_REMARK_MOTHER_TOO_YOUNG = 43183;
inline constexpr uint32_t IDS_REMARK_MOTHER_TOO_OLD = 43184;
inline constexpr uint32_t IDS_REMARK_NO_RELATIONS = 43185;
inline constexpr uint32_t IDS_REMARK_NO_RELATION_TO_MAIN = 43186;
inline constexpr uint32_t IDS_REMARK_UNREASONABLE_DATE = 43187;

// ---------------------------------------------------------------- search
inline constexpr uint32_t IDD_FIND_DIALOG = 525;
// The pages of the search dialog continue to 531, which is declared with the missing-data controls
// at the end of this header; 529 is not assigned here.
inline constexpr uint32_t IDD_FIND_TEXT_PAGE = 526;
inline constexpr uint32_t IDD_FIND_DATE_PAGE = 527;
inline constexpr uint32_t IDD_FIND_MODIFIED_PAGE = 528;
inline constexpr uint32_t IDD_FIND_RELATIONS_PAGE = 530;
inline constexpr uint32_t IDI_FIND = 769;

// The two scope ids, 4 and 5, are the only control ids here below 1000. Controls added to this
// dialog should keep clear of them as well as of the four-digit ones.
inline constexpr uint32_t IDC_FIND_ARCHIVE = 4;
inline constexpr uint32_t IDC_FIND_LAST_RESULT = 5;
inline constexpr uint32_t IDC_FIND_FRAME = 1588;
inline constexpr uint32_t IDC_FIND_SCOPE_LABEL = 1827;
inline constexpr uint32_t IDC_FIND_SCOPE = 1825;
inline constexpr uint32_t IDC_FIND_SEX = 1826;
inline constexpr uint32_t IDC_FIND_SELECT_ALL = 1679;
inline constexpr uint32_t IDC_FIND_RESET = 1745;
// 57670 is also IDC_OBJECT_HELP, the same number for the help control in both dialogs. It lies far
// above the other control ids, in the range where commands and texts are numbered.
inline constexpr uint32_t IDC_FIND_HELP = 57670;
inline constexpr uint32_t IDC_FIND_WORDS = 1276;
inline constexpr uint32_t IDC_FIND_EVENT_TYPES = 1134;
inline constexpr uint32_t IDC_FIND_START_DATE = 1273;
inline constexpr uint32_t IDC_FIND_END_DATE = 1274;

inline constexpr uint32_t IDS_QUERY_AND = 43101;
inline constexpr uint32_t IDS_QUERY_OR = 43372;
inline constexpr uint32_t IDS_FIND_SEARCHING = 43411;
inline constexpr uint32_t IDS_FIND_BAD_QUERY = 40072;
inline constexpr uint32_t IDS_FIND_BAD_DATE = 40066;

// ---------------------------------------------------------------- objects
inline constexpr uint32_t IDD_OBJECT_DIALOG = 304;
inline constexpr uint32_t IDR_OBJECT_MENU = 306;
inline constexpr uint32_t IDR_OBJECT_KEYS = 548;

inline constexpr uint32_t IDC_OBJECT_TREE = 1362;
inline constexpr uint32_t IDC_OBJECT_PICTURE = 1695;
// Shares 1145 with the result list of the archive check; the two lists are in different dialogs
// and do not meet.
inline constexpr uint32_t IDC_OBJECT_PERSONS = 1145;
inline constexpr uint32_t IDC_OBJECT_TOOLBAR_MARK = 1714;
inline constexpr uint32_t IDC_PERSON_TOOLBAR_MARK = 1715;
inline constexpr uint32_t IDC_OBJECT_HELP = 57670;

// The tree's commands (its popup menu, the toolbars and keys).
inline constexpr uint32_t ID_NEW_PLACE = 32889;
// The numbers do not follow the order of the names: 32884, 32885, 32887 and 32889 belong to new
// source, delete, edit and new place, while rename is far off at 33092.
inline constexpr uint32_t ID_NEW_SOURCE = 32884;
inline constexpr uint32_t ID_DELETE_OBJECT = 32885;
inline constexpr uint32_t ID_EDIT_OBJECT = 32887;
inline constexpr uint32_t ID_RENAME_OBJECT = 33092;
inline constexpr uint32_t ID_OBJECT_MAKE_CURRENT = 33057;

// The tree's images: roots, places, note markers, sources, citations,
// pictures, own event names, causes of death; the dialog's icon and the
// toolbars' other images.
inline constexpr uint32_t IDI_OBJECT_ROOT = 311;
// 757 and, for sources, 163 are also the images of the lists of unused places and sources, so an
// entry looks the same in the tree and in those lists.
inline constexpr uint32_t IDI_OBJECT_PLACE = 757;
inline constexpr uint32_t IDI_OBJECT_PLACE_NOTE = 674;
inline constexpr uint32_t IDI_OBJECT_SOURCE = 163;
inline constexpr uint32_t IDI_OBJECT_CITATION = 652;
inline constexpr uint32_t IDI_OBJECT_PICTURE = 275;
inline constexpr uint32_t IDI_OBJECT_OWN_PERSON_EVENT = 500;
inline constexpr uint32_t IDI_OBJECT_OWN_FAMILY_EVENT = 501;
inline constexpr uint32_t IDI_OBJECT_CAUSE_OF_DEATH = 168;
inline constexpr uint32_t IDI_OBJECTS = 766;
// The normal images of these two are 757 and 163, the ones the tree uses. The disabled ones
// therefore cannot be found by adding 1, unlike delete, edit and make current below.
inline constexpr uint32_t IDI_OBJECT_PLACE_DISABLED = 782;
inline constexpr uint32_t IDI_OBJECT_SOURCE_DISABLED = 783;
// 784 and 785 also serve as the remove images of the bookmark window.
inline constexpr uint32_t IDI_OBJECT_DELETE = 784;
inline constexpr uint32_t IDI_OBJECT_DELETE_DISABLED = 785;
inline constexpr uint32_t IDI_OBJECT_EDIT = 786;
inline constexpr uint32_t IDI_OBJECT_EDIT_DISABLED = 787;
inline constexpr uint32_t IDI_OBJECT_MAKE_CURRENT = 788;
inline constexpr uint32_t IDI_OBJECT_MAKE_CURRENT_DISABLED = 789;

// The nine roots' texts.
inline constexpr uint32_t IDS_OBJECT_PLACES = 43406;
// The nine texts are spread between 43108 and 43489 without an order that matches the roots, so a
// table from root to text has to list each of them.
inline constexpr uint32_t IDS_OBJECT_SOURCES = 43444;
inline constexpr uint32_t IDS_OBJECT_PICTURES = 43404;
inline constexpr uint32_t IDS_OBJECT_LINKS = 43318;
inline constexpr uint32_t IDS_OBJECT_OWN_PERSON_EVENTS = 43489;
inline constexpr uint32_t IDS_OBJECT_OWN_FAMILY_EVENTS = 43487;
inline constexpr uint32_t IDS_OBJECT_TITLES = 43461;
inline constexpr uint32_t IDS_OBJECT_OCCUPATIONS = 43371;
inline constexpr uint32_t IDS_OBJECT_CAUSES_OF_DEATH = 43108;
// Messages and tooltips.
inline constexpr uint32_t IDS_OBJECT_EXISTS = 40000;
inline constexpr uint32_t IDS_OBJECT_PLACES_DIFFER = 40100;
inline constexpr uint32_t IDS_OBJECT_DELETE_NOTED_PLACE = 40117;
inline constexpr uint32_t IDS_OBJECT_SOURCES_DIFFER = 40128;
inline constexpr uint32_t IDS_OBJECT_EDIT_TIP = 44068;
inline constexpr uint32_t IDS_OBJECT_NEW_PLACE_TIP = 44220;
// 44228 is also IDS_BOOKMARK_REMOVE_TIP, a text that names the Delete key; the key has to work in
// both windows for the tip to hold.
inline constexpr uint32_t IDS_OBJECT_DELETE_TIP = 44228;
inline constexpr uint32_t IDS_OBJECT_NEW_SOURCE_TIP = 44268;


// ---------------------------------------------------------------- archive maintenance
inline constexpr uint32_t IDD_MAINTENANCE_NAMES_PAGE = 586;
inline constexpr uint32_t IDD_MAINTENANCE_PLACES_PAGE = 588;
// The two lists of unused entries have dialog templates of their own, 590 and 591, beside the two
// pages 586 and 588.
inline constexpr uint32_t IDD_UNUSED_PLACES = 590;
inline constexpr uint32_t IDD_UNUSED_SOURCES = 591;

// Names page: the scope and the six "Utför" buttons.
inline constexpr uint32_t IDC_MAINTENANCE_ALL_PERSONS = 1682;
inline constexpr uint32_t IDC_MAINTENANCE_LAST_RESULT = 1683;
// The six buttons lie between 1659 and 1669, mixed with 1663, 1665 and 1667 from the places and
// sources page. A range test for the conversions would also catch the removal and reversal
// commands.
inline constexpr uint32_t IDC_MAINTENANCE_GIVEN_UPPER = 1659;
inline constexpr uint32_t IDC_MAINTENANCE_GIVEN_LOWER = 1661;
inline constexpr uint32_t IDC_MAINTENANCE_CALL_UPPER = 1666;
inline constexpr uint32_t IDC_MAINTENANCE_CALL_LOWER = 1669;
inline constexpr uint32_t IDC_MAINTENANCE_SURNAMES_UPPER = 1662;
inline constexpr uint32_t IDC_MAINTENANCE_SURNAMES_LOWER = 1664;
// Places and sources page.
inline constexpr uint32_t IDC_MAINTENANCE_REMOVE_PLACES = 1663;
inline constexpr uint32_t IDC_MAINTENANCE_REMOVE_SOURCES = 1665;
inline constexpr uint32_t IDC_MAINTENANCE_REVERSE_PLACES = 1667;
inline constexpr uint32_t IDC_MAINTENANCE_CLEAN_ICON = 1684;
inline constexpr uint32_t IDC_MAINTENANCE_PLACES_ICON = 1685;
// The lists of unused places and sources.
inline constexpr uint32_t IDC_UNUSED_PLACES_LIST = 1387;
inline constexpr uint32_t IDC_UNUSED_SOURCES_LIST = 1473;
// There are two list ids but only one pair of button ids for removing. Code that handles 1678 or
// 1677 has to know from its dialog whether places or sources are meant.
inline constexpr uint32_t IDC_UNUSED_REMOVE = 1678;
inline constexpr uint32_t IDC_UNUSED_REMOVE_ALL = 1677;

inline constexpr uint32_t IDI_MAINTENANCE_CLEAN = 663;
inline constexpr uint32_t IDI_UNUSED_PLACE = 757;
inline constexpr uint32_t IDI_UNUSED_SOURCE = 163;

inline constexpr uint32_t IDS_MAINTENANCE_TITLE = 43103;
inline constexpr uint32_t IDS_ALL_PLACES_USED = 40004;
inline constexpr uint32_t IDS_ALL_SOURCES_USED = 40006;
inline constexpr uint32_t IDS_CONVERSION_DONE = 40052;

// ---------------------------------------------------------------- archive settings
inline constexpr uint32_t IDD_SETTINGS_SUBMITTER_PAGE = 342;
// The pages are 342, 343, 354 and 356. The 355 between the last two is the icon of the index page
// and not a page.
inline constexpr uint32_t IDD_SETTINGS_NOTE_PAGE = 343;
inline constexpr uint32_t IDD_SETTINGS_INDEX_PAGE = 354;
inline constexpr uint32_t IDD_SETTINGS_PHOTO_PAGE = 356;

// The heading of every page.
inline constexpr uint32_t IDC_SETTINGS_ICON = 1686;
inline constexpr uint32_t IDC_SETTINGS_LINE = 1638;
inline constexpr uint32_t IDC_SETTINGS_NAME = 1150;
inline constexpr uint32_t IDC_SETTINGS_ADDRESS = 1096;
inline constexpr uint32_t IDC_SETTINGS_PHONE = 1152;
inline constexpr uint32_t IDC_SETTINGS_NOTE = 1095;
// The three index choices are numbered in a row, 1388 to 1390, so they can be handled as one
// range; keep them adjacent and in this order. 1387 just before them is the list of unused places.
inline constexpr uint32_t IDC_SETTINGS_INDEX_NONE = 1388;
inline constexpr uint32_t IDC_SETTINGS_INDEX_HAGER = 1389;
inline constexpr uint32_t IDC_SETTINGS_INDEX_KEKULE = 1390;
inline constexpr uint32_t IDC_SETTINGS_MAX_ONE = 1460;
inline constexpr uint32_t IDC_SETTINGS_DELETE_NUMBERS = 1461;
inline constexpr uint32_t IDC_SETTINGS_PHOTO_FOLDER = 1342;
inline constexpr uint32_t IDC_SETTINGS_PHOTO_TOOLBAR = 1762;

inline constexpr uint32_t IDI_ARCHIVE_SETTINGS = 763;
inline constexpr uint32_t IDI_SETTINGS_SUBMITTER = 751;
inline constexpr uint32_t IDI_SETTINGS_NOTE = 662;
inline constexpr uint32_t IDI_SETTINGS_INDEX = 355;
// The same image as IDI_OBJECT_PICTURE, the picture entry of the object tree.
inline constexpr uint32_t IDI_SETTINGS_PHOTO = 275;

inline constexpr uint32_t IDS_ARCHIVE_SETTINGS_TITLE = 43104;
inline constexpr uint32_t IDS_FOLDER_NOT_FOUND = 40094;

// ---------------------------------------------------------------- system information
inline constexpr uint32_t IDD_SYSTEM_INFORMATION = 582;
inline constexpr uint32_t IDC_SYSTEM_INFO_REPORT = 1639;
// Lies well away from the report field at 1639; the two are the only controls of this dialog that
// have an id here.
inline constexpr uint32_t IDC_SYSTEM_INFO_COPY = 1004;
// ---------------------------------------------------------------- bookmarks
inline constexpr uint32_t IDD_BOOKMARKS = 675;
inline constexpr uint32_t IDR_BOOKMARK_KEYS = 677;
inline constexpr uint32_t IDC_BOOKMARK_LIST = 1761;
inline constexpr uint32_t IDC_BOOKMARK_TOOLBAR_FRAME = 1762;
inline constexpr uint32_t IDC_BOOKMARK_REMOVE_ALL = 1775; // "Ta bort alla"
inline constexpr uint32_t ID_BOOKMARK_MAKE_CURRENT = 33057;
inline constexpr uint32_t ID_BOOKMARK_REMOVE = 33107;
// The command for moving up is 33134 and the one for moving down 33136; 33135 is not assigned in
// this header.
inline constexpr uint32_t ID_BOOKMARK_MOVE_UP = 33134;
inline constexpr uint32_t ID_BOOKMARK_MOVE_DOWN = 33136;
inline constexpr uint32_t IDI_BOOKMARKS = 829;
inline constexpr uint32_t IDI_BOOKMARK_REMOVE = 784;
inline constexpr uint32_t IDI_BOOKMARK_REMOVE_DISABLED = 785;
inline constexpr uint32_t IDI_BOOKMARK_MAKE_CURRENT = 788;
inline constexpr uint32_t IDI_BOOKMARK_MAKE_CURRENT_DISABLED = 789;
// Normal and disabled images alternate: up is 790 and 791, down is 792 and 793. Counting from 790
// gives the state before the direction.
inline constexpr uint32_t IDI_BOOKMARK_MOVE_UP = 790;
inline constexpr uint32_t IDI_BOOKMARK_MOVE_UP_DISABLED = 791;
inline constexpr uint32_t IDI_BOOKMARK_MOVE_DOWN = 792;
inline constexpr uint32_t IDI_BOOKMARK_MOVE_DOWN_DISABLED = 793;
// The tips run the other way round from the commands and images: here down has the lower number,
// 44156, and up the higher, 44160. An offset taken from the command ids would swap the two texts.
inline constexpr uint32_t IDS_BOOKMARK_MOVE_DOWN_TIP = 44156;   // "Flytta ner"
inline constexpr uint32_t IDS_BOOKMARK_MOVE_UP_TIP = 44160;     // "Flytta upp"
inline constexpr uint32_t IDS_BOOKMARK_MAKE_CURRENT_TIP = 44184;
inline constexpr uint32_t IDS_BOOKMARK_REMOVE_TIP = 44228;      // "Ta bort (Delete)"

// ---------------------------------------------------------------- missing data
inline constexpr uint32_t IDD_FIND_MISSING_PAGE = 531;
// Six of the eight controls of this page fill 1670 to 1675 without a gap, but not in the order of
// this list; the place and source switches are apart at 1610 and 1611. A loop over the six would
// pass over those two.
inline constexpr uint32_t IDC_MISSING_EVENT_ABSENT = 1672;
inline constexpr uint32_t IDC_MISSING_EVENT_EXISTS = 1673;
inline constexpr uint32_t IDC_MISSING_NO_DATE = 1670;
inline constexpr uint32_t IDC_MISSING_INEXACT_DATE = 1675;
inline constexpr uint32_t IDC_MISSING_NO_PLACE = 1610;
inline constexpr uint32_t IDC_MISSING_NO_SOURCE = 1611;
inline constexpr uint32_t IDC_MISSING_NO_NOTES = 1671;
inline constexpr uint32_t IDC_MISSING_NO_CAUSE = 1674;

} // namespace Tolvhus
