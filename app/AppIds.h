// The resource and command ids of the application, the document, the main
// window and its views, with the numbers the resource scripts use. The
// framework's own ids (File, View) are in platform/PlatformIds.h.
#pragma once

#include <cstdint>

namespace Tolvhus {

// Menus and accelerator tables.
inline constexpr uint32_t IDR_MAINFRAME = 128;          // also the document template's texts
// An IDR_ number names a whole resource; the choices inside a menu or key table send the ID_
// command numbers defined further down.
inline constexpr uint32_t IDR_PERSON_CONTEXT_MENU = 350;
inline constexpr uint32_t IDR_CATALOG_KEYS = 555;
inline constexpr uint32_t IDR_NEW_FAMILY_MEMBER_MENU = 830;

// Strings of the document's person commands.
inline constexpr uint32_t IDS_ASK_DELETE_PERSON = 40104;   // "Vill du ta bort %1?"
// Texts with only %1 take one name and those with %2 take two, so the text has to be picked by how
// many names there are to fill in: a new daughter of one person uses 43342, of two persons 43343.
inline constexpr uint32_t IDS_NEW_BROTHER_OF = 43341;      // "Ny bror till %1"
inline constexpr uint32_t IDS_NEW_DAUGHTER_OF = 43342;     // "Ny dotter till %1"
inline constexpr uint32_t IDS_NEW_DAUGHTER_OF_TWO = 43343; // "Ny dotter till %1 och %2"
inline constexpr uint32_t IDS_FATHER_OF = 43345;           // "Far till %1"
inline constexpr uint32_t IDS_NEW_HUSBAND_FOR = 43346;     // "Ny make/partner till %1"
inline constexpr uint32_t IDS_MOTHER_OF = 43348;           // "Mor till %1"
// The one text of this group without a placeholder, so no name is filled in.
inline constexpr uint32_t IDS_NEW_PERSON = 43349;          // "Ny person"
inline constexpr uint32_t IDS_NEW_SISTER_OF = 43350;       // "Ny syster till %1"
inline constexpr uint32_t IDS_NEW_SON_OF = 43351;          // "Ny son till %1"
// Sons follow the same rule as daughters, 43351 for one name and 43352 for two. Brothers and
// sisters have only a text for one name.
inline constexpr uint32_t IDS_NEW_SON_OF_TWO = 43352;      // "Ny son till %1 och %2"
inline constexpr uint32_t IDS_NEW_WIFE_FOR = 43353;        // "Ny maka/partner till %1"
inline constexpr uint32_t IDS_PERSON_DETAILS_OF = 43401;   // "Personuppgifter - %1"

// Commands of the document.
inline constexpr uint32_t ID_IMPORT = 32802;
// The command numbers are distinct across the whole header, and have to stay so, since a command
// is told from another by its number. The lists are not sorted by number, so search all of them
// before giving out a new one.
inline constexpr uint32_t ID_EXPORT = 32803;
inline constexpr uint32_t ID_GEDCOM_INFORMATION = 32811;
inline constexpr uint32_t ID_GO_MARKED = 32827;
inline constexpr uint32_t ID_GO_MAIN_PERSON = 32828;
inline constexpr uint32_t ID_MAKE_MAIN_PERSON = 32831;
inline constexpr uint32_t ID_NO_MAIN_PERSON = 32832;
inline constexpr uint32_t ID_CHANGE_SEX = 32833;
// The commands from here to ID_NEW_DAUGHTER are consecutive, 32834 to 32839, but brother and
// sister are 33027 and 33028. A range test over the first six misses those two.
inline constexpr uint32_t ID_NEW_PERSON = 32834;
inline constexpr uint32_t ID_NEW_FATHER = 32835;
inline constexpr uint32_t ID_NEW_MOTHER = 32836;
inline constexpr uint32_t ID_NEW_PARTNER = 32837;
inline constexpr uint32_t ID_NEW_SON = 32838;
inline constexpr uint32_t ID_NEW_DAUGHTER = 32839;
inline constexpr uint32_t ID_DELETE_PERSON = 32840;
inline constexpr uint32_t ID_EDIT_PERSON = 32841;
// The key named beside an id is only a note: the constant binds nothing. A change of key has to be
// made where the key is bound and then noted here.
inline constexpr uint32_t ID_EDIT_BIRTH = 33004;        // F6
inline constexpr uint32_t ID_EDIT_DEATH = 33005;        // F7
inline constexpr uint32_t ID_EDIT_MARRIAGE = 33006;     // F9
inline constexpr uint32_t ID_NEW_BROTHER = 33027;
inline constexpr uint32_t ID_NEW_SISTER = 33028;
inline constexpr uint32_t ID_CLEAR_COLOUR_MARK = 33035;
inline constexpr uint32_t ID_EDIT_NOTE = 33042;         // F8
// Christening and burial use the keys of birth and death with Shift added, but their numbers do
// not follow from 33004 and 33005 by one fixed step.
inline constexpr uint32_t ID_EDIT_CHRISTENING = 33088;  // Shift+F6
inline constexpr uint32_t ID_EDIT_BURIAL = 33089;       // Shift+F7
inline constexpr uint32_t ID_TOGGLE_BOOKMARK = 33096;
inline constexpr uint32_t ID_NEXT_BOOKMARK = 33097;
inline constexpr uint32_t ID_EDIT_EVENTS = 33150;       // F5
// Ten numbers are taken though only the first has a name. An entry's place is its id minus 32850,
// so 32852 is the third, and no other command may get a number up to 32859.
inline constexpr uint32_t ID_HISTORY_FIRST = 32850;     // the history entries 32850-32859
inline constexpr uint32_t ID_FIND = 33000;
inline constexpr uint32_t ID_MAINTAIN_ARCHIVE = 33037;
inline constexpr uint32_t ID_CHECK_ARCHIVE = 33038;
inline constexpr uint32_t ID_ARCHIVE_SETTINGS = 33039;
inline constexpr uint32_t ID_KINSHIP = 33077;
inline constexpr uint32_t ID_OBJECTS = 33081;
inline constexpr uint32_t ID_PROGRAM_SETTINGS = 32863;
inline constexpr uint32_t ID_DIAGRAM_SETTINGS = 33031;   // the settings sheet on its diagram page
// The numbers run against the direction: previous is 32830 and next is 32829. Code that works out
// a step from the id has to allow for that.
inline constexpr uint32_t ID_GO_PREVIOUS = 32830;
inline constexpr uint32_t ID_GO_NEXT = 32829;

// Commands of the main frame.
inline constexpr uint32_t ID_VIEW_FULLSCREEN = 32810;
inline constexpr uint32_t ID_WEB_SITE = 32964;
inline constexpr uint32_t ID_SYSTEM_INFORMATION = 33036;
inline constexpr uint32_t ID_SWITCH_PANE = 33040;
inline constexpr uint32_t ID_CALENDAR = 33072;
inline constexpr uint32_t ID_CALCULATOR = 33084;
inline constexpr uint32_t ID_NEW_FAMILY_MEMBER = 33145;
// This id and ID_CONTEXT_HELP lie far above the other commands, which run from 32802 to 33197, so
// a test by number range has to treat the two apart.
inline constexpr uint32_t ID_HELP_CONTENTS = 57667;
inline constexpr uint32_t ID_CONTEXT_HELP = 57669;

// Commands of the tab view and its pages.
inline constexpr uint32_t ID_ZOOM_IN = 32820;
inline constexpr uint32_t ID_ZOOM_OUT = 32821;
inline constexpr uint32_t ID_COPY = 32822;
inline constexpr uint32_t ID_SAVE_AS = 32823;
// Three tabs are consecutive, 32926 to 32928, while descendants is 33100. A tab's position cannot
// be had by subtracting ID_TAB_FAMILY, which would give 174 for descendants.
inline constexpr uint32_t ID_TAB_FAMILY = 32926;
inline constexpr uint32_t ID_TAB_ANCESTORS = 32927;
inline constexpr uint32_t ID_TAB_REPORTS = 32928;
inline constexpr uint32_t ID_TAB_DESCENDANTS = 33100;

// The person popups (tab pages and catalog).
inline constexpr uint32_t ID_SHOW_PICTURE = 32842;
// The popup commands share one number space with the document's: 32842 and 32843 follow directly
// on ID_EDIT_PERSON, 32841, so the number after that one is not free.
inline constexpr uint32_t ID_SHOW_EVENTS = 32843;
inline constexpr uint32_t ID_SHOW_TODO = 33030;
inline constexpr uint32_t ID_SHOW_LINKS = 33095;
inline constexpr uint32_t ID_SHOW_KINSHIP = 33169;
inline constexpr uint32_t ID_SHOW_STATISTICS = 33197;

// Strings.
inline constexpr uint32_t IDS_OPEN_READ_ONLY = 40007;
// These are not in number order either: 40056 and 40090 stand after 40131.
inline constexpr uint32_t IDS_BACKUP_MADE = 40008;
inline constexpr uint32_t IDS_CANNOT_COPY = 40016;
inline constexpr uint32_t IDS_DAMAGED_ARCHIVE = 40053;
inline constexpr uint32_t IDS_OFFER_CONVERSION_LOG = 40058;
inline constexpr uint32_t IDS_FOREIGN_FILE = 40065;
inline constexpr uint32_t IDS_CONVERT_OLD_ARCHIVE = 40096;
inline constexpr uint32_t IDS_ASK_MAKE_MAIN_PERSON = 40126;
inline constexpr uint32_t IDS_ASK_UNMAKE_MAIN_PERSON = 40127;
inline constexpr uint32_t IDS_NEWER_ARCHIVE = 40131;
inline constexpr uint32_t IDS_ASK_RENUMBER = 40056;
inline constexpr uint32_t IDS_NO_MAIN_PERSON_NUMBERS = 40090;
inline constexpr uint32_t IDS_CATALOG_BIRTH = 43105;
inline constexpr uint32_t IDS_CATALOG = 43106;
inline constexpr uint32_t IDS_CATALOG_DEATH = 43216;
// The about box both shows this string and uses it as the link's target, so it has to be a
// complete address by itself. It goes into the link's markup as it stands, with no escaping.
inline constexpr uint32_t IDS_WEB_SITE_ADDRESS = 43280;
inline constexpr uint32_t IDS_CATALOG_LAST_CHANGED = 43331;
inline constexpr uint32_t IDS_CATALOG_OCCUPATION = 43370;
inline constexpr uint32_t IDS_CATALOG_PERSON = 43400;
inline constexpr uint32_t IDS_PERSON_COUNT = 43402;
inline constexpr uint32_t IDS_CATALOG_PLACE = 43405;
inline constexpr uint32_t IDS_READ_ONLY = 43430;
inline constexpr uint32_t IDS_CATALOG_REFERENCE = 43431;
inline constexpr uint32_t IDS_SEARCH_RESULT = 43441;
inline constexpr uint32_t IDS_CATALOG_TITLE = 43460;
inline constexpr uint32_t IDS_TIP_FAMILY = 44280;
inline constexpr uint32_t IDS_TIP_ANCESTORS = 44272;
inline constexpr uint32_t IDS_TIP_DESCENDANTS = 44276;
inline constexpr uint32_t IDS_TIP_REPORTS = 44288;

// Icons of the tab view's tabs.
inline constexpr uint32_t IDI_TAB_FAMILY = 162;
// The icons list the tabs in another order than the commands do: here reports comes last, there
// descendants. Pair the two lists by name, not by position.
inline constexpr uint32_t IDI_TAB_ANCESTORS = 494;
inline constexpr uint32_t IDI_TAB_DESCENDANTS = 656;
inline constexpr uint32_t IDI_TAB_REPORTS = 255;

// Icons of the person cells.
inline constexpr uint32_t IDI_MAN = 320;
inline constexpr uint32_t IDI_WOMAN = 321;
inline constexpr uint32_t IDI_ANCESTOR = 823;
inline constexpr uint32_t IDI_MAIN_OR_DESCENDANT = 824;
inline constexpr uint32_t IDI_BOOKMARK = 884;

// The program settings sheet "Inställningar för Ovrelund" and its pages.
inline constexpr uint32_t IDS_PROGRAM_SETTINGS = 43407;
inline constexpr uint32_t IDS_ASK_REMOVE_MARKS = 40110;
inline constexpr uint32_t IDI_PROGRAM_SETTINGS = 763;
// An IDD_ number names a whole dialog template, one for each settings page; the IDC_ numbers below
// name controls inside a template. An IDC_ number has to be unique only within its page, and some
// do recur on others.
inline constexpr uint32_t IDD_SETTINGS_PROGRAM = 165;
inline constexpr uint32_t IDD_SETTINGS_CATALOG = 214;
inline constexpr uint32_t IDD_SETTINGS_DIAGRAM = 146;
inline constexpr uint32_t IDD_SETTINGS_DATE = 197;
inline constexpr uint32_t IDD_SETTINGS_PLACE = 603;
inline constexpr uint32_t IDD_SETTINGS_LIMITS = 514;
inline constexpr uint32_t IDD_SETTINGS_FLAGS = 575;
// The three settings icons are the very resources of the person cells: 884 is also IDI_BOOKMARK,
// 823 IDI_ANCESTOR and 320 IDI_MAN. Replacing one of the pictures changes both places.
inline constexpr uint32_t IDI_SETTINGS_BOOKMARK = 884;
inline constexpr uint32_t IDI_SETTINGS_RELATION = 823;
inline constexpr uint32_t IDI_SETTINGS_SEX = 320;
// Program page.
inline constexpr uint32_t IDC_SETTINGS_SHOW_TIP = 1805;
inline constexpr uint32_t IDC_SETTINGS_AUTO_OPEN = 1117;
inline constexpr uint32_t IDC_SETTINGS_AUTO_SELECT = 1815;
inline constexpr uint32_t IDC_SETTINGS_INPUT_COMPLETION = 1856;
inline constexpr uint32_t IDC_SETTINGS_INPUT_LIST = 1857;
inline constexpr uint32_t IDC_SETTINGS_INPUT_NONE = 1858;
inline constexpr uint32_t IDC_SETTINGS_CLEAR_RECENT = 1770;
// Catalog page.
inline constexpr uint32_t IDC_SETTINGS_BOOKMARK_ICON = 1810;
inline constexpr uint32_t IDC_SETTINGS_RELATION_ICON = 1807;
inline constexpr uint32_t IDC_SETTINGS_SEX_ICON = 1808;
inline constexpr uint32_t IDC_SETTINGS_NAME_EXAMPLE = 1195;
inline constexpr uint32_t IDC_SETTINGS_NO_DATES = 1244;
inline constexpr uint32_t IDC_SETTINGS_LIFE_YEARS = 1245;
inline constexpr uint32_t IDC_SETTINGS_BIRTH_DATE = 1246;
inline constexpr uint32_t IDC_SETTINGS_SURNAME_FIRST = 1242;
inline constexpr uint32_t IDC_SETTINGS_GIVEN_NAMES_FIRST = 1241;
inline constexpr uint32_t IDC_SETTINGS_SHOW_BOOKMARK = 1809;
inline constexpr uint32_t IDC_SETTINGS_SHOW_RELATION = 1806;
inline constexpr uint32_t IDC_SETTINGS_SHOW_SEX = 1452;   // also the diagram page's "&Kön"
// Diagram page.
inline constexpr uint32_t IDC_SETTINGS_SAMPLE_DIAGRAM = 1508;
inline constexpr uint32_t IDC_SETTINGS_TEXT_COLOR = 1346;
inline constexpr uint32_t IDC_SETTINGS_BOX_COLOR = 1345;
inline constexpr uint32_t IDC_SETTINGS_FONT = 1333;
inline constexpr uint32_t IDC_SETTINGS_SHOW_EVENTS = 1586;
inline constexpr uint32_t IDC_SETTINGS_SHOW_YEARS = 1187;
inline constexpr uint32_t IDC_SETTINGS_SHOW_DATES = 1188;
inline constexpr uint32_t IDC_SETTINGS_SHOW_SYMBOLS = 1183;
inline constexpr uint32_t IDC_SETTINGS_SHOW_PLACES = 1182;
inline constexpr uint32_t IDC_SETTINGS_SHOW_PHOTO = 1451;
inline constexpr uint32_t IDC_SETTINGS_SHOW_REFERENCE_NO = 1190;
inline constexpr uint32_t IDC_SETTINGS_SHOW_TITLE = 1189;
inline constexpr uint32_t IDC_SETTINGS_SHOW_COMPACT_NAME = 1192;
inline constexpr uint32_t IDC_SETTINGS_SHOW_OCCUPATION = 1186;
inline constexpr uint32_t IDC_SETTINGS_SHOW_AGE = 1191;
inline constexpr uint32_t IDC_SETTINGS_SHOW_CAUSE_OF_DEATH = 1193;
inline constexpr uint32_t IDC_SETTINGS_MAX_GENERATIONS = 1480;
// Date page.
inline constexpr uint32_t IDC_SETTINGS_INPUT_EXAMPLE = 1821;
inline constexpr uint32_t IDC_SETTINGS_INPUT_ZEROES = 1204;
// The limits page uses 1822 as well, for its last field. The two controls sit on different pages,
// so a lookup has to start from the right page and not from the whole sheet.
inline constexpr uint32_t IDC_SETTINGS_OUTPUT_EXAMPLE = 1822;
inline constexpr uint32_t IDC_SETTINGS_OUTPUT_ZEROES = 1211;
// The place in the array is what orders the formats, since the numbers do not: 1218 stands third,
// before 1201. The gap at 1204 is IDC_SETTINGS_INPUT_ZEROES, so a loop from 1200 to 1205 would
// take in a control that is no format.
inline constexpr uint32_t IDC_SETTINGS_INPUT_FORMATS[] = {1200, 1203, 1218, 1221, 1201, 1202, 1205};
// Twelve formats, again in array order, with 1219 third. 1211 is left out because it is
// IDC_SETTINGS_OUTPUT_ZEROES, and 1218 because it is an input format.
inline constexpr uint32_t IDC_SETTINGS_OUTPUT_FORMATS[] = {1206, 1207, 1219, 1208, 1209, 1210,
                                                           1212, 1213, 1214, 1215, 1216, 1217};
// Place page.
inline constexpr uint32_t IDC_SETTINGS_PLACE_AS_ENTERED = 1235;
inline constexpr uint32_t IDC_SETTINGS_PLACE_MIRRORED = 1236;
// Limits page: the seventeen fields in the order of the person limits.
inline constexpr uint32_t IDC_SETTINGS_LIMITS[] = {1571, 1572, 1581, 1582, 1579, 1580, 1573, 1574, 1828,
                                                   1575, 1576, 1577, 1578, 1811, 1812, 1814, 1822};
// Colour-mark page.
inline constexpr uint32_t IDC_SETTINGS_SHOW_FLAG = 1650;
inline constexpr uint32_t IDC_SETTINGS_FLAG_COLOR = 1640;
inline constexpr uint32_t IDC_SETTINGS_REMOVE_MARKS = 1649;

// The bookmarks, the tip of the day and the about box.
inline constexpr uint32_t ID_BOOKMARKS = 33105;
inline constexpr uint32_t ID_TIP_OF_THE_DAY = 33148;
inline constexpr uint32_t IDD_TIP = 848;
inline constexpr uint32_t IDC_TIP_TEXT = 1635;
// The program settings page has the same number for IDC_SETTINGS_SHOW_TIP. They are controls of
// two templates, so each has to be looked up in its own dialog.
inline constexpr uint32_t IDC_TIP_SHOW_AT_STARTUP = 1805;
inline constexpr uint32_t IDC_TIP_TOOLBAR_FRAME = 1762;
inline constexpr uint32_t ID_TIP_PREVIOUS = 33157;
inline constexpr uint32_t ID_TIP_NEXT = 33158;
inline constexpr uint32_t IDI_TIP_PREVIOUS = 844;
inline constexpr uint32_t IDI_TIP_NEXT = 846;
// Each code unit takes two bytes, low byte first, so the byte length has to be halved to get the
// text length, and 8-bit string functions would stop at the first zero byte.
inline constexpr uint32_t IDR_TIPS = 220;              // TEXT: the tips, UTF-16LE
inline constexpr uint32_t IDS_TIP_HEADING = 43220;     // "Visste du att..."
// CAboutDialog hands this number to its base class, and the IDC_ABOUT_ controls are looked up
// within that template.
inline constexpr uint32_t IDD_ABOUT = 835;
inline constexpr uint32_t IDC_ABOUT_VERSION = 1393;
inline constexpr uint32_t IDC_ABOUT_LOGO = 1413;
// The about box reads this item's text back from the template, so the wording is changed there and
// not in the code.
inline constexpr uint32_t IDC_ABOUT_LIBRARIES = 1494;
inline constexpr uint32_t IDC_ABOUT_CONTACT = 1495;
// The about box looks for a QLineEdit under this number; with another kind of control the address
// would not be filled in.
inline constexpr uint32_t IDC_ABOUT_MAIL = 1658;
inline constexpr uint32_t IDC_ABOUT_NAME = 1798;
inline constexpr uint32_t IDC_ABOUT_LINK = 1800;
// The two pictures are loaded through LoadMetaFile of the about box's CEnhMetaFileCtrl controls,
// although their data is SVG.
inline constexpr uint32_t IDR_ABOUT_LOGO = 836;        // SVG
inline constexpr uint32_t IDR_ABOUT_NAME = 837;        // SVG
// Written into IDC_ABOUT_MAIL when the about box opens, in place of the text the field had.
inline constexpr uint32_t IDS_SUPPORT_ADDRESS = 43442;

} // namespace Tolvhus
