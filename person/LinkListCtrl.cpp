/*
 * Shows the links of a CMultimedias list in one item model behind two views, icons and details,
 * and carries out the commands on them. Initialize binds the list and fills the rows; after that
 * the rows decide, and SyncList writes their content and order back to the bound list. A row
 * carries the address of its CMultimedia, so row and list share the same object. m_bFilling is set
 * while the code itself changes item texts, so that the itemChanged handler reacts to typed titles
 * alone.
 */
#include "person/LinkListCtrl.h"

#include "app/Doc.h"
#include "app/controls/ViewModes.h"
#include "foundation/Clipboard.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/MessageBox.h"
#include "foundation/Paths.h"
#include "foundation/Resources.h"
#include "foundation/WaitCursor.h"
#include "model/Collections.h"
#include "model/ExportOptions.h"
#include "model/FamilyArchive.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Multimedia.h"
#include "person/EditLinkDialog.h"
#include "person/PersonExchange.h"
#include "person/PersonIds.h"
#include "platform/Window.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QUrl>

#include <memory>

namespace Tolvhus {

namespace {

constexpr int kLinkRole = Qt::UserRole + 1;

// A dropped file's title: its name without folder and extension; a dot in a
// folder's name does not count.
QString TitleOfPath(const QString& path)
{
    // For "C:\my.docs\letter.old.txt" the name is "letter.old.txt" and the title "letter.old".
    // Without a separator lastIndexOf gives -1, and mid(0) keeps the whole text. The name ".txt"
    // gives an empty title.
    const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

} // namespace

CLinkListCtrl::CLinkListCtrl(QWidget* parent) : QWidget(parent)
{
    Platform::SetWindowClass(this, QStringLiteral("SysListView32"));
    m_pModel = new QStandardItemModel(0, 2, this);
    m_pModel->setHorizontalHeaderLabels(
        {LoadResString(IDS_LINK_COLUMN_DESCRIPTION), LoadResString(IDS_LINK_COLUMN_FILE)});

    m_pIconView = new QListView(this);
    m_pIconView->setModel(m_pModel);
    m_pIconView->setMovement(QListView::Static);
    m_pIconView->setResizeMode(QListView::Adjust);
    m_pIconView->setWordWrap(true);
    m_pDetailsView = new QTreeView(this);
    m_pDetailsView->setModel(m_pModel);
    // Both views share one selection model, so the selected row survives a change of view and one
    // connection to currentChanged covers both. This has to follow setModel, which gives the view
    // a new selection model of its own.
    m_pDetailsView->setSelectionModel(m_pIconView->selectionModel());
    m_pDetailsView->setRootIsDecorated(false);
    m_pDetailsView->setItemsExpandable(false);
    m_pDetailsView->setUniformRowHeights(true);
    m_pDetailsView->header()->setSectionsMovable(false);

    m_pStack = new QStackedLayout(this);
    m_pStack->setContentsMargins(0, 0, 0, 0);
    m_pStack->addWidget(m_pIconView);
    m_pStack->addWidget(m_pDetailsView);

    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_pIconView),
                                    static_cast<QAbstractItemView*>(m_pDetailsView)}) {
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
        // The views' own drag and drop is off because eventFilter handles both reordering and file
        // drops. The viewports still accept drops; without that Qt would not deliver the drag
        // events the filter waits for.
        view->setDragEnabled(false);
        view->setDragDropMode(QAbstractItemView::NoDragDrop);
        view->viewport()->setAcceptDrops(true);
        view->viewport()->installEventFilter(this);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            emit contextMenuAt(view->viewport()->mapToGlobal(at));
        });
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
            if (index.isValid())
                emit activated();
        });
    }
    connect(m_pModel, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (m_bFilling || item->column() != 0)
            return;
        if (CMultimedia* link = GetItemLink(item->row()); link && link->GetTitle() != item->text()) {
            if (!m_bChangesAllowed) {
                // Refused: the title stays.
                m_bFilling = true;
                item->setText(link->GetTitle());
                m_bFilling = false;
                return;
            }
            link->SetTitle(item->text());
            m_bChanged = true;
            Notify();
        }
    });
    connect(m_pIconView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Notify(); });
    SetViewMode(LargeIcons);
}

CLinkListCtrl::~CLinkListCtrl() = default;

void CLinkListCtrl::Notify()
{
    emit notified();
}

// A null list leaves the control as it was. The rows are built from the list first and the list is
// rewritten from the rows afterwards, which drops null entries. If select is null or not found,
// the first row is selected.
void CLinkListCtrl::Initialize(CMultimedias* links, CMultimedia* select, int viewMode)
{
    if (!links)
        return;
    CWaitCursor wait;
    m_pLinks = links;
    m_bFilling = true;
    m_pModel->removeRows(0, m_pModel->rowCount());
    m_bFilling = false;
    bool selected = false;
    for (CMultimedia* link : *links) {
        if (!link)
            continue;
        const bool chosen = select && link == select;
        AddItem(link, chosen);
        selected = selected || chosen;
    }
    if (!selected && GetItemCount() > 0)
        SelectItem(0);
    SyncList();
    SetViewMode(viewMode);
    // Columns: together as wide as the client area less a scroll bar.
    const int width = m_pDetailsView->viewport()->width() - style()->pixelMetric(QStyle::PM_ScrollBarSliderMin);
    m_pDetailsView->setColumnWidth(0, std::max(width, 0) / 2);
    m_pDetailsView->setColumnWidth(1, std::max(width, 0) - std::max(width, 0) / 2);
    m_bChangesAllowed = !IsReadOnly();
    setAcceptDrops(m_bChangesAllowed);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_pIconView),
                                    static_cast<QAbstractItemView*>(m_pDetailsView)})
        view->setEditTriggers(m_bChangesAllowed ? QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                                                : QAbstractItemView::NoEditTriggers);
}

QStandardItem* CLinkListCtrl::MakeItem(CMultimedia* link) const
{
    auto* item = new QStandardItem(link->GetTitle());
    item->setData(QVariant::fromValue(reinterpret_cast<quintptr>(link)), kLinkRole);
    item->setEditable(true);
    return item;
}

void CLinkListCtrl::SetRowIcon(int row, CMultimedia* link)
{
    QIcon icon = link->GetIcon(3);
    for (const QSize& size : link->GetIcon(1).availableSizes())
        icon.addPixmap(link->GetIcon(1).pixmap(size));
    if (QStandardItem* item = m_pModel->item(row, 0))
        item->setIcon(icon);
}

// Appends one row and leaves m_pLinks untouched, so a caller with a new link must follow with
// SyncList or add the link to the list itself. The icon is set after appendRow because SetRowIcon
// finds the item by its row. Selecting makes the new row current, which emits notified() through
// the selection model.
void CLinkListCtrl::AddItem(CMultimedia* link, bool select)
{
    if (!link)
        return;
    m_bFilling = true;
    auto* path = new QStandardItem(link->GetFile());
    path->setEditable(false);
    m_pModel->appendRow({MakeItem(link), path});
    SetRowIcon(m_pModel->rowCount() - 1, link);
    m_bFilling = false;
    if (select)
        SelectItem(m_pModel->rowCount() - 1);
}

int CLinkListCtrl::GetItemCount() const
{
    return m_pModel->rowCount();
}

QString CLinkListCtrl::GetItemText(int row, int column) const
{
    const QStandardItem* item = m_pModel->item(row, column);
    return item ? item->text() : QString();
}

CMultimedia* CLinkListCtrl::GetItemLink(int row) const
{
    // item() gives null for a row outside the model, so -1 from GetSelectedIndex ends as a null
    // link; EditLink and RemoveLink count on that.
    const QStandardItem* item = m_pModel->item(row, 0);
    return item ? reinterpret_cast<CMultimedia*>(item->data(kLinkRole).value<quintptr>()) : nullptr;
}

int CLinkListCtrl::GetSelectedIndex() const
{
    const QModelIndexList rows = m_pIconView->selectionModel()->selectedRows(0);
    return rows.isEmpty() ? -1 : rows.first().row();
}

CMultimedia* CLinkListCtrl::GetSelectedLink() const
{
    const int row = GetSelectedIndex();
    return row < 0 ? nullptr : GetItemLink(row);
}

void CLinkListCtrl::SelectItem(int row)
{
    if (row < 0 || row >= GetItemCount())
        return;
    const QModelIndex index = m_pModel->index(row, 0);
    m_pIconView->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    GetView()->scrollTo(index);
}

QAbstractItemView* CLinkListCtrl::GetView() const
{
    return m_nViewMode == Details ? static_cast<QAbstractItemView*>(m_pDetailsView)
                                  : static_cast<QAbstractItemView*>(m_pIconView);
}

// Opens the editor on the description cell; the typed text comes back through the itemChanged
// handler, which stores it in the link. QAbstractItemView::edit works whatever edit triggers are
// set, so the permission is checked here.
bool CLinkListCtrl::EditLabel(int row)
{
    if (!m_bChangesAllowed || row < 0 || row >= GetItemCount())
        return false;
    GetView()->edit(m_pModel->index(row, 0));
    return true;
}

void CLinkListCtrl::SetViewMode(int mode)
{
    m_nViewMode = mode >= LargeIcons && mode <= Details ? mode : LargeIcons;
    ApplyListViewMode(m_nViewMode, m_pIconView, m_pDetailsView, m_pStack);
}

// Makes the bound list match the rows in content and order. The rows keep the addresses of the
// links while the list is emptied, and the same objects are added again from there.
void CLinkListCtrl::SyncList()
{
    if (!m_pLinks)
        return;
    m_pLinks->RemoveAll();
    for (int row = 0; row < GetItemCount(); ++row)
        if (CMultimedia* link = GetItemLink(row))
            m_pLinks->Add(link);
}

bool CLinkListCtrl::NewLink()
{
    CEditLinkDialog dialog(this);
    dialog.SetCaption(LoadResString(IDS_NEW_LINK_CAPTION));
    if (dialog.DoModal() != Platform::IDOK)
        return false;
    // The unique_ptr frees the link if setting its fields throws. From release() on the row holds
    // the address, and SyncList fetches it from there, so AddItem must come first.
    std::unique_ptr<CMultimedia> link(NewMultimedia());
    link->SetDocumentFlag(1);
    link->SetTitle(dialog.GetDescription());
    link->SetFile(dialog.GetLink());
    AddItem(link.release(), true);
    SyncList();
    m_bChanged = true;
    return true;
}

bool CLinkListCtrl::EditLink()
{
    const int row = GetSelectedIndex();
    CMultimedia* link = GetItemLink(row);
    if (!link)
        return false;
    CEditLinkDialog dialog(this);
    dialog.SetCaption(LoadResString(IDS_EDIT_LINK_CAPTION));
    dialog.SetDescription(link->GetTitle());
    dialog.SetLink(link->GetFile());
    if (dialog.DoModal() != Platform::IDOK)
        return false;
    link->SetTitle(dialog.GetDescription());
    link->SetFile(dialog.GetLink());
    m_bFilling = true;
    m_pModel->item(row, 0)->setText(link->GetTitle());
    m_pModel->item(row, 1)->setText(link->GetFile());
    SetRowIcon(row, link);
    m_bFilling = false;
    m_bChanged = true;
    return true;
}

bool CLinkListCtrl::RemoveLink()
{
    const int row = GetSelectedIndex();
    CMultimedia* link = GetItemLink(row);
    if (!link)
        return false;
    if (AskYesNoFor(this, LoadResString(IDS_ASK_REMOVE_LINK), AnswerNo) != AnswerYes)
        return false;
    // The row goes first and the list entry next, so that neither refers to the link when it is
    // deleted. The address was read before removeRow, because afterwards the same row number means
    // the following link.
    m_bFilling = true;
    m_pModel->removeRow(row);
    m_bFilling = false;
    if (m_pLinks)
        m_pLinks->Remove(link);
    delete link;
    SyncList();
    m_bChanged = true;
    return true;
}

void CLinkListCtrl::OpenSelectedLink()
{
    if (const CMultimedia* link = GetSelectedLink())
        link->OpenLink(this);
}

bool CLinkListCtrl::AddDroppedFiles(const QStringList& paths)
{
    if (!m_bChangesAllowed)
        return false;
    CWaitCursor wait;
    for (const QString& path : paths) {
        // An empty path or one longer than MAX_PATH is skipped, while exactly MAX_PATH characters
        // pass. A file that is added becomes the selected row, so the last one stays selected.
        // SyncList runs once after the loop instead of once per file.
        if (path.isEmpty() || path.size() > MAX_PATH)
            continue;
        RunGuarded([&] {
            std::unique_ptr<CMultimedia> link(NewMultimedia());
            link->SetDocumentFlag(1);
            link->SetFile(path);
            link->SetTitle(TitleOfPath(path));
            AddItem(link.release(), true);
        });
    }
    RunGuarded([&] { SyncList(); });
    m_bChanged = true;
    Notify();
    return true;
}

// Works for neighbouring rows alone: in A B C, swapping 1 and 2 takes C out and puts it back at 1,
// giving A C B. For rows 0 and 2 it would give C A B, a move and not a swap. The link addresses
// travel with the items.
void CLinkListCtrl::SwapRows(int a, int b)
{
    m_bFilling = true;
    const QList<QStandardItem*> first = m_pModel->takeRow(std::max(a, b));
    m_pModel->insertRow(std::min(a, b), first);
    m_bFilling = false;
}

void CLinkListCtrl::OnDropFiles(QDropEvent* drop)
{
    QStringList paths;
    if (drop->mimeData())
        for (const QUrl& url : drop->mimeData()->urls())
            if (url.isLocalFile())
                paths << QDir::toNativeSeparators(url.toLocalFile());
    if (m_bChangesAllowed && !paths.isEmpty()) {
        AddDroppedFiles(paths);
        drop->acceptProposedAction();
    } else {
        drop->ignore();
    }
}

bool CLinkListCtrl::MoveItem(int from, int to)
{
    if (!m_bChangesAllowed || from < 0 || from >= GetItemCount())
        return false;
    to = std::clamp(to, 0, GetItemCount() - 1);
    RunGuarded([&] {
        // Walks the row step by step, so the others keep their order, and at most one of the loops
        // runs. Moving 3 to 1 in A B C D gives A B D C and then A D B C.
        for (int row = from; row > to; --row)
            SwapRows(row - 1, row);
        for (int row = from; row < to; ++row)
            SwapRows(row, row + 1);
    });
    // Moving up takes the row itself out of the model, which loses its selection, so it is
    // selected again at its new place. The last Notify follows SyncList, so a listener then finds
    // the new order in the bound list.
    SelectItem(to);
    m_bChanged = true;
    SyncList();
    Notify();
    return true;
}

bool CLinkListCtrl::RenameItem(int row, const QString& title)
{
    CMultimedia* link = GetItemLink(row);
    if (!m_bChangesAllowed || !link)
        return false;
    link->SetTitle(title);
    m_bFilling = true;
    m_pModel->item(row, 0)->setText(title);
    m_bFilling = false;
    m_bChanged = true;
    Notify();
    return true;
}

void CLinkListCtrl::CopyLink()
{
    const CMultimedia* link = GetSelectedLink();
    if (!link)
        return;
    CWaitCursor wait;
    // The carrier: a new empty person marked for export whose only item is
    // a copy of the link.
    CPersons persons;
    CFamilies families;
    CSources sources;
    RunGuarded([&] {
        std::unique_ptr<CPerson> carrier(NewPerson());
        std::unique_ptr<CMultimedia> copy(NewMultimediaCopy(*link));
        carrier->GetMultimedias().Add(copy.release());
        carrier->SetMark(CPerson::MarkExport);
        persons.Add(carrier.get());
        ExportOptionsType options;
        options.IncludeReferenceNumbers = false;
        const bool copied = CopyScratchArchiveToClipboard(this, QString::fromUtf16(CF_OVRELUND_LINK), options,
                                                          &persons, &families, &sources, true);
        // The unique_ptr owns the carrier and persons merely points to it, so persons is emptied
        // before the carrier is freed.
        persons.RemoveAll();
        carrier.reset();
        if (!copied)
            ShowWarningBoxFor(this, LoadResString(IDS_LINK_NOT_COPIED));
    });
}

bool CLinkListCtrl::PasteLink()
{
    if (!ClipboardHasFormat(QString::fromUtf16(CF_OVRELUND_LINK)))
        return false;
    CWaitCursor wait;
    // The scratch archive goes below whole: its places and sources are not
    // taken into the archive.
    FamilyArchive incoming;
    const CPersons& persons = incoming.Persons();
    bool added = false;
    try {
        // The link format is the program's own: the document path is the
        // one the user chose.
        ReadClipboardArchive(this, QString::fromUtf16(CF_OVRELUND_LINK), nullptr, incoming, true);
        const CPerson* first = persons.GetAt(0);
        // Accepts a first person with exactly one item, the shape CopyLink writes; other readable
        // content adds nothing and shows no message.
        if (first && first->GetMultimedias().GetCount() == 1) {
            const CMultimedia* read = first->GetMultimedias().GetAt(0);
            QString title = read->GetTitle();
            const auto taken = [this](const QString& text) {
                for (int row = 0; row < GetItemCount(); ++row)
                    if (GetItemText(row, 0) == text)
                        return true;
                return false;
            };
            // Each try starts again from the title that was read, so suffixes do not pile up: with
            // "Map" and "Map (1)" in the list the result is "Map (2)".
            for (int counter = 1; taken(title); ++counter)
                title = read->GetTitle() + QStringLiteral(" (") + QString::number(counter) + u')';
            // The link that was read belongs to the scratch archive, which ends with this
            // function, so the row needs a copy.
            std::unique_ptr<CMultimedia> link(NewMultimediaCopy(*read));
            link->SetTitle(title);
            AddItem(link.get(), true);
            if (m_pLinks)
                m_pLinks->Add(link.get());
            link.release();
            m_bChanged = true;
            added = true;
        }
    } catch (const CException&) {
        // What the clipboard held could not be read: the paste's own
        // message says so better than the reader's.
        ShowWarningBoxFor(this, LoadResString(IDS_LINK_NOT_PASTED));
    }
    if (added)
        Notify();
    return added;
}

int CLinkListCtrl::RowAt(QAbstractItemView* view, const QPoint& at) const
{
    const QModelIndex index = view->indexAt(at);
    return index.isValid() ? index.row() : -1;
}

// Acts on the events of the two viewports; returning true keeps an event from the view. Reordering
// runs through press, move and release: the press notes row and point, a long enough move sets
// m_bDragging, and the release moves the row. The press is passed on, so clicking still selects.
bool CLinkListCtrl::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractItemView* view = nullptr;
    if (watched == m_pIconView->viewport())
        view = m_pIconView;
    else if (watched == m_pDetailsView->viewport())
        view = m_pDetailsView;
    if (!view)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Qt sends a Drop only after the drag was accepted. URLs of any kind are accepted here;
        // OnDropFiles picks out the local files and ignores the drop if there are none.
        auto* drag = static_cast<QDropEvent*>(event);
        if (m_bChangesAllowed && drag->mimeData() && drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop:
        OnDropFiles(static_cast<QDropEvent*>(event));
        return true;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_nPressedRow = RowAt(view, mouse->position().toPoint());
            m_pressedAt = mouse->position().toPoint();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_bDragging)
            return true;
        // The distance counts horizontal plus vertical way: with a startDragDistance of 10, 6
        // right and 4 down are enough. A press on empty space left m_nPressedRow at -1 and starts
        // nothing.
        if (m_bChangesAllowed && m_nPressedRow >= 0 && (mouse->buttons() & Qt::LeftButton) &&
            (mouse->position().toPoint() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
            m_bDragging = true;
            m_nDraggedRow = m_nPressedRow;
            view->viewport()->setCursor(Qt::DragMoveCursor);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Cleared on release of any button and before the move, which is why the dragged row has a
        // variable of its own. That row takes the number of the row under the pointer: dropping A
        // on C in A B C D gives B C A D.
        m_nPressedRow = -1;
        if (m_bDragging && mouse->button() == Qt::LeftButton) {
            m_bDragging = false;
            view->viewport()->unsetCursor();
            int target = RowAt(view, mouse->position().toPoint());
            if (target < 0)
                target = GetItemCount() - 1; // empty space: the end
            MoveItem(m_nDraggedRow, target);
            m_nDraggedRow = -1;
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Tolvhus
