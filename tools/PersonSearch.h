// The search routines of the search dialog's pages, without any window:
// each takes a snapshot of its page's settings, the candidates in order and
// a progress (which may be null), appends what it finds to the hits in the
// candidates' order, and returns false when it was cancelled.
#pragma once

#include "dates/Date.h"
#include "model/EventType.h"

#include <QString>

#include <functional>

namespace Tolvhus {

class CEvent;
class CPerson;
class CPersons;
class CStringQuery;

// Progress of a search: starts the step, moves to the candidate in hand and
// answers whether the user cancelled (the dialog's worker; tests give their own).
class CSearchProgress {
public:
    virtual ~CSearchProgress() = default;
    virtual void SetStep(uint32_t total) = 0;
    virtual void SetProgress(uint32_t done) = 0;
    virtual bool IsCancelled() = 0;
};

// The text page: which person fields and which event fields are searched,
// and the event types ticked (in the list's order).
struct CFindTextSettings {
    enum PersonField : int32_t {
        ReferenceNumber = 0,
        GivenNames,
        Surnames,
        Title,
        Occupations,
        CauseOfDeath,
        Notes,
        ConfidentialNotes,
        PictureTexts,
        ToDo,
        PersonFieldCount
    };
    enum EventField : int32_t {
        EventNote = 0,
        EventConfidentialNote,
        EventPlace,
        EventPlaceNote,
        EventSource,
        EventCitationNote,
        EventSourceTitle,
        EventSourceAuthor,
        EventSourcePublication,
        EventFieldCount
    };

    bool m_bPersonFields[PersonFieldCount] = {false, true, true};
    bool m_bEventFields[EventFieldCount] = {};
    CEventClasses m_eventTypes;

    bool AnyEventField() const;
};

// True when the query holds for one of the ticked fields of the person,
// each field taken alone, in the fields' order.
bool MatchesText(const CStringQuery& query, const CFindTextSettings& settings, const CPerson* person);
// The public (or confidential) text of the person's note, then of each own
// family's note.
bool MatchNotes(const CStringQuery& query, const CPerson* person);
bool MatchConfidentialNotes(const CStringQuery& query, const CPerson* person);

bool SearchText(const CStringQuery& query, const CFindTextSettings& settings, const CPersons& candidates,
                CPersons& hits, CSearchProgress* progress);

// The date page: a period of two exact dates (either may be empty) and the
// event types ticked.
struct CFindDateSettings {
    CDate m_start;
    CDate m_end;
    CEventClasses m_eventTypes;
};

bool SearchDates(const CFindDateSettings& settings, const CPersons& candidates, CPersons& hits,
                 CSearchProgress* progress);

// The changes page: the last change within start and end, as typed.
bool SearchChanges(const CDate& start, const CDate& end, const CPersons& candidates, CPersons& hits,
                   CSearchProgress* progress);

// The relations page: the twelve statements, a person is found when every
// ticked one holds (and at least one is ticked).
struct CFindRelationsSettings {
    enum Statement : int32_t {
        NoParents = 0,
        OneParent,
        BothParents,
        NoChildren,
        HasChildren,
        NoPartner,
        HasPartner,
        NoSiblings,
        HasSiblings,
        Twin,
        Triplet,
        QuadrupletOrMore,
        StatementCount
    };
    bool m_bStatements[StatementCount] = {};
    // The largest number of days between two births of one multiple birth.
    int32_t m_nMaxDaysBetweenMultipleChildbirths = 2;
};

// The siblings born within the tolerance of the person's exact birth date.
uint32_t CountMultipleBirthSiblings(const CPerson* person, int32_t maxDays);
bool HoldsRelationStatement(const CPerson* person, int32_t statement, int32_t maxDays);
bool SearchRelations(const CFindRelationsSettings& settings, const CPersons& candidates, CPersons& hits,
                     CSearchProgress* progress);

// The missing-data page: whether an event of a ticked type is missing, or
// exists but lacks every ticked detail at once.
struct CFindMissingSettings {
    enum Detail : int32_t { NoDate = 0, InexactDate, NoPlace, NoSource, NoNotes, NoCauseOfDeath, DetailCount };
    bool m_bEventExists = false;
    bool m_bDetails[DetailCount] = {};
    CEventClasses m_eventTypes;
};

// Whether the event lacks every ticked detail (true when none is ticked).
bool LacksDetails(const CFindMissingSettings& settings, const CEvent* event);
bool SearchMissing(const CFindMissingSettings& settings, const CPersons& candidates, CPersons& hits,
                   CSearchProgress* progress);

} // namespace Tolvhus
