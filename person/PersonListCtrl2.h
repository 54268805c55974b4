// CPersonListCtrl2: rows that each pair a person with a remark (the archive
// check's findings, the users of a place, source or picture), optionally
// with the event or the picture or link the remark is about. Column 0 shows
// the person as the catalog does, column 1 the remark; a header click sorts
// by that column, and the two columns always share the control's width.
// Sorting reorders what the list shows, never the rows themselves.
#pragma once

#include "app/PersonCell.h"
#include "app/controls/ListViewTheme.h"
#include "app/controls/SingleSelectionListView.h"
#include "foundation/Strings.h"
#include "model/Collections.h"
#include "model/Persons.h"

#include <QList>

namespace Tolvhus {

class CEvent;
class CMultimedia;
class CPerson;

class CPersonListCtrl2 : public CSingleSelectionListView {
    Q_OBJECT
public:
    explicit CPersonListCtrl2(QWidget* parent = nullptr);
    ~CPersonListCtrl2() override;

    // No rows, two left-aligned columns of half the client width each, the
    // symbol slots, sorting ascending.
    void Initialize(const QString& title0, const QString& title1, bool showBookmark, bool showRelation, bool showSex);
    // A row for the person (nothing for null), at the end.
    void AddRow(CPerson* person, const QString& remark, CEvent* event, CMultimedia* multimedia);
    void DeleteAllRows();

    // By the index the list shows now; null or empty beyond the rows.
    CPerson* GetPersonAt(int index) const;
    CEvent* GetRowEvent(int index) const;
    CMultimedia* GetRowMultimedia(int index) const;
    QString GetRowText(int index) const;
    CPerson* GetSelectedPerson() const;

    // Lays the columns out again (after showing or resizing the list).
    void RefreshLayout() { FitColumns(); }

    // A header click: sorts by the column.
    void SortByColumn(int column);
    int GetSortColumn() const { return m_nSortColumn; }
    bool IsSortAscending() const { return m_bSortAscending; }
    // Compares two rows by the sort column's text, without regard to case.
    int CompareRows(int row1, int row2) const;

    void DrawCell(QPainter* painter, int row, int column, const QRect& cell) const override;

private:
    int RowOf(int index) const;

    CListViewTheme m_theme;
    CPersonCellSlots m_slots;
    CPersons m_persons;
    CStrings m_remarks;
    CEvents m_events;
    CMultimedias m_multimedias;
    QList<int> m_order; // the row shown at each list index
    bool m_bSortAscending = true;
    int m_nSortColumn = 0;
};

} // namespace Tolvhus
