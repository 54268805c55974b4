// The framed web site: a folder of XHTML 1.0 pages held together by a
// frameset (the site's heading on top, the list of exported persons at the
// left, the chosen person at the right), its style sheets, icons, gendex.txt
// and revision.txt. CHTMLExport writes one run; the writing, cleaning and
// index files are those both sites share (web/frames/SiteFiles.h), under the
// framed site's names.
#pragma once

#include "foundation/AVLTree.h"
#include "web/frames/DocumentCopy.h"

#include <QByteArray>
#include <QHash>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

namespace Tolvhus {

class CEvent;
class CPerson;
class CPersons;
class CPlaces;
class CProgressDialog;
class CHTMLExport;
struct ExportOptionsType;

// The writers of the pages that later parts add, called by the run in its
// order; a writer left null is a page the site does not have (yet).
struct FramedPageWritersType {
    // The common chart of the current person; false when the user refused it.
    bool (*CommonPedigreeChart)(CHTMLExport& site, const ExportOptionsType& job, CPerson& current) = nullptr;
    // The place list and the place pages.
    void (*PlaceList)(CHTMLExport& site, const ExportOptionsType& job, CPlaces& places, CPersons& persons) = nullptr;
    // A person's page (nothing for a person without the export mark); false
    // when the user chose to stop after a failed document copy.
    bool (*PersonPage)(CHTMLExport& site, const ExportOptionsType& job, CPerson& person) = nullptr;
    void (*PersonPedigreeChart)(CHTMLExport& site, const ExportOptionsType& job, CPerson& person) = nullptr;
};
FramedPageWritersType& GetFramedPageWriters();

class CHTMLExport {
public:
    // The two sets are ready at once, so the page writers can also run alone.
    CHTMLExport();
    ~CHTMLExport();
    CHTMLExport(const CHTMLExport&) = delete;
    CHTMLExport& operator=(const CHTMLExport&) = delete;

    // The site of the persons with the export mark into the option's
    // OutputFolder. False at once without persons or places, and when the run
    // was cancelled or stopped by an answer (nothing more is written then but
    // the list of the files it wrote, when it changed the folder: see
    // EndSiteRun); true when it went through to its end question. A file
    // that cannot be written throws CException code 2, after the run has
    // ended as a cancelled one does.
    bool ExportSite(const ExportOptionsType* job, CProgressDialog* progress, CPersons* persons, CPlaces* places);

    // The start page (a frameset), "blank.html" and "divider.html".
    void WriteFrameset(CAVLTree& written, const CPersons* persons);
    void WriteHeaderPage(CAVLTree& written);
    void WritePersonList(CAVLTree& written, const CPersons& persons, int32_t quality);
    void WriteStyleSheet(CAVLTree& written);

    CProgressDialog* GetProgress() const { return m_pProgress; }
    void SetProgress(CProgressDialog* progress) { m_pProgress = progress; }
    bool IsCancelled() const;
    // Every file the run wrote or found unchanged.
    CAVLTree& GetWrittenFiles() { return *m_pWritten; }
    // A source picture's full path to its picture key (owned texts).
    CAVLTree& GetPictureSet() { return *m_pPictures; }
    // The fitted size of each picture of the picture set, by its full path.
    QHash<QString, QSize>& GetPictureSizes() { return m_pictureSizes; }
    // The charts' depth of each person asked about in this run.
    QHash<const CPerson*, int32_t>& GetAncestorDepths() { return m_depths; }
    // The documents copied in this run.
    CSiteDocuments& GetDocuments() { return m_documents; }

private:
    CProgressDialog* m_pProgress = nullptr;
    std::unique_ptr<CAVLTree> m_pWritten;
    std::unique_ptr<CAVLTree> m_pPictures;
    QHash<const CPerson*, int32_t> m_depths;
    QHash<QString, QSize> m_pictureSizes;
    CSiteDocuments m_documents;
};

// The page (topic frame) first shown: the active person's when exported,
// else the first exported person's, else "blank.html".
QString GetFramedTopicPage(const CPersons* persons);

// The framed site's names for the shared writing: a file goes to the output
// folder only when its bytes change; the name is recorded (true when new).
bool WriteSiteFile(const QByteArray& bytes, const QString& name, CAVLTree& written);
// UTF-8 without byte-order mark; an empty text writes an empty file.
bool WriteSiteTextFile(const QString& text, const QString& name, CAVLTree& written);
// Answers whether the cleaning removed a file.
bool DeleteSiteFiles(CProgressDialog* progress);
QString FormatGendexDate(const ExportOptionsType& job, const CEvent* event);
void WriteIconFiles(CAVLTree& written);

// A template line with its 28 scheme keys replaced.
QString ReplaceStyleKeys(const QString& line);

} // namespace Tolvhus
