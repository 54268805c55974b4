/*
 * Decides which relatives, families and events of a person reach an exported site. The tests draw
 * on the job's event classes and citation quality, the export mark on persons and a flag that lets
 * excluded relatives through. CollectHistoryRows builds on the smaller tests: it filters the
 * history, sorts it by date and then walks it once, tracking whether the person is still alive.
 * GetBoxEventLines looks at event types and the global diagram settings only, not at a concrete
 * event.
 */
#include "web/frames/SiteSelection.h"

#include "app/DiagramSettings.h"
#include "dates/Date.h"
#include "foundation/Language.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/ExportOptions.h"
#include "model/Person.h"

namespace Tolvhus {

namespace {

constexpr int32_t BirthEvent = 6;
constexpr int32_t DeathEvent = 17;

bool IsTypeChosen(const ExportOptionsType& job, int32_t type)
{
    return job.EventClasses.AreAllSelected() || job.EventClasses.IsSelected(type, QString());
}

// Gives the largest unit that is not zero and drops the rest: 3 years 4 months is worded as 3
// years, 0 years 5 months as 5 months. A difference that is not exact, or is zero throughout,
// gives an empty text.
QString AgeText(const CPerson& person, const CEvent& event, const CLanguage& language)
{
    const CDateDifference difference = person.GetAgeAt(event.GetDate());
    if (difference.m_nKind != CDateDifference::Exact)
        return QString();
    if (difference.m_nYears != 0)
        return language.FormatWordInt(5, difference.m_nYears);
    if (difference.m_nMonths != 0)
        return language.FormatWordInt(4, difference.m_nMonths);
    if (difference.m_nDays != 0)
        return language.FormatWordInt(3, difference.m_nDays);
    return QString();
}

} // namespace

bool IsMarkedForExport(const CPerson* person)
{
    return person && person->HasMark(CPerson::MarkExport);
}

bool IsFamilyShown(const CPerson* partner, bool bShowExcluded)
{
    return !partner || bShowExcluded || IsMarkedForExport(partner);
}

bool IsEventChosen(const ExportOptionsType& job, const CEvent* event)
{
    return event && (job.EventClasses.AreAllSelected() || job.EventClasses.IsSelected(event)) &&
           event->MeetsCitationQuality(job.Quality);
}

BoxEventLinesType GetBoxEventLines(const ExportOptionsType& job)
{
    BoxEventLinesType lines;
    if (!g_diagramSettings.m_bShowEvents)
        return lines;
    const bool birth = IsTypeChosen(job, BirthEvent);
    const bool death = IsTypeChosen(job, DeathEvent);
    // Birth and death each follow their own type here; the single years line needs only one of
    // them, so birth chosen without death still sets years.
    if (g_diagramSettings.m_bShowPlaces || !g_diagramSettings.m_bShowYears) {
        lines.birth = birth;
        lines.death = death;
    } else {
        lines.years = birth || death;
    }
    return lines;
}

bool CollectHistoryRows(const ExportOptionsType& job, const CPerson& person, bool bWithGrandchildren,
                        bool bShowExcluded, const CLanguage& language, std::vector<HistoryRowType>& rows)
{
    rows.clear();
    const CEvents history = person.GetPersonalHistory(bWithGrandchildren);
    CEvents kept;
    for (CEvent* event : history)
        if (IsEventChosen(job, event))
            kept.Add(event);
    if (kept.GetCount() == 0)
        return false;
    // The sort must come before the walk, because alive is cleared on the way and counts for the
    // rows after it.
    kept.SortByDate();
    bool alive = true;
    for (CEvent* event : kept) {
        // An event whose date formats to nothing gets no row and, if it is the death, does not
        // clear alive either.
        if (event->GetDate().Format(language).isEmpty())
            continue;
        HistoryRowType row;
        row.event = event;
        row.partner = event->m_pPartner;
        // A partner takes precedence over the relative. With both null the row is the person's own
        // event, which the death test below relies on.
        row.relative = row.partner ? nullptr : event->m_pPerson;
        if (row.relative == &person)
            row.relative = nullptr;
        if (!bShowExcluded && ((row.partner && !IsMarkedForExport(row.partner)) ||
                               (row.relative && !IsMarkedForExport(row.relative))))
            continue;
        if (alive)
            row.age = AgeText(person, *event, language);
        // Tested after the age is set, so the row of the death still carries an age. The death of
        // a partner or relative does not end the ages.
        if (!row.relative && !row.partner && event->GetType() == DeathEvent)
            alive = false;
        rows.push_back(std::move(row));
    }
    return true;
}

} // namespace Tolvhus
