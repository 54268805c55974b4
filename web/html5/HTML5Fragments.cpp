/*
 * Builds the HTML pieces from which the HTML5 site's pages are put together, and tests whether a
 * person has an exported ancestor. A page starts with MakeHtml5PageHead, which leaves the body
 * open, and closes with MakeHtml5PageEnd after its content and footer. Person links depend on the
 * export marks and on m_strTransientText, so both must be set before any fragment is made.
 * Language comes from the shared HTML5 options, while submitter, name quality and source choices
 * come from the job.
 */
#include "web/html5/HTML5Fragments.h"

#include "app/CatalogListCtrl.h"
#include "app/DiagramSettings.h"
#include "app/controls/Pickers.h"
#include "foundation/HtmlText.h"
#include "foundation/Language.h"
#include "foundation/RichText.h"
#include "foundation/Strings.h"
#include "foundation/Version.h"
#include "model/InstalledArchive.h"
#include "model/Event.h"
#include "model/ExportOptions.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Source.h"
#include "web/html5/HTML5Options.h"
#include "web/frames/SiteSelection.h"

#include <climits>

namespace Tolvhus {

namespace {

// Compared with CEvent::GetType to pick the word before the date in MakeHtml5RelativeEventText.
constexpr int32_t BirthEvent = 6;
constexpr int32_t DeathEvent = 17;

// Only a person marked for export gets a link, to "p" plus the transient text plus ".html"; anyone
// else appears as plain text, which avoids links to pages that are not exported.
QString LinkedText(const CPerson* person, const CText& text)
{
    if (IsMarkedForExport(person))
        return QStringLiteral("<a href='p") + person->m_strTransientText + QStringLiteral(".html'>") +
               text.ToHtml() + QStringLiteral("</a>");
    return text.ToHtml();
}

} // namespace

CLanguage GetHtml5Language()
{
    return CLanguage(GetHTML5Options().Language);
}

QString MakeHtml5PageHead(const ExportOptionsType& job, const QString& title, const CStrings& keywords,
                          const QString& styleBlock)
{
    QString head = QStringLiteral("<!DOCTYPE html>\r\n<html lang=\"") + GetLanguageTag(GetHTML5Options().Language) +
                   QStringLiteral("\">\r\n  <head>\r\n    <meta charset=\"UTF-8\">\r\n");
    head += QStringLiteral("    <meta name=\"generator\" content=\"") + GetProductNameAndVersion() +
            QStringLiteral("\">\r\n");
    head += QStringLiteral("    <meta name=\"author\" content=\"") + EscapeHtml(job.Submitter.GetName()) +
            QStringLiteral("\">\r\n");
    // Without keywords the whole meta line is left out. Keywords are escaped one by one and joined
    // by commas without blanks.
    if (keywords.GetCount() > 0) {
        QString joined;
        for (int32_t i = 0; i < keywords.GetCount(); ++i) {
            if (i > 0)
                joined += u',';
            joined += EscapeHtml(keywords.GetAt(i));
        }
        head += QStringLiteral("    <meta name=\"keywords\" content=\"") + joined + QStringLiteral("\">\r\n");
    }
    head += QStringLiteral("    <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
                           "    <link rel=\"icon\" href=\"icon_logo.png\">\r\n"
                           "    <link rel=\"stylesheet\" href=\"style.css\">\r\n");
    // Goes in unescaped, so it must be finished head markup with its own line ends. Standing after
    // the style.css link, its rules win over equally specific ones there.
    head += styleBlock;
    head += QStringLiteral("    <script src=\"script.js\"></script>\r\n    <title>") + EscapeHtml(title) +
            QStringLiteral("</title>\r\n  </head>\r\n  <body onload='onLoad()'>\r\n"
                           "    <div id=\"header\" class=\"header\"></div>\r\n");
    return head;
}

QString MakeHtml5PageHeadPlain(const ExportOptionsType& job, const QString& title)
{
    return MakeHtml5PageHead(job, title, CStrings(), QString());
}

QString MakeHtml5Footer(const ExportOptionsType&)
{
    return QStringLiteral("\r\n      <div class=\"footer\">\r\n        ") + GetHtml5Language().GetWord(60) + u' ' +
           GetProductNameAndVersion() + QStringLiteral("\r\n      </div>\r\n");
}

QString MakeHtml5PageEnd()
{
    return QStringLiteral("  </body>\r\n</html>\r\n");
}

// Breaks stand between paragraphs only, so three paragraphs give two breaks.
QString MakeHtml5NoteText(const CNote& note, bool withConfidential)
{
    const CArray<CText> paragraphs = note.GetParagraphs(withConfidential ? 2 : 0);
    QString html;
    for (uint32_t i = 0; i < paragraphs.GetCount(); ++i) {
        if (i > 0)
            html += QStringLiteral("<br>");
        html += MakeHtml5RichText(paragraphs.GetAt(i));
    }
    return html;
}

QString MakeHtml5NoteParagraph(const CNote& note, bool withConfidential)
{
    const QString text = MakeHtml5NoteText(note, withConfidential);
    // An empty note gives no empty paragraph element, so callers can append the result
    // unconditionally.
    return text.isEmpty() ? QString() : QStringLiteral("<p>") + text + QStringLiteral("</p>");
}

QString MakeHtml5PersonLink(const CPerson* person)
{
    if (!person)
        return QString();
    // The diagram settings decide here too whether titles are shown, so changing them also changes
    // the site's links.
    return LinkedText(person, g_diagramSettings.m_bShowTitle ? person->GetNumberTitleAndName()
                                                             : person->GetNumberAndName());
}

QString MakeHtml5PersonLinkWithYears(const ExportOptionsType& job, const CPerson* person)
{
    if (!person)
        return QString();
    return LinkedText(person, g_diagramSettings.m_bShowTitle ? person->GetNumberTitleNameWithYears(job.Quality)
                                                             : person->GetNumberNameWithYears(job.Quality));
}

// nameHtml is inserted as it is and must already be escaped by the caller.
QString MakeHtml5PersonRow(const CPerson& person, const QString& nameHtml)
{
    QString row = QStringLiteral("        <div>");
    if (g_bCatalogShowRelation) {
        // The main person shares the ancestor icon, and ancestor is tested before descendant, so a
        // person with both marks shows as ancestor. The icon_none element keeps the number of
        // cells equal in every row.
        if (&person == GetMainPerson() || person.HasMark(CPerson::MarkAncestorOfMain))
            row += QStringLiteral("<div class=\"icon_ancestor\"  ></div>");
        else if (person.HasMark(CPerson::MarkDescendantOfMain))
            row += QStringLiteral("<div class=\"icon_descendant\"></div>");
        else
            row += QStringLiteral("<div class=\"icon_none\"></div>");
    }
    if (g_bCatalogShowSex)
        row += person.GetSex() == CPerson::Woman ? QStringLiteral("<div class=\"icon_female\"></div>")
                                                 : QStringLiteral("<div class=\"icon_male\"  ></div>");
    if (IsMarkedForExport(&person))
        row += QStringLiteral("<div><a href=\"p") + person.m_strTransientText + QStringLiteral(".html\">&nbsp;") +
               nameHtml + QStringLiteral("</a></div>");
    else
        row += QStringLiteral("<div>&nbsp;") + nameHtml + QStringLiteral("</div>");
    return row + QStringLiteral("</div>\r\n");
}

QString MakeHtml5CitationMarker(const ExportOptionsType& job, CEvent* event, CSourceNoteList* sources)
{
    if (!sources)
        return QString();
    // Add returns a number counted from 1, or none at or below zero, while GetCitation counts from
    // 0: number 3 shows as [3] and takes its tooltip from citation 2.
    const int n = sources->Add(event, job.IncludeSourceCitations);
    if (n <= 0)
        return QString();
    const QString number = QString::number(n);
    return QStringLiteral(" <a href='#Source") + number + QStringLiteral("' title='") +
           EscapeHtml(sources->GetCitation(n - 1).GetFullText()) + QStringLiteral("'>[") + number +
           QStringLiteral("]</a>");
}

QString MakeHtml5RichText(const CText& text)
{
    QString html;
    for (const CTextItem& run : text.GetItems()) {
        // The run's own text serves as both address and label, escaped in both places.
        if (run.GetHyperlink(false))
            html += QStringLiteral("<a href=\"") + EscapeHtml(run.GetText()) + QStringLiteral("\">") +
                    EscapeHtml(run.GetText()) + QStringLiteral("</a>");
        else
            html += EscapeHtml(run.GetText());
    }
    return html;
}

QString MakeHtml5RelativeEventText(const ExportOptionsType& job, const CPerson* pagePerson,
                                   const CPerson* relative, CEvent* event, CSourceNoteList* sources)
{
    // Both the relative and the event are required; pagePerson may be null, which only drops the
    // relation word.
    if (!relative || !event)
        return QString();
    const CLanguage language = GetHtml5Language();
    QString text = pagePerson ? EscapeHtml(pagePerson->GetRelationWord(language, relative)) : QString();
    text += u' ' + MakeHtml5PersonLink(relative) + u' ';
    // Events of other types go straight from the name to the date and place.
    if (event->GetType() == BirthEvent)
        text += language.GetWord(107) + u' ';
    else if (event->GetType() == DeathEvent)
        text += language.GetWord(83) + u' ';
    text += EscapeHtml(event->GetDatePlaceText(language));
    // With sources switched off the marker call is skipped altogether, so the event is not added
    // to the source list either.
    if (job.IncludeSources)
        text += MakeHtml5CitationMarker(job, event, sources);
    return text;
}

// The person counts as well: someone marked for export gives true at once. Answers in m_known last
// from call to call, so export marks and parent links must not change while the object is in use.
// Those in m_thisQuery hold for one call only and are dropped here.
bool CExportedAncestors::Has(const CPerson* person)
{
    m_thisQuery.clear();
    int lowest = INT_MAX;
    return Walk(person, 0, lowest);
}

// Walks the parents depth first. Besides the answer it lowers lowest to the smallest depth of any
// open person it ran into, which tells the caller whether a negative answer rests on an unfinished
// walk.
bool CExportedAncestors::Walk(const CPerson* person, int depth, int& lowest)
{
    if (!person)
        return false;
    if (const auto known = m_known.constFind(person); known != m_known.cend())
        return known.value();
    if (const auto open = m_open.constFind(person); open != m_open.cend()) {
        // The person is among his own ancestors: this line ends here.
        lowest = std::min(lowest, open.value());
        return false;
    }
    if (m_thisQuery.contains(person))
        return false;
    if (IsMarkedForExport(person)) {
        m_known.insert(person, true);
        return true;
    }
    // Marks the person as being walked, with his depth, so that meeting him again further up ends
    // that line instead of recursing forever. The entry must go once both parents are done.
    m_open.insert(person, depth);
    // A separate minimum for this person's own parents; lowest may already carry a value from the
    // other parent's line.
    int low = INT_MAX;
    // An exported ancestor on the father's side settles the answer, and the mother's side is then
    // not walked.
    const bool found = Walk(person->GetFather(), depth + 1, low) || Walk(person->GetMother(), depth + 1, low);
    m_open.remove(person);
    // If A at depth 0 has father B, whose father is A again, B gets low 0, which is below his
    // depth 1, so his false goes to m_thisQuery. Back at A, low 0 is not below depth 0, and A's
    // answer goes to m_known.
    if (found || low >= depth)
        m_known.insert(person, found);
    else
        m_thisQuery.insert(person, false); // depends on a person still being walked
    lowest = std::min(lowest, low);
    return found;
}

// Starts with empty memory on each call. To ask about many persons, keep one CExportedAncestors
// and call Has, so that shared ancestors need not be walked anew.
bool HasExportedAncestor(const CPerson* person)
{
    CExportedAncestors test;
    return test.Has(person);
}

} // namespace Tolvhus
