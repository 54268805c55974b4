/*
 * Answers questions about event type codes from one constant table that is searched by code. The
 * two codes for the user's own types have no row there, so the functions that need a distinct
 * answer for them test those codes before searching. The names of own types live in two
 * program-wide trees, one for persons and one for families, which the add, remove and clear
 * functions change. The selection methods decide from a list of event classes whether an event is
 * switched on.
 */
#include "model/EventType.h"

#include "foundation/AVLTree.h"
#include "foundation/Icons.h"
#include "foundation/Resources.h"
#include "model/Event.h"
#include "model/ModelIds.h"
#include "platform/Collation.h"

namespace Tolvhus {

namespace {

// One row per built-in type. The name word is passed on without a test for -1, so a row without a
// name word would need one in GetEventTypeName.
struct EventTypeInfo {
    int32_t code;
    int32_t nameWord;       // -1: none
    // Word 0 is a real word, used by the adoption row, so the test for a missing one must be >= 0
    // and not > 0.
    int32_t participleWord; // -1: none
    int32_t partnerWord;    // -1: none
    uint32_t icon;
    // Two characters and the terminator of the literal; only the first two are read.
    char16_t group[3];
    bool family;
};

// The family rows have a partner word and no participle, and the other rows the reverse. Not every
// valid code has a row: 3 passes ValidEventType but is not found here.
constexpr EventTypeInfo kTypes[] = {
    {EventAdoption, 1, 0, -1, IDI_EVENT_ADOPTION, u"A1", false},
    {EventBurial, 36, 40, -1, IDI_EVENT_BURIAL, u"X1", false},
    {EventBirth, 29, 34, -1, IDI_EVENT_BIRTH, u"G0", false},
    {EventChristening, 47, 46, -1, IDI_EVENT_CHRISTENING, u"A0", false},
    {EventConfirmation, 50, 51, -1, IDI_EVENT_CONFIRMATION, u"A2", false},
    {EventDeath, 75, 73, -1, IDI_EVENT_DEATH, u"X0", false},
    {EventDivorce, 84, -1, 85, IDI_EVENT_DIVORCE, u"E3", true},
    {EventEducation, 89, 88, -1, IDI_EVENT_EDUCATION, u"G0", false},
    {EventEmigration, 91, 90, -1, IDI_EVENT_EMIGRATION, u"G0", false},
    {EventEngagement, 92, -1, 93, IDI_EVENT_ENGAGEMENT, u"E1", true},
    {EventGraduation, 103, 103, -1, IDI_EVENT_GRADUATION, u"G0", false},
    {EventImmigration, 106, 105, -1, IDI_EVENT_IMMIGRATION, u"G0", false},
    {EventMarriage, 115, -1, 117, IDI_EVENT_MARRIAGE, u"E2", true},
    {EventMarriageBanns, 118, -1, 119, IDI_EVENT_MARRIAGE_BANNS, u"E0", true},
    {EventProbate, 170, 170, -1, IDI_EVENT_PROBATE, u"X3", false},
    {EventWill, 209, 209, -1, IDI_EVENT_WILL, u"X2", false},
    {EventResidence, 174, 174, -1, IDI_EVENT_RESIDENCE, u"G0", false},
    {EventRetirement, 176, 175, -1, IDI_EVENT_RETIREMENT, u"R0", false},
};

constexpr uint32_t kOwnPersonalName = 43488;
constexpr uint32_t kOwnFamilyName = 43486;


// Null for a code without a row, so each caller supplies its own fallback. The own types 200 and
// 201 also end here as null.
const EventTypeInfo* Find(int32_t code)
{
    for (const EventTypeInfo& t : kTypes)
        if (t.code == code)
            return &t;
    return nullptr;
}

int CompareCaseInsensitive(const char16_t* a, const char16_t* b)
{
    return Platform::WcsIColl(a, b);
}

CAVLTree& OwnPersonEventNames()
{
    // Built at the first call, so the tree exists before its first use whatever the order in which
    // static objects are initialised.
    static CAVLTree tree(&CompareCaseInsensitive);
    return tree;
}

CAVLTree& OwnFamilyEventNames()
{
    static CAVLTree tree(&CompareCaseInsensitive);
    return tree;
}

// Removes by exact text: every name is taken out and all but the matching one are inserted again.
// The tree orders names by collation while QString's != respects case, so removing "Ball" leaves a
// stored "ball" in place.
void RemoveExact(CAVLTree& tree, const QString& name)
{
    // The names must be copied out before the tree is emptied.
    const CStrings names = tree.ToStrings();
    tree.RemoveAll();
    for (const QString& n : names)
        if (n != name)
            tree.Insert(n, nullptr);
}

} // namespace

int32_t ValidEventType(int32_t code)
{
    return (code >= 1 && code <= 76) || code == EventOwnPersonal || code == EventOwnFamily ? code : 0;
}

bool IsFamilyEventType(int32_t code)
{
    // This code has no table row; without the test the search would fail and the type would count
    // as personal.
    if (code == EventOwnFamily)
        return true;
    const EventTypeInfo* t = Find(code);
    return t && t->family;
}

QString GetEventTypeName(int32_t code, const CLanguage& language)
{
    if (code == EventOwnPersonal)
        return LoadResString(kOwnPersonalName);
    if (code == EventOwnFamily)
        return LoadResString(kOwnFamilyName);
    const EventTypeInfo* t = Find(code);
    return t ? language.GetWord(t->nameWord) : QString();
}

QString GetEventTypeParticiple(int32_t code, const CLanguage& language)
{
    if (code == EventOwnPersonal)
        return LoadResString(kOwnPersonalName);
    // An own family type finds no row and gives an empty string, just as the family rows do
    // through their participle of -1.
    const EventTypeInfo* t = Find(code);
    return t && t->participleWord >= 0 ? language.GetWord(t->participleWord) : QString();
}

int32_t GetEventTypePartnerWord(int32_t code)
{
    const EventTypeInfo* t = Find(code);
    return t ? t->partnerWord : -1;
}

QString GetEventTypeSortGroup(int32_t code)
{
    const EventTypeInfo* t = Find(code);
    // Own types and codes without a row share the group of education and residence.
    return t ? QString::fromUtf16(t->group, 2) : QStringLiteral("G0");
}

int32_t GetEventTypeIconId(int32_t code)
{
    if (code == EventOwnPersonal)
        return IDI_EVENT_OWN_PERSONAL;
    if (code == EventOwnFamily)
        return IDI_EVENT_OWN_FAMILY;
    const EventTypeInfo* t = Find(code);
    return static_cast<int32_t>(t ? t->icon : IDI_EVENT_OTHER);
}

QIcon GetEventTypeIcon(int32_t code, uint32_t sizeClass)
{
    return LoadIconOfClass(static_cast<uint32_t>(GetEventTypeIconId(code)), sizeClass);
}

CStrings GetOwnPersonEventNames()
{
    return OwnPersonEventNames().ToStrings();
}

CStrings GetOwnFamilyEventNames()
{
    return OwnFamilyEventNames().ToStrings();
}

void AddOwnPersonEventName(const QString& name)
{
    if (!name.isEmpty())
        OwnPersonEventNames().Insert(name, nullptr);
}

void AddOwnFamilyEventName(const QString& name)
{
    if (!name.isEmpty())
        OwnFamilyEventNames().Insert(name, nullptr);
}

void RemoveOwnPersonEventName(const QString& name)
{
    RemoveExact(OwnPersonEventNames(), name);
}

void RemoveOwnFamilyEventName(const QString& name)
{
    RemoveExact(OwnFamilyEventNames(), name);
}

void ClearOwnEventNames()
{
    OwnPersonEventNames().RemoveAll();
    OwnFamilyEventNames().RemoveAll();
}

bool CEventClasses::IsSelected(int32_t type, const QString& text) const
{
    // The user's own types share one code, so they are told apart by text; for other types the
    // code decides and the text is ignored. The first matching entry settles the answer.
    for (const CEventClass& c : *this) {
        if (type == EventOwnPersonal || type == EventOwnFamily) {
            if (c.m_strText == text)
                return c.m_bSelected;
        } else if (c.m_nType == type) {
            return c.m_bSelected;
        }
    }
    // A type that is not listed counts as not selected, so an empty list answers false here
    // although AreAllSelected answers true for it.
    return false;
}

bool CEventClasses::IsSelected(const CEvent* event) const
{
    return event && IsSelected(event->GetType(), event->GetText());
}

bool CEventClasses::AreAllSelected() const
{
    for (const CEventClass& c : *this)
        if (!c.m_bSelected)
            return false;
    return true;
}

void CEventClasses::SelectAll()
{
    for (CEventClass& c : *this)
        c.m_bSelected = true;
}

void CEventClasses::Copy(const CEventClasses& other)
{
    if (this == &other)
        return;
    CArray<CEventClass>::operator=(other);
}

} // namespace Tolvhus
