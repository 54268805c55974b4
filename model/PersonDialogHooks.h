// What the person records and the document ask of the person dialogs
// (person/): the person dialog on a person, the choices of a spouse and of a
// second parent, the event dialog of the quick edits and the change-sex
// question a person record asks before it changes. The person-editing folder
// installs them; while nothing is installed every question is answered as a
// Cancel, so a record never includes a dialog.
#pragma once

#include "model/ModelSeams.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CEvent;
class CMultimedia;
class CPerson;
class CPersons;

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
    enum : int { AnswerOk = 1, AnswerCancel = 2 };

    virtual ~CPersonDialogHooks() = default;

    // The person dialog on the person: AnswerOk when anything was written
    // into the person, else AnswerCancel.
    virtual int RunPersonDialog(CPerson* person, const CPersonDialogOptions& options) = 0;
    // The spouse choice among the person's partners: AnswerOk with the
    // chosen partner, or AnswerCancel.
    virtual int SelectSpouse(CPerson* person, CPerson*& spouse) = 0;
    // The family of a known parent that a new child belongs to: AnswerOk
    // with the other parent (null for the family without one), or
    // AnswerCancel.
    virtual int SelectSecondParent(CPerson* parent, CPerson*& secondParent) = 0;
    // The event dialog on the event (the caller's copy) with the caption:
    // AnswerOk with the dialog's result in the event, or AnswerCancel.
    virtual int EditEvent(CEvent& event, const QString& caption)
    {
        (void)event;
        (void)caption;
        return AnswerCancel;
    }
    // The change-sex dialog: shows the persons whose sex will change and
    // returns true when the user confirms with OK.
    virtual bool ConfirmChangeSex(const CPersons& persons)
    {
        (void)persons;
        return false;
    }
};

// The installed hooks' answers; a Cancel while none are installed.
int RunPersonDialog(CPerson* person, const CPersonDialogOptions& options);
int SelectSpouse(CPerson* person, CPerson*& spouse);
int SelectSecondParent(CPerson* parent, CPerson*& secondParent);
int RunEventDialog(CEvent& event, const QString& caption);
bool ConfirmChangeSex(const CPersons& persons);

} // namespace Tolvhus
