/*
 * Shows the remarks of the archive check in a tree view used as a flat table. The model holds the
 * rows and, at the same index, the text of each row's person, both in sorted order. New contents
 * pass through the model's SetRows, which sorts them and resets the view, so row numbers and the
 * selection do not outlast it. ReplaceRowsOf therefore notes the selection first and restores it
 * afterwards.
 */
#include "tools/ConsistencyResultList.h"

#include "model/Event.h"
#include "model/Family.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "platform/Collation.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QResizeEvent>

#include <algorithm>
#include <numeric>

namespace Tolvhus {

// A null person gives an empty text, and rows without a person are sorted by that.
QString ConsistencyPersonText(const CPerson* person)
{
    // Minimum citation quality 4: every event counts.
    return person ? person->GetDisplayNameWithDates(4).ToString() : QString();
}

// Declares no signals or slots and emits only inherited signals, so it does without Q_OBJECT and
// can stay in this source file.
class CConsistencyResultModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent is one of the rows, and rows have no children; this is what keeps the
        // tree flat.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(m_rows.size()))
            return {};
        return index.column() == 0 ? m_names[size_t(index.row())] : m_rows[size_t(index.row())].m_strRemark;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1)
            return {};
        return m_titles[section];
    }

    void SetTitles(const QString& person, const QString& remark)
    {
        m_titles[0] = person;
        m_titles[1] = remark;
        emit headerDataChanged(Qt::Horizontal, 0, 1);
    }

    // Sorts the rows by the persons' names with the locale's collation; each
    // person's name is made and compared as one text.
    void SetRows(ConsistencyRows rows)
    {
        // From here to endResetModel the arrays do not match what the view knows. The reset makes
        // attached views drop all their indexes.
        beginResetModel();
        // Each different person gets a number at its first row, and its text is made once however
        // many rows it has. Rows of C, A, C, B give C = 0, A = 1, B = 2.
        QHash<const CPerson*, int> rank;
        std::vector<const CPerson*> persons;
        std::vector<QString> names;
        for (const CConsistencyRow& row : rows) {
            if (!rank.contains(row.m_pPerson)) {
                rank.insert(row.m_pPerson, int(persons.size()));
                persons.push_back(row.m_pPerson);
                names.push_back(ConsistencyPersonText(row.m_pPerson));
            }
        }
        // Sorts the persons' numbers instead of the rows, so the slow collation runs per pair of
        // persons, not per pair of remarks. For C, A, B the order becomes {1, 2, 0}.
        std::vector<int> order(persons.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return Platform::WcsColl(names[size_t(a)], names[size_t(b)]) < 0; });
        // Turns the order round, from "which person stands at place i" to "at which place does
        // person n stand": {1, 2, 0} becomes {2, 0, 1}, so C with number 0 comes to place 2.
        std::vector<int> position(persons.size());
        for (size_t i = 0; i < order.size(); ++i)
            position[size_t(order[i])] = int(i);
        std::vector<size_t> rowOrder(rows.size());
        std::iota(rowOrder.begin(), rowOrder.end(), size_t(0));
        // Compares plain numbers. Being stable, it keeps one person's remarks in the order they
        // came in. Two persons with equal names have different places, so their rows do not mix.
        std::stable_sort(rowOrder.begin(), rowOrder.end(), [&](size_t a, size_t b) {
            return position[size_t(rank.value(rows[a].m_pPerson))] < position[size_t(rank.value(rows[b].m_pPerson))];
        });
        m_rows.clear();
        m_rows.reserve(rows.size());
        m_names.clear();
        m_names.reserve(rows.size());
        for (size_t i : rowOrder) {
            // The name is looked up before the next line moves the row away. rowOrder holds each
            // index once, so no row is moved twice.
            m_names.push_back(names[size_t(rank.value(rows[i].m_pPerson))]);
            m_rows.push_back(std::move(rows[i]));
        }
        endResetModel();
    }

    ConsistencyRows m_rows;
    // Runs parallel to m_rows: the same index means the same row, so a bounds check on one covers
    // both.
    std::vector<QString> m_names;
    QString m_titles[2];
};

CConsistencyResultList::CConsistencyResultList(QWidget* parent)
    : QTreeView(parent), m_pModel(std::make_unique<CConsistencyResultModel>())
{
    setModel(m_pModel.get());
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets the view measure one row and take its height for all, which matters with very many
    // rows.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
    connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit RowActivated();
    });
}

CConsistencyResultList::~CConsistencyResultList()
{
    // The model is a member and is destroyed before the QTreeView part, so the view lets go of it
    // first. The destructor has to stand in this file, because the header only declares the model
    // class and unique_ptr needs the whole type to delete it.
    setModel(nullptr);
}

void CConsistencyResultList::Initialize(const QString& personTitle, const QString& remarkTitle)
{
    m_pModel->SetRows({});
    m_pModel->SetTitles(personTitle, remarkTitle);
    // Half the visible width, but at least 20: a viewport of 800 gives 400, one of 30 gives 20
    // instead of 15. The last column stretches over the rest.
    setColumnWidth(0, std::max(viewport()->width() / 2, 20));
}

void CConsistencyResultList::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    // A change of height alone leaves the column as it is, so a width the user has dragged
    // survives it.
    if (event->oldSize().width() != event->size().width())
        setColumnWidth(0, std::max(viewport()->width() / 2, 20));
}

void CConsistencyResultList::SetRows(ConsistencyRows rows)
{
    m_pModel->SetRows(std::move(rows));
}

void CConsistencyResultList::DeleteAllRows()
{
    m_pModel->SetRows({});
}

namespace {

// Only looks the pointer up in the lists of the person and of the person's own families and does
// not read the event itself, because the event may already be deleted.
bool OwnsEvent(const CPerson* person, const CEvent* event)
{
    if (person->GetEvents().Contains(const_cast<CEvent*>(event)))
        return true;
    if (const CFamilies* own = person->GetOwnFamilies()) {
        for (const CFamily* family : *own) {
            if (family && family->GetEvents().Contains(const_cast<CEvent*>(event)))
                return true;
        }
    }
    return false;
}

} // namespace

void CConsistencyResultList::ReplaceRowsOf(CPerson* person, ConsistencyRows rows)
{
    // Both are taken before the rows change: the person to find again, and the row number in case
    // that person has no rows left.
    const int selected = GetSelectedRow();
    const CPerson* selectedPerson = GetPersonAt(selected);
    ConsistencyRows all;
    all.reserve(m_pModel->m_rows.size() + rows.size());
    // The kept rows are moved out of the model's own array, which is left with emptied rows until
    // SetRows below replaces it. Nothing in between may make the view read them.
    for (CConsistencyRow& row : m_pModel->m_rows) {
        if (row.m_pPerson == person)
            continue;
        // The edited person's dialog may have deleted a family event that
        // the partner's rows name.
        if (row.m_pEvent && row.m_pPerson && !OwnsEvent(row.m_pPerson, row.m_pEvent))
            row.m_pEvent = nullptr;
        if (row.m_pMultimedia && row.m_pPerson && !row.m_pPerson->GetMultimedias().Contains(row.m_pMultimedia))
            row.m_pMultimedia = nullptr;
        all.push_back(std::move(row));
    }
    // Their place in the array does not matter, since SetRows sorts them in by name.
    for (CConsistencyRow& row : rows)
        all.push_back(std::move(row));
    m_pModel->SetRows(std::move(all));
    // Finds the first row of that person, which need not be the remark that was selected before.
    for (int i = 0; i < GetRowCount(); ++i) {
        if (GetPersonAt(i) == selectedPerson) {
            SelectRow(i);
            return;
        }
    }
    // Otherwise the old row number is used, kept within the list: 7 with five rows gives 4, and -1
    // for no selection gives 0.
    if (GetRowCount() > 0)
        SelectRow(std::min(std::max(selected, 0), GetRowCount() - 1));
}

int CConsistencyResultList::GetRowCount() const
{
    return int(m_pModel->m_rows.size());
}

const ConsistencyRows& CConsistencyResultList::GetRows() const
{
    return m_pModel->m_rows;
}

CPerson* CConsistencyResultList::GetPersonAt(int row) const
{
    // Any row outside the list gives null, including the -1 of GetSelectedRow, which ReplaceRowsOf
    // passes on unchecked.
    return row >= 0 && row < GetRowCount() ? m_pModel->m_rows[size_t(row)].m_pPerson : nullptr;
}

QString CConsistencyResultList::GetPersonText(int row) const
{
    return row >= 0 && row < GetRowCount() ? m_pModel->m_names[size_t(row)] : QString();
}

QString CConsistencyResultList::GetRowText(int row) const
{
    return row >= 0 && row < GetRowCount() ? m_pModel->m_rows[size_t(row)].m_strRemark : QString();
}

CEvent* CConsistencyResultList::GetRowEvent(int row) const
{
    return row >= 0 && row < GetRowCount() ? m_pModel->m_rows[size_t(row)].m_pEvent : nullptr;
}

CMultimedia* CConsistencyResultList::GetRowMultimedia(int row) const
{
    return row >= 0 && row < GetRowCount() ? m_pModel->m_rows[size_t(row)].m_pMultimedia : nullptr;
}

int CConsistencyResultList::GetSelectedRow() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CConsistencyResultList::SelectRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        return;
    const QModelIndex index = m_pModel->index(row, 0);
    // Moves the current index together with the selection, so the arrow keys go on from this row.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

} // namespace Tolvhus
