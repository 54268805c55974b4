/*
 * Edits the date and note of a picture held by the caller and writes them straight into it from
 * OnOK. OnInitDialog fills the controls first and connects their change signals last, so OK stays
 * disabled until the date or note changes. The date commands come from the shared mapping and
 * toolbar helpers. Without a picture the dialog is left unfilled and OnOK does nothing.
 */
#include "person/EditPhotoDialog.h"

#include "app/Doc.h"
#include "app/controls/EditControls.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "model/Multimedia.h"
#include "person/EditPlaceDialog.h"
#include "person/EditSupport.h"
#include "person/PersonIds.h"
#include "person/PhotoCtrl.h"

#include <QLineEdit>

namespace Tolvhus {

CEditPhotoDialog::CEditPhotoDialog(QWidget* parent) : CResizableDialog(IDD_EDIT_PHOTO, parent)
{
    SubclassControl(IDC_PHOTO, &m_pPhoto);
    SubclassControl(IDC_DATE, &m_pDate);
    SubclassControl(IDC_NOTE, &m_pText);
    // Takes the address of the member, so the handlers see the field's current value whenever a
    // command arrives.
    MapDateFieldCommands(this, &m_pDate);
    SetKickIdle(true);
}

CEditPhotoDialog::~CEditPhotoDialog()
{
    // The child controls are destroyed later, by the base class, so the picture is taken from the
    // photo control while both can still be reached.
    if (m_pPhoto)
        m_pPhoto->SetMultimedia(nullptr);
}

bool CEditPhotoDialog::OnInitDialog()
{
    AddAnchor(IDC_PHOTO_FILE, kAnchorStretch, kAnchorFixed);
    AddAnchor(IDC_NOTE, kAnchorStretch, kAnchorStretch);
    AddAnchor(Platform::IDOK, kAnchorFar, kAnchorFar);
    AddAnchor(Platform::IDCANCEL, kAnchorFar, kAnchorFar);
    CResizableDialog::OnInitDialog();
    setWindowIcon(LoadIconOfClass(IDI_PHOTO, 1));
    CMultimedia* picture = GetPicture();
    if (!picture)
        return true;

    const bool readOnly = IsReadOnly();
    if (m_pPhoto)
        m_pPhoto->SetMultimedia(picture);
    if (auto* file = GetDlgItemAs<QLineEdit>(IDC_PHOTO_FILE))
        file->setText(picture->GetFile());
    if (m_pDate) {
        m_pDate->SetDate(picture->GetDate());
        m_pDate->setReadOnly(readOnly);
    }
    if (m_pText) {
        m_pText->SetNote(picture->GetNote());
        m_pText->setReadOnly(readOnly);
    }
    EnableOkButton(this, false);
    m_pToolbar = CreateDateToolbar(this, IDC_DATE_TOOLBAR);
    LoadAccelerators(IDR_EDIT_PHOTO_KEYS);

    if (m_pDate)
        connect(m_pDate, &QLineEdit::textChanged, this, [this] {
            // An invalid date leaves the button as it was; OnOK makes the check that decides.
            if (m_pDate->IsValid())
                EnableOkButton(this);
        });
    if (m_pText)
        connect(m_pText, &QPlainTextEdit::textChanged, this, [this] { EnableOkButton(this); });
    OnKickIdle();
    return true;
}

void CEditPhotoDialog::OnOK()
{
    CMultimedia* picture = GetPicture();
    if (!picture)
        return;
    // Checked before anything is stored, so an invalid date leaves both the date and the note of
    // the picture unchanged.
    if (m_pDate && !m_pDate->IsValid()) {
        ShowInfoBoxFor(this, LoadResString(IDS_INVALID_DATE));
        return;
    }
    RunGuarded([&] {
        if (m_pDate)
            picture->SetDate(m_pDate->GetDate());
        if (m_pText)
            picture->SetNote(MergePublicNote(picture->GetNote(), m_pText));
    });
    EndDialog(Platform::IDOK);
}

void CEditPhotoDialog::OnKickIdle()
{
    CResizableDialog::OnKickIdle();
    if (m_pToolbar)
        m_pToolbar->OnIdleUpdateCmdUI(true);
}

void CEditPhotoDialog::OnSize(int cx, int cy)
{
    CResizableDialog::OnSize(cx, cy);
    if (m_pToolbar)
        m_pToolbar->Reposition(GetDlgItem(IDC_DATE_TOOLBAR));
}

bool CEditPhotoDialog::OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui)
{
    // The dialog's own handlers go first; what they leave is offered to the program, which takes
    // only the calendar and calculator commands.
    return CResizableDialog::OnCmdMsg(id, code, ui) || RouteProgramCommand(id, code, ui);
}

} // namespace Tolvhus
