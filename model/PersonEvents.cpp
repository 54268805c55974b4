// What a person tells of its events: the first event of a type and its
// texts, the gathered events of the person and its families, the personal
// history among the relatives, ages and their words, relation words and a
// few yes/no facts.
#include "model/Person.h"

#include "dates/Calendar.h"
#include "foundation/Language.h"
#include "model/EventType.h"
#include "model/Family.h"
#include "model/Multimedia.h"
#include "model/PersonSettings.h"
#include "model/Source.h"

namespace Tolvhus {

namespace {

// Word numbers of the word table.
enum : int32_t {
    WordDays = 3,
    WordMonths = 4,
    WordYears = 5,
    // GetAgeText uses the Is words for a person without a death event and the Was words for one
    // with it.
    WordIs = 6,
    WordIsAbout = 7,
    WordIsAtLeast = 8,
    WordIsAtMost = 9,
    WordOneDay = 10,
    WordOneMonth = 11,
    WordOneYear = 12,
    WordWas = 13,
    WordWasAbout = 14,
    WordWasAtLeast = 15,
    WordWasAtMost = 16,
    WordBrother = 191,
    WordDaughter = 192,
    WordFather = 193,
    WordGrandchild = 194,
    WordHalfBrother = 195,
    WordHalfSister = 196,
    WordMother = 197,
    WordPartnerWoman = 198,
    WordPartnerMan = 199,
    WordSister = 200,
    WordSon = 201,
    WordSpouseWoman = 202,
    WordSpouseMan = 203,
};

} // namespace

// A date that is only text cannot be calculated with, so it is refused like an empty one. Code
// that merely prints a date tests for Empty alone, and so still shows such a text.
bool IsDateUsableForAge(const CDate& date)
{
    return date.GetKind() != CDate::Empty && date.GetKind() != CDate::TextOnly;
}

// Names only the largest unit that is not zero: 1 year 11 months gives the one-year word, and 0
// years 3 months 20 days gives 3 months. A count of one has its own word without a number, and all
// zeros end as 0 days.
QString FormatAge(const CLanguage& language, int32_t years, int32_t months, int32_t days)
{
    // Compared as unsigned values: a negative number counts as large.
    if (uint32_t(years) >= 2)
        return language.FormatWordInt(WordYears, years);
    if (years == 1)
        return language.GetWord(WordOneYear);
    if (uint32_t(months) >= 2)
        return language.FormatWordInt(WordMonths, months);
    if (months == 1)
        return language.GetWord(WordOneMonth);
    if (uint32_t(days) >= 2)
        return language.FormatWordInt(WordDays, days);
    if (days == 1)
        return language.GetWord(WordOneDay);
    return language.FormatWordInt(WordDays, 0);
}

int32_t GetMeanYears(const CDateDifference& age)
{
    switch (age.m_nKind) {
    case CDateDifference::Exact:
    case CDateDifference::AtLeast:
    case CDateDifference::AtMost:
    case CDateDifference::Approximate:
        return age.m_nYears;
    case CDateDifference::Range:
        // Summed in 64 bits so that two large values cannot overflow. The division drops the
        // fraction: 20 to 25 years gives 45 / 2 = 22.
        return int32_t((int64_t(age.m_nYears) + age.m_nYears2) / 2);
    default:
        // An unknown age gives the same 0 as an age below one year. A caller that must tell them
        // apart tests the kind first, as GetStatisticsFigures does.
        return 0;
    }
}

// ---------------------------------------------------------------- finding events

CEvent* CPerson::FindEvent(int32_t type) const
{
    // List order decides: the first event of the type wins, even if it has no date and a later one
    // has. The date, place and citation getters below all rest on this choice.
    for (CEvent* event : m_events)
        if (event && event->GetType() == type)
            return event;
    return nullptr;
}

// The christening is used only when there is no birth event at all; a birth event without a date
// still wins.
CEvent* CPerson::GetBirthOrBaptismEvent() const
{
    if (CEvent* birth = FindEvent(EventBirth))
        return birth;
    return FindEvent(EventChristening);
}

// Returns the records' own events, not copies: first the person's, then those of each family in
// list order. The caller must not delete them.
CEvents CPerson::GetAllEvents() const
{
    CEvents events;
    events.SetSize(100);
    events.SetSize(0);
    for (CEvent* event : m_events)
        events.Add(event);
    if (m_pOwnFamilies) {
        for (CFamily* family : *m_pOwnFamilies) {
            if (!family)
                continue;
            CPerson* partner = GetOtherPartner(family);
            for (CEvent* event : family->GetEvents()) {
                if (!event)
                    continue;
                // Written into the shared event itself. The same call on the partner sets it to
                // this person instead, so it is right only for the latest gathering.
                event->m_pPartner = partner;
                events.Add(event);
            }
        }
    }
    return events;
}

CEvents CPerson::GetEventsOfType(int32_t type, const QString& name) const
{
    auto matches = [&](const CEvent* event) {
        if (!event || event->GetType() != type)
            return false;
        // Events of these two types are told apart by their text, so the name must match too. For
        // other types the name is ignored.
        if (type == EventOwnPersonal || type == EventOwnFamily)
            return event->GetText() == name;
        return true;
    };
    CEvents events;
    // The type alone decides where to look: family types are sought only in the families, the rest
    // only among the person's own events.
    if (IsFamilyEventType(type)) {
        if (m_pOwnFamilies)
            for (CFamily* family : *m_pOwnFamilies)
                if (family)
                    for (CEvent* event : family->GetEvents())
                        if (matches(event))
                            events.Add(event);
    } else {
        for (CEvent* event : m_events)
            if (matches(event))
                events.Add(event);
    }
    return events;
}

// Starts from the person's and families' events and adds births and deaths of relatives that fall
// within the person's life. The result is in gathering order, not sorted by date. m_pPerson is set
// on the shared events, so a later call for another person can change it.
CEvents CPerson::GetPersonalHistory(bool withGrandchildren) const
{
    CEvents history = GetAllEvents();
    // Null marks an event as the person's own or a family's; those added below carry the relative
    // instead.
    for (CEvent* event : history)
        event->m_pPerson = nullptr;

    const CDate birth = GetEventDate(EventBirth);
    const CDate death = GetEventDate(EventDeath);
    const bool hasBirth = IsDateUsableForAge(birth);
    const bool hasDeath = IsDateUsableForAge(death);
    const int32_t limit = GetAgeLimit();

    // For a person born in 1850 who died in 1900, a father's birth in 1820 is dropped, his death
    // in 1870 is kept, and a brother's death in 1910 is dropped.
    auto offer = [&](CPerson* relative, CEvent* event) {
        if (!event)
            return;
        const CDate& date = event->GetDate();
        if (hasBirth && IsDateBefore(date, birth))
            return;
        if (hasDeath) {
            if (IsDateBefore(death, date))
                return;
        } else if (hasBirth && GetAgeAt(date).m_nYears > limit) {
            // Without a usable death date the age limit closes the life. If the birth date is
            // unusable as well, nothing is filtered out.
            return;
        }
        event->m_pPerson = relative;
        history.Add(event);
    };
    auto offerRelative = [&](CPerson* relative) {
        if (!relative)
            return;
        offer(relative, relative->FindEvent(EventBirth));
        offer(relative, relative->FindEvent(EventDeath));
    };
    offerRelative(GetFather());
    offerRelative(GetMother());
    for (CPerson* p : GetSiblings())
        offerRelative(p);
    for (CPerson* p : GetHalfSiblings())
        offerRelative(p);
    for (CPerson* p : GetChildren())
        offerRelative(p);
    if (withGrandchildren)
        for (CPerson* p : GetGrandchildren())
            offerRelative(p);
    for (CPerson* p : GetPartners())
        offerRelative(p);
    return history;
}

// ---------------------------------------------------------------- first event of a type

CDate CPerson::GetEventDate(int32_t type) const
{
    const CEvent* event = FindEvent(type);
    // A missing event gives an empty date, which the text getters below turn into an empty string.
    return event ? event->GetDate() : CDate();
}

// Only the first event of the type is tested. If its citation falls short the date is empty, even
// when a later event of that type would pass.
CDate CPerson::GetEventDateWithQuality(int32_t type, int32_t minimumQuality) const
{
    const CEvent* event = FindEvent(type);
    return event && event->MeetsCitationQuality(minimumQuality) ? event->GetDate() : CDate();
}

// The language is fixed here, so the text does not depend on the caller's choice.
QString CPerson::GetEventDateCompact(int32_t type) const
{
    const CDate date = GetEventDate(type);
    return date.GetKind() != CDate::Empty ? date.FormatCompact(CLanguage(0)) : QString();
}

QString CPerson::GetEventDateText(int32_t type, const CLanguage& language) const
{
    const CDate date = GetEventDate(type);
    return date.GetKind() != CDate::Empty ? date.Format(language) : QString();
}

QString CPerson::GetEventDateTextWithQuality(int32_t type, int32_t minimumQuality, const CLanguage& language) const
{
    const CDate date = GetEventDateWithQuality(type, minimumQuality);
    return date.GetKind() != CDate::Empty ? date.Format(language) : QString();
}

QString CPerson::GetEventYearText(int32_t type) const
{
    const CDate date = GetEventDate(type);
    return date.GetKind() != CDate::Empty ? date.FormatYearCompact(CLanguage(0)) : QString();
}

QString CPerson::GetEventYearTextWithQuality(int32_t type, int32_t minimumQuality, const CLanguage& language) const
{
    const CDate date = GetEventDateWithQuality(type, minimumQuality);
    return date.GetKind() != CDate::Empty ? date.FormatYear(language) : QString();
}

QString CPerson::GetEventDatePlaceText(int32_t type, const CLanguage& language) const
{
    const CEvent* event = FindEvent(type);
    return event ? event->GetDatePlaceText(language) : QString();
}

QString CPerson::GetEventPlaceName(int32_t type) const
{
    const CEvent* event = FindEvent(type);
    return event ? event->GetPlaceName() : QString();
}

// A missing event and one whose citation falls short both give an empty string, so the caller
// cannot tell them apart.
QString CPerson::GetEventPlaceNameWithQuality(int32_t type, int32_t minimumQuality) const
{
    const CEvent* event = FindEvent(type);
    return event && event->MeetsCitationQuality(minimumQuality) ? event->GetPlaceName() : QString();
}

QString CPerson::GetEventPlaceDisplayName(int32_t type) const
{
    const CEvent* event = FindEvent(type);
    return event ? event->GetPlaceDisplayName() : QString();
}

QString CPerson::GetEventCitationText(int32_t type) const
{
    const CEvent* event = FindEvent(type);
    return event ? event->GetCitationText() : QString();
}

// ---------------------------------------------------------------- death and life

QString CPerson::GetCauseOfDeath() const
{
    // The cause is kept as the extra text of the first death event.
    const CEvent* death = FindEvent(EventDeath);
    return death ? death->GetExtraText() : QString();
}

bool CPerson::HasNoDeathEvent() const
{
    return FindEvent(EventDeath) == nullptr;
}

int32_t CPerson::GetAgeLimit() const
{
    // Every sex value other than Man takes the female limit.
    return m_nSex != Man ? g_nMaxFemaleAge : g_nMaxMaleAge;
}

// A death event rules life out even if it has no date. Without one the age runs to today; an
// unknown age, or one exactly at the limit, still counts as possibly living.
bool CPerson::MayBeLiving() const
{
    if (!HasNoDeathEvent())
        return false;
    const CDateDifference age = GetAge();
    return age.m_nKind == CDateDifference::None || age.m_nYears <= GetAgeLimit();
}

// The dash shows which end is missing: "birth - death", "- death" or "birth - " with a trailing
// space. A date whose citation misses the minimum quality is treated as missing.
QString CPerson::GetLifeYears(int32_t minimumQuality, const CLanguage& language) const
{
    const CDate birth = GetEventDateWithQuality(EventBirth, minimumQuality);
    const CDate death = GetEventDateWithQuality(EventDeath, minimumQuality);
    const bool hasBirth = birth.GetKind() != CDate::Empty;
    const bool hasDeath = death.GetKind() != CDate::Empty;
    if (!hasBirth && !hasDeath)
        return QString();
    if (!hasBirth)
        return QStringLiteral("- ") + death.FormatYearCompact(language);
    if (!hasDeath)
        return birth.FormatYearCompact(language) + QStringLiteral(" - ");
    return birth.FormatYearCompact(language) + QStringLiteral(" - ") + death.FormatYearCompact(language);
}

// Gives the latest day the person can be reckoned alive. It tries the date of the given event
// type, then the latest birth date plus the age limit, then today.
CDate CPerson::GetDeathDateOrLimit(const CCalendar& calendar, int32_t type) const
{
    const CDate death = GetEventDate(type);
    if (IsDateUsableForAge(death))
        return death.GetLatestDate(calendar);
    const CDate birth = GetEventDate(EventBirth);
    if (IsDateUsableForAge(birth)) {
        const CDate latest = birth.GetLatestDate(calendar);
        const int32_t limit = GetAgeLimit();
        const CCalendarDate sum =
            CCalendarDate(latest.GetYear(), latest.GetMonth(), latest.GetDay()).Add(calendar, limit, 0, 0);
        CDate result;
        // With a limit of 100, a latest birth date of 3 May 1850 gives 3 May 1950. If the sum
        // lacks a month or day, 1 January 1951 is used, which is past every day of the limit year.
        if (sum.m_nMonth != 0 && sum.m_nDay != 0)
            result.SetExact(int16_t(sum.m_nYear), uint8_t(sum.m_nMonth), uint8_t(sum.m_nDay));
        else
            result.SetExact(int16_t(latest.GetYear() + limit + 1), 1, 1);
        return result;
    }
    return CDate::Today();
}

// ---------------------------------------------------------------- ages

CDateDifference CPerson::GetAgeAt(const CDate& date) const
{
    const CDate birth = GetEventDate(EventBirth);
    // Both dates must be usable; otherwise the caller gets a default difference and has to check
    // its kind.
    if (!IsDateUsableForAge(date) || !IsDateUsableForAge(birth))
        return CDateDifference();
    const CCalendarSwedish swedish;
    CDate at = date;
    // An open-ended date has no lower bound, but an age cannot start before birth. For a birth on
    // 3 May 1850, a date before 1900 becomes one between 3 May 1850 and 1900. The change is made
    // on a copy, as the caller's date is const.
    if (at.GetKind() == CDate::To || at.GetKind() == CDate::Before) {
        const CDate earliest = birth.GetEarliestDate(swedish);
        at.SetBetween(earliest.GetYear(), earliest.GetMonth(), earliest.GetDay(), date.GetYear(),
                      date.GetMonth(), date.GetDay());
    }
    return at.GetDifference(swedish, birth);
}

CDateDifference CPerson::GetAge() const
{
    // A death event without a usable date gives no age; it does not fall back to today.
    if (const CEvent* death = FindEvent(EventDeath))
        return GetAgeAt(death->GetDate());
    return GetAgeAt(CDate::Today());
}

// Speaks only for an exact age and names the largest unit of at least one. Unlike FormatAge it
// uses the counted word for one as well, and an age of zero gives an empty string.
QString CPerson::GetAgeAtText(const CDate& date, const CLanguage& language) const
{
    const CDateDifference age = GetAgeAt(date);
    if (age.m_nKind != CDateDifference::Exact)
        return QString();
    if (age.m_nYears >= 1)
        return language.FormatWordInt(WordYears, age.m_nYears);
    if (age.m_nMonths >= 1)
        return language.FormatWordInt(WordMonths, age.m_nMonths);
    if (age.m_nDays >= 1)
        return language.FormatWordInt(WordDays, age.m_nDays);
    return QString();
}

QString CPerson::GetAgeText(bool living, const CLanguage& language) const
{
    const CDateDifference age = GetAge();
    // Relies on the order of the kinds in CDateDifference: those after None, up to and including
    // Approximate, can be put into words.
    if (age.m_nKind <= CDateDifference::None || age.m_nKind > CDateDifference::Approximate)
        return QString();
    const bool dead = !HasNoDeathEvent();
    // Past the age limit a person without a death event is probably dead, so no present age is
    // claimed.
    if (!dead && age.m_nYears > GetAgeLimit())
        return QString();
    // `living` tells whether the age of a person without a death event may be given; it has no
    // effect once there is one.
    if (!dead && !living)
        return QString();

    auto word = [dead](int32_t wasWord, int32_t isWord) { return dead ? wasWord : isWord; };
    switch (age.m_nKind) {
    case CDateDifference::Exact:
        // Must come before the test for days below, which would otherwise say about 0 days. The
        // same day is worded as at most one day.
        if (age.m_nTotalDays == 0)
            return language.FormatWord(word(WordWasAtMost, WordIsAtMost), FormatAge(language, 0, 0, 1));
        // Below one month even an exact age is worded as approximate: 12 days becomes about 12
        // days.
        if (age.m_nYears == 0 && age.m_nMonths == 0)
            return language.FormatWord(word(WordWasAbout, WordIsAbout), FormatAge(language, 0, 0, age.m_nDays));
        return language.FormatWord(word(WordWas, WordIs), FormatAge(language, age.m_nYears, age.m_nMonths, age.m_nDays));
    case CDateDifference::AtLeast:
        return language.FormatWord(word(WordWasAtLeast, WordIsAtLeast),
                                   FormatAge(language, age.m_nYears, age.m_nMonths, age.m_nDays));
    case CDateDifference::AtMost:
        return language.FormatWord(word(WordWasAtMost, WordIsAtMost),
                                   FormatAge(language, age.m_nYears, age.m_nMonths, age.m_nDays));
    case CDateDifference::Range:
        // Only the upper end of the range is told: 20 to 25 years reads as at most 25 years.
        return language.FormatWord(word(WordWasAtMost, WordIsAtMost),
                                   FormatAge(language, age.m_nYears2, age.m_nMonths2, age.m_nDays2));
    default: // approximate
        return language.FormatWord(word(WordWasAbout, WordIsAbout),
                                   FormatAge(language, age.m_nYears, age.m_nMonths, age.m_nDays));
    }
}

// Fills all six places of the caller's array: mean age in years at death, first marriage, first
// child's birth and last child's birth, then the number of pictures and of documents. An age that
// cannot be worked out is -1, so 0 remains a real age.
void CPerson::GetStatisticsFigures(int32_t figures[6]) const
{
    figures[4] = 0;
    figures[5] = 0;
    for (const CMultimedia* item : m_multimedias) {
        if (!item)
            continue;
        if (item->IsDocument())
            ++figures[5];
        else
            ++figures[4];
    }

    const CCalendarSwedish swedish;
    const CDate birth = GetEventDate(EventBirth);
    const CDate death = GetEventDate(EventDeath);
    const bool hasBirth = IsDateUsableForAge(birth);
    // Measures from the person's birth, so each use is guarded by hasBirth.
    auto ageAt = [&](const CDate& later) {
        const CDateDifference difference = later.GetDifference(swedish, birth);
        return difference.m_nKind == CDateDifference::None ? -1 : GetMeanYears(difference);
    };
    figures[0] = hasBirth && IsDateUsableForAge(death) ? ageAt(death) : -1;

    // These point at dates inside the events, which is enough because nothing here changes the
    // records.
    const CDate* firstMarriage = nullptr;
    const CDate* firstChild = nullptr;
    const CDate* lastChild = nullptr;
    if (m_pOwnFamilies) {
        for (const CFamily* family : *m_pOwnFamilies) {
            if (!family)
                continue;
            for (const CEvent* event : family->GetEvents()) {
                if (!event || event->GetType() != EventMarriage)
                    continue;
                // Only the family's first marriage counts.
                if (IsDateUsableForAge(event->GetDate())
                    && (!firstMarriage || IsDateBefore(event->GetDate(), *firstMarriage)))
                    firstMarriage = &event->GetDate();
                // Leaves the family after its first marriage event, dated or not. Across the
                // families the earliest usable one is kept.
                break;
            }
            for (const CPerson* child : family->GetChildren()) {
                const CEvent* childBirth = child ? child->FindEvent(EventBirth) : nullptr;
                if (!childBirth || !IsDateUsableForAge(childBirth->GetDate()))
                    continue;
                const CDate& date = childBirth->GetDate();
                // With a single dated child both pointers end on the same date, and the two
                // figures are equal.
                if (!firstChild || IsDateBefore(date, *firstChild))
                    firstChild = &date;
                if (!lastChild || IsDateBefore(*lastChild, date))
                    lastChild = &date;
            }
        }
    }
    figures[1] = figures[2] = figures[3] = -1;
    if (hasBirth) {
        if (firstMarriage)
            figures[1] = ageAt(*firstMarriage);
        if (firstChild)
            figures[2] = ageAt(*firstChild);
        if (lastChild)
            figures[3] = ageAt(*lastChild);
    }
}

// ---------------------------------------------------------------- relatives in words

QString CPerson::GetRelationWord(const CLanguage& language, const CPerson* other) const
{
    // The word says what `other` is to this person, and its form follows the sex of `other`. The
    // tests run in a fixed order and the first match wins, so a partner who is also a relative
    // further down is named as partner.
    if (!other)
        return QString();
    const bool woman = other->GetSex() != Man;
    if (other == GetFather())
        return language.GetWord(WordFather);
    if (other == GetMother())
        return language.GetWord(WordMother);
    if (IsPartnerOf(other)) {
        const CFamily* family = FindFamilyWith(other);
        // A divorce event counts as well as a marriage, so a divorced partner still gets the
        // spouse word.
        const bool married = family && (family->HasEvent(EventMarriage) || family->HasEvent(EventDivorce));
        if (married)
            return language.GetWord(woman ? WordSpouseWoman : WordSpouseMan);
        return language.GetWord(woman ? WordPartnerWoman : WordPartnerMan);
    }
    if (HasChild(other))
        return language.GetWord(woman ? WordDaughter : WordSon);
    if (other != this && (IsPaternalGrandparentOf(other) || IsMaternalGrandparentOf(other)))
        return language.GetWord(WordGrandchild);
    // Full siblings must be tested before the half sibling check below, since they too are
    // children of the same father or mother.
    if (IsSiblingOf(other))
        return language.GetWord(woman ? WordSister : WordBrother);
    // This person is also a child of its own parents, and without this return would be named its
    // own half sibling.
    if (other == this)
        return QString();
    const CPerson* father = GetFather();
    const CPerson* mother = GetMother();
    if ((father && father->HasChild(other)) || (mother && mother->HasChild(other)))
        return language.GetWord(woman ? WordHalfSister : WordHalfBrother);
    return QString();
}

// ---------------------------------------------------------------- notes, pictures and facts

CMultimedia* CPerson::GetFirstPhoto() const
{
    // A picture is any item that is not a document; the first in list order is returned.
    for (CMultimedia* item : m_multimedias)
        if (item && !item->IsDocument())
            return item;
    return nullptr;
}

bool CPerson::HasPictures() const
{
    return GetFirstPhoto() != nullptr;
}

bool CPerson::HasLinks() const
{
    for (const CMultimedia* item : m_multimedias)
        if (item && item->IsDocument())
            return true;
    return false;
}

bool CPerson::HasAnyEvents() const
{
    // Dates and contents do not matter here; one entry in the person's list is enough.
    if (!m_events.IsEmpty())
        return true;
    if (m_pOwnFamilies)
        for (const CFamily* family : *m_pOwnFamilies)
            if (family && !family->GetEvents().IsEmpty())
                return true;
    return false;
}

bool CPerson::HasToDo() const
{
    return m_pToDoNote && !m_pToDoNote->IsEmpty(NotePublic);
}

// Stops at the first note found, looking at the person, its events, their citations and then its
// families. The to-do note is not looked at; HasToDo answers for that one.
bool CPerson::HasAnyNotes() const
{
    if (m_pNote && !m_pNote->IsEmpty(NoteBoth))
        return true;
    for (const CEvent* event : m_events) {
        if (!event)
            continue;
        if (event->HasNote())
            return true;
        const CSourceCitation* citation = event->GetCitationPtr();
        // An event without a note of its own can still count through the note on its citation.
        if (citation && citation->GetNotePtr() && !citation->GetNotePtr()->IsEmpty(NotePublic))
            return true;
    }
    if (m_pOwnFamilies)
        for (const CFamily* family : *m_pOwnFamilies)
            if (family && family->HasAnyNotes())
                return true;
    return false;
}

} // namespace Tolvhus
