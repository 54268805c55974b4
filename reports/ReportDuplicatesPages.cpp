/*
 * Moves the duplicates report's options between a CReportDuplicatesOptions object and the controls
 * of two property pages. Each page keeps a reference to the object, not a copy, so the object must
 * outlive the pages, and an exchange changes it directly. The pages share no fields: one exchanges
 * the two note switches, the other the matching rules and the two tolerances.
 */
#include "reports/ReportDuplicatesPages.h"

#include "reports/ReportDuplicatesOptions.h"
#include "reports/ReportSettingsPages.h"

#include "platform/DataExchange.h"

namespace Tolvhus {

namespace {

// The IDD values go to the page constructors and the IDC values to the exchange calls. Control
// numbers are not unique across dialogs: 1587 also serves a box on the genealogy reports' contents
// pages.
enum : int {
    IDD_DUPLICATES_CONTENTS = 919,
    IDC_DUPLICATES_NOTES = 1587,
    IDC_DUPLICATES_TODO = 1838,
    IDD_DUPLICATES_RULES = 635,
    IDC_DUPLICATES_FIRST_EXIST = 1719,
    IDC_DUPLICATES_LAST_EXIST = 1722,
    IDC_DUPLICATES_ALL_FIRST = 1717,
    IDC_DUPLICATES_ALL_LAST = 1718,
    IDC_DUPLICATES_EXACT = 1716,
    IDC_DUPLICATES_PARENTS = 1721,
    IDC_DUPLICATES_BIRTH_EXIST = 1724,
    IDC_DUPLICATES_DEATH_EXIST = 1726,
    IDC_DUPLICATES_BIRTH_PLACE = 1727,
    IDC_DUPLICATES_DAYS = 1720,
    IDC_DUPLICATES_YEARS = 1730,
};

} // namespace

CReportSettingsDuplicatesContentsPage::CReportSettingsDuplicatesContentsPage(CReportDuplicatesOptions& options)
    : CPropertyPage(IDD_DUPLICATES_CONTENTS), m_options(options)
{
}

void CReportSettingsDuplicatesContentsPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    DDX_Flag(pDX, IDC_DUPLICATES_NOTES, m_options.m_bShowPersonalNotes);
    DDX_Flag(pDX, IDC_DUPLICATES_TODO, m_options.m_bShowToDoNotes);
}

CReportSettingsDuplicatesRulesPage::CReportSettingsDuplicatesRulesPage(CReportDuplicatesOptions& options)
    : CPropertyPage(IDD_DUPLICATES_RULES), m_options(options)
{
}

void CReportSettingsDuplicatesRulesPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    DDX_Flag(pDX, IDC_DUPLICATES_FIRST_EXIST, m_options.m_bFirstNamesMustExist);
    DDX_Flag(pDX, IDC_DUPLICATES_LAST_EXIST, m_options.m_bLastNamesMustExist);
    DDX_Flag(pDX, IDC_DUPLICATES_ALL_FIRST, m_options.m_bAllFirstNamesMustMatch);
    DDX_Flag(pDX, IDC_DUPLICATES_ALL_LAST, m_options.m_bAllLastNamesMustMatch);
    DDX_Flag(pDX, IDC_DUPLICATES_EXACT, m_options.m_bExactSpelling);
    DDX_Flag(pDX, IDC_DUPLICATES_PARENTS, m_options.m_bParentsMustMatch);
    DDX_Flag(pDX, IDC_DUPLICATES_BIRTH_EXIST, m_options.m_bBirthDatesMustExist);
    DDX_Flag(pDX, IDC_DUPLICATES_DEATH_EXIST, m_options.m_bDeathDatesMustExist);
    DDX_Flag(pDX, IDC_DUPLICATES_BIRTH_PLACE, m_options.m_bBirthPlacesMustMatch);
    Platform::DDX_Text(pDX, IDC_DUPLICATES_DAYS, m_options.m_nDayTolerance);
    // The check has to follow its own transfer, since it tests the value just moved: 0 and 10000
    // pass, 10001 does not. Keep each pair together when adding fields.
    Platform::DDV_MinMaxInt(pDX, m_options.m_nDayTolerance, 0, 10000);
    Platform::DDX_Text(pDX, IDC_DUPLICATES_YEARS, m_options.m_nAboutYearTolerance);
    Platform::DDV_MinMaxInt(pDX, m_options.m_nAboutYearTolerance, 0, 1000);
}

} // namespace Tolvhus
