// The three pages of the wizard before a comparison with a GEDCOM file: the
// kind of comparison, the differences page and the similarities page with
// its matching rules.
#pragma once

#include "platform/PropertySheet.h"

#include <cstdint>

namespace Tolvhus {

class CEnhMetaFileCtrl;
class CStaticTextCtrl;

// The caller sets the choice before the page is shown and reads it back after the page has been
// left; clicking a button does not change m_nChoice at once.
class CReportGEDCOMTypePage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportGEDCOMTypePage();

    // 0 differences, 1 similarities; -1 before it is set.
    int32_t GetChoice() const { return m_nChoice; }
    // Every value other than 1 becomes 0, so -1 cannot return once a choice has been set.
    void SetChoice(int32_t choice) { m_nChoice = choice == 1 ? 1 : 0; }

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardNext() override;

private:
    CStaticTextCtrl* m_pHeading = nullptr;
    CEnhMetaFileCtrl* m_pPicture = nullptr;
    int32_t m_nChoice = -1;
};

class CReportGEDCOMDifferencesPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportGEDCOMDifferencesPage();

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;

private:
    CStaticTextCtrl* m_pHeading = nullptr;
    CEnhMetaFileCtrl* m_pPicture = nullptr;
};

// The settings go in through the setters before the dialog is initialised. Afterwards the two
// switches follow each click at once, but an edited tolerance reaches its member only when
// UpdateData(true) runs, as it does on Finish.
class CReportGEDCOMSimilaritiesPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportGEDCOMSimilaritiesPage();

    bool GetMatchYears() const { return m_bMatchYears; }
    void SetMatchYears(bool on) { m_bMatchYears = on; }
    int32_t GetYearTolerance() const { return m_nYearTolerance; }
    // Stores the number unchecked; the range of 0 to 100 is applied in DoDataExchange.
    void SetYearTolerance(int32_t years) { m_nYearTolerance = years; }
    bool GetMatchParents() const { return m_bMatchParents; }
    void SetMatchParents(bool on) { m_bMatchParents = on; }

    void DoDataExchange(Platform::CDataExchange* pDX) override;

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardBack() override;
    // Returns the result of UpdateData(true), so a failed exchange is reported as false.
    bool OnWizardFinish() override;

private:
    // Enables the tolerance field and its label while years are to be matched, and disables them
    // otherwise; call it after every change of m_bMatchYears.
    void EnableTolerance();

    CStaticTextCtrl* m_pHeading = nullptr;
    CEnhMetaFileCtrl* m_pPicture = nullptr;
    bool m_bMatchYears = true;
    int32_t m_nYearTolerance = 5;
    bool m_bMatchParents = false;
};

} // namespace Tolvhus
