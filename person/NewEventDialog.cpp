/*
 * Runs two dialogs built around a list of event types: one describes a new event, the other picks
 * another type for an existing one. Each row carries its type as item data, and the selection is
 * read back through that data and not the row number, because the rows offered vary. In the new
 * event dialog m_event follows the selection: OnInitDialog fills the list, preselects a type and
 * ends in OnTypeChanged, which sets the type and partner and shows the matching fields. Event
 * list, partners and current type must be set before a dialog opens, since OnInitDialog reads
 * them.
 */
#include "person/NewEventDialog.h"

#include "app/controls/EditControls.h"
#include "app/controls/ListControls.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/Strings.h"
#include "foundation/Screens.h"
#include "foundation/WaitCursor.h"
#include "model/AutoComplete.h"
#include "model/Collections.h"
#include "model/EventType.h"
#include "model/Person.h"
#include "person/EditPlaceDialog.h"
#include "person/PersonIds.h"
#include "person/PersonListCtrl.h"

namespace Tolvhus {

namespace {

// The personal types in the order of the type lists, with their places for
// the family types of the new event dialog.
constexpr int32_t kTypesBeforeFamily[] = {EventAdoption, EventChristening, EventConfirmation, EventEducation,
                                          EventGraduation, EventResidence, EventEmigration, EventImmigration};
// The own family type is missing here because OnInitDialog adds it itself, after the own personal
// type. The list for changing a type has its own table, with another order and that type included.
constexpr int32_t kNewEventFamilyTypes[] = {EventEngagement, EventMarriageBanns, EventMarriage, EventDivorce};
constexpr int32_t kTypesAfterFamily[] = {EventBurial, EventWill, EventProbate};
constexpr int32_t kChangeFamilyTypes[] = {EventMarriageBanns, EventEngagement, EventMarriage, EventDivorce,
                                          EventOwnFamily};

// A null list gives an empty result, so the getters built on this work without an attached
// control.
QList<int32_t> ListedTypes(const CAdvancedListCtrl* list)
{
    QList<int32_t> types;
    if (list)
        for (int row = 0; row < list->GetItemCount(); ++row)
            types << int32_t(list->GetItemData(row));
    return types;
}

// Selects the first row with the type. If no row carries it, for example a birth where births are
// not offered, the selection stays as it was.
void SelectType(CAdvancedListCtrl* list, int32_t type)
{
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (int32_t(list->GetItemData(row)) == type) {
            list->SelectItem(row);
            return;
        }
}

} // namespace

void AddEventTypeItem(CAdvancedListCtrl* list, QList<QIcon>& images, int32_t type)
{
    // The icon goes in first, so its index is the new size minus one: with three icons present the
    // new one gets index 3. Callers hand the finished icon list to the control after the last row.
    images << GetEventTypeIcon(type, 1);
    const int row = list->InsertItem(list->GetItemCount(), GetEventTypeName(type, CLanguage()), int(images.size()) - 1);
    list->SetItemData(row, quintptr(ValidEventType(type)));
}

// ---------------------------------------------------------------- new event

CNewEventDialog::CNewEventDialog(QWidget* parent) : CEventDialogBase(IDD_NEW_EVENT, parent)
{
    // This type stays when OnInitDialog returns early for lack of an event list.
    m_event.SetType(EventBirth);
    SubclassControl(IDC_EVENT_TYPES, &m_pTypes);
    SubclassControl(IDC_PARTNER_LIST, &m_pPartners);
}

CNewEventDialog::~CNewEventDialog() = default;

QList<int32_t> CNewEventDialog::GetListedTypes() const
{
    return ListedTypes(m_pTypes);
}

bool CNewEventDialog::OnInitDialog()
{
    CWaitCursor wait;
    AddAnchor(IDC_EVENT_TYPES, CResizableLayout::AnchorFixed, CResizableLayout::AnchorStretch);
    AddAnchor(IDC_PARTNER_LIST, CResizableLayout::AnchorStretch, CResizableLayout::AnchorFixed);
    AddFieldAnchors();
    CResizableDialog::OnInitDialog();
    if (!m_pEvents || !m_pTypes)
        return true;
    RunGuarded([&] {
        setWindowTitle(m_strTitle);
        if (m_pPartners)
            m_pPartners->Reset(QStringLiteral("Partner"), CPersonListCtrl::NoPersonNone, false, false, true);
        PrepareCombos();

        // One pass over the events. Birth and death decide whether their rows are offered at all,
        // while christening and marriage only steer the preselection.
        bool hasBirth = false, hasDeath = false, hasChristening = false, hasMarriage = false;
        for (const CEvent* event : *m_pEvents) {
            if (!event)
                continue;
            hasBirth |= event->GetType() == EventBirth;
            hasDeath |= event->GetType() == EventDeath;
            hasChristening |= event->GetType() == EventChristening;
            hasMarriage |= event->GetType() == EventMarriage;
        }
        const bool partners = m_partners.GetCount() > 0;

        // Rows refer to icons by their position in m_images, so both must start empty together.
        m_images.clear();
        m_pTypes->setHeaderHidden(true);
        m_pTypes->ResetSingleColumn();
        if (!hasBirth)
            AddEventTypeItem(m_pTypes, m_images, EventBirth);
        for (int32_t type : kTypesBeforeFamily)
            AddEventTypeItem(m_pTypes, m_images, type);
        if (partners)
            for (int32_t type : kNewEventFamilyTypes)
                AddEventTypeItem(m_pTypes, m_images, type);
        AddEventTypeItem(m_pTypes, m_images, EventRetirement);
        if (!hasDeath)
            AddEventTypeItem(m_pTypes, m_images, EventDeath);
        for (int32_t type : kTypesAfterFamily)
            AddEventTypeItem(m_pTypes, m_images, type);
        AddEventTypeItem(m_pTypes, m_images, EventOwnPersonal);
        if (partners)
            AddEventTypeItem(m_pTypes, m_images, EventOwnFamily);
        m_pTypes->SetImageList(m_images);

        // The first gap wins: birth, death, then marriage if there is a partner. With those
        // recorded it is a christening, or a residence if the person has one already. For example,
        // birth and death present, one partner and no marriage gives marriage. Each outcome has a
        // row, because the conditions match those used when filling the list.
        int32_t type = EventChristening;
        if (!hasBirth)
            type = EventBirth;
        else if (!hasDeath)
            type = EventDeath;
        else if (partners && !hasMarriage)
            type = EventMarriage;
        else if (hasChristening)
            type = EventResidence;
        CEvent fresh(type);
        m_event.MoveFrom(fresh);
        connect(m_pTypes, &QTreeWidget::itemSelectionChanged, this, [this] { OnTypeChanged(); });
        connect(m_pTypes, &QTreeWidget::itemDoubleClicked, this, [this] { SendCommand(Platform::IDOK); });
        if (m_pPartners) {
            // A row without a person keeps the partner set before; the partner is cleared in
            // OnTypeChanged, for types that have none.
            connect(m_pPartners, &CSingleSelectionListView::RowSelected, this, [this] {
                if (CPerson* partner = m_pPartners->GetSelectedPerson())
                    m_event.m_pPartner = partner;
            });
            connect(m_pPartners, &CSingleSelectionListView::RowDoubleClicked, this,
                    [this] { SendCommand(Platform::IDOK); });
        }
        SelectType(m_pTypes, type);
        // Called directly too, so the fields fit the type even if selecting the row raised no
        // signal. A second run only sets the same type and partner again.
        OnTypeChanged();

        FillPlaces(m_nInputSupport != 0);
        FillSources(m_nInputSupport != 0);
        if (m_nInputSupport == 0) {
            // Nothing to choose from: the combos start empty.
            if (m_pPlace)
                m_pPlace->clear();
            if (m_pSource)
                m_pSource->clear();
        }
        CreateToolbars();
        if (m_pDate)
            m_pDate->setFocus();
    });
    OnKickIdle();
    return true;
}

// Without a selected row nothing is touched, so the event keeps its last type and partner.
void CNewEventDialog::OnTypeChanged()
{
    int row = 0;
    if (!m_pTypes || !m_pTypes->GetSelectedItem(row))
        return;
    const int32_t type = ValidEventType(int32_t(m_pTypes->GetItemData(row)));
    m_event.SetType(type);
    setWindowIcon(m_event.GetIcon(1));

    if (m_pPartners) {
        m_pPartners->Reset(QStringLiteral("Partner"), CPersonListCtrl::NoPersonNone, false, false, true);
        if (IsFamilyEventType(type) && m_partners.GetCount() > 0) {
            // The loop leaves the last partner in the event, then the person of row 0 replaces it:
            // with A and B listed in that order, B is set first and A afterwards. A change of type
            // therefore also resets a partner the user had picked.
            for (CPerson* partner : m_partners) {
                m_pPartners->AddPerson(partner);
                m_event.m_pPartner = partner;
            }
            m_pPartners->show();
            m_pPartners->SelectItem(0);
            if (CPerson* first = m_pPartners->GetSelectedPerson())
                m_event.m_pPartner = first;
            // A single partner is shown but leaves nothing to choose.
            m_pPartners->setEnabled(m_partners.GetCount() >= 2);
        } else {
            m_pPartners->hide();
            // Drops a partner left over from a family type selected earlier.
            m_event.m_pPartner = nullptr;
        }
    }

    if (type == EventOwnPersonal || type == EventOwnFamily) {
        if (m_pOwnType) {
            // Clearing an editable combo also wipes its text, so the typed name is saved and put
            // back. Switching between the two own types thus swaps the suggestions and keeps the
            // name.
            const QString typed = m_pOwnType->currentText();
            m_pOwnType->clear();
            if (m_nInputSupport != 0)
                FillCombo(m_pOwnType, type == EventOwnPersonal ? GetOwnPersonEventNames() : GetOwnFamilyEventNames());
            m_pOwnType->setEditText(typed);
        }
        ShowOwnTypeFields(true);
    } else {
        ShowOwnTypeFields(false);
    }

    if (type == EventDeath) {
        // The causes are loaded when death is chosen and the combo has no entries yet; once filled
        // they stay, as they do not depend on anything that changes here.
        if (m_pCause && m_nInputSupport != 0 && m_pCause->count() == 0) {
            const QString typed = m_pCause->currentText();
            FillCombo(m_pCause, GetCausesOfDeath());
            m_pCause->setEditText(typed);
        }
        ShowCauseFields(true);
    } else {
        ShowCauseFields(false);
    }
}

// ---------------------------------------------------------------- type choice

CSelectEventTypeDialog::CSelectEventTypeDialog(QWidget* parent) : CResizableDialog(IDD_SELECT_EVENT_TYPE, parent)
{
    SubclassControl(IDC_EVENT_TYPES, &m_pTypes);
}

CSelectEventTypeDialog::~CSelectEventTypeDialog() = default;

QList<int32_t> CSelectEventTypeDialog::GetListedTypes() const
{
    return ListedTypes(m_pTypes);
}

bool CSelectEventTypeDialog::OnInitDialog()
{
    AddAnchor(IDC_EVENT_TYPES, CResizableLayout::AnchorStretch, CResizableLayout::AnchorStretch);
    AddAnchor(Platform::IDOK, CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    AddAnchor(Platform::IDCANCEL, CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    CResizableDialog::OnInitDialog();
    setWindowIcon(LoadIconOfClass(IDI_DATE_DIALOG, 1));
    if (!m_pTypes)
        return true;
    m_images.clear();
    m_pTypes->setHeaderHidden(true);
    m_pTypes->ResetSingleColumn();
    // The kind of the current type selects the table, so an event cannot change kind: a marriage
    // can become a divorce but not a burial.
    if (IsFamilyEventType(m_nType)) {
        for (int32_t type : kChangeFamilyTypes)
            AddEventTypeItem(m_pTypes, m_images, type);
    } else {
        if (m_bBirthAllowed)
            AddEventTypeItem(m_pTypes, m_images, EventBirth);
        for (int32_t type : kTypesBeforeFamily)
            AddEventTypeItem(m_pTypes, m_images, type);
        AddEventTypeItem(m_pTypes, m_images, EventRetirement);
        if (m_bDeathAllowed)
            AddEventTypeItem(m_pTypes, m_images, EventDeath);
        for (int32_t type : kTypesAfterFamily)
            AddEventTypeItem(m_pTypes, m_images, type);
        AddEventTypeItem(m_pTypes, m_images, EventOwnPersonal);
    }
    m_pTypes->SetImageList(m_images);
    // Selected before the signal is connected, so the preselection does not run the handler. If
    // the type has no row, m_nType keeps its value until the user picks one.
    SelectType(m_pTypes, m_nType);
    connect(m_pTypes, &QTreeWidget::itemSelectionChanged, this, [this] {
        int row = 0;
        // Follows the selection at once and does not wait for OK, so a caller has to check how the
        // dialog ended before using GetType.
        if (m_pTypes->GetSelectedItem(row))
            m_nType = ValidEventType(int32_t(m_pTypes->GetItemData(row)));
    });
    connect(m_pTypes, &QTreeWidget::itemDoubleClicked, this, [this] { SendCommand(Platform::IDOK); });
    return true;
}

} // namespace Tolvhus
