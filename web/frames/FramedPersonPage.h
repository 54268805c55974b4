// The person pages of the framed site: the record table with its sections
// (parents, events, families, notes, personal history, documents, sources)
// and the picture column, and the JPEG files of the pictures, which the
// chart boxes share. Archive texts are escaped, never markup.
#pragma once

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CAVLTree;
class CEvent;
class CEvents;
class CFamily;
class CHTMLExport;
class CMultimedia;
class CPerson;
class CSourceNoteList;
struct ExportOptionsType;

// The JPEG files of one picture of a run.
struct ExportedPictureType {
    uint32_t Width = 0;
    uint32_t Height = 0;
    QString Name;     // "p" + key + ".jpg", fitted into the largest size
    QString FullName; // "p" + key + "o.jpg", at the natural size
};

// Writes the picture's files under the key the first time its source file
// is shown in the run (the run's written-files and picture sets); later the
// names it got then and its fitted size, without reading the file again.
// False (nothing written) for the program's built-in picture and a picture
// without a file. A file that cannot be written throws CException code 2.
bool ExportPicture(CHTMLExport& site, CMultimedia& picture, const QString& key, ExportedPictureType& out);

// The title text of a person page or chart: the word with the name, then the
// birth date and place.
QString MakeFramedTitleText(const ExportOptionsType& job, const CPerson& person, int32_t word);
// The keywords line's content: surname, given names and birth place, escaped.
QString MakeFramedKeywords(const ExportOptionsType& job, const CPerson& person);
// The meta lines of description, keywords and author.
QString MakeFramedMetaLines(const ExportOptionsType& job, const CPerson& person, const QString& title);

// Whether the person page shows one of the person's families: the partner it
// names (the wife of a man, else the husband) is missing, exported, or shown
// as an excluded relative. The place list keeps to the same families.
bool IsFramedFamilyShown(const CPerson& person, const CFamily& family);

QString BuildShortParagraph(const CPerson& person);
// Sorts a copy of the list; the archive's list keeps its order.
QString BuildEventsTable(const ExportOptionsType& job, const CEvents& events, CSourceNoteList* endnotes,
                         bool typeNames);
QString BuildChildrenTable(const CFamily* family, int32_t quality);
QString BuildPersonalHistory(const ExportOptionsType& job, const CPerson* person, CSourceNoteList* endnotes);
QString BuildHistoryEntryText(const ExportOptionsType& job, const CPerson* principal, const CPerson* relative,
                              CEvent* event, CSourceNoteList* endnotes);
// The right-hand column with the person's pictures; empty when none is shown.
QString BuildPictureColumn(CHTMLExport& site, const CPerson& person);

// Whether a document may not be copied under the (lower-case) name: empty,
// "." or "..", or a name of the site's own files, pages and pictures.
bool IsFramedReservedName(const QString& name);

// "p" + stem + ".html"; true for a person without the export mark (nothing
// written), false when the user chose Cancel after a failed document copy
// (the page is not written).
bool WritePersonPage(CHTMLExport& site, const ExportOptionsType& job, CPerson& person);

// Fills the framed generator's page slots: charts, place list and person pages.
void InstallFramedPages();

} // namespace Tolvhus
