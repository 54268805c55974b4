/*
 * Keeps its rows in m_persons and tells the base list only how many there are; cells are drawn on
 * demand from that array. A change in the number of persons must therefore be followed by
 * SetItemCount, as the methods here do. Reset comes first, since it inserts the column.
 */
#include "person/PersonListCtrl.h"

#include "app/AppIds.h"
#include "foundation/Icons.h"
#include "model/InstalledArchive.h"
#include "model/Person.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>

namespace Tolvhus {

CPersonListCtrl::CPersonListCtrl(QWidget* parent) : CSingleSelectionListView(parent)
{
    m_theme.Open(this);
    // One and a half scroll bar widths in whole pixels: 17 gives 51 / 2 = 25.
    SetMinimumColumnWidth(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 3 / 2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CPersonListCtrl::~CPersonListCtrl()
{
    m_theme.CloseHandle();
}

void CPersonListCtrl::Reset(const QString& columnTitle, int noPersonIcon, bool showBookmark, bool showRelation,
                            bool showSex)
{
    m_nNoPersonIcon = noPersonIcon;
    m_slots = {showBookmark, showRelation, showSex};
    m_persons.RemoveAll();
    SetItemCount(0);
    // The title counts only while there is no column; later calls keep the column and its width.
    if (GetColumnCount() == 0)
        InsertColumn(0, columnTitle, viewport()->width());
}

void CPersonListCtrl::AddPerson(CPerson* person)
{
    m_persons.Add(person);
    SetItemCount(int(m_persons.GetCount()));
}

void CPersonListCtrl::SetPersons(const CPersons& persons)
{
    // m_persons is emptied before the argument is read, so the argument must not be this list's
    // own GetPersons().
    m_persons.RemoveAll();
    m_persons.SetSize(2 * persons.GetCount());
    m_persons.SetSize(0);
    m_persons = persons;
    SetItemCount(int(m_persons.GetCount()));
    FitColumns();
}

void CPersonListCtrl::RemoveAll()
{
    m_persons.RemoveAll();
    SetItemCount(0);
}

void CPersonListCtrl::RemoveAt(int row)
{
    if (row < 0 || row >= int(m_persons.GetCount()))
        return;
    m_persons.RemoveAt(row);
    const int count = int(m_persons.GetCount());
    SetItemCount(count);
    // Removing row 3 selects row 2, removing row 0 selects the new row 0; an emptied list gets no
    // selection call.
    if (count > 0)
        SelectItem(row > 0 ? row - 1 : 0);
}

CPerson* CPersonListCtrl::GetPersonAt(int row) const
{
    if (row < 0 || row >= GetItemCount() || row >= int(m_persons.GetCount()))
        return nullptr;
    return m_persons.GetAt(row);
}

CPerson* CPersonListCtrl::GetSelectedPerson() const
{
    int row = 0;
    return GetSelectedItem(row) ? GetPersonAt(row) : nullptr;
}

int CPersonListCtrl::FindPerson(const CPerson* person) const
{
    // Null means no person here, not a search for an empty row, even though rows may be null.
    if (!person)
        return -1;
    return int(m_persons.Find(person));
}

void CPersonListCtrl::DrawCell(QPainter* painter, int row, int column, const QRect& cell) const
{
    const int state = GetItemDrawState(row);
    if (column != 0) {
        m_theme.DrawItemBackground(painter, GetColumnCount(), column, state, cell);
        return;
    }
    const CPerson* person = GetPersonAt(row);
    if (!person) {
        m_theme.DrawItemBackground(painter, GetColumnCount(), column, state, cell);
        // An empty row still shows a man or woman icon when Reset chose one; NoPersonNone leaves
        // the bare background.
        if (m_nNoPersonIcon == NoPersonMan || m_nNoPersonIcon == NoPersonWoman)
            LoadIconOfClass(m_nNoPersonIcon == NoPersonMan ? IDI_MAN : IDI_WOMAN, 1)
                .paint(painter, QRect(cell.left(), cell.top(), GetIconWidth(1), GetIconHeight(1)));
        return;
    }
    DrawPersonCell(painter, m_theme, *person, cell, state, m_slots, GetMainPerson(), GetColumnCount(), column, 4);
}

int CPersonListCtrl::FindItem(const QString& text, int start) const
{
    int64_t index = 0;
    return m_persons.FindByNamePrefix(text, start, index) ? int(index) : -1;
}

} // namespace Tolvhus
