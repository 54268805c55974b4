/*
 * Shows the person's own events and those of the families in one list, working on copies the page
 * owns. OnInitDialog fills m_events from the working copy and notes in m_origins which family each
 * family event came from. OnSetActive drops the events of families removed in the meantime, and
 * OnOK rebuilds the working copy's lists from m_events. Until then edits stay within the page. The
 * commands run through RunCommand, which reports a change to the page and its host.
 */
#include "person/PersonEventPage.h"

#include "app/Doc.h"
#include "app/controls/Toolbars.h"
#include "foundation/Clipboard.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Resources.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/PersonEdit.h"
#include "model/Persons.h"
#include "person/PersonExchange.h"
#include "person/PersonIds.h"
#include "platform/ResourceScript.h"

#include <QMenu>

#include <memory>
#include <vector>

namespace Tolvhus {

CPersonEventPage::CPersonEventPage() : CResizablePropertyPage(IDD_PERSON_EVENTS)
{
    SubclassControl(IDC_EVENT_LIST, &m_pList);
    m_pActions = new Platform::CCommandActions(this, this);

    const auto readOnly = [] { return IsReadOnly(); };
    // The commands are mapped before the dialog runs, so the list pointer is tested at each call
    // instead of once here.
    const auto selected = [this] { return m_pList && m_pList->GetSelectedEvent() != nullptr; };
    MapCommand(ID_NEW_EVENT, [this] { RunCommand([this] { return m_pList->NewEvent(); }); });
    MapUpdateCommandUI(ID_NEW_EVENT, [=](Platform::CCmdUI* ui) { ui->Enable(!readOnly()); });
    MapCommand(ID_DELETE_EVENT, [this] { RunCommand([this] { return m_pList->DeleteSelectedEvent(); }); });
    MapUpdateCommandUI(ID_DELETE_EVENT, [=](Platform::CCmdUI* ui) { ui->Enable(!readOnly() && selected()); });
    // Editing is allowed on a read-only archive: the event dialog is read-only then.
    MapCommand(ID_EDIT_EVENT, [this] { RunCommand([this] { return m_pList->EditSelectedEvent(); }); });
    MapUpdateCommandUI(ID_EDIT_EVENT, [=](Platform::CCmdUI* ui) { ui->Enable(selected()); });
    MapCommand(ID_CHANGE_EVENT_TYPE, [this] { RunCommand([this] { return m_pList->ChangeSelectedEventType(); }); });
    MapUpdateCommandUI(ID_CHANGE_EVENT_TYPE, [=](Platform::CCmdUI* ui) { ui->Enable(!readOnly() && selected()); });
    // Copy and paste need the person exchange of the GEDCOM layer. Copy is
    // offered without a selection too: it then says why nothing is copied.
    MapCommand(ID_EVENT_COPY, [this] {
        // The false keeps RunCommand from marking the page modified, as copying changes no event.
        RunCommand([this] {
            m_pList->Copy();
            return false;
        });
    });
    MapUpdateCommandUI(ID_EVENT_COPY, [](Platform::CCmdUI* ui) { ui->Enable(GetPersonExchange() != nullptr); });
    MapCommand(ID_EVENT_PASTE, [this] { RunCommand([this] { return m_pList->Paste(); }); });
    MapUpdateCommandUI(ID_EVENT_PASTE, [=](Platform::CCmdUI* ui) {
        ui->Enable(GetPersonExchange() && !readOnly() && ClipboardHasFormat(QString::fromUtf16(CF_OVRELUND_EVENT)));
    });
}

CPersonEventPage::~CPersonEventPage()
{
    if (m_pList)
        m_pList->SaveColumnWidths();
    // The page owns the events in m_events, so each is deleted here before the pointers are
    // dropped from the collection.
    for (CEvent* event : m_events)
        delete event;
    m_events.RemoveAll();
}

CFamilies* CPersonEventPage::Families() const
{
    // Families set from outside go before those of the working copy; without either the result is
    // null, which the callers test for.
    if (m_pFamilies)
        return m_pFamilies;
    PersonEdit* edit = m_edit.Get(m_pPerson);
    return edit ? &edit->Families() : nullptr;
}

bool CPersonEventPage::IsListedFamily(const CFamily* family) const
{
    const CFamilies* families = Families();
    return family && families && families->Contains(family);
}

CFamily* CPersonEventPage::FamilyOf(const CEvent* event) const
{
    // A recorded family settles the matter even when it is no longer listed: the answer is then
    // null, and the partner is not tried, so the event cannot slip into another family with the
    // same partner. Only events without a recorded family are looked up by partner.
    if (CFamily* origin = m_origins.value(event); origin)
        return IsListedFamily(origin) ? origin : nullptr;
    return m_pList ? m_pList->FindFamilyOfPartner(event->m_pPartner) : nullptr;
}

bool CPersonEventPage::OnInitDialog()
{
    if (!m_pPerson || !m_pList)
        return true;
    if (const Platform::CAcceleratorTable* keys = Platform::CResourceScripts::Instance().FindAccelerators(IDR_EVENT_PAGE_KEYS))
        m_pActions->AddAccelerators(*keys);
    m_pActions->SetIdleUpdate(true);

    int position = 0;
    RunGuarded([&] {
        PersonEdit* edit = m_edit.Get(m_pPerson);
        if (!edit)
            return;
        // The preselected event may be given as the archive's original or as its counterpart in
        // the working copy; both are recognised.
        const auto isSelected = [&](const CEvent* event) {
            return m_pSelectedEvent && (event == m_pSelectedEvent || edit->OriginalOf(event) == m_pSelectedEvent);
        };
        for (CEvent* event : edit->OwnEvents()) {
            if (!event)
                continue;
            // The count before Add is the index the event is about to get. With two own events,
            // the second event of the first family is at position 3.
            if (isSelected(event))
                position = int(m_events.GetCount());
            // The unique_ptr keeps the copy until the collection has taken it, so nothing leaks if
            // Add throws.
            std::unique_ptr<CEvent> copy(NewEventCopy(*event));
            m_events.Add(copy.get());
            copy.release();
        }
        for (CFamily* family : edit->Families()) {
            CEvents* events = edit->FamilyEvents(family);
            if (!family || !events)
                continue;
            CPerson* partner = m_pPerson->GetOtherPartner(family);
            for (CEvent* event : *events) {
                if (!event)
                    continue;
                // The family's own events name the partner too, as the
                // person's list of all events does.
                event->m_pPartner = partner;
                if (CEvent* original = edit->OriginalOf(event))
                    original->m_pPartner = partner;
                if (isSelected(event))
                    position = int(m_events.GetCount());
                std::unique_ptr<CEvent> copy(NewEventCopy(*event));
                m_events.Add(copy.get());
                m_origins.insert(copy.release(), family);
            }
        }
    });
    // The list receives pointers to the page's own collections, which must therefore stay in place
    // while the list is in use.
    m_pList->SetEvents(&m_events, position, m_pPerson, Families(), &m_origins);
    // Filling the list is not a change by the user.
    m_pList->SetModified(false);
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this,
            [this] { RunCommand([this] { return m_pList->EditSelectedEvent(); }); });
    connect(m_pList, &CEventListCtrl::contextMenuAt, this, [this](const QPoint& at) { ShowContextMenu(at); });

    m_pToolbar = new CDialogToolbar(this);
    m_pToolbar->CreateHorizontal(this, *m_pActions, CDialogToolbar::CornerBottomRight,
                                 {IDI_NEW_EVENT, IDI_DELETE_EVENT, IDI_PROPERTIES, IDI_CHANGE_EVENT_TYPE},
                                 {IDI_NEW_EVENT_DISABLED, IDI_DELETE_EVENT_DISABLED, IDI_PROPERTIES_DISABLED,
                                  IDI_CHANGE_EVENT_TYPE_DISABLED},
                                 {ID_NEW_EVENT, ID_DELETE_EVENT, ID_EDIT_EVENT, ID_CHANGE_EVENT_TYPE});
    m_pToolbar->Reposition(GetDlgItem(IDC_EVENT_TOOLBAR));
    m_pToolbar->SetToolTip(ID_NEW_EVENT, LoadResString(IDS_TIP_NEW_EVENT));
    m_pToolbar->SetToolTip(ID_DELETE_EVENT, LoadResString(IDS_TIP_DELETE_EVENT));
    m_pToolbar->SetToolTip(ID_EDIT_EVENT, LoadResString(IDS_TIP_EDIT_EVENT));
    m_pToolbar->SetToolTip(ID_CHANGE_EVENT_TYPE, LoadResString(IDS_TIP_CHANGE_EVENT_TYPE));

    AddAnchor(IDC_EVENT_TOOLBAR, CResizableLayout::AnchorFar, CResizableLayout::AnchorFixed);
    AddAnchor(IDC_EVENT_LIST, CResizableLayout::AnchorStretch, CResizableLayout::AnchorStretch);
    m_pActions->UpdateAll(true);
    return true;
}

bool CPersonEventPage::OnSetActive()
{
    // OnInitDialog has just filled the list, so there is nothing to compare at the first
    // activation.
    if (m_bFirstActivation) {
        m_bFirstActivation = false;
        return CResizablePropertyPage::OnSetActive();
    }
    if (m_pList && Families()) {
        CEvent* remembered = m_pList->GetSelectedEvent();
        // The loop removes events from m_events, so it walks over a copy of the pointers.
        const std::vector<CEvent*> snapshot(m_events.begin(), m_events.end());
        for (CEvent* event : snapshot) {
            // The person's own events depend on no family and stay.
            if (!event || !IsFamilyEventType(event->GetType()))
                continue;
            // Its family was taken off the general page meanwhile.
            const bool gone = m_origins.contains(event) ? !IsListedFamily(m_origins.value(event))
                                                        : event->m_pPartner && !FamilyOf(event);
            // An event with a recorded family goes when that family is no longer listed. One
            // without goes only if it names a partner for whom no family is found; a family event
            // with neither is kept.
            if (!gone)
                continue;
            // Both collections let go of the event before it is deleted, so that neither holds a
            // dangling pointer when the list is refilled below.
            m_events.Remove(event);
            m_origins.remove(event);
            // Otherwise SelectEvent would be given a deleted event.
            if (remembered == event)
                remembered = nullptr;
            delete event;
        }
        // The flag is carried across the refill, so that changing tabs neither raises nor loses
        // it.
        const bool modified = m_pList->IsModified();
        m_pList->SetEvents(&m_events, 0, m_pPerson, Families(), &m_origins);
        m_pList->SetModified(modified);
        m_pList->SelectEvent(remembered);
    }
    return CResizablePropertyPage::OnSetActive();
}

void CPersonEventPage::OnOK()
{
    PersonEdit* edit = m_edit.Get(m_pPerson);
    if (!edit)
        return;
    RunGuarded([&] {
        // All lists are emptied first and then rebuilt, which is how events deleted on the page
        // disappear from the working copy too.
        edit->ClearOwnEvents();
        CFamilies* families = Families();
        if (families)
            for (CFamily* family : *families)
                edit->ClearFamilyEvents(family);

        for (CEvent* event : m_events) {
            if (!event)
                continue;
            CEvents* target = &edit->OwnEvents();
            // The type decides the list: a family event goes to its family, everything else to the
            // person's own events. A family event without a listed family is left out.
            if (IsFamilyEventType(event->GetType())) {
                // Null when its family is no longer the person's.
                target = edit->FamilyEvents(FamilyOf(event));
                if (!target)
                    continue;
            }
            // The working copy gets copies of its own, because after Apply the page goes on using
            // m_events and later deletes what is in it.
            std::unique_ptr<CEvent> copy(NewEventCopy(*event));
            target->Add(copy.get());
            copy.release();
        }
        // Reached only when every list was rebuilt; an exception before this point skips the mark,
        // the report to the host and the commit.
        edit->SetEventsWritten();
        // A host set explicitly comes first, then the sheet if it implements the interface. With
        // neither, nothing is reported.
        CPersonPageHost* host = m_pHost ? m_pHost : dynamic_cast<CPersonPageHost*>(GetSheet());
        if (host)
            host->OnPageApplied();
        if (m_pList)
            m_pList->SetModified(false);
        // Does nothing when the copy belongs to the dialog, which commits it after all its pages.
        m_edit.CommitOwn();
    });
}

bool CPersonEventPage::OnQueryCancel()
{
    CPersonPageHost* host = m_pHost ? m_pHost : dynamic_cast<CPersonPageHost*>(GetSheet());
    // Without a host there is nobody to ask, and the page may close.
    return host ? host->QueryCancel() : true;
}

void CPersonEventPage::RunCommand(const std::function<bool()>& command)
{
    if (!m_pList)
        return;
    RunGuarded([&] {
        // A command returns whether it changed anything; on false neither page nor host is marked.
        if (command())
            MarkModified();
    });
}

void CPersonEventPage::MarkModified()
{
    SetModified(true);
    CPersonPageHost* host = m_pHost ? m_pHost : dynamic_cast<CPersonPageHost*>(GetSheet());
    if (host)
        host->SetPersonModified(true);
}

void CPersonEventPage::FillContextMenu(QMenu* menu)
{
    const Platform::CMenuResource* resource = Platform::CResourceScripts::Instance().FindMenu(IDR_EVENT_MENU);
    // The emptiness test protects first() below, whose sub-items make up the context menu.
    if (!resource || resource->m_items.isEmpty())
        return;
    m_pActions->FillMenu(menu, resource->m_items.first().m_items);
    // The entries get their enabled state for the current selection before the menu appears.
    m_pActions->UpdateAll(true);
}

void CPersonEventPage::ShowContextMenu(const QPoint& global)
{
    QMenu menu(this);
    FillContextMenu(&menu);
    // exec returns only when the menu is closed, so a local menu lives long enough.
    menu.exec(global);
}

void CPersonEventPage::OnSize(int cx, int cy)
{
    // The base class moves the anchored controls first; the toolbar then follows its placeholder.
    // A size change may arrive before OnInitDialog has made the toolbar, hence the test.
    CResizablePropertyPage::OnSize(cx, cy);
    if (m_pToolbar)
        m_pToolbar->Reposition(GetDlgItem(IDC_EVENT_TOOLBAR));
}

} // namespace Tolvhus
