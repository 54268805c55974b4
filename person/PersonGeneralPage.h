// CPersonGeneralPage: the person dialog's first page. Sex, given names,
// surnames, reference number, title and occupation; the father and the
// mother among the plausible persons of the archive (searched at the first
// drop-down); and the person's partner families, which are created and
// removed in the person dialog's working copy (PersonEdit), whose commit
// links or discards them. OK or Apply writes the texts, the sex and the
// parents into the copy; only the sex shows on the person at once (the
// family choices and the partner lists follow it), and Cancel puts back the
// sex of the last OK or Apply.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "model/Families.h"
#include "person/PersonDialogSupport.h"

namespace Tolvhus {

class CAdvancedComboBox;
class CDialogToolbar;
class CFamily;
class CFamilyListCtrl;
class CPerson;
class CPersonComboBox;
class CSunkenLine;
class PersonEdit;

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
    // The person dialog's working copy.
    void SetEdit(PersonEdit* edit) { m_edit.Set(edit); }
    void SetAllowSexChange(bool on) { m_bAllowSexChange = on; }
    void SetAllowParentChange(bool on) { m_bAllowParentChange = on; }
    void SetAllowFamilyChange(bool on) { m_bAllowFamilyChange = on; }
    // The page's list: the copy's families that have the other partner.
    CFamilies* GetFamilies() { return &m_families; }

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
    void LoadFamilies(PersonEdit& edit);

    CPerson* m_pPerson = nullptr;
    PersonDialogs::CPageEdit m_edit;
    CFamilies m_families;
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
