// CLinkListCtrl: the links page's list of a person's document links (files
// and web or mail addresses) as large icons, small icons, a list or a
// two-column report ("Beskrivning", "Filnamn"). It carries out the page's
// editing: new, edit, remove, open with the desktop's program, renaming in
// place, adding dropped files and re-ordering by dragging, and keeps the
// bound list of links in its display order. Copy and paste of single links
// go through the link clipboard format and the program's person exchange.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>

class QAbstractItemView;
class QDropEvent;
class QListView;
class QMenu;
class QStackedLayout;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

namespace Tolvhus {

class CMultimedia;
class CMultimedias;

class CLinkListCtrl : public QWidget {
    Q_OBJECT
public:
    enum ViewMode : int { LargeIcons = 0, SmallIcons = 1, List = 2, Details = 3 };

    explicit CLinkListCtrl(QWidget* parent = nullptr);
    ~CLinkListCtrl() override;

    // Binds the page's working list (not owned) and shows its links,
    // selecting `select` (else the first); nothing without a list.
    void Initialize(CMultimedias* links, CMultimedia* select, int viewMode);
    // Appends a row for the link, selected when asked.
    void AddItem(CMultimedia* link, bool select);

    // The commands; each returns true when it changed the links.
    bool NewLink();
    bool EditLink();
    bool RemoveLink();
    void OpenSelectedLink();
    // Adds a link per path (a file's full path), titled with the file's
    // name without its extension; empty paths and paths too long for the
    // system are skipped. Nothing while changes are not allowed.
    bool AddDroppedFiles(const QStringList& paths);
    // A drop of files from the desktop (the views pass theirs here): the
    // local files of its URLs are added as dropped files.
    void OnDropFiles(QDropEvent* drop);
    // Moves the row at `from` to `to` one place at a time, selects it and
    // counts as a change (also when it stays). Nothing while changes are not
    // allowed.
    bool MoveItem(int from, int to);
    // Takes a new title typed in place for the row; an empty one too.
    bool RenameItem(int row, const QString& title);

    // Copy and paste of one link through the clipboard format
    // "Ovrelund-GEDCOM55-Link" (GEDCOM 5.5 text of a carrier person whose
    // only item is the link); a pasted title that a row already shows gets
    // the first free counter: "Brev (1)", "Brev (2)". Paste returns true
    // when a link was added.
    void CopyLink();
    bool PasteLink();

    void SetViewMode(int mode);
    int GetViewMode() const { return m_nViewMode; }
    // The bound list becomes the rows' links in display order.
    void SyncList();

    bool IsChanged() const { return m_bChanged; }
    void SetChanged(bool changed) { m_bChanged = changed; }
    bool AreChangesAllowed() const { return m_bChangesAllowed; }

    int GetItemCount() const;
    QString GetItemText(int row, int column) const;
    CMultimedia* GetItemLink(int row) const;
    // The selected row, or -1.
    int GetSelectedIndex() const;
    CMultimedia* GetSelectedLink() const;
    void SelectItem(int row);
    // Starts editing the title of the row in place (refused while changes
    // are not allowed).
    bool EditLabel(int row);
    // The view that shows the links now.
    QAbstractItemView* GetView() const;

signals:
    // Something happened in the list (the page reads the changed flag).
    void notified();
    void contextMenuAt(const QPoint& global);
    void activated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStandardItem* MakeItem(CMultimedia* link) const;
    void SetRowIcon(int row, CMultimedia* link);
    int RowAt(QAbstractItemView* view, const QPoint& at) const;
    void SwapRows(int a, int b);
    void Notify();

    QStandardItemModel* m_pModel = nullptr;
    QListView* m_pIconView = nullptr;
    QTreeView* m_pDetailsView = nullptr;
    QStackedLayout* m_pStack = nullptr;
    CMultimedias* m_pLinks = nullptr;
    int m_nViewMode = LargeIcons;
    bool m_bChangesAllowed = false;
    bool m_bChanged = false;
    bool m_bFilling = false;
    // Dragging a row to another place.
    int m_nPressedRow = -1;
    QPoint m_pressedAt;
    bool m_bDragging = false;
    int m_nDraggedRow = -1;
};

} // namespace Tolvhus
