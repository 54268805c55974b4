// CPersonToDoPage: the person dialog's page of the to-do note, one text in
// the colours of tooltips. OK or Apply replaces the to-do note and renews the
// last-changed date; a failure is shown and neither happens.
#pragma once

#include "app/controls/ResizableDialog.h"

namespace Tolvhus {

class CPerson;
class CSimpleNoteEdit;

class CPersonToDoPage : public CResizablePropertyPage {
    Q_OBJECT
public:
    CPersonToDoPage();
    ~CPersonToDoPage() override;

    void SetPerson(CPerson* person) { m_pPerson = person; }
    CSimpleNoteEdit* GetEdit() const { return m_pEdit; }

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnQueryCancel() override;

private:
    CPerson* m_pPerson = nullptr;
    CSimpleNoteEdit* m_pEdit = nullptr;
};

} // namespace Tolvhus
