// CChangeSexDialog: asks before the sex of a person and of everyone joined to
// it through partnerships changes together. It only shows the persons (the
// list is disabled) and returns the answer: IDOK changes, IDCANCEL not.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "model/Persons.h"

namespace Tolvhus {

class CPersonListCtrl;

class CChangeSexDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CChangeSexDialog(QWidget* parent = nullptr);
    ~CChangeSexDialog() override;

    // The persons in the caller's order, before DoModal.
    void SetPersons(const CPersons& persons);
    CPersonListCtrl* GetList() const { return m_pList; }

protected:
    bool OnInitDialog() override;

private:
    CPersons m_persons;
    CPersonListCtrl* m_pList = nullptr;
};

} // namespace Tolvhus
