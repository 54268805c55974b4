/*
 * Draws the shared lists and the icon combo box and handles their selection and typing. The
 * delegates pass painting back to their control, which works out a draw state and hands it to its
 * theme. In the combo box a key press passes the event filter first, which may switch completion
 * on or off; the edit then changes its text and OnEditUpdate acts on that flag. The themes are
 * opened in the constructors and closed in the destructors.
 */
#include "app/controls/ListControls.h"

#include "app/controls/ControlSupport.h"
#include "platform/DialogScript.h"
#include "platform/Window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace Tolvhus {

using namespace Platform;

namespace {

// Passes cells to the list's DrawCell, which takes the state from the list and not from the style
// option. The list is the delegate's parent, so the pointer stays good as long as the delegate
// lives.
class CAdvancedListDelegate : public QStyledItemDelegate {
public:
    explicit CAdvancedListDelegate(CAdvancedListCtrl* list) : QStyledItemDelegate(list), m_pList(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A child's row number counts within its parent and would pick the wrong top-level item in
        // DrawCell.
        if (index.parent().isValid())
            return;
        m_pList->DrawCell(painter, index.row(), index.column(), option.rect);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(qMax(s.height(), Controls::SmallIconSize()));
        return s;
    }

private:
    CAdvancedListCtrl* m_pList;
};

class CAdvancedComboDelegate : public QStyledItemDelegate {
public:
    explicit CAdvancedComboDelegate(CAdvancedComboBox* box) : QStyledItemDelegate(box), m_pBox(box) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool disabled = !(option.state & QStyle::State_Enabled) || !(index.flags() & Qt::ItemIsEnabled);
        // The item under the mouse is drawn like the selected one.
        const bool selected = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        m_pBox->DrawItem(painter, index.row(), option.rect, selected, disabled);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // showPopup counts the rows that fit with this same height, so the two must change
        // together.
        s.setHeight(Controls::SmallIconSize());
        return s;
    }

private:
    CAdvancedComboBox* m_pBox;
};

} // namespace

// ---------------------------------------------------------------- single selection

CSingleSelectionListCtrl::CSingleSelectionListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    SetWindowClass(this, QStringLiteral("SysListView32"));
    // Whatever the template says: a single-selection report list with whole
    // rows selected that shows its selection without the focus.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    // Rows draw their own states; the view adds no focus frame of its own.
    setAllColumnsShowFocus(false);
}

bool CSingleSelectionListCtrl::GetSelectedItem(int& index) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->isSelected()) {
            index = i;
            return true;
        }
    }
    // The index is 0 for the first row as well as for no selection; only the return value tells
    // them apart.
    index = 0;
    return false;
}

quintptr CSingleSelectionListCtrl::GetSelectedItemData() const
{
    int index = 0;
    return GetSelectedItem(index) ? GetItemData(index) : 0;
}

quintptr CSingleSelectionListCtrl::GetItemData(int index) const
{
    const QTreeWidgetItem* item = topLevelItem(index);
    // A row outside the list yields 0, the same as a row whose data is 0 or was never set.
    return item ? item->data(0, Qt::UserRole).value<quintptr>() : 0;
}

void CSingleSelectionListCtrl::SetItemData(int index, quintptr data)
{
    if (QTreeWidgetItem* item = topLevelItem(index))
        item->setData(0, Qt::UserRole, QVariant::fromValue(data));
}

int CSingleSelectionListCtrl::GetItemDrawState(int index) const
{
    // Disabled comes first: a selected row in a disabled list is drawn as disabled.
    if (!isEnabled())
        return DrawStateDisabled;
    const QTreeWidgetItem* item = topLevelItem(index);
    if (item && item->isSelected())
        return hasFocus() ? DrawStateSelectedFocus : DrawStateSelectedNoFocus;
    return DrawStateNormal;
}

void CSingleSelectionListCtrl::SelectItem(int index)
{
    QTreeWidgetItem* item = topLevelItem(index);
    if (!item)
        return;
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item, QAbstractItemView::EnsureVisible);
}

void CSingleSelectionListCtrl::mousePressEvent(QMouseEvent* event)
{
    const bool button = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    if (button && !indexAt(event->position().toPoint()).isValid()) {
        // Beside the rows: take the focus and keep the selection.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void CSingleSelectionListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const bool onItem = indexAt(event->position().toPoint()).isValid();
    // A right double click does not reach the base class, on a row or beside it; beside the rows
    // it still brings the focus.
    if (event->button() == Qt::RightButton) {
        if (!onItem)
            setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && !onItem) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}

// ---------------------------------------------------------------- advanced list

CAdvancedListCtrl::CAdvancedListCtrl(QWidget* parent) : CSingleSelectionListCtrl(parent)
{
    m_theme.Open(this);
    setItemDelegate(new CAdvancedListDelegate(this));
    // The single column is kept as wide as the viewport by resizeEvent, so there is nothing to
    // scroll to sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setIconSize(QSize(Controls::SmallIconSize(), Controls::SmallIconSize()));
}

CAdvancedListCtrl::~CAdvancedListCtrl()
{
    m_theme.CloseHandle();
}

void CAdvancedListCtrl::ResetSingleColumn()
{
    clear();
    setColumnCount(1);
    setHeaderLabels({QString()});
    headerItem()->setTextAlignment(0, Qt::AlignLeft);
    setColumnWidth(0, viewport()->width());
}

int CAdvancedListCtrl::InsertItem(int index, const QString& text, int image)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    // The image index has its own role beside the item data in Qt::UserRole, so setting one leaves
    // the other alone.
    item->setData(0, Qt::UserRole + 1, image);
    // An index out of range is moved to the nearest end: with 3 rows, 10 becomes 3 and -1 becomes
    // 0. Callers should go on with the returned index, not the one they passed.
    index = qBound(0, index, topLevelItemCount());
    insertTopLevelItem(index, item);
    return index;
}

int CAdvancedListCtrl::GetItemImage(int index) const
{
    const QTreeWidgetItem* item = topLevelItem(index);
    return item ? item->data(0, Qt::UserRole + 1).toInt() : -1;
}

void CAdvancedListCtrl::resizeEvent(QResizeEvent* event)
{
    CSingleSelectionListCtrl::resizeEvent(event);
    if (columnCount() == 1)
        setColumnWidth(0, viewport()->width());
}

void CAdvancedListCtrl::DrawCell(QPainter* painter, int row, int column, const QRect& cell) const
{
    if (cell.isEmpty())
        return;
    const int state = GetItemDrawState(row);
    m_theme.DrawItemBackground(painter, 1, column, state, cell);
    // The background is drawn for every column, the icon and text for the first one only.
    if (column != 0)
        return;
    QRect text = cell;
    if (HasImageList()) {
        const int size = Controls::SmallIconSize();
        const int image = GetItemImage(row);
        // An image index of -1 or past the list draws no icon, but the text is indented all the
        // same, so rows with and without icons line up.
        if (image >= 0 && image < m_images.size())
            m_images[image].paint(painter, QRect(cell.topLeft(), QSize(size, size)));
        // With 16 pixel icons the text starts 21 pixels in: 16 for the icon and 5 for the gap.
        text.setLeft(cell.left() + size + size / 3);
    }
    const QTreeWidgetItem* item = topLevelItem(row);
    m_theme.DrawItemText(painter, state, item ? item->text(0) : QString(), text);
}

// ---------------------------------------------------------------- combo box

CAdvancedComboBox::CAdvancedComboBox(QWidget* parent) : QComboBox(parent)
{
    SetWindowClass(this, QStringLiteral("ComboBox"));
    m_theme.Open(this);
    setItemDelegate(new CAdvancedComboDelegate(this));
    const int size = Controls::SmallIconSize();
    setIconSize(QSize(size, size));
    // Picking an item from the list turns completion on, even if an earlier key had turned it off.
    connect(this, &QComboBox::activated, this, [this] { m_bCompletion = true; });
    ConnectEdit();
}

CAdvancedComboBox::~CAdvancedComboBox()
{
    m_theme.CloseHandle();
    m_icon = QIcon();
}

void CAdvancedComboBox::ConnectEdit()
{
    // May be called any number of times, as showing, polishing and the drop-down all do. The
    // remembered edit field keeps the filter and the signal from being connected twice.
    QLineEdit* edit = lineEdit();
    if (!edit || edit == m_pConnectedEdit)
        return;
    m_pConnectedEdit = edit;
    // The box completes by its own rule, not Qt's.
    setCompleter(nullptr);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this] { OnEditUpdate(); });
}

void CAdvancedComboBox::DrawItem(QPainter* painter, int index, const QRect& rect, bool selected, bool disabled) const
{
    if (index < 0)
        return;
    const int state = disabled ? DrawStateDisabled : selected ? DrawStateSelectedFocus : DrawStateNormal;
    painter->fillRect(rect, SystemColor(COLOR_WINDOW));
    m_theme.DrawItemBackground(painter, 1, 0, state, rect);
    const int size = Controls::SmallIconSize();
    QRect text = rect;
    if (!m_icon.isNull()) {
        m_icon.paint(painter, QRect(rect.topLeft(), QSize(size, size)));
        text.setLeft(text.left() + size);
    }
    // With 16 pixel icons the text starts 18 pixels in, or 2 when no icon is set.
    text.setLeft(text.left() + size / 8);
    m_theme.DrawItemText(painter, state, itemText(index), text);
}

int CAdvancedComboBox::DropDownRows(int itemCount, int itemHeight, int boxTop, int boxBottom, int screenHeight)
{
    // Ten items of 16 pixels want 12 rows, 192 pixels. With the box from 100 to 120 on a screen
    // 220 high, neither side has that much; 6 rows fit above and 6 below, so the result is 6. If
    // one side alone is too small, the larger side still holds all 12 and nothing is cut.
    const int wanted = qMax(itemCount, 2) + 2;
    // Without a usable height the room cannot be counted, and the divisions below would fail on
    // zero.
    if (itemHeight <= 0)
        return wanted;
    const int height = wanted * itemHeight;
    if (boxTop - height < 0 || boxBottom + height > screenHeight) {
        const int above = boxTop / itemHeight;
        const int below = (screenHeight - boxBottom) / itemHeight;
        const int room = qMax(above, below);
        if (room < wanted)
            return room;
    }
    return wanted;
}

void CAdvancedComboBox::showPopup()
{
    ConnectEdit();
    const int itemHeight = Controls::SmallIconSize();
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    const QScreen* scr = screen() ? screen() : QApplication::primaryScreen();
    const int screenHeight = scr ? scr->geometry().height() : 768;
    // QRect::bottom() is the last pixel row inside the box, so one is added to get the edge below
    // it.
    m_nDropDownRows = DropDownRows(count(), itemHeight, box.top(), box.bottom() + 1, screenHeight);
    // The count is 0 when not even one row fits above or below; the view is still given one.
    setMaxVisibleItems(qMax(1, m_nDropDownRows));
    QComboBox::showPopup();
}

bool CAdvancedComboBox::event(QEvent* event)
{
    // An edit field made later (the box made editable) is connected once it is complete.
    if (event->type() == QEvent::ChildAdded)
        QMetaObject::invokeMethod(this, [this] { ConnectEdit(); }, Qt::QueuedConnection);
    else if (event->type() == QEvent::Show || event->type() == QEvent::Polish)
        ConnectEdit();
    return QComboBox::event(event);
}

bool CAdvancedComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the edit handles the key, so the text seen here is the old one.
    // Deleting turns completion off, or the part just removed would be filled in again at once.
    if (watched == m_pConnectedEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
            m_bCompletion = m_pConnectedEdit->text().isEmpty(); // the text before the key
        else if (key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right)
            m_bCompletion = false;
    }
    // The key is only observed; the edit still receives it.
    return QComboBox::eventFilter(watched, event);
}

void CAdvancedComboBox::OnEditUpdate()
{
    QLineEdit* edit = lineEdit();
    if (!edit)
        return;
    const QString typed = edit->text();
    if (!m_bCompletion) {
        // Once the field has been emptied, completion is ready for the next character typed.
        if (typed.isEmpty())
            m_bCompletion = true;
        return;
    }
    const int n = int(typed.size());
    // The cursor and selection are noted now because setting the index and the text below moves
    // them.
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int end = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
    if (typed.isEmpty())
        return;
    // MatchStartsWith ignores case unless told otherwise, so "sto" finds "Stol", and the item's
    // spelling then replaces the typed one.
    const int found = findText(typed, Qt::MatchStartsWith);
    if (found < 0) {
        // Nothing begins so: the typed text and its selection stay.
        if (edit->text() != typed)
            edit->setText(typed);
        edit->setSelection(start, end - start);
        return;
    }
    setCurrentIndex(found);
    // setText does not emit textEdited, so this does not call OnEditUpdate again.
    edit->setText(itemText(found));
    // Typing inside the text, with the cursor before its end, keeps the cursor or selection where
    // it was.
    if (end < n) {
        edit->setCursorPosition(start);
        if (end > start)
            edit->setSelection(start, end - start);
    } else {
        // Selects the part that was filled in, so the next key replaces it: "Sto" completed to
        // "Stolpe" selects the 3 characters from position 3, "lpe".
        edit->setSelection(n, int(edit->text().size()) - n);
    }
}

} // namespace Tolvhus
