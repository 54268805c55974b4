// What the document's commands ask of the person dialogs (person/): the
// person dialog on a person, and the choices of a spouse and of a second
// parent. The person-editing folder installs them; while nothing is
// installed every question is answered as a Cancel.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace Tolvhus {

class CEvent;
class CMultimedia;
class CPerson;

// How the person dialog opens.
struct CPersonDialogOptions {
    QString m_strCaption;
    // "Events", "Note", "Photos", "Links"; any other text the general page.
    QString m_strStartPage;
    CEvent* m_pSelectedEvent = nullptr;
    CMultimedia* m_pSelectedMultimedia = nullptr;
    bool m_bAllowSexChange = false;
    bool m_bAllowParentChange = false;
    bool m_bAllowFamilyChange = false;
};

class CPersonDialogHooks {
public:
    virtual ~CPersonDialogHooks() = default;

    // The person dialog on the person: IDOK when anything was written into
    // the person, else IDCANCEL.
    virtual int RunPersonDialog(CPerson* person, const CPersonDialogOptions& options) = 0;
    // The spouse choice among the person's partners: IDOK with the chosen
    // partner, or IDCANCEL.
    virtual int SelectSpouse(CPerson* person, CPerson*& spouse) = 0;
    // The family of a known parent that a new child belongs to: IDOK with
    // the other parent (null for the family without one), or IDCANCEL.
    virtual int SelectSecondParent(CPerson* parent, CPerson*& secondParent) = 0;
    // The event dialog on the event (the caller's copy) with the caption:
    // IDOK with the dialog's result in the event, or IDCANCEL.
    virtual int EditEvent(CEvent& event, const QString& caption)
    {
        (void)event;
        (void)caption;
        return 2; // IDCANCEL
    }
};

// Installs the hooks (null removes them); returns the previous ones.
CPersonDialogHooks* SetPersonDialogHooks(CPersonDialogHooks* hooks);
CPersonDialogHooks* GetPersonDialogHooks();

// The installed hooks' answers; IDCANCEL while none are installed.
int RunPersonDialog(CPerson* person, const CPersonDialogOptions& options);
int SelectSpouse(CPerson* person, CPerson*& spouse);
int SelectSecondParent(CPerson* parent, CPerson*& secondParent);
int RunEventDialog(CEvent& event, const QString& caption);

// The quick edit of the person's event of a type (the birth, the death, ...):
// the event dialog on a copy of the first event of the type, or on a new
// one, captioned "<type> - <name>"; on OK the event is overwritten or a copy
// appended, the events are sorted and the person's last-changed date becomes
// today. True after OK.
bool EditPersonEventOfType(CPerson* person, int32_t eventType);

} // namespace Tolvhus
