// CPersonGeneralPage: the person dialog's first page. Sex, given names,
// surnames, reference number, title and occupation; the father and the
// mother among the plausible persons of the archive (searched at the first
// drop-down); and the person's partner families, which are created, edited
// and removed in a working list that an apply links into the archive.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "model/Families.h"

namespace Tolvhus {

class CAdvancedComboBox;
class CDialogToolbar;
class CFamily;
class CFamilyListCtrl;
class CPerson;
class CPersonComboBox;
class CSunkenLine;

class CPersonGeneralPage : public CResizablePropertyPage {
    Q_OBJECT
public:
    // The stored lengths of the texts.
    static constexpr int kNameLength = 120;
    static constexpr int kReferenceLength = 90;
    static constexpr int kTitleLength = 120;
    static constexpr int kOccupationLength = 90;

    CPersonGeneralPage();
    ~CPersonGeneralPage() override;

    void SetPerson(CPerson* person) { m_pPerson = person; }
    void SetAllowSexChange(bool on) { m_bAllowSexChange = on; }
    void SetAllowParentChange(bool on) { m_bAllowParentChange = on; }
    void SetAllowFamilyChange(bool on) { m_bAllowFamilyChange = on; }
    // The working list: the person's families that have the other partner.
    void LoadFamilies();
    CFamilies* GetFamilies() { return &m_families; }
    // Every family of the person as the page holds it: the working list and
    // the families without the other partner, which the page shows nowhere
    // and never changes. The events page writes the family events into them.
    CFamilies* GetPersonFamilies() { return &m_personFamilies; }

    CPersonComboBox* GetFatherBox() const { return m_pFather; }
    CPersonComboBox* GetMotherBox() const { return m_pMother; }
    CFamilyListCtrl* GetFamilyList() const { return m_pFamilyList; }
    CDialogToolbar* GetToolbar() const { return m_pToolbar; }
    // The parent candidates of a combo, searched once (the first drop-down).
    void FillParentCandidates(bool father);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnQueryCancel() override;
    // Refreshes the toolbar and the page's command controls.
    void OnKickIdle();

protected:
    void OnSize(int cx, int cy) override;

private:
    void Load();
    void Apply();
    void MarkModified();
    void OnSexClicked(int sex);
    void OnNewFamily();
    void OnEditFamily();
    void OnRemoveFamily();
    bool CanChangeSex() const;
    void ListPersonFamilies();

    CPerson* m_pPerson = nullptr;
    CFamilies m_families;
    CFamilies m_committedFamilies;
    CFamilies m_partnerless;
    CFamilies m_personFamilies;
    bool m_bAllowSexChange = false;
    bool m_bAllowParentChange = false;
    bool m_bAllowFamilyChange = false;
    int32_t m_nCommittedSex = 0;
    CPerson* m_pLoadedFather = nullptr;
    CPerson* m_pLoadedMother = nullptr;
    bool m_bLoading = false;

    CAdvancedComboBox* m_pSurnames = nullptr;
    CAdvancedComboBox* m_pTitle = nullptr;
    CAdvancedComboBox* m_pOccupation = nullptr;
    CPersonComboBox* m_pFather = nullptr;
    CPersonComboBox* m_pMother = nullptr;
    CFamilyListCtrl* m_pFamilyList = nullptr;
    CSunkenLine* m_pSeparator = nullptr;
    CDialogToolbar* m_pToolbar = nullptr;
};

} // namespace Tolvhus
