// CObjectTreeCtrl: the tree of the objects dialog. Nine fixed roots list the
// archive's shared objects (places, sources with their citations, pictures,
// document links) and shared texts (own personal and family event names,
// titles, occupations, causes of death); a root is filled when it is first
// opened. From the tree the user creates places and sources, edits places,
// sources, citations and pictures, deletes unused places and sources, and
// renames objects and texts for the whole archive by editing a label, which
// merges equivalent places and sources. Whatever changes the archive sets
// the changed flag, which the dialog hands to the document.
#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QTreeWidget>

#include <array>
#include <cstdint>
#include <memory>

class QMenu;

namespace Tolvhus {

class CAVLTree;
class CEvent;
class CMultimedia;
class CPlace;
class CSource;

class CObjectTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    enum Root : int {
        RootPlaces,
        RootSources,
        RootPictures,
        RootLinks,
        RootOwnPersonEvents,
        RootOwnFamilyEvents,
        RootTitles,
        RootOccupations,
        RootCausesOfDeath,
        RootCount
    };
    // What was selected last below a root; the key names it (see KeyOf).
    enum SelectionKind : int {
        KindNone = 0,
        KindPlace = 1,
        KindPlaceNote = 2,
        KindSource = 3,
        KindPicture = 5,
        KindLink = 6,
        KindOwnPersonEvent = 7,
        KindOwnFamilyEvent = 8,
        KindOccupation = 9,
        KindTitle = 10,
        KindCauseOfDeath = 11,
    };
    enum : int { FixedImageCount = 12 };

    explicit CObjectTreeCtrl(QWidget* parent = nullptr);
    ~CObjectTreeCtrl() override;

    // Rebuilds the tree from the archive: every root closed, then the root
    // of the selection kind filled and the item of the selection key
    // selected (else that root).
    void Refill();
    // Mode 0 closes the root, mode 1 fills it (once until the next refill).
    void FillRoot(int root, int mode);
    void FillPlaces(int mode) { FillRoot(RootPlaces, mode); }
    void FillSources(int mode) { FillRoot(RootSources, mode); }
    void FillPictures(int mode) { FillRoot(RootPictures, mode); }
    void FillLinks(int mode) { FillRoot(RootLinks, mode); }
    void FillOwnPersonEvents(int mode) { FillRoot(RootOwnPersonEvents, mode); }
    void FillOwnFamilyEvents(int mode) { FillRoot(RootOwnFamilyEvents, mode); }
    void FillTitles(int mode) { FillRoot(RootTitles, mode); }
    void FillOccupations(int mode) { FillRoot(RootOccupations, mode); }
    void FillCausesOfDeath(int mode) { FillRoot(RootCausesOfDeath, mode); }
    bool IsFilled(int root) const { return root >= 0 && root < RootCount && m_bFilled[root]; }

    // The commands, on the selected item.
    void OnNewPlace();
    void OnNewSource();
    void OnEditObject();
    void OnDeleteObject();
    void OnRenameObject();
    // Runs one of the five commands above; false for any other id.
    bool OnCommand(uint32_t id);

    // A place, note marker, source, citation or picture.
    bool CanEditObject(const QTreeWidgetItem* item) const;
    // A place, source or text, while the archive may be changed.
    bool CanEditLabel(const QTreeWidgetItem* item) const;
    // The popup menu's entries for the item, enabled or greyed; each runs
    // its command.
    void FillPopupMenu(QMenu* menu, const QTreeWidgetItem* item);

    // Selects the first child of the root whose text equals the text
    // exactly, else the root.
    void SelectChildByText(int root, const QString& text);
    void DeleteChildItems(QTreeWidgetItem* item);
    // Selects the item (opening its parents) and shows it.
    void SelectItem(QTreeWidgetItem* item);
    QTreeWidgetItem* GetSelectedItem() const;

    int GetSelectionKind() const { return m_nSelectionKind; }
    void SetSelectionKind(int kind) { m_nSelectionKind = kind; }
    const QString& GetSelectionKey() const { return m_strSelectionKey; }
    void SetSelectionKey(const QString& key) { m_strSelectionKey = key; }
    bool IsDeletable() const { return m_bDeletable; }
    void SetDeletable(bool deletable) { m_bDeletable = deletable; }
    bool IsChanged() const { return m_bChanged; }

    QTreeWidgetItem* GetRoot(int root) const { return root >= 0 && root < RootCount ? m_roots[root] : nullptr; }
    // The root an item lies under (the root itself included), or -1.
    int RootIndexOf(const QTreeWidgetItem* item) const;
    // 0 for a root, 1 for its children, 2 below them.
    static int DepthOf(const QTreeWidgetItem* item);

    // The records an item stands for.
    static CPlace* PlaceOf(const QTreeWidgetItem* item);
    static CSource* SourceOf(const QTreeWidgetItem* item);
    static CEvent* EventOf(const QTreeWidgetItem* item);
    static CMultimedia* MultimediaOf(const QTreeWidgetItem* item);
    // The selection key of a child of a root of the kind: the identity of a
    // place or source as eight upper-case hexadecimal digits, the id of a
    // picture or link in decimal, else the item's text.
    QString KeyOf(const QTreeWidgetItem* item) const;
    static QString IdentityKey(uint32_t identity);
    // The key under which links are listed once: title, "$", file name
    // (compared without regard to case).
    static QString LinkKey(const CMultimedia* link);

    // The images: the twelve fixed ones, then the icons of the listed links.
    const QList<QIcon>& GetImages() const { return m_images; }

    // Renaming by the label (also the end of an in-place edit): trims the
    // text and renames the item's object or text for the whole archive; an
    // empty text or a cancelled edit keeps the old label.
    void EndLabelEdit(QTreeWidgetItem* item, const QString& text);
    bool IsEditingLabel() const { return state() == QAbstractItemView::EditingState; }

    bool RenamePlace(QTreeWidgetItem* item, const QString& name);
    bool RenameSource(QTreeWidgetItem* item, const QString& name);
    void RenameOwnPersonEvent(QTreeWidgetItem* item, const QString& text);
    void RenameOwnFamilyEvent(QTreeWidgetItem* item, const QString& text);
    void RenameTitle(QTreeWidgetItem* item, const QString& text);
    void RenameOccupation(QTreeWidgetItem* item, const QString& text);
    void RenameCauseOfDeath(QTreeWidgetItem* item, const QString& text);

    // Equal names and equal notes (trailing line breaks ignored); false
    // when the comparison fails.
    static bool PlacesAreEquivalent(const CPlace* a, const CPlace* b);
    static bool SourcesAreEquivalent(const CSource* a, const CSource* b);

    // Whether any event of the archive, of a person or of any family, uses
    // the place or cites the source.
    static bool IsPlaceUsed(const CPlace* place);
    static bool IsSourceUsed(const CSource* source);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class CObjectLabelDelegate;

    void PreSubclassWindow();
    bool HasSomethingToList(int root) const;
    void FillItems(int root);
    void FillSourceItems();
    void FillLinkItems();
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& text, const QIcon& icon, const void* data);
    QTreeWidgetItem* AddPlaceItem(CPlace* place);
    QTreeWidgetItem* FindChildByData(QTreeWidgetItem* parent, const void* data) const;
    QTreeWidgetItem* FindChildByText(QTreeWidgetItem* parent, const QString& text,
                                     const QTreeWidgetItem* except = nullptr) const;
    // Sorts an item's children alphabetically (Swedish, case ignored).
    void SortChildren(QTreeWidgetItem* parent);
    // Moves one child to its place among its sorted siblings.
    void PlaceSorted(QTreeWidgetItem* item);
    void RenameText(QTreeWidgetItem* item, const QString& text);
    void Reselect(QTreeWidgetItem* item);
    void NoteLabelEdit(QTreeWidgetItem* item, const QString& text) { m_pEditItem = item; m_strEditText = text; m_bEditCommitted = true; }

    int m_nSelectionKind = KindNone;
    QString m_strSelectionKey;
    std::array<QTreeWidgetItem*, RootCount> m_roots{};
    std::unique_ptr<CAVLTree> m_pLinkSet;
    bool m_bDeletable = false;
    QList<QIcon> m_images;
    std::array<bool, RootCount> m_bFilled{};
    bool m_bChanged = false;
    // The in-place edit under way: its item and, once committed, its text.
    QTreeWidgetItem* m_pEditItem = nullptr;
    QString m_strEditText;
    bool m_bEditCommitted = false;
};

} // namespace Tolvhus
