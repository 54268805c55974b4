// The options of the HTML5 web site: one record for the whole program run,
// starting with the defaults below. The wizard pages show the stored values
// (registry section "ExportHTML5") and, after Finish, copy the user's choices
// into the record and the store; the site generator reads the record only.
#pragma once

#include "web/frames/WebFunctions.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

struct HTML5OptionsType {
    bool ExportPhotos = true;
    bool ExportFirstPhoto = true;
    bool ExportAllPhotos = false;
    int32_t MaxPhotoWidth = 500;
    int32_t MaxPhotoHeight = 750;
    int32_t PhotoQuality = 100;
    bool ShowPersonalHistory = true;
    // Off until the user turns it on: a site names nobody it leaves out.
    bool ShowExcludedRelatives = false;
    bool ExportDocuments = false;
    // 0 no pedigree charts, 1 one common chart, 2 one chart per person.
    int32_t PedigreeChart = 2;
    int32_t MaxPedigreeChartGenerations = 4;
    StylePartType Header;
    StylePartType Topic;
    StylePartType Box;
    QString Title;
    QString HomePage;
    QString EmailAddress;
    bool ShowPlacesList = true;
    bool ShowOccupationsList = true;
    bool ShowCauseOfDeathsList = true;
    bool ShowPhotosList = true;
    // A language id of the word table; 0 is the program's interface language.
    int32_t Language = 0;
    QString StartPage = QStringLiteral("default.html");
    QString OutputFolder;
    bool CleanOutputFolder = true;

    HTML5OptionsType();
};

// The presets of the scheme parts "Rubrik", "Innehåll" and "Rutor i antavlor".
StylePartType GetHTML5HeaderPreset();
StylePartType GetHTML5TopicPreset();
StylePartType GetHTML5BoxPreset();

// The program's one record.
HTML5OptionsType& GetHTML5Options();

// The stored values of section "ExportHTML5" with the record's values as
// defaults: "PedigreeChart" read with a normalised default and taken as
// stored, "Language" normalised on the way in and out.
void ReadHTML5Options(HTML5OptionsType& options);
// Writes every value in the order of the record; "PedigreeChart" normalised
// (in the record too) and "Language" normalised in the store only.
void WriteHTML5Options(HTML5OptionsType& options);

// The folder proposed by the wizard: the stored "OutputFolder", else
// Documents/<internal name>/Html5 (the framed site's is .../Html).
QString ProposeHTML5OutputFolder();

} // namespace Tolvhus
