/*
 * Shows a person's events in three columns and carries out the commands that create, edit, delete
 * and retype them. SetEvents binds the list to a collection it does not own; the rows hold plain
 * pointers to those events, and the delegate draws from the events themselves. Changes to the
 * collection and to the rows are therefore made together: a new event goes into both, and a
 * deleted one leaves both before it is freed. InsertEvent only appends, so SortEvents has to
 * follow, and successful commands set m_bModified.
 */
#include "person/EventListCtrl.h"

#include "app/Doc.h"
#include "app/controls/ControlSupport.h"
#include "foundation/Exception.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/RichText.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/Family.h"
#include "model/Person.h"
#include "person/EditEventDialog.h"
#include "person/NewEventDialog.h"
#include "person/PersonIds.h"
#include "platform/Window.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <memory>
#include <new>

namespace Tolvhus {

namespace {

// The widths of the three columns, shared by every event list of the run.
int s_columnWidths[3] = {0, 0, 0};

// A null item gives a null event, so a row number out of range is harmless to callers:
// topLevelItem returns null for row 5 of a list of three, and so does this.
CEvent* EventOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<CEvent*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// Keeps a reference to the list's theme, not a copy, so it must not be used with a theme that goes
// before the list does.
class CEventListDelegate : public QStyledItemDelegate {
public:
    explicit CEventListDelegate(CEventListCtrl* list, const CListViewTheme& theme)
        : QStyledItemDelegate(list), m_pList(list), m_theme(theme)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect cell = option.rect;
        if (cell.isEmpty() || index.parent().isValid())
            return;
        const int row = index.row();
        const int state = m_pList->GetItemDrawState(row);
        // The background comes before the test for an event, so a row without one still gets its
        // selection and stripe state drawn.
        m_theme.DrawItemBackground(painter, 3, index.column(), state, cell);
        const CEvent* event = m_pList->GetEventAt(row);
        if (!event)
            return;
        QRect text = cell;
        if (index.column() == 0) {
            const int size = Controls::SmallIconSize();
            event->GetIcon(1).paint(painter, QRect(cell.topLeft(), QSize(size, size)));
            // The text starts a third of an icon to the right of the icon: with 16 pixel icons
            // that is 16 + 5 = 21 pixels from the cell's left edge.
            text.setLeft(cell.left() + size + size / 3);
        }
        m_theme.DrawItemText(painter, state, m_pList->GetCellText(row, index.column()), text);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Rows are at least as high as the icon, which would otherwise be cut off with a small
        // font.
        s.setHeight(qMax(s.height(), Controls::SmallIconSize()));
        return s;
    }

private:
    CEventListCtrl* m_pList;
    const CListViewTheme& m_theme;
};

} // namespace

// The caller owns the copy. The allocation itself does not throw but returns null, which is turned
// into the program's own out of memory error.
CEvent* NewEventCopy(const CEvent& event)
{
    CEvent* copy = new (std::nothrow) CEvent(event);
    if (!copy)
        ThrowOutOfMemory();
    return copy;
}

CEventListCtrl::CEventListCtrl(QWidget* parent) : CSingleSelectionListCtrl(parent)
{
    m_theme.Open(this);
    setItemDelegate(new CEventListDelegate(this, m_theme));
    setIconSize(QSize(Controls::SmallIconSize(), Controls::SmallIconSize()));
    // The order is set by SortEvents alone. Qt's sorting by cell text would work against it, and
    // the header takes no clicks for the same reason.
    setSortingEnabled(false);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
}

// Nothing is deleted here besides the theme's handle: the person, families and events belong to
// whoever called SetEvents.
CEventListCtrl::~CEventListCtrl()
{
    m_pPerson = nullptr;
    m_pFamilies = nullptr;
    m_pEvents = nullptr;
    m_theme.CloseHandle();
}

int CEventListCtrl::GetColumnWidth(int column)
{
    return column >= 0 && column < 3 ? s_columnWidths[column] : 0;
}

// A zero first width is the sign that no widths are known, so the next list that builds its
// columns works them out afresh.
void CEventListCtrl::ResetColumnWidths()
{
    std::fill(std::begin(s_columnWidths), std::end(s_columnWidths), 0);
}

void CEventListCtrl::SaveColumnWidths()
{
    // A list that SetEvents has not yet set up lacks the three columns, and must not overwrite the
    // shared widths.
    if (columnCount() != 3)
        return;
    for (int i = 0; i < 3; ++i)
        s_columnWidths[i] = columnWidth(i);
}

// Hiding is the moment when the user's widths are kept, so that the next list of the run opens
// with them.
void CEventListCtrl::hideEvent(QHideEvent* event)
{
    SaveColumnWidths();
    CSingleSelectionListCtrl::hideEvent(event);
}

void CEventListCtrl::SetEvents(CEvents* events, int position, CPerson* person, CFamilies* families,
                               EventOrigins* origins)
{
    m_pEvents = events;
    m_pPerson = person;
    m_pFamilies = families;
    m_pOrigins = origins;
    // Deletes the rows but neither the events nor the header, which is why the columns are built
    // on the first call and left alone afterwards.
    clear();
    if (columnCount() != 3) {
        if (s_columnWidths[0] == 0) {
            // The client width, also before the list was first shown.
            const int w = width() - 2 * frameWidth();
            // Two fifths, one fifth and two fifths of the client width: 503 pixels give 201, 100
            // and 201. Rounding down keeps the sum within the width.
            s_columnWidths[0] = 2 * w / 5;
            s_columnWidths[1] = w / 5;
            s_columnWidths[2] = 2 * w / 5;
        }
        setColumnCount(3);
        setHeaderLabels({QString::fromUtf8("Händelse"), QStringLiteral("Datum"), QStringLiteral("Plats")});
        for (int i = 0; i < 3; ++i) {
            headerItem()->setTextAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
            setColumnWidth(i, s_columnWidths[i]);
        }
    }
    if (!events || events->IsEmpty())
        return;
    // `position` counts in the collection's order, which sorting may change, so the event is
    // remembered by pointer. A position such as -1 matches none and leaves the selection alone.
    CEvent* remembered = nullptr;
    for (uint32_t i = 0; i < events->GetCount(); ++i) {
        InsertEvent(events->GetAt(i));
        if (int(i) == position)
            remembered = events->GetAt(i);
    }
    SortEvents();
    SelectEvent(remembered);
}

// Adds a row at the end and nothing else: the event must be added to the collection separately,
// and the caller sorts when done.
void CEventListCtrl::InsertEvent(CEvent* event)
{
    if (!event)
        return;
    auto* item = new QTreeWidgetItem;
    // The pointer has to be in place before UpdateRowTexts, which finds the event through it.
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(event)));
    addTopLevelItem(item);
    UpdateRowTexts(indexOfTopLevelItem(item));
}

void CEventListCtrl::UpdateRowTexts(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    // The first cell is drawn by the list; the item texts serve reading aids.
    for (int column = 0; column < 3; ++column)
        item->setText(column, GetCellText(row, column));
}

QString CEventListCtrl::GetCellText(int row, int column) const
{
    const CEvent* event = GetEventAt(row);
    if (!event)
        return {};
    QString text;
    // An error while a text is built must not stop the painting. If the partner's name fails, the
    // cell still shows the type name that was already set.
    try {
        switch (column) {
        case 0:
            text = event->GetTypeName(CLanguage());
            if (IsFamilyEventType(event->GetType()) && event->m_pPartner)
                text += u' ' + event->m_pPartner->GetNameText().ToString();
            break;
        case 1: text = event->GetDateText(CLanguage()); break;
        case 2: text = event->GetPlaceName(); break;
        default: break;
        }
    } catch (const CException&) {
        // What was built is drawn.
    }
    return text;
}

CEvent* CEventListCtrl::GetEventAt(int row) const
{
    return EventOf(topLevelItem(row));
}

CEvent* CEventListCtrl::GetSelectedEvent() const
{
    int row = 0;
    return GetSelectedItem(row) ? GetEventAt(row) : nullptr;
}

// A null event, or one without a row, leaves the selection as it is.
void CEventListCtrl::SelectEvent(const CEvent* event)
{
    if (!event)
        return;
    for (int row = 0; row < topLevelItemCount(); ++row)
        if (GetEventAt(row) == event) {
            SelectItem(row);
            return;
        }
}

// Takes all items out and puts them back in order, which loses the selection; the selected event
// is therefore noted first and selected again at the end.
void CEventListCtrl::SortEvents()
{
    const CEvent* selected = GetSelectedEvent();
    QList<QTreeWidgetItem*> items;
    while (topLevelItemCount() > 0)
        items.append(takeTopLevelItem(0));
    std::vector<std::pair<QString, QTreeWidgetItem*>> keyed;
    keyed.reserve(size_t(items.size()));
    // The key is built once for each item, not at each comparison. The sort is stable, so a newly
    // appended event comes after those with an equal key.
    for (QTreeWidgetItem* item : items)
        keyed.emplace_back(EventOf(item) ? EventOf(item)->GetSortKey() : QString(), item);
    // Plain code units; events missing from a row compare equal to all.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (!EventOf(a.second) || !EventOf(b.second))
            return false;
        return a.first < b.first;
    });
    for (const auto& k : keyed)
        addTopLevelItem(k.second);
    if (selected)
        SelectEvent(selected);
}

// Returns the first family whose other partner is the given person. A null partner is compared
// like any other and matches a family for which GetOtherPartner gives null.
CFamily* CEventListCtrl::FindFamilyOfPartner(const CPerson* partner) const
{
    if (!m_pFamilies || !m_pPerson)
        return nullptr;
    for (CFamily* family : *m_pFamilies)
        if (family && m_pPerson->GetOtherPartner(family) == partner)
            return family;
    return nullptr;
}

// ---------------------------------------------------------------- commands

int CEventListCtrl::RunNewEventDialog(CEvent& result)
{
    // Needs the person and the families to be set, which NewEvent checks before it calls.
    CNewEventDialog dialog;
    dialog.SetEvents(m_pEvents);
    // A partner is passed for each family, null ones included, so partners and families stay in
    // step.
    for (CFamily* family : *m_pFamilies)
        dialog.AddPartner(family ? m_pPerson->GetOtherPartner(family) : nullptr);
    dialog.SetTitle(FormatResString1(IDS_NEW_EVENT_CAPTION, m_pPerson->GetNameText().ToString()));
    const int answer = dialog.DoModal();
    if (answer == Platform::IDOK)
        result = dialog.GetEvent();
    return answer;
}

int CEventListCtrl::RunEditEventDialog(CEvent& event, const QString& title)
{
    CEditEventDialog dialog;
    dialog.SetEvent(event);
    dialog.SetTitle(title);
    const int answer = dialog.DoModal();
    if (answer == Platform::IDOK)
        event = dialog.GetEvent();
    return answer;
}

int CEventListCtrl::RunSelectTypeDialog(int32_t& type, bool birthAllowed, bool deathAllowed)
{
    CSelectEventTypeDialog dialog;
    dialog.SetType(type);
    dialog.SetBirthAllowed(birthAllowed);
    dialog.SetDeathAllowed(deathAllowed);
    const int answer = dialog.DoModal();
    if (answer == Platform::IDOK)
        type = dialog.GetType();
    return answer;
}

bool CEventListCtrl::ConfirmDelete()
{
    // Any answer other than Yes keeps the event.
    return AskYesNoFor(this, LoadResString(IDS_DELETE_EVENT_QUESTION), AnswerNo) == AnswerYes;
}

bool CEventListCtrl::NewEvent()
{
    if (!m_pPerson || !m_pFamilies || !m_pEvents)
        return false;
    CEvent result;
    if (RunNewEventDialog(result) != Platform::IDOK)
        return false;
    std::unique_ptr<CEvent> copy(NewEventCopy(result));
    CFamily* family = IsFamilyEventType(copy->GetType()) ? FindFamilyOfPartner(copy->m_pPartner) : nullptr;
    // The unique_ptr lets go only after Add has returned, so a failing Add does not leak the
    // event. From then on the collection holds it.
    m_pEvents->Add(copy.get());
    CEvent* added = copy.release();
    // Remembers which family a new family event came from; personal events, and partners without a
    // family, get no entry.
    if (m_pOrigins && family)
        m_pOrigins->insert(added, family);
    InsertEvent(added);
    SortEvents();
    SelectEvent(added);
    m_bModified = true;
    return true;
}

bool CEventListCtrl::EditSelectedEvent()
{
    CEvent* event = GetSelectedEvent();
    if (!m_pPerson || !event)
        return false;
    QString title;
    const QString typeName = event->GetTypeName(CLanguage());
    if (IsFamilyEventType(event->GetType())) {
        if (event->m_pPartner)
            title = typeName + u' ' + event->m_pPartner->GetNameText().ToString();
    } else {
        title = typeName + QStringLiteral(" - ") + m_pPerson->GetNameText().ToString();
    }
    // The dialog works on a copy, so Cancel leaves the event untouched. After OK the copy is
    // assigned into the same object, and the pointers held by the row and by m_pOrigins stay
    // valid.
    CEvent working(*event);
    if (RunEditEventDialog(working, title) != Platform::IDOK)
        return false;
    *event = working;
    m_bModified = true;
    int row = 0;
    if (GetSelectedItem(row))
        UpdateRowTexts(row);
    // The edit may have changed the sort key, for example through the date.
    SortEvents();
    return true;
}

bool CEventListCtrl::DeleteSelectedEvent()
{
    CEvent* event = GetSelectedEvent();
    if (!m_pEvents || !event)
        return false;
    if (!ConfirmDelete())
        return false;
    int row = 0;
    for (; row < topLevelItemCount(); ++row)
        if (GetEventAt(row) == event)
            break;
    // The row above is selected next: deleting row 3 selects row 2, and deleting row 0 selects the
    // row that moves up into its place.
    const int next = row > 0 ? row - 1 : 0;
    // The row, the collection and the origins drop the pointer before the event is freed, because
    // painting a row reads its event.
    delete takeTopLevelItem(row);
    m_pEvents->Remove(event);
    if (m_pOrigins)
        m_pOrigins->remove(event);
    delete event;
    if (topLevelItemCount() > 0)
        SelectItem(next);
    m_bModified = true;
    return true;
}

bool CEventListCtrl::ChangeSelectedEventType()
{
    CEvent* event = GetSelectedEvent();
    if (!event)
        return false;
    // Another birth or death is not offered once the list has one. The selected event counts too,
    // so a selected birth also turns birth off.
    bool birthAllowed = true;
    bool deathAllowed = true;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (const CEvent* e = GetEventAt(row)) {
            if (e->GetType() == EventBirth)
                birthAllowed = false;
            if (e->GetType() == EventDeath)
                deathAllowed = false;
        }
    }
    int32_t type = event->GetType();
    if (RunSelectTypeDialog(type, birthAllowed, deathAllowed) != Platform::IDOK)
        return false;
    m_bModified = true;
    event->SetType(type);
    for (int row = 0; row < topLevelItemCount(); ++row)
        UpdateRowTexts(row);
    // The cells and icons are drawn from the events, so the view is repainted along with the new
    // item texts.
    viewport()->update();
    return true;
}

// The menu itself is left to whoever receives the signal, with the position in screen coordinates.
// Accepting the event keeps it from going on to the parent widget.
void CEventListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    emit contextMenuAt(event->globalPos());
    event->accept();
}

} // namespace Tolvhus
