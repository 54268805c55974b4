/*
 * Builds the HTML5 site in one run and holds the text and byte writers for its pages.
 * GenerateHTML5Site puts the options, lists, written-file set and picture map into one
 * Html5RunType and passes it to the writers found in GetHtml5PageWriters, where an empty slot is
 * skipped. Stems come first, then the optional cleaning, the common chart, the fixed pages, the
 * person pages and the lists. The script comes after the lists because it depends on which of them
 * were written. Cancelling skips the remaining steps, but EndSiteRun is still called.
 */
#include "web/html5/HTML5Site.h"

#include "app/Doc.h"
#include "foundation/Language.h"
#include "foundation/ProgressDialog.h"
#include "foundation/Resources.h"
#include "model/Collections.h"
#include "model/ExportOptions.h"
#include "model/Person.h"
#include "model/RelativesMemo.h"
#include "web/frames/SiteFiles.h"
#include "web/frames/WebIds.h"
#include "web/html5/HTML5Options.h"

namespace Tolvhus {

namespace {

// Frees the picture map's texts however the run ends.
struct PictureMapGuard {
    CAVLTree& map;
    ~PictureMapGuard()
    {
        CPointerArray<CAVLTree::CNode> nodes;
        map.GetNodes(nodes);
        for (CAVLTree::CNode* node : nodes) {
            delete static_cast<QString*>(node->m_pData);
            // Cleared so that no node still points at a deleted text while RemoveAll takes the
            // tree apart.
            node->m_pData = nullptr;
        }
        map.RemoveAll();
    }
};

} // namespace

bool Html5RunType::IsCancelled() const
{
    // A run without a progress dialog counts as not cancelled.
    return Progress && Progress->IsCancelled();
}

Html5PageWritersType& GetHtml5PageWriters()
{
    // One shared table for the whole program, returned by reference: installers fill its slots,
    // and the generator reads them at its next run.
    static Html5PageWritersType writers;
    return writers;
}

// Only a CR starts a new line here, so blanks before the first break stay, as do those inside a
// line: "  a\r\n    b c" becomes "  a\r\nb c". Only spaces are dropped; a tab ends the skipping.
QString StripHtml5Indentation(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool lineStart = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out += c;
            // The LF is taken together with its CR. Handled in its own pass it would reset
            // lineStart, and the indentation after it would survive.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                out += text.at(++i);
            lineStart = true;
            continue;
        }
        if (lineStart && c == u' ')
            continue;
        lineStart = false;
        out += c;
    }
    return out;
}

void WriteHtml5Page(const QString& text, const QString& name, CAVLTree& written)
{
    WriteHtml5Text(StripHtml5Indentation(text), name, written);
}

void WriteHtml5Text(const QString& text, const QString& name, CAVLTree& written)
{
    WriteSiteText(GetHTML5Options().OutputFolder, name, text, written, false);
}

void WriteHtml5Bytes(const QByteArray& bytes, const QString& name, CAVLTree& written)
{
    WriteSiteBytes(GetHTML5Options().OutputFolder, name, bytes, written);
}

bool CleanHtml5Folder(CProgressDialog* progress)
{
    return CleanSiteFolder(GetHTML5Options().OutputFolder, Html5FileListName(), progress);
}

QString GetHtml5StartPageName()
{
    const QString& given = GetHTML5Options().StartPage;
    // Either kind of slash separates. "site/index.html" gives cut 4 and the name "index.html";
    // without a slash cut is -1 and mid(0) keeps the whole text; "site/" leaves nothing and falls
    // back to the default.
    const qsizetype cut = std::max(given.lastIndexOf(u'/'), given.lastIndexOf(u'\\'));
    QString name = given.mid(cut + 1);
    if (name.isEmpty() || name == u"." || name == u"..")
        name = QStringLiteral("default.html");
    return name;
}

bool GenerateHTML5Site(CProgressDialog* progress, const ExportOptionsType* job, CPersons* persons,
                       CPlaces* places)
{
    if (!progress || !job || !persons || !places)
        return false;
    const HTML5OptionsType& options = GetHTML5Options();
    const Html5PageWritersType& writers = GetHtml5PageWriters();
    Html5RunType run;
    run.Progress = progress;
    run.Job = job;
    run.Options = &options;
    run.Persons = persons;
    run.Places = places;
    run.Written = NewWrittenFilesSet();
    run.PictureMap = NewAVLTree(false, false);
    // Declared after run, so it is destroyed before it, while the map that run owns still exists.
    PictureMapGuard pictures{*run.PictureMap};
    CAVLTree& written = *run.Written;

    // 1 to 3: the stems of every person and place.
    progress->SetStep(2, LoadResString(IDS_WEB_PREPARING_EXPORT));
    AssignPersonStems(*persons, false);
    progress->SetProgress(1);
    AssignPlaceStems(*places);
    progress->SetProgress(2);
    // 4 and 5: the cleaning, the run's first step. From here no page is
    // written after a cancel, and an error ends the run as a cancel does.
    CSiteRun siteRun(options.OutputFolder, Html5FileListName(), written, progress, [&] {
        if (options.CleanOutputFolder)
            CleanHtml5Folder(progress);
    });
    // The archive stays as it is while the pages are made.
    CRelativesMemo relatives;
    for (CPerson* person : *persons)
        if (person->HasMark(CPerson::MarkExport))
            run.ExportList.Add(person);
    // 6: the common chart; a refused chart ends the run.
    if (options.PedigreeChart == 1 && GetCurrentPerson() && writers.CommonChart) {
        if (writers.CommonChart(run))
            run.CommonChartWritten = true;
        else
            progress->OnCancel();
    }
    // 7 and 8: the fixed pages.
    if (!run.IsCancelled()) {
        WriteHtml5StartPage(written, run.ExportList);
        WriteHtml5BlankPage(*job, written);
    }
    if (!run.IsCancelled())
        WriteHtml5PersonsPage(*job, run.ExportList, written);
    // 9: a page (and a chart) per person.
    if (!run.IsCancelled()) {
        progress->SetStep(uint32_t(run.ExportList.GetCount()), LoadResString(IDS_WEB_WRITING_PAGES));
        uint32_t done = 0;
        for (CPerson* person : run.ExportList) {
            if (run.IsCancelled())
                break;
            // False means that a cancel came while the page was built, so neither the person's
            // chart nor the progress step follows. With the slot empty, the charts are still
            // written.
            if (writers.PersonPage && !writers.PersonPage(run, *person))
                break;
            if (options.PedigreeChart == 2 && writers.PersonChart)
                writers.PersonChart(run, *person);
            progress->SetProgress(++done);
        }
    }
    // 10 and 11: the lists.
    if (options.ShowPlacesList && !run.IsCancelled() && writers.PlacesPages)
        run.PlacesWritten = writers.PlacesPages(run);
    if (options.ShowOccupationsList && !run.IsCancelled() && writers.OccupationsPage)
        run.OccupationsWritten = writers.OccupationsPage(run);
    if (options.ShowCauseOfDeathsList && !run.IsCancelled() && writers.CausesOfDeathPage)
        run.CausesOfDeathWritten = writers.CausesOfDeathPage(run);
    if (options.ShowPhotosList && !run.IsCancelled() && writers.PhotoPages)
        run.PhotosWritten = writers.PhotoPages(run);
    // 12: style sheet, script and icons.
    if (!run.IsCancelled()) {
        WriteHtml5StyleSheet(written);
        WriteHtml5Script(written, run.PlacesWritten, run.OccupationsWritten, run.CausesOfDeathWritten,
                         run.PhotosWritten);
        WriteHtml5Icons(written);
    }
    // 13 (the guard frees the picture map's texts in every case) to 15.
    return EndSiteRun(!run.IsCancelled(), options.OutputFolder, Html5FileListName(), GetHtml5StartPageName(),
                      GetHtml5Language(), job->Quality, run.ExportList, written);
}

} // namespace Tolvhus
