// The options of the framed web site: one record for the whole program run,
// starting with the defaults below. The wizard pages show the stored values
// (registry section "ExportHTML") and, after Finish, copy the user's choices
// into the record and the store; the site generator reads the record only.
#pragma once

#include "web/frames/WebFunctions.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

struct HTMLOptionsType {
    bool ExportPhotos = true;
    bool ExportFirstPhoto = true;
    bool ExportAllPhotos = false;
    int32_t MaxPhotoWidth = 120;
    int32_t MaxPhotoHeight = 150;
    int32_t PhotoQuality = 100;
    bool ExportOriginalPhotos = false;
    bool ShowPersonalHistory = true;
    // Off until the user turns it on: a site names nobody it leaves out.
    bool ShowExcludedRelatives = false;
    bool ExportDocuments = false;
    // 0 no pedigree charts, 1 one common chart, 2 one chart per person.
    int32_t PedigreeChart = 2;
    int32_t MaxPedigreeChartGenerations = 4;
    StylePartType Header;
    StylePartType Catalog;
    StylePartType Topic;
    StylePartType Box;
    QString Title;
    QString HomePage;
    QString EmailAddress;
    // Pixels of the catalog frame's column.
    int32_t CatalogWidth = 230;
    // A language id of the word table; 0 is the program's interface language.
    int32_t Language = 0;
    QString StartPage = QStringLiteral("default.html");
    QString OutputFolder;
    bool CleanOutputFolder = true;

    HTMLOptionsType();
};

// The presets "Rubrik", "Katalog", "Personakter och antavlor" and "Rutor i
// antavlor".
StylePartType GetFramedHeaderPreset();
StylePartType GetFramedCatalogPreset();
StylePartType GetFramedTopicPreset();
StylePartType GetFramedBoxPreset();

// The program's one record.
HTMLOptionsType& GetHTMLOptions();

// The stored values of section "ExportHTML" with the record's values as
// defaults; "PedigreeChart" and "Language" normalised as for the HTML5 site,
// a part's size read as a size choice or points.
void ReadHTMLOptions(HTMLOptionsType& options);
// Writes every value in the order of the record (sizes as points).
void WriteHTMLOptions(HTMLOptionsType& options);

// The folder proposed by the wizard: the stored "OutputFolder", else
// Documents/<internal name>/Html.
QString ProposeFramedOutputFolder();

} // namespace Tolvhus
