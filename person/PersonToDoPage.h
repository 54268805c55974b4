// CPersonToDoPage: the person dialog's page of the to-do note, one text in
// the colours of tooltips. OK or Apply writes the to-do note into the person
// dialog's working copy (PersonEdit); the commit replaces it and renews the
// last-changed date. A failure is shown and nothing is written.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "person/PersonDialogSupport.h"

namespace Tolvhus {

class CPerson;
class PersonEdit;
class CSimpleNoteEdit;

class CPersonToDoPage : public CResizablePropertyPage {
    Q_OBJECT
public:
    CPersonToDoPage();
    ~CPersonToDoPage() override;

    void SetPerson(CPerson* person) { m_pPerson = person; }
    void SetEdit(PersonEdit* edit) { m_edit.Set(edit); }
    CSimpleNoteEdit* GetEdit() const { return m_pEdit; }

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnQueryCancel() override;

private:
    CPerson* m_pPerson = nullptr;
    PersonDialogs::CPageEdit m_edit;
    CSimpleNoteEdit* m_pEdit = nullptr;
};

} // namespace Tolvhus
