#include "reports/ReportDuplicatesPages.h"

#include "platform/DataExchange.h"

namespace Tolvhus {

namespace {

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

CReportSettingsDuplicatesContentsPage::CReportSettingsDuplicatesContentsPage()
    : CPropertyPage(IDD_DUPLICATES_CONTENTS)
{
}

void CReportSettingsDuplicatesContentsPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    Platform::DDX_Check(pDX, IDC_DUPLICATES_NOTES, m_bShowPersonalNotes);
    Platform::DDX_Check(pDX, IDC_DUPLICATES_TODO, m_bShowToDoNotes);
}

CReportSettingsDuplicatesRulesPage::CReportSettingsDuplicatesRulesPage() : CPropertyPage(IDD_DUPLICATES_RULES) {}

void CReportSettingsDuplicatesRulesPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    Platform::DDX_Check(pDX, IDC_DUPLICATES_FIRST_EXIST, m_bFirstNamesMustExist);
    Platform::DDX_Check(pDX, IDC_DUPLICATES_LAST_EXIST, m_bLastNamesMustExist);
    Platform::DDX_Check(pDX, IDC_DUPLICATES_ALL_FIRST, m_bAllFirstNamesMustMatch);
    Platform::DDX_Check(pDX, IDC_DUPLICATES_ALL_LAST, m_bAllLastNamesMustMatch);
    Platform::DDX_Check(pDX, IDC_DUPLICATES_EXACT, m_bExactSpelling);
    Platform::DDX_Check(pDX, IDC_DUPLICATES_PARENTS, m_bParentsMustMatch);
    Platform::DDX_Check(pDX, IDC_DUPLICATES_BIRTH_EXIST, m_bBirthDatesMustExist);
    Platform::DDX_Check(pDX, IDC_DUPLICATES_DEATH_EXIST, m_bDeathDatesMustExist);
    Platform::DDX_Check(pDX, IDC_DUPLICATES_BIRTH_PLACE, m_bBirthPlacesMustMatch);
    Platform::DDX_Text(pDX, IDC_DUPLICATES_DAYS, m_nDayTolerance);
    Platform::DDV_MinMaxInt(pDX, m_nDayTolerance, 0, 10000);
    Platform::DDX_Text(pDX, IDC_DUPLICATES_YEARS, m_nAboutYearTolerance);
    Platform::DDV_MinMaxInt(pDX, m_nAboutYearTolerance, 0, 1000);
}

} // namespace Tolvhus
