// What the person records and the document ask of the person dialogs: a
// narrow interface that the person-editing layer (person/) installs, so that
// the records and the document never include a person dialog. While no hooks
// are installed the commands that need them are disabled, and a question
// asked all the same is answered as if the user cancelled.
#pragma once

#include <cstdint>

namespace Tolvhus {

class CPerson;
class CPersons;

class CPersonEditingHooks {
public:
    virtual ~CPersonEditingHooks() = default;

    // The change-sex dialog: shows the persons whose sex will change and
    // returns true when the user confirms with OK.
    virtual bool ConfirmChangeSex(const CPersons& persons) = 0;

    // The person dialog on the person, opened on the given page (0 the
    // general page); true when the user ended it with OK. The document's
    // commands that create a person or a family member (a father, a mother,
    // ...) create the record first and then open this dialog on it.
    virtual bool EditPerson(CPerson* person, int32_t startPage) = 0;

    // The quick edit of one of the person's events by its type code (the
    // birth, the death, ... opened by a key); true after OK. The person
    // layer adds further quick edits here as it needs them.
    virtual bool EditEventOfType(CPerson* person, int32_t eventType) = 0;
};

// Installs the hooks (null removes them); returns the previous ones.
CPersonEditingHooks* SetPersonEditingHooks(CPersonEditingHooks* hooks);
CPersonEditingHooks* GetPersonEditingHooks();

} // namespace Tolvhus
