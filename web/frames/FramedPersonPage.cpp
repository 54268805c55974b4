/*
 * Builds the HTML page of one person and exports the pictures and documents it shows.
 * WritePersonPage joins the sections in reading order and passes one endnote list through events,
 * families and history, so the source list can only be built after them. The helpers return an
 * empty string when they have nothing to show, and their callers use that to leave out headings,
 * tables and columns. Names, links and files depend on the person's stem in m_strTransientText,
 * and files written go into the site's shared list. InstallFramedPages puts the page writers into
 * the table through which they are called.
 */
#include "web/frames/FramedPersonPage.h"

#include "app/DiagramSettings.h"
#include "dates/Date.h"
#include "foundation/AVLTree.h"
#include "foundation/FoundationIds.h"
#include "foundation/HtmlText.h"
#include "foundation/Language.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/RichText.h"
#include "foundation/TextHelpers.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/ExportOptions.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Place.h"
#include "model/Source.h"
#include "platform/PainterDC.h"
#include "web/frames/DocumentCopy.h"
#include "web/frames/FramedFragments.h"
#include "web/frames/FramedOptions.h"
#include "web/frames/FramedPedigree.h"
#include "web/frames/FramedPlaces.h"
#include "web/frames/HTMLExport.h"
#include "web/frames/WebFunctions.h"
#include "web/frames/SiteFiles.h"
#include "web/frames/SiteSelection.h"

#include <QRegularExpression>

namespace Tolvhus {

namespace {

// These numbers are compared with the type of an event and passed to the model's lookups, so they
// must agree with the event types used there.
constexpr int32_t BirthEvent = 6;
constexpr int32_t DeathEvent = 17;
constexpr int32_t DivorceEvent = 20;
constexpr int32_t MarriageEvent = 39;
const QString kEol = QStringLiteral("\r\n");

// The null test comes first, so callers can pass a missing parent as it is. An unmarked relative
// is shown only when the option for excluded relatives is on.
bool IsShown(const CPerson* person)
{
    return person && (IsMarkedForExport(person) || GetHTMLOptions().ShowExcludedRelatives);
}

QString Line(const QString& text)
{
    return text + kEol;
}

// Frees the picture's thumbnail however the writing ends.
struct ThumbnailRelease {
    CMultimedia& picture;
    // A destructor does this so that no return path or exception can skip it. The struct holds a
    // reference, so the picture must outlive it.
    ~ThumbnailRelease() { picture.FreeThumbnail(); }
};

PictureSizeType LargestPhotoSize()
{
    const HTMLOptionsType& options = GetHTMLOptions();
    // Limits below 1 are raised before the conversion to unsigned, where a limit of -1 would
    // otherwise turn into 4294967295.
    return {uint32_t(std::max(options.MaxPhotoWidth, 1)), uint32_t(std::max(options.MaxPhotoHeight, 1))};
}

QString BuildParents(const ExportOptionsType& job, const CPerson& person)
{
    const CLanguage language = GetFramedLanguage();
    QString rows;
    // Each parent is paired with the number of the word that labels the row, so that one loop
    // serves both.
    const std::pair<const CPerson*, int32_t> parents[] = {{person.GetFather(), 98}, {person.GetMother(), 144}};
    for (const auto& [parent, word] : parents)
        if (IsShown(parent))
            rows += QStringLiteral("<tr><th>") + language.GetWord(word) + QStringLiteral(":</th><td>") +
                    BuildPersonLinkWithYears(job, parent) + QStringLiteral("</td></tr>\r\n");
    // The table is wrapped around the rows only at the end, so a person without shown parents
    // leaves no empty table.
    return rows.isEmpty() ? QString() : Line(QStringLiteral("<table>")) + rows + Line(QStringLiteral("</table>"));
}

// Writes one section for each family to be shown, in date order. The children, events and note are
// built before the heading, because both the choice of heading and the decision to leave the
// family out depend on which of them are empty.
QString BuildFamilies(const ExportOptionsType& job, const CPerson& person, CSourceNoteList* endnotes)
{
    const CFamilies* own = person.GetOwnFamilies();
    if (!own)
        return QString();
    const CLanguage language = GetFramedLanguage();
    // The families are sorted in a list of their own, so the order in the person's record stays as
    // it is. Null entries are dropped here because the loop below dereferences each one.
    CFamilies families;
    for (CFamily* family : *own)
        if (family)
            families.Add(family);
    families.SortByDate();
    QString html;
    for (const CFamily* family : families) {
        if (!IsFramedFamilyShown(person, *family))
            continue;
        const CPerson* partner = person.GetOtherPartner(family);
        const QString partnerText = partner ? BuildPersonLinkWithYears(job, partner) : QStringLiteral(" ?");
        // "Children with" heads only children that are listed.
        const QString children = BuildChildrenTable(family, job.Quality);
        // An empty result means that no event was chosen, and in that case no source reference was
        // made either. A family skipped below therefore leaves no endnote without a place that
        // cites it.
        const QString events = BuildEventsTable(job, family->GetEvents(), endnotes, true);
        const QString note =
            job.IncludeNotes ? BuildNoteParagraph(family->GetNote(), job.IncludeConfidentialNotes) : QString();
        // A family without a partner heads nothing when nothing of it is listed.
        if (!partner && children.isEmpty() && events.isEmpty() && note.isEmpty())
            continue;
        // The heading follows what is known of the couple. A marriage or divorce decides first,
        // even if the event itself is not chosen for the page; then listed children; a family with
        // neither gets the last word. A couple with two listed children and no marriage thus gets
        // word 45.
        const int32_t word = family->HasEvent(MarriageEvent) || family->HasEvent(DivorceEvent) ? 116
                             : !children.isEmpty()                                             ? 45
                                                                                               : 156;
        html += kEol;
        html += Line(QStringLiteral("<hr/>"));
        html += Line(QStringLiteral("<h2>") + language.FormatWord(word, partnerText) + QStringLiteral("</h2>"));
        html += events;
        html += children;
        html += note;
    }
    return html;
}

// The position in the list gives the number: the first citation, k = 0, gets the id Source1 and
// the label [1]. The list must therefore be complete and keep its order when this is called.
QString BuildSources(const ExportOptionsType& job, const CSourceNoteList& endnotes)
{
    QString html = kEol + Line(QStringLiteral("<hr/>")) +
                   Line(QStringLiteral("<h2>") + GetFramedLanguage().GetWord(185) + QStringLiteral("</h2>")) +
                   Line(QStringLiteral("<table>"));
    for (uint32_t k = 0; k < endnotes.GetCount(); ++k) {
        const QString n = QString::number(k + 1);
        const CSourceCitation citation = endnotes.GetCitation(int(k));
        // A blank row separates two sources, so none is written before the first.
        if (k > 0)
            html += Line(QStringLiteral("<tr><td>&nbsp;</td><td>&nbsp;</td></tr>"));
        html += Line(QStringLiteral("<tr><td id='Source") + n + QStringLiteral("'>[") + n + QStringLiteral("]</td><td>") +
                     EscapeHtml(citation.GetFullText()) + QStringLiteral("</td></tr>"));
        // The note goes in a second row under the source text, with its first cell empty to line
        // up below the text and not the number. Confidential note text is not asked for, whatever
        // the job's options for other notes say.
        if (job.IncludeSourceCitations)
            html += Line(QStringLiteral("<tr><td></td><td><i>") + BuildNoteLines(citation.GetNote(), false) +
                         QStringLiteral("</i></td></tr>"));
    }
    return html + Line(QStringLiteral("</table>"));
}

// The document rows; false when the user chose Cancel after a failed copy.
bool BuildDocuments(CHTMLExport& site, const CPerson& person, QString& html)
{
    // Without this test the heading would stand over an empty table.
    if (!CSiteDocuments::AnyDocument(person.GetMultimedias()))
        return true;
    html += kEol + Line(QStringLiteral("<hr/>")) +
            Line(QStringLiteral("<h2>") + GetFramedLanguage().GetWord(86) + QStringLiteral("</h2>")) +
            Line(QStringLiteral("<table>"));
    // A name the site uses itself is never overwritten: the document is
    // listed without a link, as one whose copy failed.
    const bool finished = site.GetDocuments().LinkAll(
        person.GetMultimedias(), GetHTMLOptions().OutputFolder, site.GetWrittenFiles(), IsFramedReservedName,
        [&html](const QString& title, const QString& link) {
            // Called with the title and link of a document. An empty link means there is no file
            // to point to, so the title stands alone in its row.
            if (link.isEmpty())
                html += Line(QStringLiteral("<tr><td>") + EscapeHtml(title) + QStringLiteral("</td></tr>"));
            else
                html += Line(QStringLiteral("<tr><td><a href='") + EscapeHtml(link) +
                             QStringLiteral("' target='_new'>") + EscapeHtml(title) + QStringLiteral("</a></td></tr>"));
        });
    // The table in html is still open at this point. That does no harm, because WritePersonPage
    // then returns without writing the page.
    if (!finished)
        return false;
    html += Line(QStringLiteral("</table>"));
    return true;
}

} // namespace

// The partner may be null here, as for a family with one known parent; the decision for that case
// lies in IsFamilyShown.
bool IsFramedFamilyShown(const CPerson& person, const CFamily& family)
{
    return IsFamilyShown(person.GetOtherPartner(&family), GetHTMLOptions().ShowExcludedRelatives);
}

bool ExportPicture(CHTMLExport& site, CMultimedia& picture, const QString& key, ExportedPictureType& out)
{
    // The built-in picture has no file, and neither has a stored path that
    // leads out of the picture folder.
    const QString path = picture.GetFullPath();
    if (picture.m_nBuiltInBitmap != 0 || path.isEmpty())
        return false;
    QString* known = nullptr;
    // The set maps the file path to the key of the first export. A photo shared by two persons is
    // written for the first, and the second page points to the same file, whatever key it passed
    // in. The size is kept in a separate map under the same path.
    if (site.GetPictureSet().Lookup(path, known) && known) {
        // Exported before in this run: the names and size it got then.
        out.Name = u'p' + *known + QStringLiteral(".jpg");
        out.FullName = u'p' + *known + QStringLiteral("o.jpg");
        const QSize size = site.GetPictureSizes().value(path);
        out.Width = uint32_t(size.width());
        out.Height = uint32_t(size.height());
        return true;
    }
    const HTMLOptionsType& options = GetHTMLOptions();
    const PictureSizeType largest = LargestPhotoSize();
    // The thumbnail loaded here is released however the writing ends.
    ThumbnailRelease release{picture};
    {
        CImageDC dc(1, 1);
        // When originals are exported too, the picture is loaded without the size limit, because
        // the one loaded image is saved twice below: once reduced to the limit and once at its own
        // size. The drawing context is needed for loading only and ends with this block.
        picture.LoadThumbnail(&dc, options.ExportOriginalPhotos ? PictureSizeType{0, 0} : largest);
    }
    site.GetPictureSet().Insert(path, new QString(key));
    out.Name = u'p' + key + QStringLiteral(".jpg");
    out.FullName = u'p' + key + QStringLiteral("o.jpg");
    const uint32_t quality = uint32_t(options.PhotoQuality);
    // A picture changes the folder only when its bytes are written.
    const QString& folder = options.OutputFolder;
    const auto change = [&folder] { BeforeSiteChange(folder); };
    // The size returned is that of the saved picture, not the limit. It goes into the img tag and
    // into the map for later uses of the same file.
    const PictureSizeType size =
        picture.SaveThumbnailAsJpeg(folder + u'\\' + out.Name, quality, largest, change);
    out.Width = size.nWidth;
    out.Height = size.nHeight;
    site.GetPictureSizes().insert(path, QSize(int(size.nWidth), int(size.nHeight)));
    site.GetWrittenFiles().Insert(out.Name, nullptr);
    if (options.ExportOriginalPhotos) {
        // The same loaded image is saved again with its own size as the limit, so this must come
        // before the release at the end of the method.
        picture.SaveThumbnailAsJpeg(folder + u'\\' + out.FullName, quality, picture.GetThumbnailSize(), change);
        site.GetWrittenFiles().Insert(out.FullName, nullptr);
    }
    return true;
}

// Returns plain text, not HTML: MakeFramedMetaLines escapes it when it writes the page head. The
// chart and the person page share this text and differ only in the word that frames the name.
QString MakeFramedTitleText(const ExportOptionsType& job, const CPerson& person, int32_t word)
{
    const CLanguage language = GetFramedLanguage();
    const QString name = (g_diagramSettings.m_bShowTitle ? person.GetTitleAndName() : person.GetNameText()).ToString();
    QString title = language.FormatWord(word, name);
    const QString date = person.GetEventDateTextWithQuality(BirthEvent, job.Quality, language);
    const QString place = person.GetEventPlaceNameWithQuality(BirthEvent, job.Quality);
    // With a birth date the place simply follows it; with a place alone another word is used,
    // since word 34 is written to stand before a date. With neither, the title is just the name in
    // its phrase.
    if (!date.isEmpty()) {
        title += QStringLiteral(", ") + language.GetWord(34) + u' ' + date;
        if (!place.isEmpty())
            title += u' ' + place;
    } else if (!place.isEmpty()) {
        title += QStringLiteral(", ") + language.FormatWord(35, place);
    }
    return title;
}

// Each part is escaped here, and the caller must not escape the result again. Empty parts keep
// their comma, so a person without a birth place gives a list such as "Berg,Anna,".
QString MakeFramedKeywords(const ExportOptionsType& job, const CPerson& person)
{
    return EscapeHtml(person.GetSurnameText().ToString()) + u',' +
           EscapeHtml(person.GetGivenNamesRichText().ToString()) + u',' +
           EscapeHtml(person.GetEventPlaceNameWithQuality(BirthEvent, job.Quality));
}

// The title arrives as plain text and is escaped twice over separate uses, once for the
// description and once for the title element, while the keywords arrive escaped. The head element
// stays open, so the caller can add to it and has to close it.
QString MakeFramedMetaLines(const ExportOptionsType& job, const CPerson& person, const QString& title)
{
    return QStringLiteral("<meta name='description' content='") + EscapeHtml(title) + QStringLiteral("'/>\r\n") +
           QStringLiteral("<meta name='keywords' content='") + MakeFramedKeywords(job, person) +
           QStringLiteral("'/>\r\n") + QStringLiteral("<meta name='author' content='") +
           EscapeHtml(job.Submitter.GetName()) + QStringLiteral("'/>\r\n") + QStringLiteral("<title>") +
           EscapeHtml(title) + QStringLiteral("</title>\r\n");
}

QString BuildShortParagraph(const CPerson& person)
{
    // Both sentences are collected as plain text and escaped together at the end, so nothing may
    // be added here that is already HTML.
    QString text;
    if (g_diagramSettings.m_bShowOccupation)
        text += TerminateSentence(person.GetOccupations());
    if (g_diagramSettings.m_bShowAge && !person.MayBeLiving())
        text += TerminateSentence(person.GetAgeText(false, GetFramedLanguage()));
    // Occupations are the user's text: escaped like every archive text.
    return text.isEmpty() ? QString() : Line(QStringLiteral("<p>") + EscapeHtml(text) + QStringLiteral("</p>"));
}

// Lists the chosen events by date, with the type name for a family's events and the participle for
// a person's own. An empty string means that no event was chosen, which BuildFamilies relies on
// when it decides whether to leave a family out.
QString BuildEventsTable(const ExportOptionsType& job, const CEvents& events, CSourceNoteList* endnotes,
                         bool typeNames)
{
    CEvents sorted;
    for (CEvent* event : events)
        if (IsEventChosen(job, event))
            sorted.Add(event);
    if (sorted.GetCount() == 0)
        return QString();
    sorted.Sort();
    const CLanguage language = GetFramedLanguage();
    // The note column is decided for the whole table before the first row. If one event out of
    // five has a note that may be shown, all five rows get the extra cell, and the columns stay
    // even.
    bool notes = false;
    if (job.IncludeEventNotes)
        for (const CEvent* event : sorted)
            if (!event->GetNote().IsEmpty(job.IncludeEventConfidentialNotes ? NoteBoth : NotePublic)) {
                notes = true;
                break;
            }
    QString html = Line(QStringLiteral("<p/>")) + Line(QStringLiteral("<table>"));
    for (CEvent* event : sorted) {
        // Own event types are the user's words: escaped.
        const QString name = typeNames ? event->GetTypeName(language) : event->GetParticiple(language);
        html += QStringLiteral("<tr valign='baseline'><th><span class='nowrap'>") + EscapeHtml(name) +
                QStringLiteral(":</span></th>");
        QString text;
        // The place name needs a link in this case, so date, place and cause of death are put
        // together piece by piece. The other branch takes them as one finished text and escapes it
        // as a whole.
        const CPlace* place = event->GetPlace();
        // The same test as the place list's, which writes the place's page.
        if (job.IncludePlaceNotes && place && place->GetNotePtr() && !place->GetNotePtr()->IsEmpty(NotePublic)) {
            text = EscapeHtml(event->GetDateText(language));
            const QString placeName = place->GetDisplayName();
            if (!text.isEmpty() && !placeName.isEmpty())
                text += u' ';
            if (!placeName.isEmpty())
                text += QStringLiteral("<a href='l") + place->m_strPageStem + QStringLiteral(".html' target='TopicFrame'>") +
                        MakeNonBreaking(EscapeHtml(placeName)) + QStringLiteral("</a>");
            if (event->GetType() == DeathEvent && !event->GetExtraText().isEmpty() &&
                g_diagramSettings.m_bShowCauseOfDeath) {
                // The separator is needed only when a date or place stands in front; a cause on
                // its own begins the text.
                if (!text.isEmpty())
                    text += QStringLiteral(". ");
                text += language.GetWord(42) + QStringLiteral(": ") + EscapeHtml(event->GetExtraText());
            }
        } else {
            text = EscapeHtml(g_diagramSettings.m_bShowCauseOfDeath ? event->GetDatePlaceCauseText(language)
                                                                    : event->GetDatePlaceText(language));
        }
        // An event with no date, place or cause gets no lone full stop. The source reference
        // follows the stop and is added even when the text is empty.
        if (!text.isEmpty())
            text += u'.';
        const QString reference = job.IncludeSources ? BuildSourceReference(job, event, endnotes) : QString();
        html += QStringLiteral("<td>") + text + reference + QStringLiteral("</td>");
        if (notes)
            html += QStringLiteral("<td>") + BuildNoteLines(event->GetNote(), job.IncludeEventConfidentialNotes) +
                    QStringLiteral("</td>");
        html += Line(QStringLiteral("</tr>"));
    }
    return html + Line(QStringLiteral("</table>"));
}

// The table is opened by the first child that is shown, so the result is empty when no child is,
// even if the family has children. BuildFamilies chooses its heading by that.
QString BuildChildrenTable(const CFamily* family, int32_t quality)
{
    if (!family)
        return QString();
    QString html;
    for (const CPerson* child : family->GetChildren()) {
        if (!IsShown(child))
            continue;
        if (html.isEmpty())
            html = Line(QStringLiteral("<p/>")) + Line(QStringLiteral("<table>")) +
                   Line(QStringLiteral("<tr><th>") + GetFramedLanguage().GetWord(44) + QStringLiteral(":</th></tr>"));
        // Only marked children have a page to link to. The others appear by name and years alone,
        // without the number that linked children carry.
        if (IsMarkedForExport(child))
            html += Line(QStringLiteral("<tr><td><a href='p") + child->m_strTransientText + QStringLiteral(".html'>") +
                         child->GetNumberNameWithYears(quality).ToHtml() + QStringLiteral("</a></td></tr>"));
        else
            html += Line(QStringLiteral("<tr><td>") + child->GetNameWithYears(quality).ToHtml() +
                         QStringLiteral("</td></tr>"));
    }
    return html.isEmpty() ? QString() : html + Line(QStringLiteral("</table>"));
}

// One line of the history for an event in a relative's life: relation word, link to the relative,
// a word for birth or death, then date and place. The links come as finished HTML, so only the
// texts around them are escaped. The source reference is added here, so the caller must not append
// its own.
QString BuildHistoryEntryText(const ExportOptionsType& job, const CPerson* principal, const CPerson* relative,
                              CEvent* event, CSourceNoteList* endnotes)
{
    if (!relative || !event)
        return QString();
    const CLanguage language = GetFramedLanguage();
    QString text = principal ? EscapeHtml(principal->GetRelationWord(language, relative)) : QString();
    text += u' ' + BuildPersonLink(relative) + u' ';
    if (event->GetType() == BirthEvent)
        text += language.GetWord(107) + u' ';
    else if (event->GetType() == DeathEvent)
        text += language.GetWord(83) + u' ';
    text += EscapeHtml(event->GetDatePlaceText(language));
    if (job.IncludeSources)
        text += BuildSourceReference(job, event, endnotes);
    return text;
}

QString BuildPersonalHistory(const ExportOptionsType& job, const CPerson* person, CSourceNoteList* endnotes)
{
    if (!person)
        return QString();
    const CLanguage language = GetFramedLanguage();
    std::vector<HistoryRowType> history;
    // The rows are collected before any heading is written, so a person without history gets no
    // section at all.
    if (!CollectHistoryRows(job, *person, true, GetHTMLOptions().ShowExcludedRelatives, language, history))
        return QString();
    QString html = kEol + Line(QStringLiteral("<hr/>")) +
                   Line(QStringLiteral("<h2>") + language.GetWord(161) + QStringLiteral("</h2>")) +
                   Line(QStringLiteral("<table>")) +
                   Line(QStringLiteral("<tr><th>") + language.GetWord(215) + QStringLiteral("</th><th>") +
                        language.GetWord(2) + QStringLiteral("</th><th>") + language.GetWord(94) +
                        QStringLiteral("</th></tr>"));
    QString rows;
    for (const HistoryRowType& row : history) {
        CEvent* event = row.event;
        QString text;
        const QString reference = job.IncludeSources ? BuildSourceReference(job, event, endnotes) : QString();
        // There are three kinds of row: an event of a relative, an event shared with a partner,
        // and an event of the person alone. The relative is tested first, so a row that had both
        // would be told as the relative's.
        if (row.relative) {
            text = BuildHistoryEntryText(job, person, row.relative, event, endnotes);
        } else if (row.partner) {
            text = EscapeHtml(event->GetTypeName(language) + u' ') + BuildPersonLink(row.partner) + u' ' +
                   EscapeHtml(event->GetDatePlaceText(language)) + reference;
        } else {
            text = EscapeHtml(event->GetTypeName(language) + u' ') + EscapeHtml(event->GetDatePlaceText(language)) +
                   reference;
        }
        rows += Line(QStringLiteral("<tr>"));
        rows += Line(QStringLiteral("<td>") + EscapeHtml(event->GetDate().FormatYearCompact(language)) +
                     QStringLiteral("</td>"));
        rows += Line(QStringLiteral("<td align='right'>") + MakeNonBreaking(EscapeHtml(row.age)) +
                     QStringLiteral("</td>"));
        rows += Line(QStringLiteral("<td>") + text + QStringLiteral("</td>"));
        rows += Line(QStringLiteral("</tr>"));
    }
    return html + rows + Line(QStringLiteral("</table>"));
}

// Gives the right-hand cell of the page with the pictures and their captions. Every picture takes
// two rows, and the whole cell is left out when no picture could be exported.
QString BuildPictureColumn(CHTMLExport& site, const CPerson& person)
{
    const HTMLOptionsType& options = GetHTMLOptions();
    if (!options.ExportPhotos)
        return QString();
    CMultimedias shown;
    // The option for the first photo goes before the one for all photos if both are set. Documents
    // are left out of the second choice because BuildDocuments lists them.
    if (options.ExportFirstPhoto) {
        if (CMultimedia* first = person.GetFirstPhoto())
            shown.Add(first);
    } else if (options.ExportAllPhotos) {
        for (CMultimedia* item : person.GetMultimedias())
            if (item && !item->IsDocument())
                shown.Add(item);
    }
    const CLanguage language = GetFramedLanguage();
    QString rows;
    for (uint32_t i = 0; i < shown.GetCount(); ++i) {
        CMultimedia& picture = *shown.GetAt(i);
        // The key is the person's stem and the index: for the stem 0000001f the third picture has
        // the key 0000001f2 and the file p0000001f2.jpg. The index also counts pictures that are
        // skipped, so no two pictures of a person get the same key.
        ExportedPictureType files;
        // The built-in picture has no file: no rows rather than an empty one.
        if (!ExportPicture(site, picture, person.m_strTransientText + QString::number(i), files))
            continue;
        QString cell;
        if (options.ExportOriginalPhotos)
            cell = QStringLiteral("<td width='") + QString::number(options.MaxPhotoWidth) + QStringLiteral("'><a href='") +
                   files.FullName + QStringLiteral("'><img src='") + files.Name + QStringLiteral("' width='") +
                   QString::number(files.Width) + QStringLiteral("' height='") + QString::number(files.Height) +
                   QStringLiteral("' alt=''/></a></td>");
        else
            cell = QStringLiteral("<td width='") + QString::number(options.MaxPhotoWidth) + QStringLiteral("px'><img src='") +
                   files.Name + QStringLiteral("' alt=''/></td>");
        // The blank row depends on rows already written and not on the index, so a skipped first
        // picture leaves no gap at the top.
        if (!rows.isEmpty())
            rows += Line(QStringLiteral("<tr><td>&nbsp;</td></tr>"));
        rows += Line(QStringLiteral("<tr>") + cell + QStringLiteral("</tr>"));
        // The text is put into a temporary note so that BuildNoteLines can format it like the
        // notes elsewhere on the page.
        CNote caption;
        caption.SetText(NotePublic, picture.GetDateAndNoteText(language));
        rows += Line(QStringLiteral("<tr><td>") + BuildNoteLines(caption, false) + QStringLiteral("</td></tr>"));
    }
    if (rows.isEmpty())
        return QString();
    return kEol + kEol + Line(QStringLiteral("<td>")) + Line(QStringLiteral("<table>")) + rows +
           Line(QStringLiteral("</table>")) + Line(QStringLiteral("</td>"));
}

// Tells whether a document copied into the site folder may not have this name. It has to cover the
// names of all pages and pictures the site makes, so a new kind of file needs an entry or a
// pattern here too.
bool IsFramedReservedName(const QString& name)
{
    // Names are compared in lower case because Windows file systems by default treat Style.css and
    // style.css as the same file.
    const QString lower = name.toLower();
    if (lower.isEmpty() || lower == u"." || lower == u"..")
        return true;
    static const QStringList fixed = {
        QStringLiteral("blank.html"),     QStringLiteral("divider.html"),      QStringLiteral("header.html"),
        QStringLiteral("personlist.html"), QStringLiteral("placelist.html"),  QStringLiteral("style.css"),
        QStringLiteral("style_ie6.css"),  QStringLiteral("style_ie7.css"),     QStringLiteral("iconmale.png"),
        QStringLiteral("iconfemale.png"), QStringLiteral("iconancestor.png"),  QStringLiteral("icondescendant.png"),
        QStringLiteral("gendex.txt"),     QStringLiteral("revision.txt"),
    };
    // The start page is compared apart from the fixed list because its name comes from a function
    // and is not a constant here.
    if (fixed.contains(lower) || lower == GetFramedStartPageName().toLower())
        return true;
    // The pages and pictures named after stems of eight hexadecimal digits.
    static const QRegularExpression pages(QStringLiteral("^[pal][0-9a-f]{8}\\.html$"));
    // Fits the names ExportPicture makes: p0000001f2.jpg from a person page, pp0000001f0.jpg from
    // a chart box, and either with an o before the extension for the original size. The digits
    // after the stem are the picture's index.
    static const QRegularExpression photos(QStringLiteral("^pp?[0-9a-f]{8}[0-9]+o?\\.jpg$"));
    return pages.match(lower).hasMatch() || photos.match(lower).hasMatch();
}

// Returns false only when the user cancels during the documents, and then the page is not written.
// A person without the export mark counts as done, so the caller goes on with the next one.
bool WritePersonPage(CHTMLExport& site, const ExportOptionsType& job, CPerson& person)
{
    if (!IsMarkedForExport(&person))
        return true;
    const HTMLOptionsType& options = GetHTMLOptions();
    const CLanguage language = GetFramedLanguage();
    CAVLTree& written = site.GetWrittenFiles();
    const QString stem = person.m_strTransientText;
    const QString title = MakeFramedTitleText(job, person, 163);

    QString page = GetPageHead() + MakeFramedMetaLines(job, person, title) + Line(QStringLiteral("</head>")) + kEol +
                   Line(QStringLiteral("<body class='topic'>")) + kEol;
    page += Line(QStringLiteral("<div class='tabs'>")) + Line(QStringLiteral("<table>")) + Line(QStringLiteral("<tr>")) +
            Line(QStringLiteral("<td class='active'>") + language.GetWord(162) + QStringLiteral("</td>"));
    // The text stops inside the href, right after the letter a. The branches complete it with the
    // common chart's eight zeros or with the person's own stem, and both jump to the root box.
    const QString chartTab = QStringLiteral("<td class='inactive'><a class='inactive' href='a");
    if (options.PedigreeChart == 1)
        page += Line(chartTab + QStringLiteral("00000000.html#root'>") + language.GetWord(157) + QStringLiteral("</a></td>"));
    else if (options.PedigreeChart == 2 && WritesPersonPedigreeChart(person))
        page += Line(chartTab + stem + QStringLiteral(".html#root'>") + language.GetWord(157) + QStringLiteral("</a></td>"));
    page += Line(QStringLiteral("<td class='none'></td>")) + Line(QStringLiteral("</tr>")) +
            Line(QStringLiteral("</table>")) + Line(QStringLiteral("</div>")) + kEol;
    page += Line(QStringLiteral("<div class='contents'>")) + Line(QStringLiteral("<div class='topic'>")) +
            Line(QStringLiteral("<div class='record'>")) + Line(QStringLiteral("<table>")) +
            Line(QStringLiteral("<tr style='vertical-align:top'>")) + Line(QStringLiteral("<td>"));
    page += Line(QStringLiteral("<h1>") +
                 (g_diagramSettings.m_bShowTitle ? person.GetNumberTitleAndName() : person.GetNumberAndName()).ToHtml() +
                 QStringLiteral("</h1>"));
    page += BuildShortParagraph(person);
    page += BuildParents(job, person);
    // Every section that cites a source gets this same list, so the numbers run through the whole
    // page. The sections must be built in the order in which they are read, or the numbers would
    // jump about.
    CSourceNoteList endnotes;
    if (person.GetEvents().GetCount() > 0)
        page += BuildEventsTable(job, person.GetEvents(), &endnotes, false);
    page += BuildFamilies(job, person, &endnotes);
    if (job.IncludeNotes) {
        const QString note = BuildNoteParagraph(person.GetNote(), job.IncludeConfidentialNotes);
        if (!note.isEmpty())
            page += kEol + Line(QStringLiteral("<hr/>")) +
                    Line(QStringLiteral("<h2>") + language.GetWord(146) + QStringLiteral("</h2>")) + Line(note);
    }
    if (options.ShowPersonalHistory)
        page += BuildPersonalHistory(job, &person, &endnotes);
    // The documents are added straight to the page text. After a cancel that text is incomplete
    // and is dropped with the return.
    if (options.ExportDocuments && !BuildDocuments(site, person, page))
        return false;
    // This has to come after the events, families and history, which fill the list. Moved further
    // up, it would miss the sources cited below it.
    if (job.IncludeSources && endnotes.GetCount() > 0)
        page += BuildSources(job, endnotes);
    page += Line(QStringLiteral("</td>"));
    // The left cell has just been closed, so the pictures form a second cell in the same table
    // row.
    page += BuildPictureColumn(site, person);
    page += Line(QStringLiteral("</tr>")) + Line(QStringLiteral("</table>")) + Line(QStringLiteral("</div>")) +
            BuildPageFooter() + Line(QStringLiteral("</div>")) + Line(QStringLiteral("</div>")) +
            Line(QStringLiteral("</body>")) + Line(QStringLiteral("</html>"));
    WriteSiteTextFile(page, u'p' + stem + QStringLiteral(".html"), written);
    return true;
}

void InstallFramedPages()
{
    // The table is taken by reference, so the entries stay after this method ends. It must run
    // before a page is written through the table.
    FramedPageWritersType& writers = GetFramedPageWriters();
    writers.CommonPedigreeChart = WriteCommonPedigreeChart;
    writers.PersonPedigreeChart = WritePersonPedigreeChart;
    writers.PlaceList = WritePlaceList;
    writers.PersonPage = WritePersonPage;
}

} // namespace Tolvhus
