/*
 * Produces one framed site per call of ExportSite. The run assigns the stems that name and link
 * the pages, then has the frameset, style sheets, icons, lists, header and person pages written,
 * partly by its own methods and partly through the function pointers of GetFramedPageWriters. The
 * members hold what the page writers share during a run: written files, picture keys and sizes,
 * chart depths and copied documents. A single flag carries a cancel or refusal past the remaining
 * steps to EndSiteRun, which gives the result. File output funnels through WriteSiteFile, which
 * hands the bytes to the shared site writer.
 */
#include "web/frames/HTMLExport.h"

#include "app/Doc.h"
#include "foundation/HtmlText.h"
#include "foundation/Language.h"
#include "foundation/ProgressDialog.h"
#include "foundation/ResourceData.h"
#include "foundation/Resources.h"
#include "foundation/RichText.h"
#include "model/Collections.h"
#include "model/ExportOptions.h"
#include "model/Person.h"
#include "model/PersonNames.h"
#include "model/Persons.h"
#include "model/RelativesMemo.h"
#include "web/frames/FramedFragments.h"
#include "web/frames/FramedOptions.h"
#include "web/frames/SiteFiles.h"
#include "web/frames/WebIds.h"

namespace Tolvhus {

namespace {

// Frees the picture keys however the run ends.
struct PictureSetGuard {
    // Held by reference, so the tree must outlive the guard.
    CAVLTree& set;
    // The nodes are collected first, then each text is deleted and its pointer cleared, and only
    // then are the nodes removed. Every m_pData must be null or a QString made with new.
    ~PictureSetGuard()
    {
        CPointerArray<CAVLTree::CNode> nodes;
        set.GetNodes(nodes);
        for (CAVLTree::CNode* node : nodes) {
            delete static_cast<QString*>(node->m_pData);
            node->m_pData = nullptr;
        }
        set.RemoveAll();
    }
};

// The common head, an empty title and the end of the head.
QString PageStart()
{
    return GetPageHead() + QStringLiteral("<title></title>\r\n</head>\r\n");
}

} // namespace

// Sets made here serve page writers called without ExportSite; a run replaces both with new ones.
CHTMLExport::CHTMLExport() : m_pWritten(NewAVLTree(false, true)), m_pPictures(NewAVLTree(false, true)) {}

// The guard dies at the end of the body, before the members are destroyed, so the tree still
// exists while its texts are freed. After a run its set is already empty and there is nothing left
// to free.
CHTMLExport::~CHTMLExport()
{
    PictureSetGuard pictures{*m_pPictures};
}

FramedPageWritersType& GetFramedPageWriters()
{
    // Made at the first call and shared by all exports, so writers can be installed in any order
    // of start-up, but before the run that needs them.
    static FramedPageWritersType writers;
    return writers;
}

// Without a progress dialog the answer is false, so such a run can end early only through a
// writer's refusal, a missing current person or an exception.
bool CHTMLExport::IsCancelled() const
{
    return m_pProgress && m_pProgress->IsCancelled();
}

// Once go is false it is never set back, so every later step is skipped while EndSiteRun is still
// called and told of it. An exception leaves past EndSiteRun, and the local objects do the
// cleaning up. The progress dialog may be null; the other three arguments may not.
bool CHTMLExport::ExportSite(const ExportOptionsType* job, CProgressDialog* progress, CPersons* persons,
                             CPlaces* places)
{
    // Returns before any member is touched, so the state of an earlier run stays as it was.
    if (!job || !persons || !places)
        return false;
    m_pProgress = progress;
    // Depths, sizes and documents belong to one run; entries left from the last one could describe
    // persons or pictures that have changed since.
    m_depths.clear();
    m_pictureSizes.clear();
    m_documents = CSiteDocuments();
    const HTMLOptionsType& options = GetHTMLOptions();
    const FramedPageWritersType& writers = GetFramedPageWriters();

    // The stems of the exported persons and of every place.
    if (progress)
        progress->SetStep(2, LoadResString(IDS_WEB_PREPARING_EXPORT));
    // Persons and places get their stems before the first page, because pages link to others that
    // are written later.
    AssignPersonStems(*persons, true);
    if (progress)
        progress->SetProgress(1);
    AssignPlaceStems(*places);
    if (progress)
        progress->SetProgress(2);

    m_pWritten = NewAVLTree(false, true);
    m_pPictures = NewAVLTree(false, true);
    // Must follow the replacement of the set, or it would refer to the tree just destroyed.
    // Declared before the CSiteRun, it is destroyed after it, on a return as well as on an
    // exception.
    PictureSetGuard pictures{*m_pPictures};
    // Taken after the new tree is in place; the reference stays valid for the whole run because
    // the member is not replaced again.
    CAVLTree& written = *m_pWritten;
    bool go = true;

    // 1: cleaning, the run's first step. From here no page is written after
    // a cancel, and an error ends the run as a cancel does.
    CSiteRun run(options.OutputFolder, FramedFileListName(), written, progress, [&] {
        if (options.CleanOutputFolder)
            DeleteSiteFiles(progress);
    });
    // The archive stays as it is while the pages are made.
    CRelativesMemo relatives;
    // 2: the common chart and the frameset.
    if (options.PedigreeChart == 1) {
        // With the common chart chosen, a missing current person stops the run like a refusal. A
        // null writer is no refusal: the frameset is still written.
        CPerson* current = GetCurrentPerson();
        if (!current || (writers.CommonPedigreeChart && !writers.CommonPedigreeChart(*this, *job, *current)))
            go = false;
        else if (IsCancelled())
            go = false;
        else
            WriteFrameset(written, persons);
    } else {
        WriteFrameset(written, persons);
    }
    // 3: style sheets, icons and the person list.
    if (IsCancelled())
        go = false;
    if (go) {
        WriteStyleSheet(written);
        // One rule goes into both files, so the text is made once.
        const QString oldBrowsers = QStringLiteral("table {border-collapse: collapse;}\r\n");
        WriteSiteTextFile(oldBrowsers, QStringLiteral("style_ie6.css"), written);
        WriteSiteTextFile(oldBrowsers, QStringLiteral("style_ie7.css"), written);
        WriteIconFiles(written);
        WritePersonList(written, *persons, job->Quality);
    }
    // 4: the place list and the place pages.
    if (IsCancelled())
        go = false;
    // A null writer skips this step without ending the run.
    if (go && writers.PlaceList)
        writers.PlaceList(*this, *job, *places, *persons);
    // 5: the header.
    if (IsCancelled())
        go = false;
    if (go)
        WriteHeaderPage(written);
    // 6: the person pages.
    if (IsCancelled())
        go = false;
    if (go) {
        const int64_t count = persons->GetCount();
        // The bar counts all persons of the list, also those without the export mark, so that it
        // matches the loop index.
        if (progress)
            progress->SetStep(uint32_t(count), LoadResString(IDS_WEB_WRITING_PAGES));
        for (int64_t i = 0; i < count; ++i) {
            if (IsCancelled()) {
                go = false;
                break;
            }
            // The entry is dereferenced without a test, so the list must hold no null pointers.
            CPerson* person = persons->GetAt(i);
            // Cancel after a failed document copy ends the whole run at once.
            if (writers.PersonPage && !writers.PersonPage(*this, *job, *person)) {
                go = false;
                break;
            }
            // The chart follows the same person's page and is called without a look at the export
            // mark.
            if (options.PedigreeChart == 2 && writers.PersonPedigreeChart)
                writers.PersonPedigreeChart(*this, *job, *person);
            // Asked again because a cancel can come while the page or chart is being made; the bar
            // then does not move on for this person.
            if (IsCancelled()) {
                go = false;
                break;
            }
            // The persons done so far: the bar is full after the last.
            if (progress)
                progress->SetProgress(uint32_t(i + 1));
        }
    }
    // 7 (the guard frees the picture keys in every case) and 8.
    return EndSiteRun(go, options.OutputFolder, FramedFileListName(), GetFramedStartPageName(), GetFramedLanguage(),
                      job->Quality, *persons, written);
}

// Needs the stems to be assigned already, as the name is built from them: stem "12" gives
// "p12.html".
QString GetFramedTopicPage(const CPersons* persons)
{
    const CPerson* active = GetActivePerson();
    // Without an active person the blank page is chosen at once; the list is searched only when
    // there is an active person who is not exported.
    if (!active || !persons)
        return QStringLiteral("blank.html");
    if (active->HasMark(CPerson::MarkExport))
        return u'p' + active->m_strTransientText + QStringLiteral(".html");
    for (const CPerson* person : *persons)
        if (person->HasMark(CPerson::MarkExport))
            return u'p' + person->m_strTransientText + QStringLiteral(".html");
    return QStringLiteral("blank.html");
}

// Does nothing for a null list. The outer frameset gives the header 50 pixels and the rest to an
// inner one with three columns: a CatalogWidth of 250 gives cols='250,8,*', where 8 is the
// divider. The frame name TopicFrame must stay the same as the link target in the person and place
// lists, or their links would open elsewhere.
void CHTMLExport::WriteFrameset(CAVLTree& written, const CPersons* persons)
{
    if (!persons)
        return;
    const HTMLOptionsType& options = GetHTMLOptions();
    // The frameset type has no border attribute: the frames themselves are
    // borderless.
    const QString start =
        QStringLiteral("<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Frameset//EN' "
                       "'http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd'>\r\n"
                       "<html xmlns='http://www.w3.org/1999/xhtml'>\r\n<head>\r\n") +
        GetMetaLines() + QStringLiteral("<title>") + EscapeHtml(options.Title) +
        QStringLiteral("</title>\r\n</head>\r\n<frameset rows='50,*'>\r\n"
                       "<frame src='header.html' scrolling='no' frameborder='0' marginwidth='0' marginheight='0'/>\r\n"
                       "<frameset cols='") +
        QString::number(options.CatalogWidth) +
        QStringLiteral(",8,*'>\r\n"
                       "<frame src='personlist.html' name='CatalogFrame' frameborder='0' marginwidth='0' "
                       "marginheight='0'/>\r\n"
                       "<frame src='divider.html' scrolling='no' noresize='noresize' frameborder='0' marginwidth='0' "
                       "marginheight='0'/>\r\n"
                       "<frame src='") +
        GetFramedTopicPage(persons) +
        QStringLiteral("' name='TopicFrame' frameborder='0'/>\r\n</frameset>\r\n</frameset>\r\n</html>\r\n");
    WriteSiteTextFile(start, GetFramedStartPageName(), written);
    // Written whatever page the topic frame starts with.
    WriteSiteTextFile(PageStart() + QStringLiteral("<body class='topic'>\r\n</body>\r\n</html>\r\n"),
                      QStringLiteral("blank.html"), written);
    WriteSiteTextFile(PageStart() + QStringLiteral("<body>\r\n<table style='width:100%'>\r\n"
                                                   "<tr><td class='divider_top'>&nbsp;</td></tr>\r\n"
                                                   "<tr><td class='divider_bottom'>&nbsp;</td></tr>\r\n"
                                                   "</table>\r\n</body>\r\n</html>\r\n"),
                      QStringLiteral("divider.html"), written);
}

void CHTMLExport::WriteHeaderPage(CAVLTree& written)
{
    const HTMLOptionsType& options = GetHTMLOptions();
    QString page = PageStart() + QStringLiteral("<body>\r\n<div class='header'>\r\n<table>\r\n<tr>\r\n"
                                                "<td class='title'>") +
                   EscapeHtml(options.Title) + QStringLiteral("</td>\r\n");
    // An empty home page leaves out the whole cell. The target _top makes the link replace the
    // entire frameset; otherwise the home page would open inside the narrow header frame.
    if (!options.HomePage.isEmpty())
        page += QStringLiteral("<td class='home'>\r\n<a href='") + EscapeHtml(options.HomePage) +
                QStringLiteral("' target='_top'>") + GetFramedLanguage().GetWord(104) +
                QStringLiteral("</a>\r\n</td>\r\n");
    page += QStringLiteral("</tr>\r\n</table>\r\n</div>\r\n</body>\r\n</html>\r\n");
    WriteSiteTextFile(page, QStringLiteral("header.html"), written);
}

// Rows follow the order of the list as passed in. The href must match the name the person page is
// written under, "p" with the stem. The tabs mirror those of placelist.html: the same two words,
// with the active side swapped and the link pointing the other way.
void CHTMLExport::WritePersonList(CAVLTree& written, const CPersons& persons, int32_t quality)
{
    const CLanguage language = GetFramedLanguage();
    QString rows;
    for (const CPerson* person : persons)
        if (person->HasMark(CPerson::MarkExport))
            rows += QStringLiteral("<tr><td><a href='p") + person->m_strTransientText +
                    QStringLiteral(".html' target='TopicFrame'>") +
                    GetListNameWithDates(*person, quality).ToHtml() + QStringLiteral("</a></td></tr>\r\n");
    const QString page =
        PageStart() + QStringLiteral("<body class='catalog'>\r\n<div class='tabs'>\r\n<table>\r\n<tr><td class='active'>") +
        language.GetWord(164) +
        QStringLiteral("</td><td class='inactive'><a class='inactive' href='placelist.html'>") + language.GetWord(169) +
        QStringLiteral("</a></td><td class='none'></td></tr>\r\n</table>\r\n</div>\r\n"
                       "<div class='contents'>\r\n<div class='catalog'>\r\n<table>\r\n") +
        TableRowsOrEmptyRow(rows) + QStringLiteral("</table>\r\n</div>\r\n</div>\r\n</body>\r\n</html>\r\n");
    WriteSiteTextFile(page, QStringLiteral("personlist.html"), written);
}

// A line without a dollar sign comes back unchanged, which spares most work. Otherwise the seven
// keys of each of the four parts are tried once per line, so a template line should not use the
// same key twice.
QString ReplaceStyleKeys(const QString& line)
{
    if (!line.contains(u'$'))
        return line;
    QString text = line;
    const HTMLOptionsType& options = GetHTMLOptions();
    const std::pair<const char*, const StylePartType*> parts[] = {
        {"Header", &options.Header}, {"Catalog", &options.Catalog}, {"Topic", &options.Topic}, {"Box", &options.Box}};
    for (const auto& [name, part] : parts) {
        // The part's name directly after the dollar sign keeps the keys apart: "$TopicLinkColor$"
        // does not occur inside "$TopicVisitedLinkColor$", so the order of the replacements does
        // not matter.
        const QString prefix = u'$' + QLatin1String(name);
        ReplaceFirst(text, prefix + QStringLiteral("BackgroundColor$"), FormatHtmlColor(part->BackgroundColor));
        ReplaceFirst(text, prefix + QStringLiteral("TextColor$"), FormatHtmlColor(part->TextColor));
        ReplaceFirst(text, prefix + QStringLiteral("LinkColor$"), FormatHtmlColor(part->LinkColor));
        ReplaceFirst(text, prefix + QStringLiteral("VisitedLinkColor$"), FormatHtmlColor(part->VisitedLinkColor));
        ReplaceFirst(text, prefix + QStringLiteral("ActiveLinkColor$"), FormatHtmlColor(part->ActiveLinkColor));
        ReplaceFirst(text, prefix + QStringLiteral("FontFamily$"), part->GetFontFamily());
        ReplaceFirst(text, prefix + QStringLiteral("FontSize$"), FormatPointSize(part->FontSize));
    }
    return text;
}

// Cuts the template into lines at each carriage return and passes them singly to ReplaceStyleKeys,
// since the keys are replaced per line. A line is added only when its carriage return is met, so
// the template has to end with a line break.
void CHTMLExport::WriteStyleSheet(CAVLTree& written)
{
    const ResourceBlockType block = LoadResourceBlock(IDR_FRAMED_STYLE_TEMPLATE, MakeStringType(u"TEXT"));
    // Without the template no style.css is written, and the run goes on.
    if (!block.m_pData)
        return;
    const char* bytes = reinterpret_cast<const char*>(block.m_pData);
    QString text;
    uint32_t start = 0;
    for (uint32_t i = 0; i < block.m_nSize; ++i) {
        if (bytes[i] != '\r')
            continue;
        // The line takes the byte after the carriage return with it, normally the line feed. The
        // limit matters when the carriage return is the very last byte.
        const uint32_t end = std::min(i + 2, block.m_nSize);
        text += ReplaceStyleKeys(QString::fromLatin1(bytes + start, qsizetype(end - start)));
        start = end;
        // The loop's own increment then lands on the next line's first byte. For "a\r\nb\r\n" the
        // return at 1 gives end 3, i becomes 2 and the loop goes on at 3.
        i = end - 1;
    }
    WriteSiteTextFile(text, QStringLiteral("style.css"), written);
}

bool WriteSiteFile(const QByteArray& bytes, const QString& name, CAVLTree& written)
{
    // Must be asked before the write, which records the name; afterwards the answer would always
    // be false.
    const bool isNew = !written.Contains(name);
    WriteSiteBytes(GetHTMLOptions().OutputFolder, name, bytes, written);
    return isNew;
}

bool WriteSiteTextFile(const QString& text, const QString& name, CAVLTree& written)
{
    return WriteSiteFile(text.toUtf8(), name, written);
}

bool DeleteSiteFiles(CProgressDialog* progress)
{
    // The list name has to be the one ExportSite gives to CSiteRun and EndSiteRun, so that
    // cleaning and writing go by the same list.
    return CleanSiteFolder(GetHTMLOptions().OutputFolder, FramedFileListName(), progress);
}

QString FormatGendexDate(const ExportOptionsType& job, const CEvent* event)
{
    return MakeGendexDate(job.Quality, event);
}

// The file names are fixed, as pages refer to the icons by them.
void WriteIconFiles(CAVLTree& written)
{
    const std::pair<uint32_t, const char*> icons[] = {{IDR_WEB_ICON_MALE, "iconmale.png"},
                                                      {IDR_WEB_ICON_FEMALE, "iconfemale.png"},
                                                      {IDR_WEB_ICON_ANCESTOR, "iconancestor.png"},
                                                      {IDR_WEB_ICON_DESCENDANT, "icondescendant.png"}};
    for (const auto& [id, name] : icons) {
        const ResourceBlockType block = LoadResourceBlock(id, MakeStringType(u"PNG"));
        // An icon whose resource cannot be loaded is passed over and the others are still written.
        // The QByteArray makes its own copy of the resource bytes.
        if (block.m_pData)
            WriteSiteFile(QByteArray(reinterpret_cast<const char*>(block.m_pData), qsizetype(block.m_nSize)),
                          QLatin1String(name), written);
    }
}

} // namespace Tolvhus
