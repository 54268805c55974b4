// The duplicates report's own pages of its properties sheet: what it shows
// under each pair, and the rules by which two persons count as a pair.
#pragma once

#include "platform/PropertySheet.h"

#include <cstdint>

namespace Tolvhus {

class CReportSettingsDuplicatesContentsPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportSettingsDuplicatesContentsPage();
    bool GetShowPersonalNotes() const { return m_bShowPersonalNotes == 1; }
    void SetShowPersonalNotes(bool on) { m_bShowPersonalNotes = on ? 1 : 0; }
    bool GetShowToDoNotes() const { return m_bShowToDoNotes == 1; }
    void SetShowToDoNotes(bool on) { m_bShowToDoNotes = on ? 1 : 0; }

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    int m_bShowPersonalNotes = 0;
    int m_bShowToDoNotes = 0;
};

class CReportSettingsDuplicatesRulesPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportSettingsDuplicatesRulesPage();
    bool GetFirstNamesMustExist() const { return m_bFirstNamesMustExist != 0; }
    void SetFirstNamesMustExist(bool on) { m_bFirstNamesMustExist = on ? 1 : 0; }
    bool GetLastNamesMustExist() const { return m_bLastNamesMustExist != 0; }
    void SetLastNamesMustExist(bool on) { m_bLastNamesMustExist = on ? 1 : 0; }
    bool GetAllFirstNamesMustMatch() const { return m_bAllFirstNamesMustMatch != 0; }
    void SetAllFirstNamesMustMatch(bool on) { m_bAllFirstNamesMustMatch = on ? 1 : 0; }
    bool GetAllLastNamesMustMatch() const { return m_bAllLastNamesMustMatch != 0; }
    void SetAllLastNamesMustMatch(bool on) { m_bAllLastNamesMustMatch = on ? 1 : 0; }
    bool GetExactSpelling() const { return m_bExactSpelling != 0; }
    void SetExactSpelling(bool on) { m_bExactSpelling = on ? 1 : 0; }
    bool GetParentsMustMatch() const { return m_bParentsMustMatch != 0; }
    void SetParentsMustMatch(bool on) { m_bParentsMustMatch = on ? 1 : 0; }
    bool GetBirthDatesMustExist() const { return m_bBirthDatesMustExist != 0; }
    void SetBirthDatesMustExist(bool on) { m_bBirthDatesMustExist = on ? 1 : 0; }
    bool GetDeathDatesMustExist() const { return m_bDeathDatesMustExist != 0; }
    void SetDeathDatesMustExist(bool on) { m_bDeathDatesMustExist = on ? 1 : 0; }
    bool GetBirthPlacesMustMatch() const { return m_bBirthPlacesMustMatch != 0; }
    void SetBirthPlacesMustMatch(bool on) { m_bBirthPlacesMustMatch = on ? 1 : 0; }
    int32_t GetDayTolerance() const { return m_nDayTolerance; }
    void SetDayTolerance(int32_t days) { m_nDayTolerance = days; }
    int32_t GetAboutYearTolerance() const { return m_nAboutYearTolerance; }
    void SetAboutYearTolerance(int32_t years) { m_nAboutYearTolerance = years; }

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    int m_bFirstNamesMustExist = 0;
    int m_bLastNamesMustExist = 0;
    int m_bAllFirstNamesMustMatch = 0;
    int m_bAllLastNamesMustMatch = 0;
    int m_bExactSpelling = 0;
    int m_bParentsMustMatch = 0;
    int m_bBirthDatesMustExist = 0;
    int m_bDeathDatesMustExist = 0;
    int m_bBirthPlacesMustMatch = 0;
    int32_t m_nDayTolerance = 0;
    int32_t m_nAboutYearTolerance = 0;
};

} // namespace Tolvhus
