// CSelectSecondParentDialog: which family of a known parent a new child
// belongs to. Lists the other partner of each of the parent's families, also
// when the family has none: that row shows only the symbol of the sex sought
// and stands for the family without a second parent.
#pragma once

#include "app/controls/ResizableDialog.h"

namespace Tolvhus {

class CPerson;
class CPersonListCtrl;

class CSelectSecondParentDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CSelectSecondParentDialog(QWidget* parent = nullptr);
    ~CSelectSecondParentDialog() override;

    void SetParent(CPerson* parent) { m_pParent = parent; }
    // The chosen second parent, valid after IDOK; null for the family
    // without a second parent.
    CPerson* GetSecondParent() const { return m_pSecondParent; }
    CPersonListCtrl* GetList() const { return m_pList; }

protected:
    bool OnInitDialog() override;

private:
    CPersonListCtrl* m_pList = nullptr;
    CPerson* m_pParent = nullptr;
    CPerson* m_pSecondParent = nullptr;
};

} // namespace Tolvhus
