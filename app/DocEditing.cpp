// The document's commands that edit the active person or one of its events,
// move among persons (the marked person, the main person, the history, the
// bookmarks), make or unmake the main person, and toggle bookmarks and
// colour marks.
#include "app/AppIds.h"
#include "app/CommandTable.h"
#include "app/Doc.h"
#include "app/PersonDialogHooks.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/WaitCursor.h"
#include "dates/Date.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Command.h"
#include "platform/Window.h"

#include <memory>

namespace Tolvhus {

namespace {

QString NameOf(const CPerson* person)
{
    return person ? person->GetNameText().ToString() : QString();
}

// The event dialog on a copy of the first event of the type among the
// events, or on a new one; on OK the event found is overwritten or a new
// copy appended, and the events are sorted. The caption is the type's name,
// `separator` and `name`. True after OK.
bool EditFirstEventOfType(CEvents& events, int32_t type, const QString& separator, const QString& name)
{
    CEvent* found = nullptr;
    for (CEvent* event : events)
        if (event && event->GetType() == type) {
            found = event;
            break;
        }
    CEvent edited = found ? *found : CEvent(type);
    if (RunEventDialog(edited, edited.GetTypeName(CLanguage()) + separator + name) != Platform::IDOK)
        return false;
    if (found) {
        *found = edited;
    } else {
        std::unique_ptr<CEvent> copy(NewEvent());
        *copy = edited;
        events.Add(copy.get());
        copy.release();
    }
    events.Sort(0);
    return true;
}

} // namespace

bool EditPersonEventOfType(CPerson* person, int32_t eventType)
{
    if (!person || !EditFirstEventOfType(person->GetEvents(), eventType, QStringLiteral(" - "), NameOf(person)))
        return false;
    person->SetLastChanged(CDate::Today());
    return true;
}

void CDoc::MapEditingCommands()
{
    Register(ID_EDIT_PERSON, [this] { EditActivePerson(); });
    Register(ID_EDIT_EVENTS, [this] { EditPerson(GetActivePerson(), QString(), QStringLiteral("Events")); });
    Register(ID_EDIT_NOTE, [this] { EditPerson(GetActivePerson(), QString(), QStringLiteral("Note")); });
    Register(ID_EDIT_BIRTH, [this] { EditPersonEvent(EventBirth); });
    Register(ID_EDIT_DEATH, [this] { EditPersonEvent(EventDeath); });
    Register(ID_EDIT_CHRISTENING, [this] { EditPersonEvent(EventChristening); });
    Register(ID_EDIT_BURIAL, [this] { EditPersonEvent(EventBurial); });
    Register(ID_EDIT_MARRIAGE, [this] { EditMarriage(EventMarriage); });
    Register(ID_CHANGE_SEX, [this] { OnChangeSex(); });
    Register(ID_TOGGLE_BOOKMARK, [this] { OnToggleBookmark(); });
    Register(ID_CLEAR_COLOUR_MARK, [this] { OnClearColourMark(); });
}

bool CDoc::EditPerson(CPerson* person, const QString& caption, const QString& startPage, CEvent* event,
                      CMultimedia* multimedia)
{
    if (!person)
        return false;
    CPerson* father = person->GetFather();
    CPerson* mother = person->GetMother();
    CPersonDialogOptions options;
    options.m_strCaption = caption.isEmpty() ? FormatResString1(IDS_PERSON_DETAILS_OF, NameOf(person)) : caption;
    options.m_strStartPage = startPage;
    options.m_pSelectedEvent = event;
    options.m_pSelectedMultimedia = multimedia;
    // Changing the sex of a partner would swap the roles in the families:
    // that is the change-sex command's work.
    options.m_bAllowSexChange = !person->GetOwnFamilies() || person->GetOwnFamilies()->IsEmpty();
    options.m_bAllowParentChange = true;
    options.m_bAllowFamilyChange = true;
    if (RunPersonDialog(person, options) != Platform::IDOK)
        return false;
    CPersons* persons = GetPersons();
    persons->Remove(person);
    persons->InsertSorted(person);
    person->SortSiblings();
    // New parents change who descends from whom and the numbers.
    if (father != person->GetFather() || mother != person->GetMother())
        SetMainPerson(Tolvhus::GetMainPerson(), false);
    SetModifiedFlag(true);
    UpdateAllViewsWithHint(nullptr, HintPersonEdited, person);
    return true;
}

bool CDoc::EditPerson(CPerson* person)
{
    return EditPerson(person, QString(), QStringLiteral("Name"));
}

bool CDoc::EditActivePerson()
{
    return EditPerson(GetActivePerson());
}

bool CDoc::EditPersonEvent(int32_t eventType)
{
    if (eventType != EventBurial && eventType != EventBirth && eventType != EventChristening
        && eventType != EventDeath)
        return false;
    CPerson* person = GetActivePerson();
    if (!EditPersonEventOfType(person, eventType))
        return false;
    SetModifiedFlag(true);
    UpdateAllViewsWithHint(nullptr, HintPersonEdited, person);
    return true;
}

bool CDoc::EditMarriage(int32_t eventType)
{
    if (eventType != EventMarriage)
        return false;
    CPerson* person = GetActivePerson();
    if (!person)
        return false;
    const CPersons partners = person->GetPartners();
    CPerson* partner = nullptr;
    if (partners.GetCount() == 1)
        partner = partners.GetAt(0);
    else if (partners.GetCount() > 1 && SelectSpouse(person, partner) != Platform::IDOK)
        return false;
    CFamily* family = partner ? person->FindFamilyWith(partner) : nullptr;
    if (!family || !EditFirstEventOfType(family->GetEvents(), eventType, QStringLiteral(" "), NameOf(partner)))
        return false;
    SetModifiedFlag(true);
    family->SetLastChanged(CDate::Today());
    UpdateAllViewsWithHint(nullptr, HintPersonEdited, person);
    return true;
}

void CDoc::OnChangeSex()
{
    CPerson* person = GetActivePerson();
    if (person && person->ChangeSex()) {
        UpdateAllViewsWithHint(nullptr, HintPersonEdited, person);
        SetModifiedFlag(true);
    }
}

void CDoc::OnToggleBookmark()
{
    CPerson* person = GetActivePerson();
    if (!person)
        return;
    // The views hear of it whatever became of the list.
    RunGuarded([&] { RemoveBookmark(person); });
    UpdateAllViewsWithHint(nullptr, HintBookmarkToggled, person);
    SetModifiedFlag(true);
}

void CDoc::OnNextBookmark()
{
    const CPersons& bookmarks = *GetBookmarks();
    if (bookmarks.IsEmpty())
        return;
    // After the last, and when the cursor's person has left the list, the
    // first comes next.
    const int64_t at = bookmarks.Find(GetBookmarkPosition());
    CPerson* next = at < 0 || at + 1 >= bookmarks.GetCount() ? bookmarks.GetAt(0) : bookmarks.GetAt(at + 1);
    SetBookmarkPosition(next);
    GoToPerson(next, true);
}

void CDoc::OnClearColourMark()
{
    CPerson* person = GetActivePerson();
    if (!person)
        return;
    if (person->GetFlags() & CPerson::FlagColour)
        person->SetFlags(uint8_t(person->GetFlags() & ~CPerson::FlagColour));
    SetModifiedFlag(true);
    UpdateAllViewsWithHint(nullptr, HintPersonEdited, person);
}

// --- moving among persons and the main person ---------------------------------

void CDoc::MapNavigationCommands()
{
    Register(ID_GO_MARKED, [this] {
        if (GetCurrentPerson() && GetMarkedPerson() && GetMarkedPerson() != GetCurrentPerson())
            MakeMarkedPersonCurrent(true);
    });
    Register(ID_GO_MAIN_PERSON, [this] {
        if (CPerson* main = Tolvhus::GetMainPerson())
            GoToPerson(main, true);
    });
    // Stepping through the history never extends it.
    Register(ID_GO_NEXT, [this] {
        if (CPerson* person = m_history.GoNext())
            GoToPerson(person, false);
    });
    Register(ID_GO_PREVIOUS, [this] {
        if (CPerson* person = m_history.GoPrevious())
            GoToPerson(person, false);
    });
    // The history entries exist only while the history fills them. Without
    // a menu at hand (a toolbar or key) the first is only enabled by the
    // history; the frame passes its menu to UpdateHistoryMenu.
    for (uint32_t entry = 0; entry < 10; ++entry) {
        const uint32_t id = CBrowseHistory::FirstMenuCommand + entry;
        GetCommandTable().Register(
            id,
            [this, entry] {
                if (CPerson* person = m_history.GoToMenuEntry(entry))
                    GoToPerson(person, false);
            },
            [this, entry] { return entry < m_history.GetCount(); },
            entry == 0 ? CCommandTable::Update([this](Platform::CCmdUI* ui) { UpdateHistoryMenu(ui, nullptr, nullptr); })
                       : CCommandTable::Update(),
            this);
    }
    Register(ID_NEXT_BOOKMARK, [this] { OnNextBookmark(); });
    Register(ID_MAKE_MAIN_PERSON, [this] { OnMakeMainPerson(); });
    Register(ID_NO_MAIN_PERSON, [this] { OnUnmakeMainPerson(); });
}

void CDoc::OnMakeMainPerson()
{
    CPerson* person = GetActivePerson();
    if (person == nullptr)
        return;
    if (AskYesNo(FormatResString1(IDS_ASK_MAKE_MAIN_PERSON, NameOf(person)), AnswerNo) != AnswerYes)
        return;
    CWaitCursor wait;
    SetMainPerson(person, true);
    SetModifiedFlag(true);
}

void CDoc::OnUnmakeMainPerson()
{
    CPerson* person = GetActivePerson();
    if (person == nullptr)
        return;
    if (AskYesNo(FormatResString1(IDS_ASK_UNMAKE_MAIN_PERSON, NameOf(person)), AnswerNo) != AnswerYes)
        return;
    CWaitCursor wait;
    SetMainPerson(nullptr, true);
    // Hager and Kekule numbers count from the main person; without one they
    // go. Numbers kept without an indexing mode stay.
    ClearReferenceNumbers();
    SetModifiedFlag(true);
}

} // namespace Tolvhus
