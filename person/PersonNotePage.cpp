/*
 * Two person dialog pages that edit free text: the note in its general and confidential parts, and
 * the to-do note. Both fill their control from the person's working copy when the page opens and
 * write it back in OnOK, after which the surrounding dialog is told that the page was applied.
 * Edits in between only set the modified marks on page and dialog. Outside a person dialog the
 * calls to it are skipped.
 */
#include "person/PersonNotePage.h"

#include "app/Doc.h"
#include "app/controls/EditControls.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "model/Person.h"
#include "model/PersonEdit.h"
#include "person/NoteEdit.h"
#include "person/PersonDialog.h"
#include "person/PersonDialogSupport.h"
#include "person/PersonIds.h"
#include "person/PersonToDoPage.h"

#include <QApplication>
#include <QPalette>
#include <QToolTip>

namespace Tolvhus {

using namespace PersonDialogs;

namespace {

// Marks the page and its person dialog modified.
void MarkModified(Platform::CPropertyPage* page)
{
    page->SetModified(true);
    if (CPersonDialog* dialog = CPersonDialog::Of(page))
        dialog->SetModified(true);
}

} // namespace

// ---------------------------------------------------------------- note page

CPersonNotePage::CPersonNotePage() : CResizablePropertyPage(IDD_PERSON_NOTE_PAGE)
{
    SubclassControl(IDC_NOTE_TABS, &m_pNote);
}

CPersonNotePage::~CPersonNotePage() = default;

bool CPersonNotePage::OnInitDialog()
{
    PersonEdit* edit = nullptr;
    // edit is declared outside the guarded call, so if Get throws it is still null and the fields
    // stay unfilled.
    RunGuarded([&] { edit = m_edit.Get(m_pPerson); });
    if (edit && m_pNote) {
        m_pNote->SetNote(edit->GetNote());
        if (IsReadOnly())
            m_pNote->SetReadOnly();
    }
    AddAnchor(IDC_NOTE_TABS, Stretch, Stretch);
    // Connected only after SetNote, so filling the two fields does not mark the page modified.
    if (m_pNote && m_pNote->GetGeneralEdit()) {
        for (CEdit2* edit : {m_pNote->GetGeneralEdit(), m_pNote->GetConfidentialEdit()})
            connect(edit, &QPlainTextEdit::textChanged, this, [this] { MarkModified(this); });
    }
    return true;
}

void CPersonNotePage::OnOK()
{
    PersonEdit* edit = m_edit.Get(m_pPerson);
    if (!edit)
        return;
    RunGuarded([&] {
        if (m_pNote)
            edit->SetNote(m_pNote->GetNote());
        m_edit.CommitOwn();
    });
    if (CPersonDialog* dialog = CPersonDialog::Of(this))
        dialog->OnPageApplied();
}

bool CPersonNotePage::OnQueryCancel()
{
    CPersonDialog* dialog = CPersonDialog::Of(this);
    // Without a dialog around the page there is nobody to ask, so the cancel goes through.
    return dialog ? dialog->QueryCancel() : true;
}

// ---------------------------------------------------------------- to-do page

CPersonToDoPage::CPersonToDoPage() : CResizablePropertyPage(IDD_PERSON_TODO_PAGE)
{
    SubclassControl(IDC_NOTE_TABS, &m_pEdit);
}

CPersonToDoPage::~CPersonToDoPage() = default;

bool CPersonToDoPage::OnInitDialog()
{
    PersonEdit* edit = nullptr;
    RunGuarded([&] { edit = m_edit.Get(m_pPerson); });
    if (edit && m_pEdit) {
        // The colours of tooltips: COLOR_INFOTEXT on COLOR_INFOBK.
        const QPalette tips = QToolTip::palette();
        m_pEdit->SetTextColor(tips.color(QPalette::ToolTipText));
        m_pEdit->SetBackgroundColor(tips.color(QPalette::ToolTipBase));
        m_pEdit->SetNote(edit->GetToDoNote());
        if (IsReadOnly()) {
            m_pEdit->setReadOnly(true);
            // setReadOnly replaces the interaction flags, so these must come after it; they let
            // the text be selected by keyboard as well as by mouse.
            m_pEdit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        }
    }
    AddAnchor(IDC_NOTE_TABS, Stretch, Stretch);
    if (m_pEdit)
        connect(m_pEdit, &QPlainTextEdit::textChanged, this, [this] { MarkModified(this); });
    return true;
}

void CPersonToDoPage::OnOK()
{
    PersonEdit* edit = m_edit.Get(m_pPerson);
    if (!edit)
        return;
    RunGuarded([&] {
        if (m_pEdit)
            edit->SetToDoNote(m_pEdit->GetNote());
        m_edit.CommitOwn();
        // Inside the guarded block, so an exception from writing or committing the note keeps the
        // dialog from being told that the page was applied.
        if (CPersonDialog* dialog = CPersonDialog::Of(this))
            dialog->OnPageApplied();
    });
}

bool CPersonToDoPage::OnQueryCancel()
{
    CPersonDialog* dialog = CPersonDialog::Of(this);
    return dialog ? dialog->QueryCancel() : true;
}

} // namespace Tolvhus
