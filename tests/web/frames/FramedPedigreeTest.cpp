// The framed site's ancestor charts: the rows of the table cell by cell,
// the boxes and their height, the depth, and the two kinds of chart page.
#include "tests/common/FixedToday.h"
#include "tests/web/frames/FramedPageSupport.h"

#include "foundation/Language.h"
#include "model/EventType.h"
#include "web/frames/FramedFragments.h"

#include <QPushButton>
#include <QRegularExpression>

#include <cmath>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace FramedTest;

namespace {

// A line of fathers: the root first, each the next one's son.
std::vector<CPerson*> FatherLine(PageRun& run, int generations)
{
    std::vector<CPerson*> line;
    // Every new man becomes the father of the one before him, so line[0] is the youngest and the
    // highest index the oldest. With 5 generations, line[4] is the great-great-grandfather of
    // line[0].
    for (int i = 0; i < generations; ++i) {
        line.push_back(run.archive.Exported("Led" + QString::number(i), CPerson::Man));
        if (i > 0)
            run.archive.Family(line[i], nullptr, {line[i - 1]});
    }
    return line;
}

// Builds the rows for G generations with root as the first. Prepare runs before the build because
// the boxes link to pages by stem. The flag goes in as false and has to be false again once the
// whole tree is done.
QString Rows(PageRun& run, CPerson* root, int G)
{
    run.Prepare();
    bool open = false;
    const QString rows = BuildPedigreeRows(run.html, run.archive.job, root, G, 1, false, open, QString());
    EXPECT_FALSE(open);
    return rows;
}

// The table of a chart page.
QString ChartTable(const QString& page)
{
    const QString start = "<div class='diagram'>\r\n<table>\r\n";
    const qsizetype a = page.indexOf(start) + start.size();
    const qsizetype b = page.indexOf("</table>\r\n</div>", a);
    // Without the closing tags the result is an empty string, so a comparison with the expected
    // rows fails.
    return b < 0 ? QString() : page.mid(a, b - a);
}

// Reads the depth of a chart from its largest box. Spans halve with each generation and end at 2,
// so the root spans 2 to the power of the depth: 16 rows mean 4 generations. A page without boxes
// gives 0.
int Generations(const QString& page)
{
    // Every generation but the last opens its parents' bracket with an L0 or L1
    // cell of a larger span; the deepest box's rowspan is 2.
    int g = 0;
    // Placeholder cells hold a no_box div and do not match, so only persons who are shown count
    // towards the depth.
    const QRegularExpression box(QStringLiteral("<td rowspan='(\\d+)'><div class='box'"));
    for (auto it = box.globalMatch(page); it.hasNext();)
        g = std::max(g, int(std::log2(it.next().captured(1).toInt())));
    return g;
}

} // namespace

// Pins the exact table for a root and two parents: 2 to the power of 2 is four rows, with the root
// spanning all of them and each parent two.
TEST(FramedPedigree, TwoGenerationsCellByCell)
{
    PageRun run;
    // With the sex shown, an icon cell would come before the label cell, and the checks on how a
    // box begins would fail.
    g_diagramSettings.m_bShowSex = false;
    g_diagramSettings.m_bShowPhoto = false;
    CPerson* far = run.archive.Exported("Far", CPerson::Man);
    CPerson* mor = run.archive.Exported("Mor", CPerson::Woman);
    CPerson* rot = run.archive.Exported("Rot", CPerson::Man);
    run.archive.Family(far, mor, {rot});
    // This setting lets boxes of the last generation link on to further charts, but Far and Mor
    // have no parents, so their last cells stay empty.
    GetHTMLOptions().PedigreeChart = 2;
    const QString rows = Rows(run, rot, 2);
    // The expected rows take their boxes from the same function as the chart, so the comparison
    // concerns the cells around them. The start of the box itself is checked separately below.
    const auto box = [&](CPerson* p, int g) { return BuildPersonBox(run.html, run.archive.job, p, g); };
    // The father's connector L2 lies in the lower of his two rows and the mother's L3 in the upper
    // of hers, so both face the middle of the root's box. Cells without a class fill the outer
    // rows. They must be there, or the cells after them would slide one column to the left.
    const QString expected = "<tr>\r\n"
                             "<td rowspan='4'>" + box(rot, 1) + "</td>\r\n"
                             "<td rowspan='2' class='L0'></td>\r\n"
                             "<td rowspan='1'></td>\r\n"
                             "<td rowspan='2'>" + box(far, 2) + "</td>\r\n"
                             "<td rowspan='2'></td>\r\n"
                             "<td>&nbsp;</td>\r\n"
                             "</tr>\r\n"
                             "<tr><td rowspan='1' class='L2'></td><td>&nbsp;</td></tr>\r\n"
                             "<tr>\r\n"
                             "<td rowspan='2' class='L1'></td>\r\n"
                             "<td rowspan='1' class='L3'></td>\r\n"
                             "<td rowspan='2'>" + box(mor, 2) + "</td>\r\n"
                             "<td rowspan='2'></td>\r\n"
                             "<td>&nbsp;</td>\r\n"
                             "</tr>\r\n"
                             "<tr><td rowspan='1'></td><td>&nbsp;</td></tr>\r\n";
    EXPECT_EQ(rows.toStdString(), expected.toStdString());
    // The id is the target of the #root links between charts, so it may occur only once in a
    // table.
    EXPECT_EQ(rows.count("id='root'"), 1);
    EXPECT_TRUE(box(rot, 1).startsWith("<div class='box'  id='root'><table><tr><td class='label'><a href='p" +
                                       rot->m_strTransientText + ".html'>Rot Ek</a>"));
    EXPECT_TRUE(box(far, 2).startsWith("<div class='box' ><table><tr>"));
}

// A chart of one generation has two rows, no connector columns, and a cell after the box that may
// lead on to the person's own chart.
TEST(FramedPedigree, OneGenerationAndTheContinuationLink)
{
    struct Case {
        const char* name;
        int chart;
        bool parentExported;
        bool linked;
    };
    // The link needs both a parent who is exported and the setting for own charts. The common
    // chart has no further pages to lead to, so there an exported parent is not enough.
    const Case cases[] = {
        {"own charts, parent exported", 2, true, true},
        {"own charts, parent left out", 2, false, false},
        {"common chart", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageRun run;
        CPerson* far = c.parentExported ? run.archive.Exported("Far", CPerson::Man) : run.archive.Person("Far", 0);
        CPerson* rot = run.archive.Exported("Rot", CPerson::Man);
        run.archive.Family(far, nullptr, {rot});
        GetHTMLOptions().PedigreeChart = c.chart;
        const QString rows = Rows(run, rot, 1);
        const QString link = c.linked ? "<a href='a" + rot->m_strTransientText + ".html#root'>&gt;&gt;</a>" : QString();
        EXPECT_EQ(rows.toStdString(), ("<tr>\r\n<td rowspan='2'>" + BuildPersonBox(run.html, run.archive.job, rot, 1) +
                                       "</td>\r\n<td rowspan='2'>" + link +
                                       "</td>\r\n<td>&nbsp;</td>\r\n</tr>\r\n<tr><td>&nbsp;</td></tr>\r\n")
                                          .toStdString());
    }
}

// A missing parent and one who is not exported are treated alike: the branch keeps its full size,
// filled with placeholders, so that the rows of the other branch stay in place.
TEST(FramedPedigree, AbsentParentFillsItsBranchWithPlaceholders)
{
    PageRun run;
    CPerson* mor = run.archive.Exported("Mor", CPerson::Woman);
    CPerson* mormor = run.archive.Exported("Mormor", CPerson::Woman);
    CPerson* rot = run.archive.Exported("Rot", CPerson::Man);
    // He is in the archive but lacks the export mark, so neither his name nor a box for him may
    // show.
    CPerson* hidden = run.archive.Person("Dold", CPerson::Man);
    run.archive.Family(nullptr, mor, {rot});
    run.archive.Family(hidden, mormor, {mor});
    const QString rows = Rows(run, rot, 3);
    // Eight rows; the father's branch (one box, two parents) and the mother's
    // father (not exported) are placeholders without connector classes.
    EXPECT_EQ(rows.split("\r\n").filter(QRegularExpression("^<tr>")).size(), 8);
    // Three placeholders stand for the father and his two parents, and one for Dold. The three
    // boxes are Rot, Mor and Mormor.
    EXPECT_EQ(rows.count("<div class='no_box'></div>"), 4);
    EXPECT_EQ(rows.count("<div class='box'"), 3);
    // L0 belongs to a father's branch and L1 to a mother's. No father is shown here, while Mor and
    // Mormor are, which gives none and two.
    EXPECT_EQ(rows.count("class='L0'"), 0);
    EXPECT_EQ(rows.count("class='L1'"), 2);
    EXPECT_EQ(rows.count("id='root'"), 1);
    EXPECT_FALSE(rows.contains("Dold"));
    // Every row spans the same columns: the table's grid holds.
    const QStringList lines = rows.split("\r\n", Qt::SkipEmptyParts);
    // The first row opens every column, since cells from earlier rows cannot reach into it, so its
    // cells give the width of the table. The loop stops at the first closing row tag.
    int columnsOfRow1 = 0;
    for (const QString& line : lines) {
        if (line == "</tr>")
            break;
        columnsOfRow1 += int(line.startsWith("<td"));
    }
    // Three boxes, two connector columns in each of the two gaps between generations, the link
    // cell and the hard space make 3 + 4 + 2 = 9.
    EXPECT_EQ(columnsOfRow1, 3 * 2 + 3);
}

// The number of lines follows from the settings and the chosen event classes, not from the person.
// That lets one style block give all boxes on a page the same height.
TEST(FramedPedigree, BoxLinesAndHeight)
{
    // Who may be living is counted from today.
    const OvlTest::FixedToday today;
    struct Case {
        bool events, years, places, occupation, age;
        bool birthChosen, deathChosen;
        int lines;
        const char* height;
    };
    // The name takes one line. Years add nothing while events are off, or when neither birth nor
    // death is chosen. With years and no places, birth and death share a line, giving 2. In the
    // fifth case years are off, and name, occupation, birth and death make 4.
    const Case cases[] = {
        {false, true, false, false, false, true, true, 1, "1.75em"},
        {true, true, false, false, false, true, true, 2, "3em"},
        {true, true, false, false, false, false, false, 1, "1.75em"},
        {true, true, true, false, false, true, false, 2, "3em"},
        {true, false, false, true, false, true, true, 4, "5.5em"},
        {true, true, true, true, true, true, true, 5, "6.75em"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        PageRun run;
        g_diagramSettings.m_bShowEvents = c.events;
        g_diagramSettings.m_bShowYears = c.years;
        g_diagramSettings.m_bShowPlaces = c.places;
        g_diagramSettings.m_bShowOccupation = c.occupation;
        g_diagramSettings.m_bShowAge = c.age;
        // The list is emptied first so that only the three classes added here decide the count.
        // Burial is present but not chosen and must add no line.
        run.archive.job.EventClasses.SetSize(0);
        run.archive.job.EventClasses.Add(CEventClass{EventBirth, QString(), c.birthChosen});
        run.archive.job.EventClasses.Add(CEventClass{EventDeath, QString(), c.deathChosen});
        run.archive.job.EventClasses.Add(CEventClass{EventBurial, QString(), false});
        EXPECT_EQ(CountBoxLines(run.archive.job), c.lines);
        // The height is 1.25em for each line plus 0.5em, so 4 lines give 5 + 0.5 = 5.5em. Pictures
        // and placeholders get the same height as the boxes, which keeps the rows even.
        EXPECT_EQ(BuildBoxStyleBlock(c.lines).toStdString(),
                  (QString("<style type='text/css'>\r\ndiv.box{line-height:1.25em;height:%1}\r\n"
                           "div.box img {line-height:1.25em;height:%1}\r\ndiv.no_box{line-height:1.25em;height:%1}\r\n"
                           "</style>\r\n")
                       .arg(c.height))
                      .toStdString());
        // A living person and one without data have every line all the same.
        CPerson* living = run.archive.Exported("Ung", CPerson::Man);
        AddEvent(living->GetEvents(), EventBirth, 2001);
        CPerson* bare = run.archive.Exported("Tom", CPerson::Man);
        run.Prepare();
        // Lines are parted by breaks, so breaks plus one is the number of lines. Data that is
        // missing must leave an empty line, or the label would not fill the height set for it.
        for (CPerson* p : {living, bare})
            EXPECT_EQ(BuildBoxLabel(run.archive.job, *p).count("<br/>") + 1, c.lines);
    }
}

// Reference number, title and occupation are free text and may hold markup characters; each has to
// reach the page escaped. The first two stand before the name within the link.
TEST(FramedPedigree, BoxLabelTextsAreEscaped)
{
    PageRun run;
    g_diagramSettings.m_bShowReferenceNo = true;
    g_diagramSettings.m_bShowTitle = true;
    g_diagramSettings.m_bShowOccupation = true;
    g_diagramSettings.m_bShowSex = true;
    CPerson* p = run.archive.Exported("Per", CPerson::Woman);
    p->SetReferenceNumber("<1>");
    p->SetTitle("Fru & dam");
    p->SetOccupations("<i>Smed</i>");
    run.Prepare();
    const QString box = BuildPersonBox(run.html, run.archive.job, p, 2);
    EXPECT_TRUE(box.contains(">&lt;1&gt; Fru &amp; dam Per Ek</a>")) << box.toStdString();
    // The occupation stands between two breaks, which means it has a line of its own.
    EXPECT_TRUE(box.contains("<br/>&lt;i&gt;Smed&lt;/i&gt;<br/>")) << box.toStdString();
    EXPECT_TRUE(box.contains("<td class='iconfemale'></td><td class='label'>"));
}

// The depth counts the person too, so the youngest of five gives 5 and line[2], with two men above
// him, gives 3.
TEST(FramedPedigree, DepthEndsOnACycle)
{
    PageRun run;
    const std::vector<CPerson*> line = FatherLine(run, 5);
    EXPECT_EQ(GetIncludedAncestorDepth(line[0]), 5);
    EXPECT_EQ(GetIncludedAncestorDepth(line[2]), 3);
    // An unmarked person has depth 0 and ends the climb: line[0] drops to 1 although the men above
    // line[1] still have their marks.
    line[1]->ClearMark(CPerson::MarkExport);
    EXPECT_EQ(GetIncludedAncestorDepth(line[1]), 0);
    EXPECT_EQ(GetIncludedAncestorDepth(line[0]), 1);
    // The oldest made his own grandson's son: the count still ends.
    line[1]->SetMark(CPerson::MarkExport);
    run.archive.Family(line[1], nullptr, {line[4]});
    // Climbing past line[4] now leads back to line[1], who is already counted, so the depth stays
    // at 5.
    EXPECT_EQ(GetIncludedAncestorDepth(line[0]), 5);
}

// Runs the whole export with the common chart at the edge where the question appears: ten
// generations pass without it, and eleven bring it up.
TEST(FramedPedigree, CommonChartAndItsQuestion)
{
    struct Case {
        const char* name;
        int generations;
        Platform::BoxButton answer; // None: no chart question expected
        bool written;
    };
    using Platform::BoxButton;
    const Case cases[] = {
        {"ten generations ask nothing", 10, BoxButton::None, true},
        {"eleven, Yes", 11, BoxButton::Yes, true},
        {"eleven, No", 11, BoxButton::No, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageRun run;
        const std::vector<CPerson*> line = FatherLine(run, c.generations);
        // The common chart takes the current person as its root, so the youngest man must be
        // chosen to get the full depth.
        run.archive.doc.SetCurrentPerson(nullptr, line[0]);
        GetHTMLOptions().PedigreeChart = 1;
        QWidget main;
        Platform::SetMainWindow(&main);
        QStringList asked;
        bool noIsDefault = false;
        // The chart question is known by its text and gets the answer of the case; other boxes get
        // No. Every text is kept, so the checks below can count the questions.
        Platform::CMessageBoxService::SetResponder([&](QMessageBox& box) {
            asked << box.text();
            const bool chart = box.text().contains("orimligt stor");
            if (chart)
                noIsDefault = static_cast<QAbstractButton*>(box.defaultButton()) == Platform::CMessageBoxService::FindButton(box, BoxButton::No);
            Platform::CMessageBoxService::FindButton(box, chart ? c.answer : BoxButton::No)->click();
        });
        // A refused chart stops the run: it does not count as finished.
        EXPECT_EQ(run.archive.Export(), c.written);
        // The responder holds references to locals of this round, and the main window is one of
        // them, so both must be let go before the round ends.
        Platform::CMessageBoxService::SetResponder(nullptr);
        Platform::SetMainWindow(nullptr);
        EXPECT_EQ(asked.filter("orimligt stor").size(), c.answer == BoxButton::None ? 0 : 1);
        if (c.answer != BoxButton::None) {
            EXPECT_TRUE(noIsDefault);
        }
        if (!c.written) {
            // The run stops after the cleaning: no frameset, no end question.
            EXPECT_EQ(run.site.Files(), QStringList());
            // The one box seen is the chart question itself.
            EXPECT_EQ(asked.size(), 1);
            continue;
        }
        const QString page = run.site.Text("a00000000.html");
        EXPECT_EQ(Generations(page), c.generations);
        EXPECT_EQ(page.count("id='root'"), 1);
        EXPECT_TRUE(page.contains("<td class='inactive'><a class='inactive' href='p" + line[0]->m_strTransientText +
                                  ".html'>Personakt</a></td>"));
        EXPECT_TRUE(run.site.Files().contains("default.html"));
    }
}

// A root who is not exported does not stop the run. His chart shrinks to a single placeholder that
// keeps the root id, and the menu shows Personakt as plain text, since he has no page to link to.
TEST(FramedPedigree, CommonChartOfAPersonNotExported)
{
    PageRun run;
    CPerson* hidden = run.archive.Person("Dold", CPerson::Man);
    run.archive.Exported("Synlig", CPerson::Man);
    run.archive.doc.SetCurrentPerson(nullptr, hidden);
    GetHTMLOptions().PedigreeChart = 1;
    EXPECT_TRUE(run.archive.Export());
    const QString page = run.site.Text("a00000000.html");
    EXPECT_EQ(ChartTable(page).toStdString(), "<tr><td><div class='no_box' id='root'></div></td></tr>\r\n");
    EXPECT_TRUE(page.contains("<td class='inactive'>Personakt</td>"));
    EXPECT_FALSE(page.contains("Dold"));
}

// With own charts each person gets a chart no deeper than the limit, and a person without included
// parents gets none.
TEST(FramedPedigree, PersonChartsLimitedToTheGenerationsAsked)
{
    PageRun run;
    const std::vector<CPerson*> line = FatherLine(run, 7);
    CPerson* alone = run.archive.Exported("Ensam", CPerson::Woman);
    GetHTMLOptions().PedigreeChart = 2;
    GetHTMLOptions().MaxPedigreeChartGenerations = 4;
    EXPECT_TRUE(run.archive.Export());
    const QString page = run.site.Text("a" + line[0]->m_strTransientText + ".html");
    // Of the seven men only line[0] to line[3] fit within the limit of 4, so line[3] is the last
    // box and carries the link onwards.
    EXPECT_EQ(Generations(page), 4);
    EXPECT_TRUE(page.contains("<title>Antavla för Led0 Ek</title>"));
    // The last generation's boxes lead on to the charts written in this run.
    EXPECT_TRUE(page.contains("<a href='a" + line[3]->m_strTransientText + ".html#root'>&gt;&gt;</a>"));
    // Above line[5] there is only line[6], so this chart has 2 generations, less than the limit.
    EXPECT_EQ(Generations(run.site.Text("a" + line[5]->m_strTransientText + ".html")), 2);
    // The oldest man and Ensam have no parents. Neither gets a chart file, and her person page
    // must not offer one either.
    EXPECT_FALSE(run.site.Files().contains("a" + line[6]->m_strTransientText + ".html"));
    EXPECT_FALSE(run.site.Files().contains("a" + alone->m_strTransientText + ".html"));
    EXPECT_FALSE(run.site.Text("p" + alone->m_strTransientText + ".html").contains("Antavla"));
}
