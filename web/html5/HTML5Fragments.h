// The pieces that the pages of the HTML5 site share: the page head, footer
// and end, notes, person links and rows, the citation marker, rich text with
// links, a relative's birth or death line and the exported-ancestor test.
// Each returns a new text with CR LF line ends and the indentation the page
// writer strips; archive texts are escaped, never markup.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>

namespace Tolvhus {

class CEvent;
class CLanguage;
class CNote;
class CPerson;
class CSourceNoteList;
class CStrings;
class CText;
struct ExportOptionsType;

// The site's language (option Language).
CLanguage GetHtml5Language();

// From "<!DOCTYPE html>" to the empty header that the script fills.
QString MakeHtml5PageHead(const ExportOptionsType& job, const QString& title, const CStrings& keywords,
                          const QString& styleBlock);
QString MakeHtml5PageHeadPlain(const ExportOptionsType& job, const QString& title);
QString MakeHtml5Footer(const ExportOptionsType& job);
QString MakeHtml5PageEnd();

// The note's paragraphs (with the confidential text when asked), joined by
// "<br>"; a paragraph's links stay links.
QString MakeHtml5NoteText(const CNote& note, bool withConfidential);
// "<p>" + the note text + "</p>", or empty.
QString MakeHtml5NoteParagraph(const CNote& note, bool withConfidential);

// The person's number, title (by the diagram setting) and name, linked to
// its page when exported; empty for none.
QString MakeHtml5PersonLink(const CPerson* person);
QString MakeHtml5PersonLinkWithYears(const ExportOptionsType& job, const CPerson* person);
// One row of a person table: relation and sex icons by the catalog settings
// and the name cell.
QString MakeHtml5PersonRow(const CPerson& person, const QString& nameHtml);
// " <a href='#Source<n>' title='...'>[n]</a>" for the event's citation, the
// event entered into the page's source list; empty without a list or source.
QString MakeHtml5CitationMarker(const ExportOptionsType& job, CEvent* event, CSourceNoteList* sources);

// The runs escaped, link runs as links to their (escaped) address.
QString MakeHtml5RichText(const CText& text);
// "<relation word> <person link> [is born|dies] <date and place>[marker]".
QString MakeHtml5RelativeEventText(const ExportOptionsType& job, const CPerson* pagePerson,
                                   const CPerson* relative, CEvent* event, CSourceNoteList* sources);

// Whether the person or any of its ancestors carries the export mark. The
// answers are kept for the life of the object (one run), each person's
// parents are walked once, and a person among his own ancestors (a data
// error) ends that walk.
class CExportedAncestors {
public:
    bool Has(const CPerson* person);

private:
    bool Walk(const CPerson* person, int depth, int& lowest);
    QHash<const CPerson*, bool> m_known;
    QHash<const CPerson*, int> m_open;       // depth of the persons being walked
    QHash<const CPerson*, bool> m_thisQuery; // finished in the current question
};
bool HasExportedAncestor(const CPerson* person);

} // namespace Tolvhus
