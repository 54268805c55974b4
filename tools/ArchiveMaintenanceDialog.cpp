/*
 * Runs the sheet of two maintenance pages that live only as long as the call to DoModal. The Apply
 * button is turned into the closing button: it gets the closing text, is enabled through a
 * reported change, and OnApplyNow ends the sheet through OnOK.
 */
#include "tools/ArchiveMaintenanceDialog.h"

#include "app/controls/ControlIds.h"
#include "foundation/Resources.h"
#include "tools/ArchiveMaintenanceNamesPage.h"
#include "tools/ArchiveMaintenancePlacesAndSourcesPage.h"
#include "tools/ToolIds.h"

#include <QPushButton>

namespace Tolvhus {

CArchiveMaintenanceDialog::CArchiveMaintenanceDialog(QWidget* parent)
    : CPropertySheet(LoadResString(IDS_MAINTENANCE_TITLE), parent)
{
}

int CArchiveMaintenanceDialog::DoModal()
{
    CArchiveMaintenanceNamesPage names;
    CArchiveMaintenancePlacesAndSourcesPage placesAndSources;
    // The pages are locals of this function while the sheet outlives the call, so both the normal
    // and the exception path must take them out before they are destroyed.
    AddPage(&names);
    AddPage(&placesAndSources);
    int result = Platform::IDCANCEL;
    try {
        result = CPropertySheet::DoModal();
    } catch (...) {
        RemovePage(&placesAndSources);
        RemovePage(&names);
        throw;
    }
    RemovePage(&placesAndSources);
    RemovePage(&names);
    return result;
}

bool CArchiveMaintenanceDialog::OnInitDialog()
{
    const bool result = CPropertySheet::OnInitDialog();
    delete GetDlgItem(Platform::IDOK);
    delete GetDlgItem(Platform::IDCANCEL);
    if (auto* apply = GetDlgItemAs<QPushButton>(Platform::ID_APPLY_NOW))
        apply->setText(LoadResString(IDS_BUTTON_CLOSE));
    if (auto* help = GetDlgItemAs<QPushButton>(Platform::IDHELP))
        help->setText(LoadResString(IDS_BUTTON_HELP));
    // The first page reports a change so that "Stäng" is enabled.
    if (Platform::CPropertyPage* first = GetPage(0))
        first->SetModified(true);
    return result;
}

void CArchiveMaintenanceDialog::OnApplyNow()
{
    OnOK();
}

} // namespace Tolvhus
