/*
 * Turns the persons' events round into a catalog of places. WritePlaceList gathers the persons
 * under the places of their counted events in one pass, then walks a sorted copy of the places and
 * makes the rows of placelist.html. Where a listed place has a note to show, it links the name and
 * calls WritePlacePage for the linked page. Rows and links are built from the stems of persons and
 * places, so these must be assigned before the call. Every page goes through WriteSiteTextFile
 * into the run's written-files set.
 */
#include "web/frames/FramedPlaces.h"

#include "foundation/HtmlText.h"
#include "foundation/Language.h"
#include "foundation/RichText.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/ExportOptions.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/PersonNames.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "web/frames/FramedFragments.h"
#include "web/frames/FramedPersonPage.h"
#include "web/frames/HTMLExport.h"

#include <QHash>

namespace Tolvhus {

namespace {

// A null event never counts. The class is looked up only when not all classes are selected; the
// citation quality must be met in either case.
bool Counts(const ExportOptionsType& job, const CEvent* event)
{
    return event && (job.EventClasses.AreAllSelected() || job.EventClasses.IsSelected(event)) &&
           event->MeetsCitationQuality(job.Quality);
}

// A note that is empty under NotePublic is treated like no note, so the place gets neither link
// nor page.
bool HasPlaceNote(const CPlace& place)
{
    const CNote* note = place.GetNotePtr();
    return note && !note->IsEmpty(NotePublic);
}

} // namespace

// Expects the place's stem to be set, since the file name must equal the link that WritePlaceList
// writes.
void WritePlacePage(CHTMLExport& site, const ExportOptionsType& job, const CPlace& place)
{
    const QString name = EscapeHtml(place.GetName());
    // The same escaped name serves the description, the keywords, the title and the heading.
    const QString page =
        GetPageHead() + QStringLiteral("<meta name='description' content='") + name +
        QStringLiteral("'/>\r\n<meta name='keywords' content='") + name +
        QStringLiteral("'/>\r\n<meta name='author' content='") + EscapeHtml(job.Submitter.GetName()) +
        QStringLiteral("'/>\r\n<title>") + name +
        QStringLiteral("</title>\r\n</head>\r\n<body class='topic'>\r\n<div class='tabs'>\r\n<table>\r\n"
                       "<tr><td class='none'>&nbsp;</td></tr>\r\n</table>\r\n</div>\r\n"
                       "<div class='contents'>\r\n<div class='topic'>\r\n<div class='record'>\r\n<h1>") +
        name + QStringLiteral("</h1>\r\n") + BuildNoteParagraph(place.GetNote(), false) + BuildPageFooter() +
        QStringLiteral("</div>\r\n</div>\r\n</div>\r\n</body>\r\n</html>\r\n");
    WriteSiteTextFile(page, u'l' + place.m_strPageStem + QStringLiteral(".html"), site.GetWrittenFiles());
}

void WritePlaceList(CHTMLExport& site, const ExportOptionsType& job, CPlaces& places, CPersons& persons)
{
    // The archive's list keeps its order (the catalog may repaint meanwhile).
    CPlaces sorted;
    for (CPlace* place : places)
        if (place)
            sorted.Add(place);
    // Sorting fixes the order of the output: the hash below has no order of its own.
    sorted.Sort(0);
    // One pass over the persons: each place's persons in list order, once.
    QHash<const CPlace*, CPersons> byPlace;
    for (CPerson* person : persons) {
        if (!person || !person->HasMark(CPerson::MarkExport))
            continue;
        // Called for the person's own events and again for each shown family's, so both partners
        // of a marriage can be listed under its place.
        const auto take = [&](const CEvents& events) {
            for (const CEvent* event : events) {
                const CPlace* place = event ? event->GetPlace() : nullptr;
                if (!place || !Counts(job, event))
                    continue;
                // The first access creates the empty list, so a place is in the hash only if a
                // counted event names it.
                CPersons& list = byPlace[place];
                // Comparing with the last entry is enough, because all events of one person are
                // taken before the next person's. Someone born and buried in the same place yields
                // two events but one entry.
                if (list.GetCount() == 0 || list.GetAt(list.GetCount() - 1) != person)
                    list.Add(person, true);
            }
        };
        take(person->GetEvents());
        // Only the families that the person's page shows.
        if (const CFamilies* families = person->GetOwnFamilies())
            for (const CFamily* family : *families)
                if (family && IsFramedFamilyShown(*person, *family))
                    take(family->GetEvents());
    }
    QString rows;
    for (const CPlace* place : sorted) {
        const auto found = byPlace.constFind(place);
        // A place without a counted event gets no row, and no page even if it has a note.
        if (found == byPlace.cend())
            continue;
        const QString name = EscapeHtml(place->GetDisplayName());
        // Link and page hang on this one condition, so a linked name has its page written in the
        // same step.
        if (job.IncludePlaceNotes && HasPlaceNote(*place)) {
            rows += QStringLiteral("<tr><th><a href='l") + place->m_strPageStem +
                    QStringLiteral(".html' target='TopicFrame'>") + name + QStringLiteral("</a></th></tr>\r\n");
            WritePlacePage(site, job, *place);
        } else {
            rows += QStringLiteral("<tr><th>") + name + QStringLiteral("</th></tr>\r\n");
        }
        for (const CPerson* person : found.value())
            rows += QStringLiteral("<tr><td>&nbsp;&nbsp;&nbsp;<a href='p") + person->m_strTransientText +
                    QStringLiteral(".html' target='TopicFrame'>") +
                    GetListNameWithDates(*person, job.Quality).ToHtml() + QStringLiteral("</a></td></tr>\r\n");
    }
    const CLanguage language = GetFramedLanguage();
    const QString page =
        GetPageHead() +
        QStringLiteral("<title></title>\r\n</head>\r\n<body class='catalog'>\r\n<div class='tabs'>\r\n<table>\r\n"
                       "<tr><td class='inactive'><a class='inactive' href='personlist.html'>") +
        language.GetWord(164) + QStringLiteral("</a></td><td class='active'>") + language.GetWord(169) +
        QStringLiteral("</td><td class='none'></td></tr>\r\n</table>\r\n</div>\r\n"
                       "<div class='contents'>\r\n<div class='catalog'>\r\n<table>\r\n") +
        TableRowsOrEmptyRow(rows) + QStringLiteral("</table>\r\n</div>\r\n</div>\r\n</body>\r\n</html>\r\n");
    WriteSiteTextFile(page, QStringLiteral("placelist.html"), site.GetWrittenFiles());
}

} // namespace Tolvhus
