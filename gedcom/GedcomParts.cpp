#include "gedcom/GedcomParts.h"

#include "app/AppIds.h"
#include "app/CommandTable.h"
#include "app/Doc.h"
#include "app/GedcomHooks.h"
#include "app/controls/Toolbars.h"
#include "foundation/WaitCursor.h"
#include "gedcom/ExportWizard.h"
#include "gedcom/GEDCOMExchange.h"
#include "gedcom/GEDCOMExport.h"
#include "gedcom/GEDCOMImport.h"
#include "model/ExportOptions.h"
#include "gedcom/GEDCOMInformationDialog.h"
#include "gedcom/ImportGEDCOMPages.h"
#include "gedcom/ReportGEDCOM.h"
#include "model/GEDCOMInformation.h"
#include "platform/MessageBoxService.h"
#include "platform/PlatformIds.h"

#include <memory>
#include <optional>

namespace Tolvhus {

namespace {

class CGedcomParts : public CGedcomHooks {
public:
    // The import wizard and its job; true when the archive changed.
    bool ImportArchive(QWidget* parent);
    // The export wizard and the job of the form chosen in it.
    void ExportArchive(QWidget* parent);
    bool HasImportInformation() const { return m_pInformation != nullptr; }
    // The dialog of the latest import's information, opening on the first
    // level's log (as read beforehand, when given).
    void ShowImportInformation(QWidget* parent, std::optional<QString> firstLog = std::nullopt);
    void ClearImportInformation() override { m_pInformation.reset(); }

    std::unique_ptr<CGEDCOMInformation> m_pInformation;
};

CGedcomParts& Parts()
{
    static CGedcomParts parts;
    return parts;
}

bool CGedcomParts::ImportArchive(QWidget* parent)
{
    if (IsReadOnly() || !GetPersons())
        return false;
    CImportGEDCOMIntroPage intro;
    CImportGEDCOMSourcesPage sources;
    intro.SetMarksExist(ArchiveHasColourMarks());
    CSimpleWizard wizard(QStringLiteral("Importera"), parent);
    wizard.SetWizardMode();
    wizard.AddPage(&intro);
    wizard.AddPage(&sources);
    if (wizard.DoModal() != Platform::ID_WIZFINISH)
        return false;
    ImportJobType job;
    job.Path = PromptForGEDCOMFile(parent);
    if (job.Path.isEmpty())
        return false;
    job.KeepMarks = intro.GetKeepMarks();
    job.SourceMode = sources.GetSourceMode();
    job.SourceName = sources.GetSourceName();

    CGEDCOMImportJob worker(job);
    worker.Execute(0, nullptr);
    // The reader has returned: the records join the archive here, on the
    // user-interface thread, where no view reads them meanwhile.
    const bool merged = worker.MergeIntoArchive();
    if (worker.HasReturned())
        m_pInformation = worker.TakeInformation();
    if (merged) {
        if (CDoc* doc = GetDoc()) {
            doc->SetModifiedFlag(true);
            doc->UpdateAllViews(nullptr, 0, nullptr);
            // A copy of the persons that no view took is stale from now on.
            doc->TakePersonsCopy();
        }
    }
    if (worker.IsFinished())
        ShowImportInformation(parent, worker.TakeFirstLogText());
    return merged;
}

// The export wizard, then the marking of the persons and families chosen in
// it and the export of the chosen form; the marks are gone afterwards.
void CGedcomParts::ExportArchive(QWidget* parent)
{
    CDoc* doc = GetDoc();
    CPersons* persons = GetPersons();
    CFamilies* families = GetFamilies();
    if (!doc || !persons || !families)
        return;
    CExportWizard wizard(QStringLiteral("Exportera"), parent);
    wizard.SetFileName(ProposeExportFileName(doc->GetPathName()));
    // The wizard edits a copy: the archive's own submitter stays as it is.
    wizard.SetSubmitter(doc->GetSubmitter());
    if (wizard.DoModal() != Platform::ID_WIZFINISH)
        return;
    ExportSelectionType selection;
    GetExportSelection(wizard, selection);
    ExportOptionsType options;
    FillExportOptions(wizard, options);
    // A job that never ran (no progress dialog) or failed leaves no marks either.
    struct MarksGuard {
        CPersons* persons;
        CFamilies* families;
        ~MarksGuard() { ClearExportMarks(persons, families); }
    } guard{persons, families};
    {
        CWaitCursor wait;
        MarkForExport(selection, *persons, *families, GetActivePerson(), GetSearchResult());
    }
    if (wizard.GetFormat() == ExportFormatGEDCOM) {
        CGEDCOMExportJob job(&options, persons, families, GetSources());
        job.Execute(1, &options);
    } else if (CExportWizard::IsFormRegistered(wizard.GetFormat())) {
        const bool html5 = wizard.GetFormat() == ExportFormatHTML5;
        CSiteExportJob job(html5, &options, persons, families, GetPlaces());
        job.Execute(html5 ? 3 : 2, &options);
    }
}

void CGedcomParts::ShowImportInformation(QWidget* parent, std::optional<QString> firstLog)
{
    CGEDCOMInformationDialog dialog(m_pInformation.get(), parent);
    if (firstLog)
        dialog.SetFirstLogText(*firstLog);
    dialog.DoModal();
}

} // namespace

void InstallGedcomParts()
{
    SetGedcomHooks(&Parts());
    // The document's rules say when import and export may run; the
    // information is there after an import.
    CCommandTable& commands = GetCommandTable();
    commands.Register(ID_IMPORT, [] { Parts().ImportArchive(Platform::GetMainWindow()); });
    commands.Register(ID_EXPORT, [] { Parts().ExportArchive(Platform::GetMainWindow()); });
    commands.Register(
        ID_GEDCOM_INFORMATION, [] { Parts().ShowImportInformation(Platform::GetMainWindow()); },
        [] { return Parts().HasImportInformation(); });
    // The comparison with a GEDCOM file, among the report kinds.
    RegisterReportKind(CReport::TypeGEDCOM, [] { return static_cast<CReport*>(new CReportGEDCOM); });
    // Copy and paste of events and links between persons.
    static CGEDCOMExchange s_exchange;
    SetPersonExchange(&s_exchange);
}

const CGEDCOMInformation* GetLastImportInformation()
{
    return Parts().m_pInformation.get();
}

} // namespace Tolvhus
