// The duplicates report: pairs of persons of the archive that may be one
// person entered twice, found through buckets of their name words and
// compared by names, dates, birth places and parents under the report's
// rules; optionally with both persons' notes and to-do notes.
#pragma once

#include "reports/Report.h"
#include "reports/ReportDuplicatesOptions.h"

#include "foundation/Array.h"

#include <memory>

namespace Tolvhus {

class CAVLTree;
class CDate;
class CLayoutTable;
class CPerson;
class CStrings;

class CReportDuplicates : public CReport, public CReportDuplicatesOptions {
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

private:
    CStrings GetGivenWords(const CPerson* person) const;
    CStrings GetSurnameWords(const CPerson* person) const;
    bool ParentsMatch(const CPerson* a, const CPerson* b) const;
    // IsMatch with the other's particulars at hand.
    bool ParticularsMatch(const CStrings& given, const CStrings& surnames, const CDate& birth,
                          const QString& birthPlace, const CDate& death, const Particulars& other) const;
    // The words, dates and birth place of a person: kept for the build under
    // way, else worked out into `fresh`.
    const Particulars& ParticularsOfOther(const CPerson* other, Particulars& fresh) const;

    // The pairs found so far, either way round, for the build under way.
    struct PairSet;
    std::unique_ptr<PairSet> m_pFound;
};

// The text when it has at most n characters, else its first n and "...".
QString TruncateText(const QString& text, int32_t n);

} // namespace Tolvhus
