// The document's GEDCOM import: the wizard, the file, the job that reads
// the file on the worker thread, and the merge of the new records into the
// open archive once the reader has returned.
#pragma once

#include "foundation/Array.h"
#include "foundation/Worker.h"
#include "model/Persons.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QWidget;

namespace Tolvhus {

class CFamilies;
class CFamily;
class CGEDCOMInformation;
class CPerson;
class CPlace;
class CPlaces;
class CSource;
class CSources;
class FamilyArchive;

// What the import wizard chose.
struct ImportJobType {
    QString Path;
    bool KeepMarks = false;
    int32_t SourceMode = 0;
    QString SourceName;
};

// Reads the file into new collections (job 0). The archive's records are
// only read meanwhile; MergeIntoArchive then hands the new records over.
class CGEDCOMImportJob : public CWorker {
public:
    explicit CGEDCOMImportJob(const ImportJobType& job);
    ~CGEDCOMImportJob() override;

    bool Run(CProgressDialog* dialog, int32_t argument, void* data) override;

    // Whether the reader ran to its end (no cancel, no failure).
    bool IsFinished() const { return m_bFinished; }
    // Whether the reader returned (finished or cancelled); after a failure
    // the records read were deleted and nothing is merged.
    bool HasReturned() const { return m_bReturned; }

    // On the user-interface thread, once the job is over: colour marks,
    // submitter, and the new persons, families, places and sources appended
    // to the archive (persons re-sorted). True when any record was added.
    bool MergeIntoArchive();
    // The information record of the file (null before the reader returned).
    std::unique_ptr<CGEDCOMInformation> TakeInformation();
    // The log of the first level as the reader left it, read by the job
    // after a finished run; empty when it could not be read.
    std::optional<QString> TakeFirstLogText() { return std::exchange(m_firstLogText, std::nullopt); }

    const CPersons& GetNewPersons() const;

private:
    void DeleteNewRecords();

    ImportJobType m_job;
    std::unique_ptr<CGEDCOMInformation> m_pInformation;
    // The records read, the job's own until the merge.
    std::unique_ptr<FamilyArchive> m_pIncoming;
    // The archive's persons with the new ones merged in, made by the job,
    // and what the archive's list was when it was made.
    std::unique_ptr<CPersons> m_pMergedPersons;
    CPersons::State m_mergedFrom;
    // The catalog's own copy of the merged persons, made beside them.
    std::unique_ptr<CPersons> m_pCatalogRows;
    // The archive's families, places and sources with the new ones
    // appended, and the lists they were made from.
    template <typename T>
    struct Appended {
        CPointerArray<T> List;
        T* const* Slots = nullptr;
        uint32_t Count = 0;
        bool Made = false;
    };
    Appended<CFamily> m_families;
    Appended<CPlace> m_places;
    Appended<CSource> m_sources;
    std::optional<QString> m_firstLogText;
    bool m_bArchiveHadPersons = false;
    bool m_bFinished = false;
    bool m_bReturned = false;
};

// The open-file dialog of the import; tests answer it. Empty when cancelled.
using GEDCOMFilePrompt = std::function<QString(QWidget* parent)>;
void SetGEDCOMFilePrompt(GEDCOMFilePrompt prompt);
QString PromptForGEDCOMFile(QWidget* parent);
// "GEDCOM Filer" with the patterns of .ged in any case.
QString GetGEDCOMFileFilter();

// The save dialog of the GEDCOM export, starting at the proposed name;
// tests answer it. Empty when cancelled.
using GEDCOMSavePrompt = std::function<QString(QWidget* parent, const QString& proposed)>;
void SetGEDCOMSavePrompt(GEDCOMSavePrompt prompt);
QString PromptForGEDCOMSaveFile(QWidget* parent, const QString& proposed);

// True when any person of the archive carries the colour mark.
bool ArchiveHasColourMarks();

} // namespace Tolvhus
