/*
 * Edits the reference number and note of a family and shows when it last changed. OnInitDialog
 * copies the family's values into the controls and enables OK on the first change; nothing reaches
 * the family until OnOK, which writes directly into the object passed as the second argument. The
 * person passed as the first argument serves only for the title.
 */
#include "person/EditFamilyDialog.h"

#include "app/Doc.h"
#include "app/controls/EditControls.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Language.h"
#include "foundation/Resources.h"
#include "model/Family.h"
#include "model/Person.h"
#include "person/NoteEdit.h"
#include "person/PersonDialogSupport.h"
#include "person/PersonIds.h"

#include <QLineEdit>

namespace Tolvhus {

using namespace PersonDialogs;

CEditFamilyDialog::CEditFamilyDialog(QWidget* parent) : CResizableDialog(IDD_EDIT_FAMILY, parent)
{
    SubclassControl(IDC_NOTE_TABS, &m_pNote);
}

CEditFamilyDialog::~CEditFamilyDialog() = default;

bool CEditFamilyDialog::OnInitDialog()
{
    AddAnchor(IDC_NOTE_TABS, Stretch, Stretch);
    AddAnchor(IDC_FAMILY_REFERENCE, Stretch, Fixed);
    AddAnchor(IDC_LAST_CHANGED_LABEL, Far, Fixed);
    AddAnchor(IDC_LAST_CHANGED, Far, Fixed);
    AddAnchor(Platform::IDOK, Far, Far);
    AddAnchor(Platform::IDCANCEL, Far, Far);
    AddAnchor(ID_PERSON_DIALOG_HELP, Far, Far);
    CResizableDialog::OnInitDialog();
    SetPersonDialogIcon(this);
    // The caller must pass a CPerson first and a CFamily second, as static_cast does not verify
    // the types. If either is null the dialog opens unfilled.
    auto* person = static_cast<CPerson*>(GetArgument1());
    auto* family = static_cast<CFamily*>(GetArgument2());
    if (!person || !family)
        return true;
    FillTitle(person, family);

    const bool readOnly = IsReadOnly();
    auto* reference = GetDlgItemAs<QLineEdit>(IDC_FAMILY_REFERENCE);
    if (reference) {
        reference->setText(family->GetReferenceNumber());
        reference->setReadOnly(readOnly);
    }
    if (m_pNote) {
        m_pNote->SetNote(family->GetNote());
        if (readOnly)
            m_pNote->SetReadOnly();
    }
    if (auto* changed = GetDlgItemAs<QLineEdit>(IDC_LAST_CHANGED))
        changed->setText(family->GetLastChanged().Format(CLanguage()));

    // OK waits for a change of the reference number or of either text.
    QWidget* ok = GetDlgItem(Platform::IDOK);
    if (ok)
        ok->setEnabled(false);
    // Captures the pointer by value, because the signals arrive after this method has returned. It
    // only enables: undoing the typed text leaves OK on.
    auto enableOk = [ok] {
        if (ok)
            ok->setEnabled(true);
    };
    // Connected after the fields are filled, so that setText above does not enable OK.
    if (reference)
        connect(reference, &QLineEdit::textChanged, this, enableOk);
    if (m_pNote && m_pNote->GetGeneralEdit()) {
        connect(m_pNote->GetGeneralEdit(), &QPlainTextEdit::textChanged, this, enableOk);
        connect(m_pNote->GetConfidentialEdit(), &QPlainTextEdit::textChanged, this, enableOk);
    }
    return true;
}

void CEditFamilyDialog::FillTitle(CPerson* person, CFamily* family)
{
    RunGuarded([&] {
        // For any sex other than Man the husband is taken as the partner.
        CPerson* other = person->GetSex() == CPerson::Man ? family->GetWife() : family->GetHusband();
        setWindowTitle(FormatResString2(IDS_FAMILY_DETAILS_OF, NameOf(person), NameOf(other)));
    });
}

void CEditFamilyDialog::OnOK()
{
    // A disabled OK is refused from every way in (keys, double clicks).
    if (QWidget* ok = GetDlgItem(Platform::IDOK); ok && !ok->isEnabled())
        return;
    auto* family = static_cast<CFamily*>(GetArgument2());
    if (family) {
        RunGuarded([&] {
            if (m_pNote)
                family->SetNote(m_pNote->GetNote());
        });
        // Longer numbers are cut to the first kReferenceLength characters; shorter ones pass
        // unchanged.
        if (auto* reference = GetDlgItemAs<QLineEdit>(IDC_FAMILY_REFERENCE))
            family->SetReferenceNumber(reference->text().left(kReferenceLength));
        // An accepted OK sets today's date even when the texts ended up as they were before.
        family->SetLastChanged(CDate::Today());
        // The family changed in the archive: it must not be lost unsaved.
        if (CDoc* doc = GetDoc())
            doc->SetModifiedFlag(true);
    }
    EndDialog(Platform::IDOK);
}

} // namespace Tolvhus
