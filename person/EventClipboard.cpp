// Copy and paste of events: the clipboard carries GEDCOM 5.5 text of a
// scratch archive, written and read through the person exchange.
#include "person/EventListCtrl.h"

#include "app/Doc.h"
#include "foundation/Clipboard.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/WaitCursor.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/ExportOptions.h"
#include "model/FamilyArchive.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "model/Source.h"
#include "person/PersonExchange.h"
#include "person/PersonIds.h"

#include <memory>

namespace Tolvhus {

namespace {

QString EventFormat()
{
    return QString::fromUtf16(CF_OVRELUND_EVENT);
}

} // namespace

void CEventListCtrl::Copy()
{
    CWaitCursor wait;
    const CEvent* event = GetSelectedEvent();
    if (!event || IsFamilyEventType(event->GetType())) {
        ShowWarningBoxFor(this, LoadResString(IDS_EVENT_NOT_COPIED));
        return;
    }
    // The scratch archive: a person marked for export whose only event is a
    // copy of this one, and the archive's own source of its citation.
    CPersons persons;
    CFamilies families;
    CSources sources;
    std::unique_ptr<CPerson> scratch;
    RunGuarded([&] {
        scratch.reset(NewPerson());
        std::unique_ptr<CEvent> copy(NewEventCopy(*event));
        scratch->GetEvents().Add(copy.release());
        if (CSource* source = event->GetSource())
            sources.Add(source);
        scratch->SetMark(CPerson::MarkExport);
        persons.Add(scratch.get());
        ExportOptionsType options;
        options.IncludeReferenceNumbers = false;
        if (!CopyScratchArchiveToClipboard(this, EventFormat(), options, &persons, &families, &sources, false))
            ShowWarningBoxFor(this, LoadResString(IDS_EVENT_NOT_COPIED));
    });
    // The archive's source stays the archive's.
    persons.RemoveAll();
    sources.RemoveAll();
}

bool CEventListCtrl::Paste()
{
    if (!ClipboardHasFormat(EventFormat()))
        return false;
    CWaitCursor wait;
    // The scratch archive goes below with everything not taken from it.
    FamilyArchive incoming;
    FamilyArchive* archive = GetDoc() ? &GetDoc()->GetArchive() : nullptr;
    const CPersons& persons = incoming.Persons();
    bool taken = false;
    RunGuarded([&] {
        ReadClipboardArchive(this, EventFormat(), archive, incoming, false);
        // The personal events of the first person; family events, which only
        // other programs write, are left out: their partner belongs to the
        // scratch archive that goes below.
        if (const CPerson* first = persons.GetAt(0)) {
            for (const CEvent* event : first->GetEvents()) {
                if (!event || IsFamilyEventType(event->GetType()))
                    continue;
                std::unique_ptr<CEvent> copy(NewEventCopy(*event));
                copy->m_pPartner = nullptr;
                bool defined = !m_pEvents;
                if (m_pEvents && (copy->GetType() == EventBirth || copy->GetType() == EventDeath))
                    for (int row = 0; row < GetItemCount() && !defined; ++row)
                        if (const CEvent* other = GetEventAt(row); other && other->GetType() == copy->GetType())
                            defined = true;
                if (defined) {
                    ShowWarningBoxFor(this, LoadResString(IDS_EVENT_ALREADY_DEFINED));
                    continue;
                }
                CEvent* added = copy.get();
                InsertEvent(added);
                m_pEvents->Add(copy.release());
                m_bModified = true;
                taken = true;
                try {
                    SortEvents();
                    SelectEvent(added);
                } catch (const CException&) {
                    // The event stays in the list, unselected.
                }
            }
        }
    });
    // The places and sources that came with the events join the archive in
    // the order read, whatever becomes of the person dialog.
    if (taken && archive)
        archive->AdoptPlacesAndSources(incoming);
    return taken;
}

} // namespace Tolvhus
