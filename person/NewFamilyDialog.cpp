/*
 * Filters the archive's persons down to possible partners and writes the choice into the family
 * given as argument 2. OnInitDialog already puts the first candidate into that family, and OnOK
 * replaces it with the selected one, so the family holds a partner before OK is pressed.
 */
#include "person/NewFamilyDialog.h"

#include "app/AppIds.h"
#include "app/PersonCell.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Resources.h"
#include "foundation/Screens.h"
#include "foundation/WaitCursor.h"
#include "model/Family.h"
#include "model/InstalledArchive.h"
#include "model/Person.h"
#include "person/PersonDialogSupport.h"
#include "person/PersonIds.h"
#include "person/PersonListCtrl.h"

namespace Tolvhus {

using namespace PersonDialogs;

CNewFamilyDialog::CNewFamilyDialog(QWidget* parent) : CResizableDialog(IDD_NEW_FAMILY, parent)
{
    SubclassControl(IDC_PARTNER_LIST, &m_pList);
}

CNewFamilyDialog::~CNewFamilyDialog() = default;

CPerson* CNewFamilyDialog::GetPerson() const
{
    // The cast is unchecked: the caller must pass a CPerson here, and a CFamily as argument 2.
    return static_cast<CPerson*>(GetArgument1());
}

CFamily* CNewFamilyDialog::GetFamily() const
{
    return static_cast<CFamily*>(GetArgument2());
}

bool CNewFamilyDialog::OnInitDialog()
{
    CWaitCursor wait;
    AddAnchor(IDC_PARTNER_LIST, Stretch, Stretch);
    AddAnchor(Platform::IDOK, Far, Far);
    AddAnchor(Platform::IDCANCEL, Far, Far);
    AddAnchor(ID_PERSON_DIALOG_HELP, Far, Far);
    CResizableDialog::OnInitDialog();
    SetPersonDialogIcon(this);
    CPerson* person = GetPerson();
    if (!person || !GetFamily() || !m_pList)
        return true;
    RunGuarded([&] {
        // The same test on the sex as in PutPartner, so the title and the slot that gets filled
        // agree. Anyone not recorded as a woman is treated as the husband.
        setWindowTitle(FormatResString1(person->GetSex() == CPerson::Woman ? IDS_NEW_HUSBAND_FOR : IDS_NEW_WIFE_FOR,
                                        NameOf(person)));
        const CPersonCellSlots cellSlots = CatalogPersonCellSlots();
        m_pList->Reset(QStringLiteral("Partner"), CPersonListCtrl::NoPersonNone, cellSlots.m_bBookmark,
                       cellSlots.m_bRelation, cellSlots.m_bSex);
        CPersons candidates;
        if (CPersons* persons = GetArchivePersons()) {
            candidates.SetSize(persons->GetCount());
            candidates.SetSize(0);
            for (CPerson* candidate : *persons)
                if (candidate && person->CanBePartner(candidate) && !person->IsPartnerOf(candidate))
                    candidates.Add(candidate);
        }
        m_pList->SetPersons(candidates);
        // With no candidates OK is disabled. OnOK checks that state, so a double click or a key
        // cannot end the dialog with an empty choice.
        if (m_pList->GetItemCount() == 0) {
            if (QWidget* ok = GetDlgItem(Platform::IDOK))
                ok->setEnabled(false);
        } else {
            m_pList->SelectItem(0);
            PutPartner(m_pList->GetPersonAt(0));
        }
    });
    connect(m_pList, &CSingleSelectionListView::RowDoubleClicked, this, [this] { SendCommand(Platform::IDOK); });
    return true;
}

// Does nothing if the person, family or partner is missing; a null partner therefore never empties
// a slot.
void CNewFamilyDialog::PutPartner(CPerson* partner)
{
    CPerson* person = GetPerson();
    CFamily* family = GetFamily();
    if (!person || !family || !partner)
        return;
    if (person->GetSex() == CPerson::Woman)
        family->SetHusband(partner);
    else
        family->SetWife(partner);
}

void CNewFamilyDialog::OnOK()
{
    // A disabled OK is refused from every way in (keys, double clicks).
    if (QWidget* ok = GetDlgItem(Platform::IDOK); ok && !ok->isEnabled())
        return;
    // If no person is selected, the partner put in by OnInitDialog stays.
    if (m_pList)
        PutPartner(m_pList->GetSelectedPerson());
    EndDialog(Platform::IDOK);
}

} // namespace Tolvhus
