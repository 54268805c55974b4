/*
 * Edits three notes of a copied source, each in its own field, while the short name is only shown.
 * OnInitDialog loads the notes through one table and OnOK merges them back one by one, so a new
 * note needs a control binding, a table row and a merge. The caller's source is untouched until
 * the caller takes the copy.
 */
#include "person/EditSourceDialog.h"

#include "app/Doc.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "person/EditPlaceDialog.h"
#include "person/PersonIds.h"

#include <QLineEdit>

namespace Tolvhus {

CEditSourceDialog::CEditSourceDialog(QWidget* parent) : CResizableDialog(IDD_EDIT_SOURCE, parent)
{
    SubclassControl(IDC_SOURCE_TITLE_NOTE, &m_pTitle);
    SubclassControl(IDC_SOURCE_AUTHOR_NOTE, &m_pAuthor);
    SubclassControl(IDC_SOURCE_PUBLICATION_NOTE, &m_pPublication);
}

CEditSourceDialog::~CEditSourceDialog() = default;

bool CEditSourceDialog::OnInitDialog()
{
    AddAnchor(IDC_NAME_FIELD, kAnchorStretch, kAnchorFixed);
    AddAnchor(IDC_SOURCE_TITLE_NOTE, kAnchorStretch, kAnchorFixed);
    AddAnchor(IDC_SOURCE_AUTHOR_NOTE, kAnchorStretch, kAnchorFixed);
    AddAnchor(IDC_SOURCE_PUBLICATION_NOTE, kAnchorStretch, kAnchorStretch);
    AddAnchor(Platform::IDOK, kAnchorFar, kAnchorFar);
    AddAnchor(Platform::IDCANCEL, kAnchorFar, kAnchorFar);
    AddAnchor(IDC_EDIT_HELP, kAnchorFar, kAnchorFar);
    CResizableDialog::OnInitDialog();
    setWindowIcon(LoadIconOfClass(IDI_SOURCE, 1));

    if (auto* name = GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD))
        name->setText(m_source.GetName());
    EnableOkButton(this, false);
    const bool readOnly = IsReadOnly();
    // Pairs each field with a copy of its note so that all get the same treatment. The control
    // pointers are read here, after the base class's OnInitDialog has run.
    const struct {
        CSimpleNoteEdit* field;
        CNote note;
    } fields[] = {
        {m_pTitle, m_source.GetTitleNote()},
        {m_pAuthor, m_source.GetAuthorNote()},
        {m_pPublication, m_source.GetPublicationNote()},
    };
    for (const auto& f : fields) {
        if (!f.field)
            continue;
        f.field->SetNote(f.note);
        f.field->setReadOnly(readOnly);
        // Connected after this field's SetNote, so loading the text does not enable OK.
        connect(f.field, &QPlainTextEdit::textChanged, this, [this] { EnableOkButton(this); });
    }
    return true;
}

void CEditSourceDialog::OnOK()
{
    RunGuarded([&] {
        // Each field is merged with its own stored note, so the pairs here must match those in
        // OnInitDialog; a mix-up would put one note's public text beside another's confidential
        // text.
        m_source.SetTitleNote(MergePublicNote(m_source.GetTitleNote(), m_pTitle));
        m_source.SetAuthorNote(MergePublicNote(m_source.GetAuthorNote(), m_pAuthor));
        m_source.SetPublicationNote(MergePublicNote(m_source.GetPublicationNote(), m_pPublication));
    });
    EndDialog(Platform::IDOK);
}

} // namespace Tolvhus
