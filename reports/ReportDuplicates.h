// The duplicates report: pairs of persons of the archive that may be one
// person entered twice, found through buckets of their name words and
// compared by names, dates, birth places and parents under the report's
// rules; optionally with both persons' notes and to-do notes.
#pragma once

#include "reports/Report.h"

#include "foundation/Array.h"

#include <memory>

namespace Tolvhus {

class CAVLTree;
class CDate;
class CLayoutTable;
class CPerson;
class CStrings;

class CReportDuplicates : public CReport {
public:
    struct CDuplicate {
        CPerson* m_pFirst = nullptr;  // not owned
        CPerson* m_pSecond = nullptr; // not owned
    };
    using CDuplicateArray = CArray<CDuplicate>;
    // What the comparison uses of a person.
    struct Particulars;

    CReportDuplicates();
    ~CReportDuplicates() override;

    bool EditProperties() override;
    void LoadSettings(const QString& identity) override;
    void SaveSettings() override;
    bool DeleteSettings() override;
    void Build(CLayout* layout, CPersons* selected) override;

    bool IsCandidate(const CPerson* person) const;
    // Adds the pairs of the person with the matching persons of the list
    // that are not yet among the pairs.
    void FindDuplicatesOf(CPerson* person, const CPersons& others, CDuplicateArray& pairs);
    bool IsMatch(const CStrings& given, const CStrings& surnames, const CDate& birth, const QString& birthPlace,
                 const CDate& death, const CPerson* other) const;
    bool DatesMatch(const CDate& a, const CDate& b) const;
    void WriteNotesRows(CLayoutTable* table, int32_t& row, const CPerson* first, const CPerson* second) const;
    void WriteToDoRows(CLayoutTable* table, int32_t& row, const CPerson* first, const CPerson* second) const;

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
    void SetDayTolerance(int32_t days) { m_nDayTolerance = days; }
    int32_t GetAboutYearTolerance() const { return m_nAboutYearTolerance; }
    void SetAboutYearTolerance(int32_t years) { m_nAboutYearTolerance = years; }

private:
    CStrings GetGivenWords(const CPerson* person) const;
    CStrings GetSurnameWords(const CPerson* person) const;
    bool ParentsMatch(const CPerson* a, const CPerson* b) const;
    // The words, dates and birth place of a person: kept for the build under
    // way, else worked out into `fresh`.
    const Particulars& ParticularsOfOther(const CPerson* other, Particulars& fresh) const;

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
    int32_t m_nAboutYearTolerance = 10;

    // The pairs found so far, either way round, for the build under way.
    struct PairSet;
    std::unique_ptr<PairSet> m_pFound;
};

// The text when it has at most n characters, else its first n and "...".
QString TruncateText(const QString& text, int32_t n);

} // namespace Tolvhus
