/*
 * Groups the exported persons under headings and writes each set of groups as one page. The places
 * page collects them in a hash keyed by place, while the occupation and cause pages use a
 * text-keyed tree. The finished groups then go to one shared function that writes the page.
 * Cancellation is tested per person while collecting, so a cancelled list leaves no file behind.
 * The last function enters these writers and the chart writers in the generator's table, through
 * which the run calls them.
 */
#include "web/html5/HTML5Lists.h"

#include "app/DiagramSettings.h"
#include "app/Doc.h"
#include "foundation/AVLTree.h"
#include "foundation/HtmlText.h"
#include "foundation/Language.h"
#include "foundation/ProgressDialog.h"
#include "foundation/RichText.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/ExportOptions.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/PersonNames.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "web/html5/HTML5Options.h"
#include "web/html5/HTML5Pedigree.h"
#include "web/html5/HTML5PersonPage.h"
#include "web/html5/HTML5Site.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <vector>

namespace Tolvhus {

namespace {

constexpr int32_t DeathEvent = 17;
// Wide enough to compare with GetCount() directly. It serves both as the limit on a group and as
// the upper bound for the capacity requested for its list.
constexpr int64_t MaxGroupSize = 500;

bool IsCancelled(const CProgressDialog* progress)
{
    return progress && progress->IsCancelled();
}

// The link on the places page and the file it leads to both take their name from here, so the two
// cannot drift apart.
QString PlacePageName(const CPlace& place)
{
    return u'l' + place.m_strPageStem + QStringLiteral(".html");
}

// Only public text counts, matching the place page, which prints the note without its confidential
// part. A place whose note is wholly confidential therefore gets a plain heading and no page.
bool HasPlaceNote(const CPlace& place)
{
    const CNote* note = place.GetNotePtr();
    return note && !note->GetText(NotePublic).isEmpty();
}

bool IsChosen(const ExportOptionsType& job, const CEvent* event)
{
    return job.EventClasses.AreAllSelected() || job.EventClasses.IsSelected(event);
}

// The heading goes in as finished markup, so the caller has to escape any text in it first, as
// Heading() does.
QString Group(const ExportOptionsType& job, const QString& heading, const CPersons& persons)
{
    QString group = QStringLiteral("      ") + heading + QStringLiteral("\r\n      <div class=\"person_table\">\r\n");
    for (const CPerson* person : persons)
        group += MakeHtml5PersonRow(*person, GetListNameWithDates(*person, job.Quality).ToHtml());
    return group + QStringLiteral("      </div>\r\n");
}

QString Heading(const QString& text)
{
    return QStringLiteral("<h2>") + EscapeHtml(text) + QStringLiteral("</h2>");
}

// Writes the page when it has groups.
bool WriteListPage(const ExportOptionsType& job, int32_t titleWord, const QString& groups, const QString& name,
                   CAVLTree& written)
{
    if (groups.isEmpty())
        return false;
    // The two divs opened before the groups are closed after the footer, which keeps the footer
    // inside the scrolling area.
    const QString page = MakeHtml5PageHeadPlain(job, GetHtml5Language().GetWord(titleWord)) +
                         QStringLiteral("    <div class=\"scroll_area\">\r\n    <div class=\"topic\">\r\n") + groups +
                         MakeHtml5Footer(job) + QStringLiteral("    </div>\r\n    </div>\r\n") + MakeHtml5PageEnd();
    WriteHtml5Page(page, name, written);
    return true;
}

// Groups by a text compared without regard to case; the form met first
// heads its group, which holds at most MaxGroupSize persons.
class CTextGroups {
public:
    // A run with 80 exported persons asks for lists of 80, one with 3000 for lists of 500, since a
    // group never takes more than that.
    explicit CTextGroups(uint32_t capacity) : m_capacity(std::min<uint32_t>(capacity, MaxGroupSize)) {}
    void Add(const QString& text, CPerson* person)
    {
        CPersons* persons = nullptr;
        if (!m_tree.Lookup(text, persons)) {
            // The vector owns the lists and the tree holds plain pointers to them. Each list is
            // allocated on its own, so its address stays valid when the vector grows.
            m_lists.emplace_back(NewPersonsWithCapacity(m_capacity));
            persons = m_lists.back().get();
            m_tree.Insert(text, persons);
        }
        // Once a group holds 500 persons, later ones are left out of it without a message.
        if (persons->GetCount() < MaxGroupSize)
            persons->Add(person, true);
    }
    QString Write(const ExportOptionsType& job) const
    {
        CPointerArray<CAVLTree::CNode> nodes;
        m_tree.GetNodes(nodes);
        QString groups;
        // Add() stores nothing but CPersons pointers in the tree, which is what makes this cast
        // valid. The headings follow the order in which the tree returns its nodes.
        for (const CAVLTree::CNode* node : nodes)
            groups += Group(job, Heading(node->GetKey()), *static_cast<const CPersons*>(node->m_pData));
        return groups;
    }

private:
    uint32_t m_capacity;
    CAVLTree m_tree;
    std::vector<std::unique_ptr<CPersons>> m_lists;
};

} // namespace

// A place without a name borrows word 169, the title of the places page, for its page head; the h1
// is filled from the name itself and stays empty.
void WriteHtml5PlacePage(const ExportOptionsType& job, const CPlace& place, CAVLTree& written)
{
    const CLanguage language = GetHtml5Language();
    // A page title may not be empty.
    const QString title = place.GetName().isEmpty() ? language.GetWord(169) : place.GetName();
    const QString page = MakeHtml5PageHeadPlain(job, title) +
                         QStringLiteral("    <div class=\"scroll_area\">\r\n    <div class=\"topic\">\r\n\r\n"
                                        "      <h1>") +
                         EscapeHtml(place.GetName()) + QStringLiteral("</h1>\r\n      ") +
                         MakeHtml5NoteParagraph(place.GetNote(), false) + QStringLiteral("\r\n") +
                         MakeHtml5Footer(job) + QStringLiteral("    </div>\r\n    </div>\r\n") + MakeHtml5PageEnd();
    WriteHtml5Page(page, PlacePageName(place), written);
}

bool WriteHtml5PlacesPage(const ExportOptionsType& job, CPlaces& places, const CPersons& exportList,
                          CAVLTree& written, const CProgressDialog* progress)
{
    // This reorders the caller's list. The second loop below walks the same list, so the sort
    // decides the order of the headings.
    places.Sort(0);
    // One pass over the persons: each place's persons in export-list order,
    // each once.
    QHash<const CPlace*, CPersons> byPlace;
    for (CPerson* person : exportList) {
        if (IsCancelled(progress))
            return false;
        // One filter serves the person's own events and those of the families. A family event is
        // met from the side of each exported partner who shows the family, so both can appear
        // under its place.
        const auto take = [&](const CEvents& events) {
            for (const CEvent* event : events) {
                const CPlace* place = event->GetPlace();
                if (!place || !IsChosen(job, event) || !event->MeetsCitationQuality(job.Quality))
                    continue;
                // The first access creates an empty list, hence the count test before the last
                // entry is read. Comparing with the last entry is enough because one person's
                // events are all taken before the next person's: with three events in one place,
                // the first adds the person and the other two find him last.
                CPersons& persons = byPlace[place];
                if (persons.GetCount() == 0 || persons.GetAt(persons.GetCount() - 1) != person)
                    persons.Add(person, true);
            }
        };
        take(person->GetEvents());
        // Only the families that the person's page shows.
        if (const CFamilies* families = person->GetOwnFamilies())
            for (const CFamily* family : *families)
                if (family && IsHtml5FamilyShown(*person, *family))
                    take(family->GetEvents());
    }
    QString groups;
    for (const CPlace* place : places) {
        // Unlike the [] operator, this lookup adds no empty list for a place that nobody refers
        // to.
        const auto found = byPlace.constFind(place);
        if (found == byPlace.cend())
            continue;
        QString heading;
        if (job.IncludePlaceNotes && HasPlaceNote(*place)) {
            heading = QStringLiteral("<h2><a href=\"") + PlacePageName(*place) + QStringLiteral("\">") +
                      EscapeHtml(place->GetDisplayName()) + QStringLiteral("</a></h2>");
            // The linked page is written together with its heading, so a place page exists only
            // for a place that is listed, and each link has its target.
            WriteHtml5PlacePage(job, *place, written);
        } else {
            heading = Heading(place->GetDisplayName());
        }
        groups += Group(job, heading, found.value());
    }
    return WriteListPage(job, 169, groups, QStringLiteral("places.html"), written);
}

bool WriteHtml5OccupationsPage(const ExportOptionsType& job, const CPersons& exportList, CAVLTree& written,
                               const CProgressDialog* progress)
{
    // The list follows the diagram setting for occupations: when that is off, no page is made.
    if (!g_diagramSettings.m_bShowOccupation)
        return false;
    CTextGroups groups(uint32_t(exportList.GetCount()));
    for (CPerson* person : exportList) {
        if (IsCancelled(progress))
            return false;
        // A person with several occupations appears in a group for each of them.
        const CStrings occupations = person->GetOccupationList();
        for (int32_t i = 0; i < occupations.GetCount(); ++i) {
            // " smith" and "Smith " both become "SMITH", so they share a group and the heading
            // does not depend on which form came first.
            const QString occupation = occupations.GetAt(i).trimmed().toUpper();
            if (!occupation.isEmpty())
                groups.Add(occupation, person);
        }
    }
    return WriteListPage(job, 151, groups.Write(job), QStringLiteral("occupations.html"), written);
}

bool WriteHtml5CausesOfDeathPage(const ExportOptionsType& job, const CPersons& exportList, CAVLTree& written,
                                 const CProgressDialog* progress)
{
    // The cause belongs to the death event, so the page is left out when that event class is not
    // selected, even if the diagram setting asks for causes.
    if (!g_diagramSettings.m_bShowCauseOfDeath ||
        !(job.EventClasses.AreAllSelected() || job.EventClasses.IsSelected(DeathEvent, QString())))
        return false;
    CTextGroups groups(uint32_t(exportList.GetCount()));
    for (CPerson* person : exportList) {
        if (IsCancelled(progress))
            return false;
        // The text is used as stored, with no trimming or change of case; the spelling met first
        // becomes the heading.
        const QString cause = person->GetCauseOfDeath();
        if (!cause.isEmpty())
            groups.Add(cause, person);
    }
    return WriteListPage(job, 43, groups.Write(job), QStringLiteral("causes_of_death.html"), written);
}

// Each lambda unpacks the run record into the arguments of its writer. The PersonChart slot is
// also tested when continuation links are made, so this has to run before any chart is written.
void InstallHtml5ChartsAndLists()
{
    Html5PageWritersType& writers = GetHtml5PageWriters();
    // The current person is looked up when the chart is written, not when the slot is filled.
    writers.CommonChart = [](Html5RunType& run) { return WriteHtml5CommonPedigree(run, GetCurrentPerson()); };
    writers.PersonChart = [](Html5RunType& run, CPerson& person) { WriteHtml5PersonPedigree(run, person); };
    writers.PlacesPages = [](Html5RunType& run) {
        return WriteHtml5PlacesPage(*run.Job, *run.Places, run.ExportList, *run.Written, run.Progress);
    };
    writers.OccupationsPage = [](Html5RunType& run) {
        return WriteHtml5OccupationsPage(*run.Job, run.ExportList, *run.Written, run.Progress);
    };
    writers.CausesOfDeathPage = [](Html5RunType& run) {
        return WriteHtml5CausesOfDeathPage(*run.Job, run.ExportList, *run.Written, run.Progress);
    };
}

} // namespace Tolvhus
