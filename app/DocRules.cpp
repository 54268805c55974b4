// When each of the document's commands is available: one rule per command
// over the archive's state, asked before a menu opens, at every idle update
// of the toolbar and before a command runs. A command whose layer is not
// installed stays disabled, and while a job changes the archive behind its
// progress dialog every rule answers "disabled" without reading a record.
#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/GedcomHooks.h"
#include "app/ToolHooks.h"
#include "foundation/Worker.h"
#include "model/KinshipHooks.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Command.h"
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
    // Import, export and the other layers' dialogs.
    {ID_IMPORT, [] { return GetGedcomHooks() != nullptr && Writable(); }},
    {ID_EXPORT, [] { return GetGedcomHooks() != nullptr && HasCurrent(); }},
    {ID_GEDCOM_INFORMATION, [] { return GetGedcomHooks() != nullptr && GetGedcomHooks()->HasImportInformation(); }},
    {ID_KINSHIP, [] { return GetKinshipHooks() != nullptr && HasCurrent(); }},
    {ID_FIND, [] { return HasTool(ID_FIND) && HasAnyPerson(); }},
    {ID_CHECK_ARCHIVE, [] { return HasTool(ID_CHECK_ARCHIVE) && HasAnyPerson(); }},
    {ID_MAINTAIN_ARCHIVE, [] { return HasTool(ID_MAINTAIN_ARCHIVE) && Writable() && HasAnyPerson(); }},
    {ID_ARCHIVE_SETTINGS, [] { return HasTool(ID_ARCHIVE_SETTINGS); }},
    {ID_OBJECTS, [] { return HasTool(ID_OBJECTS); }},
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

bool CDoc::IsCommandEnabled(uint32_t id)
{
    if (g_bJobRunning.load())
        return false;
    for (const CommandRule& rule : kRules)
        if (rule.m_nID == id)
            return rule.m_pEnabled();
    return true;
}

void CDoc::MapCommandRules()
{
    for (const CommandRule& rule : kRules) {
        MapUpdateCommandUI(rule.m_nID, [rule](Platform::CCmdUI* ui) {
            ui->Enable(!g_bJobRunning.load() && rule.m_pEnabled());
            if (rule.m_pszText)
                ui->SetText(QString::fromUtf16(rule.m_pszText));
        });
    }
}

} // namespace Tolvhus
