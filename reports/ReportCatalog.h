// The catalog: one table row per selected person with the columns the user
// chose, sorted on the first three included columns.
#pragma once

#include "reports/Report.h"
#include "reports/ReportColumns.h"

namespace Tolvhus {

class CLanguage;
class CLayoutTable;
class CPerson;

class CReportCatalog : public CReport {
public:
    // The column kinds.
    enum : int32_t {
        ColumnReferenceNumber = 0,
        ColumnTitle = 1,
        ColumnGivenNames = 2,
        ColumnSurname = 3,
        ColumnOccupation = 4,
        ColumnBirthDate = 5,
        ColumnBirthPlace = 6,
        ColumnBirthSource = 7,
        ColumnDeathDate = 8,
        ColumnDeathPlace = 9,
        ColumnDeathSource = 10,
        ColumnCauseOfDeath = 11,
        ColumnAge = 12,
        ColumnFather = 13,
        ColumnMother = 14,
        ColumnSex = 15,
        ColumnLastChanged = 16,
        ColumnBurialDate = 17,
        ColumnBurialPlace = 18,
        ColumnBurialSource = 19,
    };

    CReportCatalog();

    bool EditProperties() override;
    void LoadSettings(const QString& identity) override;
    void SaveSettings() override;
    void Build(CLayout* layout, CPersons* selected) override;

    // One cell: the person's text of the column kind as a paragraph that
    // wraps only when the column is multiline.
    void WriteCell(CLayoutTable* table, int32_t row, int32_t column, const CPerson* person, int32_t kind,
                   const CLanguage& language, bool multiline) const;
    // The person sort key of a column kind (a kind outside 0 to 19 is 0's).
    static int32_t GetSortKey(int32_t kind);

    CReportColumns& GetColumns() { return m_columns; }
    const CReportColumns& GetColumns() const { return m_columns; }

private:
    CReportColumns m_columns;
};

} // namespace Tolvhus
