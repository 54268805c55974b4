// CNewFamilyDialog: the choice of a new partner for a person. Lists every
// person of the archive who can be the person's partner and is not one yet;
// the chosen person goes into the new family's partner slot (the husband's
// for a woman, the wife's for a man). The family is linked to the persons
// later, by the person dialog's general page. Argument 1 is the person,
// argument 2 the new family.
#pragma once

#include "app/controls/ResizableDialog.h"

namespace Tolvhus {

class CFamily;
class CPerson;
class CPersonListCtrl;

class CNewFamilyDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CNewFamilyDialog(QWidget* parent = nullptr);
    ~CNewFamilyDialog() override;

    CPersonListCtrl* GetList() const { return m_pList; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CPerson* GetPerson() const;
    CFamily* GetFamily() const;
    // The partner into the family's slot for the other sex.
    void PutPartner(CPerson* partner);

    CPersonListCtrl* m_pList = nullptr;
};

} // namespace Tolvhus
