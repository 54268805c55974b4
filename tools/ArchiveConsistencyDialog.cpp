/*
 * Runs the archive check as a modal sheet of three pages that edit one shared options record.
 * PreparePages loads the record and hands each page a pointer to it, so a value stored by one page
 * is at once what the others read. DoModal writes the record back after the sheet has closed.
 * OnInitDialog reworks the standard buttons: OK is hidden, Cancel becomes the close button and
 * Apply becomes the button that starts a check.
 */
#include "tools/ArchiveConsistencyDialog.h"

#include "app/controls/ControlIds.h"
#include "foundation/Icons.h"
#include "foundation/Resources.h"
#include "tools/ArchiveConsistencyCheckPage.h"
#include "tools/ArchiveConsistencyLimitsPage.h"
#include "tools/ArchiveConsistencyResultPage.h"
#include "tools/ToolIds.h"

#include <QPushButton>

namespace Tolvhus {

CArchiveConsistencyDialog::CArchiveConsistencyDialog(QWidget* parent)
    : CResizablePropertySheet(IDD_CHECK_RESULT_PAGE, QStringLiteral("Kontrollera arkivet"), parent)
{
}

CArchiveConsistencyDialog::~CArchiveConsistencyDialog() = default;

CArchiveConsistencyDialogParts::CArchiveConsistencyDialogParts() = default;
CArchiveConsistencyDialogParts::~CArchiveConsistencyDialogParts() = default;

void CArchiveConsistencyDialog::PreparePages()
{
    // The result page doubles as the mark that the sheet is prepared. A caller may call this
    // before DoModal; the second call then neither adds the pages twice nor reloads options
    // changed in between.
    if (m_pResult)
        return;
    setWindowTitle(QStringLiteral("Kontrollera arkivet"));
    m_options = OptionsType();
    m_options.Load();
    m_pResult = std::make_unique<CArchiveConsistencyResultPage>();
    m_pLimits = std::make_unique<CArchiveConsistencyLimitsPage>();
    m_pChecks = std::make_unique<CArchiveConsistencyCheckPage>();
    m_pResult->SetOptions(&m_options);
    m_pLimits->SetOptions(&m_options);
    m_pChecks->SetOptions(&m_options);
    AddPage(m_pResult.get());
    AddPage(m_pLimits.get());
    AddPage(m_pChecks.get());
}

int CArchiveConsistencyDialog::DoModal()
{
    PreparePages();
    const int result = CResizablePropertySheet::DoModal();
    // Whatever closed the sheet: a limit typed before "Stäng" is in force.
    m_options.Save();
    return result;
}

bool CArchiveConsistencyDialog::OnInitDialog()
{
    const bool result = CResizablePropertySheet::OnInitDialog();
    if (QWidget* ok = GetDlgItem(Platform::IDOK))
        ok->hide();
    if (auto* cancel = GetDlgItemAs<QPushButton>(Platform::IDCANCEL))
        cancel->setText(LoadResString(IDS_BUTTON_CLOSE));
    if (auto* apply = GetDlgItemAs<QPushButton>(Platform::ID_APPLY_NOW)) {
        apply->setText(QStringLiteral("Kontrollera"));
        apply->setEnabled(true);
    }
    if (auto* help = GetDlgItemAs<QPushButton>(Platform::IDHELP))
        help->setText(LoadResString(IDS_BUTTON_HELP));
    setWindowIcon(LoadIconOfClass(IDI_CHECK_ARCHIVE, 0));
    // Only a page that already has its window is marked here; one created later marks itself in
    // its own OnInitDialog.
    if (m_pResult && m_pResult->IsCreated())
        m_pResult->SetModified(true);
    return result;
}

void CArchiveConsistencyDialog::OnApplyNow()
{
    CResizablePropertySheet::OnApplyNow();
    // "Kontrollera" stays available for the next run.
    if (m_pResult)
        m_pResult->SetModified(true);
}

} // namespace Tolvhus
