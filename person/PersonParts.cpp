#include "person/PersonParts.h"

#include "model/PersonEditingHooks.h"
#include "person/ChangeSexDialog.h"
#include "person/EditEventDialog.h"

namespace Tolvhus {

namespace {

class CPersonEditing : public CPersonEditingHooks {
public:
    bool ConfirmChangeSex(const CPersons& persons) override
    {
        CChangeSexDialog dialog;
        dialog.SetPersons(persons);
        return dialog.DoModal() == Platform::IDOK;
    }
    // The person dialog is not part of the program yet: its question is
    // answered as a Cancel.
    bool EditPerson(CPerson*, int32_t) override { return false; }
    bool EditEventOfType(CPerson* person, int32_t eventType) override
    {
        return EditPersonEventOfType(person, eventType);
    }
};

} // namespace

void InstallPersonParts()
{
    static CPersonEditing s_editing;
    SetPersonEditingHooks(&s_editing);
}

} // namespace Tolvhus
