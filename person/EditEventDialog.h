// CEditEventDialog ("Händelse"): edits one event: the name of an own event
// type, the date, the place, the cited source with the citation's details,
// the cause of a death and the note. The caller hands in a copy of the
// event and copies the result back after OK. OK stays disabled until a
// field changes or the citation dialog is confirmed.
#pragma once

#include "person/EventDialogBase.h"

namespace Tolvhus {

class CPerson;

class CEditEventDialog : public CEventDialogBase {
    Q_OBJECT
public:
    explicit CEditEventDialog(QWidget* parent = nullptr);
    ~CEditEventDialog() override;

    // Copies the event into the dialog.
    void SetEvent(const CEvent& event) { m_event = event; }

protected:
    bool OnInitDialog() override;
};

} // namespace Tolvhus
