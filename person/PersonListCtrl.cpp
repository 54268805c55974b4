#include "person/PersonListCtrl.h"

#include "model/Person.h"
#include "model/Persons.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QTreeWidgetItem>

namespace Tolvhus {

namespace {
// Any citation quality shows its dates.
constexpr int32_t kAnyQuality = 4;
} // namespace

CPersonListCtrl::CPersonListCtrl(QWidget* parent) : CSingleSelectionListCtrl(parent)
{
    header()->setStretchLastSection(true);
}

void CPersonListCtrl::Reset(const QString& columnTitle, uint32_t displayOptions)
{
    clear();
    m_persons.clear();
    m_nDisplayOptions = displayOptions;
    if (!m_bHasColumn) {
        setColumnCount(1);
        setHeaderLabels({columnTitle});
        setHeaderHidden(false);
        m_bHasColumn = true;
    }
}

void CPersonListCtrl::SetPersons(const CPersons& persons)
{
    clear();
    m_persons.assign(persons.begin(), persons.end());
    QList<QTreeWidgetItem*> items;
    items.reserve(int(m_persons.size()));
    for (CPerson* person : m_persons) {
        auto* item = new QTreeWidgetItem;
        if (person)
            item->setText(0, person->GetDisplayNameWithDates(kAnyQuality).ToString());
        items << item;
    }
    addTopLevelItems(items);
}

CPerson* CPersonListCtrl::GetPersonAt(int row) const
{
    if (row < 0 || size_t(row) >= m_persons.size())
        return nullptr;
    return m_persons[size_t(row)];
}

CPerson* CPersonListCtrl::GetSelectedPerson() const
{
    int row = 0;
    return GetSelectedItem(row) ? GetPersonAt(row) : nullptr;
}

int CPersonListCtrl::FindPerson(const CPerson* person) const
{
    if (!person)
        return -1;
    for (size_t i = 0; i < m_persons.size(); ++i)
        if (m_persons[i] == person)
            return int(i);
    return -1;
}

void CPersonListCtrl::resizeEvent(QResizeEvent* event)
{
    CSingleSelectionListCtrl::resizeEvent(event);
    if (columnCount() == 1)
        setColumnWidth(0, viewport()->width());
}

} // namespace Tolvhus
