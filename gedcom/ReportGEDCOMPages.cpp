/*
 * Runs the wizard steps that choose a kind of comparison and its matching rules. The type page
 * marks the stored choice when it opens, records the user's choice when it is left, and names the
 * page to follow by returning that page's dialog id. The differences page holds no settings, while
 * the similarities page keeps a year tolerance and two switches in its members. Values have to be
 * set before a page is initialised, because its controls are filled from the members at that
 * point.
 */
#include "gedcom/ReportGEDCOMPages.h"

#include "app/controls/EnhMetaFileCtrl.h"
#include "app/controls/StaticTextCtrl.h"
#include "gedcom/ExportWizard.h"
#include "gedcom/GedcomIds.h"
#include "platform/DataExchange.h"
#include "platform/DialogScript.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

namespace Tolvhus {

namespace {

// Back and Finish on the two last pages.
void ShowBackAndFinish(const Platform::CPropertyPage* page)
{
    // A page that is not in a sheet has no buttons to change, so nothing happens then.
    if (page->GetSheet())
        page->GetSheet()->SetWizardButtons(Platform::CPropertySheet::PSWIZB_BACK
                                           | Platform::CPropertySheet::PSWIZB_FINISH);
}

} // namespace

// ---------------------------------------------------------------- type page

CReportGEDCOMTypePage::CReportGEDCOMTypePage() : CPropertyPage(IDD_REPORT_GEDCOM_TYPE)
{
    SubclassControl(IDC_WIZARD_HEADING, &m_pHeading);
    SubclassControl(IDC_WIZARD_PICTURE, &m_pPicture);
}

bool CReportGEDCOMTypePage::OnInitDialog()
{
    InitGedcomWizardPage(this, m_pHeading, m_pPicture);
    auto* differences = GetDlgItemAs<QRadioButton>(IDC_REPORT_GEDCOM_DIFFERENCES);
    auto* similarities = GetDlgItemAs<QRadioButton>(IDC_REPORT_GEDCOM_SIMILARITIES);
    for (QRadioButton* radio : {differences, similarities})
        if (radio)
            WrapButtonText(radio);
    // A choice of -1 matches neither branch, so neither button is checked here.
    if (m_nChoice == 1 && similarities)
        similarities->setChecked(true);
    else if (m_nChoice == 0 && differences)
        differences->setChecked(true);
    return true;
}

bool CReportGEDCOMTypePage::OnSetActive()
{
    if (GetSheet())
        GetSheet()->SetWizardButtons(Platform::CPropertySheet::PSWIZB_NEXT);
    return true;
}

bool CReportGEDCOMTypePage::OnKillActive()
{
    // With neither button checked, m_nChoice keeps its earlier value, so an unset choice stays -1.
    if (auto* differences = GetDlgItemAs<QRadioButton>(IDC_REPORT_GEDCOM_DIFFERENCES);
        differences && differences->isChecked())
        m_nChoice = 0;
    else if (auto* similarities = GetDlgItemAs<QRadioButton>(IDC_REPORT_GEDCOM_SIMILARITIES);
             similarities && similarities->isChecked())
        m_nChoice = 1;
    return true;
}

int CReportGEDCOMTypePage::OnWizardNext()
{
    // The button is read directly instead of m_nChoice, so the route does not depend on
    // OnKillActive having stored the choice first. Anything but a checked differences button leads
    // to the similarities page.
    auto* differences = GetDlgItemAs<QRadioButton>(IDC_REPORT_GEDCOM_DIFFERENCES);
    return differences && differences->isChecked() ? int(IDD_REPORT_GEDCOM_DIFFERENCES)
                                                   : int(IDD_REPORT_GEDCOM_SIMILARITIES);
}

// ---------------------------------------------------------------- differences page

CReportGEDCOMDifferencesPage::CReportGEDCOMDifferencesPage() : CPropertyPage(IDD_REPORT_GEDCOM_DIFFERENCES)
{
    SubclassControl(IDC_WIZARD_HEADING, &m_pHeading);
    SubclassControl(IDC_WIZARD_PICTURE, &m_pPicture);
}

bool CReportGEDCOMDifferencesPage::OnInitDialog()
{
    InitGedcomWizardPage(this, m_pHeading, m_pPicture);
    return true;
}

bool CReportGEDCOMDifferencesPage::OnSetActive()
{
    ShowBackAndFinish(this);
    return true;
}

// ---------------------------------------------------------------- similarities page

CReportGEDCOMSimilaritiesPage::CReportGEDCOMSimilaritiesPage() : CPropertyPage(IDD_REPORT_GEDCOM_SIMILARITIES)
{
    SubclassControl(IDC_WIZARD_HEADING, &m_pHeading);
    SubclassControl(IDC_WIZARD_PICTURE, &m_pPicture);
}

void CReportGEDCOMSimilaritiesPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    // Carries the tolerance both ways: UpdateData(false) shows the member in the field,
    // UpdateData(true) reads the field into the member. The two check boxes are not exchanged
    // here; OnInitDialog connects them to their members.
    Platform::DDX_Text(pDX, int(IDC_REPORT_GEDCOM_TOLERANCE), m_nYearTolerance);
    // Must come after the exchange above, since it tests the member which that line has just
    // filled. Both ends are accepted: 0 asks for equal years, 100 is the widest gap.
    Platform::DDV_MinMaxInt(pDX, m_nYearTolerance, 0, 100);
}

bool CReportGEDCOMSimilaritiesPage::OnInitDialog()
{
    InitGedcomWizardPage(this, m_pHeading, m_pPicture);
    UpdateData(false);
    if (auto* years = GetDlgItemAs<QCheckBox>(IDC_REPORT_GEDCOM_MATCH_YEARS)) {
        years->setChecked(m_bMatchYears);
        // The clicked signal comes from the user and not from setChecked, so filling the box above
        // does not run this handler. The member has to be updated before EnableTolerance, which
        // reads it and not the box.
        connect(years, &QCheckBox::clicked, this, [this, years] {
            m_bMatchYears = years->isChecked();
            EnableTolerance();
        });
    }
    if (auto* parents = GetDlgItemAs<QCheckBox>(IDC_REPORT_GEDCOM_MATCH_PARENTS)) {
        parents->setChecked(m_bMatchParents);
        connect(parents, &QCheckBox::clicked, this, [this, parents] { m_bMatchParents = parents->isChecked(); });
    }
    // Brings the field and its label into line with the initial setting, as no click has happened
    // yet.
    EnableTolerance();
    return true;
}

void CReportGEDCOMSimilaritiesPage::EnableTolerance()
{
    for (uint32_t id : {IDC_REPORT_GEDCOM_TOLERANCE, IDC_REPORT_GEDCOM_TOLERANCE_LABEL})
        if (QWidget* control = GetDlgItem(int(id)))
            control->setEnabled(m_bMatchYears);
}

bool CReportGEDCOMSimilaritiesPage::OnSetActive()
{
    // Set on each activation, because the buttons belong to the sheet and the type page leaves it
    // with Next alone.
    ShowBackAndFinish(this);
    return true;
}

int CReportGEDCOMSimilaritiesPage::OnWizardBack()
{
    // The differences page lies between, but belongs to the other choice.
    return int(IDD_REPORT_GEDCOM_TYPE);
}

bool CReportGEDCOMSimilaritiesPage::OnWizardFinish()
{
    // Finish leaves the page without the check that Next and Back make.
    return UpdateData(true);
}

} // namespace Tolvhus
