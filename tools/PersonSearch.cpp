/*
 * Finds persons by text, event dates, relations, last change or missing event data. The five
 * searches share one scheme: each wraps its test for a single person in a lambda and hands it to
 * SearchEach, which owns the loop, the progress reports, the cancel and the adding of hits.
 * SearchEach skips null entries, so the tests use their person pointer without checking it. Hits
 * are added to whatever the list already holds and stay there after a cancel, so a caller that
 * wants a fresh or complete result must see to that itself.
 */
#include "tools/PersonSearch.h"

#include "dates/Calendar.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Family.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Source.h"
#include "tools/StringQuery.h"

#include <cstdlib>

namespace Tolvhus {

namespace {

// Note parts: 0 public, 1 confidential, 2 both.
bool MatchNote(const CStringQuery& query, const CNote* note, int part)
{
    return note && query.Match(note->GetText(part));
}

// Looks only at the families the person has as a partner, not the one the person is a child in.
// Each note is matched alone, so two words joined by "och" must both stand in the same note.
bool MatchFamilyNotes(const CStringQuery& query, const CPerson* person, int part)
{
    if (MatchNote(query, person->GetNotePtr(), part))
        return true;
    if (const CFamilies* own = person->GetOwnFamilies()) {
        for (const CFamily* family : *own) {
            if (family && MatchNote(query, family->GetNotePtr(), part))
                return true;
        }
    }
    return false;
}

bool MatchEvent(const CStringQuery& query, const CFindTextSettings& s, const CEvent* event)
{
    using S = CFindTextSettings;
    const bool* f = s.m_bEventFields;
    if (f[S::EventNote] && MatchNote(query, event->GetNotePtr(), 0))
        return true;
    if (f[S::EventConfidentialNote] && MatchNote(query, event->GetNotePtr(), 1))
        return true;
    if (f[S::EventPlace] && query.Match(event->GetPlaceName()))
        return true;
    if (f[S::EventPlaceNote] && query.Match(event->GetPlaceNoteText()))
        return true;
    // The source fields only for an event with a cited source.
    const CSource* source = event->GetSource();
    // Must come before the title, author and publication tests, which go through the source
    // pointer. The citation text and note are read from the event itself but are skipped too when
    // no source is cited.
    if (!source)
        return false;
    if (f[S::EventSource] && query.Match(event->GetCitationText()))
        return true;
    if (f[S::EventCitationNote] && query.Match(event->GetCitationNoteText()))
        return true;
    if (f[S::EventSourceTitle] && query.Match(source->GetTitleNote().GetText(0)))
        return true;
    if (f[S::EventSourceAuthor] && query.Match(source->GetAuthorNote().GetText(0)))
        return true;
    if (f[S::EventSourcePublication] && query.Match(source->GetPublicationNote().GetText(0)))
        return true;
    return false;
}

// Goes through the candidates in order, reporting progress and stopping at
// a cancel, and appends each one that `found` accepts; false when cancelled.
template <class Found>
bool SearchEach(const CPersons& candidates, CPersons& hits, CSearchProgress* progress, Found found)
{
    if (progress)
        progress->SetStep(uint32_t(candidates.GetCount()));
    for (int64_t i = 0; i < candidates.GetCount(); ++i) {
        if (progress) {
            // Asked before each person, so a cancel that arrives while the last one is being
            // tested goes unnoticed and the search still returns true.
            if (progress->IsCancelled())
                return false;
            // The number of persons already finished: three candidates report 0, 1 and 2, and the
            // total itself is never reported.
            progress->SetProgress(uint32_t(i));
        }
        CPerson* person = candidates[i];
        // The null test has to stand first, since the predicates dereference the person at once.
        if (person && found(person))
            hits.CPointerArray<CPerson>::Add(person);
    }
    return true;
}

} // namespace

bool CFindTextSettings::AnyEventField() const
{
    // With no event field ticked MatchEvent can't succeed, so MatchesText uses this to skip the
    // walk through the events.
    for (bool on : m_bEventFields) {
        if (on)
            return true;
    }
    return false;
}

bool MatchNotes(const CStringQuery& query, const CPerson* person)
{
    return person && MatchFamilyNotes(query, person, 0);
}

bool MatchConfidentialNotes(const CStringQuery& query, const CPerson* person)
{
    return person && MatchFamilyNotes(query, person, 1);
}

// The person must not be null. Fields are tried from the person's own data outwards to notes,
// pictures and events, and the first match ends the work.
bool MatchesText(const CStringQuery& query, const CFindTextSettings& s, const CPerson* p)
{
    using S = CFindTextSettings;
    const bool* f = s.m_bPersonFields;
    // Each tick is tested before its getter, so the text of an unticked field is never built.
    if ((f[S::ReferenceNumber] && query.Match(p->GetReferenceNumber()))
        || (f[S::GivenNames] && query.Match(p->GetGivenNamesRichText().ToString()))
        || (f[S::Surnames] && query.Match(p->GetSurnameText().ToString()))
        || (f[S::Title] && query.Match(p->GetTitle())) || (f[S::Occupations] && query.Match(p->GetOccupations()))
        || (f[S::CauseOfDeath] && query.Match(p->GetCauseOfDeath())))
        return true;
    if (f[S::Notes] && MatchNotes(query, p))
        return true;
    if (f[S::ConfidentialNotes] && MatchConfidentialNotes(query, p))
        return true;
    if (f[S::PictureTexts]) {
        // Pictures only; document and web links are not searched.
        for (const CMultimedia* picture : p->GetMultimedias()) {
            // Part 2 takes in the confidential text as well, whether or not the ConfidentialNotes
            // field is ticked; the same goes for the to-do note below.
            if (picture && !picture->IsDocument() && MatchNote(query, picture->GetNotePtr(), 2))
                return true;
        }
    }
    if (f[S::ToDo] && MatchNote(query, p->GetToDoNotePtr(), 2))
        return true;
    if (!s.AnyEventField())
        return false;
    for (const CEventClass& type : s.m_eventTypes) {
        if (!type.m_bSelected)
            continue;
        // An event class is looked up by its number and its text together, as in the date and
        // missing-data searches.
        for (const CEvent* event : p->GetEventsOfType(type.m_nType, type.m_strText)) {
            if (event && MatchEvent(query, s, event))
                return true;
        }
    }
    return false;
}

bool SearchText(const CStringQuery& query, const CFindTextSettings& settings, const CPersons& candidates,
                CPersons& hits, CSearchProgress* progress)
{
    return SearchEach(candidates, hits, progress,
                      [&](const CPerson* person) { return MatchesText(query, settings, person); });
}

bool SearchDates(const CFindDateSettings& settings, const CPersons& candidates, CPersons& hits,
                 CSearchProgress* progress)
{
    // With neither end given, any event of a ticked type is enough, even one without a date. As
    // soon as one end is given, undated events no longer count.
    const bool open = settings.m_start.IsEmpty() && settings.m_end.IsEmpty();
    const CCalendarSwedish swedish;
    // A given end takes the latest day it can mean: an end of 1850 is the
    // whole year. The event's own date is compared as it stands, so that a
    // year-only date that begins on the end day still lies after it.
    const CDate start = settings.m_start.IsEmpty() ? CDate::GetMinDate() : settings.m_start.GetEarliestDate(swedish);
    // A missing end becomes the last date there is, so one comparison serves both open and closed
    // periods.
    const CDate end = settings.m_end.IsEmpty() ? CDate::GetMaxDate() : settings.m_end.GetLatestDate(swedish);
    return SearchEach(candidates, hits, progress, [&](const CPerson* person) {
        for (const CEventClass& type : settings.m_eventTypes) {
            if (!type.m_bSelected)
                continue;
            for (const CEvent* event : person->GetEventsOfType(type.m_nType, type.m_strText)) {
                if (!event)
                    continue;
                const CDate& date = event->GetDate();
                // Both ends belong to the period, since only dates before the start or after the
                // end are refused. For the period 1850 to 1850, events on 1 January and on 31
                // December 1850 are both found.
                if (open || (!date.IsEmpty() && !IsDateBefore(date, start) && !IsDateBefore(end, date)))
                    return true;
            }
        }
        return false;
    });
}

namespace {

// An exact, whole and valid Swedish birth date.
bool HasExactBirth(const CPerson* person, CDate& birth)
{
    // Written even when the answer is false, so callers may use the date only after a true result.
    birth = person->GetEventDate(EventBirth);
    // The kind alone isn't enough: a date can be of the exact kind and still have month or day 0,
    // and no day count could be trusted from it.
    return birth.GetKind() == CDate::Exact && birth.GetMonth() != 0 && birth.GetDay() != 0 && birth.IsValidSwedish();
}

bool HasPartnerIn(const CPerson* person)
{
    const CFamilies* own = person->GetOwnFamilies();
    if (!own)
        return false;
    for (const CFamily* family : *own) {
        // A man's partner is the wife of the family; for any other value of the sex the husband is
        // asked for. A family without that other partner is passed over, so having children alone
        // doesn't give a partner.
        if (family && (person->GetSex() == CPerson::Man ? family->GetWife() : family->GetHusband()))
            return true;
    }
    return false;
}

} // namespace

// The person is not counted, so a twin gives 1 and a triplet 2. Without an exact birth date or a
// family as a child the answer is 0.
uint32_t CountMultipleBirthSiblings(const CPerson* person, int32_t maxDays)
{
    CDate birth;
    if (!person || !HasExactBirth(person, birth))
        return 0;
    const CFamily* family = person->GetFamilyAsChild();
    if (!family)
        return 0;
    const CCalendarSwedish swedish;
    uint32_t count = 0;
    for (const CPerson* sibling : family->GetChildren()) {
        CDate other;
        if (!sibling || sibling == person || !HasExactBirth(sibling, other))
            continue;
        const CDateDifference difference = other.GetDifference(swedish, birth);
        // The sign is dropped, so it doesn't matter who was born first, and widening to 64 bits
        // first keeps the smallest 32-bit value from overflowing. The limit is inclusive: with
        // maxDays 2 a gap of 2 days counts and one of 3 doesn't. Siblings are measured against the
        // person, not against each other.
        if (std::abs(int64_t(difference.GetMaxDays())) <= maxDays)
            ++count;
    }
    return count;
}

bool HoldsRelationStatement(const CPerson* p, int32_t statement, int32_t maxDays)
{
    using S = CFindRelationsSettings;
    // Reduced to bools so that OneParent can compare them: they differ exactly when one parent is
    // known and the other isn't.
    const bool father = p->GetFather() != nullptr;
    const bool mother = p->GetMother() != nullptr;
    const CFamily* childFamily = p->GetFamilyAsChild();
    switch (statement) {
    case S::NoParents: return !father && !mother;
    case S::OneParent: return father != mother;
    case S::BothParents: return father && mother;
    case S::NoChildren: return !p->HasChildren();
    case S::HasChildren: return p->HasChildren();
    case S::NoPartner: return !HasPartnerIn(p);
    case S::HasPartner: return HasPartnerIn(p);
    // The child list includes the person, so it takes two entries to make one sibling.
    case S::NoSiblings: return !childFamily || childFamily->GetChildren().GetCount() < 2;
    case S::HasSiblings: return childFamily && childFamily->GetChildren().GetCount() >= 2;
    // Compared for equality, so a triplet, with a count of 2, doesn't also pass as a twin. Only
    // the multiple-birth statements use maxDays.
    case S::Twin: return CountMultipleBirthSiblings(p, maxDays) == 1;
    case S::Triplet: return CountMultipleBirthSiblings(p, maxDays) == 2;
    case S::QuadrupletOrMore: return CountMultipleBirthSiblings(p, maxDays) >= 3;
    default: return false;
    }
}

bool SearchRelations(const CFindRelationsSettings& settings, const CPersons& candidates, CPersons& hits,
                     CSearchProgress* progress)
{
    // Without this flag an empty choice would pass the loop below with nothing to refuse it, and
    // every person would be found.
    bool any = false;
    for (bool on : settings.m_bStatements)
        any = any || on;
    return SearchEach(candidates, hits, progress, [&](const CPerson* person) {
        if (!any)
            return false;
        // The loop index serves both as the array position and as the statement's enum value, so a
        // new statement must be placed before StatementCount and given a case in
        // HoldsRelationStatement; the default there answers false and would empty the result when
        // ticked.
        for (int32_t s = 0; s < CFindRelationsSettings::StatementCount; ++s) {
            if (settings.m_bStatements[s]
                && !HoldsRelationStatement(person, s, settings.m_nMaxDaysBetweenMultipleChildbirths))
                return false;
        }
        return true;
    });
}

bool SearchChanges(const CDate& start, const CDate& end, const CPersons& candidates, CPersons& hits,
                   CSearchProgress* progress)
{
    // Neither end is widened: an end of 1850 is its first day.
    const CCalendarSwedish swedish;
    const CDate from = start.GetEarliestDate(swedish);
    const CDate to = end.GetEarliestDate(swedish);
    return SearchEach(candidates, hits, progress, [&](const CPerson* person) {
        const CDate changed = person->GetLastChanged().GetEarliestDate(swedish);
        // An empty end leaves its side open, and the value computed for it above is never looked
        // at. Both days are included: with 1850 typed as start and as end, only a change dated to
        // the first day of 1850 is accepted.
        return (start.IsEmpty() || !IsDateBefore(changed, from)) && (end.IsEmpty() || !IsDateBefore(to, changed));
    });
}

// Works by refusal: the first ticked detail that the event does have ends the test with false.
bool LacksDetails(const CFindMissingSettings& settings, const CEvent* event)
{
    using S = CFindMissingSettings;
    const bool* d = settings.m_bDetails;
    const CDate& date = event->GetDate();
    if (d[S::NoDate] && !date.IsEmpty())
        return false;
    // An inexact date must be there but not be exact, so an undated event is refused here. Since
    // NoDate refuses dated events, no event passes with both ticked.
    if (d[S::InexactDate]) {
        const bool exact = date.GetKind() == CDate::Exact && date.GetMonth() != 0 && date.GetDay() != 0;
        if (date.IsEmpty() || exact)
            return false;
    }
    if (d[S::NoPlace] && !event->GetPlaceName().isEmpty())
        return false;
    if (d[S::NoSource] && event->GetSource() != nullptr)
        return false;
    if (d[S::NoNotes] && event->HasNote())
        return false;
    // The cause of death is read from the event's extra text, whatever type the event has.
    if (d[S::NoCauseOfDeath] && !event->GetExtraText().isEmpty())
        return false;
    return true;
}

bool SearchMissing(const CFindMissingSettings& settings, const CPersons& candidates, CPersons& hits,
                   CSearchProgress* progress)
{
    return SearchEach(candidates, hits, progress, [&](const CPerson* person) {
        for (const CEventClass& type : settings.m_eventTypes) {
            if (!type.m_bSelected)
                continue;
            const CEvents events = person->GetEventsOfType(type.m_nType, type.m_strText);
            // Here the ticked details play no part. One ticked type without events is enough: with
            // birth and death ticked, a person with a birth but no death is found.
            if (!settings.m_bEventExists) {
                if (events.IsEmpty())
                    return true;
                continue;
            }
            for (const CEvent* event : events) {
                // A single event must lack all the ticked details by itself; what two events lack
                // between them isn't added up. With no detail ticked, any event of a ticked type
                // makes a hit.
                if (event && LacksDetails(settings, event))
                    return true;
            }
        }
        return false;
    });
}

} // namespace Tolvhus
