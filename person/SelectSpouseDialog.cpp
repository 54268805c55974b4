/*
 * Lets the user pick one of a person's partners. SetPerson must come before OnInitDialog, which
 * lists the partners, preselects the first and then lets each selected row replace the result.
 * With no person or no partners the list stays empty and GetSpouse returns null.
 */
#include "person/SelectSpouseDialog.h"

#include "model/Family.h"
#include "model/Person.h"
#include "person/PersonDialogSupport.h"
#include "person/PersonIds.h"
#include "person/PersonListCtrl.h"

namespace Tolvhus {

using namespace PersonDialogs;

CSelectSpouseDialog::CSelectSpouseDialog(QWidget* parent) : CResizableDialog(IDD_SELECT_SPOUSE, parent)
{
    SubclassControl(IDC_PARTNER_LIST, &m_pList);
}

CSelectSpouseDialog::~CSelectSpouseDialog() = default;

bool CSelectSpouseDialog::OnInitDialog()
{
    m_pSpouse = nullptr;
    AddAnchor(IDC_PARTNER_LIST, Stretch, Stretch);
    AddAnchor(Platform::IDOK, Far, Far);
    AddAnchor(Platform::IDCANCEL, Far, Far);
    CResizableDialog::OnInitDialog();
    SetPersonDialogIcon(this);
    if (!m_pList)
        return true;
    m_pList->Reset(QStringLiteral("Partner"), CPersonListCtrl::NoPersonNone, false, false, true);
    if (m_pPerson && m_pPerson->GetOwnFamilies()) {
        // Families without another partner are skipped, so no row stands for a missing spouse.
        for (CFamily* family : *m_pPerson->GetOwnFamilies())
            if (CPerson* other = m_pPerson->GetOtherPartner(family))
                m_pList->AddPerson(other);
    }
    if (m_pList->GetItemCount() > 0) {
        m_pList->SelectItem(0);
        // Stored by hand because the RowSelected handler is connected only afterwards.
        m_pSpouse = m_pList->GetPersonAt(0);
    }
    connect(m_pList, &CSingleSelectionListView::RowSelected, this,
            [this](int row) { m_pSpouse = m_pList->GetPersonAt(row); });
    connect(m_pList, &CSingleSelectionListView::RowDoubleClicked, this, [this] { SendCommand(Platform::IDOK); });
    return true;
}

} // namespace Tolvhus
