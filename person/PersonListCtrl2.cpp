/*
 * Lists persons with a remark, an event and a multimedia object each, sorted by a click on a
 * column header. AddRow appends to four parallel arrays, which sorting leaves alone; it rearranges
 * m_order, which maps a display index to a stored row. The row getters go through RowOf, whereas
 * CompareRows takes stored rows. Initialize must come before rows are added, since it empties the
 * list and inserts the columns.
 */
#include "person/PersonListCtrl2.h"

#include "foundation/Icons.h"
#include "model/InstalledArchive.h"
#include "model/Person.h"
#include "platform/Collation.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace Tolvhus {

namespace {

constexpr int32_t kAnyQuality = 4;

QString NameOf(const CPerson* person)
{
    return person ? person->GetDisplayNameWithDates(kAnyQuality).ToString() : QString();
}

} // namespace

CPersonListCtrl2::CPersonListCtrl2(QWidget* parent) : CSingleSelectionListView(parent)
{
    m_theme.Open(this);
    SetMinimumColumnWidth(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 3 / 2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // sectionClicked is emitted only for clickable sections, so this is what lets a header click
    // reach SortByColumn.
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
}

CPersonListCtrl2::~CPersonListCtrl2()
{
    m_theme.CloseHandle();
}

void CPersonListCtrl2::Initialize(const QString& title0, const QString& title1, bool showBookmark, bool showRelation,
                                  bool showSex)
{
    DeleteAllRows();
    m_slots = {showBookmark, showRelation, showSex};
    DeleteAllColumns();
    const int half = viewport()->width() / 2;
    InsertColumn(0, title0, half);
    InsertColumn(1, title1, half);
    m_bSortAscending = true;
}

void CPersonListCtrl2::AddRow(CPerson* person, const QString& remark, CEvent* event, CMultimedia* multimedia)
{
    // A null person adds nothing to any array, which keeps the four the same length.
    if (!person)
        return;
    // The selection is put back after the count changes; its display index stays right because the
    // new row goes last, whatever the present sort.
    int selected = -1;
    const bool hasSelection = GetSelectedItem(selected);
    const int row = int(m_persons.GetCount());
    m_persons.Add(person);
    m_remarks.Add(remark);
    m_events.Add(event);
    m_multimedias.Add(multimedia);
    m_order.append(row);
    SetItemCount(int(m_order.size()));
    if (hasSelection)
        SelectItem(selected);
}

void CPersonListCtrl2::DeleteAllRows()
{
    m_persons.RemoveAll();
    m_remarks.RemoveAll();
    m_events.RemoveAll();
    m_multimedias.RemoveAll();
    m_order.clear();
    SetItemCount(0);
    m_bSortAscending = true;
    ShowSortArrow(-1);
}

// Turns a display index into a stored row: with m_order {2, 0, 1}, index 0 gives row 2. -1 means
// outside the list.
int CPersonListCtrl2::RowOf(int index) const
{
    return index >= 0 && index < m_order.size() && index < GetItemCount() ? m_order.at(index) : -1;
}

CPerson* CPersonListCtrl2::GetPersonAt(int index) const
{
    const int row = RowOf(index);
    return row >= 0 ? m_persons.GetAt(row) : nullptr;
}

CEvent* CPersonListCtrl2::GetRowEvent(int index) const
{
    const int row = RowOf(index);
    return row >= 0 ? m_events.GetAt(row) : nullptr;
}

CMultimedia* CPersonListCtrl2::GetRowMultimedia(int index) const
{
    const int row = RowOf(index);
    return row >= 0 ? m_multimedias.GetAt(row) : nullptr;
}

QString CPersonListCtrl2::GetRowText(int index) const
{
    const int row = RowOf(index);
    return row >= 0 ? m_remarks.GetAt(row) : QString();
}

CPerson* CPersonListCtrl2::GetSelectedPerson() const
{
    int index = 0;
    return GetSelectedItem(index) ? GetPersonAt(index) : nullptr;
}

int CPersonListCtrl2::CompareRows(int row1, int row2) const
{
    const int count = int(m_persons.GetCount());
    if (row1 < 0 || row2 < 0 || row1 >= count || row2 >= count)
        return 0;
    int result = 0;
    if (m_nSortColumn == 0) {
        const CPerson* p1 = m_persons.GetAt(row1);
        const CPerson* p2 = m_persons.GetAt(row2);
        if (!p1 || !p2)
            return 0;
        result = Platform::WcsICmp(NameOf(p1), NameOf(p2));
    } else if (m_nSortColumn == 1) {
        result = Platform::WcsICmp(m_remarks.GetAt(row1), m_remarks.GetAt(row2));
    }
    // Negating leaves 0 as 0, so rows that tie also tie in descending order.
    return m_bSortAscending ? result : -result;
}

void CPersonListCtrl2::SortByColumn(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    CPerson* selected = GetSelectedPerson();
    // Remembered as a stored row, since the display index may mean another row after the sort.
    int selectedRow = -1;
    int index = 0;
    if (GetSelectedItem(index))
        selectedRow = RowOf(index);
    m_nSortColumn = column;
    // Stable, so ties keep their earlier order: sorting by name and then by remark leaves the
    // names in order within each remark.
    std::stable_sort(m_order.begin(), m_order.end(), [this](int a, int b) { return CompareRows(a, b) < 0; });
    RedrawItems();
    ShowSortArrow(column, m_bSortAscending);
    // Stored row 0, selected at index 0, is selected at index 1 once m_order becomes {2, 0, 1}.
    if (selected && selectedRow >= 0)
        SelectItem(int(m_order.indexOf(selectedRow)));
}

void CPersonListCtrl2::DrawCell(QPainter* painter, int row, int column, const QRect& cell) const
{
    const int state = GetItemDrawState(row);
    const int columns = GetColumnCount();
    if (column == 1) {
        m_theme.DrawItemBackground(painter, columns, column, state, cell);
        const int indent = GetIconWidth(1) / 3;
        m_theme.DrawItemText(painter, state, GetRowText(row), cell.adjusted(indent, 0, 0, 0));
        return;
    }
    // A column beyond the second has no person to draw and gets the background only.
    const CPerson* person = column == 0 ? GetPersonAt(row) : nullptr;
    if (!person) {
        m_theme.DrawItemBackground(painter, columns, column, state, cell);
        return;
    }
    DrawPersonCell(painter, m_theme, *person, cell, state, m_slots, GetMainPerson(), columns, column, 4);
}

} // namespace Tolvhus
