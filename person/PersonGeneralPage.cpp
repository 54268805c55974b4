#include "person/PersonGeneralPage.h"

#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/ProgramSettings.h"
#include "app/controls/ListControls.h"
#include "app/controls/SunkenLine.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/Language.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/Screens.h"
#include "foundation/WaitCursor.h"
#include "model/AutoComplete.h"
#include "model/FamilyArchive.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/PersonEdit.h"
#include "person/EditFamilyDialog.h"
#include "person/FamilyListCtrl.h"
#include "person/NewFamilyDialog.h"
#include "person/PersonComboBox.h"
#include "person/PersonDialog.h"
#include "person/PersonIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

namespace Tolvhus {

namespace {

enum : int32_t {
    Fixed = CResizableLayout::AnchorFixed,
    Far = CResizableLayout::AnchorFar,
    Stretch = CResizableLayout::AnchorStretch,
    ToCentre = CResizableLayout::AnchorToCentre,
    CentreToFar = CResizableLayout::AnchorCentreToFar,
};

QString Cut(const QString& text, int length)
{
    return text.left(length).trimmed();
}

void FillTextCombo(CAdvancedComboBox* box, const CStrings& list, const QString& value, int32_t support)
{
    if (!box)
        return;
    box->SetCompletion(support == 2);
    box->clear();
    if (support == 1 || support == 2) {
        for (int32_t i = 0; i < list.GetCount(); ++i)
            box->addItem(list.GetAt(i));
        box->setCurrentIndex(box->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    box->setEditText(value);
}

QString TextOf(const QComboBox* box)
{
    return box ? box->currentText() : QString();
}

} // namespace

CPersonGeneralPage::CPersonGeneralPage() : CResizablePropertyPage(IDD_PERSON_GENERAL_PAGE)
{
    SubclassControl(IDC_SURNAMES, &m_pSurnames);
    SubclassControl(IDC_TITLE, &m_pTitle);
    SubclassControl(IDC_OCCUPATION, &m_pOccupation);
    SubclassControl(IDC_FATHER, &m_pFather);
    SubclassControl(IDC_MOTHER, &m_pMother);
    SubclassControl(IDC_PARTNER_LIST, &m_pFamilyList);
    SubclassControl(IDC_SEPARATOR, &m_pSeparator);
    MapCommand(ID_NEW_FAMILY, [this] { OnNewFamily(); });
    MapCommand(ID_REMOVE_FAMILY, [this] { OnRemoveFamily(); });
    MapCommand(ID_EDIT_FAMILY, [this] { OnEditFamily(); });
    MapUpdateCommandUI(ID_NEW_FAMILY,
                       [this](Platform::CCmdUI* ui) { ui->Enable(!IsReadOnly() && m_bAllowFamilyChange); });
    MapUpdateCommandUI(ID_REMOVE_FAMILY, [this](Platform::CCmdUI* ui) {
        ui->Enable(!IsReadOnly() && m_bAllowFamilyChange && m_pFamilyList && m_pFamilyList->GetSelectedFamily());
    });
    MapUpdateCommandUI(ID_EDIT_FAMILY,
                       [this](Platform::CCmdUI* ui) { ui->Enable(m_pFamilyList && m_pFamilyList->GetSelectedFamily()); });
}

CPersonGeneralPage::~CPersonGeneralPage() = default;

void CPersonGeneralPage::LoadFamilies(PersonEdit& edit)
{
    m_families.RemoveAll();
    for (CFamily* family : edit.Families())
        if (family && m_pPerson->GetOtherPartner(family))
            m_families.Add(family);
}

bool CPersonGeneralPage::CanChangeSex() const
{
    // Only while the person has no partner family here: a family added on
    // the page already has its partner in the slot of the other sex.
    return m_bAllowSexChange && !IsReadOnly() && m_families.IsEmpty();
}

bool CPersonGeneralPage::OnInitDialog()
{
    CWaitCursor wait;
    if (m_pPerson) {
        RunGuarded([&] {
            if (m_edit.Get(m_pPerson))
                Load();
        });
    }
    AddAnchor(IDC_LAST_CHANGED_TITLE, Far, Fixed);
    AddAnchor(IDC_LAST_CHANGED, Far, Fixed);
    AddAnchor(IDC_SEPARATOR, Stretch, Fixed);
    AddAnchor(IDC_GIVEN_NAMES_LABEL, ToCentre, Fixed);
    AddAnchor(IDC_GIVEN_NAMES, ToCentre, Fixed);
    AddAnchor(IDC_SURNAMES_LABEL, CentreToFar, Fixed);
    AddAnchor(IDC_SURNAMES, CentreToFar, Fixed);
    AddAnchor(IDC_REFERENCE_LABEL, Far, Fixed);
    AddAnchor(IDC_FAMILY_REFERENCE, Far, Fixed);
    AddAnchor(IDC_TITLE_LABEL, ToCentre, Fixed);
    AddAnchor(IDC_TITLE, ToCentre, Fixed);
    AddAnchor(IDC_OCCUPATION_LABEL, CentreToFar, Fixed);
    AddAnchor(IDC_OCCUPATION, CentreToFar, Fixed);
    AddAnchor(IDC_FATHER_LABEL, ToCentre, Fixed);
    AddAnchor(IDC_FATHER, ToCentre, Fixed);
    AddAnchor(IDC_MOTHER_LABEL, ToCentre, Fixed);
    AddAnchor(IDC_MOTHER, ToCentre, Fixed);
    AddAnchor(IDC_PARTNERS_LABEL, CentreToFar, Fixed);
    AddAnchor(IDC_PARTNER_LIST, CentreToFar, Stretch);
    AddAnchor(IDC_FAMILY_TOOLBAR, Far, Fixed);

    // Every change marks the page and the sheet modified.
    auto changed = [this] {
        if (!m_bLoading)
            MarkModified();
    };
    if (auto* given = GetDlgItemAs<QLineEdit>(IDC_GIVEN_NAMES))
        connect(given, &QLineEdit::textEdited, this, changed);
    if (auto* reference = GetDlgItemAs<QLineEdit>(IDC_FAMILY_REFERENCE))
        connect(reference, &QLineEdit::textEdited, this, changed);
    for (QComboBox* box : {static_cast<QComboBox*>(m_pSurnames), static_cast<QComboBox*>(m_pTitle),
                           static_cast<QComboBox*>(m_pOccupation)}) {
        if (!box)
            continue;
        connect(box, &QComboBox::editTextChanged, this, changed);
        connect(box, &QComboBox::currentIndexChanged, this, changed);
    }
    for (CPersonComboBox* box : {m_pFather, m_pMother}) {
        if (!box)
            continue;
        connect(box, &QComboBox::activated, this, changed);
        const bool father = box == m_pFather;
        connect(box, &CPersonComboBox::DroppingDown, this, [this, father] { FillParentCandidates(father); });
    }
    if (auto* man = GetDlgItemAs<QRadioButton>(IDC_SEX_MAN))
        connect(man, &QRadioButton::clicked, this, [this] { OnSexClicked(CPerson::Man); });
    if (auto* woman = GetDlgItemAs<QRadioButton>(IDC_SEX_WOMAN))
        connect(woman, &QRadioButton::clicked, this, [this] { OnSexClicked(CPerson::Woman); });
    if (m_pFamilyList)
        connect(m_pFamilyList, &QTreeWidget::itemDoubleClicked, this, [this] { SendCommand(ID_EDIT_FAMILY); });
    return true;
}

void CPersonGeneralPage::Load()
{
    PersonEdit& edit = *m_edit.Get(m_pPerson);
    const PersonEdit::Texts& texts = edit.GetTexts();
    m_bLoading = true;
    const bool readOnly = IsReadOnly();
    if (auto* changed = GetDlgItemAs<QLineEdit>(IDC_LAST_CHANGED))
        changed->setText(m_pPerson->GetLastChanged().Format(CLanguage()));

    m_nCommittedSex = m_pPerson->GetSex();
    const bool woman = m_nCommittedSex == CPerson::Woman;
    if (auto* icon = GetDlgItemAs<QLabel>(IDC_SEX_ICON))
        icon->setPixmap(LoadIconOfClass(woman ? IDI_WOMAN : IDI_MAN, 3).pixmap(GetIconWidth(3), GetIconHeight(3)));
    if (auto* man = GetDlgItemAs<QRadioButton>(IDC_SEX_MAN))
        man->setChecked(!woman);
    if (auto* w = GetDlgItemAs<QRadioButton>(IDC_SEX_WOMAN))
        w->setChecked(woman);

    if (auto* given = GetDlgItemAs<QLineEdit>(IDC_GIVEN_NAMES)) {
        given->setText(texts.m_strGivenNames);
        given->setEnabled(!readOnly);
    }
    const int32_t support = g_nInputSupport;
    const bool lists = support == 1 || support == 2;
    FillTextCombo(m_pSurnames, lists ? GetSurnameList() : CStrings(), texts.m_strSurnames, support);
    FillTextCombo(m_pTitle, lists ? GetTitleList() : CStrings(), texts.m_strTitle, support);
    FillTextCombo(m_pOccupation, lists ? GetOccupationList() : CStrings(), texts.m_strOccupations, support);
    for (QWidget* box : {static_cast<QWidget*>(m_pSurnames), static_cast<QWidget*>(m_pTitle),
                         static_cast<QWidget*>(m_pOccupation)})
        if (box)
            box->setEnabled(!readOnly);
    if (auto* reference = GetDlgItemAs<QLineEdit>(IDC_FAMILY_REFERENCE)) {
        reference->setText(texts.m_strReferenceNumber);
        reference->setEnabled(!readOnly && GetIndexingMode() == IndexingNone);
    }

    m_pLoadedFather = texts.m_pFather;
    m_pLoadedMother = texts.m_pMother;
    for (auto [box, parent] : {std::pair{m_pFather, m_pLoadedFather}, std::pair{m_pMother, m_pLoadedMother}}) {
        if (!box)
            continue;
        box->clear();
        box->AddPlaceholder(parent);
        box->setCurrentIndex(0);
        box->setEnabled(!readOnly && m_bAllowParentChange);
    }

    LoadFamilies(edit);
    if (m_pFamilyList) {
        m_pFamilyList->setHeaderHidden(true);
        m_pFamilyList->SetPerson(m_pPerson);
        for (CFamily* family : m_families)
            m_pFamilyList->AddFamily(family);
        if (!m_families.IsEmpty())
            m_pFamilyList->SelectItem(0);
    }
    for (int id : {IDC_SEX_MAN, IDC_SEX_WOMAN})
        if (QWidget* button = GetDlgItem(id))
            button->setEnabled(CanChangeSex());

    if (auto* sheet = qobject_cast<Platform::CDialog*>(GetSheet())) {
        m_pToolbar = new CDialogToolbar(this);
        m_pToolbar->SetToolTip(ID_NEW_FAMILY, LoadResString(IDS_TIP_NEW_FAMILY));
        m_pToolbar->SetToolTip(ID_REMOVE_FAMILY, LoadResString(IDS_TIP_REMOVE_FAMILY));
        m_pToolbar->SetToolTip(ID_EDIT_FAMILY, LoadResString(IDS_TIP_EDIT_FAMILY));
        m_pToolbar->CreateHorizontal(sheet, CDialogToolbar::CornerBottomRight,
                                     {IDI_NEW_FAMILY, IDI_REMOVE_FAMILY, IDI_EDIT_FAMILY},
                                     {IDI_NEW_FAMILY_DISABLED, IDI_REMOVE_FAMILY_DISABLED, IDI_EDIT_FAMILY_DISABLED},
                                     {ID_NEW_FAMILY, ID_REMOVE_FAMILY, ID_EDIT_FAMILY});
        // The buttons belong to this page (shown with it); their commands go
        // through the sheet, which hands them to the active page.
        m_pToolbar->setParent(this);
        m_pToolbar->show();
        m_pToolbar->Reposition(GetDlgItem(IDC_FAMILY_TOOLBAR));
        sheet->LoadAccelerators(IDR_PERSON_GENERAL_KEYS);
    }
    m_bLoading = false;
    SetModified(false);
    if (CPersonDialog* dialog = CPersonDialog::Of(this))
        dialog->SetModified(false);
}

void CPersonGeneralPage::MarkModified()
{
    SetModified(true);
    if (CPersonDialog* dialog = CPersonDialog::Of(this))
        dialog->SetModified(true);
}

void CPersonGeneralPage::OnSize(int cx, int cy)
{
    CResizablePropertyPage::OnSize(cx, cy);
    if (m_pToolbar)
        m_pToolbar->Reposition(GetDlgItem(IDC_FAMILY_TOOLBAR));
}

void CPersonGeneralPage::OnKickIdle()
{
    if (m_pToolbar)
        m_pToolbar->OnIdleUpdateCmdUI(true);
}

void CPersonGeneralPage::OnSexClicked(int sex)
{
    if (!m_pPerson)
        return;
    CWaitCursor wait;
    if (auto* icon = GetDlgItemAs<QLabel>(IDC_SEX_ICON))
        icon->setPixmap(LoadIconOfClass(sex == CPerson::Woman ? IDI_WOMAN : IDI_MAN, 3)
                            .pixmap(GetIconWidth(3), GetIconHeight(3)));
    if (auto* other = GetDlgItemAs<QRadioButton>(sex == CPerson::Woman ? IDC_SEX_MAN : IDC_SEX_WOMAN))
        other->setChecked(false);
    m_pPerson->SetSex(sex);
    MarkModified();
}

void CPersonGeneralPage::FillParentCandidates(bool father)
{
    CPersonComboBox* box = father ? m_pFather : m_pMother;
    if (!box || !m_pPerson || box->count() != 1)
        return;
    CWaitCursor wait;
    CPerson* shown = box->GetItemPerson(0);
    CPersons* persons = GetArchivePersons();
    const bool filled = RunGuarded([&] {
        box->clear();
        box->AddPerson(nullptr);
        if (persons) {
            persons->SetMarks(CPerson::MarkDownward, false);
            m_pPerson->MarkDescendants();
            CPerson* loaded = father ? m_pLoadedFather : m_pLoadedMother;
            for (CPerson* candidate : *persons) {
                if (!candidate)
                    continue;
                const bool plausible = !candidate->HasMark(CPerson::MarkDownward)
                                       && (father ? m_pPerson->CanBeFather(candidate)
                                                  : m_pPerson->CanBeMother(candidate));
                if (candidate == loaded || plausible)
                    box->AddPerson(candidate);
            }
            persons->SetMarks(CPerson::MarkDownward, false);
        }
        box->SelectPerson(shown);
    });
    if (!filled) {
        // The list goes back to the one person it showed.
        if (persons)
            persons->SetMarks(CPerson::MarkDownward, false);
        box->clear();
        box->AddPlaceholder(shown);
        box->setCurrentIndex(0);
    }
}

void CPersonGeneralPage::OnNewFamily()
{
    if (!m_pPerson)
        return;
    PersonEdit* edit = m_edit.Get(m_pPerson);
    if (!edit)
        return;
    std::unique_ptr<CFamily> made = FamilyArchive::MakeFamily();
    CFamily* family = made.get();
    CNewFamilyDialog dialog(this);
    dialog.SetArgument1(m_pPerson);
    dialog.SetArgument2(family);
    if (dialog.DoModal() != Platform::IDOK)
        return;
    // The copy's until a commit links it into the archive.
    edit->AddFamily(std::move(made));
    m_families.Add(family);
    if (m_pFamilyList) {
        m_pFamilyList->AddFamily(family);
        m_pFamilyList->SelectItem(m_pFamilyList->GetItemCount() - 1);
    }
    for (int id : {IDC_SEX_MAN, IDC_SEX_WOMAN})
        if (QWidget* button = GetDlgItem(id))
            button->setEnabled(CanChangeSex());
    MarkModified();
}

void CPersonGeneralPage::OnEditFamily()
{
    CFamily* family = m_pFamilyList ? m_pFamilyList->GetSelectedFamily() : nullptr;
    if (!m_pPerson || !family)
        return;
    CEditFamilyDialog dialog(this);
    dialog.SetArgument1(m_pPerson);
    dialog.SetArgument2(family);
    if (dialog.DoModal() == Platform::IDOK)
        MarkModified();
}

void CPersonGeneralPage::OnRemoveFamily()
{
    CFamily* family = m_pFamilyList ? m_pFamilyList->GetSelectedFamily() : nullptr;
    CPerson* partner = m_pPerson ? m_pPerson->GetOtherPartner(family) : nullptr;
    if (!partner)
        return;
    if (!m_pPerson->HasNoChildrenWith(partner)) {
        ShowInfoBoxFor(this, FormatResString2(IDS_CANNOT_REMOVE_PARTNER, partner->GetNameText().ToString(),
                                              m_pPerson->GetNameText().ToString()));
        return;
    }
    if (AskYesNoFor(this, LoadResString(IDS_ASK_REMOVE_FAMILY), AnswerNo) != AnswerYes)
        return;
    m_pFamilyList->RemoveFamily(family);
    m_families.Remove(family);
    // One made in the dialog is freed at once; a stored one leaves the
    // archive at the commit.
    if (PersonEdit* edit = m_edit.Get(m_pPerson))
        edit->RemoveFamily(family);
    if (m_pFamilyList->GetItemCount() > 0)
        m_pFamilyList->SelectItem(0);
    for (int id : {IDC_SEX_MAN, IDC_SEX_WOMAN})
        if (QWidget* button = GetDlgItem(id))
            button->setEnabled(CanChangeSex());
    MarkModified();
}

void CPersonGeneralPage::OnOK()
{
    if (!m_pPerson)
        return;
    RunGuarded([&] { Apply(); });
    if (CPersonDialog* dialog = CPersonDialog::Of(this))
        dialog->OnPageApplied();
}

void CPersonGeneralPage::Apply()
{
    PersonEdit* edit = m_edit.Get(m_pPerson);
    if (!edit)
        return;
    PersonEdit::Texts texts = edit->GetTexts();
    auto* man = GetDlgItemAs<QRadioButton>(IDC_SEX_MAN);
    m_nCommittedSex = man && man->isChecked() ? CPerson::Man : CPerson::Woman;
    texts.m_nSex = m_nCommittedSex;
    if (auto* given = GetDlgItemAs<QLineEdit>(IDC_GIVEN_NAMES))
        texts.m_strGivenNames = Cut(given->text(), kNameLength);
    texts.m_strSurnames = Cut(TextOf(m_pSurnames), kNameLength);
    if (auto* reference = GetDlgItemAs<QLineEdit>(IDC_FAMILY_REFERENCE))
        texts.m_strReferenceNumber = Cut(reference->text(), kReferenceLength);
    texts.m_strTitle = Cut(TextOf(m_pTitle), kTitleLength);
    texts.m_strOccupations = Cut(TextOf(m_pOccupation), kOccupationLength);
    if (m_pFather)
        texts.m_pFather = m_pFather->GetSelectedPerson();
    if (m_pMother)
        texts.m_pMother = m_pMother->GetSelectedPerson();
    edit->SetTexts(texts);
    m_edit.CommitOwn();
    // The commit renews the date.
    if (auto* changed = GetDlgItemAs<QLineEdit>(IDC_LAST_CHANGED))
        changed->setText(CDate::Today().Format(CLanguage()));
}

void CPersonGeneralPage::OnCancel()
{
    // The one change the person showed at once.
    if (m_pPerson)
        m_pPerson->SetSex(m_nCommittedSex);
}

bool CPersonGeneralPage::OnQueryCancel()
{
    CPersonDialog* dialog = CPersonDialog::Of(this);
    return dialog ? dialog->QueryCancel() : true;
}

} // namespace Tolvhus
