// What the person record asks of the person dialogs: a narrow hook that the
// window layer implements, so that the records never include a window. While
// no hook is installed, every question is answered as if the user cancelled.
#pragma once

namespace Tolvhus {

class CPersons;

class CPersonEditingHooks {
public:
    virtual ~CPersonEditingHooks() = default;

    // The change-sex dialog: shows the persons whose sex will change and
    // returns true when the user confirms with OK.
    virtual bool ConfirmChangeSex(const CPersons& persons) = 0;
};

// Installs the hooks (null removes them); returns the previous ones.
CPersonEditingHooks* SetPersonEditingHooks(CPersonEditingHooks* hooks);
CPersonEditingHooks* GetPersonEditingHooks();

} // namespace Tolvhus
