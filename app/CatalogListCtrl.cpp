#include "app/CatalogListCtrl.h"

#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/PersonCell.h"
#include "foundation/Exception.h"
#include "foundation/Icons.h"
#include "foundation/Language.h"
#include "foundation/Registry.h"
#include "foundation/WaitCursor.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Person.h"
#include "model/PersonIdentification.h"
#include "model/PersonSettings.h"
#include "platform/Command.h"
#include "platform/PlatformIds.h"
#include "platform/ResourceScript.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace Tolvhus {

bool g_bCatalogShowBookmark = false;
bool g_bCatalogShowRelation = true;
bool g_bCatalogShowSex = true;

namespace {

const QString kCatalog = QStringLiteral("Catalog");

// No requirement on the quality of the sources behind the dates.
constexpr int32_t kAnyQuality = 4;

} // namespace

void LoadCatalogSettings()
{
    g_bCatalogShowBookmark = RegReadBool(kCatalog, MakeStringType(u"Bookmark"), g_bCatalogShowBookmark);
    g_bCatalogShowRelation = RegReadBool(kCatalog, MakeStringType(u"ShowRelationToMainPerson"), g_bCatalogShowRelation);
    g_bCatalogShowSex = RegReadBool(kCatalog, MakeStringType(u"Sex"), g_bCatalogShowSex);
}

void SaveCatalogSettings()
{
    RegWriteBool(kCatalog, MakeStringType(u"Bookmark"), g_bCatalogShowBookmark);
    RegWriteBool(kCatalog, MakeStringType(u"ShowRelationToMainPerson"), g_bCatalogShowRelation);
    RegWriteBool(kCatalog, MakeStringType(u"Sex"), g_bCatalogShowSex);
}

int32_t CatalogColumnSortKey(int column)
{
    static const int32_t keys[kCatalogColumns] = {
        SortByName,  SortByReferenceNumber, SortByBirthDate,  SortByBirthPlace,  SortByDeathDate,
        SortByDeathPlace, SortByTitle,      SortByOccupation, SortByLastChanged,
    };
    return column >= 0 && column < kCatalogColumns ? keys[column] : SortByName;
}

CText CatalogPersonName(const CPerson& person)
{
    return person.GetDisplayNameWithDates(kAnyQuality);
}

CText MakeCatalogCellText(int column, const CPerson* person)
{
    if (!person)
        return CText();
    CText text;
    switch (column) {
    case CatalogColumnName:
        return CatalogPersonName(*person);
    case CatalogColumnReference:
        text.SetText(person->GetReferenceNumber());
        break;
    case CatalogColumnBirthDate:
        text.SetText(person->GetEventDateText(EventBirth, CLanguage()));
        break;
    case CatalogColumnBirthPlace:
        text.SetText(person->GetEventPlaceDisplayName(EventBirth));
        break;
    case CatalogColumnDeathDate:
        text.SetText(person->GetEventDateText(EventDeath, CLanguage()));
        break;
    case CatalogColumnDeathPlace:
        text.SetText(person->GetEventPlaceDisplayName(EventDeath));
        break;
    case CatalogColumnTitle:
        text.SetText(person->GetTitle());
        break;
    case CatalogColumnOccupation:
        text.SetText(person->GetOccupations());
        break;
    case CatalogColumnLastChanged:
        text.SetText(person->GetLastChanged().Format(CLanguage()));
        break;
    default:
        break;
    }
    return text;
}

int GetMinimumColumnWidth()
{
    return 2 * QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// ------------------------------------------------------------------- model

// The rows are the list's own pointer array; nothing is stored per row.
class CCatalogListModel : public QAbstractTableModel {
public:
    explicit CCatalogListModel(CCatalogListCtrl* list) : QAbstractTableModel(list), m_pList(list) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_pList->m_persons.GetCount());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_titles.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return MakeCatalogCellText(index.column(), m_pList->m_persons.GetAt(index.row())).ToString();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
            return m_titles.at(section);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

    void InsertColumn(int column, const QString& title)
    {
        column = std::clamp<int>(column, 0, int(m_titles.size()));
        beginInsertColumns({}, column, column);
        m_titles.insert(column, title);
        endInsertColumns();
    }
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void RowsChanged() { emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1)); }

private:
    CCatalogListCtrl* m_pList;
    QStringList m_titles;
};

namespace {

class CCatalogDelegate : public QStyledItemDelegate {
public:
    explicit CCatalogDelegate(CCatalogListCtrl* list) : QStyledItemDelegate(list), m_pList(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_pList->DrawCell(painter, index.row(), index.column(), option.rect, m_pList->GetItemDrawState(index.row()));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return {size.width(), std::max(size.height(), GetIconHeight(1) + 2)};
    }

private:
    CCatalogListCtrl* m_pList;
};

} // namespace

// ------------------------------------------------------------------- list

CCatalogListCtrl::CCatalogListCtrl(QWidget* parent) : QTreeView(parent)
{
    m_pModel = new CCatalogListModel(this);
    setModel(m_pModel);
    setItemDelegate(new CCatalogDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setMinimumSectionSize(GetMinimumColumnWidth());
    m_theme.Open(this);

    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
    connect(header(), &QHeaderView::sectionHandleDoubleClicked, this, [this](int column) { FitColumn(column); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection&) {
                if (!selected.isEmpty())
                    emit RowSelected(selected.indexes().first().row());
            });
}

CCatalogListCtrl::~CCatalogListCtrl() = default;

void CCatalogListCtrl::InsertCatalogColumn(int column, const QString& title, int width)
{
    m_pModel->InsertColumn(column, title);
    SetColumnWidth(column, width);
}

int CCatalogListCtrl::GetColumnCount() const
{
    return m_pModel->columnCount();
}

int CCatalogListCtrl::GetColumnWidth(int column) const
{
    return column >= 0 && column < GetColumnCount() ? header()->sectionSize(column) : 0;
}

void CCatalogListCtrl::SetColumnWidth(int column, int width)
{
    if (column >= 0 && column < GetColumnCount())
        header()->resizeSection(column, std::max(width, GetMinimumColumnWidth()));
}

void CCatalogListCtrl::Reset()
{
    m_pModel->BeginReset();
    m_pModel->EndReset();
}

void CCatalogListCtrl::SetPersons(const CPersons& persons)
{
    m_pModel->BeginReset();
    m_persons.RemoveAll();
    m_persons.SetSize(2 * persons.GetCount());
    m_persons.SetSize(0);
    m_persons = persons;
    m_pModel->EndReset();
    viewport()->update();
}

void CCatalogListCtrl::InsertPerson(CPerson* person)
{
    if (!person)
        return;
    const int64_t at = m_persons.InsertSorted(person);
    Reset();
    SelectItem(int(at));
}

void CCatalogListCtrl::InsertPersonKeepSelection(CPerson* person)
{
    CPerson* selected = GetSelectedPerson();
    if (person)
        m_persons.InsertSorted(person);
    Reset();
    if (selected)
        SelectPerson(selected);
}

void CCatalogListCtrl::UpdatePerson(CPerson* person)
{
    CPerson* selected = GetSelectedPerson();
    const int64_t at = person ? m_persons.Find(person) : -1;
    if (at >= 0) {
        m_persons.RemoveAt(at);
        m_persons.InsertSorted(person);
    }
    Reset();
    if (selected)
        SelectPerson(selected);
    viewport()->update();
}

void CCatalogListCtrl::RemovePerson(CPerson* person)
{
    int selected = -1;
    const bool hasSelection = GetSelectedItem(selected);
    const int64_t at = person ? m_persons.Find(person) : -1;
    if (at < 0)
        return;
    {
        // The removal is a row removal for the view, not a reset, so that the
        // selection of the rows around it is not disturbed on the way.
        const QSignalBlocker block(selectionModel());
        m_pModel->BeginReset();
        m_persons.RemoveAt(at);
        m_pModel->EndReset();
    }
    if (hasSelection && at < selected)
        SelectItem(selected - 1);
    else if (hasSelection && at > selected)
        SelectItem(selected);
    // The removed person was the selected one: the caller chooses.
}

void CCatalogListCtrl::Resort()
{
    CWaitCursor wait;
    CPerson* selected = GetSelectedPerson();
    m_persons.Resort();
    Reset();
    if (selected)
        SelectPerson(selected);
}

void CCatalogListCtrl::SelectPerson(const CPerson* person)
{
    int index = 0;
    if (FindPerson(person, index))
        SelectItem(index);
}

bool CCatalogListCtrl::FindPerson(const CPerson* person, int& index) const
{
    index = 0;
    if (!person)
        return false;
    const int64_t at = m_persons.Find(person);
    if (at < 0)
        return false;
    index = int(at);
    return true;
}

CPerson* CCatalogListCtrl::GetSelectedPerson() const
{
    int row = 0;
    return GetSelectedItem(row) ? m_persons.GetAt(row) : nullptr;
}

bool CCatalogListCtrl::GetSelectedItem(int& index) const
{
    index = 0;
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return false;
    index = rows.first().row();
    return true;
}

void CCatalogListCtrl::SelectItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    const QModelIndex at = m_pModel->index(index, 0);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(at, QAbstractItemView::EnsureVisible);
}

void CCatalogListCtrl::ClearSelection()
{
    selectionModel()->clearSelection();
}

int CCatalogListCtrl::GetItemDrawState(int row) const
{
    if (!isEnabled())
        return DrawStateDisabled;
    if (selectionModel()->isRowSelected(row, {}))
        return hasFocus() ? DrawStateSelectedFocus : DrawStateSelectedNoFocus;
    return DrawStateNormal;
}

void CCatalogListCtrl::UpdateSortArrow()
{
    header()->setSortIndicatorShown(m_nSortColumn >= 0);
    if (m_nSortColumn >= 0)
        // The list is sorted ascending, shown by the up arrow: Qt's header
        // draws that arrow for its descending indicator.
        header()->setSortIndicator(m_nSortColumn, Qt::DescendingOrder);
}

void CCatalogListCtrl::SortByColumn(int column)
{
    try {
        CWaitCursor wait;
        CPerson* selected = GetSelectedPerson();
        m_persons.Sort(0, CatalogColumnSortKey(column));
        Reset();
        if (selected)
            SelectPerson(selected);
    } catch (const CException& e) {
        e.ReportError();
    }
    m_nSortColumn = column >= 0 && column < GetColumnCount() ? column : -1;
    UpdateSortArrow();
    viewport()->update();
}

int CCatalogListCtrl::FindItem(const QString& text, int start) const
{
    int64_t index = 0;
    return m_persons.FindByNamePrefix(text, start, index) ? int(index) : -1;
}

void CCatalogListCtrl::keyboardSearch(const QString& search)
{
    if (search.isEmpty())
        return;
    if (!m_typedTimer.isValid() || m_typedTimer.elapsed() > QApplication::keyboardInputInterval())
        m_strTyped.clear();
    m_typedTimer.start();
    m_strTyped += search;
    int start = 0;
    GetSelectedItem(start);
    const int row = FindItem(m_strTyped, start);
    if (row >= 0)
        SelectItem(row);
}

int CCatalogListCtrl::MeasureCell(int column, const CPerson* person) const
{
    const int w = GetIconWidth(1);
    int width = w / 4;
    if (column == 0)
        width += w * (int(g_bCatalogShowBookmark) + int(g_bCatalogShowRelation) + int(g_bCatalogShowSex));
    // The text as the cell draws it: its margin and the runs of the name in
    // their own attributes.
    return width + m_theme.MeasureRichText(font(), MakeCatalogCellText(column, person)) + 2;
}

void CCatalogListCtrl::FitColumn(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    CWaitCursor wait;
    int width = GetMinimumColumnWidth();
    for (const CPerson* person : m_persons) {
        if (person)
            width = std::max(width, MeasureCell(column, person));
    }
    header()->resizeSection(column, width);
}

void CCatalogListCtrl::DrawCell(QPainter* painter, int row, int column, const QRect& cell, int state) const
{
    const CPerson* person = m_persons.GetAt(row);
    if (!person)
        return;
    if (HasColourMarkFill(*person, state))
        painter->fillRect(cell, PersonMarkColour());
    else
        m_theme.DrawItemBackground(painter, kCatalogColumns, column, state, cell);
    const int w = GetIconWidth(1);
    int x = cell.left();
    if (column == 0)
        x = DrawPersonSlots(painter, *person, CatalogPersonCellSlots(), x, cell.top(),
                            m_mainPerson ? m_mainPerson() : nullptr);
    x += w / 4;
    m_theme.DrawRichText(painter, state, MakeCatalogCellText(column, person),
                         QRect(x, cell.top(), std::max(0, cell.right() - x + 1), cell.height()));
}

void CCatalogListCtrl::mousePressEvent(QMouseEvent* event)
{
    // A click beside the rows keeps the selection.
    if (!indexAt(event->position().toPoint()).isValid()) {
        setFocus();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void CCatalogListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid())
        emit RowDoubleClicked(at.row());
}

void CCatalogListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    const Platform::CMenuResource* menu = Platform::CResourceScripts::Instance().FindMenu(IDR_PERSON_CONTEXT_MENU);
    if (!menu || menu->m_items.isEmpty() || !m_pActions)
        return;
    QMenu popup(this);
    m_pActions->FillMenu(&popup, menu->m_items.first().m_items);
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(0, 0)) : event->globalPos();
    popup.exec(at);
}

} // namespace Tolvhus
