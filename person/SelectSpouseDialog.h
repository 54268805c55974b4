// CSelectSpouseDialog: which partner of a person a new marriage is for.
// Lists the other partner of each of the person's families that has one;
// the first row is chosen at the start.
#pragma once

#include "app/controls/ResizableDialog.h"

namespace Tolvhus {

class CPerson;
class CPersonListCtrl;

class CSelectSpouseDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CSelectSpouseDialog(QWidget* parent = nullptr);
    ~CSelectSpouseDialog() override;

    void SetPerson(CPerson* person) { m_pPerson = person; }
    // The chosen partner, valid after IDOK.
    CPerson* GetSpouse() const { return m_pSpouse; }
    CPersonListCtrl* GetList() const { return m_pList; }

protected:
    bool OnInitDialog() override;

private:
    CPersonListCtrl* m_pList = nullptr;
    CPerson* m_pPerson = nullptr;
    CPerson* m_pSpouse = nullptr;
};

} // namespace Tolvhus
