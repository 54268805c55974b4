// The resource and command ids of the person-editing layer, with the
// numbers of the resource scripts.
#pragma once

#include <cstdint>

namespace Tolvhus {

// ---------------------------------------------------------------- event editing

// Dialogs.
inline constexpr uint32_t IDD_NEW_PLACE = 153;
inline constexpr uint32_t IDD_EDIT_EVENT = 175;
inline constexpr uint32_t IDD_NEW_SOURCE = 184;
inline constexpr uint32_t IDD_EDIT_PLACE = 237;
inline constexpr uint32_t IDD_EDIT_SOURCE = 238;
inline constexpr uint32_t IDD_EDIT_DATE = 502;
inline constexpr uint32_t IDD_EDIT_CITATION = 651;

// The keys of the event, new event and citation dialogs.
inline constexpr uint32_t IDR_EDIT_EVENT_KEYS = 668;

// Commands of the date, place and source toolbars.
inline constexpr uint32_t ID_DATE_FORMAT_HELP = 33052;
inline constexpr uint32_t ID_EDIT_SOURCE_PROPERTIES = 33093;
inline constexpr uint32_t ID_EDIT_PLACE_PROPERTIES = 33094;
inline constexpr uint32_t ID_EDIT_CITATION = 33099;
inline constexpr uint32_t ID_SHOW_CALENDAR_AT_DATE = 33128;
inline constexpr uint32_t ID_SHOW_CALCULATOR_AT_DATE = 33130;

// Controls.
inline constexpr uint32_t IDC_DATE = 1068;
inline constexpr uint32_t IDC_NOTE = 1095;
inline constexpr uint32_t IDC_NOTE_GENERAL = 1096;
inline constexpr uint32_t IDC_NOTE_CONFIDENTIAL = 1097;
inline constexpr uint32_t IDC_NAME_FIELD = 1149;
inline constexpr uint32_t IDC_SOURCE_TITLE_NOTE = 1151;
inline constexpr uint32_t IDC_PLACE = 1387;
inline constexpr uint32_t IDC_SOURCE = 1473;
inline constexpr uint32_t IDC_OWN_TYPE_LABEL = 1549;
inline constexpr uint32_t IDC_DATE_KIND_FIRST = 1555; // the eleven kinds, 1555-1565
inline constexpr uint32_t IDC_DATE_YEAR = 1566;
inline constexpr uint32_t IDC_DATE_MONTH = 1567;
inline constexpr uint32_t IDC_DATE_DAY = 1568;
inline constexpr uint32_t IDC_DATE_TOOLBAR = 1701;
inline constexpr uint32_t IDC_SOURCE_TOOLBAR = 1703;
inline constexpr uint32_t IDC_PLACE_TOOLBAR = 1705;
inline constexpr uint32_t IDC_OWN_TYPE = 1723;
inline constexpr uint32_t IDC_SOURCE_AUTHOR_NOTE = 1733;
inline constexpr uint32_t IDC_CITATION_REFERENCE = 1734;
inline constexpr uint32_t IDC_SOURCE_PUBLICATION_NOTE = 1735;
inline constexpr uint32_t IDC_CITATION_QUALITY = 1737;
inline constexpr uint32_t IDC_CITATION_QUALITY_LABEL = 1777;
inline constexpr uint32_t IDC_CAUSE_OF_DEATH = 1819;
inline constexpr uint32_t IDC_CAUSE_OF_DEATH_LABEL = 1820;
inline constexpr uint32_t IDC_EDIT_HELP = 57670;

// Icons.
inline constexpr uint32_t IDI_SOURCE = 163;
inline constexpr uint32_t IDI_CALENDAR = 217;
inline constexpr uint32_t IDI_CITATION = 652;
inline constexpr uint32_t IDI_PLACE = 757;
inline constexpr uint32_t IDI_CALCULATOR = 768;
inline constexpr uint32_t IDI_PROPERTIES = 786;
inline constexpr uint32_t IDI_PROPERTIES_DISABLED = 787;
inline constexpr uint32_t IDI_DATE_HELP = 801;
inline constexpr uint32_t IDI_DATE_HELP_DISABLED = 802;
inline constexpr uint32_t IDI_CALENDAR_DISABLED = 805;
inline constexpr uint32_t IDI_CITATION_DISABLED = 810;
inline constexpr uint32_t IDI_CALCULATOR_DISABLED = 812;
inline constexpr uint32_t IDI_DATE_DIALOG = 829;

// Strings.
inline constexpr uint32_t IDS_FIELD_EMPTY = 40060;     // "Fältet får inte vara tomt."
inline constexpr uint32_t IDS_INVALID_DATE = 40066;    // "Felaktigt datum."
inline constexpr uint32_t IDS_TIP_CALCULATOR = 44004;
inline constexpr uint32_t IDS_TIP_CALENDAR = 44012;
inline constexpr uint32_t IDS_TIP_DATE_HELP = 44056;
inline constexpr uint32_t IDS_TIP_PLACE_PROPERTIES = 44216;
inline constexpr uint32_t IDS_TIP_CITATION = 44260;
inline constexpr uint32_t IDS_TIP_SOURCE_PROPERTIES = 44264;
inline constexpr uint32_t IDS_TEXT_TOO_LONG = 61716;   // "Ange inte mer än %1 tecken."

// ---------------------------------------------------------------- events page

// Dialogs, menus and keys.
inline constexpr uint32_t IDD_NEW_EVENT = 178;
inline constexpr uint32_t IDD_PERSON_EVENTS = 208;
inline constexpr uint32_t IDD_SELECT_EVENT_TYPE = 637;
inline constexpr uint32_t IDR_EVENT_MENU = 303;
inline constexpr uint32_t IDR_EVENT_PAGE_KEYS = 477;

// Commands of the event list.
inline constexpr uint32_t ID_NEW_EVENT = 32881;
inline constexpr uint32_t ID_DELETE_EVENT = 32882;
inline constexpr uint32_t ID_EDIT_EVENT = 32883;
inline constexpr uint32_t ID_CHANGE_EVENT_TYPE = 33090;
inline constexpr uint32_t ID_EVENT_COPY = 57634;
inline constexpr uint32_t ID_EVENT_PASTE = 57637;
inline constexpr uint32_t IDS_EVENT_NOT_COPIED = 40014; // "Denna händelse kan inte kopieras."
inline constexpr uint32_t IDS_EVENT_ALREADY_DEFINED = 40030;

// Controls.
inline constexpr uint32_t IDC_EVENT_LIST = 1134;
inline constexpr uint32_t IDC_EVENT_TOOLBAR = 1762;
inline constexpr uint32_t IDC_EVENT_TYPES = 1789;

// Icons.
inline constexpr uint32_t IDI_DELETE_EVENT = 784;
inline constexpr uint32_t IDI_DELETE_EVENT_DISABLED = 785;
inline constexpr uint32_t IDI_NEW_EVENT = 796;
inline constexpr uint32_t IDI_NEW_EVENT_DISABLED = 797;
inline constexpr uint32_t IDI_CHANGE_EVENT_TYPE = 855;
inline constexpr uint32_t IDI_CHANGE_EVENT_TYPE_DISABLED = 856;

// Strings.
inline constexpr uint32_t IDS_DELETE_EVENT_QUESTION = 40106; // "Vill du ta bort händelsen?"
inline constexpr uint32_t IDS_NEW_EVENT_CAPTION = 43344;     // "Ny händelse - %1"
inline constexpr uint32_t IDS_TIP_EDIT_EVENT = 44072;
inline constexpr uint32_t IDS_TIP_NEW_EVENT = 44076;
inline constexpr uint32_t IDS_TIP_DELETE_EVENT = 44080;
inline constexpr uint32_t IDS_TIP_CHANGE_EVENT_TYPE = 44084;

// ---------------------------------------------------------------- pictures

inline constexpr uint32_t IDD_EDIT_PHOTO = 475;
inline constexpr uint32_t IDR_EDIT_PHOTO_KEYS = 678;
inline constexpr uint32_t IDC_PHOTO_FILE = 1067;
inline constexpr uint32_t IDC_PHOTO = 1695;
inline constexpr uint32_t IDI_PHOTO = 275;
inline constexpr uint32_t IDS_TIP_PHOTO = 44256; // "Klicka på bilden för att visa den i originalstorlek"
inline constexpr uint32_t IDD_ARRANGE_PHOTOS = 376;
inline constexpr uint32_t IDC_PHOTO_LIST = 1402;
inline constexpr uint32_t IDC_PHOTO_TOOLBAR = 1762;
inline constexpr uint32_t ID_MOVE_PHOTO_UP = 33134;
inline constexpr uint32_t ID_MOVE_PHOTO_DOWN = 33136;
inline constexpr uint32_t IDI_MOVE_UP = 790;
inline constexpr uint32_t IDI_MOVE_UP_DISABLED = 791;
inline constexpr uint32_t IDI_MOVE_DOWN = 792;
inline constexpr uint32_t IDI_MOVE_DOWN_DISABLED = 793;
inline constexpr uint32_t IDS_TIP_MOVE_DOWN = 44156; // "Flytta ner"
inline constexpr uint32_t IDS_TIP_MOVE_UP = 44160;   // "Flytta upp"

// ---------------------------------------------------------------- links

inline constexpr uint32_t IDD_EDIT_LINK = 294;
inline constexpr uint32_t IDR_EDIT_LINK_KEYS = 920;
inline constexpr uint32_t ID_CHOOSE_LINK_FILE = 33053;
inline constexpr uint32_t IDC_LINK_FILE = 1067;
inline constexpr uint32_t IDC_LINK_ADDRESS = 1068;
inline constexpr uint32_t IDC_LINK_TOOLBAR = 1702;
inline constexpr uint32_t IDC_LINK_FILE_LABEL = 1778;
inline constexpr uint32_t IDC_LINK_ADDRESS_LABEL = 1779;
inline constexpr uint32_t IDI_CHOOSE_FILE = 310;
inline constexpr uint32_t IDI_CHOOSE_FILE_DISABLED = 795;
inline constexpr uint32_t IDS_FILE_NOT_FOUND = 40092;      // "Kan inte hitta den angivna filen."
inline constexpr uint32_t IDS_INVALID_WEB_ADDRESS = 40095; // "Ogiltig webbadress (...)"
inline constexpr uint32_t IDS_TIP_CHOOSE_FILE = 44120;     // "Välj en fil (Ctrl+O)"

// ---------------------------------------------------------------- pictures and links pages

// Dialogs, menus and keys.
inline constexpr uint32_t IDD_PERSON_PHOTOS = 270;
inline constexpr uint32_t IDD_PERSON_LINKS = 293;
inline constexpr uint32_t IDD_PHOTO_FILE_PANE = 607;
inline constexpr uint32_t IDR_LINK_MENU = 296;
inline constexpr uint32_t IDR_LINK_PAGE_KEYS = 546;
inline constexpr uint32_t IDR_PHOTO_PAGE_KEYS = 669;

// Commands of the pictures page.
inline constexpr uint32_t ID_NEW_PHOTO = 33047;
inline constexpr uint32_t ID_ARRANGE_PHOTOS = 33049;
inline constexpr uint32_t ID_CHOOSE_PHOTO_FILE = 33053;
inline constexpr uint32_t ID_REMOVE_PHOTO = 33138;
inline constexpr uint32_t ID_PREVIOUS_PHOTO = 33157;
inline constexpr uint32_t ID_NEXT_PHOTO = 33158;

// Commands of the links page.
inline constexpr uint32_t ID_NEW_LINK = 32869;
inline constexpr uint32_t ID_REMOVE_LINK = 32870;
inline constexpr uint32_t ID_EDIT_LINK = 32871;
inline constexpr uint32_t ID_OPEN_LINK = 32872;
inline constexpr uint32_t ID_LINK_VIEW_LARGE_ICONS = 32877;
inline constexpr uint32_t ID_LINK_VIEW_LIST = 32878;
inline constexpr uint32_t ID_LINK_VIEW_DETAILS = 32879;
inline constexpr uint32_t ID_LINK_VIEW_SMALL_ICONS = 32880;
inline constexpr uint32_t ID_LINK_COPY = 57634;
inline constexpr uint32_t ID_LINK_PASTE = 57637;

// Controls.
inline constexpr uint32_t IDC_PHOTO_POSITION = 1404;
inline constexpr uint32_t IDC_FILE_DIALOG_CONTROLS = 1119;
inline constexpr uint32_t IDC_LINK_LIST = 1347;
inline constexpr uint32_t IDC_PHOTO_PREVIEW_SWITCH = 1694;
inline constexpr uint32_t IDC_PHOTO_MAIN_TOOLBAR = 1699;
inline constexpr uint32_t IDC_PHOTO_FILE_TOOLBAR = 1702;
inline constexpr uint32_t IDC_LINK_PAGE_TOOLBAR = 1762;

// Icons.
inline constexpr uint32_t IDI_NEW_ITEM = 796;
inline constexpr uint32_t IDI_NEW_ITEM_DISABLED = 797;
inline constexpr uint32_t IDI_REMOVE_ITEM = 784;
inline constexpr uint32_t IDI_REMOVE_ITEM_DISABLED = 785;
inline constexpr uint32_t IDI_OPEN_DOCUMENT = 806;
inline constexpr uint32_t IDI_OPEN_DOCUMENT_DISABLED = 807;
inline constexpr uint32_t IDI_ARRANGE_PHOTOS = 808;
inline constexpr uint32_t IDI_ARRANGE_PHOTOS_DISABLED = 809;
inline constexpr uint32_t IDI_PREVIOUS_PHOTO = 844;
inline constexpr uint32_t IDI_PREVIOUS_PHOTO_DISABLED = 845;
inline constexpr uint32_t IDI_NEXT_PHOTO = 846;
inline constexpr uint32_t IDI_NEXT_PHOTO_DISABLED = 847;

// Strings.
inline constexpr uint32_t IDS_LINK_NOT_COPIED = 40017;  // "Denna länk kan inte kopieras."
inline constexpr uint32_t IDS_LINK_NOT_PASTED = 40031;  // "Det går inte att klistra in länken."
inline constexpr uint32_t IDS_INVALID_PHOTO_FOLDER = 40068;
inline constexpr uint32_t IDS_NO_PHOTO_FOLDER = 40088;
inline constexpr uint32_t IDS_PHOTO_OUTSIDE_FOLDER = 40089; // "Bilderna måste ligga i bildmappen %1 ..."
inline constexpr uint32_t IDS_ASK_REMOVE_LINK = 40114;      // "Vill du ta bort länken?"
inline constexpr uint32_t IDS_ASK_REMOVE_PHOTO = 40116;
inline constexpr uint32_t IDS_LINK_COLUMN_DESCRIPTION = 43218; // "Beskrivning"
inline constexpr uint32_t IDS_LINK_COLUMN_FILE = 43261;        // "Filnamn"
inline constexpr uint32_t IDS_EDIT_LINK_CAPTION = 43240;       // "Redigera länk"
inline constexpr uint32_t IDS_NEW_LINK_CAPTION = 43347;        // "Ny länk"
inline constexpr uint32_t IDS_PHOTO_POSITION = 43403;          // "Bild %1 (av %2)"
inline constexpr uint32_t IDS_TIP_EDIT_LINK = 44140;
inline constexpr uint32_t IDS_TIP_NEW_LINK = 44144;
inline constexpr uint32_t IDS_TIP_OPEN_LINK = 44148;
inline constexpr uint32_t IDS_TIP_REMOVE_LINK = 44152;
inline constexpr uint32_t IDS_TIP_ARRANGE_PHOTOS = 44196;
inline constexpr uint32_t IDS_TIP_NEW_PHOTO = 44200;
inline constexpr uint32_t IDS_TIP_NEXT_PHOTO = 44204;
inline constexpr uint32_t IDS_TIP_PREVIOUS_PHOTO = 44208;
inline constexpr uint32_t IDS_TIP_REMOVE_PHOTO = 44212;
// ---------------------------------------------------------------- popups

// Dialogs and keys.
inline constexpr uint32_t IDD_POPUP_TODO = 839;
inline constexpr uint32_t IDD_POPUP_KINSHIP = 840;
inline constexpr uint32_t IDD_POPUP_EVENTS_AND_NOTES = 841;
inline constexpr uint32_t IDD_POPUP_PHOTOS = 842;
inline constexpr uint32_t IDR_POPUP_PHOTOS = 843;
inline constexpr uint32_t IDD_POPUP_LINKS = 934;
inline constexpr uint32_t IDD_POPUP_STATISTICS = 943;

// Controls.
inline constexpr uint32_t IDC_POPUP_TEXT = 1635;
inline constexpr uint32_t IDC_POPUP_MEASURE = 1636;
inline constexpr uint32_t IDC_POPUP_MORE = 1802;
inline constexpr uint32_t IDC_POPUP_PHOTO = 1695;
inline constexpr uint32_t IDC_POPUP_PHOTO_TOOLBAR = 1762;
// The link controls of the links popup are numbered from here.
inline constexpr uint32_t IDC_POPUP_FIRST_LINK = 30000;

// Commands of the pictures popup.
inline constexpr uint32_t ID_POPUP_PREVIOUS_PHOTO = 33157;
inline constexpr uint32_t ID_POPUP_NEXT_PHOTO = 33158;
inline constexpr uint32_t ID_POPUP_ZOOM_IN = 33192;
inline constexpr uint32_t ID_POPUP_ZOOM_OUT = 33194;
inline constexpr uint32_t ID_POPUP_LARGE_VIEW = 33200;

// Icons of the previous and next buttons and their disabled looks.
inline constexpr uint32_t IDI_POPUP_PREVIOUS = 844;
inline constexpr uint32_t IDI_POPUP_PREVIOUS_DISABLED = 845;
inline constexpr uint32_t IDI_POPUP_NEXT = 846;
inline constexpr uint32_t IDI_POPUP_NEXT_DISABLED = 847;

// ---------------------------------------------------------------- person lists and family dialogs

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
inline constexpr uint32_t IDS_NOTE_CONFIDENTIAL = 43354;  // "Konfidentiellt"
inline constexpr uint32_t IDS_NOTE_GENERAL = 43355;       // "Allmänt"

// Words of the word table.
inline constexpr int32_t kWordFather = 98;
inline constexpr int32_t kWordMother = 144;

// ---------------------------------------------------------------- person dialog

inline constexpr uint32_t IDD_PERSON_NOTE_PAGE = 206;
inline constexpr uint32_t IDD_PERSON_GENERAL_PAGE = 207;
inline constexpr uint32_t IDD_PERSON_TODO_PAGE = 571;
inline constexpr uint32_t IDR_PERSON_GENERAL_KEYS = 670;

inline constexpr uint32_t ID_NEW_FAMILY = 33043;
inline constexpr uint32_t ID_EDIT_FAMILY = 33045;
inline constexpr uint32_t ID_REMOVE_FAMILY = 33132;

inline constexpr uint32_t IDC_SEX_MAN = 1011;
inline constexpr uint32_t IDC_SEX_WOMAN = 1012;
inline constexpr uint32_t IDC_SURNAMES = 1004;
inline constexpr uint32_t IDC_GIVEN_NAMES = 1005;
inline constexpr uint32_t IDC_OCCUPATION = 1006;
inline constexpr uint32_t IDC_TITLE = 1007;
inline constexpr uint32_t IDC_FATHER = 1020;
inline constexpr uint32_t IDC_MOTHER = 1022;
inline constexpr uint32_t IDC_SEX_ICON = 1483;
inline constexpr uint32_t IDC_SEPARATOR = 1638;
inline constexpr uint32_t IDC_FAMILY_TOOLBAR = 1698;
inline constexpr uint32_t IDC_PARTNERS_LABEL = 1829;
inline constexpr uint32_t IDC_OCCUPATION_LABEL = 1830;
inline constexpr uint32_t IDC_REFERENCE_LABEL = 1831;
inline constexpr uint32_t IDC_SURNAMES_LABEL = 1832;
inline constexpr uint32_t IDC_LAST_CHANGED_TITLE = 1833;
inline constexpr uint32_t IDC_FATHER_LABEL = 1834;
inline constexpr uint32_t IDC_MOTHER_LABEL = 1835;
inline constexpr uint32_t IDC_TITLE_LABEL = 1836;
inline constexpr uint32_t IDC_GIVEN_NAMES_LABEL = 1837;

inline constexpr uint32_t IDI_NEW_FAMILY = 796;
inline constexpr uint32_t IDI_NEW_FAMILY_DISABLED = 797;
inline constexpr uint32_t IDI_REMOVE_FAMILY = 784;
inline constexpr uint32_t IDI_REMOVE_FAMILY_DISABLED = 785;
inline constexpr uint32_t IDI_EDIT_FAMILY = 786;
inline constexpr uint32_t IDI_EDIT_FAMILY_DISABLED = 787;

inline constexpr uint32_t IDS_CANNOT_REMOVE_PARTNER = 40042;
inline constexpr uint32_t IDS_ASK_REMOVE_FAMILY = 40108;
inline constexpr uint32_t IDS_ASK_SAVE_PERSON = 40124;
inline constexpr uint32_t IDS_TIP_EDIT_FAMILY = 44088;
inline constexpr uint32_t IDS_TIP_NEW_FAMILY = 44092;
inline constexpr uint32_t IDS_TIP_REMOVE_FAMILY = 44096;
inline constexpr uint32_t IDS_BUTTON_APPLY = 32770;
inline constexpr uint32_t IDS_BUTTON_CANCEL = 32772;
inline constexpr uint32_t IDS_BUTTON_HELP = 32776;

} // namespace Tolvhus
