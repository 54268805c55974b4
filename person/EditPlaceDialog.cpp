/*
 * Edits the note of a copied place and holds two small helpers that the other edit dialogs share.
 * The note is loaded in OnInitDialog and merged into the copy in OnOK, so the caller's place
 * changes only when the caller copies it back.
 */
#include "person/EditPlaceDialog.h"

#include "app/Doc.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "person/PersonIds.h"

#include <QLineEdit>

namespace Tolvhus {

CNote MergePublicNote(const CNote& stored, const CSimpleNoteEdit* field)
{
    // Starts from the stored note so that its other texts survive; a null field gives an empty
    // public text.
    CNote note = stored;
    note.SetText(NotePublic, field ? field->GetNote().GetText(NotePublic) : QString());
    return note;
}

void EnableOkButton(Platform::CDialog* dialog, bool enable)
{
    if (QWidget* ok = dialog->GetDlgItem(Platform::IDOK))
        ok->setEnabled(enable);
}

CEditPlaceDialog::CEditPlaceDialog(QWidget* parent) : CResizableDialog(IDD_EDIT_PLACE, parent)
{
    SubclassControl(IDC_NOTE, &m_pNote);
}

CEditPlaceDialog::~CEditPlaceDialog() = default;

bool CEditPlaceDialog::OnInitDialog()
{
    AddAnchor(IDC_NOTE, kAnchorStretch, kAnchorStretch);
    AddAnchor(IDC_NAME_FIELD, kAnchorStretch, kAnchorFixed);
    AddAnchor(Platform::IDOK, kAnchorFar, kAnchorFar);
    AddAnchor(Platform::IDCANCEL, kAnchorFar, kAnchorFar);
    AddAnchor(IDC_EDIT_HELP, kAnchorFar, kAnchorFar);
    CResizableDialog::OnInitDialog();
    setWindowIcon(LoadIconOfClass(IDI_PLACE, 1));

    if (auto* name = GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD))
        name->setText(m_place.GetName());
    EnableOkButton(this, false);
    if (m_pNote) {
        m_pNote->SetNote(m_place.GetNote());
        m_pNote->setReadOnly(IsReadOnly());
        // Connected after SetNote, so loading the note does not enable OK.
        connect(m_pNote, &QPlainTextEdit::textChanged, this, [this] { EnableOkButton(this); });
    }
    return true;
}

void CEditPlaceDialog::OnOK()
{
    RunGuarded([&] { m_place.SetNote(MergePublicNote(m_place.GetNote(), m_pNote)); });
    EndDialog(Platform::IDOK);
}

} // namespace Tolvhus
