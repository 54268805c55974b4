/*
 * Shows a set of persons in a disabled list and leaves the answer to the OK and Cancel buttons.
 * SetPersons keeps its own copy of the collection, and OnInitDialog passes that copy to the list
 * once, so persons set after the dialog has opened do not appear.
 */
#include "person/ChangeSexDialog.h"

#include "app/PersonCell.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "person/PersonDialogSupport.h"
#include "person/PersonIds.h"
#include "person/PersonListCtrl.h"
#include "platform/DialogScript.h"
#include "platform/Window.h"

namespace Tolvhus {

using namespace PersonDialogs;

CChangeSexDialog::CChangeSexDialog(QWidget* parent) : CResizableDialog(IDD_CHANGE_SEX, parent)
{
    SubclassControl(IDC_CHANGE_SEX_LIST, &m_pList);
}

CChangeSexDialog::~CChangeSexDialog() = default;

void CChangeSexDialog::SetPersons(const CPersons& persons)
{
    m_persons.SetSize(2 * persons.GetCount());
    m_persons.SetSize(0);
    m_persons = persons;
}

bool CChangeSexDialog::OnInitDialog()
{
    AddAnchor(IDC_CHANGE_SEX_LIST, Stretch, Stretch);
    AddAnchor(Platform::IDOK, Far, Far);
    AddAnchor(Platform::IDCANCEL, Far, Far);
    CResizableDialog::OnInitDialog();
    SetPersonDialogIcon(this);
    // Without the list control the dialog still opens and can be answered.
    if (!m_pList)
        return true;
    RunGuarded([&] {
        // The list only shows: no header, no selection, no reaction.
        m_pList->setHeaderHidden(Platform::GetWindowStyle(m_pList) & Platform::Style::LVS_NOCOLUMNHEADER);
        m_pList->setEnabled(false);
        const CPersonCellSlots cellSlots = CatalogPersonCellSlots();
        m_pList->Reset(QStringLiteral("Person"), CPersonListCtrl::NoPersonNone, false, cellSlots.m_bRelation,
                       cellSlots.m_bSex);
        m_pList->SetPersons(m_persons);
    });
    return true;
}

} // namespace Tolvhus
