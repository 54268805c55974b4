// The pieces that the pages of the framed site are built from: every line
// without indentation, attributes in single quotes, empty elements in the
// XML form; archive texts escaped, never markup.
#pragma once

#include <QString>

namespace Tolvhus {

class CEvent;
class CLanguage;
class CNote;
class CPerson;
class CSourceNoteList;
struct ExportOptionsType;

// The site's language (option Language).
CLanguage GetFramedLanguage();

// The text without its leading blanks (tabs stay).
QString StripLeadingBlanks(const QString& text);
// Content type, generator and viewport.
QString GetMetaLines();
// The style sheet and the two sheets of old browsers in conditional comments.
QString GetStyleSheetLinks();
// The document type, html, head, meta and style lines of an ordinary page.
QString GetPageHead();
// The link back to the start page and the footer of a topic page.
QString BuildPageFooter();
// The note's lines, the first one as it is, each further one after "<br/>";
// in a paragraph, or with a spacer below a note of several lines.
QString BuildNoteParagraph(const CNote& note, bool withConfidential);
QString BuildNoteLines(const CNote& note, bool withConfidential);
// One line escaped, with its web and mail addresses as links.
QString LinkifyText(const QString& line);
// The person's number, title and name, linked to its page when exported.
QString BuildPersonLink(const CPerson* person);
QString BuildPersonLinkWithYears(const ExportOptionsType& job, const CPerson* person);
// " <a href='#Source<n>' title='...'>[n]</a>", the event entered into the
// page's endnotes; empty without a list or number.
QString BuildSourceReference(const ExportOptionsType& job, CEvent* event, CSourceNoteList* endnotes);
// The text and ". ", or empty.
QString TerminateSentence(const QString& text);
// A table's rows, or one row of one empty cell where there are none (a
// table without rows is not valid XHTML).
QString TableRowsOrEmptyRow(const QString& rows);
// The file name of the start page: the last component of the option
// StartPage ("default.html" when that leaves nothing).
QString GetFramedStartPageName();

} // namespace Tolvhus
