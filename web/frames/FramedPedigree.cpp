/*
 * Builds the ancestor charts as HTML tables whose rowspans hold the tree together. Both chart
 * writers take the number of generations from the ancestor depth, share its answers through the
 * site's cache, and then join page head, box style and ChartBody. BuildPedigreeRows walks from the
 * person to father and mother, father first, and puts each generation in further columns to the
 * right. File names and links are made from m_strTransientText, so the stems and the export marks
 * must be set before a chart is built. The box height follows CountBoxLines, and BuildBoxLabel has
 * to write the same number of lines.
 */
#include "web/frames/FramedPedigree.h"

#include "app/DiagramSettings.h"
#include "diagrams/DiagramBox.h"
#include "foundation/HtmlText.h"
#include "foundation/Language.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/RichText.h"
#include "gedcom/GEDCOMStream.h"
#include "model/ExportOptions.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "web/frames/FramedFragments.h"
#include "web/frames/FramedOptions.h"
#include "web/frames/FramedPersonPage.h"
#include "web/frames/HTMLExport.h"
#include "web/frames/WebIds.h"
#include "web/frames/SiteSelection.h"

#include <QSet>

#include <algorithm>

namespace Tolvhus {

namespace {

// A complete chart has two to the power of its generations as rows: 10 generations make 1024 rows,
// 11 make 2048. Above this depth the user is asked first.
constexpr int32_t QuestionDepth = 10;
const QString kEol = QStringLiteral("\r\n");

// known holds finished answers, open the persons on the path being followed, who have no answer
// yet. An exported person with an unmarked father and an exported mother without exported parents
// gets 1 + max(0, 1) = 2.
int32_t Depth(const CPerson* person, QHash<const CPerson*, int32_t>& known, QSet<const CPerson*>& open)
{
    if (!IsMarkedForExport(person))
        return 0;
    if (const auto found = known.constFind(person); found != known.cend())
        return found.value();
    if (open.contains(person))
        return 0; // the person is among his own ancestors: this line ends here
    // The person has to be in open before the parents are asked; otherwise a loop in the family
    // data would recurse without end.
    open.insert(person);
    const int32_t depth = 1 + std::max(Depth(person->GetFather(), known, open), Depth(person->GetMother(), known, open));
    open.remove(person);
    known.insert(person, depth);
    return depth;
}

// The tab row of a chart page, with the chart's own tab active. linked is false for a person
// without the export mark, whose person page is not written, so the tab then shows plain text
// instead of a dead link.
QString Tabs(const CPerson& person, bool linked)
{
    const CLanguage language = GetFramedLanguage();
    const QString record = linked ? QStringLiteral("<td class='inactive'><a class='inactive' href='p") +
                                        person.m_strTransientText + QStringLiteral(".html'>") + language.GetWord(162) +
                                        QStringLiteral("</a></td>")
                                  : QStringLiteral("<td class='inactive'>") + language.GetWord(162) +
                                        QStringLiteral("</td>");
    return QStringLiteral("<div class='tabs'>\r\n<table>\r\n<tr>\r\n") + record + kEol +
           QStringLiteral("<td class='active'>") + language.GetWord(157) +
           QStringLiteral("</td>\r\n<td class='none'></td>\r\n</tr>\r\n</table>\r\n</div>\r\n\r\n");
}

QString ChartBody(CHTMLExport& site, const ExportOptionsType& job, const CPerson& person, int32_t generations)
{
    QString rows;
    // Reached with a depth of 0, when the person lacks the export mark, or with a generation limit
    // below 1.
    if (generations < 1) {
        // A table needs a row, and the person page's link names the root.
        rows = QStringLiteral("<tr><td><div class='no_box' id='root'></div></td></tr>\r\n");
    } else {
        bool rowOpen = false;
        rows = BuildPedigreeRows(site, job, &person, generations, 1, false, rowOpen, QString());
        // The root call returns nothing when the run is already cancelled.
        if (rows.isEmpty())
            rows = QStringLiteral("<tr><td></td></tr>\r\n");
    }
    return Tabs(person, IsMarkedForExport(&person)) +
           QStringLiteral("<div class='contents'>\r\n<div class='topic'>\r\n<div class='diagram'>\r\n<table>\r\n") + rows +
           QStringLiteral("</table>\r\n</div>\r\n") + BuildPageFooter() +
           QStringLiteral("</div>\r\n</div>\r\n</body>\r\n</html>\r\n");
}

} // namespace

int32_t GetIncludedAncestorDepth(const CPerson* person, QHash<const CPerson*, int32_t>* cache)
{
    QHash<const CPerson*, int32_t> local;
    QSet<const CPerson*> open;
    // Both operands are lvalues of the same type, so Depth gets a reference to the caller's cache
    // and not a copy, and its answers are still there for the next call. The set of open persons
    // starts empty for each call.
    return Depth(person, cache ? *cache : local, open);
}

int32_t CountBoxLines(const ExportOptionsType& job)
{
    const BoxEventLinesType events = GetBoxEventLines(job);
    // The first line is the name. Each switch counted here has its own line break in
    // BuildBoxLabel, so a new line in a box must be added in both places.
    return 1 + int32_t(events.birth) + int32_t(events.death) + int32_t(events.years) +
           int32_t(g_diagramSettings.m_bShowOccupation) + int32_t(g_diagramSettings.m_bShowAge);
}

QString BuildBoxStyleBlock(int32_t lines)
{
    // Each line takes 1.25em, with 0.5em to spare: one line gives 1.75em, five give 5 * 1.25 + 0.5
    // = 6.75em. The index is the line count less one.
    static const char* const heights[] = {"{line-height:1.25em;height:1.75em}", "{line-height:1.25em;height:3em}",
                                          "{line-height:1.25em;height:4.25em}", "{line-height:1.25em;height:5.5em}",
                                          "{line-height:1.25em;height:6.75em}"};
    const QString h = lines >= 1 && lines <= 5 ? QLatin1String(heights[lines - 1]) : QString();
    return QStringLiteral("<style type='text/css'>\r\ndiv.box") + h + QStringLiteral("\r\ndiv.box img ") + h +
           QStringLiteral("\r\ndiv.no_box") + h + QStringLiteral("\r\n</style>\r\n");
}

QString BuildBoxLabel(const ExportOptionsType& job, const CPerson& person)
{
    const DiagramSettingsType& settings = g_diagramSettings;
    const CLanguage language = GetFramedLanguage();
    // The reference number, title and occupations are the user's texts:
    // escaped like every archive text.
    QString name;
    if (settings.m_bShowReferenceNo && !person.GetReferenceNumber().isEmpty())
        name += EscapeHtml(person.GetReferenceNumber()) + u' ';
    if (settings.m_bShowTitle && !person.GetTitle().isEmpty())
        name += EscapeHtml(person.GetTitle()) + u' ';
    name += person.GetNameText().ToHtml();
    QString label = QStringLiteral("<a href='p") + person.m_strTransientText + QStringLiteral(".html'>") + name +
                    QStringLiteral("</a>");
    // The line breaks depend on the settings alone, not on whether the person has such a text. An
    // empty text leaves a blank line, and all boxes keep the height the style block fixed.
    const BoxEventLinesType events = GetBoxEventLines(job);
    if (events.birth)
        label += QStringLiteral("<br/>") + EscapeHtml(GetDiagramBirthText(&person, job.Quality, &language));
    if (events.death)
        label += QStringLiteral("<br/>") + EscapeHtml(GetDiagramDeathText(&person, job.Quality, &language));
    if (events.years)
        label += QStringLiteral("<br/>") + EscapeHtml(GetDiagramYearsText(&person, job.Quality, &language));
    if (settings.m_bShowOccupation)
        label += QStringLiteral("<br/>") + EscapeHtml(person.GetOccupations());
    if (settings.m_bShowAge) {
        label += QStringLiteral("<br/>");
        // The age of a person who may be living is left out, but the line break before it stays.
        if (!person.MayBeLiving())
            label += EscapeHtml(person.GetAgeText(false, language));
    }
    return label;
}

QString BuildBoxPictureCell(CHTMLExport& site, const CPerson* person)
{
    if (!person || !GetHTMLOptions().ExportPhotos || !g_diagramSettings.m_bShowPhoto)
        return QString();
    CMultimedia* picture = person->GetFirstPhoto();
    if (!picture)
        return QString();
    // The key starts with an extra p, so for the stem 0000001f a picture first exported here
    // becomes pp0000001f0.jpg and does not collide with the person page's p0000001f0.jpg. If the
    // picture was already exported in this run, files holds the names it got then.
    ExportedPictureType files;
    // ExportPicture releases the thumbnail it loaded; the built-in picture
    // has no file and gives no cell.
    if (!ExportPicture(site, *picture, u'p' + person->m_strTransientText + u'0', files))
        return QString();
    if (GetHTMLOptions().ExportOriginalPhotos)
        return QStringLiteral("<td><a href='") + files.FullName + QStringLiteral("'><img src='") + files.Name +
               QStringLiteral("' alt=''/></a></td>");
    return QStringLiteral("<td><img src='") + files.Name + QStringLiteral("' alt=''/></td>");
}

QString BuildPersonBox(CHTMLExport& site, const ExportOptionsType& job, const CPerson* person, int32_t generation)
{
    if (!person)
        return QString();
    QString sex;
    if (g_diagramSettings.m_bShowSex)
        sex = person->GetSex() != CPerson::Man ? QStringLiteral("<td class='iconfemale'></td>")
                                               : QStringLiteral("<td class='iconmale'></td>");
    // Only generation 1 carries the id, which is the target of the #root links from the person
    // pages and from other charts.
    return QStringLiteral("<div class='box' ") + (generation == 1 ? QStringLiteral(" id='root'") : QString()) +
           QStringLiteral("><table><tr>") + BuildBoxPictureCell(site, person) + sex + QStringLiteral("<td class='label'>") +
           BuildBoxLabel(job, *person) + QStringLiteral("</td></tr></table></div>");
}

// Each call fills the rows of one subtree. A person of the last generation takes two table rows,
// and every generation nearer the root spans twice as many. rowOpen is shared by the whole
// recursion: the father's cells continue the row his child began, while the mother starts a new
// one, because the last person on the father's side has closed it.
QString BuildPedigreeRows(CHTMLExport& site, const ExportOptionsType& job, const CPerson* person, int32_t G,
                          int32_t generation, bool fatherSide, bool& rowOpen, const QString& pendingCell)
{
    // Without a progress dialog the run cannot be cancelled: the chart is
    // built all the same.
    if (site.IsCancelled() || generation > G)
        return QString();
    // With G = 3 the root has n = 2 and spans 8 rows, a parent 4 and a grandparent 2. The short
    // span is half of that and splits the connector column at the middle of the box.
    const int32_t n = G - generation;
    const QString tall = QStringLiteral(" rowspan='") + QString::number(int64_t(1) << (n + 1)) + u'\'';
    const QString shortSpan = QStringLiteral(" rowspan='") + QString::number(int64_t(1) << n) + u'\'';
    const bool exported = IsMarkedForExport(person);
    QString rows;
    if (!rowOpen) {
        rows += QStringLiteral("<tr>\r\n");
        rowOpen = true;
    }
    QString ownPending;
    if (generation > 1) {
        // This is the lower half of the child's connector. It lies to the left of the mother's
        // cells and begins in the row where her part begins, so it must be the first cell of that
        // row.
        if (!pendingCell.isEmpty())
            rows += pendingCell + kEol;
        QString a, b, c;
        // The father's bracket is drawn with classes on the tall cell and the lower half, the
        // mother's on the tall cell and the upper half. A place without an exported person gets
        // the same cells without classes, so the columns still line up.
        if (exported && fatherSide) {
            a = QStringLiteral(" class='L0'");
            b = QStringLiteral(" class='L2'");
        } else if (exported) {
            a = QStringLiteral(" class='L1'");
            c = QStringLiteral(" class='L3'");
        }
        rows += QStringLiteral("<td") + tall + a + QStringLiteral("></td>\r\n");
        rows += QStringLiteral("<td") + shortSpan + c + QStringLiteral("></td>\r\n");
        // The lower half begins half a span further down, so it cannot be written in this row. It
        // is handed to the mother's call, or written in the second row below when this is the last
        // generation.
        ownPending = QStringLiteral("<td") + shortSpan + b + QStringLiteral("></td>");
    }
    if (exported)
        rows += QStringLiteral("<td") + tall + u'>' + BuildPersonBox(site, job, person, generation) +
                QStringLiteral("</td>\r\n");
    else
        rows += QStringLiteral("<td") + tall + QStringLiteral("><div class='no_box'></div></td>\r\n");
    // The walk goes on with null parents too: empty places must fill their rows, or the rowspans
    // to their left would not fit.
    if (generation < G) {
        rows += BuildPedigreeRows(site, job, person ? person->GetFather() : nullptr, G, generation + 1, true, rowOpen,
                                  QString());
        rows += BuildPedigreeRows(site, job, person ? person->GetMother() : nullptr, G, generation + 1, false, rowOpen,
                                  ownPending);
        return rows;
    }
    // The line goes on in the person's own chart, when this run writes it.
    QString link;
    if (person && GetHTMLOptions().PedigreeChart == 2 && WritesPersonPedigreeChart(*person))
        link = QStringLiteral("<a href='a") + person->m_strTransientText + QStringLiteral(".html#root'>&gt;&gt;</a>");
    rows += QStringLiteral("<td") + tall + u'>' + link + QStringLiteral("</td>\r\n<td>&nbsp;</td>\r\n</tr>\r\n");
    // The second of the two rows is opened and closed here, so rowOpen is false afterwards and the
    // next person begins a new row.
    rows += QStringLiteral("<tr>") + ownPending + QStringLiteral("<td>&nbsp;</td></tr>\r\n");
    rowOpen = false;
    return rows;
}

// The person page's tab, the link at a chart's edge and the chart writer all ask this one test, so
// a link to a person's chart is made only where the writer would write it.
bool WritesPersonPedigreeChart(const CPerson& person)
{
    return IsMarkedForExport(&person) && HasIncludedParent(&person);
}

bool WriteCommonPedigreeChart(CHTMLExport& site, const ExportOptionsType& job, CPerson& person)
{
    const int32_t depth = GetIncludedAncestorDepth(&person, &site.GetAncestorDepths());
    // The question comes before any rows are built. Only a clear yes goes on, and the chart then
    // has the full depth, without the generation limit of the personal charts.
    if (depth > QuestionDepth && AskYesNo(LoadResString(IDS_WEB_CHART_TOO_LARGE), AnswerNo) != AnswerYes)
        return false;
    const QString page = GetPageHead() + BuildBoxStyleBlock(CountBoxLines(job)) +
                         QStringLiteral("<title></title>\r\n</head>\r\n\r\n<body class='topic'>\r\n\r\n") +
                         ChartBody(site, job, person, depth);
    WriteSiteTextFile(page, QStringLiteral("a00000000.html"), site.GetWrittenFiles());
    return true;
}

void WritePersonPedigreeChart(CHTMLExport& site, const ExportOptionsType& job, CPerson& person)
{
    if (!WritesPersonPedigreeChart(person))
        return;
    // The smaller value wins: with a limit of 4 and a depth of 7 the chart stops at 4 generations,
    // and the persons at its edge who have their own chart get a link to it. The cache matters
    // here, since the charts of relatives ask for the same ancestors again.
    const int32_t generations = std::min(GetHTMLOptions().MaxPedigreeChartGenerations,
                                         GetIncludedAncestorDepth(&person, &site.GetAncestorDepths()));
    const QString title = MakeFramedTitleText(job, person, 158);
    const QString page = GetPageHead() + BuildBoxStyleBlock(CountBoxLines(job)) +
                         MakeFramedMetaLines(job, person, title) +
                         QStringLiteral("</head>\r\n\r\n<body class='topic'>\r\n\r\n") +
                         ChartBody(site, job, person, generations);
    WriteSiteTextFile(page, u'a' + person.m_strTransientText + QStringLiteral(".html"), site.GetWrittenFiles());
}

} // namespace Tolvhus
