/*
 * Builds and edits a tree of places, sources, pictures, links and shared texts below a fixed row
 * of roots. Refill leaves each root with at most a blank placeholder; expanding a root, or
 * restoring a selection in it, replaces that with real items, and m_bFilled remembers which roots
 * are done. Items hold raw pointers to records, so a discarded record and its item must go
 * together. Commands change the archive, set m_bChanged and mostly finish with Reselect, which
 * makes listeners react. A label edit passes from the delegate through closeEditor to
 * EndLabelEdit, which picks the rename.
 */
#include "tools/ObjectTreeCtrl.h"

#include "app/Doc.h"
#include "app/controls/LabelEdit.h"
#include "foundation/AVLTree.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/WaitCursor.h"
#include "model/AutoComplete.h"
#include "model/Collections.h"
#include "model/EventType.h"
#include "model/FamilyArchive.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Collation.h"
#include "platform/ResourceScript.h"
#include "tools/ObjectEditors.h"
#include "tools/ToolIds.h"

#include <QContextMenuEvent>
#include <QHash>
#include <QMenu>
#include <QMouseEvent>
#include <QSet>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <algorithm>
#include <memory>

namespace Tolvhus {

// The in-place label editor: asks the tree whether an edit may begin, and
// hands a committed text to the tree, which renames once the editor is gone.
class CObjectLabelDelegate : public QStyledItemDelegate {
public:
    explicit CObjectLabelDelegate(CObjectTreeCtrl* tree) : QStyledItemDelegate(tree), m_pTree(tree) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        QTreeWidgetItem* item = m_pTree->itemFromIndex(index);
        // Returning no editor is how Qt is told that the edit may not begin.
        if (!m_pTree->CanEditLabel(item))
            return nullptr;
        // closeEditor receives just the editor widget, so the item is remembered here and any
        // earlier commit is forgotten.
        m_pTree->m_pEditItem = item;
        m_pTree->m_bEditCommitted = false;
        return new CLabelEdit(parent);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setText(index.data(Qt::DisplayRole).toString());
            edit->selectAll();
        }
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // The label changes only through the rename, after the edit ended.
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            m_pTree->NoteLabelEdit(m_pTree->itemFromIndex(index), edit->text());
    }

private:
    CObjectTreeCtrl* m_pTree;
};

namespace {

// Positions in m_images. The order must match kFixedIcons, which PreSubclassWindow loads from
// front to back; icons of links follow after these.
enum ImageIndex : int {
    ImageRootClosed,
    ImageRootOpen,
    ImagePlace,
    ImagePlaceNote,
    ImageSource,
    ImageCitation,
    ImagePicture,
    ImageOwnPersonEvent,
    ImageOwnFamilyEvent,
    ImageTitle,
    ImageOccupation,
    ImageCauseOfDeath,
};

// One entry per ImageIndex value, in the same order. The closed and open root share an icon, and
// titles and occupations reuse that of own person events.
constexpr uint32_t kFixedIcons[CObjectTreeCtrl::FixedImageCount] = {
    IDI_OBJECT_ROOT,   IDI_OBJECT_ROOT,    IDI_OBJECT_PLACE,   IDI_OBJECT_PLACE_NOTE,
    IDI_OBJECT_SOURCE, IDI_OBJECT_CITATION, IDI_OBJECT_PICTURE, IDI_OBJECT_OWN_PERSON_EVENT,
    IDI_OBJECT_OWN_FAMILY_EVENT, IDI_OBJECT_OWN_PERSON_EVENT, IDI_OBJECT_OWN_PERSON_EVENT,
    IDI_OBJECT_CAUSE_OF_DEATH,
};

// Indexed by root number, so a new root needs its text at the same position as its entry in
// kTextImages.
constexpr uint32_t kRootTexts[CObjectTreeCtrl::RootCount] = {
    IDS_OBJECT_PLACES, IDS_OBJECT_SOURCES,  IDS_OBJECT_PICTURES,    IDS_OBJECT_LINKS,          IDS_OBJECT_OWN_PERSON_EVENTS,
    IDS_OBJECT_OWN_FAMILY_EVENTS, IDS_OBJECT_TITLES, IDS_OBJECT_OCCUPATIONS, IDS_OBJECT_CAUSES_OF_DEATH,
};

// The image of the items of the five text roots.
constexpr int kTextImages[CObjectTreeCtrl::RootCount] = {
    -1, -1, -1, -1, ImageOwnPersonEvent, ImageOwnFamilyEvent, ImageTitle, ImageOccupation, ImageCauseOfDeath,
};

// Holds the record's address as an integer. Place notes, shared texts and placeholders leave it
// unset.
constexpr int kDataRole = Qt::UserRole;

// An unset role converts to 0, so an item without a record gives null, just as a null item does.
const void* DataOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<const void*>(item->data(0, kDataRole).value<quintptr>()) : nullptr;
}

bool NoteIsBlank(const CNote* note)
{
    return !note || note->IsEmpty(2);
}

// Sorting and the binary search in PlaceSorted must use this same order, or items would land in
// the wrong place.
int CompareLabels(const QTreeWidgetItem* a, const QTreeWidgetItem* b)
{
    return Platform::WcsIColl(a->text(0), b->text(0));
}

} // namespace

CObjectTreeCtrl::CObjectTreeCtrl(QWidget* parent)
    : QTreeWidget(parent), m_pLinkSet(NewAVLTree(false, false))
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Both triggers end in the delegate's createEditor, so items that may not be renamed are
    // turned away there.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setItemDelegate(new CObjectLabelDelegate(this));
    // A double click edits the object instead, see mouseDoubleClickEvent.
    setExpandsOnDoubleClick(false);
    PreSubclassWindow();
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        // Deeper items expand too, such as a source with citations; they get -1 because there is
        // nothing to fill for them.
        const int root = DepthOf(item) == 0 ? indexOfTopLevelItem(item) : -1;
        if (root < 0)
            return;
        // A root that is already filled returns at once, so opening it again keeps its items.
        RunGuarded([&] { FillRoot(root, 1); });
        item->setIcon(0, m_images.value(ImageRootOpen));
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (DepthOf(item) == 0)
            item->setIcon(0, m_images.value(ImageRootClosed));
    });
}

CObjectTreeCtrl::~CObjectTreeCtrl()
{
    if (CPersons* persons = GetPersons())
        persons->ReleasePictureCaches();
}

void CObjectTreeCtrl::PreSubclassWindow()
{
    // Emptied first so that the fixed icons start at index 0, as ImageIndex expects.
    m_images.clear();
    for (uint32_t id : kFixedIcons)
        m_images.append(LoadIconOfClass(id, 1));
    const int edge = GetIconWidth(1);
    setIconSize(QSize(edge, edge));
    for (int root = 0; root < RootCount; ++root) {
        // The roots are created in index order, so a top-level position equals the root number;
        // the itemExpanded handler relies on this.
        auto* item = new QTreeWidgetItem(this, QStringList(LoadResString(kRootTexts[root])));
        item->setIcon(0, m_images.value(ImageRootClosed));
        m_roots[root] = item;
    }
}

// 0 is a root, 1 a record or text, 2 a place's note or a source's citation. A null item also gives
// 0, so callers must test for null themselves.
int CObjectTreeCtrl::DepthOf(const QTreeWidgetItem* item)
{
    int depth = 0;
    for (const QTreeWidgetItem* p = item ? item->parent() : nullptr; p; p = p->parent())
        ++depth;
    return depth;
}

// Climbs to the top and looks that item up, so a citation gives RootSources. Null gives -1.
int CObjectTreeCtrl::RootIndexOf(const QTreeWidgetItem* item) const
{
    if (!item)
        return -1;
    while (item->parent())
        item = item->parent();
    for (int root = 0; root < RootCount; ++root)
        if (m_roots[root] == item)
            return root;
    return -1;
}

// This and the next three functions cast without a check: the caller must know from root and depth
// what the item holds. Below RootSources, depth 1 holds a source but depth 2 an event, so SourceOf
// on a citation item would misread it.
CPlace* CObjectTreeCtrl::PlaceOf(const QTreeWidgetItem* item)
{
    return static_cast<CPlace*>(const_cast<void*>(DataOf(item)));
}

CSource* CObjectTreeCtrl::SourceOf(const QTreeWidgetItem* item)
{
    return static_cast<CSource*>(const_cast<void*>(DataOf(item)));
}

CEvent* CObjectTreeCtrl::EventOf(const QTreeWidgetItem* item)
{
    return static_cast<CEvent*>(const_cast<void*>(DataOf(item)));
}

CMultimedia* CObjectTreeCtrl::MultimediaOf(const QTreeWidgetItem* item)
{
    return static_cast<CMultimedia*>(const_cast<void*>(DataOf(item)));
}

// Eight hexadecimal digits with leading zeros: 255 becomes "000000FF".
QString CObjectTreeCtrl::IdentityKey(uint32_t identity)
{
    return QString::asprintf("%08X", identity);
}

// Title "Karta" and file "k.pdf" give "Karta$k.pdf". Links of different persons with the same
// title and file share a key and so count as one.
QString CObjectTreeCtrl::LinkKey(const CMultimedia* link)
{
    return link ? link->GetTitle() + u'$' + link->GetFileName() : QString();
}

// Gives the key by which Refill finds an item again after the tree was rebuilt. It suits a root's
// direct children: records are known by number, which does not depend on the label, and shared
// texts by the label itself.
QString CObjectTreeCtrl::KeyOf(const QTreeWidgetItem* item) const
{
    switch (RootIndexOf(item)) {
    case RootPlaces:
        return PlaceOf(item) ? IdentityKey(PlaceOf(item)->GetIdentity()) : QString();
    case RootSources:
        return SourceOf(item) ? IdentityKey(SourceOf(item)->GetIdentity()) : QString();
    case RootPictures:
    case RootLinks:
        return MultimediaOf(item) ? QString::number(MultimediaOf(item)->GetId()) : QString();
    default:
        return item ? item->text(0) : QString();
    }
}

QTreeWidgetItem* CObjectTreeCtrl::GetSelectedItem() const
{
    // The selection is read rather than the current item, since Qt lets the two differ, for
    // instance after clearSelection.
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// ---------------------------------------------------------------- filling

bool CObjectTreeCtrl::HasSomethingToList(int root) const
{
    // Stops at the first person who passes, so a closed root is checked without listing its items.
    auto anyPerson = [](bool (CPerson::*test)() const) {
        if (CPersons* persons = GetPersons())
            for (CPerson* person : *persons)
                if (person && (person->*test)())
                    return true;
        return false;
    };
    switch (root) {
    case RootPlaces:
        return GetPlaces() && !GetPlaces()->IsEmpty();
    case RootSources:
        return GetSources() && !GetSources()->IsEmpty();
    case RootPictures:
        return anyPerson(&CPerson::HasPictures);
    case RootLinks:
        return anyPerson(&CPerson::HasLinks);
    case RootOwnPersonEvents:
        return GetOwnPersonEventNames().GetCount() > 0;
    case RootOwnFamilyEvents:
        return GetOwnFamilyEventNames().GetCount() > 0;
    case RootTitles:
        return GetTitleCount() > 0;
    case RootOccupations:
        return GetOccupationCount() > 0;
    case RootCausesOfDeath:
        return GetCauseOfDeathCount() > 0;
    default:
        return false;
    }
}

// The item is completed before it joins the parent, so setting its icon, flags and data sends no
// itemChanged. It is appended last; keeping the order is the caller's task. The editable flag goes
// on every item, as CanEditLabel makes the real decision.
QTreeWidgetItem* CObjectTreeCtrl::AddItem(QTreeWidgetItem* parent, const QString& text, const QIcon& icon,
                                          const void* data)
{
    auto* item = new QTreeWidgetItem(QStringList(text));
    item->setIcon(0, icon);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (data)
        item->setData(0, kDataRole, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
    parent->addChild(item);
    return item;
}

QTreeWidgetItem* CObjectTreeCtrl::AddPlaceItem(CPlace* place)
{
    QTreeWidgetItem* item = AddItem(m_roots[RootPlaces], place->GetName(), m_images.value(ImagePlace), place);
    // The note entry has no text and no data; OnEditObject finds its place through the parent.
    if (!NoteIsBlank(place->GetNotePtr()))
        AddItem(item, QString(), m_images.value(ImagePlaceNote), nullptr);
    return item;
}

// Mode 0 empties and closes the root, any other mode fills it if that is still to be done.
void CObjectTreeCtrl::FillRoot(int root, int mode)
{
    QTreeWidgetItem* rootItem = GetRoot(root);
    if (!rootItem)
        return;
    if (mode == 0) {
        DeleteChildItems(rootItem);
        if (root == RootLinks)
            m_pLinkSet->RemoveAll();
        m_bFilled[root] = false;
        // The blank child gives the closed root its expand arrow; filling removes it.
        if (HasSomethingToList(root))
            AddItem(rootItem, QString(), QIcon(), nullptr);
        // Closed without telling anyone.
        const QSignalBlocker blocker(this);
        rootItem->setExpanded(false);
        // The itemCollapsed handler is silenced by the blocker, so the closed icon is set by hand.
        rootItem->setIcon(0, m_images.value(ImageRootClosed));
        return;
    }
    if (m_bFilled[root])
        return;
    CWaitCursor wait;
    DeleteChildItems(rootItem);
    FillItems(root);
    // Set last: if FillItems throws, the root still counts as unfilled and the next attempt starts
    // from an empty one.
    m_bFilled[root] = true;
}

// Expects an empty root, as it only appends. Records are sorted here; shared texts keep the order
// in which their list delivers them.
void CObjectTreeCtrl::FillItems(int root)
{
    QTreeWidgetItem* rootItem = m_roots[root];
    switch (root) {
    case RootPlaces:
        if (CPlaces* places = GetPlaces())
            for (CPlace* place : *places)
                if (place)
                    AddPlaceItem(place);
        SortChildren(rootItem);
        break;
    case RootSources:
        FillSourceItems();
        break;
    case RootPictures:
        if (CPersons* persons = GetPersons())
            for (CPerson* person : *persons) {
                if (!person)
                    continue;
                // Every picture entry of a person gets its own item, without the check for
                // duplicates that links go through.
                for (CMultimedia* entry : person->GetMultimedias())
                    if (entry && !entry->IsDocument())
                        AddItem(rootItem, entry->GetFile(), m_images.value(ImagePicture), entry);
            }
        SortChildren(rootItem);
        break;
    case RootLinks:
        FillLinkItems();
        break;
    default: {
        CStrings texts;
        switch (root) {
        case RootOwnPersonEvents:
            texts = GetOwnPersonEventNames();
            break;
        case RootOwnFamilyEvents:
            texts = GetOwnFamilyEventNames();
            break;
        case RootTitles:
            texts = GetTitleList();
            break;
        case RootOccupations:
            texts = GetOccupationList();
            break;
        default:
            texts = GetCausesOfDeath();
            break;
        }
        // RenameText later places an item by binary search, which needs these siblings to be in
        // label order already.
        for (int i = 0; i < int(texts.GetCount()); ++i)
            AddItem(rootItem, texts[i], m_images.value(kTextImages[root]), nullptr);
        break;
    }
    }
}

void CObjectTreeCtrl::FillSourceItems()
{
    QTreeWidgetItem* rootItem = m_roots[RootSources];
    // Leads from a citation's source to its item without searching the tree once per event.
    QHash<uint32_t, QTreeWidgetItem*> itemOfSource;
    if (CSources* sources = GetSources())
        for (CSource* source : *sources)
            if (source)
                itemOfSource.insert(source->GetIdentity(),
                                    AddItem(rootItem, source->GetName(), m_images.value(ImageSource), source));
    SortChildren(rootItem);
    // Without sources there is nowhere to put a citation, so the walk over all events is saved.
    if (itemOfSource.isEmpty())
        return;

    // A family's events are reached through both partners; each is listed once.
    QSet<const CEvent*> listed;
    if (CPersons* persons = GetPersons()) {
        for (CPerson* person : *persons) {
            if (!person)
                continue;
            for (CEvent* event : person->GetAllEvents()) {
                const CSourceCitation* citation = event ? event->GetCitationPtr() : nullptr;
                if (!citation || !citation->GetSource())
                    continue;
                // Listed when it has something to show: details or a public note.
                const QString detail = citation->GetDetailText();
                if (detail.isEmpty() && (!citation->GetNotePtr() || citation->GetNotePtr()->IsEmpty(0)))
                    continue;
                QTreeWidgetItem* sourceItem = itemOfSource.value(citation->GetSource()->GetIdentity());
                // A citation whose source is not in the list has no item to go under and is left
                // out.
                if (!sourceItem || listed.contains(event))
                    continue;
                listed.insert(event);
                AddItem(sourceItem, detail, m_images.value(ImageCitation), event);
            }
        }
    }
    // The hash gives the sources in no particular order, which does no harm since each one's
    // citations are sorted separately.
    for (QTreeWidgetItem* sourceItem : std::as_const(itemOfSource))
        if (sourceItem->childCount() > 1)
            SortChildren(sourceItem);
}

void CObjectTreeCtrl::FillLinkItems()
{
    QTreeWidgetItem* rootItem = m_roots[RootLinks];
    // The keys must go together with the items; a key left from an earlier fill would keep its
    // link out of the tree.
    m_pLinkSet->RemoveAll();
    if (CPersons* persons = GetPersons()) {
        for (CPerson* person : *persons) {
            if (!person)
                continue;
            for (CMultimedia* link : person->GetMultimedias()) {
                if (!link || !link->IsDocument())
                    continue;
                // A failed insert means that the key is taken: a link held by two persons is
                // listed once, with the first person's entry behind it.
                if (!m_pLinkSet->Insert(LinkKey(link), link))
                    continue;
                // Each link brings its own icon, stored behind the fixed ones. Refill cuts the
                // list back before links are filled again.
                m_images.append(link->GetIcon(1));
                // The file name stands in for a missing title.
                const QString text = link->GetTitle().isEmpty() ? link->GetFileName() : link->GetTitle();
                AddItem(rootItem, text, m_images.last(), link);
            }
        }
    }
    SortChildren(rootItem);
}

void CObjectTreeCtrl::DeleteChildItems(QTreeWidgetItem* item)
{
    if (!item || item->childCount() == 0)
        return;
    // Removing a selected child would otherwise announce a selection change while the tree is half
    // built. A caller that removes the selected item has to select another.
    const QSignalBlocker blocker(this);
    qDeleteAll(item->takeChildren());
}

void CObjectTreeCtrl::SortChildren(QTreeWidgetItem* parent)
{
    if (!parent || parent->childCount() < 2)
        return;
    const QSignalBlocker blocker(this);
    // Taking the items out of the view loses their selection and expansion, so a caller that needs
    // a selection sets it afterwards.
    QList<QTreeWidgetItem*> children = parent->takeChildren();
    // Stable, so items with equal labels, such as citations with an empty detail text, keep the
    // order in which they were added.
    std::stable_sort(children.begin(), children.end(),
                     [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return CompareLabels(a, b) < 0; });
    parent->addChildren(children);
}

// Moves one item whose label is new or changed; its siblings must already be sorted. Putting
// "Falun" among "Berg", "Dal", "Mora": the middle 1 is "Dal", so low becomes 2; the middle 2 is
// "Mora", so high becomes 2, and the item goes in at 2, between them.
void CObjectTreeCtrl::PlaceSorted(QTreeWidgetItem* item)
{
    QTreeWidgetItem* parent = item ? item->parent() : nullptr;
    if (!parent)
        return;
    const QSignalBlocker blocker(this);
    // Removing the item from the view forgets whether it was open, so this is read before and
    // restored after.
    const bool expanded = item->isExpanded();
    parent->removeChild(item);
    // The siblings are sorted: the item goes after the last one not above it.
    int low = 0;
    int high = parent->childCount();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (CompareLabels(parent->child(middle), item) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    parent->insertChild(low, item);
    item->setExpanded(expanded);
}

// Rebuilds the tree from the archive and tries to restore the selection. Only the root that held
// the selection is filled; the others wait until they are opened.
void CObjectTreeCtrl::Refill()
{
    CWaitCursor wait;
    // Copied at the start so that the search below uses the key as it was before the tree changed.
    const QString key = m_strSelectionKey;
    m_bFilled.fill(false);
    // Drops the icons of links, which would otherwise pile up with every refill.
    if (m_images.size() > FixedImageCount)
        m_images.resize(FixedImageCount);
    {
        // The selection is let go before its item is deleted, and without a signal, as a new one
        // normally follows below.
        const QSignalBlocker blocker(this);
        clearSelection();
        setCurrentItem(nullptr);
    }
    for (int root = 0; root < RootCount; ++root)
        FillRoot(root, 0);

    // Kinds whose key is a number leave the switch and are searched with KeyOf; kinds known by
    // their text return through SelectChildByText. With no known kind nothing is selected.
    int root = -1;
    switch (m_nSelectionKind) {
    case KindPlace:
        root = RootPlaces;
        break;
    case KindSource:
        root = RootSources;
        break;
    case KindPicture:
        root = RootPictures;
        break;
    case KindLink:
        root = RootLinks;
        break;
    case KindOwnPersonEvent:
        SelectChildByText(RootOwnPersonEvents, key);
        return;
    case KindOwnFamilyEvent:
        SelectChildByText(RootOwnFamilyEvents, key);
        return;
    case KindOccupation:
        SelectChildByText(RootOccupations, key);
        return;
    case KindTitle:
        SelectChildByText(RootTitles, key);
        return;
    case KindCauseOfDeath:
        SelectChildByText(RootCausesOfDeath, key);
        return;
    default:
        return;
    }
    FillRoot(root, 1);
    QTreeWidgetItem* rootItem = m_roots[root];
    for (int i = 0; i < rootItem->childCount(); ++i) {
        if (KeyOf(rootItem->child(i)) == key) {
            SelectItem(rootItem->child(i));
            return;
        }
    }
    // The record is gone, so its root is selected instead.
    SelectItem(rootItem);
}

void CObjectTreeCtrl::SelectChildByText(int root, const QString& text)
{
    QTreeWidgetItem* rootItem = GetRoot(root);
    if (!rootItem)
        return;
    // Filled before the search, as an unopened root holds at most a placeholder.
    FillRoot(root, 1);
    QTreeWidgetItem* child = FindChildByText(rootItem, text);
    SelectItem(child ? child : rootItem);
}

// Exact comparison over the items present now, so the parent must be filled. A rename passes its
// own item as except, so that it does not find itself.
QTreeWidgetItem* CObjectTreeCtrl::FindChildByText(QTreeWidgetItem* parent, const QString& text,
                                                  const QTreeWidgetItem* except) const
{
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        if (child != except && child->text(0) == text)
            return child;
    }
    return nullptr;
}

// Finds the item of a record by address. Null would match the first child without data, so pass a
// real record.
QTreeWidgetItem* CObjectTreeCtrl::FindChildByData(QTreeWidgetItem* parent, const void* data) const
{
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (DataOf(parent->child(i)) == data)
            return parent->child(i);
    return nullptr;
}

// The item must belong to a filled root: expanding an unfilled one runs the itemExpanded handler,
// which deletes the children it has, this item among them.
void CObjectTreeCtrl::SelectItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        if (!p->isExpanded())
            p->setExpanded(true);
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}

void CObjectTreeCtrl::Reselect(QTreeWidgetItem* item)
{
    // Cleared first so that selecting an item that is already selected still counts as a change
    // and its listeners run again.
    clearSelection();
    SelectItem(item);
}

// ---------------------------------------------------------------- mouse

void CObjectTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    // The control goes first, so a click on the expand arrow has already had its effect when the
    // state is tested below.
    QTreeWidget::mousePressEvent(event);
    // A click on a root's icon or text opens it; a click never closes one.
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    // The item's rectangle leaves out the arrow, so a root just closed by its arrow is not opened
    // again here.
    if (event->button() == Qt::LeftButton && item && DepthOf(item) == 0
        && visualItemRect(item).contains(event->position().toPoint()) && !item->isExpanded())
        item->setExpanded(true);
}

void CObjectTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Not the control's own opening and closing: the item is edited.
    if (event->button() != Qt::LeftButton || !itemAt(event->position().toPoint()))
        return;
    RunGuarded([&] { OnEditObject(); });
}

void CObjectTreeCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    QTreeWidgetItem* item = itemAt(event->pos());
    // A click on empty space opens no menu and keeps the selection.
    if (!item)
        return;
    // Selected first: the dialog shows its persons and whether it may go.
    Reselect(item);
    QMenu menu(this);
    FillPopupMenu(&menu, item);
    menu.exec(event->globalPos());
}

// Turns the first submenu of the resource into actions. The item must not be null and must already
// be selected, because m_bDeletable describes the selection.
void CObjectTreeCtrl::FillPopupMenu(QMenu* menu, const QTreeWidgetItem* item)
{
    const Platform::CMenuResource* resource = Platform::CResourceScripts::Instance().FindMenu(IDR_OBJECT_MENU);
    if (!resource || resource->m_items.isEmpty())
        return;
    // Taken from the parent, so a root itself gives -1.
    const int root = RootIndexOf(item->parent());
    const bool readOnly = IsReadOnly();
    for (const Platform::CMenuItem& entry : resource->m_items.first().m_items) {
        if (entry.m_kind == Platform::CMenuItem::Separator) {
            menu->addSeparator();
            continue;
        }
        if (entry.m_kind != Platform::CMenuItem::Command)
            continue;
        bool enabled = true;
        switch (entry.m_nID) {
        case ID_NEW_PLACE:
        case ID_NEW_SOURCE:
            enabled = !readOnly;
            break;
        case ID_RENAME_OBJECT:
            // The same rule as in CanEditLabel; keep the two in step, or the menu would offer a
            // rename that the editor refuses.
            enabled = !readOnly && DepthOf(item) == 1 && root != RootPictures && root != RootLinks;
            break;
        case ID_EDIT_OBJECT:
            enabled = CanEditObject(item);
            break;
        case ID_DELETE_OBJECT:
            enabled = m_bDeletable;
            break;
        default:
            break;
        }
        QString text = entry.m_text;
        QAction* action = menu->addAction(text.replace(u'\t', QStringLiteral("\t")));
        action->setData(entry.m_nID);
        action->setEnabled(enabled);
        // Copied because the action's handler runs after the loop has moved on.
        const uint32_t id = entry.m_nID;
        connect(action, &QAction::triggered, this, [this, id] {
            RunGuarded([&] { OnCommand(id); });
        });
    }
}

// Returns false for a command that is not the tree's own, whether or not a known command had
// anything to do.
bool CObjectTreeCtrl::OnCommand(uint32_t id)
{
    switch (id) {
    case ID_NEW_PLACE:
        OnNewPlace();
        return true;
    case ID_NEW_SOURCE:
        OnNewSource();
        return true;
    case ID_EDIT_OBJECT:
        OnEditObject();
        return true;
    case ID_DELETE_OBJECT:
        OnDeleteObject();
        return true;
    case ID_RENAME_OBJECT:
        OnRenameObject();
        return true;
    default:
        return false;
    }
}

bool CObjectTreeCtrl::CanEditObject(const QTreeWidgetItem* item) const
{
    if (!item)
        return false;
    const int depth = DepthOf(item);
    const int root = RootIndexOf(item);
    if (depth == 1)
        return root == RootPlaces || root == RootSources || root == RootPictures;
    // Depth 2 is a place's note, edited through its place, or a citation.
    if (depth == 2)
        return root == RootPlaces || root == RootSources;
    return false;
}

// Asked both before an edit begins and again in EndLabelEdit before the rename. Pictures and links
// show a file name or title that is not renamed here.
bool CObjectTreeCtrl::CanEditLabel(const QTreeWidgetItem* item) const
{
    if (!item || IsReadOnly() || DepthOf(item) != 1)
        return false;
    const int root = RootIndexOf(item);
    return root != RootPictures && root != RootLinks && root >= 0;
}

// ---------------------------------------------------------------- commands

void CObjectTreeCtrl::OnNewPlace()
{
    if (IsReadOnly() || !GetPlaces())
        return;
    QString name;
    if (!GetObjectEditors()->AskNewPlaceName(window(), name) || name.isEmpty())
        return;
    // A name already in use creates nothing and leaves the selection as it is.
    if (const CPlace* existing = GetPlaces()->FindByName(name)) {
        ShowInfoBoxFor(this, FormatResString1(IDS_OBJECT_EXISTS, existing->GetName()));
        return;
    }
    std::unique_ptr<CPlace> made(NewPlace());
    made->SetName(name);
    // The archive takes ownership here; the tree keeps the returned pointer.
    CPlace* place = GetDoc()->GetArchive().put(std::move(made));
    m_bChanged = true;
    QTreeWidgetItem* item = nullptr;
    // A filled root gets the single new item. An unfilled one is filled from the archive, which
    // already holds the place, so adding an item as well would list it twice.
    if (m_bFilled[RootPlaces]) {
        item = AddPlaceItem(place);
        PlaceSorted(item);
    } else {
        FillRoot(RootPlaces, 1);
        item = FindChildByData(m_roots[RootPlaces], place);
    }
    Reselect(item ? item : m_roots[RootPlaces]);
}

void CObjectTreeCtrl::OnNewSource()
{
    if (IsReadOnly() || !GetSources())
        return;
    QString name;
    if (!GetObjectEditors()->AskNewSourceName(window(), name) || name.isEmpty())
        return;
    if (const CSource* existing = GetSources()->FindByName(name)) {
        ShowInfoBoxFor(this, FormatResString1(IDS_OBJECT_EXISTS, existing->GetName()));
        return;
    }
    std::unique_ptr<CSource> made(NewSource());
    made->SetName(name);
    CSource* source = GetDoc()->GetArchive().put(std::move(made));
    m_bChanged = true;
    QTreeWidgetItem* item = nullptr;
    if (m_bFilled[RootSources]) {
        // A new source has no citations yet, so an item without children is complete.
        item = AddItem(m_roots[RootSources], source->GetName(), m_images.value(ImageSource), source);
        PlaceSorted(item);
    } else {
        FillRoot(RootSources, 1);
        item = FindChildByData(m_roots[RootSources], source);
    }
    Reselect(item ? item : m_roots[RootSources]);
}

// Edits what the selected item stands for. Places, sources and citations are edited as copies, so
// a cancel leaves the record and m_bChanged untouched.
void CObjectTreeCtrl::OnEditObject()
{
    QTreeWidgetItem* item = GetSelectedItem();
    if (!CanEditObject(item))
        return;
    const int root = RootIndexOf(item);
    const int depth = DepthOf(item);
    CObjectEditors* editors = GetObjectEditors();
    if (root == RootPlaces) {
        QTreeWidgetItem* placeItem = depth == 2 ? item->parent() : item;
        CPlace* place = PlaceOf(placeItem);
        if (!place)
            return;
        // Read before the edit, because the note entry below the place is added or removed only
        // when this state changes.
        const bool wasBlank = NoteIsBlank(place->GetNotePtr());
        CPlace copy;
        copy = *place;
        if (!editors->EditPlace(window(), copy))
            return;
        // The copy is assigned into the existing object, so its address, held by events and by the
        // tree, stays valid.
        m_bChanged = true;
        *place = copy;
        const bool isBlank = NoteIsBlank(place->GetNotePtr());
        if (isBlank && !wasBlank) {
            DeleteChildItems(placeItem);
            // The deleted note entry may have been the selected item, so the place takes over the
            // selection.
            Reselect(placeItem);
        } else if (!isBlank && wasBlank) {
            AddItem(placeItem, QString(), m_images.value(ImagePlaceNote), nullptr);
        }
    } else if (root == RootSources && depth == 1) {
        CSource* source = SourceOf(item);
        if (!source)
            return;
        CSource copy;
        copy = *source;
        if (!editors->EditSource(window(), copy))
            return;
        m_bChanged = true;
        *source = copy;
    } else if (root == RootSources) {
        CEvent* event = EventOf(item);
        if (!event)
            return;
        CSourceCitation copy = event->GetCitation();
        if (!editors->EditCitation(window(), copy))
            return;
        m_bChanged = true;
        // The citation belongs to the event, so the edited copy is handed back to it and the label
        // follows the new details.
        event->SetCitation(copy);
        item->setText(0, copy.GetDetailText());
    } else if (root == RootPictures) {
        CMultimedia* picture = MultimediaOf(item);
        // The picture is changed by the dialog itself, so just the change needs recording.
        if (picture && editors->EditPicture(window(), picture))
            m_bChanged = true;
    }
}

void CObjectTreeCtrl::OnDeleteObject()
{
    QTreeWidgetItem* item = GetSelectedItem();
    if (!m_bDeletable || !item || DepthOf(item) != 1)
        return;
    QTreeWidgetItem* parent = item->parent();
    const int index = parent->indexOfChild(item);
    // The next selection is chosen while the item is still in place: the sibling after it, else
    // the one before, else the root. For the last of three, child(3) is null and child(1) is
    // taken.
    QTreeWidgetItem* next = parent->child(index + 1);
    if (!next)
        next = index > 0 ? parent->child(index - 1) : parent;
    const int root = RootIndexOf(item);
    if (root == RootPlaces) {
        CPlace* place = PlaceOf(item);
        if (!place || !GetPlaces())
            return;
        // A place with a note needs a confirmation; an answer other than 0 keeps it.
        if (!NoteIsBlank(place->GetNotePtr())
            && AskYesNoFor(this, LoadResString(IDS_OBJECT_DELETE_NOTED_PLACE), 1) != 0)
            return;
        m_bChanged = true;
        GetDoc()->GetArchive().DiscardPlace(place);
    } else if (root == RootSources) {
        CSource* source = SourceOf(item);
        if (!source || !GetSources())
            return;
        m_bChanged = true;
        GetDoc()->GetArchive().DiscardSource(source);
    } else {
        return;
    }
    // Cleared before Reselect, so that a listener can set it anew for the next item without having
    // that undone.
    m_bDeletable = false;
    {
        const QSignalBlocker blocker(this);
        delete item;
    }
    Reselect(next);
}

void CObjectTreeCtrl::OnRenameObject()
{
    QTreeWidgetItem* item = GetSelectedItem();
    if (!CanEditLabel(item))
        return;
    // Brought into view first, since the editor opens at the item's position.
    scrollToItem(item);
    editItem(item, 0);
}

// ---------------------------------------------------------------- label edit

void CObjectTreeCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeWidgetItem* item = m_pEditItem;
    // Leaving with Escape gives the revert hint, which overrules a text noted before.
    const bool committed = m_bEditCommitted && hint != QAbstractItemDelegate::RevertModelCache;
    const QString text = m_strEditText;
    // The state is moved to locals and reset before anything else runs, so a new edit begun by the
    // rename starts clean.
    m_pEditItem = nullptr;
    m_bEditCommitted = false;
    m_strEditText.clear();
    // The editor must be closed before the rename, which may delete the very item it belongs to.
    QTreeWidget::closeEditor(editor, hint);
    if (!committed || !item)
        return;
    RunGuarded([&] { EndLabelEdit(item, text); });
}

// Trims the text and hands it to the rename for the item's root. A blank text is dropped and the
// old label stays.
void CObjectTreeCtrl::EndLabelEdit(QTreeWidgetItem* item, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!item || trimmed.isEmpty() || !CanEditLabel(item))
        return;
    // The renames themselves ignore an unchanged text. Merging a place or source deletes the item,
    // so nothing after this switch may use it.
    switch (RootIndexOf(item)) {
    case RootPlaces:
        RenamePlace(item, trimmed);
        break;
    case RootSources:
        RenameSource(item, trimmed);
        break;
    case RootOwnPersonEvents:
        RenameOwnPersonEvent(item, trimmed);
        break;
    case RootOwnFamilyEvents:
        RenameOwnFamilyEvent(item, trimmed);
        break;
    case RootTitles:
        RenameTitle(item, trimmed);
        break;
    case RootOccupations:
        RenameOccupation(item, trimmed);
        break;
    case RootCausesOfDeath:
        RenameCauseOfDeath(item, trimmed);
        break;
    default:
        break;
    }
}

} // namespace Tolvhus
