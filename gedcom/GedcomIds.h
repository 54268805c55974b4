// Resource ids of the GEDCOM folder.
#pragma once

#include <cstdint>

namespace Tolvhus {

// Marks of the line stream and the reader, as the import logs print them.
inline constexpr uint32_t IDS_GEDCOM_ERROR_CONTEXT = 43054;
// The marks lie in blocks by severity: errors 43054 to 43061, notices 43063 to 43066, warnings
// 43068 to 43073. The numbers between the blocks, 43062 and 43067, belong to log texts, so a range
// test for marks has to stop short of them.
inline constexpr uint32_t IDS_GEDCOM_ERROR_LEVEL = 43055;
inline constexpr uint32_t IDS_GEDCOM_ERROR_SYNTAX = 43056;
inline constexpr uint32_t IDS_GEDCOM_ERROR_ONLY_ONCE = 43057;
inline constexpr uint32_t IDS_GEDCOM_ERROR_VALUE = 43058;
inline constexpr uint32_t IDS_GEDCOM_ERROR_ALREADY_DEFINED = 43059;
inline constexpr uint32_t IDS_GEDCOM_ERROR_UNDEFINED_REFERENCE = 43061;
inline constexpr uint32_t IDS_GEDCOM_NOTICE_NONSTANDARD_TAG = 43063;
inline constexpr uint32_t IDS_GEDCOM_NOTICE_NONSTANDARD_VALUE = 43064;
inline constexpr uint32_t IDS_GEDCOM_NOTICE_UNKNOWN_CHARACTERS = 43066;
inline constexpr uint32_t IDS_GEDCOM_WARNING_NONSTANDARD_TAG = 43068;
inline constexpr uint32_t IDS_GEDCOM_WARNING_SKIPPED = 43069;
inline constexpr uint32_t IDS_GEDCOM_WARNING_UNSUPPORTED_HERE = 43070;
inline constexpr uint32_t IDS_GEDCOM_WARNING_UNSUPPORTED_VALUE = 43071;
inline constexpr uint32_t IDS_GEDCOM_WARNING_ONLY_ONE_SUPPORTED = 43072;
// These three close the holes in the blocks above: 43060 among the errors, 43065 among the notices
// and 43073 at the end of the warnings. A number skipped in the list above is therefore not free
// for a new mark.
inline constexpr uint32_t IDS_GEDCOM_ERROR_UNKNOWN = 43060;
inline constexpr uint32_t IDS_GEDCOM_NOTICE_UNKNOWN = 43065;
inline constexpr uint32_t IDS_GEDCOM_WARNING_UNKNOWN = 43073;
// The rest of a log's mark line and its summary.
inline constexpr uint32_t IDS_GEDCOM_LINE_IGNORED = 43053;
inline constexpr uint32_t IDS_GEDCOM_LOG_SUMMARY = 43062;
inline constexpr uint32_t IDS_GEDCOM_LOG_IMPORTED = 43067;

// Messages of the reader.
inline constexpr uint32_t IDS_GEDCOM_ASSUMED_CHARACTER_SET = 43050;
inline constexpr uint32_t IDS_GEDCOM_IMPORTED_AS_TEXT = 43051;
inline constexpr uint32_t IDS_GEDCOM_INTERPRETED_AS = 43052;
// 43074 follows directly on the last warning, 43073, but is a message and no mark; a range test
// for warnings must end before it.
inline constexpr uint32_t IDS_GEDCOM_NAME_READ_AT_SLASHES = 43074;

// "Namnlös", the name of a source without abbreviation and title.
inline constexpr uint32_t IDS_UNTITLED = 61443;

// Progress steps.
inline constexpr uint32_t IDS_GEDCOM_CLEANING_UP = 43271;
inline constexpr uint32_t IDS_GEDCOM_CREATING_LOGS = 43272;
inline constexpr uint32_t IDS_GEDCOM_READING_FAMILIES = 43273;
inline constexpr uint32_t IDS_GEDCOM_INITIALIZING = 43274;
inline constexpr uint32_t IDS_GEDCOM_READING_PERSONS = 43276;
inline constexpr uint32_t IDS_GEDCOM_READING_SOURCES_AND_NOTES = 43277;
// The export's steps have a block of their own, 43243 to 43246, apart from the import's steps in
// the 43270s.
inline constexpr uint32_t IDS_GEDCOM_EXPORTING_FAMILIES = 43243;
inline constexpr uint32_t IDS_GEDCOM_PREPARING_EXPORT = 43244;
inline constexpr uint32_t IDS_GEDCOM_EXPORTING_PERSONS = 43245;
inline constexpr uint32_t IDS_GEDCOM_EXPORTING_SOURCES = 43246;
// Takes 43275, the number left open between initializing and reading persons. The list is not in
// numerical order, so search all of it before giving a new step a number.
inline constexpr uint32_t IDS_GEDCOM_CHECKING_SYNTAX = 43275;

// The import command: its wizard, job and information dialog.
inline constexpr uint32_t IDS_GEDCOM_SORTING_DATA = 43278;
// Shown when the sources page is finished with a mode that needs a source while the name is empty;
// the page then refuses to finish.
inline constexpr uint32_t IDS_GEDCOM_SOURCE_REQUIRED = 40083;
// The import pages hand this id and the next to their base class, which ties each page class to
// its dialog template.
inline constexpr uint32_t IDD_IMPORT_GEDCOM_INTRO = 576;
inline constexpr uint32_t IDD_IMPORT_GEDCOM_SOURCES = 684;
inline constexpr uint32_t IDD_GEDCOM_INFORMATION = 187;
// Both import pages bind a heading and a picture under the same two ids. An id has to be unique
// within one page, not across the wizard, so a control is looked up through its own page.
inline constexpr uint32_t IDC_WIZARD_HEADING = 1505;
inline constexpr uint32_t IDC_WIZARD_PICTURE = 1413;
// The box is hidden when the archive has no colour marks, and the answer then keeps its initial
// value, false.
inline constexpr uint32_t IDC_IMPORT_KEEP_MARKS = 1771;
// The three mode buttons are not numbered in the order they are listed: keep is 1768, fill missing
// 1766 and replace all 1767. The sources page pairs each id with its mode in a table; subtracting
// a base id would give the wrong mode.
inline constexpr uint32_t IDC_IMPORT_SOURCES_KEEP = 1768;
inline constexpr uint32_t IDC_IMPORT_SOURCES_FILL_MISSING = 1766;
inline constexpr uint32_t IDC_IMPORT_SOURCES_REPLACE_ALL = 1767;
// The combo box can be used in the two modes other than keep; the page disables it otherwise.
inline constexpr uint32_t IDC_IMPORT_SOURCE = 1473;
inline constexpr uint32_t IDC_GEDCOM_TOPICS = 1142;
inline constexpr uint32_t IDC_GEDCOM_TOPIC_TEXT = 1153;
inline constexpr uint32_t IDC_GEDCOM_LOG_KIND = 1553;
inline constexpr uint32_t IDC_GEDCOM_LOG = 1812;
inline constexpr uint32_t IDC_GEDCOM_TOOLBAR_FRAME = 1762;
inline constexpr uint32_t IDC_GEDCOM_HELP = 57670;
inline constexpr uint32_t ID_GEDCOM_COPY_LOG = 33154;
inline constexpr uint32_t ID_GEDCOM_PREVIOUS_MARK = 33157;
inline constexpr uint32_t ID_GEDCOM_NEXT_MARK = 33158;
inline constexpr uint32_t IDS_GEDCOM_COPY_LOG_TIP = 44052;
// The picture of the GEDCOM wizards' pages.
inline constexpr uint32_t IDR_GEDCOM_WIZARD_PICTURE = 817;
// The source combo box's items and the information dialog's icons.
inline constexpr uint32_t IDI_GEDCOM_SOURCE = 163;
inline constexpr uint32_t IDI_GEDCOM_INFORMATION = 829;
// Each disabled picture has the number after its enabled one: 844 and 845, 846 and 847, 853 and
// 854. Keep the pairs together when a picture is added.
inline constexpr uint32_t IDI_GEDCOM_PREVIOUS_MARK = 844;
inline constexpr uint32_t IDI_GEDCOM_PREVIOUS_MARK_DISABLED = 845;
inline constexpr uint32_t IDI_GEDCOM_NEXT_MARK = 846;
inline constexpr uint32_t IDI_GEDCOM_NEXT_MARK_DISABLED = 847;
inline constexpr uint32_t IDI_GEDCOM_COPY = 853;
inline constexpr uint32_t IDI_GEDCOM_COPY_DISABLED = 854;
// The topics of the information dialog, in their order.
inline constexpr uint32_t IDS_GEDCOM_TOPIC_SUBMITTER = 43445;
// The topic ids jump about, from 43445 to 43202 and on to 43130 at the end, so the order has to
// come from a list of them and cannot be had by counting up from the first.
inline constexpr uint32_t IDS_GEDCOM_TOPIC_COPYRIGHT = 43202;
inline constexpr uint32_t IDS_GEDCOM_TOPIC_DATE = 43210;
inline constexpr uint32_t IDS_GEDCOM_TOPIC_DESTINATION = 43219;
inline constexpr uint32_t IDS_GEDCOM_TOPIC_FILE = 43261;
inline constexpr uint32_t IDS_GEDCOM_TOPIC_VERSION = 43270;
inline constexpr uint32_t IDS_GEDCOM_TOPIC_SOURCE = 43443;
inline constexpr uint32_t IDS_GEDCOM_TOPIC_LANGUAGE = 43310;
inline constexpr uint32_t IDS_GEDCOM_TOPIC_CHARACTER_SET = 43130;
// The log levels.
inline constexpr uint32_t IDS_GEDCOM_LOG_ERRORS = 43320;
// Unlike the topics, the three levels are consecutive, 43320 to 43322, in the order errors,
// warnings, notices.
inline constexpr uint32_t IDS_GEDCOM_LOG_WARNINGS = 43321;
inline constexpr uint32_t IDS_GEDCOM_LOG_NOTICES = 43322;

// The export could not write every character in the chosen set.
inline constexpr uint32_t IDS_GEDCOM_CHARACTERS_LOST = 40064;

// The export wizard: its pages, their controls and pictures.
inline constexpr uint32_t IDD_EXPORT_FORMAT = 381;
// The page ids are in no numerical order either (381, 333, 375, 673), so a step's number cannot be
// worked out from its page id.
inline constexpr uint32_t IDD_EXPORT_INCLUDE = 333;
inline constexpr uint32_t IDD_EXPORT_EXCLUDE = 375;
inline constexpr uint32_t IDD_EXPORT_GENERAL = 673;
inline constexpr uint32_t IDD_EXPORT_EVENTS = 666;
inline constexpr uint32_t IDD_EXPORT_GEDCOM_PICTURES = 334;
inline constexpr uint32_t IDD_EXPORT_GEDCOM_SUBMITTER = 335;
inline constexpr uint32_t IDD_EXPORT_GEDCOM_COMMENTS = 336;
inline constexpr uint32_t IDD_EXPORT_GEDCOM_CHARACTER_SET = 337;
inline constexpr uint32_t IDR_HTML_WIZARD_PICTURE = 818;
inline constexpr uint32_t IDR_HTML5_WIZARD_PICTURE = 902;
inline constexpr uint32_t IDS_WIZARD_FINISH = 32775;
// Step 1.
inline constexpr uint32_t IDC_EXPORT_FORMAT_GEDCOM = 1410;
inline constexpr uint32_t IDC_EXPORT_FORMAT_HTML = 1411;
inline constexpr uint32_t IDC_EXPORT_FORMAT_HTML5 = 1412;
// Step 2.
inline constexpr uint32_t IDC_EXPORT_ALL = 1311;
// The choices of this step are scattered: ancestors is 1171 and the search result 1172, while the
// others lie between 1304 and 1311. Test for each id by name, not for a range.
inline constexpr uint32_t IDC_EXPORT_MARKED = 1307;
inline constexpr uint32_t IDC_EXPORT_SPOUSES_AND_CHILDREN = 1308;
inline constexpr uint32_t IDC_EXPORT_PARENTS = 1309;
inline constexpr uint32_t IDC_EXPORT_ANCESTORS = 1171;
inline constexpr uint32_t IDC_EXPORT_SIBLINGS = 1305;
inline constexpr uint32_t IDC_EXPORT_ANCESTORS_DESCENDANTS = 1306;
// Label and input field go in pairs: 1542 with 1693 for the ancestors, 1541 with 1692 for the
// descendants. The ancestors have the higher number in both pairs.
inline constexpr uint32_t IDC_EXPORT_ANCESTOR_GENERATIONS_LABEL = 1542;
inline constexpr uint32_t IDC_EXPORT_ANCESTOR_GENERATIONS = 1693;
inline constexpr uint32_t IDC_EXPORT_DESCENDANTS = 1310;
inline constexpr uint32_t IDC_EXPORT_DESCENDANTS_SPOUSES = 1304;
inline constexpr uint32_t IDC_EXPORT_DESCENDANT_GENERATIONS_LABEL = 1541;
inline constexpr uint32_t IDC_EXPORT_DESCENDANT_GENERATIONS = 1692;
inline constexpr uint32_t IDC_EXPORT_SEARCH_RESULT = 1172;
// Step 3.
inline constexpr uint32_t IDC_EXPORT_BORN_AFTER = 1846;
// Each limit is a pair of ids, one for the condition and one for its number: 1846 with 1401, 1847
// with 1399, 1849 with 1402. The distance differs from pair to pair, so neither id can be derived
// from the other.
inline constexpr uint32_t IDC_EXPORT_BORN_AFTER_YEAR = 1401;
inline constexpr uint32_t IDC_EXPORT_LIVING_AFTER = 1847;
inline constexpr uint32_t IDC_EXPORT_LIVING_AFTER_YEAR = 1399;
inline constexpr uint32_t IDC_EXPORT_UNDER_AGE = 1849;
inline constexpr uint32_t IDC_EXPORT_UNDER_AGE_YEARS = 1402;
// Steps 4 and 5 (the same ids name the matching boxes of both).
inline constexpr uint32_t IDC_EXPORT_NOTES = 1468;
inline constexpr uint32_t IDC_EXPORT_CONFIDENTIAL_NOTES = 1396;
inline constexpr uint32_t IDC_EXPORT_TODO_NOTES = 1397;
inline constexpr uint32_t IDC_EXPORT_REFERENCE_NUMBERS = 1471;
inline constexpr uint32_t IDC_EXPORT_TITLES = 1469;
inline constexpr uint32_t IDC_EXPORT_OCCUPATIONS = 1470;
inline constexpr uint32_t IDC_EXPORT_EVENT_TYPES = 1134;
inline constexpr uint32_t IDC_EXPORT_PLACE_NOTES = 1398;
inline constexpr uint32_t IDC_EXPORT_SOURCES = 1467;
// The same number as IDC_EXPORT_TITLES, 1469, and the next id repeats IDC_EXPORT_OCCUPATIONS,
// 1470. The number alone does not tell which box is meant: the page must be known too, and a
// switch with both names as cases does not compile.
inline constexpr uint32_t IDC_EXPORT_CITATIONS = 1469;
inline constexpr uint32_t IDC_EXPORT_CAUSE_OF_DEATH = 1470;
inline constexpr uint32_t IDC_EXPORT_QUALITY = 1737;
// GEDCOM steps 6 to 9.
inline constexpr uint32_t IDC_EXPORT_PHOTOS = 1454;
inline constexpr uint32_t IDC_EXPORT_LINKS = 1818;
inline constexpr uint32_t IDC_EXPORT_SUBMITTER_NAME = 1150;
inline constexpr uint32_t IDC_EXPORT_SUBMITTER_ADDRESS = 1096;
inline constexpr uint32_t IDC_EXPORT_SUBMITTER_PHONE = 1152;
inline constexpr uint32_t IDC_EXPORT_COMMENTS = 1095;
inline constexpr uint32_t IDC_EXPORT_ANSEL = 1242;
// 1245 and 1246 are neighbours, but ANSEL is 1242, so the three character sets do not form a
// range.
inline constexpr uint32_t IDC_EXPORT_ANSI = 1245;
inline constexpr uint32_t IDC_EXPORT_UTF8 = 1246;

// The comparison with a GEDCOM file: its wizard's pages and progress step.
inline constexpr uint32_t IDD_REPORT_GEDCOM_TYPE = 579;
inline constexpr uint32_t IDD_REPORT_GEDCOM_DIFFERENCES = 689;
inline constexpr uint32_t IDD_REPORT_GEDCOM_SIMILARITIES = 583;
inline constexpr uint32_t IDC_REPORT_GEDCOM_DIFFERENCES = 1680;
inline constexpr uint32_t IDC_REPORT_GEDCOM_SIMILARITIES = 1681;
inline constexpr uint32_t IDC_REPORT_GEDCOM_MATCH_YEARS = 1654;
inline constexpr uint32_t IDC_REPORT_GEDCOM_MATCH_PARENTS = 1655;
inline constexpr uint32_t IDC_REPORT_GEDCOM_TOLERANCE = 1656;
inline constexpr uint32_t IDC_REPORT_GEDCOM_TOLERANCE_LABEL = 1657;
// The step text while BuildDifferences writes its rows; BuildSimilarities has a single pass over
// the archive and does not use it.
inline constexpr uint32_t IDS_REPORT_BUILDING = 43408;

} // namespace Tolvhus
