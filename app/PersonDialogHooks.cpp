/*
 * Forwards each dialog request to the one installed CPersonDialogHooks object. While none is
 * installed, every request answers IDCANCEL, as if the user had cancelled.
 */
#include "app/PersonDialogHooks.h"

#include "platform/Window.h"

#include <utility>

namespace Tolvhus {

namespace {

CPersonDialogHooks* g_pHooks = nullptr;

} // namespace

// Returns the hooks it replaces, so a caller can put them back; neither object is deleted here.
CPersonDialogHooks* SetPersonDialogHooks(CPersonDialogHooks* hooks)
{
    return std::exchange(g_pHooks, hooks);
}

CPersonDialogHooks* GetPersonDialogHooks()
{
    return g_pHooks;
}

int RunPersonDialog(CPerson* person, const CPersonDialogOptions& options)
{
    return g_pHooks ? g_pHooks->RunPersonDialog(person, options) : Platform::IDCANCEL;
}

int SelectSpouse(CPerson* person, CPerson*& spouse)
{
    // Cleared first, so the caller gets null when no hooks are installed.
    spouse = nullptr;
    return g_pHooks ? g_pHooks->SelectSpouse(person, spouse) : Platform::IDCANCEL;
}

int SelectSecondParent(CPerson* parent, CPerson*& secondParent)
{
    secondParent = nullptr;
    return g_pHooks ? g_pHooks->SelectSecondParent(parent, secondParent) : Platform::IDCANCEL;
}

int RunEventDialog(CEvent& event, const QString& caption)
{
    return g_pHooks ? g_pHooks->EditEvent(event, caption) : Platform::IDCANCEL;
}

} // namespace Tolvhus
