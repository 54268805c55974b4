#include "gedcom/GEDCOMImport.h"

#include "app/Doc.h"
#include "foundation/Exception.h"
#include "foundation/FoundationIds.h"
#include "foundation/MessageBox.h"
#include "foundation/SystemError.h"
#include "foundation/ProgressDialog.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "gedcom/GEDCOMLogCtrl.h"
#include "gedcom/GEDCOMReader.h"
#include "gedcom/GedcomIds.h"
#include "model/Collections.h"
#include "model/FamilyArchive.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/GEDCOMInformation.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/PersonsMerge.h"
#include "model/Place.h"
#include "model/Source.h"
#include "model/Submitter.h"
#include "platform/Parts.h"

#include <QFileDialog>

namespace Tolvhus {

namespace {

GEDCOMFilePrompt g_filePrompt;
GEDCOMSavePrompt g_savePrompt;

// The listed records followed by the added ones, and what the listed list
// was; nothing is made when none is added.
template <typename Appended, typename T>
void AppendInto(Appended& into, const CPointerArray<T>& listed, const CPointerArray<T>& added)
{
    if (added.IsEmpty())
        return;
    into.List.Reserve(listed.GetCount() + added.GetCount());
    for (T* item : listed)
        into.List.Add(item);
    for (T* item : added)
        into.List.Add(item);
    into.Slots = listed.GetData();
    into.Count = listed.GetCount();
    into.Made = true;
}

// Hands the appended list over when the archive's list is still the one it
// was made from; true when it did.
template <typename Appended, typename T>
bool TakeAppended(Appended& from, CPointerArray<T>& listed, CPointerArray<T>& added)
{
    if (!from.Made || from.Slots != listed.GetData() || from.Count != listed.GetCount())
        return false;
    listed = std::move(from.List);
    added.RemoveAll();
    from.Made = false;
    return true;
}

} // namespace

CGEDCOMImportJob::CGEDCOMImportJob(const ImportJobType& job)
    : m_job(job), m_pInformation(NewGEDCOMInformation()), m_pIncoming(std::make_unique<FamilyArchive>())
{
}

CGEDCOMImportJob::~CGEDCOMImportJob() = default;

void CGEDCOMImportJob::DeleteNewRecords()
{
    m_pIncoming->Clear();
}

bool CGEDCOMImportJob::Run(CProgressDialog* dialog, int32_t, void*)
{
    CDoc* doc = GetDoc();
    const FamilyArchive* existing = doc ? &doc->GetArchive() : nullptr;
    m_bArchiveHadPersons = existing && existing->Persons().GetCount() > 0;
    QString reason;
    try {
        CSimpleFile file;
        try {
            file.Open(m_job.Path, CSimpleFile::ModeBytes);
        } catch (const CException&) {
            reason = GetLastErrorText();
            throw;
        }
        GEDCOMImportOptions options;
        options.SourceMode = m_job.SourceMode;
        options.SourceName = m_job.SourceName;
        options.Logs = true;
        const bool result = ImportGEDCOM(&file, dialog, m_pInformation.get(), existing, *m_pIncoming, options);
        file.Close();
        // The new families are the job's own until the merge.
        if (dialog)
            dialog->SetStep(m_pIncoming->Families().GetCount() + 1, LoadResString(IDS_GEDCOM_SORTING_DATA));
        // Each family's children are sorted on their own (reading only the
        // children and their events), so many families are sorted in a few
        // parts of one size side by side; the first part tells the progress.
        const CFamilies& families = m_pIncoming->Families();
        const uint32_t count = families.GetCount();
        constexpr uint32_t kFamiliesAPart = 2500;
        const uint32_t parts = uint32_t(Platform::PartsFor(count, kFamiliesAPart));
        Platform::RunPartsAtOnce(parts, [&](size_t part) {
            const uint32_t end = uint32_t(uint64_t(count) * (part + 1) / parts);
            for (uint32_t i = uint32_t(uint64_t(count) * part / parts); i < end; ++i) {
                if (CFamily* family = families.GetAt(i))
                    family->SortChildren();
                if (dialog && part == 0)
                    dialog->SetProgress((i + 1) * parts);
            }
        });
        // The archive's list of persons with the new ones merged in is made
        // here, where it keeps no window waiting: the merge only takes it
        // over. The archive does not change while the job runs.
        if (existing && m_pIncoming->Persons().GetCount() > 0) {
            if (m_bArchiveHadPersons) {
                for (CPerson* p : m_pIncoming->Persons())
                    p->SetFlags(uint8_t(p->GetFlags() | CPerson::FlagColour));
            }
            const CPersons& persons = existing->Persons();
            m_pMergedPersons = std::make_unique<CPersons>();
            MergeSortedPersons(persons, m_pIncoming->Persons(), *m_pMergedPersons);
            m_mergedFrom = persons.GetState();
            // The catalog lists the same persons in a list of its own.
            m_pCatalogRows = std::make_unique<CPersons>(*m_pMergedPersons);
        }
        // The archive's other lists with the new records appended are made
        // here too: the merge then fills no new memory while the window waits.
        if (existing) {
            AppendInto(m_families, existing->Families(), m_pIncoming->Families());
            AppendInto(m_places, existing->Places(), m_pIncoming->Places());
            AppendInto(m_sources, existing->Sources(), m_pIncoming->Sources());
        }
        // The information dialog opens on the first level's log: it is read
        // here rather than while the window waits. A log that cannot be read
        // is left to the dialog, which reports it.
        if (result) {
            try {
                m_firstLogText = CGEDCOMLogCtrl::ReadText(CGEDCOMReader::GetLogPath(0));
            } catch (...) {
                m_firstLogText.reset();
            }
        }
        m_bReturned = true;
        m_bFinished = result;
        return result;
    } catch (const CException& e) {
        // A file that cannot be read, or a reader stopped by any error of
        // the program's own, changes nothing.
        DeleteNewRecords();
        const QString readError = LoadResString(IDS_CANNOT_READ_FILE).section(u'%', 0, 0);
        if (e.GetText().startsWith(readError))
            ShowWarningBox(e.GetText());
        else
            ShowWarningBox(FormatResString2(IDS_CANNOT_READ_FILE, m_job.Path, reason.isEmpty() ? e.GetText() : reason));
        return false;
    } catch (...) {
        DeleteNewRecords();
        throw;
    }
}

bool CGEDCOMImportJob::MergeIntoArchive()
{
    if (!m_bReturned)
        return false;
    CDoc* doc = GetDoc();
    const FamilyArchive& incoming = *m_pIncoming;
    if (!m_bArchiveHadPersons) {
        if (doc)
            doc->GetSubmitter() = m_pInformation->Submitter;
    } else {
        if (!m_job.KeepMarks && doc) {
            for (CPerson* p : doc->GetArchive().Persons())
                if (p)
                    p->SetFlags(uint8_t(p->GetFlags() & ~CPerson::FlagColour));
        }
        if (!m_pMergedPersons) {
            for (CPerson* p : incoming.Persons())
                p->SetFlags(uint8_t(p->GetFlags() | CPerson::FlagColour));
        }
    }
    const bool added = incoming.Persons().GetCount() > 0 || incoming.Families().GetCount() > 0
                       || incoming.Places().GetCount() > 0 || incoming.Sources().GetCount() > 0;
    // Without a document the records read stay the job's and go with it.
    if (doc) {
        // The list made on the worker holds while the archive's list is the
        // one it was made from.
        FamilyArchive& archive = doc->GetArchive();
        const bool prepared = m_pMergedPersons && m_mergedFrom == archive.Persons().GetState();
        if (prepared) {
            archive.Persons().MoveFrom(*m_pMergedPersons);
            m_pIncoming->Persons().RemoveAll();
            if (m_pCatalogRows)
                doc->OfferPersonsCopy(std::move(m_pCatalogRows));
        }
        TakeAppended(m_families, archive.Families(), m_pIncoming->Families());
        TakeAppended(m_places, archive.Places(), m_pIncoming->Places());
        TakeAppended(m_sources, archive.Sources(), m_pIncoming->Sources());
        archive.AdoptImported(std::move(*m_pIncoming));
    }
    m_pMergedPersons.reset();
    m_pCatalogRows.reset();
    m_families = {};
    m_places = {};
    m_sources = {};
    return added;
}

const CPersons& CGEDCOMImportJob::GetNewPersons() const
{
    return m_pIncoming->Persons();
}

std::unique_ptr<CGEDCOMInformation> CGEDCOMImportJob::TakeInformation()
{
    return m_bReturned ? std::move(m_pInformation) : nullptr;
}

// ---------------------------------------------------------------- file prompt

void SetGEDCOMFilePrompt(GEDCOMFilePrompt prompt)
{
    g_filePrompt = std::move(prompt);
}

QString GetGEDCOMFileFilter()
{
    // File names keep their case here: older programs write ROYALS.GED.
    return QStringLiteral("GEDCOM Filer (*.ged *.GED *.Ged)");
}

QString PromptForGEDCOMFile(QWidget* parent)
{
    if (g_filePrompt)
        return g_filePrompt(parent);
    return QFileDialog::getOpenFileName(parent, QString(), QString(), GetGEDCOMFileFilter(), nullptr,
                                        QFileDialog::HideNameFilterDetails);
}

void SetGEDCOMSavePrompt(GEDCOMSavePrompt prompt)
{
    g_savePrompt = std::move(prompt);
}

QString PromptForGEDCOMSaveFile(QWidget* parent, const QString& proposed)
{
    if (g_savePrompt)
        return g_savePrompt(parent, proposed);
    QFileDialog dialog(parent, QString(), proposed, GetGEDCOMFileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("ged"));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.selectFile(proposed);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

bool ArchiveHasColourMarks()
{
    if (CPersons* persons = GetPersons()) {
        for (const CPerson* p : *persons)
            if (p && (p->GetFlags() & CPerson::FlagColour))
                return true;
    }
    return false;
}

} // namespace Tolvhus
