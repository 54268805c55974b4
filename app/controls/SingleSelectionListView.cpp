/*
 * Shows a table of rows without storing an item for any of them. The model keeps a row count and
 * the column titles; the delegate passes each cell to the view's virtual DrawCell, and the model
 * fetches cell text through GetItemText, so a derived class supplies the content. Row and column
 * changes go through the model, which notifies the view and its header. Column widths are shared
 * out by FitColumns and OnSectionResized, which use m_bFitting to ignore the resize signals they
 * cause themselves. Typed letters are gathered and passed to FindItem, whose answer is selected.
 */
#include "app/controls/SingleSelectionListView.h"

#include "app/controls/ControlSupport.h"
#include "app/controls/ListViewTheme.h"
#include "platform/Window.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <algorithm>

namespace Tolvhus {

// The rows are a number; the cells are drawn by the view's DrawCell.
class CSingleSelectionListModel : public QAbstractTableModel {
public:
    explicit CSingleSelectionListModel(CSingleSelectionListView* list) : QAbstractTableModel(list), m_pList(list) {}

    // A valid parent is a cell, and cells have no children; the tree view needs this 0 to show a
    // flat table.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_nRows; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_titles.size());
    }
    // The text is asked of the view on each call and not cached, so it follows the derived class's
    // records.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return m_pList->GetItemText(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= m_titles.size())
            return {};
        if (role == Qt::DisplayRole)
            return m_titles.at(section);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // The last flag spares the tree view from asking each row for children.
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

    void SetRows(int rows)
    {
        // A reset makes the view forget its selection and current row even when the count stays
        // the same. A negative count becomes 0.
        beginResetModel();
        m_nRows = std::max(0, rows);
        endResetModel();
    }
    void GrowRows(int rows)
    {
        // This way of changing the count never shrinks the list; a smaller or equal number leaves
        // it as it is.
        if (rows <= m_nRows)
            return;
        // The range is inclusive: growing from 100 to 150 rows announces rows 100 to 149. It must
        // be announced before the count changes.
        beginInsertRows({}, m_nRows, rows - 1);
        m_nRows = rows;
        endInsertRows();
    }
    void InsertColumn(int column, const QString& title)
    {
        // A position past the end appends: 9 with two titles becomes 2. A negative one inserts at
        // the front.
        column = std::clamp<int>(column, 0, int(m_titles.size()));
        beginInsertColumns({}, column, column);
        m_titles.insert(column, title);
        endInsertColumns();
    }
    void RemoveAllColumns()
    {
        // With no titles the range would run from 0 to -1, which is not valid to announce.
        if (m_titles.isEmpty())
            return;
        beginRemoveColumns({}, 0, int(m_titles.size()) - 1);
        m_titles.clear();
        endRemoveColumns();
    }
    QString Title(int column) const { return m_titles.value(column); }
    void Redraw()
    {
        // Both corner indexes must exist, so an empty table sends nothing. Five rows and three
        // columns give the corners (0, 0) and (4, 2).
        if (m_nRows > 0 && !m_titles.isEmpty())
            emit dataChanged(index(0, 0), index(m_nRows - 1, int(m_titles.size()) - 1));
    }

private:
    CSingleSelectionListView* m_pList;
    int m_nRows = 0;
    QStringList m_titles;
};

namespace {

class CSingleSelectionDelegate : public QStyledItemDelegate {
public:
    explicit CSingleSelectionDelegate(CSingleSelectionListView* list) : QStyledItemDelegate(list), m_pList(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A column can be 0 pixels wide, which leaves nothing to draw.
        if (!option.rect.isEmpty())
            m_pList->DrawCell(painter, index.row(), index.column(), option.rect);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Takes the taller of text and icon plus 2 pixels: a text height of 19 and an icon of 16
        // give 21. As the view uses uniform row heights, this must not depend on the row.
        return {option.rect.width(), std::max(option.fontMetrics.height() + 2, Controls::SmallIconSize() + 2)};
    }

private:
    CSingleSelectionListView* m_pList;
};

} // namespace

CSingleSelectionListView::CSingleSelectionListView(QWidget* parent) : QTreeView(parent)
{
    Platform::SetWindowClass(this, QStringLiteral("SysListView32"));
    m_pModel = new CSingleSelectionListModel(this);
    // Must come before the connection to selectionModel() below, because setting a model gives the
    // view a new selection model.
    setModel(m_pModel);
    setItemDelegate(new CSingleSelectionDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A tree view stretches its last column by default, which would work against the widths that
    // FitColumns sets.
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setMinimumSectionSize(1);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection&) {
                // Clearing the selection arrives with nothing newly selected, and then no row is
                // reported.
                if (!selected.isEmpty())
                    emit RowSelected(selected.indexes().first().row());
            });
    connect(header(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newWidth) { OnSectionResized(column, newWidth); });
}

CSingleSelectionListView::~CSingleSelectionListView() = default;

void CSingleSelectionListView::SetItemCount(int count)
{
    m_pModel->SetRows(count);
}

void CSingleSelectionListView::GrowItemCount(int count)
{
    m_pModel->GrowRows(count);
    // The view puts off its layout after an insertion until the event loop runs; forcing it here
    // brings the scroll range up to date before returning.
    executeDelayedItemsLayout();
}

int CSingleSelectionListView::GetItemCount() const
{
    return m_pModel->rowCount();
}

void CSingleSelectionListView::RedrawItems()
{
    m_pModel->Redraw();
    viewport()->update();
}

void CSingleSelectionListView::InsertColumn(int column, const QString& title, int width)
{
    m_pModel->InsertColumn(column, title);
    // The model inserts first, so the header has a section to size. The clamp then finds the same
    // place: 9 with two columns was inserted at 2, and the count of 3 gives 2 again.
    SetColumnWidth(std::clamp(column, 0, GetColumnCount() - 1), width);
}

void CSingleSelectionListView::DeleteAllColumns()
{
    m_pModel->RemoveAllColumns();
}

int CSingleSelectionListView::GetColumnCount() const
{
    return m_pModel->columnCount();
}

int CSingleSelectionListView::GetColumnWidth(int column) const
{
    return column >= 0 && column < GetColumnCount() ? header()->sectionSize(column) : 0;
}

void CSingleSelectionListView::SetColumnWidth(int column, int width)
{
    if (column >= 0 && column < GetColumnCount())
        header()->resizeSection(column, std::max(width, 0));
}

QString CSingleSelectionListView::GetColumnTitle(int column) const
{
    return m_pModel->Title(column);
}

bool CSingleSelectionListView::GetSelectedItem(int& index) const
{
    // Written even when nothing is selected; keyboardSearch relies on this to start at row 0.
    index = 0;
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return false;
    index = rows.first().row();
    return true;
}

void CSingleSelectionListView::SelectItem(int index)
{
    // Without a column there is no cell to build an index from, so the column count is checked
    // too.
    if (index < 0 || index >= GetItemCount() || GetColumnCount() == 0)
        return;
    const QModelIndex at = m_pModel->index(index, 0);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(at, QAbstractItemView::EnsureVisible);
}

void CSingleSelectionListView::ClearSelection()
{
    // Drops the current row along with the selection; RowSelected is not emitted.
    selectionModel()->clear();
}

int CSingleSelectionListView::GetItemDrawState(int index) const
{
    if (!isEnabled())
        return DrawStateDisabled;
    if (selectionModel()->isRowSelected(index, {}))
        return hasFocus() ? DrawStateSelectedFocus : DrawStateSelectedNoFocus;
    return DrawStateNormal;
}

void CSingleSelectionListView::SetMinimumColumnWidth(int width)
{
    m_nMinimumColumnWidth = std::max(0, width);
    FitColumns();
}

// Marks the title only; the rows are not sorted here.
void CSingleSelectionListView::ShowSortArrow(int column, bool ascending)
{
    header()->setSortIndicatorShown(column >= 0);
    // Qt's header draws its ascending indicator as the down arrow and its
    // descending one as the up arrow.
    if (column >= 0)
        header()->setSortIndicator(column, ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Columns are left alone when there are more than two. With a client width of 400 and a minimum of
// 100, a first column of 80 grows to 100 and the second gets 300. If the first is wider than the
// client area, the remainder is negative and SetColumnWidth makes it 0.
void CSingleSelectionListView::FitColumns()
{
    if (m_nMinimumColumnWidth <= 0 || m_bFitting)
        return;
    const int client = viewport()->width();
    m_bFitting = true;
    if (GetColumnCount() == 1) {
        SetColumnWidth(0, client);
    } else if (GetColumnCount() == 2) {
        const int first = std::max(GetColumnWidth(0), m_nMinimumColumnWidth);
        SetColumnWidth(0, first);
        SetColumnWidth(1, client - first);
    }
    m_bFitting = false;
}

// The divider between two columns: neither column gets narrower than the
// minimum, and the second fills the rest.
void CSingleSelectionListView::OnSectionResized(int column, int newWidth)
{
    if (m_nMinimumColumnWidth <= 0 || m_bFitting || GetColumnCount() != 2 || column != 0)
        return;
    const int client = viewport()->width();
    // With a client width of 400 and a minimum of 100, dragging to 350 gives 300 and dragging to
    // 40 gives 100. When the client area cannot hold two minimums, the first column keeps its own
    // and the second gets what is left.
    const int width = std::max(m_nMinimumColumnWidth, std::min(newWidth, client - m_nMinimumColumnWidth));
    // Setting a width emits sectionResized again, which would re-enter this method.
    m_bFitting = true;
    if (width != newWidth)
        SetColumnWidth(0, width);
    SetColumnWidth(1, client - width);
    m_bFitting = false;
}

void CSingleSelectionListView::resizeEvent(QResizeEvent* event)
{
    // The base class brings the scroll bars up to date first; FitColumns then divides the width
    // that remains.
    QTreeView::resizeEvent(event);
    FitColumns();
}

// Draws nothing by default, so cells stay blank until a derived class overrides it.
void CSingleSelectionListView::DrawCell(QPainter*, int, int, const QRect&) const
{
}

QString CSingleSelectionListView::GetItemText(int, int) const
{
    return {};
}

int CSingleSelectionListView::FindItem(const QString&, int) const
{
    return -1;
}

void CSingleSelectionListView::keyboardSearch(const QString& search)
{
    if (search.isEmpty())
        return;
    // Letters typed in quick succession make one search text.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The pause is measured from the latest letter, not the first. With an interval of 400 ms, "b"
    // and then "e" 200 ms later search for "be"; after 500 ms "e" starts a new text.
    if (now - m_nTypedAt > QApplication::keyboardInputInterval())
        m_strTyped.clear();
    m_nTypedAt = now;
    m_strTyped += search;
    int start = 0;
    GetSelectedItem(start);
    const int row = FindItem(m_strTyped, start);
    // Without a match the selection stays, and the typed text is kept for the next letter.
    if (row >= 0)
        SelectItem(row);
}

void CSingleSelectionListView::mousePressEvent(QMouseEvent* event)
{
    const bool button = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    // The base class would clear the selection on a press beside the rows, so it is not called in
    // that case.
    if (button && !indexAt(event->position().toPoint()).isValid()) {
        // Beside the rows: take the focus and keep the selection.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void CSingleSelectionListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (!at.isValid()) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    // The base handler is not called for any button, so Qt's own doubleClicked signal is not
    // emitted; listeners use RowDoubleClicked.
    if (event->button() == Qt::LeftButton)
        emit RowDoubleClicked(at.row());
    event->accept();
}

} // namespace Tolvhus
