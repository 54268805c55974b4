/*
 * Lets the user pick the other parent from the families of a known one. SetParent must come before
 * OnInitDialog, which fills the list and preselects its first row. From then on each selected row
 * updates the result that GetSecondParent returns.
 */
#include "person/SelectSecondParentDialog.h"

#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Language.h"
#include "model/Family.h"
#include "model/Person.h"
#include "person/PersonDialogSupport.h"
#include "person/PersonIds.h"
#include "person/PersonListCtrl.h"

namespace Tolvhus {

using namespace PersonDialogs;

CSelectSecondParentDialog::CSelectSecondParentDialog(QWidget* parent)
    : CResizableDialog(IDD_SELECT_SECOND_PARENT, parent)
{
    SubclassControl(IDC_SECOND_PARENT_LIST, &m_pList);
}

CSelectSecondParentDialog::~CSelectSecondParentDialog() = default;

bool CSelectSecondParentDialog::OnInitDialog()
{
    // Clears the choice of an earlier run, so an empty list leaves null.
    m_pSecondParent = nullptr;
    AddAnchor(IDC_SECOND_PARENT_LIST, Stretch, Stretch);
    AddAnchor(Platform::IDOK, Far, Far);
    AddAnchor(Platform::IDCANCEL, Far, Far);
    CResizableDialog::OnInitDialog();
    SetPersonDialogIcon(this);
    if (!m_pParent || !m_pList)
        return true;
    RunGuarded([&] {
        // The list seeks the opposite role: a woman gives the father's heading, any other sex the
        // mother's.
        const bool mother = m_pParent->GetSex() == CPerson::Woman;
        m_pList->Reset(CLanguage().GetWord(mother ? kWordFather : kWordMother),
                       mother ? CPersonListCtrl::NoPersonMan : CPersonListCtrl::NoPersonWoman, false, false, true);
        if (m_pParent->GetOwnFamilies())
            for (CFamily* family : *m_pParent->GetOwnFamilies())
                m_pList->AddPerson(m_pParent->GetOtherPartner(family));
    });
    if (m_pList->GetItemCount() > 0) {
        m_pList->SelectItem(0);
        // RowSelected is not connected yet, so the person of row 0 is stored by hand.
        m_pSecondParent = m_pList->GetPersonAt(0);
    }
    connect(m_pList, &CSingleSelectionListView::RowSelected, this,
            [this](int row) { m_pSecondParent = m_pList->GetPersonAt(row); });
    connect(m_pList, &CSingleSelectionListView::RowDoubleClicked, this, [this] { SendCommand(Platform::IDOK); });
    return true;
}

} // namespace Tolvhus
