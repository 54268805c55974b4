// When each of the document's commands is available: one rule per command
// over the archive's state, asked through the command table before a menu
// opens, at every idle update of the toolbar and before a command runs.
#include "app/AppIds.h"
#include "app/CommandTable.h"
#include "app/Doc.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/PlatformIds.h"

namespace Tolvhus {

namespace {

bool Writable()
{
    return !IsReadOnly();
}

bool HasAnyPerson()
{
    return GetPersons() != nullptr && !GetPersons()->IsEmpty();
}

bool HasCurrent()
{
    return GetCurrentPerson() != nullptr;
}

bool HasActive()
{
    return GetActivePerson() != nullptr;
}

bool WritableWithActive()
{
    return Writable() && HasActive();
}

bool HasHistoryAhead()
{
    return GetDoc() != nullptr && GetDoc()->GetHistory().CanGoNext();
}

bool HasHistoryBehind()
{
    return GetDoc() != nullptr && GetDoc()->GetHistory().CanGoPrevious();
}

const CDoc::CommandRule kRules[] = {
    // Import, export and the tools; what their folder must offer besides
    // is the condition of the handler it registers.
    {ID_IMPORT, Writable},
    {ID_EXPORT, HasCurrent},
    {ID_KINSHIP, HasCurrent},
    {ID_FIND, HasAnyPerson},
    {ID_CHECK_ARCHIVE, HasAnyPerson},
    {ID_MAINTAIN_ARCHIVE, [] { return Writable() && HasAnyPerson(); }},
    {Platform::ID_FILE_SAVE, [] { return GetDoc() != nullptr && GetDoc()->IsModified(); }},
    // Moving among persons.
    {ID_GO_MARKED, [] { return HasCurrent() && GetActivePerson() != GetCurrentPerson(); }},
    {ID_GO_MAIN_PERSON, [] { return GetMainPerson() != nullptr; }},
    {ID_GO_NEXT, HasHistoryAhead},
    {ID_GO_PREVIOUS, HasHistoryBehind},
    {ID_NEXT_BOOKMARK, [] { return !GetBookmarks()->IsEmpty(); }},
    // The main person: one of the two items stands in the menu, disabled
    // while nobody is marked.
    {ID_MAKE_MAIN_PERSON, [] { return Writable() && GetMarkedPerson() != nullptr; }, u"Gör till &huvudperson"},
    {ID_NO_MAIN_PERSON, [] { return Writable() && GetMarkedPerson() != nullptr; },
     u"Gör till inte längre &huvudperson"},
    // Changing persons.
    {ID_CHANGE_SEX, [] { return Writable() && HasCurrent(); }},
    {ID_NEW_PERSON, Writable},
    {ID_NEW_FATHER, [] { return WritableWithActive() && GetActivePerson()->GetFather() == nullptr; }},
    {ID_NEW_MOTHER, [] { return WritableWithActive() && GetActivePerson()->GetMother() == nullptr; }},
    {ID_NEW_PARTNER, WritableWithActive},
    {ID_NEW_SON, WritableWithActive},
    {ID_NEW_DAUGHTER, WritableWithActive},
    {ID_NEW_BROTHER,
     [] { return WritableWithActive() && (GetActivePerson()->GetFather() || GetActivePerson()->GetMother()); }},
    {ID_NEW_SISTER,
     [] { return WritableWithActive() && (GetActivePerson()->GetFather() || GetActivePerson()->GetMother()); }},
    {ID_DELETE_PERSON, WritableWithActive},
    {ID_NEW_FAMILY_MEMBER, [] { return Writable() && HasCurrent(); }},
    {ID_CLEAR_COLOUR_MARK,
     [] { return WritableWithActive() && (GetActivePerson()->GetFlags() & CPerson::FlagColour) != 0; }},
    {ID_TOGGLE_BOOKMARK, WritableWithActive},
    // Editing: the person dialog of a read-only archive cannot be confirmed.
    {ID_EDIT_PERSON, HasActive},
};

} // namespace

std::span<const CDoc::CommandRule> CDoc::GetCommandRules()
{
    return kRules;
}

void CDoc::SetCommandRules()
{
    CCommandTable& table = GetCommandTable();
    for (const CommandRule& rule : kRules)
        table.SetRule(rule.m_nID, rule.m_pEnabled, rule.m_pszText ? QString::fromUtf16(rule.m_pszText) : QString());
}

} // namespace Tolvhus
