// What the duplicates report shows under each pair and the rules by which
// two persons count as a pair: held by the report and edited on its
// contents and rules pages.
#pragma once

#include <cstdint>

namespace Tolvhus {

class CReportSettingsDuplicatesContentsPage;
class CReportSettingsDuplicatesRulesPage;

// Switches are kept as bytes that the setters store as 0 or 1, while the getters take any nonzero
// byte as on. Nothing here ties one switch to another, so every combination can be set, and what
// the combinations mean is up to the report that inherits this class.
class CReportDuplicatesOptions {
public:
    bool GetShowPersonalNotes() const { return m_bShowPersonalNotes != 0; }
    void SetShowPersonalNotes(bool on) { m_bShowPersonalNotes = on ? 1 : 0; }
    bool GetShowToDoNotes() const { return m_bShowToDoNotes != 0; }
    void SetShowToDoNotes(bool on) { m_bShowToDoNotes = on ? 1 : 0; }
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
    // Stores the value as given. The range of 0 to 10000 is checked on the rules page, so other
    // callers have to keep to it themselves.
    void SetDayTolerance(int32_t days) { m_nDayTolerance = days; }
    int32_t GetAboutYearTolerance() const { return m_nAboutYearTolerance; }
    void SetAboutYearTolerance(int32_t years) { m_nAboutYearTolerance = years; }

protected:
    // The two pages hand the fields themselves to the data exchange instead of going through the
    // setters, so a change to a field's name or type has to be followed there.
    friend class CReportSettingsDuplicatesContentsPage;
    friend class CReportSettingsDuplicatesRulesPage;

    // With these defaults first names, last names and birth dates must exist and all name words
    // must match, while death dates, parents and birth places are not demanded.
    uint8_t m_bShowPersonalNotes = 0;
    uint8_t m_bShowToDoNotes = 0;
    uint8_t m_bFirstNamesMustExist = 1;
    uint8_t m_bLastNamesMustExist = 1;
    uint8_t m_bAllFirstNamesMustMatch = 1;
    uint8_t m_bAllLastNamesMustMatch = 1;
    uint8_t m_bExactSpelling = 0;
    uint8_t m_bParentsMustMatch = 0;
    uint8_t m_bBirthDatesMustExist = 1;
    uint8_t m_bDeathDatesMustExist = 0;
    uint8_t m_bBirthPlacesMustMatch = 0;
    int32_t m_nDayTolerance = 0;
    // In years, unlike the tolerance above, which is in days; the rules page accepts 0 to 1000.
    int32_t m_nAboutYearTolerance = 10;
};

} // namespace Tolvhus
