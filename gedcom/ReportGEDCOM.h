// The comparison of the open archive with a GEDCOM file, as a report: a
// small wizard before every build asks whether to list the differences or
// the similarities and for the file; the build reads the file into scratch
// records that never join the archive, compares their persons with the
// archive's and lays out a two-column table, the archive on the left and the
// file on the right. The scratch records are freed at the end of every
// build, whatever its outcome; the archive is only read.
#pragma once

#include "reports/Report.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Tolvhus {

class CEvent;
class CLayoutTable;
class CPerson;
class FamilyArchive;

class CReportGEDCOM : public CReport {
public:
    // The kinds of comparison.
    enum : int32_t { CheckDifferences = 0, CheckSimilarities = 1 };

    CReportGEDCOM();
    ~CReportGEDCOM() override;

    bool EditProperties() override;
    void LoadSettings(const QString& identity) override;
    void SaveSettings() override;
    // The wizard and the file dialog; false when either was cancelled.
    bool PrepareBuild() override;
    void Build(CLayout* layout, CPersons* selected) override;

    int32_t GetCheck() const { return m_nCheck; }
    void SetCheck(int32_t check) { m_nCheck = check == CheckSimilarities ? CheckSimilarities : CheckDifferences; }
    const QString& GetFileName() const { return m_strFileName; }
    void SetFileName(const QString& path) { m_strFileName = path; }
    bool GetMatchYears() const { return m_bMatchYears != 0; }
    void SetMatchYears(bool on) { m_bMatchYears = on ? 1 : 0; }
    int32_t GetYearTolerance() const { return m_nYearTolerance; }
    void SetYearTolerance(int32_t years) { m_nYearTolerance = years; }
    bool GetMatchParents() const { return m_bMatchParents != 0; }
    void SetMatchParents(bool on) { m_bMatchParents = on ? 1 : 0; }

    // Whether scratch records of a build are alive (only during a build).
    bool HasScratchRecords() const { return m_pScratch != nullptr; }

    // An archive person and a file person count as the same when their
    // names, reference number, title, occupations, personal notes (blanks
    // aside), parents' names and events agree.
    static bool PersonsEqual(const CPerson* archive, const CPerson* file);
    // Text, date, place, citation with its quotation, and note (blanks
    // aside); the event type is not compared.
    static bool EventsEqual(const CEvent* a, const CEvent* b);
    // The year test of the similarities: exact birth years (else exact death
    // years) no further apart than the tolerance.
    bool YearsMatch(const CPerson* a, const CPerson* b) const;
    // At least one common given-name key and one common surname key.
    static bool NamesMatch(const CPerson* a, const CPerson* b);

    // For each archive person in order, the file person it matched (null:
    // none): each archive person takes the first file person not yet taken
    // that PersonsEqual accepts, in the file's order. Persons with other
    // names are never compared. Stops early when `cancelled` says so.
    static std::vector<CPerson*> MatchPersons(const CPersons& archive, const CPersons& file,
                                              const std::function<bool(uint32_t)>& cancelled);

    // The open-file dialog of the comparison, given the stored name; tests
    // answer it. Empty when cancelled.
    using FilePrompt = std::function<QString(QWidget* parent, const QString& proposed)>;
    static void SetFilePrompt(FilePrompt prompt);

private:
    // The head of both comparison tables: the column captions, the kind's
    // texts and a blank row.
    CLayoutTable* NewComparisonTable(const QString& archiveText, const QString& fileText) const;
    CLayoutTable* BuildDifferences(CPersons& archive, CPersons& file);
    CLayoutTable* BuildSimilarities(CPersons& archive, CPersons& file);

    int32_t m_nCheck = CheckDifferences;
    QString m_strFileName;
    uint8_t m_bMatchYears = 1;
    int32_t m_nYearTolerance = 5;
    uint8_t m_bMatchParents = 0;
    // The records read from the file, during a build only.
    std::unique_ptr<FamilyArchive> m_pScratch;
};

} // namespace Tolvhus
