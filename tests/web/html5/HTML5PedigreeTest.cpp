// The HTML5 site's ancestor charts: grid arithmetic, the cells of a chart,
// the boxes and their text lines, the page title, the ancestor depth and the
// chart pages that a run writes.
#include "tests/web/html5/Html5PageSupport.h"

#include "foundation/AVLTree.h"
#include "foundation/MessageBox.h"
#include "model/Source.h"
#include "platform/MessageBoxService.h"
#include "web/html5/HTML5Lists.h"
#include "web/html5/HTML5Pedigree.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Html5Test;

namespace {

// A run for the builders without the generator.
struct RunScope {
    // Members are destroyed from the last to the first, so run, which points into archive.job,
    // goes before the archive it refers to. Keep it declared below archive.
    SiteScope site;
    DiagramTest::SettingsScope settings;
    SiteArchive archive;
    Html5RunType run;
    RunScope()
    {
        InstallHtml5ChartsAndLists();
        run.Job = &archive.job;
        // The pointer leads to the shared options, so a test that sets
        // GetHTML5Options().PedigreeChart later still changes what the builders read.
        run.Options = &GetHTML5Options();
        run.Persons = GetPersons();
        run.Places = GetPlaces();
        run.Written = NewWrittenFilesSet();
        run.PictureMap = NewAVLTree(false, false);
    }
    // Left to the tests, because the stems go to the persons that exist at the call: add all
    // persons, call this, and then build or compare anything that holds a page name.
    void Stems() { AssignPersonStems(*GetPersons(), false); }
};

// The cells of a grid in order, each as "class column/row/rowspan" (the box
// cells as "box <given name>" or "box -" for an empty one).
QStringList Cells(const QString& grid)
{
    // Takes cells one column wide and, when a box has content, steps over its picture and icon
    // lines to the first word of the label, so "Rot Ek" comes out as "Rot". The label part is
    // optional, so a box without content still counts as a cell.
    static const QRegularExpression cell(
        QStringLiteral("grid-column:(\\d+)/span 1; grid-row:(\\d+)/span (\\d+);[^\"]*\">\\r\\n\\s*<div class=\"(\\w+)\"[^>]*>"
                       "(?:\\r\\n\\s*<div class=\"box_image\">[^\\r]*\\r\\n[^\\r]*\\r\\n\\s*<div class=\"box_label\">([^< ]*))?"));
    QStringList cells;
    auto it = cell.globalMatch(grid);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString kind = m.captured(4);
        // An empty capture stands both for a box without content and for a person with an empty
        // label; both print as "-", and the chart test tells them apart on the grid text itself.
        if (kind == u"box" || kind == u"last_box")
            kind += u' ' + (m.captured(5).isEmpty() ? QStringLiteral("-") : m.captured(5));
        cells << kind + u' ' + m.captured(1) + u'/' + m.captured(2) + u'/' + m.captured(3);
    }
    return cells;
}

} // namespace

TEST(Html5Pedigree, GridCellsAndPlacementOfThreeGenerations)
{
    struct Case {
        int g, i;
        QString placement;
    };
    // With three generations the column is 3 * (g - 1) + 1, which leaves two columns for the lines
    // between boxes, and the span is 2^(3 - g) rows. Person 2 of generation 2 gets column 4, span
    // 2 and row (2 - 1) * 2 + 1 = 3. The -ms- form names a span when it is above one.
    const Case cases[] = {
        {1, 1, "grid-column:1/span 1; grid-row:1/span 4; -ms-grid-column:1; -ms-grid-row:1; -ms-grid-row-span:4"},
        {2, 1, "grid-column:4/span 1; grid-row:1/span 2; -ms-grid-column:4; -ms-grid-row:1; -ms-grid-row-span:2"},
        {2, 2, "grid-column:4/span 1; grid-row:3/span 2; -ms-grid-column:4; -ms-grid-row:3; -ms-grid-row-span:2"},
        {3, 1, "grid-column:7/span 1; grid-row:1/span 1; -ms-grid-column:7; -ms-grid-row:1"},
        {3, 4, "grid-column:7/span 1; grid-row:4/span 1; -ms-grid-column:7; -ms-grid-row:4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeHtml5GridPlacement(GetHtml5GridCell(c.g, c.i, 3)), c.placement) << c.g << "," << c.i;
    GridCellType wide;
    wide.Column = 2;
    wide.ColumnSpan = 3;
    EXPECT_EQ(MakeHtml5GridPlacement(wide),
              "grid-column:2/span 3; grid-row:1/span 1; -ms-grid-column:2; -ms-grid-column-span:3; -ms-grid-row:1");
}

TEST(Html5Pedigree, ChartCellsEmptyBoxesAndContinuations)
{
    RunScope s;
    SiteArchive& a = s.archive;
    CPerson* root = a.Exported("Rot", CPerson::Man);
    CPerson* father = a.Exported("Far", CPerson::Man);
    CPerson* mother = a.Exported("Mor", CPerson::Woman);
    CPerson* farfar = a.Exported("Farfar", CPerson::Man);
    CPerson* farmor = a.Person("Farmor", CPerson::Woman); // hidden, but her mother is exported
    CPerson* mormor = a.Exported("Mormor", CPerson::Woman);
    CPerson* farmorsmor = a.Exported("Farmorsmor", CPerson::Woman);
    CPerson* farfarsfar = a.Exported("Farfarsfar", CPerson::Man);
    a.Family(father, mother, {root});
    a.Family(farfar, farmor, {father});
    a.Family(nullptr, mormor, {mother}); // the mother's father is not recorded
    a.Family(nullptr, farmorsmor, {farmor});
    a.Family(farfarsfar, nullptr, {farfar});
    s.Stems();

    const QString grid = MakeHtml5PedigreeGrid(s.run, root, 3, 1, 1);
    // The order is depth first: a box, its lines, the whole of the father's side, then the
    // mother's. So Far's branch is complete before "mother_lines 3/3/2". Farfar has a continuation
    // in column 8, as his father is exported; Farmor is hidden herself, and her box has none
    // although her mother is exported.
    const QStringList expected = {
        "box Rot 1/1/4",          "parents_line 2/1/4", "father_lines 3/1/2", "box Far 4/1/2",
        "parents_line 5/1/2",     "father_lines 6/1/1", "last_box Farfar 7/1/1", "continuation 8/1/1",
        "mother_lines 6/2/1",     "last_box - 7/2/1",   "continuation_absent",  "mother_lines 3/3/2",
        "box Mor 4/3/2",          "parents_line 5/3/2", "father_lines 6/3/1",   "last_box - 7/3/1",
        "mother_lines 6/4/1",     "last_box Mormor 7/4/1"};
    QStringList want = expected;
    // The marker shows where a continuation for Farmor would stand in the list; it is no cell and
    // has to go before the comparison.
    want.removeAll("continuation_absent");
    EXPECT_EQ(Cells(grid), want) << grid.toStdString();

    // The hidden grandmother's box: no click target, no picture, no text,
    // but her sex icon; the empty father box of the mother has no content.
    EXPECT_TRUE(grid.contains("<div class=\"last_box\">\r\n            <div class=\"box_image\"></div>\r\n"
                              "            <div class=\"box_icon\"><div class=\"icon_female\"></div></div>\r\n"
                              "            <div class=\"box_label\"></div>"));
    EXPECT_TRUE(grid.contains("<div class=\"last_box\">\r\n          </div>"));
    EXPECT_FALSE(grid.contains("p" + farmor->m_strTransientText + ".html"));
    // The continuation leads to the great-grandfather's grandson's own chart.
    EXPECT_TRUE(grid.contains("<div class=\"continuation\"><a href=\"a" + farfar->m_strTransientText +
                              ".html\"></a></div>"));
    EXPECT_TRUE(grid.contains(" id=\"root\" onClick=\"onClickBox('p" + root->m_strTransientText + ".html')\">"));
    EXPECT_EQ(grid.count("id=\"root\""), 1);

    // One generation: the root alone, as last box, with its continuation.
    EXPECT_EQ(Cells(MakeHtml5PedigreeGrid(s.run, root, 1, 1, 1)),
              QStringList({"last_box Rot 1/1/1", "continuation 2/1/1"}));
    // With one common chart there are no per-person charts to continue to.
    GetHTML5Options().PedigreeChart = 1;
    EXPECT_EQ(Cells(MakeHtml5PedigreeGrid(s.run, root, 1, 1, 1)), QStringList({"last_box Rot 1/1/1"}));
    // Set back so that the empty result below comes from the cancelled run and not from the chart
    // option.
    GetHTML5Options().PedigreeChart = 2;
    // A cancelled run adds no more boxes.
    CProgressDialog progress;
    progress.OnCancel();
    s.run.Progress = &progress;
    EXPECT_EQ(MakeHtml5PedigreeGrid(s.run, root, 3, 1, 1), "");
}

TEST(Html5Pedigree, LineCountStyleHeightAndEveryLineInEveryBox)
{
    RunScope s;
    CPerson* full = s.archive.Exported("Anna", CPerson::Woman);
    full->SetReferenceNumber("<12>");
    full->SetTitle("Fru & dam");
    full->SetOccupations("Piga <i>");
    full->GetEvents().Add(DiagramTest::Dated(6, 1850));
    CEvent* death = DiagramTest::Dated(17, 1900);
    death->SetExtraText("Lungsot <b>");
    full->GetEvents().Add(death);
    CPerson* bare = s.archive.Exported("Bo", CPerson::Man);
    s.Stems();
    DiagramSettingsType& d = g_diagramSettings;
    struct Case {
        const char* name;
        bool events, years, places, occupation, age, cause;
        bool deathChosen;
        int lines;
        const char* height;
    };
    // Each box has the name line. Birth and death add a line each, or share one when years are
    // shown; occupation, age and cause add one each, and places none. "everything" is 1 + 2 + 3 =
    // 6, with years 1 + 1 + 3 = 5. The height is 1.25em a line plus 0.5em, so three lines give
    // 4.25em.
    const Case cases[] = {
        {"name only", false, false, false, false, false, false, true, 1, "1.75em"},
        {"birth and death", true, false, true, false, false, false, true, 3, "4.25em"},
        {"years on one line", true, true, false, false, false, false, true, 2, "3em"},
        {"birth only chosen", true, false, true, false, false, false, false, 2, "3em"},
        {"everything", true, false, true, true, true, true, true, 6, "8em"},
        {"years and the rest", true, true, false, true, true, true, true, 5, "6.75em"},
    };
    for (const Case& c : cases) {
        d.m_bShowEvents = c.events;
        d.m_bShowYears = c.years;
        d.m_bShowPlaces = c.places;
        d.m_bShowOccupation = c.occupation;
        d.m_bShowAge = c.age;
        d.m_bShowCauseOfDeath = c.cause;
        // An empty class list lets both birth and death through, which is what the cases with
        // deathChosen rely on.
        s.archive.job.EventClasses.SetSize(0);
        if (!c.deathChosen) {
            // With classes listed, the flag decides: birth stays and death goes, which leaves the
            // name and one event, two lines.
            s.archive.job.EventClasses.Add(CEventClass{6, QString(), true});
            s.archive.job.EventClasses.Add(CEventClass{17, QString(), false});
        }
        const int lines = GetHtml5BoxLineCount(s.archive.job);
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_TRUE(MakeHtml5PedigreeStyle(lines).contains(QStringLiteral("div.last_box img {max-height: ") + c.height + "}"))
            << c.name;
        // Bo has no events and no occupation here, yet his label must have as many lines as
        // Anna's. Missing facts leave empty lines, so the count depends on the settings and not on
        // the person, and one style height fits both.
        for (const CPerson* p : {full, bare})
            EXPECT_EQ(MakeHtml5BoxLabel(s.archive.job, p).count("<br>") + 1, c.lines) << c.name;
    }
    EXPECT_FALSE(MakeHtml5PedigreeStyle(7).contains("em"));
    // Everything on: stored texts escaped, the cause in lower case.
    d = DiagramSettingsType();
    d.m_bShowCauseOfDeath = true;
    s.archive.job.EventClasses.SetSize(0);
    const QString label = MakeHtml5BoxLabel(s.archive.job, full);
    EXPECT_TRUE(label.startsWith("&lt;12&gt; Fru &amp; dam Anna Ek<br>")) << label.toStdString();
    EXPECT_TRUE(label.contains("<br>Piga &lt;i&gt;<br>")) << label.toStdString();
    EXPECT_TRUE(label.endsWith("<br>Dog av lungsot &lt;b&gt;")) << label.toStdString();
    EXPECT_FALSE(label.contains("<i>") || label.contains("<b>"));
    // A person who is not exported gets no lines at all, not even empty ones; the equal line count
    // above holds for exported persons.
    EXPECT_EQ(MakeHtml5BoxLabel(s.archive.job, s.archive.Person("Dold", CPerson::Man)), "");
}

TEST(Html5Pedigree, PageTitleWithBirth)
{
    RunScope s;
    CPlace* place = NewPlace();
    place->SetName("Ås");
    GetPlaces()->Add(place);
    CSource* source = NewSource();
    GetSources()->Add(source);
    struct Case {
        const char* name;
        bool date, place;
        int citationQuality; // -1 none
        QString title;
    };
    const Case cases[] = {
        {"date and place", true, true, -1, "Antavla för Nils Ek, Född 1850-05-17 Ås"},
        {"date only", true, false, -1, "Antavla för Nils Ek, Född 1850-05-17"},
        {"place only", false, true, -1, "Antavla för Nils Ek, Född i Ås"},
        {"nothing", false, false, -1, "Antavla för Nils Ek"},
        {"citation below quality", true, true, 0, "Antavla för Nils Ek"},
    };
    for (const Case& c : cases) {
        // A new person for each case, as events add up on a person and an earlier birth would
        // still be there.
        CPerson* p = s.archive.Exported("Nils", CPerson::Man);
        CEvent* birth = c.date ? DiagramTest::Dated(6, 1850) : NewEvent(6);
        if (c.place)
            birth->SetPlace(place);
        if (c.citationQuality >= 0) {
            CSourceCitation citation;
            citation.SetSource(source);
            citation.SetQuality(c.citationQuality);
            birth->SetCitation(citation);
            // The job asks for quality 2 and the citation has 0, so date and place both drop out
            // and the title ends after the name.
            s.archive.job.Quality = 2;
        }
        p->GetEvents().Add(birth);
        EXPECT_EQ(MakeHtml5PedigreeTitle(s.archive.job, *p).toStdString(), c.title.toStdString()) << c.name;
        s.archive.job.Quality = 4;
    }
}

TEST(Html5Pedigree, AncestorDepthOnSoundDataCyclesAndCollapse)
{
    RunScope s;
    SiteArchive& a = s.archive;
    // child <- father (hidden) <- grandfather (exported) <- great-grandfather (hidden)
    CPerson* child = a.Exported("Barn", CPerson::Man);
    CPerson* father = a.Person("Far", CPerson::Man);
    CPerson* grandfather = a.Exported("Farfar", CPerson::Man);
    CPerson* great = a.Person("Farfarsfar", CPerson::Man);
    CPerson* mother = a.Exported("Mor", CPerson::Woman);
    a.Family(father, mother, {child});
    a.Family(grandfather, nullptr, {father});
    a.Family(great, nullptr, {grandfather});
    struct Case {
        const CPerson* person;
        int depth, expected;
    };
    // The number passed in is the depth of the person himself, and the answer is the greatest
    // depth at which someone exported stands, or 0 for nobody. For the child at 1, the father at 2
    // is hidden, the grandfather at 3 exported and the great-grandfather at 4 hidden, so 3. A
    // hidden person does not stop the walk.
    const Case cases[] = {
        {nullptr, 2, 0}, {great, 2, 0}, {grandfather, 2, 2}, {father, 2, 3}, {mother, 2, 2}, {child, 1, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetHtml5AncestorDepth(c.person, c.depth), c.expected)
            << (c.person ? c.person->GetGivenNames().toStdString() : "null");

    // A person among his own ancestors ends that line.
    CPerson* x = a.Person("X", CPerson::Man);
    CPerson* y = a.Exported("Y", CPerson::Man);
    a.Family(x, nullptr, {y});
    a.Family(y, nullptr, {x});
    // X stands at 2, his father Y at 3, and then X comes again and the walk stops; Y is exported,
    // so the answer is 3.
    EXPECT_EQ(GetHtml5AncestorDepth(x, 2), 3);
    CPerson* z = a.Person("Z", CPerson::Man);
    a.Family(z, nullptr, {z});
    EXPECT_EQ(GetHtml5AncestorDepth(z, 2), 0);

    // 80 generations where both parents of each generation are the couple
    // before: 2^80 paths, one answer each person.
    CPerson* top = a.Exported("Topp", CPerson::Man);
    CPerson* topWife = a.Person("Toppfru", CPerson::Woman);
    CPerson* husband = top;
    CPerson* wife = topWife;
    // Of this line Topp alone is exported, so the answer has to come from the very top: the last
    // son stands at depth 2 and Topp 80 steps above him, at 82. The test can finish only if a
    // person's answer is kept and not worked out again along each path.
    for (int generation = 0; generation < 80; ++generation) {
        CPerson* son = a.Person("Son", CPerson::Man);
        CPerson* daughter = a.Person("Dotter", CPerson::Woman);
        a.Family(husband, wife, {son, daughter});
        husband = son;
        wife = daughter;
    }
    EXPECT_EQ(GetHtml5AncestorDepth(husband, 2), 82);
}

namespace {

// The chart pages of the folder.
QStringList ChartPages(const SiteScope& site)
{
    return site.Files().filter(QRegularExpression("^a.*\\.html$"));
}

// The deepest box column of a chart page.
int LastColumn(const QString& page)
{
    // Stays 0 for a page without boxes. The father's side is written first, so a later box can lie
    // in a lower column and the greatest has to be kept.
    int last = 0;
    static const QRegularExpression box("grid-column:(\\d+)/span 1;[^\"]*\">\\r?\\n<div class=\"(?:last_)?box\"");
    auto it = box.globalMatch(page);
    while (it.hasNext())
        last = std::max(last, it.next().captured(1).toInt());
    return last;
}

// A line of n exported generations from the returned root upwards, each the
// father of the one before.
CPerson* FatherLine(SiteArchive& archive, int n, const QString& name)
{
    // With n = 1 this is the root alone, without a family. The names carry the generation, so Led1
    // is the root and Led6 the oldest of six.
    CPerson* root = archive.Exported(name + "1", CPerson::Man);
    CPerson* child = root;
    for (int g = 2; g <= n; ++g) {
        CPerson* father = archive.Exported(name + QString::number(g), CPerson::Man);
        archive.Family(father, nullptr, {child});
        child = father;
    }
    return root;
}

} // namespace

TEST(Html5Pedigree, PerPersonChartPagesFollowTheOptions)
{
    struct Case {
        const char* name;
        int chart, maxGenerations;
        bool rootChart;
        int rootColumns; // last box column of the root's chart
    };
    // A line of six with at most four generations puts the last box in column 3 * (4 - 1) + 1 =
    // 10. A maximum of 1 would leave the person alone on his chart, and no chart is written, the
    // same result as with charts turned off.
    const Case cases[] = {
        {"four generations", 2, 4, true, 10},
        {"a generation only", 2, 1, false, 0},
        {"no charts", 0, 4, false, 0},
    };
    for (const Case& c : cases) {
        // Made anew for each case, since the checks count the chart pages of the whole folder.
        SiteScope site;
        InstallHtml5ChartsAndLists();
        SiteArchive archive;
        CPerson* root = FatherLine(archive, 6, "Led");
        CPerson* alone = archive.Exported("Ensam", CPerson::Man);
        // The father is hidden and has no parents, so nobody exported stands above Ensam and he
        // gets no chart page.
        archive.Family(archive.Person("Dold", CPerson::Man), nullptr, {alone});
        GetHTML5Options().PedigreeChart = c.chart;
        GetHTML5Options().MaxPedigreeChartGenerations = c.maxGenerations;
        ASSERT_TRUE(archive.Generate()) << c.name;
        const QString rootPage = "a" + root->m_strTransientText + ".html";
        EXPECT_EQ(site.Files().contains(rootPage), c.rootChart) << c.name;
        EXPECT_FALSE(site.Files().contains("a" + alone->m_strTransientText + ".html")) << c.name;
        if (!c.rootChart) {
            EXPECT_EQ(ChartPages(site), QStringList()) << c.name;
            continue;
        }
        const QString page = site.Text(rootPage);
        EXPECT_EQ(LastColumn(page), c.rootColumns) << c.name;
        EXPECT_TRUE(page.contains("<div id=\"scroll_area\" class=\"scroll_area\">")) << c.name;
        EXPECT_TRUE(page.contains("<title>Antavla för Led1 Ek</title>")) << c.name;
        EXPECT_TRUE(page.contains("div.box {min-height: ")) << c.name;
        // Every continuation and click target names a page of the folder.
        static const QRegularExpression target("(?:href=\"|onClickBox\\(')([^\"']+)");
        auto it = target.globalMatch(page);
        int links = 0;
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            if (name.startsWith('a') || name.startsWith('p'))
                ++links;
            if (name.startsWith('a')) {
                EXPECT_TRUE(site.Files().contains(name)) << c.name << " " << name.toStdString();
            }
        }
        // Led1 to Led4 each have a click target and Led4 also a continuation, which makes at least
        // five.
        EXPECT_GT(links, 4) << c.name;
        // The oldest with exported ancestors gets a two-generation chart; the
        // topmost none.
        EXPECT_EQ(ChartPages(site).size(), 5) << c.name;
    }
}

TEST(Html5Pedigree, CommonChartAndItsQuestion)
{
    struct Case {
        const char* name;
        int generations;
        bool current;
        Platform::BoxButton answer; // None: no box expected
        bool written;
        int lastColumn;
    };
    using Platform::BoxButton;
    // The common chart reaches as far as the line does: ten generations end in column 3 * 9 + 1 =
    // 28, eleven in column 31. The question comes at eleven and not at ten.
    const Case cases[] = {
        {"ten generations ask nothing", 10, true, BoxButton::None, true, 28},
        {"eleven, Yes", 11, true, BoxButton::Yes, true, 31},
        {"eleven, No", 11, true, BoxButton::No, false, 0},
        {"no current person", 3, false, BoxButton::None, false, 0},
    };
    for (const Case& c : cases) {
        SiteScope site;
        InstallHtml5ChartsAndLists();
        SiteArchive archive;
        CPerson* root = FatherLine(archive, c.generations, "Kung");
        // The common chart starts from the document's current person; without one the run still
        // succeeds but writes no chart.
        archive.doc.SetCurrentPerson(nullptr, c.current ? root : nullptr);
        GetHTML5Options().PedigreeChart = 1;
        QWidget main;
        Platform::SetMainWindow(&main);
        QStringList asked;
        // Answers the boxes that open inside Generate. The chart question, known by the words
        // "orimligt stor", gets the case's answer and other boxes get No. The lambda holds asked
        // and c by reference, so it has to be removed before they go out of scope.
        Platform::CMessageBoxService::SetResponder([&](QMessageBox& box) {
            asked << box.text();
            const bool chart = box.text().contains("orimligt stor");
            Platform::CMessageBoxService::FindButton(box, chart ? c.answer : BoxButton::No)->click();
        });
        const bool done = archive.Generate();
        Platform::CMessageBoxService::SetResponder(nullptr);
        // main is a local widget, so the shared pointer is taken back before the widget is
        // destroyed at the end of the pass.
        Platform::SetMainWindow(nullptr);
        EXPECT_EQ(asked.filter("orimligt stor").size(), c.answer == BoxButton::None ? 0 : 1) << c.name;
        if (c.answer == BoxButton::No) {
            // The run ends after the cleaning: nothing written, no end question.
            EXPECT_FALSE(done) << c.name;
            EXPECT_EQ(site.Files(), QStringList()) << c.name;
            EXPECT_EQ(asked.size(), 1) << c.name;
            continue;
        }
        EXPECT_TRUE(done) << c.name;
        EXPECT_EQ(site.Files().contains("a00000000.html"), c.written) << c.name;
        // Exactly one page: choosing the common chart leaves out the charts of the single persons.
        EXPECT_EQ(ChartPages(site).size(), c.written ? 1 : 0) << c.name;
        if (c.written) {
            EXPECT_EQ(LastColumn(site.Text("a00000000.html")), c.lastColumn) << c.name;
        }
    }
}

TEST(Html5Pedigree, CommonChartOfOneOrNoGeneration)
{
    RunScope s;
    CPerson* root = s.archive.Exported("Rot", CPerson::Man);
    CPerson* hidden = s.archive.Person("Dold", CPerson::Man);
    s.Stems();
    struct Case {
        CPerson* root;
        QString box;
    };
    // Neither person has parents, so each chart is a single last box. The exported root can be
    // clicked; the hidden one keeps the id but has no click target and no content.
    const Case cases[] = {
        {root, "<div class=\"last_box\" id=\"root\" onClick=\"onClickBox('p" + root->m_strTransientText + ".html')\">"},
        {hidden, "<div class=\"last_box\" id=\"root\">\r\n</div>"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteHtml5CommonPedigree(s.run, c.root));
        const QString page = s.site.Text("a00000000.html");
        EXPECT_TRUE(page.contains(c.box)) << page.toStdString();
        // Counts the class names that end in box, that is box and last_box; inner parts such as
        // box_label do not match.
        EXPECT_EQ(page.count("box\""), 1);
        EXPECT_EQ(page.count("continuation\""), 0);
    }
}

TEST(Html5Pedigree, BoxPictureSharesThePersonPagesFile)
{
    PageRun page;
    DiagramTest::SettingsScope settings;
    CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
    CPerson* hidden = page.archive.Person("Dold", CPerson::Man);
    CPerson* portrait = page.archive.Exported("Porträtt", CPerson::Man);
    page.Picture(anna, "anna.bmp");
    page.Picture(hidden, "dold.bmp");
    CMultimedia* builtIn = NewMultimedia();
    // This portrait is a built-in bitmap; although the person is exported and the options allow
    // pictures, the box must stay without one.
    builtIn->m_nBuiltInBitmap = 456;
    portrait->GetMultimedias().Add(builtIn);
    // Comes after the persons and pictures are in place and before the stem is read for the
    // expected file name.
    page.Prepare();
    const QString file = "p" + anna->m_strTransientText + "0.jpg";
    const QString img = "<img src=\"" + file + "\" alt=\"\">";
    struct Case {
        const char* name;
        bool exportPhotos, showPhoto;
        CPerson* person;
        QString expected;
    };
    // The order counts: the first two rows ask for the same picture twice, and the folder must
    // still hold a single jpg afterwards. Each later row takes away one condition: the exported
    // person, a picture that is not built in, ExportPhotos and m_bShowPhoto.
    const Case cases[] = {
        {"exported", true, true, anna, img},
        {"again, the same file", true, true, anna, img},
        {"not exported", true, true, hidden, ""},
        {"the built-in portrait", true, true, portrait, ""},
        {"photos not exported", false, true, anna, ""},
        {"photos not shown", true, false, anna, ""},
    };
    for (const Case& c : cases) {
        GetHTML5Options().ExportPhotos = c.exportPhotos;
        g_diagramSettings.m_bShowPhoto = c.showPhoto;
        EXPECT_EQ(MakeHtml5BoxImage(page.run, c.person), c.expected) << c.name;
    }
    EXPECT_EQ(page.site.Files().filter(".jpg"), QStringList({file}));
    // The person page written afterwards reuses the box's file.
    GetHTML5Options().ExportPhotos = true;
    g_diagramSettings.m_bShowPhoto = true;
    EXPECT_TRUE(page.Page(anna).contains(file));
    EXPECT_EQ(page.site.Files().filter(".jpg"), QStringList({file}));
}
