// Resource ids of the web-site steps of the export wizard, shared by the
// framed and the HTML5 site's pages (resources/dialogs/web-wizard.rc).
#pragma once

#include <cstdint>

namespace Tolvhus {

// The framed site's steps 6, 7, 9 and 10.
inline constexpr uint32_t IDD_EXPORT_HTML_PICTURES = 382;
inline constexpr uint32_t IDD_EXPORT_HTML_CHARTS = 425;
inline constexpr uint32_t IDD_EXPORT_HTML_TITLE = 584;
inline constexpr uint32_t IDD_EXPORT_HTML_FOLDER = 465;
// The HTML5 site's steps 6, 7, 9 and 10.
inline constexpr uint32_t IDD_EXPORT_HTML5_PICTURES = 903;
inline constexpr uint32_t IDD_EXPORT_HTML5_CHARTS = 905;
inline constexpr uint32_t IDD_EXPORT_HTML5_TITLE = 909;
inline constexpr uint32_t IDD_EXPORT_HTML5_FOLDER = 911;

// Step 6: pictures and documents.
inline constexpr uint32_t IDC_WEB_EXPORT_PHOTOS = 1454;
inline constexpr uint32_t IDC_WEB_FIRST_PHOTO = 1727;
inline constexpr uint32_t IDC_WEB_ALL_PHOTOS = 1728;
inline constexpr uint32_t IDC_WEB_PHOTO_SIZE_LABEL = 1755;
inline constexpr uint32_t IDC_WEB_PHOTO_WIDTH_LABEL = 1756;
inline constexpr uint32_t IDC_WEB_PHOTO_WIDTH = 1452;
inline constexpr uint32_t IDC_WEB_PHOTO_HEIGHT_LABEL = 1757;
inline constexpr uint32_t IDC_WEB_PHOTO_HEIGHT = 1453;
inline constexpr uint32_t IDC_WEB_PHOTO_QUALITY_LABEL = 1758;
inline constexpr uint32_t IDC_WEB_PHOTO_QUALITY = 1685;
inline constexpr uint32_t IDC_WEB_ORIGINAL_PHOTOS = 1456;
inline constexpr uint32_t IDC_WEB_PERSONAL_HISTORY = 1632;
inline constexpr uint32_t IDC_WEB_EXPORT_DOCUMENTS = 1455;
inline constexpr uint32_t IDC_WEB_EXCLUDED_RELATIVES = 1633;
// Step 7: pedigree charts.
inline constexpr uint32_t IDC_WEB_NO_CHARTS = 1623;
inline constexpr uint32_t IDC_WEB_COMMON_CHART = 1465;
inline constexpr uint32_t IDC_WEB_CHART_PER_PERSON = 1466;
inline constexpr uint32_t IDC_WEB_CHART_GENERATIONS_LABEL = 1759;
inline constexpr uint32_t IDC_WEB_CHART_GENERATIONS = 1105;
// Step 9: heading, addresses, the catalog's width and the lists.
inline constexpr uint32_t IDC_WEB_TITLE = 1149;
inline constexpr uint32_t IDC_WEB_HOME_PAGE = 1660;
inline constexpr uint32_t IDC_WEB_EMAIL = 1658;
inline constexpr uint32_t IDC_WEB_CATALOG_WIDTH = 1731;
inline constexpr uint32_t IDC_WEB_PLACES_LIST = 1853;
inline constexpr uint32_t IDC_WEB_OCCUPATIONS_LIST = 1851;
inline constexpr uint32_t IDC_WEB_CAUSES_OF_DEATH_LIST = 1850;
inline constexpr uint32_t IDC_WEB_PHOTOS_LIST = 1852;
// Step 10: language, start page and folder.
inline constexpr uint32_t IDC_WEB_LANGUAGE = 1535;
inline constexpr uint32_t IDC_WEB_START_PAGE = 1732;
inline constexpr uint32_t IDC_WEB_OUTPUT_FOLDER = 1342;
inline constexpr uint32_t IDC_WEB_FOLDER_TOOLBAR = 1762;
inline constexpr uint32_t IDC_WEB_CLEAN_FOLDER = 1456;

inline constexpr uint32_t IDS_WEB_CANNOT_CREATE_FOLDER = 40020; // "Kan inte skapa mappen %1\n\nOrsak: %2"
inline constexpr uint32_t IDS_WEB_PROGRAM_FOLDER = 40048;       // "Välj en annan mapp än installationskatalogen ..."
inline constexpr uint32_t IDS_WEB_CREATE_FOLDER = 40054;        // "Mappen %1 finns inte.\nVill du skapa den nu?"
inline constexpr uint32_t IDS_WEB_NO_FOLDER = 40082;            // "Du måste ange en mapp."

} // namespace Tolvhus
