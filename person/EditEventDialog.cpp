/*
 * Fills the fields of the event dialog from m_event, its own copy of the event. Which fields show
 * depends on the type: own event types get the name field, deaths the cause field. In read-only
 * mode the fields are filled as usual but cannot be edited. OK is disabled and ConnectChanges
 * called only after the filling, so the initial values do not count as changes.
 */
#include "person/EditEventDialog.h"

#include "app/Doc.h"
#include "app/controls/EditControls.h"
#include "app/controls/ListControls.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/RichText.h"
#include "foundation/Strings.h"
#include "foundation/WaitCursor.h"
#include "model/AutoComplete.h"
#include "model/Collections.h"
#include "model/Person.h"
#include "person/EditPlaceDialog.h"
#include "person/EditSupport.h"
#include "person/NoteEdit.h"
#include "person/PersonIds.h"

#include <memory>

namespace Tolvhus {

CEditEventDialog::CEditEventDialog(QWidget* parent) : CEventDialogBase(IDD_EDIT_EVENT, parent) {}

CEditEventDialog::~CEditEventDialog() = default;

bool CEditEventDialog::OnInitDialog()
{
    CWaitCursor wait;
    AddFieldAnchors();
    CResizableDialog::OnInitDialog();
    setWindowIcon(m_event.GetIcon(1));
    setWindowTitle(m_strTitle);

    const bool readOnly = IsReadOnly();
    PrepareCombos();
    // Without input support the suggestion lists of own types and causes stay unfilled, yet the
    // event's texts are still shown.
    const bool lists = m_nInputSupport != 0;
    const int32_t type = m_event.GetType();

    if (type == EventOwnPersonal || type == EventOwnFamily) {
        RunGuarded([&] {
            if (lists)
                FillCombo(m_pOwnType, type == EventOwnPersonal ? GetOwnPersonEventNames() : GetOwnFamilyEventNames());
            if (m_pOwnType) {
                // The text is set after the index because choosing an item replaces the edit text;
                // a name missing from the list thus still shows.
                m_pOwnType->setCurrentIndex(FindExactComboItem(m_pOwnType, m_event.GetText()));
                m_pOwnType->setEditText(m_event.GetText());
            }
        });
        ShowOwnTypeFields(true);
        if (m_pOwnType)
            m_pOwnType->setEnabled(!readOnly);
    } else {
        ShowOwnTypeFields(false);
    }

    if (m_pDate) {
        m_pDate->SetDate(m_event.GetDate());
        m_pDate->setReadOnly(readOnly);
    }

    FillPlaces(lists);
    if (m_pPlace) {
        CPlace* place = m_event.GetPlace();
        // Matched by pointer, so two places with the same name stay apart. The name is written as
        // plain text only when no item holds the place.
        m_pPlace->setCurrentIndex(FindComboItemByPointer(m_pPlace, place));
        if (m_pPlace->currentIndex() < 0)
            m_pPlace->setEditText(place ? place->GetName() : QString());
        m_pPlace->setEnabled(!readOnly);
    }

    // Must come before the source field, which takes its source from m_citation and not from
    // m_event.
    RunGuarded([&] { m_citation = m_event.GetCitation(); });
    FillSources(lists);
    if (m_pSource) {
        CSource* source = m_citation.GetSource();
        m_pSource->setCurrentIndex(FindComboItemByPointer(m_pSource, source));
        if (m_pSource->currentIndex() < 0)
            m_pSource->setEditText(source ? source->GetName() : QString());
        m_pSource->setEnabled(!readOnly);
    }

    if (type == EventDeath) {
        ShowCauseFields(true);
        // A death keeps its cause in the event's extra text.
        RunGuarded([&] {
            if (lists)
                FillCombo(m_pCause, GetCausesOfDeath());
            if (m_pCause) {
                m_pCause->setCurrentIndex(FindExactComboItem(m_pCause, m_event.GetExtraText()));
                m_pCause->setEditText(m_event.GetExtraText());
            }
        });
        if (m_pCause)
            m_pCause->setEnabled(!readOnly);
    } else {
        ShowCauseFields(false);
    }

    if (m_pNote) {
        m_pNote->SetNote(m_event.GetNote());
        if (readOnly)
            m_pNote->SetReadOnly();
    }

    EnableOkButton(this, false);
    ConnectChanges();
    CreateToolbars();
    OnKickIdle();
    return true;
}

} // namespace Tolvhus
