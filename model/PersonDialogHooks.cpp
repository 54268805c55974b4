/*
 * Passes the model's questions on to the one installed hooks object, held in a file-local pointer.
 * The setter swaps that pointer and returns the previous one, so a caller can put it back later.
 * Nothing here deletes the object, so it must stay alive until it is replaced.
 */
#include "model/PersonDialogHooks.h"

#include <utility>

namespace Tolvhus {

namespace {

CPersonDialogHooks* g_pHooks = nullptr;

} // namespace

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
    return g_pHooks ? g_pHooks->RunPersonDialog(person, options) : CPersonDialogHooks::AnswerCancel;
}

int SelectSpouse(CPerson* person, CPerson*& spouse)
{
    // Cleared first, so the caller reads null and not an old pointer when no hooks answer.
    spouse = nullptr;
    return g_pHooks ? g_pHooks->SelectSpouse(person, spouse) : CPersonDialogHooks::AnswerCancel;
}

int SelectSecondParent(CPerson* parent, CPerson*& secondParent)
{
    secondParent = nullptr;
    return g_pHooks ? g_pHooks->SelectSecondParent(parent, secondParent) : CPersonDialogHooks::AnswerCancel;
}

int RunEventDialog(CEvent& event, const QString& caption)
{
    return g_pHooks ? g_pHooks->EditEvent(event, caption) : CPersonDialogHooks::AnswerCancel;
}

bool ConfirmChangeSex(const CPersons& persons)
{
    return g_pHooks && g_pHooks->ConfirmChangeSex(persons);
}

} // namespace Tolvhus
