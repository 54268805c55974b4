/*
 * Draws ancestor charts as pages laid out on a CSS grid. The common chart and the charts per
 * person both work out a number of generations from the run's ancestor depths and hand it to one
 * page writer. That writer builds the grid by recursion from the root to father and mother, each
 * call placing a box and the lines beside it. The run record carries the stored depths and
 * ancestor answers, the written files and the picture map, so one record has to serve all charts
 * of a run.
 */
#include "web/html5/HTML5Pedigree.h"

#include "app/DiagramSettings.h"
#include "diagrams/DiagramBox.h"
#include "foundation/HtmlText.h"
#include "foundation/Language.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/RichText.h"
#include "foundation/TextHelpers.h"
#include "model/EventType.h"
#include "model/ExportOptions.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "web/html5/HTML5Options.h"
#include "web/html5/HTML5PersonPage.h"
#include "web/html5/HTML5Site.h"
#include "web/html5/Html5Ids.h"
#include "web/frames/SiteSelection.h"

#include <algorithm>

namespace Tolvhus {

namespace {

constexpr int32_t BirthEvent = 6;

QString Cell(const GridCellType& cell, const QString& content)
{
    return QStringLiteral("        <div style=\"") + MakeHtml5GridPlacement(cell) + QStringLiteral("\">\r\n") +
           content + QStringLiteral("        </div>\r\n");
}

// Works on a copy and moves only the column. Row and spans stay, so a line cell is exactly as high
// as the box it belongs to.
GridCellType Shifted(GridCellType cell, int32_t columns)
{
    cell.Column += columns;
    return cell;
}

QString PersonStem(const CPerson& person)
{
    // One stem names several files: "p" before it gives the person's page, "a" the chart, and "p"
    // before with "0" after the box picture.
    return person.m_strTransientText;
}

// The generations of a person's own chart: 0 when none is written.
int32_t PersonChartGenerations(Html5RunType& run, const CPerson& person)
{
    if (!IsMarkedForExport(&person))
        return 0;
    // The parents stand in generation 2, so counting starts there; the result is 0 when neither
    // line holds an exported person.
    const int32_t depth = std::max(run.AncestorDepths.Get(person.GetFather(), 2),
                                   run.AncestorDepths.Get(person.GetMother(), 2));
    // With a limit of 4, an exported grandparent as the farthest ancestor gives 3 and one in
    // generation 7 gives 4. No exported ancestor gives 1, which the next line turns into 0 because
    // a lone box is not worth a chart.
    const int32_t generations = std::min(run.Options->MaxPedigreeChartGenerations, std::max(depth, 1));
    return generations < 2 ? 0 : generations;
}

void WritePedigreePage(Html5RunType& run, const CPerson* root, int32_t generations, const QString& name)
{
    const ExportOptionsType& job = *run.Job;
    QString grid;
    // Happens when the root is missing, or is not exported and has no exported ancestors: the page
    // then shows a single empty box.
    if (generations < 1)
        grid = MakeHtml5GridBoxCell(GetHtml5GridCell(1, 1, 1), MakeHtml5PedigreeBox(run, nullptr, 1, 1));
    else
        grid = MakeHtml5PedigreeGrid(run, root, generations, 1, 1);
    // The name of a root who is not exported stays out of the site.
    const QString title = IsMarkedForExport(root) ? MakeHtml5PedigreeTitle(job, *root) : GetHtml5Language().GetWord(157);
    // The box height depends on the number of label lines, so the page head carries its own style
    // block.
    const QString page =
        MakeHtml5PageHead(job, title, CStrings(), MakeHtml5PedigreeStyle(GetHtml5BoxLineCount(job))) +
        QStringLiteral("    <div id=\"scroll_area\" class=\"scroll_area\">\r\n"
                       "    <div class=\"diagram\">\r\n"
                       "      <div class=\"grid\">\r\n") +
        grid + QStringLiteral("      </div>\r\n") + MakeHtml5Footer(job) +
        QStringLiteral("    </div>\r\n    </div>\r\n") + MakeHtml5PageEnd();
    WriteHtml5Page(page, name, *run.Written);
}

} // namespace

// Generation g runs from 1 to G, and i from 1 to 2^(g-1) counts the boxes of that generation from
// the top. With G = 3 the root covers rows 1 to 4 in column 1, and the second box of generation 2
// gets column 4, row 3 and a span of 2.
GridCellType GetHtml5GridCell(int32_t g, int32_t i, int32_t G)
{
    GridCellType cell;
    // A generation takes three columns: the box, the line to its right at 3g-1, and at 3g the
    // lines leading into the next generation's boxes.
    cell.Column = 3 * g - 2;
    cell.ColumnSpan = 1;
    cell.RowSpan = int32_t(IntPow(2, uint32_t(G - 1)) / IntPow(2, uint32_t(g - 1)));
    cell.Row = cell.RowSpan * (i - 1) + 1;
    return cell;
}

QString MakeHtml5GridPlacement(const GridCellType& cell)
{
    // The -ms- properties repeat the placement for browsers with the older grid syntax, where
    // spans are separate and default to 1. Column 4, row 3 and row span 2 end in
    // "-ms-grid-column:4; -ms-grid-row:3; -ms-grid-row-span:2".
    QString text = QStringLiteral("grid-column:%1/span %2; grid-row:%3/span %4; -ms-grid-column:%1")
                       .arg(cell.Column)
                       .arg(cell.ColumnSpan)
                       .arg(cell.Row)
                       .arg(cell.RowSpan);
    if (cell.ColumnSpan > 1)
        text += QStringLiteral("; -ms-grid-column-span:") + QString::number(cell.ColumnSpan);
    text += QStringLiteral("; -ms-grid-row:") + QString::number(cell.Row);
    if (cell.RowSpan > 1)
        text += QStringLiteral("; -ms-grid-row-span:") + QString::number(cell.RowSpan);
    return text;
}

QString MakeHtml5GridBoxCell(const GridCellType& cell, const QString& box)
{
    return Cell(cell, box);
}

QString MakeHtml5ParentsLineCell(const GridCellType& box)
{
    return Cell(Shifted(box, 1), QStringLiteral("          <div class=\"parents_line\"></div>\r\n"));
}

// Takes the father's cell, not the child's, and steps one column back. For a father's box in
// column 4 the lines stand in column 3, next to the parents' line in column 2.
QString MakeHtml5FatherLinesCell(const GridCellType& father)
{
    return Cell(Shifted(father, -1), QStringLiteral("          <div class=\"father_lines\"></div>\r\n"));
}

QString MakeHtml5MotherLinesCell(const GridCellType& mother)
{
    return Cell(Shifted(mother, -1), QStringLiteral("          <div class=\"mother_lines\"></div>\r\n"));
}

// Uses the column where the parents' line would stand; the grid adds it only in the last
// generation, so the two never meet.
QString MakeHtml5ContinuationCell(const GridCellType& box, const CPerson& person)
{
    return Cell(Shifted(box, 1), QStringLiteral("          <div class=\"continuation\"><a href=\"a") +
                                     PersonStem(person) + QStringLiteral(".html\"></a></div>\r\n"));
}

int32_t GetHtml5BoxLineCount(const ExportOptionsType& job)
{
    const BoxEventLinesType events = GetBoxEventLines(job);
    // The 1 is the name line. The count has to agree with the breaks that MakeHtml5BoxLabel
    // writes, since the box height is chosen from it.
    int32_t count = 1 + int32_t(events.birth) + int32_t(events.death) + int32_t(events.years);
    count += int32_t(g_diagramSettings.m_bShowOccupation) + int32_t(g_diagramSettings.m_bShowAge) +
             int32_t(g_diagramSettings.m_bShowCauseOfDeath);
    return count;
}

QString MakeHtml5PedigreeStyle(int32_t lineCount)
{
    static const char* const heights[] = {"1.75em", "3em", "4.25em", "5.5em", "6.75em", "8em"};
    // Three lines give 4.25em, each further line adding 1.25em. The range test keeps the index
    // inside the table, and a count outside 1 to 6 leaves the height empty.
    const QString h = lineCount >= 1 && lineCount <= 6 ? QLatin1String(heights[lineCount - 1]) : QString();
    // The height is the least a box takes: a box whose text wraps grows, and
    // a picture stays within it.
    return QStringLiteral("    <style>\r\n      div.box {min-height: ") + h +
           QStringLiteral("}\r\n      div.last_box {min-height: ") + h +
           QStringLiteral("}\r\n      div.box img {max-height: ") + h +
           QStringLiteral("}\r\n      div.last_box img {max-height: ") + h +
           QStringLiteral("}\r\n      div.continuation {line-height: ") + h + QStringLiteral("}\r\n    </style>\r\n");
}

QString MakeHtml5PedigreeTitle(const ExportOptionsType& job, const CPerson& person)
{
    const CLanguage language = GetHtml5Language();
    QString title = language.GetWord(158);
    ReplaceFirst(title, QStringLiteral("%1"), person.GetTitleAndName().ToString());
    const QString date = person.GetEventDateTextWithQuality(BirthEvent, job.Quality, language);
    const QString place = person.GetEventPlaceNameWithQuality(BirthEvent, job.Quality);
    // With a date, the place simply follows it. A place alone needs another phrase, word 35, which
    // has its own %1 where the place goes.
    if (!date.isEmpty()) {
        title += QStringLiteral(", ") + language.GetWord(34) + u' ' + date;
        if (!place.isEmpty())
            title += u' ' + place;
    } else if (!place.isEmpty()) {
        QString born = language.GetWord(35);
        ReplaceFirst(born, QStringLiteral("%1"), place);
        title += QStringLiteral(", ") + born;
    }
    return title;
}

QString MakeHtml5BoxLabel(const ExportOptionsType& job, const CPerson* person)
{
    // The box itself is still drawn for such a person; only its text is left out.
    if (!IsMarkedForExport(person))
        return QString();
    const DiagramSettingsType& settings = g_diagramSettings;
    const CLanguage language = GetHtml5Language();
    QString label;
    if (settings.m_bShowReferenceNo && !person->GetReferenceNumber().isEmpty())
        label += EscapeHtml(person->GetReferenceNumber()) + u' ';
    if (settings.m_bShowTitle && !person->GetTitle().isEmpty())
        label += EscapeHtml(person->GetTitle()) + u' ';
    // The name arrives as markup from ToHtml(), so it is not escaped again like the plain texts
    // around it.
    label += settings.m_bShowCompactName ? person->GetPlainName().ToHtml() : person->GetNameText().ToHtml();
    const BoxEventLinesType events = GetBoxEventLines(job);
    if (events.birth)
        label += QStringLiteral("<br>") + EscapeHtml(GetDiagramBirthText(person, job.Quality, &language));
    if (events.death)
        label += QStringLiteral("<br>") + EscapeHtml(GetDiagramDeathText(person, job.Quality, &language));
    if (events.years)
        label += QStringLiteral("<br>") + EscapeHtml(GetDiagramYearsText(person, job.Quality, &language));
    // The break is written even when the text is empty. That keeps the lines of all boxes in step
    // and matches the line count behind the box height.
    if (settings.m_bShowOccupation)
        label += QStringLiteral("<br>") + EscapeHtml(person->GetOccupations());
    if (settings.m_bShowAge) {
        label += QStringLiteral("<br>");
        // No age is given for someone who may be living, but the line stays, as the break is
        // already written.
        if (!person->MayBeLiving())
            label += EscapeHtml(person->GetAgeText(false, language));
    }
    if (settings.m_bShowCauseOfDeath) {
        label += QStringLiteral("<br>");
        const QString cause = person->GetCauseOfDeath();
        if (!cause.isEmpty())
            label += language.GetWord(82) + u' ' + EscapeHtml(cause.toLower());
    }
    return label;
}

QString MakeHtml5BoxImage(Html5RunType& run, const CPerson* person)
{
    // The site option and the diagram setting must both allow photos, and the person must be
    // exported.
    if (!IsMarkedForExport(person) || !run.Options->ExportPhotos || !g_diagramSettings.m_bShowPhoto)
        return QString();
    CMultimedia* picture = person->GetFirstPhoto();
    if (!picture)
        return QString();
    const QString file =
        WriteHtml5Thumbnail(*picture, u'p' + PersonStem(*person) + u'0', *run.Written, *run.PictureMap);
    // The built-in portrait has no file: no picture rather than an empty address.
    return file.isEmpty() ? QString() : QStringLiteral("<img src=\"") + file + QStringLiteral("\" alt=\"\">");
}

QString MakeHtml5PedigreeBox(Html5RunType& run, const CPerson* person, int32_t g, int32_t G)
{
    // Boxes of the last generation have a class of their own, which the page style sizes
    // separately.
    QString box = g < G ? QStringLiteral("          <div class=\"box\"") : QStringLiteral("          <div class=\"last_box\"");
    if (g == 1)
        box += QStringLiteral(" id=\"root\"");
    // Only an exported person has a page to open.
    if (IsMarkedForExport(person))
        box += QStringLiteral(" onClick=\"onClickBox('p") + PersonStem(*person) + QStringLiteral(".html')\"");
    box += QStringLiteral(">\r\n");
    // A missing ancestor leaves an empty box, so the parents' lines still end at something. For a
    // person who is not exported, the image and label functions return empty texts by themselves.
    if (person) {
        QString icon;
        if (g_diagramSettings.m_bShowSex)
            icon = person->GetSex() == CPerson::Woman ? QStringLiteral("<div class=\"icon_female\"></div>")
                                                      : QStringLiteral("<div class=\"icon_male\"></div>");
        box += QStringLiteral("            <div class=\"box_image\">") + MakeHtml5BoxImage(run, person) +
               QStringLiteral("</div>\r\n            <div class=\"box_icon\">") + icon +
               QStringLiteral("</div>\r\n            <div class=\"box_label\">") + MakeHtml5BoxLabel(*run.Job, person) +
               QStringLiteral("</div>\r\n");
    }
    return box + QStringLiteral("          </div>\r\n");
}

// Appends this person's box and then both parents' branches. G stays fixed while g rises by one
// per call, so the recursion ends at G even if the data has a person among his own ancestors. The
// person may be null.
QString MakeHtml5PedigreeGrid(Html5RunType& run, const CPerson* person, int32_t G, int32_t g, int32_t i)
{
    if (run.IsCancelled())
        return QString();
    const CPerson* father = person ? person->GetFather() : nullptr;
    const CPerson* mother = person ? person->GetMother() : nullptr;
    const GridCellType cell = GetHtml5GridCell(g, i, G);
    QString grid = MakeHtml5GridBoxCell(cell, MakeHtml5PedigreeBox(run, person, g, G));
    // One parent with an exported person in his line is enough to draw both. The other parent's
    // box is then drawn too, possibly empty, and his own branch stops at this test.
    const bool shown = run.Ancestors.Has(father) || run.Ancestors.Has(mother);
    if (!shown)
        return grid;
    if (g < G) {
        grid += MakeHtml5ParentsLineCell(cell);
        // The father of box i has index 2i-1 and the mother 2i. For box 2 of generation 2 in a
        // chart of three, these are 3 and 4, in rows 3 and 4, the very rows which that box spans.
        grid += MakeHtml5FatherLinesCell(GetHtml5GridCell(g + 1, 2 * i - 1, G));
        grid += MakeHtml5PedigreeGrid(run, father, G, g + 1, 2 * i - 1);
        grid += MakeHtml5MotherLinesCell(GetHtml5GridCell(g + 1, 2 * i, G));
        grid += MakeHtml5PedigreeGrid(run, mother, G, g + 1, 2 * i);
    } else if (person && WritesHtml5PersonPedigree(run, person)) {
        // The link leads only to a chart that this run writes.
        grid += MakeHtml5ContinuationCell(cell, *person);
    }
    return grid;
}

// Counts the generations from the person up to the farthest exported one in his line: 0 when that
// is the person himself, -1 when there is none. Results are kept, so ancestors shared by several
// persons are worked out once.
int32_t CAncestorDepths::Height(const CPerson* person)
{
    if (!person)
        return -1;
    if (const auto known = m_known.constFind(person); known != m_known.cend())
        return known.value();
    if (m_open.contains(person))
        return -1; // the person is among his own ancestors: this line ends here
    // The mark stays only while the parents are being walked. It shows a loop in the current line,
    // and has to go afterwards so that the same person can be reached again through another line.
    m_open.insert(person, true);
    const int32_t parents = std::max(Height(person->GetFather()), Height(person->GetMother()));
    m_open.remove(person);
    // An exported ancestor counts whether or not the person is exported himself: an unmarked
    // person with a marked father gets 1. His own mark matters only when both parents give -1.
    const int32_t height = parents >= 0 ? parents + 1 : (IsMarkedForExport(person) ? 0 : -1);
    m_known.insert(person, height);
    return height;
}

int32_t CAncestorDepths::Get(const CPerson* person, int32_t depth)
{
    const int32_t height = Height(person);
    // The depth passed in is the generation in which the person stands, so a father at 2 with
    // height 1 gives 3. Without an exported person the answer is 0, not the depth.
    return height < 0 ? 0 : depth + height;
}

int32_t GetHtml5AncestorDepth(const CPerson* person, int32_t depth)
{
    // The stored heights last for this one call; for many persons, a shared object such as the
    // run's saves repeated walks.
    CAncestorDepths depths;
    return depths.Get(person, depth);
}

bool WritesHtml5PersonPedigree(Html5RunType& run, const CPerson* person)
{
    // Uses the same generation count as WriteHtml5PersonPedigree, so a continuation link and the
    // chart behind it depend on one rule. The null test must come first, because the last term
    // dereferences the person.
    return person && run.Options->PedigreeChart == 2 && GetHtml5PageWriters().PersonChart &&
           PersonChartGenerations(run, *person) >= 2;
}

bool WriteHtml5CommonPedigree(Html5RunType& run, const CPerson* root)
{
    // The option that limits the generations of the persons' charts is not applied here; a large
    // chart is put to the user instead.
    int32_t generations = 0;
    if (root)
        generations = std::max(run.AncestorDepths.Get(root->GetFather(), 2),
                               run.AncestorDepths.Get(root->GetMother(), 2));
    // The number of rows doubles with each generation: 11 generations already need 1024. Any
    // answer but yes ends the call with no page written.
    if (generations > 10 && AskYesNo(LoadResString(IDS_HTML5_CHART_TOO_LARGE), AnswerNo) != AnswerYes)
        return false;
    // An exported root without exported ancestors still gets his own box. Without this the page
    // writer would draw an empty one.
    if (generations == 0 && IsMarkedForExport(root))
        generations = 1;
    WritePedigreePage(run, root, generations, QStringLiteral("a00000000.html"));
    return true;
}

void WriteHtml5PersonPedigree(Html5RunType& run, const CPerson& person)
{
    const int32_t generations = PersonChartGenerations(run, person);
    // The count is tested again here, so the function may be called for any person and does
    // nothing for one without a chart.
    if (generations >= 2)
        WritePedigreePage(run, &person, generations, QStringLiteral("a") + PersonStem(person) + QStringLiteral(".html"));
}

} // namespace Tolvhus
