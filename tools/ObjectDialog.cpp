/*
 * Shows the archive's places, sources, pictures, links and free texts in a tree, and in a list the
 * persons connected with the selected item. A change of selection goes to OnSelChanged, which
 * stores the item's kind and key in the tree and shows its picture, and on to FillPersonList and
 * FillRows, which rebuild the rows. OnEditPerson picks the page of the person dialog from that
 * stored kind. While the tree is refilled, m_bRefilling keeps selection signals out, so after an
 * edit the list is filled by a direct call.
 */
#include "tools/ObjectDialog.h"

#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/PersonCell.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/Language.h"
#include "foundation/Resources.h"
#include "foundation/WaitCursor.h"
#include "model/Collections.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "person/PersonListCtrl2.h"
#include "person/PhotoCtrl.h"
#include "tools/ObjectEditors.h"
#include "tools/ObjectTreeCtrl.h"
#include "tools/ToolIds.h"

#include <QScrollBar>

#include <functional>

namespace Tolvhus {

namespace {

constexpr int32_t kDeathEvent = 17;

// Takes null, since FillRows passes on the result of FindEvent unchecked; the remark is then
// empty.
QString RemarkOf(const CEvent* event)
{
    return event ? event->GetTypeName(CLanguage()) : QString();
}

} // namespace

CObjectDialog::CObjectDialog(QWidget* parent) : CResizableDialog(IDD_OBJECT_DIALOG, parent)
{
    SubclassControl(int(IDC_OBJECT_TREE), &m_pTree);
    SubclassControl(int(IDC_OBJECT_PERSONS), &m_pList);
    SubclassControl(int(IDC_OBJECT_PICTURE), &m_pPhoto);
    for (uint32_t id : {ID_NEW_PLACE, ID_NEW_SOURCE, ID_DELETE_OBJECT, ID_EDIT_OBJECT, ID_RENAME_OBJECT})
        MapTreeCommand(id);
    MapCommand(ID_OBJECT_MAKE_CURRENT, [this] { RunGuarded([this] { OnMakeCurrentPerson(); }); });
    MapCommand(ID_EDIT_PERSON, [this] { RunGuarded([this] { OnEditPerson(); }); });

    auto writable = [](Platform::CCmdUI* ui) { ui->Enable(!IsReadOnly()); };
    MapUpdateCommandUI(ID_NEW_PLACE, writable);
    MapUpdateCommandUI(ID_NEW_SOURCE, writable);
    MapUpdateCommandUI(ID_DELETE_OBJECT, [this](Platform::CCmdUI* ui) {
        // The deletable flag holds only for a place or source that nothing
        // in the archive uses.
        QTreeWidgetItem* item = m_pTree ? m_pTree->GetSelectedItem() : nullptr;
        const int root = m_pTree ? m_pTree->RootIndexOf(item) : -1;
        // The item must lie directly under the places or sources heading, the person list must be
        // empty and the flag from FillRows set. List and flag describe the selection for which
        // FillPersonList last ran. Without a tree item is null, so the first test fails and
        // m_pTree is not touched.
        ui->Enable(item && CObjectTreeCtrl::DepthOf(item) == 1
                   && (root == CObjectTreeCtrl::RootPlaces || root == CObjectTreeCtrl::RootSources) && m_pList
                   && m_pList->GetItemCount() == 0 && m_pTree->IsDeletable());
    });
    MapUpdateCommandUI(ID_EDIT_OBJECT, [this](Platform::CCmdUI* ui) {
        ui->Enable(m_pTree && m_pTree->CanEditObject(m_pTree->GetSelectedItem()));
    });
    MapUpdateCommandUI(ID_RENAME_OBJECT, [](Platform::CCmdUI* ui) { ui->Enable(true); });
    MapUpdateCommandUI(ID_OBJECT_MAKE_CURRENT, [this](Platform::CCmdUI* ui) { ui->Enable(HasSelectedRow()); });
    MapUpdateCommandUI(ID_EDIT_PERSON, [this](Platform::CCmdUI* ui) { ui->Enable(HasSelectedRow()); });
    SetKickIdle(true);
}

CObjectDialog::~CObjectDialog()
{
    if (m_pPhoto)
        m_pPhoto->SetMultimedia(nullptr);
}

void CObjectDialog::MapTreeCommand(uint32_t id)
{
    MapCommand(id, [this, id] {
        RunGuarded([this, id] {
            if (m_pTree)
                m_pTree->OnCommand(id);
        });
    });
}

// The button that closed the dialog does not matter: the result is 1 when the tree reports a
// change and 2 otherwise.
int CObjectDialog::DoModal()
{
    CResizableDialog::DoModal();
    return m_pTree && m_pTree->IsChanged() ? 1 : 2;
}

bool CObjectDialog::HasSelectedRow() const
{
    int row = 0;
    return m_pList && m_pList->GetSelectedItem(row);
}

// Asks the handlers mapped with MapUpdateCommandUI, so the rules for a command stand in one place.
bool CObjectDialog::IsCommandEnabled(uint32_t id)
{
    Platform::CCmdUI ui(id);
    OnCmdMsg(id, Platform::CN_UPDATE_COMMAND_UI, &ui);
    return ui.IsEnabled();
}

bool CObjectDialog::OnInitDialog()
{
    CWaitCursor wait;
    LoadAccelerators(IDR_OBJECT_KEYS);
    // While a label is being edited every key belongs to the edit box.
    Commands().SetAcceleratorGate([this] { return !m_pTree || !m_pTree->IsEditingLabel(); });
    // The tree takes the part above the centre line and the person list the part below it, so both
    // grow with the dialog.
    AddAnchor(int(IDC_OBJECT_TREE), CResizableLayout::AnchorStretch, CResizableLayout::AnchorToCentre);
    AddAnchor(int(IDC_OBJECT_PICTURE), CResizableLayout::AnchorFar, CResizableLayout::AnchorFixed);
    AddAnchor(int(IDC_OBJECT_PERSONS), CResizableLayout::AnchorStretch, CResizableLayout::AnchorCentreToFar);
    AddAnchor(int(IDC_OBJECT_TOOLBAR_MARK), CResizableLayout::AnchorFar, CResizableLayout::AnchorFixed);
    AddAnchor(int(IDC_PERSON_TOOLBAR_MARK), CResizableLayout::AnchorFar, CResizableLayout::AnchorCentre);
    AddAnchor(Platform::IDOK, CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    AddAnchor(int(IDC_OBJECT_HELP), CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    CResizableDialog::OnInitDialog();
    setWindowIcon(LoadIconOfClass(IDI_OBJECTS, 1));
    if (QWidget* marker = GetDlgItem(int(IDC_PERSON_TOOLBAR_MARK)))
        marker->hide();

    if (m_pTree) {
        RunGuarded([this] {
            m_bRefilling = true;
            m_pTree->Refill();
            m_bRefilling = false;
        });
        // Repeated outside the guard because an exception in Refill skips the same line in there,
        // and with the flag left on no later selection would reach OnSelChanged.
        m_bRefilling = false;
        // Connected after the first filling. The flag matters for the refill in OnEditPerson,
        // which would otherwise run OnSelChanged while the items are being replaced.
        connect(m_pTree, &QTreeWidget::itemSelectionChanged, this, [this] {
            if (!m_bRefilling)
                RunGuarded([this] { OnSelChanged(); });
        });
    }

    m_pObjectToolbar = new CDialogToolbar(this);
    m_pObjectToolbar->SetToolTip(ID_NEW_PLACE, LoadResString(IDS_OBJECT_NEW_PLACE_TIP));
    m_pObjectToolbar->SetToolTip(ID_NEW_SOURCE, LoadResString(IDS_OBJECT_NEW_SOURCE_TIP));
    m_pObjectToolbar->SetToolTip(ID_DELETE_OBJECT, LoadResString(IDS_OBJECT_DELETE_TIP));
    m_pObjectToolbar->SetToolTip(ID_EDIT_OBJECT, LoadResString(IDS_OBJECT_EDIT_TIP));
    // The lists run in parallel: the icon, the disabled icon and the command at the same position
    // make one button, so a new button needs an entry in each.
    m_pObjectToolbar->CreateHorizontal(
        this, CDialogToolbar::CornerBottomRight,
        {IDI_OBJECT_PLACE, IDI_OBJECT_SOURCE, IDI_OBJECT_DELETE, IDI_OBJECT_EDIT},
        {IDI_OBJECT_PLACE_DISABLED, IDI_OBJECT_SOURCE_DISABLED, IDI_OBJECT_DELETE_DISABLED, IDI_OBJECT_EDIT_DISABLED},
        {ID_NEW_PLACE, ID_NEW_SOURCE, ID_DELETE_OBJECT, ID_EDIT_OBJECT});
    m_pPersonToolbar = new CDialogToolbar(this);
    m_pPersonToolbar->SetToolTip(ID_OBJECT_MAKE_CURRENT, LoadResString(IDS_CHECK_MAKE_CURRENT_TIP));
    m_pPersonToolbar->SetToolTip(ID_EDIT_PERSON, LoadResString(IDS_CHECK_EDIT_TIP));
    m_pPersonToolbar->CreateHorizontal(this, CDialogToolbar::CornerBottomRight,
                                       {IDI_OBJECT_MAKE_CURRENT, IDI_OBJECT_EDIT},
                                       {IDI_OBJECT_MAKE_CURRENT_DISABLED, IDI_OBJECT_EDIT_DISABLED},
                                       {ID_OBJECT_MAKE_CURRENT, ID_EDIT_PERSON});
    m_pObjectToolbar->Reposition(GetDlgItem(int(IDC_OBJECT_TOOLBAR_MARK)));
    m_pPersonToolbar->Reposition(GetDlgItem(int(IDC_PERSON_TOOLBAR_MARK)));

    if (m_pList) {
        const CPersonCellSlots shown = CatalogPersonCellSlots();
        m_pList->Initialize(QStringLiteral("Person"), QStringLiteral("Händelse"), shown.m_bBookmark,
                            shown.m_bRelation, shown.m_bSex);
        ShareColumns();
        connect(m_pList, &CPersonListCtrl2::RowDoubleClicked, this,
                [this] { RunGuarded([this] { OnEditPerson(); }); });
    }
    // Sets the buttons once at the start, so they are right before the first idle call.
    OnKickIdle();
    return true;
}

void CObjectDialog::OnKickIdle()
{
    CResizableDialog::OnKickIdle();
    if (m_pObjectToolbar)
        m_pObjectToolbar->OnIdleUpdateCmdUI(true);
    if (m_pPersonToolbar)
        m_pPersonToolbar->OnIdleUpdateCmdUI(true);
}

// The base class handles the anchored marks first and the toolbars are then placed at them; in the
// other order they would follow the marks' old positions.
void CObjectDialog::OnSize(int cx, int cy)
{
    CResizableDialog::OnSize(cx, cy);
    if (m_pObjectToolbar)
        m_pObjectToolbar->Reposition(GetDlgItem(int(IDC_OBJECT_TOOLBAR_MARK)));
    if (m_pPersonToolbar)
        m_pPersonToolbar->Reposition(GetDlgItem(int(IDC_PERSON_TOOLBAR_MARK)));
    // Until the list is shown its width is not yet the dialog's.
    if (m_pList && !m_bColumnsShared && m_pList->isVisible())
        ShareColumns();
    if (m_pList)
        m_pList->RefreshLayout();
}

// Runs from OnInitDialog with a provisional width and again from OnSize until the list has been
// visible once. After that the columns are left alone, so later widths are not overwritten.
void CObjectDialog::ShareColumns()
{
    // Half each of the list's width, less the room of a scroll bar.
    const int client = m_pList->contentsRect().width() - m_pList->verticalScrollBar()->sizeHint().width();
    // The second column takes what the halving leaves over: for client = 401 the widths are 200
    // and 201.
    m_pList->SetColumnWidth(0, client / 2);
    m_pList->SetColumnWidth(1, client - client / 2);
    m_bColumnsShared = m_pList->isVisible();
}

void CObjectDialog::OnSelChanged()
{
    if (!m_pTree)
        return;
    CWaitCursor wait;
    QTreeWidgetItem* item = m_pTree->GetSelectedItem();
    const int root = m_pTree->RootIndexOf(item);
    const int depth = CObjectTreeCtrl::DepthOf(item);
    CMultimedia* picture = nullptr;
    // Starts from the stored values, so that a heading, or an item whose object is not found,
    // keeps the previous kind and key.
    int kind = m_pTree->GetSelectionKind();
    QString key = m_pTree->GetSelectionKey();
    if (item && depth > 0) {
        switch (root) {
        case CObjectTreeCtrl::RootPlaces: {
            // An item below a place is its note and stands for the place above it. Both get the
            // same key and differ in kind alone.
            const CPlace* place = CObjectTreeCtrl::PlaceOf(depth == 1 ? item : item->parent());
            if (place) {
                kind = depth == 1 ? CObjectTreeCtrl::KindPlace : CObjectTreeCtrl::KindPlaceNote;
                key = CObjectTreeCtrl::IdentityKey(place->GetIdentity());
            }
            break;
        }
        case CObjectTreeCtrl::RootSources: {
            // Items below a source are events. The source is taken from the event and not from the
            // parent item, and both levels get the kind and key of the source.
            const CSource* source = depth == 1 ? CObjectTreeCtrl::SourceOf(item)
                                    : CObjectTreeCtrl::EventOf(item) ? CObjectTreeCtrl::EventOf(item)->GetSource()
                                                                     : nullptr;
            if (source) {
                kind = CObjectTreeCtrl::KindSource;
                key = CObjectTreeCtrl::IdentityKey(source->GetIdentity());
            }
            break;
        }
        case CObjectTreeCtrl::RootPictures:
            // The assignment in the condition is intended. Only here does picture become non-null,
            // so the photo control is emptied for the other kinds, links included.
            if ((picture = CObjectTreeCtrl::MultimediaOf(item))) {
                kind = CObjectTreeCtrl::KindPicture;
                key = QString::number(picture->GetId());
            }
            break;
        case CObjectTreeCtrl::RootLinks:
            if (const CMultimedia* link = CObjectTreeCtrl::MultimediaOf(item)) {
                kind = CObjectTreeCtrl::KindLink;
                key = QString::number(link->GetId());
            }
            break;
        case CObjectTreeCtrl::RootOwnPersonEvents:
        case CObjectTreeCtrl::RootOwnFamilyEvents:
        case CObjectTreeCtrl::RootOccupations:
        case CObjectTreeCtrl::RootTitles:
        case CObjectTreeCtrl::RootCausesOfDeath: {
            // Indexed by the root number, so the order must follow the values of the Root
            // constants and not the case labels above. The leading zeros hold the places of roots
            // that do not reach this case.
            static constexpr int kinds[] = {
                0, 0, 0, 0, CObjectTreeCtrl::KindOwnPersonEvent, CObjectTreeCtrl::KindOwnFamilyEvent,
                CObjectTreeCtrl::KindTitle, CObjectTreeCtrl::KindOccupation, CObjectTreeCtrl::KindCauseOfDeath,
            };
            kind = kinds[root];
            // For these groups the text itself identifies the item, and FillRows searches by it.
            key = item->text(0);
            break;
        }
        default:
            break;
        }
    }
    m_pTree->SetSelectionKind(kind);
    m_pTree->SetSelectionKey(key);
    if (m_pPhoto)
        m_pPhoto->SetMultimedia(picture);
    FillPersonList();
}

void CObjectDialog::FillPersonList()
{
    if (!m_pList || !m_pTree)
        return;
    m_pList->DeleteAllRows();
    // Cleared before the rows are built: FillRows sets the flag only for a place or source and may
    // return early, so the value of the previous item must not remain.
    m_pTree->SetDeletable(false);
    QTreeWidgetItem* item = m_pTree->GetSelectedItem();
    if (item && CObjectTreeCtrl::DepthOf(item) > 0)
        FillRows(item);
    // With a row selected at once, the commands that need a person are enabled without a click.
    if (m_pList->GetItemCount() > 0)
        m_pList->SelectItem(0);
    m_pList->RefreshLayout();
}

void CObjectDialog::FillRows(QTreeWidgetItem* item)
{
    CPersons* persons = GetPersons();
    const int root = m_pTree->RootIndexOf(item);
    const int depth = CObjectTreeCtrl::DepthOf(item);
    auto forEachPerson = [persons](const std::function<void(CPerson*)>& visit) {
        if (persons)
            for (CPerson* person : *persons)
                if (person)
                    visit(person);
    };
    // One row per event of a person (own events, then its families' events)
    // that passes the test.
    auto eventRows = [&](const std::function<bool(const CEvent*)>& test) {
        // A person gets a row for each matching event, so someone with two events at a place is
        // listed twice. A family event comes up again under each person whose GetAllEvents returns
        // it.
        forEachPerson([&](CPerson* person) {
            for (CEvent* event : person->GetAllEvents())
                if (event && test(event))
                    m_pList->AddRow(person, RemarkOf(event), event, nullptr);
        });
    };
    const QString text = item->text(0);

    switch (root) {
    case CObjectTreeCtrl::RootPlaces: {
        const CPlace* place = CObjectTreeCtrl::PlaceOf(depth == 1 ? item : item->parent());
        if (!place)
            return;
        eventRows([place](const CEvent* event) { return event->GetPlace() == place; });
        // An empty list is not enough: IsPlaceUsed is asked as well, since the rows show only uses
        // through the events of persons. A note at depth 2 leaves the flag off.
        if (depth == 1 && m_pList->GetItemCount() == 0)
            m_pTree->SetDeletable(!CObjectTreeCtrl::IsPlaceUsed(place));
        break;
    }
    case CObjectTreeCtrl::RootSources:
        if (depth == 1) {
            const CSource* source = CObjectTreeCtrl::SourceOf(item);
            if (!source)
                return;
            eventRows([source](const CEvent* event) { return event->GetSource() == source; });
            if (m_pList->GetItemCount() == 0)
                m_pTree->SetDeletable(!CObjectTreeCtrl::IsSourceUsed(source));
        } else if (const CEvent* cited = CObjectTreeCtrl::EventOf(item)) {
            // A cited event lists only the persons it belongs to, found by address and not by
            // content.
            eventRows([cited](const CEvent* event) { return event == cited; });
        }
        break;
    case CObjectTreeCtrl::RootPictures:
        if (CMultimedia* picture = CObjectTreeCtrl::MultimediaOf(item))
            forEachPerson([&](CPerson* person) {
                if (person->GetMultimedias().Contains(picture))
                    m_pList->AddRow(person, QString(), nullptr, picture);
            });
        break;
    case CObjectTreeCtrl::RootLinks:
        if (const CMultimedia* link = CObjectTreeCtrl::MultimediaOf(item)) {
            // One tree item can stand for separate entries held by several persons, so they are
            // matched by key, without regard to case, and not by address.
            const QString key = CObjectTreeCtrl::LinkKey(link);
            // The person's own entry of the link, so that the person dialog
            // can select it.
            forEachPerson([&](CPerson* person) {
                for (CMultimedia* entry : person->GetMultimedias())
                    if (entry && entry->IsDocument()
                        && CObjectTreeCtrl::LinkKey(entry).compare(key, Qt::CaseInsensitive) == 0)
                        m_pList->AddRow(person, QString(), nullptr, entry);
            });
        }
        break;
    case CObjectTreeCtrl::RootOwnPersonEvents:
        if (!text.isEmpty())
            forEachPerson([&](CPerson* person) {
                // Uses GetEvents and not GetAllEvents, because the own events of families have
                // their own heading in the tree.
                for (CEvent* event : person->GetEvents())
                    if (event && (event->GetType() == 200 || event->GetType() == 201) && event->GetText() == text)
                        m_pList->AddRow(person, RemarkOf(event), event, nullptr);
            });
        break;
    case CObjectTreeCtrl::RootOwnFamilyEvents:
        if (!text.isEmpty())
            if (CFamilies* families = GetFamilies())
                for (CFamily* family : *families) {
                    if (!family)
                        continue;
                    for (CEvent* event : family->GetEvents()) {
                        if (!event || (event->GetType() != 200 && event->GetType() != 201) || event->GetText() != text)
                            continue;
                        // One event gives a row to each partner present, so a family with one
                        // known partner gives one row.
                        for (CPerson* partner : {family->GetHusband(), family->GetWife()})
                            if (partner)
                                m_pList->AddRow(partner, RemarkOf(event), event, nullptr);
                    }
                }
        break;
    case CObjectTreeCtrl::RootTitles:
        // An empty text must not search: it would equal the title of every person who has none.
        // The other text groups are guarded in the same way.
        if (!text.isEmpty())
            forEachPerson([&](CPerson* person) {
                if (person->GetTitle() == text)
                    m_pList->AddRow(person, QString(), nullptr, nullptr);
            });
        break;
    case CObjectTreeCtrl::RootOccupations:
        if (!text.isEmpty())
            forEachPerson([&](CPerson* person) {
                // The whole text is compared, case included, so a person whose occupations read
                // "Smed, Bonde" does not appear under "Smed".
                if (person->GetOccupations() == text)
                    m_pList->AddRow(person, QString(), nullptr, nullptr);
            });
        break;
    case CObjectTreeCtrl::RootCausesOfDeath:
        if (!text.isEmpty())
            forEachPerson([&](CPerson* person) {
                if (person->GetCauseOfDeath() == text) {
                    // The row is added even if no such event is found; it then has no remark, and
                    // OnEditPerson passes on a null event.
                    CEvent* death = person->FindEvent(kDeathEvent);
                    m_pList->AddRow(person, RemarkOf(death), death, nullptr);
                }
            });
        break;
    default:
        break;
    }
}

void CObjectDialog::OnEditPerson()
{
    int row = 0;
    if (!m_pList || !m_pTree || !m_pList->GetSelectedItem(row))
        return;
    CPerson* person = m_pList->GetPersonAt(row);
    if (!person)
        return;
    CEvent* event = m_pList->GetRowEvent(row);
    CMultimedia* object = m_pList->GetRowMultimedia(row);
    // This page and the row's event serve places, sources, own events and causes of death; the
    // cases below replace both where the row is about something else.
    QString page = QStringLiteral("Events");
    CEvent* selectedEvent = event;
    CMultimedia* selectedObject = nullptr;
    switch (m_pTree->GetSelectionKind()) {
    case CObjectTreeCtrl::KindPicture:
        // The dialog may delete the picture the control shows.
        if (m_pPhoto)
            m_pPhoto->SetMultimedia(nullptr);
        page = QStringLiteral("Photos");
        selectedEvent = nullptr;
        selectedObject = object;
        break;
    case CObjectTreeCtrl::KindLink:
        page = QStringLiteral("Links");
        selectedEvent = nullptr;
        selectedObject = object;
        break;
    case CObjectTreeCtrl::KindOccupation:
    case CObjectTreeCtrl::KindTitle:
        page = QStringLiteral("General");
        selectedEvent = nullptr;
        break;
    default:
        break;
    }
    // The document marks the archive modified and tells the views.
    CDoc* doc = GetDoc();
    // Without a document this counts as unchanged.
    const bool changed = doc && doc->EditPerson(person, QString(), page, selectedEvent, selectedObject);
    if (!changed) {
        // Gives back the picture taken from the control above; the tree was not refilled, so its
        // selected item is still the same.
        if (m_pPhoto && m_pTree->GetSelectionKind() == CObjectTreeCtrl::KindPicture)
            m_pPhoto->SetMultimedia(CObjectTreeCtrl::MultimediaOf(m_pTree->GetSelectedItem()));
        return;
    }
    // The person dialog may have deleted what the tree or the rows named:
    // both are built again from the archive.
    m_pList->DeleteAllRows();
    m_bRefilling = true;
    // The flag has to be cleared on failure too, or the dialog would ignore selections from then
    // on. The exception goes on to the RunGuarded around the command.
    try {
        m_pTree->Refill();
    } catch (...) {
        m_bRefilling = false;
        throw;
    }
    m_bRefilling = false;
    // The picture is asked for anew from the refilled tree, since the one shown before the edit
    // may no longer exist.
    if (m_pPhoto && m_pTree->GetSelectionKind() == CObjectTreeCtrl::KindPicture)
        m_pPhoto->SetMultimedia(CObjectTreeCtrl::MultimediaOf(m_pTree->GetSelectedItem()));
    // Called directly because the selection signals of the refill were held back.
    FillPersonList();
}

// Does nothing when no row is selected, the row has no person or there is no document.
void CObjectDialog::OnMakeCurrentPerson()
{
    int row = 0;
    if (!m_pList || !m_pList->GetSelectedItem(row))
        return;
    CPerson* person = m_pList->GetPersonAt(row);
    if (CDoc* doc = GetDoc(); doc && person)
        doc->SetCurrentPerson(nullptr, person);
}

} // namespace Tolvhus
