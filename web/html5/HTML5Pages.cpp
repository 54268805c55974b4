// The start page, "blank.html", "persons.html", the style sheet, the script
// and the icons of the HTML5 site.
#include "web/html5/HTML5Site.h"

#include "app/Doc.h"
#include "app/controls/Pickers.h"
#include "foundation/HtmlText.h"
#include "foundation/Language.h"
#include "foundation/ResourceData.h"
#include "foundation/RichText.h"
#include "model/ExportOptions.h"
#include "model/Person.h"
#include "model/PersonNames.h"
#include "web/frames/WebIds.h"
#include "web/html5/HTML5Options.h"
#include "web/html5/Html5Ids.h"

namespace Tolvhus {

namespace {

// The stem must have been set on the person before any page name is made. A stem of "12" gives
// "p12.html", the same form that the chart boxes link to.
QString PersonPageName(const CPerson& person)
{
    return u'p' + person.m_strTransientText + QStringLiteral(".html");
}

// The lines of a TEXT template, each with its CR LF; bytes after the last
// CR are not used. Empty when the resource is missing.
template <typename F>
QString FillTemplate(uint32_t id, F&& fill)
{
    const ResourceBlockType block = LoadResourceBlock(id, MakeStringType(u"TEXT"));
    QString text;
    if (!block.m_pData)
        return text;
    const char* bytes = reinterpret_cast<const char*>(block.m_pData);
    uint32_t start = 0;
    // A line runs from start through the CR and the byte after it. In "ab\r\ncd\r\n" the CR at 2
    // gives end 4, the fill function gets "ab\r\n", and i becomes 3 so that the loop goes on at 4.
    // The minimum keeps end inside the block when a CR is its last byte.
    for (uint32_t i = 0; i < block.m_nSize; ++i) {
        if (bytes[i] != '\r')
            continue;
        const uint32_t end = std::min(i + 2, block.m_nSize);
        // Whatever the fill function returns takes the line's place, so an empty result removes
        // the line; the script relies on this to drop menu entries.
        text += fill(QString::fromLatin1(bytes + start, qsizetype(end - start)));
        start = end;
        i = end - 1;
    }
    return text;
}

// A value inside the script's string literal: escaped for the markup, and a
// backslash doubled for the literal.
QString ScriptValue(const QString& value, bool escape)
{
    // Escaping comes first and the doubling last, so the doubling covers the whole text that goes
    // into the literal: a\b becomes a\\b.
    QString text = escape ? EscapeHtml(value) : value;
    return text.replace(u'\\', QStringLiteral("\\\\"));
}

} // namespace

void WriteHtml5StartPage(CAVLTree& written, const CPersons& exportList)
{
    // Stays the target when there is no active person, even if the export list has entries, and
    // also when the active person is not exported and the list is empty.
    QString target = QStringLiteral("blank.html");
    if (const CPerson* active = GetActivePerson()) {
        // The active person's page exists only if he is exported; otherwise the first person in
        // the list stands in for him.
        if (active->HasMark(CPerson::MarkExport))
            target = PersonPageName(*active);
        else if (exportList.GetCount() > 0)
            target = PersonPageName(*exportList.GetAt(0));
    }
    // The page shows nothing itself and only sends the browser on. The onload attribute is in
    // single quotes because the address inside it is in double quotes.
    const QString page = QStringLiteral("<!DOCTYPE html>\r\n<html lang=\"") +
                         GetLanguageTag(GetHTML5Options().Language) +
                         QStringLiteral("\">\r\n  <head>\r\n    <meta charset=\"UTF-8\">\r\n"
                                        "    <title>Default</title>\r\n  </head>\r\n"
                                        "  <body onload='window.location=\"") +
                         target + QStringLiteral("\"'>\r\n  </body>\r\n</html>\r\n");
    WriteHtml5Page(page, GetHtml5StartPageName(), written);
}

// Has the frame and footer of the other pages but no content, and gives the start page somewhere
// to lead when no person fits.
void WriteHtml5BlankPage(const ExportOptionsType& job, CAVLTree& written)
{
    const QString page = MakeHtml5PageHeadPlain(job, QStringLiteral("Blank")) +
                         QStringLiteral("    <div class=\"scroll_area\">\r\n    <div class=\"topic\">\r\n") +
                         MakeHtml5Footer(job) + QStringLiteral("    </div>\r\n    </div>\r\n") + MakeHtml5PageEnd();
    WriteHtml5Page(page, QStringLiteral("blank.html"), written);
}

void WriteHtml5PersonsPage(const ExportOptionsType& job, const CPersons& exportList, CAVLTree& written)
{
    QString rows;
    // Rows keep the order of the export list and are built just as in the groups of the list
    // pages, so a person looks the same in both.
    for (const CPerson* person : exportList)
        rows += MakeHtml5PersonRow(*person, GetListNameWithDates(*person, job.Quality).ToHtml());
    const QString page = MakeHtml5PageHeadPlain(job, GetHtml5Language().GetWord(164)) +
                         QStringLiteral("    <div class=\"scroll_area\">\r\n    <div class=\"topic\">\r\n\r\n"
                                        "      <div class=\"person_table\">\r\n") +
                         rows + QStringLiteral("      </div>\r\n") + MakeHtml5Footer(job) +
                         QStringLiteral("    </div>\r\n    </div>\r\n") + MakeHtml5PageEnd();
    WriteHtml5Page(page, QStringLiteral("persons.html"), written);
}

QString FillStyleSheetLine(const QString& line)
{
    // Lines without a placeholder skip the eighteen replacements below.
    if (!line.contains(u'$'))
        return line;
    QString text = line;
    const HTML5OptionsType& options = GetHTML5Options();
    const std::pair<const char*, const StylePartType*> parts[] = {
        {"Header", &options.Header}, {"Topic", &options.Topic}, {"Box", &options.Box}};
    for (const auto& [name, part] : parts) {
        // The leading $ and the part name belong to each placeholder, so "$HeaderLinkColor$"
        // cannot match inside "$HeaderVisitedLinkColor$".
        const QString prefix = u'$' + QLatin1String(name);
        ReplaceFirst(text, prefix + QStringLiteral("BackgroundColor$"), FormatHtmlColor(part->BackgroundColor));
        ReplaceFirst(text, prefix + QStringLiteral("TextColor$"), FormatHtmlColor(part->TextColor));
        ReplaceFirst(text, prefix + QStringLiteral("LinkColor$"), FormatHtmlColor(part->LinkColor));
        ReplaceFirst(text, prefix + QStringLiteral("VisitedLinkColor$"), FormatHtmlColor(part->VisitedLinkColor));
        ReplaceFirst(text, prefix + QStringLiteral("ActiveLinkColor$"), FormatHtmlColor(part->ActiveLinkColor));
        ReplaceFirst(text, prefix + QStringLiteral("FontFamily$"), part->GetFontFamily());
    }
    return text;
}

void WriteHtml5StyleSheet(CAVLTree& written)
{
    WriteHtml5Text(FillTemplate(IDR_HTML5_STYLE_TEMPLATE, FillStyleSheetLine), QStringLiteral("style.css"), written);
}

// The first placeholder found decides the whole line, and each branch returns at once. A site
// title that happens to contain "$Photos$" is therefore kept as text and not filled again. An
// empty result removes the line from the script.
QString FillScriptLine(const QString& line, bool places, bool occupations, bool causesOfDeath, bool photos)
{
    if (!line.contains(u'$'))
        return line;
    const HTML5OptionsType& options = GetHTML5Options();
    const CLanguage language = GetHtml5Language();
    QString text = line;
    // Fills one menu line with its word, or returns an empty text so that the entry for a page
    // that is not shown disappears.
    const auto word = [&](const char* placeholder, int32_t number, bool shown) {
        if (!shown)
            return QString();
        ReplaceFirst(text, QLatin1String(placeholder), ScriptValue(language.GetWord(number), false));
        return text;
    };
    if (text.contains(QStringLiteral("$Title$"))) {
        ReplaceFirst(text, QStringLiteral("$Title$"), ScriptValue(options.Title, true));
        return text;
    }
    if (text.contains(QStringLiteral("$HomePage$"))) {
        // Without a home page address the whole line goes, its label included.
        if (options.HomePage.isEmpty())
            return QString();
        ReplaceFirst(text, QStringLiteral("$HomePage$"), ScriptValue(options.HomePage, true));
        ReplaceFirst(text, QStringLiteral("$Home$"), ScriptValue(language.GetWord(104), false));
        return text;
    }
    if (text.contains(QStringLiteral("$StartPage$"))) {
        // The name comes from the same function that names the start page file, so the link and
        // the file agree.
        ReplaceFirst(text, QStringLiteral("$StartPage$"), ScriptValue(GetHtml5StartPageName(), true));
        return text;
    }
    // The entry for the persons page has no switch; the four entries below follow the flags passed
    // in.
    if (text.contains(QStringLiteral("$Persons$")))
        return word("$Persons$", 164, true);
    if (text.contains(QStringLiteral("$Places$")))
        return word("$Places$", 169, places);
    if (text.contains(QStringLiteral("$Occupations$")))
        return word("$Occupations$", 151, occupations);
    if (text.contains(QStringLiteral("$CausesOfDeath$")))
        return word("$CausesOfDeath$", 43, causesOfDeath);
    if (text.contains(QStringLiteral("$Photos$")))
        return word("$Photos$", 167, photos);
    // A line with a $ that belongs to none of the placeholders passes through unchanged.
    return text;
}

// The flags take effect while the template is being filled, so the caller has to know which list
// pages exist before this call.
void WriteHtml5Script(CAVLTree& written, bool places, bool occupations, bool causesOfDeath, bool photos)
{
    const QString text = FillTemplate(IDR_HTML5_SCRIPT_TEMPLATE, [&](const QString& line) {
        return FillScriptLine(line, places, occupations, causesOfDeath, photos);
    });
    WriteHtml5Text(text, QStringLiteral("script.js"), written);
}

void WriteHtml5Icons(CAVLTree& written)
{
    const std::pair<uint32_t, const char*> icons[] = {
        {IDR_HTML5_ICON_NONE, "icon_none.png"},         {IDR_HTML5_ICON_LOGO, "icon_logo.png"},
        {IDR_WEB_ICON_MALE, "icon_male.png"},           {IDR_WEB_ICON_FEMALE, "icon_female.png"},
        {IDR_WEB_ICON_ANCESTOR, "icon_ancestor.png"}, {IDR_WEB_ICON_DESCENDANT, "icon_descendant.png"}};
    for (const auto& [id, name] : icons) {
        const ResourceBlockType block = LoadResourceBlock(id, MakeStringType(u"PNG"));
        // An icon whose resource is not found is skipped, and the remaining ones are still
        // written.
        if (block.m_pData)
            WriteHtml5Bytes(QByteArray(reinterpret_cast<const char*>(block.m_pData), qsizetype(block.m_nSize)),
                            QLatin1String(name), written);
    }
}

} // namespace Tolvhus
