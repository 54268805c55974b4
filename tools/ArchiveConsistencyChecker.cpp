/*
 * Runs the chosen consistency checks over the persons of an archive and adds a row for what they
 * find: the person, a finished text and, where it applies, the event or file. CheckArchive takes
 * the persons one by one through CheckPerson, which gathers a Context and hands it to the checks;
 * these report through AddRow. The comparison with the main person comes last, as a pass of its
 * own. Two marks on the persons carry state between steps and have to be cleared after use. Many
 * checks compare the nearest ends of uncertain dates, so a breach that is merely possible gives no
 * row.
 */
#include "tools/ArchiveConsistencyChecker.h"

#include "app/Doc.h"
#include "dates/Calendar.h"
#include "dates/Date.h"
#include "foundation/Language.h"
#include "foundation/Resources.h"
#include "foundation/Paths.h"
#include "foundation/Worker.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Family.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "model/PersonMarking.h"
#include "model/Persons.h"
#include "tools/ArchiveConsistencyOptions.h"
#include "tools/ToolIds.h"

#include <cstdlib>

namespace Tolvhus {

namespace {

// A date the checks can measure: neither empty nor text only.
bool IsUsable(const CDate& date)
{
    // A text-only date is not empty, so testing for Empty alone would let it through to the
    // comparisons.
    return date.GetKind() != CDate::Empty && date.GetKind() != CDate::TextOnly;
}

// Null gives an empty name, so a remark can be filled in without a test at the call.
QString PlainName(const CPerson* person)
{
    return person ? person->GetNameText().ToString() : QString();
}

// The women's value of a pair for a woman, the men's otherwise.
int32_t ForSex(const CPerson* person, int32_t men, int32_t women)
{
    return person->GetSex() == CPerson::Woman ? women : men;
}

// Each remark id given to AddRow has to stand here too: Text looks only in the table built from
// this list, and an id left out would give a row with an empty text.
const uint32_t kRemarkIds[] = {
    IDS_REMARK_BEFORE_FATHER_BORN,    IDS_REMARK_BEFORE_MOTHER_BORN,      IDS_REMARK_OWN_ANCESTOR,
    IDS_REMARK_BORN_AFTER_FATHER_DEATH, IDS_REMARK_BORN_AFTER_MOTHER_DEATH, IDS_REMARK_YEARS_BETWEEN_CHILDBIRTHS,
    IDS_REMARK_DAYS_BETWEEN_CHILDBIRTHS, IDS_REMARK_NOT_SWEDISH_DATE,      IDS_REMARK_SLASH_IN_NAME,
    IDS_REMARK_AFTER_DEATH,           IDS_REMARK_BEFORE_DEATH,            IDS_REMARK_BEFORE_BIRTH,
    IDS_REMARK_YEARS_BETWEEN_EVENTS,  IDS_REMARK_FATHER_TOO_YOUNG,        IDS_REMARK_FATHER_TOO_OLD,
    IDS_REMARK_FILE_MISSING,          IDS_REMARK_INCEST,                  IDS_REMARK_TOO_YOUNG_AT_MARRIAGE,
    IDS_REMARK_DAYS_DEATH_BURIAL,     IDS_REMARK_TOO_OLD_AT_CHRISTENING,  IDS_REMARK_TOO_OLD_AT_MARRIAGE,
    IDS_REMARK_PARTNER_AGE_DIFFERENCE, IDS_REMARK_TOO_OLD,                IDS_REMARK_MOTHER_TOO_YOUNG,
    IDS_REMARK_MOTHER_TOO_OLD,        IDS_REMARK_NO_RELATIONS,            IDS_REMARK_NO_RELATION_TO_MAIN,
    IDS_REMARK_UNREASONABLE_DATE,
};

} // namespace

// What every check of one person needs, prepared once.
struct CArchiveConsistencyChecker::Context {
    // Has to be set before BirthEvent or SortedChildren is called, as both use it without a test.
    // Father and mother may stay null.
    CPerson* person = nullptr;
    CEvents events;
    CCalendarSwedish swedish;
    CDate minDate = CDate::GetMinDate();
    CDate maxDate = CDate::GetMaxDate();
    CPerson* father = nullptr;
    CPerson* mother = nullptr;
    CLanguage language;

    CEvent* BirthEvent() const { return person->FindEvent(EventBirth); }
    QString TypeName(const CEvent* event) const { return event->GetTypeName(language); }
    // This date minus the other one.
    CDateDifference Difference(const CDate& date, const CDate& other) const
    {
        return date.GetDifference(swedish, other);
    }
    // The children of all families, by birth date (undated ones last).
    CPersons SortedChildren() const
    {
        CPersons children;
        if (const CFamilies* own = person->GetOwnFamilies()) {
            for (const CFamily* family : *own) {
                if (!family)
                    continue;
                for (CPerson* child : family->GetChildren()) {
                    // Children of different partners end up in one sequence, so half-siblings are
                    // compared with each other as well. Naming the base class calls its Add
                    // directly and passes by one that CPersons may declare.
                    if (child)
                        children.CPointerArray<CPerson>::Add(child);
                }
            }
        }
        children.Sort(0, SortByBirthDate);
        return children;
    }
};

// Both pointers are kept as they are, so options and rows must live as long as the checker. Either
// may be null: without options no person is checked, and without rows the checks run but store
// nothing.
CArchiveConsistencyChecker::CArchiveConsistencyChecker(const CArchiveConsistencyOptions* options,
                                                       ConsistencyRows* rows)
    : m_pOptions(options), m_pRows(rows)
{
    // The texts are read here, on the thread that makes the checker; the
    // checks then only fill them in.
    for (uint32_t id : kRemarkIds)
        m_texts.insert(id, LoadResString(id));
    // Not a remark but the step text given to the worker; it is looked up through the same table.
    m_texts.insert(IDS_CHECK_RUNNING, LoadResString(IDS_CHECK_RUNNING));
}

// Only reads the table the constructor filled. The result is a reference, so an unknown id needs
// the static empty text to refer to; a local one would be gone on return.
const QString& CArchiveConsistencyChecker::Text(uint32_t remarkId) const
{
    static const QString empty;
    const auto it = m_texts.constFind(remarkId);
    return it == m_texts.constEnd() ? empty : it.value();
}

void CArchiveConsistencyChecker::AddRow(CPerson* person, uint32_t remarkId, CEvent* event, CMultimedia* multimedia)
{
    if (m_pRows)
        m_pRows->push_back({person, Text(remarkId), event, multimedia});
}

// The inserts are handed on in the order given, so each call has to list them as its text expects.
// The row gets the finished text, since the inserts last only for the call.
void CArchiveConsistencyChecker::AddRow(CPerson* person, uint32_t remarkId, std::initializer_list<QString> inserts,
                                        CEvent* event, CMultimedia* multimedia)
{
    if (m_pRows)
        m_pRows->push_back({person, FormatPlaceholders(Text(remarkId), inserts.begin(), int(inserts.size())), event,
                            multimedia});
}

void CArchiveConsistencyChecker::ClearMark(CPersons* persons, uint32_t mark)
{
    if (!persons)
        return;
    for (CPerson* person : *persons) {
        if (person)
            person->ClearMark(mark);
    }
}

// ---------------------------------------------------------------- one person

void CArchiveConsistencyChecker::CheckPerson(CPerson* person)
{
    if (!person || !m_pOptions)
        return;
    const CArchiveConsistencyOptions& o = *m_pOptions;
    Context c;
    c.person = person;
    c.events = person->GetAllEvents();
    c.father = person->GetFather();
    c.mother = person->GetMother();

    // Bound to no option: this check runs for each person, even with all flags and limits off.
    CheckNameSlash(c);
    // The flags are written with the namespace because several share their name with a method,
    // such as CheckIncest and CheckFiles. Inside the class the bare name would find the method.
    if (o.IsOn(Tolvhus::CheckDates))
        CheckReasonableDates(c);
    if (o.IsOn(Tolvhus::CheckEventsBeforeBirth))
        CheckEventsBeforeBirth(c);
    if (o.IsOn(Tolvhus::CheckStandardEventsBeforeDeath))
        CheckStandardEventsBeforeDeath(c);
    // One method serves two flags: false takes the standard events, true the two own kinds. An
    // event belongs to just one of the groups, so with both flags on it is not reported twice.
    if (o.IsOn(Tolvhus::CheckStandardEventsAfterDeath))
        CheckEventsAfterDeath(c, false);
    if (o.IsOn(Tolvhus::CheckUserDefinedEventsAfterDeath))
        CheckEventsAfterDeath(c, true);
    if (o.IsOn(Tolvhus::CheckBirthAfterParentDeath))
        CheckBirthAfterParentDeath(c);
    if (o.IsOn(Tolvhus::CheckEventBeforeParentBirth))
        CheckEventsBeforeParentBirth(c);
    if (o.IsOn(Tolvhus::CheckIncest))
        CheckIncest(c);
    if (o.IsOn(Tolvhus::CheckRelations)) {
        const CFamilies* own = person->GetOwnFamilies();
        // The family list may be null or merely empty, and both count as having none. One family
        // of the person's own is enough to pass, even if it holds nobody else.
        if (!c.father && !c.mother && (!own || own->IsEmpty()))
            AddRow(person, IDS_REMARK_NO_RELATIONS);
    }
    // The flag is tested first, so with it off no ancestors are climbed and no visited marks are
    // set.
    if (o.IsOn(Tolvhus::CheckAmongAncestors) && IsOwnAncestor(person, c.father, c.mother, 1))
        AddRow(person, IDS_REMARK_OWN_ANCESTOR);
    if (o.IsOn(Tolvhus::CheckFiles))
        CheckFiles(c);
    if (o.IsOn(Tolvhus::CheckSwedishDates))
        CheckSwedishDates(c);
    // Governs only the checks with limits below; the flag checks above have already run.
    if (!o.m_bPerformChecks)
        return;
    using O = CArchiveConsistencyOptions;
    if (O::IsOn(o.m_nCheckMaxAge))
        CheckMaxAge(c);
    if (O::IsOn(o.m_nCheckMaxAgeAtChristening))
        CheckAgeAtChristening(c);
    // Called when either limit is on. The method tests each switch again, so the one that is off
    // gives no row.
    if (O::IsOn(o.m_nCheckMinAgeAtMarriage) || O::IsOn(o.m_nCheckMaxAgeAtMarriage))
        CheckAgeAtMarriage(c);
    if (O::IsOn(o.m_nCheckMaxAgeDifferenceBetweenPartners))
        CheckAgeDifferenceBetweenPartners(c);
    if (O::IsOn(o.m_nCheckMinAgeAtChildbirth) || O::IsOn(o.m_nCheckMaxAgeAtChildbirth))
        CheckAgeAtChildbirth(c);
    if (O::IsOn(o.m_nCheckMinDaysBetweenChildbirths))
        CheckDaysBetweenChildbirths(c);
    if (O::IsOn(o.m_nCheckMaxDaysBetweenDeathAndBurial))
        CheckDaysBetweenDeathAndBurial(c);
    // Needs both switches, because the permitted span is the highest age minus the lowest.
    if (O::IsOn(o.m_nCheckMinAgeAtChildbirth) && O::IsOn(o.m_nCheckMaxAgeAtChildbirth))
        CheckYearsBetweenChildbirths(c);
    // Shares its switch and limits with CheckMaxAge, but measures between the outermost events and
    // so does not depend on the birth and death dates being known.
    if (O::IsOn(o.m_nCheckMaxAge))
        CheckYearsBetweenEvents(c);
}

void CArchiveConsistencyChecker::CheckNameSlash(Context& c)
{
    // The two names are tested together, so a slash in both still gives one row.
    if (c.person->GetGivenNamesRichText().ToString().contains(u'/')
        || c.person->GetSurnameText().ToString().contains(u'/'))
        AddRow(c.person, IDS_REMARK_SLASH_IN_NAME);
}

void CArchiveConsistencyChecker::CheckReasonableDates(Context& c)
{
    for (CEvent* event : c.events) {
        if (!event || !IsUsable(event->GetDate()))
            continue;
        const CDate& date = event->GetDate();
        const QString inserts[] = {date.Format(c.language), c.TypeName(event)};
        if (IsDateBefore(date, c.minDate) || IsDateBefore(c.maxDate, date))
            AddRow(c.person, IDS_REMARK_UNREASONABLE_DATE, {inserts[0], inserts[1]}, event);
        // A separate test and not an else: a reversed range that also lies outside the limits
        // gives two rows with the same text.
        if (date.IsRangeReversed())
            AddRow(c.person, IDS_REMARK_UNREASONABLE_DATE, {inserts[0], inserts[1]}, event);
    }
}

// Sets the latest day of each event against the earliest day of the birth. With an earliest birth
// of 1850-01-01, an event that ended by 1849-12-31 is reported, while one that may reach into 1850
// is not.
void CArchiveConsistencyChecker::CheckEventsBeforeBirth(Context& c)
{
    const CDate birth = c.person->GetEventDate(EventBirth).GetEarliestDate(c.swedish);
    // A birth at or beyond the highest date would make nearly any event look too early, so nothing
    // is compared then.
    if (birth.IsEmpty() || !IsDateBefore(birth, c.maxDate))
        return;
    for (CEvent* event : c.events) {
        if (!event || event->GetType() == EventBirth)
            continue;
        const CDate latest = event->GetDate().GetLatestDate(c.swedish);
        if (!latest.IsEmpty() && IsDateBefore(latest, birth))
            AddRow(c.person, IDS_REMARK_BEFORE_BIRTH, {c.TypeName(event)}, event);
    }
}

// Only burial and probate are tested, as these belong after the death. The event's latest day must
// lie before the earliest day of death: with death from 1900-03-10, a burial no later than
// 1900-03-09 is reported and one on the 10th is not.
void CArchiveConsistencyChecker::CheckStandardEventsBeforeDeath(Context& c)
{
    const CDate death = c.person->GetEventDate(EventDeath).GetEarliestDate(c.swedish);
    if (death.IsEmpty() || !IsDateBefore(c.minDate, death))
        return;
    for (CEvent* event : c.events) {
        if (!event || (event->GetType() != EventBurial && event->GetType() != EventProbate))
            continue;
        const CDate latest = event->GetDate().GetLatestDate(c.swedish);
        if (!latest.IsEmpty() && IsDateBefore(latest, c.maxDate) && IsDateBefore(latest, death))
            AddRow(c.person, IDS_REMARK_BEFORE_DEATH, {c.TypeName(event)}, event);
    }
}

// Compares the death date, or the limit that GetDeathDateOrLimit gives in its place, with the
// earliest day of each event. An event that may have begun on or before that day gives no row.
void CArchiveConsistencyChecker::CheckEventsAfterDeath(Context& c, bool userDefined)
{
    const CDate death = c.person->GetDeathDateOrLimit(c.swedish, EventDeath);
    if (death.IsEmpty() || !IsDateBefore(c.minDate, death))
        return;
    for (CEvent* event : c.events) {
        if (!event)
            continue;
        const int32_t type = event->GetType();
        // Own events are told apart by these two types alone; all other types count as standard.
        const bool own = type == EventOwnPersonal || type == EventOwnFamily;
        if (userDefined != own)
            continue;
        // These four may rightly be dated after the death, or are the death itself. The exception
        // holds for standard events only.
        if (!userDefined
            && (type == EventBurial || type == EventDeath || type == EventProbate || type == EventWill))
            continue;
        const CDate earliest = event->GetDate().GetEarliestDate(c.swedish);
        if (!earliest.IsEmpty() && IsDateBefore(earliest, c.maxDate) && IsDateBefore(death, earliest))
            AddRow(c.person, IDS_REMARK_AFTER_DEATH, {c.TypeName(event)}, event);
    }
}

void CArchiveConsistencyChecker::CheckBirthAfterParentDeath(Context& c)
{
    const CDate birthDate = c.person->GetEventDate(EventBirth);
    if (!IsUsable(birthDate))
        return;
    const CDate birth = birthDate.GetEarliestDate(c.swedish);
    if (c.father) {
        // Up to 40 weeks (280 days) after the father's death.
        const CDateDifference x = c.Difference(c.father->GetDeathDateOrLimit(c.swedish, EventDeath), birthDate);
        // The difference is death minus birth, so a birth after the death is negative. Both ends
        // must pass the limit: a birth 281 to 300 days after the death gives -300 and -281 and is
        // reported, while 270 to 300 days gives -270 at one end and is not.
        if (x.m_nKind != CDateDifference::None && x.GetMinDays() < -280 && x.GetMaxDays() < -280)
            AddRow(c.person, IDS_REMARK_BORN_AFTER_FATHER_DEATH, c.BirthEvent());
    }
    // The mother gets no such allowance: her death need only come before the earliest day of the
    // child's birth.
    if (c.mother && IsDateBefore(c.mother->GetDeathDateOrLimit(c.swedish, EventDeath), birth))
        AddRow(c.person, IDS_REMARK_BORN_AFTER_MOTHER_DEATH, c.BirthEvent());
}

void CArchiveConsistencyChecker::CheckEventsBeforeParentBirth(Context& c)
{
    // An empty date stands both for a missing parent and for a birth that can't be measured, so
    // the tests below need only IsUsable.
    auto earliestBirth = [&](const CPerson* parent) {
        if (!parent)
            return CDate();
        const CDate birth = parent->GetEventDate(EventBirth);
        return IsUsable(birth) ? birth.GetEarliestDate(c.swedish) : CDate();
    };
    const CDate fatherBirth = earliestBirth(c.father);
    const CDate motherBirth = earliestBirth(c.mother);
    // One usable birth is enough to go on; inside the loop each parent is tested separately, and
    // an event before both births gives two rows.
    if (!IsUsable(fatherBirth) && !IsUsable(motherBirth))
        return;
    for (CEvent* event : c.events) {
        if (!event || !IsUsable(event->GetDate()))
            continue;
        // The latest day is used, so an event that may have happened after the parent's birth is
        // left alone.
        const CDate latest = event->GetDate().GetLatestDate(c.swedish);
        if (IsUsable(fatherBirth) && IsDateBefore(latest, fatherBirth))
            AddRow(c.person, IDS_REMARK_BEFORE_FATHER_BORN, {c.TypeName(event)}, event);
        if (IsUsable(motherBirth) && IsDateBefore(latest, motherBirth))
            AddRow(c.person, IDS_REMARK_BEFORE_MOTHER_BORN, {c.TypeName(event)}, event);
    }
}

// Looks only at the family the person is a child of: a partner who is one of its two parents or
// among its children is reported. A person without such a family, or without families of their
// own, has nothing to compare.
void CArchiveConsistencyChecker::CheckIncest(Context& c)
{
    const CFamily* parents = c.person->GetFamilyAsChild();
    const CFamilies* own = c.person->GetOwnFamilies();
    if (!parents || !own)
        return;
    for (CFamily* family : *own) {
        if (!family)
            continue;
        CPerson* partner = c.person->GetSex() == CPerson::Man ? family->GetWife() : family->GetHusband();
        if (!partner)
            continue;
        // Each family is tested by itself, so two families with the same such partner give two
        // rows. From the partner's side the relation is tested again when that person's turn
        // comes.
        if (partner == parents->GetHusband() || partner == parents->GetWife()
            || parents->GetChildren().Contains(partner))
            AddRow(c.person, IDS_REMARK_INCEST, {PlainName(partner)});
    }
}

void CArchiveConsistencyChecker::CheckFiles(Context& c)
{
    for (CMultimedia* multimedia : c.person->GetMultimedias()) {
        // A web link names no file on disk, so there is nothing to look for.
        if (!multimedia || multimedia->IsWebLink())
            continue;
        // A picture is looked for in the picture folder, a document at its path.
        const QString path = multimedia->GetFullPath();
        // The path that was tried goes into the text, and the row points to the multimedia object
        // instead of an event.
        if (!FileExists(path))
            AddRow(c.person, IDS_REMARK_FILE_MISSING, {path}, nullptr, multimedia);
    }
}

void CArchiveConsistencyChecker::CheckSwedishDates(Context& c)
{
    for (CEvent* event : c.events) {
        if (event && !event->GetDate().IsValidSwedish())
            AddRow(c.person, IDS_REMARK_NOT_SWEDISH_DATE, {c.TypeName(event)}, event);
    }
}

// ---------------------------------------------------------------- ages

void CArchiveConsistencyChecker::CheckMaxAge(Context& c)
{
    if (c.person->HasNoDeathEvent())
        return;
    const int32_t limit = ForSex(c.person, m_pOptions->m_nMaxMaleAge, m_pOptions->m_nMaxFemaleAge);
    const CDateDifference age = c.person->GetAge();
    // The lowest possible age must be above the limit. With a limit of 110, an age of 110 passes,
    // 109 to 112 passes too, and 111 to 112 is reported.
    if (age.m_nKind != CDateDifference::None && age.GetMinYears() > limit)
        AddRow(c.person, IDS_REMARK_TOO_OLD, {QString::number(limit)}, c.BirthEvent());
}

void CArchiveConsistencyChecker::CheckAgeAtChristening(Context& c)
{
    const int32_t limit =
        ForSex(c.person, m_pOptions->m_nMaxMaleAgeAtChristening, m_pOptions->m_nMaxFemaleAgeAtChristening);
    // Every christening among the person's events is tested, so more than one can give a row. With
    // a limit of 5, a lowest possible age of 4 passes and 5 is reported.
    for (CEvent* event : c.person->GetEvents()) {
        if (!event || event->GetType() != EventChristening)
            continue;
        const CDateDifference age = c.person->GetAgeAt(event->GetDate());
        // At the limit counts here.
        if (age.m_nKind != CDateDifference::None && age.GetMinYears() >= limit)
            AddRow(c.person, IDS_REMARK_TOO_OLD_AT_CHRISTENING, {QString::number(limit)}, event);
    }
}

void CArchiveConsistencyChecker::CheckAgeAtMarriage(Context& c)
{
    const CArchiveConsistencyOptions& o = *m_pOptions;
    const CFamilies* own = c.person->GetOwnFamilies();
    if (!own)
        return;
    // Both limits are those of the person's own sex. The partner is judged separately, when
    // CheckPerson comes to that person.
    const int32_t minimum = ForSex(c.person, o.m_nMinMaleAgeAtMarriage, o.m_nMinFemaleAgeAtMarriage);
    const int32_t maximum = ForSex(c.person, o.m_nMaxMaleAgeAtMarriage, o.m_nMaxFemaleAgeAtMarriage);
    for (CFamily* family : *own) {
        if (!family)
            continue;
        for (CEvent* event : family->GetEvents()) {
            if (!event || event->GetType() != EventMarriage)
                continue;
            const CDateDifference age = c.person->GetAgeAt(event->GetDate());
            if (age.m_nKind == CDateDifference::None)
                continue;
            // Too young needs even the highest possible age to be below the minimum, and too old
            // needs even the lowest to be above the maximum. With a minimum of 16, an age of 14 to
            // 15 is reported and 15 to 16 is not.
            if (CArchiveConsistencyOptions::IsOn(o.m_nCheckMinAgeAtMarriage) && age.GetMaxYears() < minimum)
                AddRow(c.person, IDS_REMARK_TOO_YOUNG_AT_MARRIAGE, {QString::number(minimum)}, event);
            if (CArchiveConsistencyOptions::IsOn(o.m_nCheckMaxAgeAtMarriage) && age.GetMinYears() > maximum)
                AddRow(c.person, IDS_REMARK_TOO_OLD_AT_MARRIAGE, {QString::number(maximum)}, event);
        }
    }
}

void CArchiveConsistencyChecker::CheckAgeDifferenceBetweenPartners(Context& c)
{
    // Only the man's side is tested, otherwise a couple would be reported once from each partner.
    if (c.person->GetSex() != CPerson::Man)
        return;
    const CDate birth = c.person->GetEventDate(EventBirth);
    const CFamilies* own = c.person->GetOwnFamilies();
    if (!IsUsable(birth) || !own)
        return;
    const int32_t limit = m_pOptions->m_nMaxAgeDifferenceBetweenPartners;
    for (CFamily* family : *own) {
        CPerson* wife = family ? family->GetWife() : nullptr;
        if (!wife)
            continue;
        const CDate wifeBirth = wife->GetEventDate(EventBirth);
        if (!IsUsable(wifeBirth))
            continue;
        const int32_t years = c.Difference(birth, wifeBirth).GetMinYears();
        // The sign tells who is older: a man born in 1800 with a wife born in 1830 gives about -30
        // years. Without the absolute value only couples with an older wife could pass the limit.
        if (std::abs(years) > limit)
            AddRow(c.person, IDS_REMARK_PARTNER_AGE_DIFFERENCE, {QString::number(limit), PlainName(wife)},
                   c.BirthEvent());
    }
}

// The person here is the child, and the ages are those of the parents at the birth. The rows
// therefore go to the child and its birth event, not to the parent who was too young or too old.
void CArchiveConsistencyChecker::CheckAgeAtChildbirth(Context& c)
{
    const CArchiveConsistencyOptions& o = *m_pOptions;
    const CDate birth = c.person->GetEventDate(EventBirth);
    if (!IsUsable(birth))
        return;
    const bool checkMin = CArchiveConsistencyOptions::IsOn(o.m_nCheckMinAgeAtChildbirth);
    const bool checkMax = CArchiveConsistencyOptions::IsOn(o.m_nCheckMaxAgeAtChildbirth);
    // Used for both parents, each with the limits and remarks of their own. An age that can't be
    // worked out ends the test for that parent only.
    auto check = [&](const CPerson* parent, int32_t minimum, int32_t maximum, uint32_t young, uint32_t old) {
        if (!parent)
            return;
        const CDateDifference age = parent->GetAgeAt(birth);
        if (age.m_nKind == CDateDifference::None)
            return;
        if (checkMin && age.GetMaxYears() < minimum)
            AddRow(c.person, young, {QString::number(minimum)}, c.BirthEvent());
        if (checkMax && age.GetMinYears() > maximum)
            AddRow(c.person, old, {QString::number(maximum)}, c.BirthEvent());
    };
    check(c.father, o.m_nMinMaleAgeAtChildbirth, o.m_nMaxMaleAgeAtChildbirth, IDS_REMARK_FATHER_TOO_YOUNG,
          IDS_REMARK_FATHER_TOO_OLD);
    check(c.mother, o.m_nMinFemaleAgeAtChildbirth, o.m_nMaxFemaleAgeAtChildbirth, IDS_REMARK_MOTHER_TOO_YOUNG,
          IDS_REMARK_MOTHER_TOO_OLD);
}

void CArchiveConsistencyChecker::CheckDaysBetweenChildbirths(Context& c)
{
    // The time between births says something about the mother only; a father may have children by
    // different women close together.
    if (c.person->GetSex() != CPerson::Woman)
        return;
    const CPersons children = c.SortedChildren();
    if (children.GetCount() < 2)
        return;
    const CArchiveConsistencyOptions& o = *m_pOptions;
    CPerson* previous = children[0];
    // Only neighbours in birth order are compared, so three children give two comparisons.
    for (int64_t i = 1; i < children.GetCount(); ++i) {
        CPerson* child = children[i];
        if (!child || !previous) {
            previous = child;
            continue;
        }
        const CDateDifference x =
            c.Difference(child->GetEventDate(EventBirth), previous->GetEventDate(EventBirth));
        // The lower limit lets twins and other multiple births through. With limits of 2 and 250
        // days, births 1 day apart pass, 200 days apart are reported and 250 days apart pass. Both
        // ends of an uncertain difference must lie between the limits.
        if (x.m_nKind != CDateDifference::None && x.GetMinDays() > o.m_nMaxDaysBetweenMultipleChildbirths
            && x.GetMaxDays() < o.m_nMinDaysBetweenChildbirths)
            AddRow(c.person, IDS_REMARK_DAYS_BETWEEN_CHILDBIRTHS,
                   {QString::number(o.m_nMinDaysBetweenChildbirths), PlainName(previous), PlainName(child)},
                   c.BirthEvent());
        // Moves on after a reported pair too, so each child is measured against the one just
        // before it.
        previous = child;
    }
}

void CArchiveConsistencyChecker::CheckDaysBetweenDeathAndBurial(Context& c)
{
    const CDate death = c.person->GetEventDate(EventDeath);
    const CDate burial = c.person->GetEventDate(EventBurial);
    if (!IsUsable(death) || !IsUsable(burial))
        return;
    const int32_t limit = ForSex(c.person, m_pOptions->m_nMaxMaleDaysBetweenDeathAndBurial,
                                 m_pOptions->m_nMaxFemaleDaysBetweenDeathAndBurial);
    // Burial minus death, so a burial before the death is negative and doesn't pass a limit of
    // zero or more; that case belongs to CheckStandardEventsBeforeDeath. With a limit of 60 days,
    // 60 pass and 61 are reported.
    const CDateDifference x = c.Difference(burial, death);
    if (x.m_nKind != CDateDifference::None && x.GetMinDays() > limit)
        AddRow(c.person, IDS_REMARK_DAYS_DEATH_BURIAL, {QString::number(limit)}, c.person->FindEvent(EventDeath));
}

void CArchiveConsistencyChecker::CheckYearsBetweenChildbirths(Context& c)
{
    const CPersons children = c.SortedChildren();
    if (children.GetCount() < 2)
        return;
    const CArchiveConsistencyOptions& o = *m_pOptions;
    // The longest time one person can have children within the age limits. With ages 15 to 50 the
    // span is 35 years, so a first and a last child at least 36 years apart are reported, though
    // neither parent's birth date is known.
    const int32_t span = ForSex(c.person, o.m_nMaxMaleAgeAtChildbirth, o.m_nMaxFemaleAgeAtChildbirth)
                         - ForSex(c.person, o.m_nMinMaleAgeAtChildbirth, o.m_nMinFemaleAgeAtChildbirth);
    CPerson* first = children[0];
    CPerson* last = children[children.GetCount() - 1];
    const CDateDifference x = c.Difference(last->GetEventDate(EventBirth), first->GetEventDate(EventBirth));
    if (x.m_nKind != CDateDifference::None && x.GetMinYears() > span)
        AddRow(c.person, IDS_REMARK_YEARS_BETWEEN_CHILDBIRTHS,
               {QString::number(span), PlainName(first), PlainName(last)}, c.BirthEvent());
}

void CArchiveConsistencyChecker::CheckYearsBetweenEvents(Context& c)
{
    // A list without the null entries, so the first and last can be used untested after sorting.
    // The order of c.events stays as it was for the other checks.
    CEvents sorted;
    for (CEvent* event : c.events) {
        if (event)
            sorted.Add(event);
    }
    if (sorted.GetCount() < 2)
        return;
    sorted.SortByDate();
    CEvent* first = sorted[0];
    CEvent* last = sorted[sorted.GetCount() - 1];
    // The highest age doubles as the longest time between two events: with a limit of 110, events
    // at least 111 years apart are reported. The row points to the first event, while the text
    // names both.
    const int32_t limit = ForSex(c.person, m_pOptions->m_nMaxMaleAge, m_pOptions->m_nMaxFemaleAge);
    const CDateDifference x = c.Difference(last->GetDate(), first->GetDate());
    if (x.m_nKind != CDateDifference::None && x.GetMinYears() > limit)
        AddRow(c.person, IDS_REMARK_YEARS_BETWEEN_EVENTS, {QString::number(limit), c.TypeName(first), c.TypeName(last)},
               first);
}

// ---------------------------------------------------------------- the archive

bool CArchiveConsistencyChecker::CheckArchive(CPersons* persons, CWorker* worker,
                                              const std::function<bool()>& cancelled)
{
    if (!persons)
        return true;
    // The count is taken once, so the collection must not change size while the checks run.
    const auto count = uint32_t(persons->GetCount());
    if (worker)
        worker->SetStep(count, Text(IDS_CHECK_RUNNING));
    uint32_t handled = 0;
    bool wasCancelled = false;
    try {
        for (; handled < count; ++handled) {
            // Asked before each person, so a person is either checked in full or not at all. Rows
            // already added stay after a cancel, and the result is then false.
            if (cancelled && cancelled()) {
                wasCancelled = true;
                break;
            }
            if (worker && handled % 10 == 0)
                worker->SetProgress(handled);
            CheckPerson((*persons)[handled]);
        }
        // The loop reports only at every tenth person, so this gives the true end: with 47 persons
        // it goes from 40 to 47.
        if (worker)
            worker->SetProgress(handled);
        // Done after a cancel as well. The marks sit on the persons themselves, and any left
        // behind would make a later run skip those ancestors.
        ClearMark(persons, MarkCheckVisited);
        CheckRelationsToMainPerson(worker);
    } catch (...) {
        // The exception may come from the person checks or from the pass over the main person, so
        // both marks are cleared before it goes on to the caller.
        ClearMark(persons, MarkCheckVisited);
        ClearMark(persons, MarkCheckReached);
        throw;
    }
    return !wasCancelled;
}

bool CArchiveConsistencyChecker::IsOwnAncestor(const CPerson* person, CPerson* father, CPerson* mother,
                                               int32_t depth)
{
    // Ends a loop that doesn't include the person. If the father is B, B's father is C and C's
    // father is B again, the climb goes B, C, B, C until depth 161, which counts as found.
    if (depth > 160)
        return true;
    // The person is not null here, as CheckPerson has tested it, so a missing parent can't match.
    if (father == person || mother == person)
        return true;
    bool found = false;
    // A marked ancestor is not climbed again. The marks also last from one person to the next,
    // until CheckArchive clears them after the whole loop, which spares shared ancestors repeated
    // climbs.
    if (father && !father->HasMark(MarkCheckVisited)) {
        found = IsOwnAncestor(person, father->GetFather(), father->GetMother(), depth + 1);
        // Set only after the climb has returned, so the mark does not stop a loop within that
        // climb; the match above or the depth limit does.
        father->SetMark(MarkCheckVisited);
    }
    if (mother && !mother->HasMark(MarkCheckVisited)) {
        // The mother's side is climbed even when the father's side has already found a match, so
        // her line gets its marks too.
        const bool viaMother = IsOwnAncestor(person, mother->GetFather(), mother->GetMother(), depth + 1);
        mother->SetMark(MarkCheckVisited);
        if (viaMother)
            return true;
    }
    return found;
}

void CArchiveConsistencyChecker::CheckRelationsToMainPerson(CWorker* worker)
{
    // The persons come from GetPersons and not from the collection given to CheckArchive.
    CPersons* persons = GetPersons();
    CPerson* mainPerson = GetMainPerson();
    if (!persons || !m_pOptions || !m_pOptions->IsOn(Tolvhus::CheckRelationsToMainPerson) || !mainPerson)
        return;
    const auto count = uint32_t(persons->GetCount());
    if (worker) {
        worker->SetStep(count, Text(IDS_CHECK_RUNNING));
        // The marking below is one call that reports no progress here, so the step is put at half
        // before it starts.
        worker->SetProgress(count / 2);
    }
    AncestorMarkOptionsType all;
    all.m_bSiblings = all.m_bAncestorsDescendants = all.m_bPartnersAncestors = all.m_bPartnersDescendants = true;
    // All four kinds of relation are switched on, so the mark spreads through siblings and
    // partners as well as the direct line. Whoever lacks it afterwards is reported, which is why
    // the marking must be finished before the loop starts.
    MarkAncestors(mainPerson, MarkCheckReached, all, 1000);
    for (CPerson* person : *persons) {
        if (person && !person->HasMark(MarkCheckReached))
            AddRow(person, IDS_REMARK_NO_RELATION_TO_MAIN);
    }
    // Otherwise the next run would find these persons marked and miss those who have since lost
    // their relation.
    ClearMark(persons, MarkCheckReached);
}

} // namespace Tolvhus
