/*
 * Builds strings of XHTML for the framed site's pages: head lines, footer, notes, person links and
 * source references. Each function returns its markup and leaves writing it to the caller. Note
 * texts pass line by line through LinkifyText, which escapes them and turns addresses into links,
 * while person names become links only for exported persons. Language and start page come from the
 * record of GetHTMLOptions(), so that must be filled before pages are built.
 */
#include "web/frames/FramedFragments.h"

#include "app/DiagramSettings.h"
#include "foundation/HtmlText.h"
#include "foundation/Language.h"
#include "foundation/RichText.h"
#include "foundation/Strings.h"
#include "foundation/Version.h"
#include "model/Event.h"
#include "model/ExportOptions.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Source.h"
#include "web/frames/FramedOptions.h"

namespace Tolvhus {

namespace {

QString LinkedText(const CPerson* person, const CText& text)
{
    // Only a marked person gets a link, since only then is a page expected behind it. The
    // transient text is part of the file name, so it must be set before links are built: "12"
    // gives p12.html.
    if (person->HasMark(CPerson::MarkExport))
        return QStringLiteral("<a href='p") + person->m_strTransientText + QStringLiteral(".html'>") + text.ToHtml() +
               QStringLiteral("</a>");
    return text.ToHtml();
}

// An address as markup: the five markup characters as entities (the tilde
// stays as written).
QString EscapeAddress(const QString& address)
{
    // Undoes the tilde entity only. An address that itself contains "&#126;" is not altered,
    // because its ampersand has already become "&amp;".
    return EscapeHtml(address).replace(QStringLiteral("&#126;"), QStringLiteral("~"));
}

QString JoinedNoteLines(const CNote& note, bool withConfidential, int32_t& count)
{
    const CStrings lines = note.GetLines(withConfidential ? 2 : 0);
    // The line count goes back separately because the joined text no longer tells a break between
    // lines from other content.
    count = lines.GetCount();
    QString text;
    for (int32_t i = 0; i < lines.GetCount(); ++i) {
        if (i > 0)
            text += QStringLiteral("<br/>");
        text += LinkifyText(lines.GetAt(i));
    }
    return text;
}

} // namespace

CLanguage GetFramedLanguage()
{
    return CLanguage(GetHTMLOptions().Language);
}

QString StripLeadingBlanks(const QString& text)
{
    // Only the space character is skipped; a text of nothing but spaces gives an empty string.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return text.mid(i);
}

QString GetMetaLines()
{
    return QStringLiteral("<meta http-equiv='content-type' content='text/html;charset=utf-8'/>\r\n"
                          "<meta name='generator' content='") +
           EscapeHtml(GetProductNameAndVersion()) +
           QStringLiteral("'/>\r\n<meta name='viewport' content='width=device-width, initial-scale=1'/>\r\n");
}

QString GetStyleSheetLinks()
{
    // The conditional sheets come after style.css so that their rules win over equally specific
    // ones there.
    return QStringLiteral("<link rel='stylesheet' type='text/css' href='style.css'/>\r\n"
                          "<!--[if IE 6]>\r\n"
                          "<link rel='stylesheet' type='text/css' href='style_ie6.css'/>\r\n"
                          "<![endif]-->\r\n"
                          "<!--[if IE 7]>\r\n"
                          "<link rel='stylesheet' type='text/css' href='style_ie7.css'/>\r\n"
                          "<![endif]-->\r\n");
}

QString GetPageHead()
{
    // Leaves the head element open: the caller adds the title and whatever else belongs there,
    // then closes it.
    return QStringLiteral("<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Transitional//EN' "
                          "'http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd'>\r\n"
                          "<html xmlns='http://www.w3.org/1999/xhtml'>\r\n<head>\r\n") +
           GetMetaLines() + GetStyleSheetLinks();
}

QString BuildPageFooter()
{
    const CLanguage language = GetFramedLanguage();
    // The target '_parent' makes the start page replace the whole frameset instead of loading
    // inside the topic frame. The body and html elements are left for the caller to close.
    return QStringLiteral("\r\n<div class='start_page'>\r\n<a href='") + EscapeHtml(GetFramedStartPageName()) +
           QStringLiteral("' target='_parent'>&lt;&lt; ") + language.GetWord(188) +
           QStringLiteral("</a>\r\n</div>\r\n\r\n<div class='footer'>\r\n") + language.GetWord(60) + u' ' +
           EscapeHtml(GetProductNameAndVersion()) + QStringLiteral("</div>\r\n");
}

QString BuildNoteParagraph(const CNote& note, bool withConfidential)
{
    int32_t count = 0;
    const QString text = JoinedNoteLines(note, withConfidential, count);
    // The test is on the joined text, not the line count: one empty line gives no paragraph, two
    // empty lines give one holding just a break.
    return text.isEmpty() ? QString() : QStringLiteral("<p>") + text + QStringLiteral("</p>");
}

QString BuildNoteLines(const CNote& note, bool withConfidential)
{
    int32_t count = 0;
    QString text = JoinedNoteLines(note, withConfidential, count);
    if (count > 1)
        text += QStringLiteral("<br/>&nbsp;");
    return text;
}

// Tries the schemes at each position; without a match one character is escaped and copied,
// otherwise everything up to the next space becomes a link. For "see mailto:x now" the match is at
// 4, prefix is 7 and end is 12, so the href is "mailto:x" and the visible text "x". A match is
// never empty, so the loop always advances.
QString LinkifyText(const QString& line)
{
    static const char* const schemes[] = {"http://", "https://", "mailto:"};
    QString out;
    qsizetype i = 0;
    while (i < line.size()) {
        qsizetype prefix = 0;
        for (const char* scheme : schemes) {
            const QLatin1String s(scheme);
            if (QStringView(line).mid(i).startsWith(s, Qt::CaseInsensitive)) {
                prefix = s.size();
                break;
            }
        }
        if (prefix == 0) {
            const QChar c = line.at(i++);
            switch (c.unicode()) {
            case u'"': out += QStringLiteral("&quot;"); break;
            case u'&': out += QStringLiteral("&amp;"); break;
            case u'<': out += QStringLiteral("&lt;"); break;
            case u'>': out += QStringLiteral("&gt;"); break;
            default:
                // Control characters other than the tab are dropped, as XML 1.0 forbids nearly all
                // of them. Surrogate halves lie above 0x20 and pass one after the other, so
                // characters outside the basic plane survive.
                if (c.unicode() >= 0x20 || c == u'\t')
                    out += c;
                break;
            }
            continue;
        }
        qsizetype end = line.indexOf(u' ', i);
        if (end < 0)
            end = line.size();
        const QString address = line.mid(i, end - i);
        // The address is escaped like any text: the browser follows the same
        // address, and nothing in it can end the attribute or start markup.
        out += QStringLiteral("<a href='") + EscapeAddress(address) + QStringLiteral("' target='_new'>") +
               EscapeAddress(address.mid(prefix)) + QStringLiteral("</a>");
        i = end;
    }
    return out;
}

QString BuildPersonLink(const CPerson* person)
{
    if (!person)
        return QString();
    // The diagram setting for titles governs the site's links too, here and in the variant with
    // years.
    return LinkedText(person, g_diagramSettings.m_bShowTitle ? person->GetNumberTitleAndName()
                                                             : person->GetNumberAndName());
}

QString BuildPersonLinkWithYears(const ExportOptionsType& job, const CPerson* person)
{
    if (!person)
        return QString();
    return LinkedText(person, g_diagramSettings.m_bShowTitle ? person->GetNumberTitleNameWithYears(job.Quality)
                                                             : person->GetNumberNameWithYears(job.Quality));
}

QString BuildSourceReference(const ExportOptionsType& job, CEvent* event, CSourceNoteList* endnotes)
{
    if (!endnotes)
        return QString();
    // Enters the event into the list as a side effect, so call this once per reference to be
    // printed. The number counts from 1 and the citations from 0: n = 3 links to #Source3 and
    // takes its title from GetCitation(2). The page must supply the matching anchors itself.
    const int n = endnotes->Add(event, job.IncludeSourceCitations);
    if (n <= 0)
        return QString();
    const QString number = QString::number(n);
    return QStringLiteral(" <a href='#Source") + number + QStringLiteral("' title='") +
           EscapeHtml(endnotes->GetCitation(n - 1).GetFullText()) + QStringLiteral("'>[") + number +
           QStringLiteral("]</a>");
}

QString TerminateSentence(const QString& text)
{
    return text.isEmpty() ? QString() : text + QStringLiteral(". ");
}

QString TableRowsOrEmptyRow(const QString& rows)
{
    return rows.isEmpty() ? QStringLiteral("<tr><td></td></tr>\r\n") : rows;
}

QString GetFramedStartPageName()
{
    const QString& given = GetHTMLOptions().StartPage;
    // Both separators count, whatever the platform: "a/b\c.html" cuts at 3 and leaves "c.html".
    // Without a separator both searches give -1, so the whole text is kept.
    const qsizetype cut = std::max(given.lastIndexOf(u'/'), given.lastIndexOf(u'\\'));
    QString name = given.mid(cut + 1);
    // "site/" leaves nothing, and "." and ".." name folders, so the default name stands in; the
    // option itself is not changed.
    if (name.isEmpty() || name == u"." || name == u"..")
        name = QStringLiteral("default.html");
    return name;
}

} // namespace Tolvhus
