#include "gedcom/GEDCOMExport.h"

#include "app/WebExportHooks.h"
#include "dates/Calendar.h"
#include "foundation/Exception.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "foundation/Paths.h"
#include "gedcom/GEDCOMWriter.h"
#include "gedcom/GedcomIds.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/ExportOptions.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/PersonMarking.h"
#include "model/PersonSettings.h"
#include "model/Persons.h"
#include "platform/PlatformIds.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace Tolvhus {

namespace {

constexpr uint32_t kExport = CPerson::MarkExport;

bool IsMarked(const CPerson* p)
{
    return p && p->HasMark(kExport);
}

void Mark(CPerson* p)
{
    if (p)
        p->SetMark(kExport);
}

// A date that carries a year.
bool HasYear(const CDate& date)
{
    return date.GetKind() != CDate::Empty && date.GetKind() != CDate::TextOnly;
}

const CDate* FirstEventDate(const CPerson* person, int32_t type)
{
    const CEvent* e = person->FindEvent(type);
    return e && HasYear(e->GetDate()) ? &e->GetDate() : nullptr;
}

CPerson* Father(const CPerson* p)
{
    return p && p->GetFamilyAsChild() ? p->GetFamilyAsChild()->GetHusband() : nullptr;
}

CPerson* Mother(const CPerson* p)
{
    return p && p->GetFamilyAsChild() ? p->GetFamilyAsChild()->GetWife() : nullptr;
}

} // namespace

void MarkForExport(CPerson* person, bool partnersAndChildren, bool parents)
{
    if (!person)
        return;
    Mark(person);
    if (parents) {
        Mark(Father(person));
        Mark(Mother(person));
    }
    if (!partnersAndChildren || !person->GetOwnFamilies())
        return;
    for (CFamily* family : *person->GetOwnFamilies()) {
        if (!family)
            continue;
        CPerson* partner = family->GetHusband() == person ? family->GetWife() : family->GetHusband();
        if (partner) {
            Mark(partner);
            if (parents) {
                Mark(Father(partner));
                Mark(Mother(partner));
            }
        }
        for (CPerson* child : family->GetChildren())
            Mark(child);
    }
}

void UnmarkForExportWithDescendants(CPerson* person)
{
    // Without recursion: an archive may make a person his own ancestor.
    if (!IsMarked(person))
        return;
    std::vector<CPerson*> todo{person};
    while (!todo.empty()) {
        CPerson* p = todo.back();
        todo.pop_back();
        if (!IsMarked(p))
            continue;
        p->ClearMark(kExport);
        if (CFamilies* own = p->GetOwnFamilies()) {
            for (CFamily* family : *own)
                if (family)
                    for (CPerson* child : family->GetChildren())
                        if (IsMarked(child))
                            todo.push_back(child);
        }
    }
}

namespace {

// The year of the last day on which the date shows the person alive, at
// least: "after" a day from the day after it, any other date by its earliest
// day. A period ("from ... to", "to") counts by its end; against a dated
// death by its start, since a period that began while the person lived says
// nothing of a life after the death, and "to" alone says nothing then. A
// period written the wrong way round counts as written the right way. 0 for a
// date that says nothing of it ("before", a text, none).
int32_t YearOfLife(const CDate& date, bool againstDeath)
{
    switch (date.GetKind()) {
    case CDate::FromTo: {
        int32_t first = date.GetYear();
        int32_t last = date.GetSecondYear();
        if (first == 0)
            first = last;
        if (last == 0)
            last = first;
        if (first > last)
            std::swap(first, last);
        return againstDeath ? first : last;
    }
    case CDate::To:
        return againstDeath ? 0 : date.GetYear();
    case CDate::After:
        if (date.GetDay() != 0 && date.GetMonth() >= 12 && date.GetDay() >= 31)
            return date.GetYear() + 1;
        break;
    default: break;
    }
    return date.GetEarliestDay(CCalendarSwedish()).m_nYear;
}

// The date shows the person alive in a year after the given one. "After
// 1989" and "from 1990" say so as surely as "1990"; "before 1990" and a
// text say nothing.
bool ShowsLifeAfterYear(const CDate& date, int32_t year, bool againstDeath)
{
    return YearOfLife(date, againstDeath) > year;
}

bool BornAfterYear(const CPerson* person, int32_t year)
{
    const CEvent* birth = person ? person->FindEvent(EventBirth) : nullptr;
    return birth && ShowsLifeAfterYear(birth->GetDate(), year, false);
}

// No year: a death that sets none can lie in any year.
constexpr int32_t kNoLatestYear = std::numeric_limits<int32_t>::max();

// The last year in which a death of this date can lie: "before" ends the day
// before its date (so "before 1927" and "before 1 January 1927" both end in
// 1926), "between" at the end of the later of its dates, a period at the end
// of its later year, any other date with a year in its year. A date without a
// year, "after" and "from" set none.
int32_t LatestYearOfDeath(const CDate& date)
{
    const int32_t first = date.GetYear();
    const int32_t second = date.GetSecondYear();
    switch (date.GetKind()) {
    case CDate::Exact:
    case CDate::To:
    case CDate::About:
    case CDate::Estimated:
    case CDate::Interpreted:
        return first != 0 ? first : kNoLatestYear;
    case CDate::Before:
        if (first == 0)
            return kNoLatestYear;
        return date.GetMonth() == 0 || (date.GetMonth() == 1 && date.GetDay() <= 1) ? first - 1 : first;
    case CDate::FromTo:
    case CDate::Between:
        return first != 0 && second != 0 ? std::max(first, second) : kNoLatestYear;
    default:
        return kNoLatestYear;
    }
}

// Events that may follow a death: they say nothing of a life after it.
bool MayFollowDeath(int32_t type)
{
    switch (type) {
    case EventBurial:
    case EventDeath:
    case EventProbate:
    case EventWill:
    case EventOwnPersonal:
    case EventOwnFamily:
        return true;
    default:
        return false;
    }
}

// The person's dated deaths can only lie in the year or before it. Of
// several deaths (older archives can hold more than one) the latest decides,
// in whatever order they come; a death without a date says nothing.
bool DiedByYear(const CPerson* person, int32_t year)
{
    int32_t latest = std::numeric_limits<int32_t>::min();
    bool dated = false;
    for (const CEvent* event : person->GetEvents()) {
        if (!event || event->GetType() != EventDeath || !HasYear(event->GetDate()))
            continue;
        dated = true;
        latest = std::max(latest, LatestYearOfDeath(event->GetDate()));
    }
    return dated && latest <= year;
}

// A person whose death is dated by the year lived after it only when the
// person's own record says so: an event of the living (a birth, a
// christening, a marriage, a residence ...) that shows life after the year.
// Relatives are judged on their own dates.
bool LivedAfterDeathYear(const CEvents& events, int32_t year)
{
    for (const CEvent* event : events)
        if (event && !MayFollowDeath(event->GetType()) && ShowsLifeAfterYear(event->GetDate(), year, true))
            return true;
    return false;
}

// Without such a death the archive's own dates show the person alive after
// the year when one of the person's own or family events, or a partner's or
// a child's birth, lies after it; and the person may have lived after it
// when the latest dated event lies after it or the birth lies within the
// greatest age of the person's sex.
bool MayHaveLivedAfterYear(const CPerson* person, const CEvents& events, int32_t year)
{
    for (const CEvent* event : events)
        if (event && ShowsLifeAfterYear(event->GetDate(), year, false))
            return true;
    if (const CFamilies* own = person->GetOwnFamilies()) {
        for (const CFamily* family : *own) {
            if (!family)
                continue;
            if (BornAfterYear(family->GetHusband() == person ? family->GetWife() : family->GetHusband(), year))
                return true;
            for (const CPerson* child : family->GetChildren())
                if (BornAfterYear(child, year))
                    return true;
        }
    }
    if (const CEvent* latest = events.FindLatestEvent();
        latest && HasYear(latest->GetDate()) && latest->GetDate().GetYear() > year)
        return true;
    if (const CDate* birth = FirstEventDate(person, EventBirth)) {
        const int32_t maxAge = person->GetSex() == CPerson::Woman ? g_nMaxFemaleAge : g_nMaxMaleAge;
        return year - birth->GetYear() < maxAge;
    }
    return false;
}

} // namespace

void ExcludeLivedAfterYear(CPersons& persons, int32_t year)
{
    // Every person is judged before anyone is unmarked: a relative's dates
    // count whether or not that relative is exported.
    std::vector<CPerson*> excluded;
    for (CPerson* p : persons) {
        if (!IsMarked(p))
            continue;
        const CEvents events = p->GetAllEvents();
        if (DiedByYear(p, year) ? LivedAfterDeathYear(events, year) : MayHaveLivedAfterYear(p, events, year))
            excluded.push_back(p);
    }
    for (CPerson* p : excluded)
        UnmarkForExportWithDescendants(p);
}

void MarkForExport(const ExportSelectionType& s, CPersons& persons, CFamilies& families, CPerson* active,
                   const CPersons* searchResult)
{
    switch (s.Selection) {
    case 0:
        for (CPerson* p : persons)
            Mark(p);
        break;
    case 1: MarkForExport(active, s.SpousesAndChildren, s.ParentsAndSpousesParents); break;
    case 2:
        if (active) {
            AncestorMarkOptionsType options;
            options.m_bSiblings = s.SiblingsAndSpouses;
            options.m_bAncestorsDescendants = s.DescendantsAndSpouses;
            MarkAncestors(active, kExport, options, s.MaxAncestorGenerations);
        }
        break;
    case 3:
        if (active)
            MarkDescendants(active, kExport, s.Spouses, s.MaxDescendantGenerations);
        break;
    case 4:
        if (searchResult)
            for (CPerson* p : *searchResult)
                Mark(p);
        break;
    default: break;
    }

    if (s.BornAfter) {
        std::vector<CPerson*> excluded;
        for (CPerson* p : persons)
            if (const CDate* birth = IsMarked(p) ? FirstEventDate(p, EventBirth) : nullptr;
                birth && birth->GetYear() > s.BornAfterYear)
                excluded.push_back(p);
        for (CPerson* p : excluded)
            UnmarkForExportWithDescendants(p);
    }
    if (s.LivingAfter)
        ExcludeLivedAfterYear(persons, s.LivingAfterYear);
    if (s.UnderAge) {
        for (CPerson* p : persons) {
            if (!IsMarked(p))
                continue;
            const CDateDifference age = p->GetAge();
            // The age's upper bound; an open "at least" age has none.
            if (age.m_nKind == CDateDifference::None || age.m_nKind == CDateDifference::AtLeast)
                continue;
            if (age.GetMaxYears() < s.UnderAgeYears)
                p->ClearMark(kExport);
        }
    }

    for (CFamily* f : families) {
        if (!f)
            continue;
        bool child = false;
        for (const CPerson* c : f->GetChildren())
            child = child || IsMarked(c);
        const int groups = int(IsMarked(f->GetHusband())) + int(IsMarked(f->GetWife())) + int(child);
        if (groups >= 2)
            f->m_nFlags |= 1;
        else
            f->m_nFlags &= ~1u;
    }
}

void ClearExportMarks(CPersons* persons, CFamilies* families)
{
    if (persons)
        for (CPerson* p : *persons)
            if (p)
                p->ClearMark(kExport);
    if (families)
        for (CFamily* f : *families)
            if (f)
                f->m_nFlags &= ~1u;
}

QString ProposeExportFileName(const QString& archivePath)
{
    if (archivePath.isEmpty())
        return LoadResString(Platform::IDS_UNTITLED) + QStringLiteral(".ged");
    QString folder, title, extension;
    SplitPath(archivePath, &folder, &title, &extension);
    return folder + title + QStringLiteral(".ged");
}

CGEDCOMExportJob::CGEDCOMExportJob(const ExportOptionsType* options, CPersons* persons, CFamilies* families,
                                   CSources* sources)
    : m_pOptions(options), m_pPersons(persons), m_pFamilies(families), m_pSources(sources)
{
}

bool CGEDCOMExportJob::Run(CProgressDialog* dialog, int32_t, void*)
{
    try {
        // The file takes its name only once the export is whole: a cancel,
        // an error or a kill leaves an earlier file as it was.
        CSimpleFile file;
        file.CreateWhole(m_pOptions->FileName, CSimpleFile::ModeBytes);
        m_bLost = false;
        const bool result = ExportGEDCOM(&file, dialog, m_pOptions, m_pPersons, m_pFamilies, m_pSources, &m_bLost);
        if (result) {
            file.Close();
            if (m_bLost)
                ShowInfoBox(LoadResString(IDS_GEDCOM_CHARACTERS_LOST));
        } else {
            file.Abandon();
        }
        ClearExportMarks(m_pPersons, m_pFamilies);
        return result;
    } catch (...) {
        ClearExportMarks(m_pPersons, m_pFamilies);
        throw;
    }
}

CSiteExportJob::CSiteExportJob(bool html5, const ExportOptionsType* options, CPersons* persons, CFamilies* families,
                               CPlaces* places)
    : m_bHTML5(html5), m_pOptions(options), m_pPersons(persons), m_pFamilies(families), m_pPlaces(places)
{
}

bool CSiteExportJob::Run(CProgressDialog* dialog, int32_t, void*)
{
    CWebExportHooks* hooks = GetWebExportHooks();
    if (!hooks || !m_pOptions || !m_pPersons || !m_pPlaces) {
        ClearExportMarks(m_pPersons, m_pFamilies);
        return false;
    }
    try {
        const bool result = m_bHTML5 ? hooks->ExportHTML5Site(dialog, *m_pOptions, *m_pPersons, *m_pPlaces)
                                     : hooks->ExportFramedSite(dialog, *m_pOptions, *m_pPersons, *m_pPlaces);
        ClearExportMarks(m_pPersons, m_pFamilies);
        return result;
    } catch (...) {
        ClearExportMarks(m_pPersons, m_pFamilies);
        throw;
    }
}

} // namespace Tolvhus
