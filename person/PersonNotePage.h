// CPersonNotePage: the person dialog's page of the person's note, general and
// confidential, in a CNoteEdit. OK or Apply writes the note into the person
// dialog's working copy (PersonEdit); the commit replaces the note (a note
// blank in both texts removes it) and renews the last-changed date.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "person/PersonDialogSupport.h"

namespace Tolvhus {

class CNoteEdit;
class CPerson;
class PersonEdit;

class CPersonNotePage : public CResizablePropertyPage {
    Q_OBJECT
public:
    CPersonNotePage();
    ~CPersonNotePage() override;

    void SetPerson(CPerson* person) { m_pPerson = person; }
    void SetEdit(PersonEdit* edit) { m_edit.Set(edit); }
    CNoteEdit* GetNoteEdit() const { return m_pNote; }

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnQueryCancel() override;

private:
    CPerson* m_pPerson = nullptr;
    PersonDialogs::CPageEdit m_edit;
    CNoteEdit* m_pNote = nullptr;
};

} // namespace Tolvhus
