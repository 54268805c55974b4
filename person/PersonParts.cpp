#include "person/PersonParts.h"

#include "model/PersonEditingHooks.h"
#include "person/ChangeSexDialog.h"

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
    // The person dialog and the quick event edits are not part of the
    // program yet: their questions are answered as a Cancel.
    bool EditPerson(CPerson*, int32_t) override { return false; }
    bool EditEventOfType(CPerson*, int32_t) override { return false; }
};

} // namespace

void InstallPersonParts()
{
    static CPersonEditing s_editing;
    SetPersonEditingHooks(&s_editing);
}

} // namespace Tolvhus
