// The HTML5 web site: the generator with its order of work and its page
// stems, the cleaning of the output folder, and the writer through which
// every file of the site goes (an unchanged file is left untouched).
#pragma once

#include "foundation/AVLTree.h"
#include "model/Persons.h"
#include "web/frames/DocumentCopy.h"
#include "web/html5/HTML5Fragments.h"
#include "web/html5/HTML5Pedigree.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <memory>

namespace Tolvhus {

class CPerson;
class CPlaces;
class CProgressDialog;
struct ExportOptionsType;
struct HTML5OptionsType;

// One run of the generator: what every page writer reads and the sets that
// they fill.
struct Html5RunType {
    CProgressDialog* Progress = nullptr;
    const ExportOptionsType* Job = nullptr;
    const HTML5OptionsType* Options = nullptr;
    CPersons* Persons = nullptr;
    CPlaces* Places = nullptr;
    // The persons with the export mark, in the archive's order.
    CPersons ExportList;
    // Every file the run wrote or found unchanged.
    std::unique_ptr<CAVLTree> Written;
    // A picture's full path to the stem of its JPEG file (owned texts).
    std::unique_ptr<CAVLTree> PictureMap;
    CExportedAncestors Ancestors;
    CAncestorDepths AncestorDepths;
    // Which of the list pages were written (the menu links only those).
    bool PlacesWritten = false;
    bool OccupationsWritten = false;
    bool CausesOfDeathWritten = false;
    bool PhotosWritten = false;
    // Whether the common chart was written in this run (pages link it then).
    bool CommonChartWritten = false;
    // The documents copied into the site.
    CSiteDocuments Documents;

    bool IsCancelled() const;
};

// The writers of the pages that the generator calls in its order. A writer
// left null is a page the site does not have (yet); the person pages, charts,
// lists and pictures fill their slots when their parts are installed.
struct Html5PageWritersType {
    // The common chart of the current person; false when the user refused it.
    bool (*CommonChart)(Html5RunType& run) = nullptr;
    // A person's page; false when a cancel came while it was built.
    bool (*PersonPage)(Html5RunType& run, CPerson& person) = nullptr;
    void (*PersonChart)(Html5RunType& run, CPerson& person) = nullptr;
    // Each returns whether its page was written.
    bool (*PlacesPages)(Html5RunType& run) = nullptr;
    bool (*OccupationsPage)(Html5RunType& run) = nullptr;
    bool (*CausesOfDeathPage)(Html5RunType& run) = nullptr;
    bool (*PhotoPages)(Html5RunType& run) = nullptr;
};
Html5PageWritersType& GetHtml5PageWriters();

// Writes the site of the persons with the export mark into the option's
// OutputFolder; false at once without a progress dialog, person or place
// list, true when the run reached its end question. A file that cannot be
// written throws CException code 2, after the run has ended as a cancelled
// one does (see EndSiteRun).
bool GenerateHTML5Site(CProgressDialog* progress, const ExportOptionsType* job, CPersons* persons,
                       CPlaces* places);
// Deletes the site's kinds of files from the output folder; answers whether
// a file went.
bool CleanHtml5Folder(CProgressDialog* progress);

// A page: the blanks after each line break dropped, then WriteHtml5Text.
void WriteHtml5Page(const QString& text, const QString& name, CAVLTree& written);
// UTF-8 without mark; an empty text writes nothing.
void WriteHtml5Text(const QString& text, const QString& name, CAVLTree& written);
void WriteHtml5Bytes(const QByteArray& bytes, const QString& name, CAVLTree& written);
// The page text with the indentation after each line break removed.
QString StripHtml5Indentation(const QString& text);

// The file name of the start page: the last component of the option
// StartPage ("default.html" when that leaves nothing).
QString GetHtml5StartPageName();

// The fixed pages.
void WriteHtml5StartPage(CAVLTree& written, const CPersons& exportList);
void WriteHtml5BlankPage(const ExportOptionsType& job, CAVLTree& written);
void WriteHtml5PersonsPage(const ExportOptionsType& job, const CPersons& exportList, CAVLTree& written);

// The style sheet, the script and the icons.
void WriteHtml5StyleSheet(CAVLTree& written);
QString FillStyleSheetLine(const QString& line);
void WriteHtml5Script(CAVLTree& written, bool places, bool occupations, bool causesOfDeath, bool photos);
QString FillScriptLine(const QString& line, bool places, bool occupations, bool causesOfDeath, bool photos);
void WriteHtml5Icons(CAVLTree& written);

} // namespace Tolvhus
