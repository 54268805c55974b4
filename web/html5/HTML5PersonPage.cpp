/*
 * Builds the HTML page of one exported person and the paged photo gallery of the site.
 * WriteHtml5PersonPage calls the section builders in page order and joins their strings; the
 * events, families and history sections collect citations in one shared list, which the sources
 * section prints after them. Thumbnails are written to disk while the markup is being built, and
 * the map from picture path to file stem that this fills is what the gallery reads, so the person
 * pages must come before the photo pages. A name check keeps copied documents off the names that
 * the site's own pages and pictures take. The installer at the end puts both page writers into the
 * shared table of writers.
 */
#include "web/html5/HTML5PersonPage.h"

#include "app/DiagramSettings.h"
#include "dates/Date.h"
#include "foundation/AVLTree.h"
#include "foundation/FoundationIds.h"
#include "foundation/HtmlText.h"
#include "foundation/Language.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgressDialog.h"
#include "foundation/Resources.h"
#include "foundation/RichText.h"
#include "foundation/Strings.h"
#include "foundation/TextHelpers.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/ExportOptions.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/ModelIds.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Place.h"
#include "model/Source.h"
#include "platform/PainterDC.h"
#include "reports/PhotoEntries.h"
#include "web/frames/DocumentCopy.h"
#include "web/frames/WebFunctions.h"
#include "web/html5/HTML5Fragments.h"
#include "web/html5/HTML5Options.h"
#include "web/html5/HTML5Site.h"
#include "web/frames/SiteFiles.h"
#include "web/frames/SiteSelection.h"

#include <QRegularExpression>

namespace Tolvhus {

namespace {

// Event type numbers, compared with GetType and passed to HasEvent and to the person's event
// lookups, so they must agree with the numbering of the event types in the model.
constexpr int32_t BirthEvent = 6;
constexpr int32_t DeathEvent = 17;
constexpr int32_t DivorceEvent = 20;
constexpr int32_t MarriageEvent = 39;
// Sets how the gallery is cut up: 25 pictures make two pages, of 24 and 1.
constexpr int32_t PhotosPerPage = 24;
const QString kEol = QStringLiteral("\r\n");

// Decides whether a parent or child gets a row. Null never does; a relative who is not marked for
// export does only when the option shows excluded relatives.
bool IsShownRelative(const CPerson* person)
{
    return person && (IsMarkedForExport(person) || GetHTML5Options().ShowExcludedRelatives);
}

// The partner the page names for one of the person's families: the husband
// of a woman, else the wife.
const CPerson* FamilyPartner(const CPerson& person, const CFamily& family)
{
    // Anyone whose sex is not Woman gets the wife's side. The result can be null when that side of
    // the family is empty, so callers must test it before use.
    return person.GetSex() == CPerson::Woman ? family.GetHusband() : family.GetWife();
}

// Makes one output line with indent and CR LF. The text goes in as it stands, so the caller must
// have escaped it already.
QString Line(int indent, const QString& text)
{
    return QString(indent, u' ') + text + kEol;
}

// The stem that names the person's files: "p" + stem for the page, "a" + stem for the chart, "p" +
// stem + index for a photo. It must be set, and differ between persons, before any page is built,
// because links to other persons use it too.
QString Stem(const CPerson& person)
{
    return person.m_strTransientText;
}

// Wraps a plain text as the public part of a note, so that picture captions run through the same
// paragraph maker as real notes.
CNote NoteOfText(const QString& text)
{
    CNote note;
    note.SetText(NotePublic, text);
    return note;
}

// Frees the picture's thumbnail however the writing ends.
struct ThumbnailRelease {
    // Held by reference, so the picture must outlive this guard.
    CMultimedia& picture;
    ~ThumbnailRelease() { picture.FreeThumbnail(); }
};

} // namespace

// Hangs on the partner, not on the person whose page it is. The partner may be null here, and
// IsFamilyShown settles that case.
bool IsHtml5FamilyShown(const CPerson& person, const CFamily& family)
{
    return IsFamilyShown(FamilyPartner(person, family), GetHTML5Options().ShowExcludedRelatives);
}

// Joins occupation and age into one paragraph, each by its own diagram setting. The age is left
// out for a person who may still be living. When neither yields text the result is empty, so the
// page gets no blank paragraph.
QString MakeHtml5LeadParagraph(const CPerson& person)
{
    QString text;
    if (g_diagramSettings.m_bShowOccupation)
        text += EscapeHtml(MakeSentence(person.GetOccupations()));
    if (g_diagramSettings.m_bShowAge && !person.MayBeLiving())
        text += EscapeHtml(MakeSentence(person.GetAgeText(false, GetHtml5Language())));
    return text.isEmpty() ? QString() : Line(6, QStringLiteral("<p>") + text + QStringLiteral("</p>"));
}

// Chooses the chart link by the option: 1 leads to the common chart, 2 to the person's own, and
// any other value gives an empty string.
QString MakeHtml5PedigreeLink(Html5RunType& run, const CPerson* person)
{
    const QString word = GetHtml5Language().GetWord(157);
    switch (run.Options->PedigreeChart) {
    case 1:
        // The common chart has to be written before the person pages are built, or they all go
        // without the link.
        if (!run.CommonChartWritten)
            return QString();
        return QStringLiteral("<div class=\"pedigree_link\"><a href=\"a00000000.html\">") + word +
               QStringLiteral("</a></div>");
    case 2:
        // The link needs a chart writer, at least two generations, since one would hold the person
        // alone, and a father or mother in the run's ancestor set. These tests have to agree with
        // the rule by which the charts are written, or the link leads nowhere.
        if (person && GetHtml5PageWriters().PersonChart && run.Options->MaxPedigreeChartGenerations >= 2 &&
            (run.Ancestors.Has(person->GetFather()) || run.Ancestors.Has(person->GetMother())))
            return QStringLiteral("<div class=\"pedigree_link\"><a href=\"a") + Stem(*person) +
                   QStringLiteral(".html\">") + word + QStringLiteral("</a></div>");
        // A filler of the same class takes the link's place for a person without a chart.
        return QStringLiteral("<div class=\"pedigree_link\">&nbsp;</div>");
    default:
        return QString();
    }
}

// Father first, then mother, each with a heading and a table of one row. A parent who is not shown
// leaves no heading behind.
QString MakeHtml5ParentsSection(const ExportOptionsType& job, const CPerson& person)
{
    const CLanguage language = GetHtml5Language();
    QString html;
    // Each parent is paired with the number of the word that heads the section.
    const std::pair<const CPerson*, int32_t> parents[] = {{person.GetFather(), 98}, {person.GetMother(), 144}};
    for (const auto& [parent, word] : parents) {
        if (!IsShownRelative(parent))
            continue;
        html += kEol;
        html += Line(6, QStringLiteral("<h2>") + language.GetWord(word) + QStringLiteral(":</h2>"));
        html += Line(6, QStringLiteral("<div class=\"person_table\">"));
        html += MakeHtml5PersonRow(*parent, parent->GetNameWithYears(job.Quality).ToHtml());
        html += Line(6, QStringLiteral("</div>"));
        html += Line(6, QStringLiteral("<p></p>"));
    }
    return html;
}

// Filters the events by the export settings, sorts them, and writes a heading and a paragraph for
// each. The flag picks the heading: the type name for the events of a family, the participle for
// the person's own. Citations gather in the given list as the events are written.
QString MakeHtml5EventsSection(const Html5RunType& run, const CEvents& events, CSourceNoteList* sources,
                               bool headingByType)
{
    const ExportOptionsType& job = *run.Job;
    if (events.GetCount() == 0)
        return QString();
    const CLanguage language = GetHtml5Language();
    // The chosen events go into a second collection because sorting works in place and the order
    // of the given one must stay.
    CEvents sorted;
    for (CEvent* event : events)
        if (IsEventChosen(job, event))
            sorted.Add(event);
    // If no event was chosen, the loops below do nothing and the result is an empty string, which
    // the families section relies on to recognise a family with nothing to list.
    sorted.Sort();

    // One printable note is enough to give each event of the section a note line. With three
    // events and one note, three lines are written, two of them from notes without printable text.
    // A confidential note counts only when such notes are exported.
    bool noteLines = false;
    if (job.IncludeEventNotes) {
        for (const CEvent* event : sorted) {
            const CNote note = event->GetNote();
            if (!note.IsEmpty(job.IncludeEventConfidentialNotes ? NoteBoth : NotePublic)) {
                noteLines = true;
                break;
            }
        }
    }
    // Place links lead to the places' own pages, which only the places
    // writer makes.
    const bool placePages = job.IncludePlaceNotes && run.Options->ShowPlacesList && GetHtml5PageWriters().PlacesPages;

    QString html;
    for (CEvent* event : sorted) {
        html += kEol;
        const QString heading = headingByType ? event->GetTypeName(language) : event->GetParticiple(language);
        html += Line(6, QStringLiteral("<h2>") + EscapeHtml(heading) + QStringLiteral(":</h2>"));
        const QString marker = job.IncludeSources ? MakeHtml5CitationMarker(job, event, sources) : QString();
        QString text;
        // The parts are put together by hand only when the place becomes a link, which takes a
        // place and a place note. Other events use the ready-made text of date and place.
        if (placePages && event->GetPlace() && !event->GetPlaceNoteText().isEmpty()) {
            text = EscapeHtml(event->GetDateText(language));
            if (!event->GetPlaceName().isEmpty()) {
                if (!text.isEmpty())
                    text += u' ';
                text += QStringLiteral("<a href=\"l") + event->GetPlace()->m_strPageStem + QStringLiteral(".html\">") +
                        MakeNonBreaking(EscapeHtml(event->GetPlace()->GetDisplayName())) + QStringLiteral("</a>");
            }
            // The linked form has to add the cause of death itself, as the ready-made text is not
            // used here. Date D, place P and cause C give "D P. W: C", W being word 42, and the
            // full stop below closes it.
            if (event->GetType() == DeathEvent && !event->GetExtraText().isEmpty() &&
                g_diagramSettings.m_bShowCauseOfDeath) {
                if (!text.isEmpty())
                    text += QStringLiteral(". ");
                text += language.GetWord(42) + QStringLiteral(": ") + EscapeHtml(event->GetExtraText());
            }
        } else {
            text = EscapeHtml(g_diagramSettings.m_bShowCauseOfDeath ? event->GetDatePlaceCauseText(language)
                                                                    : event->GetDatePlaceText(language));
        }
        // An empty text gets no lone full stop. The citation marker follows the stop, and stands
        // alone when there is no text.
        if (!text.isEmpty())
            text += u'.';
        html += Line(6, QStringLiteral("<p>") + text + marker + QStringLiteral("</p>"));
        if (noteLines)
            html += Line(6, MakeHtml5NoteParagraph(event->GetNote(), job.IncludeEventConfidentialNotes));
    }
    return html;
}

// Returns an empty string for a null family or one without shown children. The families section
// uses that emptiness to choose its heading, so nothing may be added before a child is found.
QString MakeHtml5ChildrenList(const ExportOptionsType& job, const CFamily* family)
{
    if (!family)
        return QString();
    QString html;
    for (const CPerson* child : family->GetChildren()) {
        if (!IsShownRelative(child))
            continue;
        // The empty string doubles as the flag for the first shown child: the heading and table
        // open here, and the closing lines after the loop are added only if this has happened.
        if (html.isEmpty()) {
            html += kEol;
            html += Line(6, QStringLiteral("<h2>") + GetHtml5Language().GetWord(44) + QStringLiteral(":</h2>"));
            html += Line(6, QStringLiteral("<div class=\"person_table\">"));
        }
        html += MakeHtml5PersonRow(*child, child->GetNameWithYears(job.Quality).ToHtml());
    }
    if (!html.isEmpty()) {
        html += Line(6, QStringLiteral("</div>"));
        html += Line(6, QStringLiteral("<p></p>"));
    }
    return html;
}

// Writes one block for each shown family in date order: rule, heading, events, children, note. A
// person without a family list gives an empty string.
QString MakeHtml5FamiliesSection(const Html5RunType& run, const CPerson& person, CSourceNoteList* sources)
{
    const ExportOptionsType& job = *run.Job;
    const CFamilies* own = person.GetOwnFamilies();
    if (!own)
        return QString();
    const CLanguage language = GetHtml5Language();
    // Copies the list without its null entries, since the loop below dereferences each family and
    // the sort must not touch the person's own order.
    CFamilies families;
    for (CFamily* family : *own)
        if (family)
            families.Add(family);
    families.SortByDate();
    QString html;
    for (const CFamily* family : families) {
        if (!IsHtml5FamilyShown(person, *family))
            continue;
        const CPerson* partner = FamilyPartner(person, *family);
        // A shown family without a partner is named with a question mark, so that its events and
        // children still have a heading.
        const QString partnerText = partner ? MakeHtml5PersonLinkWithYears(job, partner) : QStringLiteral(" ?");
        // "Children with" heads only children that are listed.
        const QString children = MakeHtml5ChildrenList(job, family);
        // Events, children and note are built before the heading, because whether to write the
        // family at all, and under which word, depends on what they contain. A family skipped
        // below had no events text, so it has left no citations in the list.
        const QString events = MakeHtml5EventsSection(run, family->GetEvents(), sources, true);
        const QString note =
            job.IncludeNotes ? MakeHtml5NoteParagraph(family->GetNote(), job.IncludeConfidentialNotes) : QString();
        // A family without a partner heads nothing when nothing of it is listed.
        if (!partner && children.isEmpty() && events.isEmpty() && note.isEmpty())
            continue;
        // A marriage or divorce picks word 116 even when children are listed; failing that, listed
        // children pick 45, and the rest get 156. The question goes to the family itself, not to
        // the filtered events, so a marriage that the export settings leave out still counts here.
        const int32_t word = family->HasEvent(MarriageEvent) || family->HasEvent(DivorceEvent) ? 116
                             : !children.isEmpty()                                             ? 45
                                                                                               : 156;
        html += kEol;
        html += Line(6, QStringLiteral("<hr>"));
        html += Line(6, QStringLiteral("<h1>") + language.FormatWord(word, partnerText) + QStringLiteral("</h1>"));
        html += events;
        html += children;
        if (!note.isEmpty()) {
            html += kEol;
            html += Line(6, QStringLiteral("<h2>") + language.GetWord(146) + QStringLiteral("</h2>"));
            html += Line(6, note);
        }
    }
    return html;
}

// The paragraph is made first, so that an empty one drops the rule and heading with it. Whether
// notes are exported at all is not tested here; the caller must do that.
QString MakeHtml5NotesSection(const ExportOptionsType& job, const CPerson& person)
{
    const QString note = MakeHtml5NoteParagraph(person.GetNote(), job.IncludeConfidentialNotes);
    if (note.isEmpty())
        return QString();
    return kEol + Line(6, QStringLiteral("<hr>")) +
           Line(6, QStringLiteral("<h1>") + GetHtml5Language().GetWord(146) + QStringLiteral("</h1>")) + Line(6, note);
}

// Gets the rows from CollectHistoryRows and writes them as a table of year, age and event, in the
// order received. When the collecting finds nothing, the heading is left out too.
QString MakeHtml5PersonalHistory(const ExportOptionsType& job, const CPerson& person, CSourceNoteList* sources)
{
    const CLanguage language = GetHtml5Language();
    // The year column is formatted in language 0, while the other texts of the table follow the
    // site's language.
    const CLanguage programLanguage(0);
    std::vector<HistoryRowType> history;
    if (!CollectHistoryRows(job, person, false, GetHTML5Options().ShowExcludedRelatives, language, history))
        return QString();

    QString html = kEol;
    html += Line(6, QStringLiteral("<hr>"));
    html += Line(6, QStringLiteral("<h1>") + language.GetWord(161) + QStringLiteral("</h1>"));
    html += Line(6, QStringLiteral("<div class=\"table\">"));
    html += Line(8, QStringLiteral("<div>"));
    for (const int32_t word : {215, 2, 94})
        html += Line(10, QStringLiteral("<div><strong>") + language.GetWord(word) + QStringLiteral("</strong></div>"));
    html += Line(8, QStringLiteral("</div>"));

    for (const HistoryRowType& row : history) {
        CEvent* event = row.event;
        const QString year = EscapeHtml(event->GetDate().FormatYearCompact(programLanguage));
        QString cell;
        const QString marker = job.IncludeSources ? MakeHtml5CitationMarker(job, event, sources) : QString();
        // The order of the tests matters: a row with both a relative and a partner is written as
        // the relative's event. That text maker takes the source list itself, and the marker made
        // above is not added to its result.
        if (row.relative) {
            cell = MakeHtml5RelativeEventText(job, &person, row.relative, event, sources);
        } else if (row.partner) {
            // The person link is finished markup and must not be escaped, unlike the type name and
            // the date and place around it.
            cell = EscapeHtml(event->GetTypeName(language) + u' ') + MakeHtml5PersonLink(row.partner) + u' ' +
                   EscapeHtml(event->GetDatePlaceText(language)) + marker;
        } else {
            cell = EscapeHtml(event->GetTypeName(language) + u' ') + EscapeHtml(event->GetDatePlaceText(language)) +
                   marker;
        }
        html += Line(8, QStringLiteral("<div>"));
        html += Line(10, QStringLiteral("<div>") + year + QStringLiteral("</div>"));
        html += Line(10, QStringLiteral("<div>") + MakeNonBreaking(EscapeHtml(row.age)) + QStringLiteral("</div>"));
        html += Line(10, QStringLiteral("<div>") + cell + QStringLiteral("</div>"));
        html += Line(8, QStringLiteral("</div>"));
    }
    html += Line(6, QStringLiteral("</div>"));
    return html;
}

// Numbers the citations by their place in the list: index 0 gets the id "Source1" and the label
// "[1]". The list must be complete when this runs, as whatever is added afterwards would not be
// printed.
QString MakeHtml5SourcesSection(const ExportOptionsType& job, const CSourceNoteList& sources)
{
    const CLanguage language = GetHtml5Language();
    // A blank two-column row that sets the note and the source description apart from the text
    // above them.
    const QString spacer = Line(8, QStringLiteral("<div>")) + Line(10, QStringLiteral("<div>&nbsp;</div>")) +
                           Line(10, QStringLiteral("<div>&nbsp;</div>")) + Line(8, QStringLiteral("</div>"));
    QString html = kEol;
    html += Line(6, QStringLiteral("<hr>"));
    html += Line(6, QStringLiteral("<h1>") + language.GetWord(185) + QStringLiteral("</h1>"));
    html += Line(6, QStringLiteral("<div class=\"table\">"));
    for (uint32_t k = 0; k < sources.GetCount(); ++k) {
        const QString n = QString::number(k + 1);
        const CSourceCitation citation = sources.GetCitation(int(k));
        if (k > 0)
            html += Line(8, QStringLiteral("<div><div>&nbsp;</div><div>&nbsp;</div></div>"));
        html += Line(8, QStringLiteral("<div>"));
        html += Line(10, QStringLiteral("<div id=\"Source") + n + QStringLiteral("\">[") + n + QStringLiteral("]</div>"));
        html += Line(10, QStringLiteral("<div>") + MakeHtml5RichText(MarkLinks(citation.GetFullText())) +
                             QStringLiteral("</div>"));
        html += Line(8, QStringLiteral("</div>"));
        // Without source citations a source is reduced to its number and full text; both the
        // citation's note and the title, author and publication are left out.
        if (!job.IncludeSourceCitations)
            continue;
        const QString note = MakeHtml5NoteText(citation.GetNote(), false);
        if (!note.isEmpty()) {
            html += spacer;
            html += Line(8, QStringLiteral("<div>"));
            html += Line(10, QStringLiteral("<div>&nbsp;</div>"));
            html += Line(10, QStringLiteral("<div><i>") + note + QStringLiteral("</i></div>"));
            html += Line(8, QStringLiteral("</div>"));
        }
        if (const CSource* source = citation.GetSource()) {
            QString description;
            const std::pair<CNote, int32_t> parts[] = {
                {source->GetTitleNote(), 204}, {source->GetAuthorNote(), 23}, {source->GetPublicationNote(), 172}};
            for (const auto& [part, word] : parts) {
                // A part with no public text is passed over, so confidential text of a source does
                // not show up even as a bare label.
                if (part.IsEmpty(NotePublic))
                    continue;
                if (!description.isEmpty())
                    description += u' ';
                description += language.GetWord(word) + QStringLiteral(": ") + part.GetText(NotePublic) +
                               QStringLiteral(". ");
            }
            // The parts were joined as plain text and are escaped once here; escaping them earlier
            // as well would show the entities on the page.
            if (!description.isEmpty()) {
                html += spacer;
                html += Line(8, QStringLiteral("<div>"));
                html += Line(10, QStringLiteral("<div>&nbsp;</div>"));
                html += Line(10, QStringLiteral("<div>") + EscapeHtml(description) + QStringLiteral("</div>"));
                html += Line(8, QStringLiteral("</div>"));
            }
        }
    }
    html += Line(6, QStringLiteral("</div>"));
    return html;
}

// Writes the picture as a JPEG under the stem and returns its file name, or returns the name it
// already has on the site. Built-in bitmaps give an empty string and no file. A picture without a
// path is written each time and never enters the map, so the gallery leaves it out.
QString WriteHtml5Thumbnail(CMultimedia& picture, const QString& stem, CAVLTree& written, CAVLTree& pictureMap)
{
    if (picture.m_nBuiltInBitmap != 0)
        return QString();
    const QString path = picture.GetFullPath();
    QString* known = nullptr;
    // A file used by two persons is written once, under the stem of whoever came first; the second
    // page refers to that same file.
    if (!path.isEmpty() && pictureMap.Lookup(path, known) && known)
        return *known + QStringLiteral(".jpg");
    const HTML5OptionsType& options = GetHTML5Options();
    // Raises the limits to at least 1 before the cast to unsigned. Without this, a width of -5
    // would become 4294967291.
    const PictureSizeType maxSize{uint32_t(std::max(options.MaxPhotoWidth, 1)),
                                  uint32_t(std::max(options.MaxPhotoHeight, 1))};
    // Declared before loading, so that the thumbnail is also freed if loading or saving throws.
    ThumbnailRelease release{picture};
    {
        // The inner block ends the image context as soon as the thumbnail is loaded, before the
        // file is written.
        CImageDC dc(1, 1);
        picture.LoadThumbnail(&dc, maxSize);
    }
    // The map holds the stem without its extension; each reader adds ".jpg" itself.
    if (!path.isEmpty())
        pictureMap.Insert(path, new QString(stem));
    const QString name = stem + QStringLiteral(".jpg");
    // A picture changes the folder only when its bytes are written.
    const QString& folder = options.OutputFolder;
    picture.SaveThumbnailAsJpeg(folder + u'\\' + name, uint32_t(options.PhotoQuality), maxSize,
                                [&folder] { BeforeSiteChange(folder); });
    written.Insert(name, nullptr);
    return name;
}

// Writes the picture at the index and returns its image line with the caption below. The index
// also ends the file name: stem S and index 3 give "pS3.jpg", unless the picture was already
// written under another name. An index out of range, a null entry or a built-in bitmap gives an
// empty string.
QString MakeHtml5Photo(const CPerson& person, const CMultimedias& pictures, int64_t index, CAVLTree& written,
                       CAVLTree& pictureMap)
{
    // The count is widened to a signed type, so a negative index is caught here instead of being
    // compared as a huge unsigned number.
    if (index < 0 || index >= int64_t(pictures.GetCount()) || !pictures.GetAt(index))
        return QString();
    CMultimedia& picture = *pictures.GetAt(index);
    const QString file = WriteHtml5Thumbnail(picture, QStringLiteral("p") + Stem(person) + QString::number(index),
                                             written, pictureMap);
    if (file.isEmpty())
        return QString();
    return Line(6, QStringLiteral("<img src=\"") + file +
                       QStringLiteral("\" class=\"photo\" onclick='onClickPhoto(this)' alt=\"\">")) +
           Line(6, MakeHtml5NoteParagraph(NoteOfText(picture.GetDateAndNoteText(GetHtml5Language())), false));
}

QString MakeHtml5PhotosSection(const CPerson& person, const CMultimedias& pictures, CAVLTree& written,
                               CAVLTree& pictureMap)
{
    QString html = kEol;
    html += Line(6, QStringLiteral("<hr>"));
    html += Line(6, QStringLiteral("<h1>") + GetHtml5Language().GetWord(167) + QStringLiteral("</h1>"));
    html += Line(6, QStringLiteral("<div class=\"photos\">"));
    // Starts at 1 because picture 0 already stands near the top of the page. The caller must make
    // sure there are at least two pictures, or the heading would stand over an empty block.
    for (uint32_t i = 1; i < pictures.GetCount(); ++i) {
        html += Line(6, QStringLiteral("<div>"));
        html += MakeHtml5Photo(person, pictures, i, written, pictureMap);
        html += Line(6, QStringLiteral("</div>"));
    }
    html += Line(6, QStringLiteral("</div>"));
    return html;
}

// Tells whether a copied document must not take this name. Looking at the written files is not
// enough, because pages of later persons, places and photos may still be to come; their names are
// recognised by pattern and by stem. The comparison is in lower case, as Windows file names ignore
// case.
bool IsHtml5ReservedName(const Html5RunType& run, const QString& name)
{
    const QString lower = name.toLower();
    if (lower.isEmpty() || lower == u"." || lower == u"..")
        return true;
    // These are compared with the lowered name, so a new entry must be in lower case too or it
    // will never match.
    static const QStringList fixed = {
        QStringLiteral("blank.html"),         QStringLiteral("persons.html"),        QStringLiteral("places.html"),
        QStringLiteral("occupations.html"),   QStringLiteral("causes_of_death.html"), QStringLiteral("style.css"),
        QStringLiteral("script.js"),          QStringLiteral("gendex.txt"),          QStringLiteral("revision.txt"),
        QStringLiteral("icon_none.png"),      QStringLiteral("icon_logo.png"),       QStringLiteral("icon_male.png"),
        QStringLiteral("icon_female.png"),    QStringLiteral("icon_ancestor.png"),   QStringLiteral("icon_descendant.png"),
        QStringLiteral("a00000000.html"),
    };
    if (fixed.contains(lower) || lower == GetHtml5StartPageName().toLower())
        return true;
    // A name already written is taken, except when one of the run's documents holds it; that case
    // is left to the document handling.
    if (run.Written && run.Written->Contains(lower) && !run.Documents.HasName(lower))
        return true;
    // Any number is barred, because how many photo pages there will be is known only after the
    // person pages have written their pictures.
    static const QRegularExpression photoPage(QStringLiteral("^photos[0-9]+\\.html$"));
    if (photoPage.match(lower).hasMatch())
        return true;
    // The pages and pictures named after persons and places.
    if (lower.endsWith(u".html") && (lower.startsWith(u'p') || lower.startsWith(u'a'))) {
        // Cuts off the first letter and ".html", six characters together: "pabc.html" has nine,
        // which leaves the three of "abc".
        const QString stem = lower.mid(1, lower.size() - 6);
        for (const CPerson* person : run.ExportList)
            if (person->m_strTransientText.toLower() == stem)
                return true;
    }
    if (lower.endsWith(u".html") && lower.startsWith(u'l') && run.Places) {
        const QString stem = lower.mid(1, lower.size() - 6);
        for (const CPlace* place : *run.Places)
            if (place && place->m_strPageStem.toLower() == stem)
                return true;
    }
    // A picture name ends in stem and index with nothing between them, and the stem may itself end
    // in digits, so each possible split is tried. "p1234.jpg" is tested as the stems "123", "12"
    // and "1"; the whole "1234" is not, since an index has at least one digit.
    if (lower.endsWith(u".jpg") && lower.startsWith(u'p')) {
        QString stem = lower.mid(1, lower.size() - 5);
        while (!stem.isEmpty() && stem.back().isDigit()) {
            stem.chop(1);
            for (const CPerson* person : run.ExportList)
                if (person->m_strTransientText.toLower() == stem)
                    return true;
        }
    }
    return false;
}

// Appends the table of linked documents to the page, or nothing when the person has none. It
// returns false only when the linking did not finish; the string then ends inside an open table,
// and the caller must throw it away.
bool MakeHtml5DocumentsSection(Html5RunType& run, const CPerson& person, QString& html)
{
    if (!CSiteDocuments::AnyDocument(person.GetMultimedias()))
        return true;
    html += kEol;
    html += Line(6, QStringLiteral("<hr>"));
    html += Line(6, QStringLiteral("<h1>") + GetHtml5Language().GetWord(86) + QStringLiteral("</h1>"));
    html += Line(6, QStringLiteral("<div class=\"table\">"));
    const auto reserved = [&run](const QString& name) { return IsHtml5ReservedName(run, name); };
    std::unique_ptr<CAVLTree> unrecorded;
    // Without a set of written files in the run, a temporary one serves for this call. The pointer
    // is declared outside the expression so that the set lives until the function ends.
    CAVLTree& written = run.Written ? *run.Written : *(unrecorded = NewWrittenFilesSet());
    const bool finished = run.Documents.LinkAll(
        person.GetMultimedias(), run.Options->OutputFolder, written, reserved,
        [&html](const QString& title, const QString& link) {
            // A document that got no link is still listed, by its title alone.
            if (link.isEmpty())
                html += Line(8, QStringLiteral("<div><div>") + EscapeHtml(title) + QStringLiteral("</div></div>"));
            else
                html += Line(8, QStringLiteral("<div><div><a href=\"") + EscapeHtml(link) +
                                    QStringLiteral("\" target=\"_blank\">") + EscapeHtml(title) +
                                    QStringLiteral("</a></div></div>"));
        });
    if (!finished) {
        // Cancel ends the whole run.
        if (run.Progress)
            run.Progress->OnCancel();
        return false;
    }
    html += Line(6, QStringLiteral("</div>"));
    html += kEol;
    return true;
}

// The name check for documents matches this pattern, so the two must be changed together.
QString MakeHtml5PhotoPageName(int32_t n)
{
    return QStringLiteral("photos") + QString::number(n) + QStringLiteral(".html");
}

// Page 2 of 3 gets links to the first and previous page, then 1, a plain 2, 3, and links to the
// next and last page. The first and last page lack the arrows that would lead out of range, and a
// single page gets no bar at all.
QString MakeHtml5PhotoPagination(int32_t current, int32_t count)
{
    if (count <= 1)
        return QString();
    const auto link = [](int32_t page, const QString& text) {
        return Line(8, QStringLiteral("<a href=\"") + MakeHtml5PhotoPageName(page) + QStringLiteral("\">") + text +
                           QStringLiteral("</a>"));
    };
    QString html = Line(6, QStringLiteral("<div class=\"photos_pagination\">"));
    if (current > 1) {
        html += link(1, QStringLiteral("&lt;&lt;"));
        html += link(current - 1, QStringLiteral("&lt;"));
    }
    for (int32_t i = 1; i <= count; ++i)
        html += i == current ? Line(8, QStringLiteral("<span>") + QString::number(i) + QStringLiteral("</span>"))
                             : link(i, QString::number(i));
    if (current < count) {
        html += link(current + 1, QStringLiteral("&gt;"));
        html += link(count, QStringLiteral("&gt;&gt;"));
    }
    html += Line(6, QStringLiteral("</div>"));
    return html;
}

// The first picture returned heads the person's page and the others fill its photo section. The
// option for the first photo takes precedence over the one for all photos; with neither, the list
// is empty. Documents are passed over here because they have a section of their own.
CMultimedias GetHtml5PagePictures(const CPerson& person)
{
    const HTML5OptionsType& options = GetHTML5Options();
    CMultimedias pictures;
    if (!options.ExportPhotos)
        return pictures;
    if (options.ExportFirstPhoto) {
        if (CMultimedia* first = person.GetFirstPhoto())
            pictures.Add(first);
    } else if (options.ExportAllPhotos) {
        for (CMultimedia* item : person.GetMultimedias())
            if (item && !item->IsDocument())
                pictures.Add(item);
    }
    return pictures;
}

// Returns false, with no page written, when the run is cancelled; thumbnails and documents handled
// before that may already be in the output folder. The run's job, options, written set and picture
// map must be set, as they are used without a test.
bool WriteHtml5PersonPage(Html5RunType& run, CPerson& person)
{
    const ExportOptionsType& job = *run.Job;
    const HTML5OptionsType& options = *run.Options;
    const CLanguage language = GetHtml5Language();
    CAVLTree& written = *run.Written;
    CAVLTree& pictureMap = *run.PictureMap;

    const QString name = (g_diagramSettings.m_bShowTitle ? person.GetTitleAndName() : person.GetNameText()).ToString();
    QString title = language.FormatWord(163, name);
    const QString birthDate = person.GetEventDateTextWithQuality(BirthEvent, job.Quality, language);
    const QString birthPlace = person.GetEventPlaceNameWithQuality(BirthEvent, job.Quality);
    // With a birth date, word 34 introduces the date and the place follows it if known. A place
    // alone is put into word 35 instead, and with neither the title ends after the name.
    if (!birthDate.isEmpty()) {
        title += QStringLiteral(", ") + language.GetWord(34) + u' ' + birthDate;
        if (!birthPlace.isEmpty())
            title += u' ' + birthPlace;
    } else if (!birthPlace.isEmpty()) {
        title += QStringLiteral(", ") + language.FormatWord(35, birthPlace);
    }
    CStrings keywords;
    keywords.Add(person.GetSurnameText().ToString());
    keywords.Add(person.GetGivenNamesRichText().ToString());
    keywords.Add(birthPlace);

    CSourceNoteList sources;
    const CMultimedias pictures = GetHtml5PagePictures(person);

    QString page = MakeHtml5PageHead(job, title, keywords, QString());
    page += Line(4, QStringLiteral("<div class=\"scroll_area\">"));
    page += Line(4, QStringLiteral("<div class=\"topic\">"));
    page += kEol;
    page += Line(6, MakeHtml5PedigreeLink(run, &person));
    page += Line(6, QStringLiteral("<h1>") +
                        (g_diagramSettings.m_bShowTitle ? person.GetNumberTitleAndName() : person.GetNumberAndName())
                            .ToHtml() +
                        QStringLiteral("</h1>"));
    page += MakeHtml5LeadParagraph(person);
    if (pictures.GetCount() > 0)
        page += MakeHtml5Photo(person, pictures, 0, written, pictureMap);
    page += MakeHtml5ParentsSection(job, person);
    if (person.GetEvents().GetCount() > 0)
        page += MakeHtml5EventsSection(run, person.GetEvents(), &sources, false);
    page += MakeHtml5FamiliesSection(run, person, &sources);
    if (job.IncludeNotes)
        page += MakeHtml5NotesSection(job, person);
    if (options.ShowPersonalHistory)
        page += MakeHtml5PersonalHistory(job, person, &sources);
    // A false result has already cancelled the run, so the half-built page is dropped.
    if (options.ExportDocuments && !MakeHtml5DocumentsSection(run, person, page))
        return false;
    // After a cancel the remaining pictures are not loaded and written; the page built so far is
    // discarded further down.
    if (!run.IsCancelled() && pictures.GetCount() > 1)
        page += MakeHtml5PhotosSection(person, pictures, written, pictureMap);
    if (!run.IsCancelled() && job.IncludeSources && sources.GetCount() > 0)
        page += MakeHtml5SourcesSection(job, sources);
    page += MakeHtml5Footer(job);
    page += Line(4, QStringLiteral("</div>"));
    page += Line(4, QStringLiteral("</div>"));
    page += MakeHtml5PageEnd();
    // The file is written only after this last test, in one piece, so a cancelled run does not
    // leave a page that breaks off in the middle.
    if (run.IsCancelled())
        return false;
    WriteHtml5Page(page, QStringLiteral("p") + Stem(person) + QStringLiteral(".html"), written);
    return true;
}

// Builds gallery page n of count from the given entries, each with caption and links to its
// persons. It writes no image files, and returns false without writing a page when no entry has a
// picture on the site.
bool WriteHtml5PhotosPage(const ExportOptionsType& job, int32_t n, int32_t count,
                          const std::vector<const PhotoEntryType*>& entries, CAVLTree& written, CAVLTree& pictureMap)
{
    const CLanguage language = GetHtml5Language();
    const QString word = language.GetWord(167);
    QString page = MakeHtml5PageHeadPlain(job, word);
    page += Line(4, QStringLiteral("<div class=\"scroll_area\">"));
    page += Line(4, QStringLiteral("<div class=\"topic\">"));
    page += kEol;
    page += Line(6, QStringLiteral("<h1>") + word + QStringLiteral("</h1>"));
    page += Line(6, QStringLiteral("<div class=\"photos\">"));
    bool shown = false;
    for (const PhotoEntryType* entry : entries) {
        if (!entry || !entry->Picture)
            continue;
        QString* stem = nullptr;
        const QString path = entry->Picture->GetFullPath();
        // Only pictures that a person page has written are in the map, and the stem found there
        // names the file shown. Others are passed over, as their image would be missing.
        if (path.isEmpty() || !pictureMap.Lookup(path, stem) || !stem)
            continue;
        shown = true;
        page += Line(8, QStringLiteral("<div>"));
        page += QStringLiteral("          <img src=\"") + *stem +
                QStringLiteral(".jpg\" alt=\"\" class=\"photo\" onclick='onClickPhoto(this)'>");
        const QString caption = entry->Picture->GetDateAndNoteText(language);
        if (!caption.isEmpty()) {
            page += Line(10, MakeHtml5NoteParagraph(NoteOfText(caption), false));
            page += Line(10, QStringLiteral("<p></p>"));
        }
        if (entry->Persons)
            for (const CPerson* person : *entry->Persons)
                if (person)
                    page += Line(10, QStringLiteral("<a href=\"p") + person->m_strTransientText +
                                         QStringLiteral(".html\">") + person->GetPlainName().ToHtml() +
                                         QStringLiteral("</a><br>"));
        page += Line(10, QStringLiteral("<p></p>"));
        page += Line(10, QStringLiteral("<p>&nbsp;</p>"));
        page += Line(8, QStringLiteral("</div>"));
    }
    page += Line(6, QStringLiteral("</div>"));
    // The other pages' number links would point to a page left out here. The caller avoids that by
    // choosing its entries from the same map beforehand.
    if (!shown)
        return false;
    page += MakeHtml5PhotoPagination(n, count);
    page += MakeHtml5Footer(job);
    page += Line(4, QStringLiteral("</div>"));
    page += Line(4, QStringLiteral("</div>"));
    page += MakeHtml5PageEnd();
    WriteHtml5Page(page, MakeHtml5PhotoPageName(n), written);
    return true;
}

// Collects the pictures that are in the map, cuts them into pages and tells whether at least one
// was written. A cancel stops it between two pages, leaving the earlier ones in place.
bool WriteHtml5PhotoPages(Html5RunType& run)
{
    if (!run.Options->ExportPhotos)
        return false;
    const CPhotoEntries entries(run.ExportList, run.Options->ExportFirstPhoto, 0, false);
    // Only the pictures a page wrote are paged, so every page counted is
    // written.
    std::vector<const PhotoEntryType*> shown;
    for (const PhotoEntryType& entry : entries) {
        if (!entry.Picture)
            continue;
        const QString path = entry.Picture->GetFullPath();
        if (!path.isEmpty() && run.PictureMap->Contains(path))
            shown.push_back(&entry);
    }
    // Rounds up: 49 pictures give (49 + 23) / 24 = 3 pages and 48 give 2. No pictures give 23 / 24
    // = 0, so the loop does not run.
    const int32_t count = int32_t((shown.size() + PhotosPerPage - 1) / PhotosPerPage);
    bool any = false;
    for (int32_t n = 1; n <= count && !run.IsCancelled(); ++n) {
        // With 49 pictures, page 3 starts at index 48.
        const auto first = shown.begin() + (n - 1) * PhotosPerPage;
        // The last page runs to the end of the list, since a full step of 24 could pass it.
        const auto last = n == count ? shown.end() : first + PhotosPerPage;
        const std::vector<const PhotoEntryType*> pageEntries(first, last);
        // The call stands before the "or" on purpose of order: the other way round, the first
        // success would keep the later pages from being written.
        any = WriteHtml5PhotosPage(*run.Job, n, count, pageEntries, *run.Written, *run.PictureMap) || any;
    }
    return any;
}

// Sets its two entries and leaves the rest of the table alone. The chart and place links above
// test other entries of the same table, so the writers have to be installed before the first page
// is built.
void InstallHtml5PersonPages()
{
    Html5PageWritersType& writers = GetHtml5PageWriters();
    writers.PersonPage = WriteHtml5PersonPage;
    writers.PhotoPages = WriteHtml5PhotoPages;
}

} // namespace Tolvhus
