// The person list of the catalog: a virtual report list of nine columns over
// its own sorted copy of person pointers. Only the visible cells are built and
// drawn, each from the person record at paint time, so the list stays fast
// with any number of persons. It sorts by a clicked column (ascending only),
// fits a column to its content on a divider double-click, finds rows by the
// typed beginning of a name and opens the person context menu.
#pragma once

#include "app/controls/ListViewTheme.h"
#include "app/controls/SingleSelectionListView.h"
#include "foundation/RichText.h"
#include "model/Persons.h"

#include <cstdint>
#include <functional>

class QTimer;

namespace Tolvhus {

namespace Platform {
class CCommandActions;
}

class CPerson;

// The three symbol slots of the person lists (section Catalog).
extern bool g_bCatalogShowBookmark;
extern bool g_bCatalogShowRelation;
extern bool g_bCatalogShowSex;

// A value the store does not hold keeps the value in memory.
void LoadCatalogSettings();
void SaveCatalogSettings();
// The three slots back to their defaults.
void ResetCatalogSettings();

// The catalog's columns, and the sort-key kind a click on a header position
// sorts by.
enum CatalogColumn : int {
    CatalogColumnName = 0,
    CatalogColumnReference = 1,
    CatalogColumnBirthDate = 2,
    CatalogColumnBirthPlace = 3,
    CatalogColumnDeathDate = 4,
    CatalogColumnDeathPlace = 5,
    CatalogColumnTitle = 6,
    CatalogColumnOccupation = 7,
    CatalogColumnLastChanged = 8,
};
inline constexpr int kCatalogColumns = 9;
int32_t CatalogColumnSortKey(int column);

// The text of one cell; empty for a column outside 0..8 or no person.
CText MakeCatalogCellText(int column, const CPerson* person);

// The person's name with life years or birth date as the person
// identification setting says (no requirement on the sources' quality), as
// the catalog's first column and the status bar show it.
CText CatalogPersonName(const CPerson& person);

// No column can be narrower than this: twice the scroll bar's width.
int GetCatalogMinimumColumnWidth();

class CCatalogListCtrl : public CSingleSelectionListView {
    Q_OBJECT
public:

    explicit CCatalogListCtrl(QWidget* parent = nullptr);
    ~CCatalogListCtrl() override;

    // The main person, asked when the relation symbol is drawn.
    void SetMainPersonSource(std::function<const CPerson*()> source) { m_mainPerson = std::move(source); }
    // The actions the context menu's commands run through (the main window's).
    void SetCommandActions(Platform::CCommandActions* actions) { m_pActions = actions; }

    // Columns: appends one with its title and width.
    void InsertCatalogColumn(int column, const QString& title, int width);
    // No column gets narrower than the minimum.
    void SetColumnWidth(int column, int width);

    // Rows: the list shows a copy of the persons (SetPersons) or takes over
    // their list, leaving it empty (TakePersons). A long list comes into
    // view in steps of rows, the event loop running between them, since the
    // view lays out every row it shows at each step: FillFinished tells when
    // the last row is in. Rows are never changed, selected or sorted while
    // some are missing: any of that first shows all rows at once.
    void SetPersons(const CPersons& persons);
    void TakePersons(CPersons& persons);
    bool IsFilling() const { return GetItemCount() < int(m_persons.GetCount()); }
    void FinishFill();
    // The rows a step adds (tests make it small).
    static int GetRowsAStep();
    static void SetRowsAStep(int rows);
    void InsertPerson(CPerson* person);
    void InsertPersonKeepSelection(CPerson* person);
    void UpdatePerson(CPerson* person);
    void RemovePerson(CPerson* person);
    void Resort();
    void SelectPerson(const CPerson* person);
    bool FindPerson(const CPerson* person, int& index) const;
    CPerson* GetSelectedPerson() const;
    int32_t GetSortKey() const { return m_persons.GetSortKind(); }
    const CPersons& GetPersons() const { return m_persons; }

    // The sort column shown by the header arrow; -1 before the first click.
    int GetSortColumn() const { return m_nSortColumn; }

    // Sorts by the column's key (ascending) and keeps the selected person.
    void SortByColumn(int column);
    // Type-ahead: the row of the first person from `start` whose name begins
    // with the text; -1 when none does.
    int FindItem(const QString& text, int start) const override;
    // Sets the column to the widest content of its rows (at least the minimum).
    void FitColumn(int column);
    // The width a cell's content needs.
    int MeasureCell(int column, const CPerson* person) const;

    // Draws one cell as the list shows it, in the row's draw state or the
    // given one.
    void DrawCell(QPainter* painter, int row, int column, const QRect& cell) const override;
    void DrawCell(QPainter* painter, int row, int column, const QRect& cell, int state) const;
    QString GetItemText(int row, int column) const override;

signals:
    // A fill in steps showed its last row (not sent for a fill done at once).
    void FillFinished();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The rows changed: the list shows the array afresh.
    void Reset();
    // Shows the first step of the rows of a new array, the rest following.
    void StartFill();
    void ContinueFill(uint32_t fill);
    void ScheduleStep(uint32_t fill);
    void UpdateSortArrow();

    CPersons m_persons;
    CListViewTheme m_theme;
    std::function<const CPerson*()> m_mainPerson;
    Platform::CCommandActions* m_pActions = nullptr;
    int m_nSortColumn = -1;
    // The number of the latest fill: a step of an earlier one does nothing.
    uint32_t m_nFill = 0;
    uint32_t m_nFillScheduled = 0;
    QTimer* m_pFillTimer = nullptr;
};

} // namespace Tolvhus
