// The export wizard's steps 1 to 5, shared by the three forms: the form,
// which persons leave the archive, which of them are left out again by age,
// which person details and which events go with them.
#pragma once

#include "gedcom/ExportWizard.h"
#include "model/EventType.h"

#include <cstdint>
#include <string>

namespace Tolvhus {

class CEventTypeCheckListBox;
class CNumericEdit;
class CSourceCitationQualityComboBox;
struct ExportSelectionType;

// A check box whose choice a web site and a GEDCOM file each keep for
// themselves: a site is public, a file the user's own copy. Until the user
// clicks the box, it shows its form's default, and only a click (or a value
// stored before) is stored. A GEDCOM file keeps the value under its own
// name, the two web sites share one value named "Web" and the name.
class CFormsChoice {
public:
    CFormsChoice(const char16_t* name, bool gedcomDefault, bool siteDefault);

    // Reads both forms' stored values from the section.
    void Load(const QString& section);
    bool Get(bool site) const { return m_forms[site].value; }
    // The user's click.
    void Choose(bool site, bool on);
    // Writes the form's value when it was stored or chosen.
    void Save(const QString& section, bool site) const;

private:
    std::u16string StoredName(bool site) const;

    struct FormType {
        bool value = false;
        bool kept = false; // stored before, or chosen in this wizard
    };
    const char16_t* m_pName;
    FormType m_forms[2];
    bool m_defaults[2];
};

// Step 1: the form. Section "Export", value "Format".
class CExportFormatPage : public CExportWizardPage {
    Q_OBJECT
public:
    CExportFormatPage();

    // The choice: 1 and 2 as they are, anything else 0.
    int32_t GetFormat() const;
    void SaveSettings() override;
    void OnFormatClicked(int32_t format);

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(Platform::CDataExchange* pDX) override;
    uint32_t PictureId() const override;

private:
    int m_nFormat = 0;
};

// Step 2: which persons. Section "Export\Include".
class CExportIncludePage : public CExportWizardPage {
    Q_OBJECT
public:
    CExportIncludePage();

    // Stores the choice and checks its radio button (none for a value
    // outside 0..4); enables the options of the checked choice only.
    void SetSelection(int32_t selection);
    // The choices, into the include fields of the selection.
    void GetSelection(ExportSelectionType& selection) const;
    void SaveSettings() override;

    int32_t m_nSelection = 0;
    int m_nParentsAndSpousesParents = 0;
    int m_nSpousesAndChildren = 0;
    int m_nSiblingsAndSpouses = 0;
    int m_nDescendantsAndSpouses = 0;
    int m_nSpouses = 0;
    uint32_t m_nMaxAncestorGenerations = 0;
    uint32_t m_nMaxDescendantGenerations = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    CNumericEdit* m_pAncestorGenerations = nullptr;
    CNumericEdit* m_pDescendantGenerations = nullptr;
};

// Step 3: the age rules. Section "Export\Exclude".
class CExportExcludePage : public CExportWizardPage {
    Q_OBJECT
public:
    CExportExcludePage();

    // The rules, into the exclude fields of the selection.
    void GetSelection(ExportSelectionType& selection) const;
    void SaveSettings() override;

    bool m_bBornAfter = false;
    bool m_bLivingAfter = false;
    bool m_bUnderAge = false;
    int32_t m_nBornAfterYear = 0;
    int32_t m_nLivingAfterYear = 0;
    int32_t m_nUnderAgeYears = 0;

protected:
    bool OnInitDialog() override;
    // The "lived after" rule as the chosen form keeps it: by default on for
    // the web sites, off for a GEDCOM file.
    bool OnSetActive() override;
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    void OnRuleClicked(uint32_t checkId, uint32_t editId, bool& flag);

    CFormsChoice m_livingAfter{u"LivingAfter", false, true};
    // The "lived after" year of a GEDCOM file [0] and of the web sites [1],
    // and the form whose year the edit shows.
    int32_t m_livingAfterYears[2] = {0, 0};
    bool m_bYearOfSite = false;
};

// Step 4: the person details. Section "Export\General".
class CExportGeneralPage : public CExportWizardPage {
    Q_OBJECT
public:
    CExportGeneralPage();

    void SaveSettings() override;

    int m_nIncludeNotes = 1;
    int m_nIncludeConfidentialNotes = 1;
    int m_nIncludeToDoNotes = 1;
    int m_nIncludeReferenceNumbers = 1;
    int m_nIncludeTitles = 1;
    int m_nIncludeOccupations = 1;

protected:
    bool OnInitDialog() override;
    // Confidential notes as the chosen form keeps them: by default into a
    // GEDCOM file, not onto a web site.
    bool OnSetActive() override;
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    CFormsChoice m_confidential{u"IncludeConfidentialNotes", true, false};
};

// Step 5: the events and their details. Section "Export\Events", the event
// types in its subkeys. Next leads to the first step of the chosen form.
class CExportEventsPage : public CExportWizardPage {
    Q_OBJECT
public:
    CExportEventsPage();

    // The listed event types with their checked states.
    CEventClasses GetEventClasses() const;
    void SaveSettings() override;
    CSourceCitationQualityComboBox* GetQualityCombo() const { return m_pQuality; }
    CEventTypeCheckListBox* GetEventList() const { return m_pList; }

    int m_nIncludeNotes = 1;
    int m_nIncludeConfidentialNotes = 1;
    int m_nIncludePlaceNotes = 1;
    int m_nIncludeSources = 1;
    int m_nIncludeSourceCitations = 1;
    int m_nIncludeCauseOfDeath = 1;
    int32_t m_nQuality = 0;

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    CEventTypeCheckListBox* m_pList = nullptr;
    CSourceCitationQualityComboBox* m_pQuality = nullptr;
    CFormsChoice m_confidential{u"IncludeConfidentialNotes", true, false};
};

} // namespace Tolvhus
