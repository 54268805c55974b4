/*
 * Lets the user type or browse for the photo folder and keeps it in m_strFolder. The text is
 * brought into one form whenever the field loses the focus and again when the page is left; only
 * OnKillActive checks that the folder exists and stores it.
 */
#include "tools/ArchiveSettingsPhotoPage.h"

#include "app/Doc.h"
#include "app/controls/ControlIds.h"
#include "app/controls/FolderBrowserDialog.h"
#include "app/controls/Toolbars.h"
#include "foundation/MessageBox.h"
#include "foundation/Paths.h"
#include "foundation/Resources.h"
#include "tools/ToolIds.h"

#include <QEvent>
#include <QLineEdit>

namespace Tolvhus {

CArchiveSettingsPhotoPage::CArchiveSettingsPhotoPage() : CArchiveSettingsPage(IDD_SETTINGS_PHOTO_PAGE, IDI_SETTINGS_PHOTO)
{
    MapCommand(ID_CHOOSE_PHOTO_FOLDER, [this] { OnChooseFolder(); });
    // The button follows the read-only state through the idle update switched on in OnInitDialog.
    MapUpdateCommandUI(ID_CHOOSE_PHOTO_FOLDER, [](Platform::CCmdUI* ui) { ui->Enable(!IsReadOnly()); });
}

// Makes all separators backslashes first, so that the loop finds trailing ones of either kind:
// "D:/Bilder//" becomes "D:\Bilder". A text of separators alone becomes empty.
QString CArchiveSettingsPhotoPage::NormalizeFolder(const QString& text)
{
    QString folder = text;
    folder.replace(u'/', u'\\');
    while (folder.endsWith(u'\\'))
        folder.chop(1);
    return folder;
}

bool CArchiveSettingsPhotoPage::OnInitDialog()
{
    CArchiveSettingsPage::OnInitDialog();
    auto* actions = new Platform::CCommandActions(this, this);
    actions->SetIdleUpdate(true);
    m_pToolbar = new CDialogToolbar(this);
    m_pToolbar->CreateHorizontal(this, *actions, CDialogToolbar::CornerTopLeft, {IDI_CHOOSE_FOLDER},
                                 {IDI_CHOOSE_FOLDER_DISABLED}, {ID_CHOOSE_PHOTO_FOLDER});
    m_pToolbar->SetToolTip(ID_CHOOSE_PHOTO_FOLDER, LoadResString(IDS_CHOOSE_FOLDER_TIP));
    // The control in the template only marks where the toolbar goes.
    m_pToolbar->Reposition(GetDlgItem(int(IDC_SETTINGS_PHOTO_TOOLBAR)));
    actions->UpdateAll(true);
    if (auto* edit = GetDlgItemAs<QLineEdit>(int(IDC_SETTINGS_PHOTO_FOLDER))) {
        edit->setText(m_strFolder);
        edit->setReadOnly(IsReadOnly());
        // Leads the field's events through eventFilter, which waits for the loss of focus.
        edit->installEventFilter(this);
    }
    return true;
}

bool CArchiveSettingsPhotoPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == GetDlgItem(int(IDC_SETTINGS_PHOTO_FOLDER)))
        NormalizeEdit();
    // The event is passed on, so the field still handles its own loss of focus.
    return CArchiveSettingsPage::eventFilter(watched, event);
}

void CArchiveSettingsPhotoPage::NormalizeEdit()
{
    auto* edit = GetDlgItemAs<QLineEdit>(int(IDC_SETTINGS_PHOTO_FOLDER));
    if (!edit)
        return;
    const QString folder = NormalizeFolder(edit->text());
    // Setting the text moves the cursor and clears the undo history of the field, so it is done
    // only when something changes.
    if (folder != edit->text())
        edit->setText(folder);
}

void CArchiveSettingsPhotoPage::OnChooseFolder()
{
    auto* edit = GetDlgItemAs<QLineEdit>(int(IDC_SETTINGS_PHOTO_FOLDER));
    if (!edit || IsReadOnly())
        return;
    CFolderBrowserDialog browser(edit->text(),
                                 CFolderBrowserDialog::BIF_RETURNONLYFSDIRS | CFolderBrowserDialog::BIF_RETURNFSANCESTORS,
                                 this);
    // Changes only the field; m_strFolder follows when the page is left.
    if (browser.DoModal() == Platform::IDOK)
        edit->setText(browser.m_strFolder);
}

bool CArchiveSettingsPhotoPage::OnKillActive()
{
    auto* edit = GetDlgItemAs<QLineEdit>(int(IDC_SETTINGS_PHOTO_FOLDER));
    if (!edit)
        return true;
    // The field may still have the focus here, so its text need not have been normalised yet.
    NormalizeEdit();
    const QString folder = edit->text();
    // An empty folder is accepted without a question, and a missing one if the user answers OK.
    // Otherwise the field is selected for correction, false refuses to leave the page, and
    // m_strFolder keeps its former value.
    if (!folder.isEmpty() && !FolderExists(folder) &&
        AskOkCancelFor(this, LoadResString(IDS_FOLDER_NOT_FOUND), AnswerOk) != AnswerOk) {
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    m_strFolder = folder;
    return true;
}

} // namespace Tolvhus
