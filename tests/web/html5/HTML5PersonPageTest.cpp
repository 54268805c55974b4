// The HTML5 person page: title and keywords, the order of its sections, the
// events, families, relatives and notes, the personal history and the
// sources, and what stays private.
#include "tests/common/FixedToday.h"
#include "tests/web/html5/Html5PageSupport.h"

#include "app/DiagramSettings.h"
#include "model/Family.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Html5Test;

namespace {

// The diagram settings the pages read, restored afterwards.
struct DiagramScope {
    // The copy is taken when the scope is declared, so declare it before the first change to the
    // settings. The destructor also runs when a failed ASSERT leaves the test early.
    DiagramSettingsType saved = g_diagramSettings;
    ~DiagramScope() { g_diagramSettings = saved; }
};

// Returns the text between the first "from" and the next "to" after it: "<title>A</title>" gives
// "A". The result is empty when either mark is missing, and also when nothing stands between them.
QString Between(const QString& text, const QString& from, const QString& to)
{
    const qsizetype a = text.indexOf(from);
    if (a < 0)
        return QString();
    const qsizetype b = text.indexOf(to, a + from.size());
    return b < 0 ? QString() : text.mid(a + from.size(), b - a - from.size());
}

} // namespace

TEST(Html5PersonPage, TitleAndKeywords)
{
    struct Case {
        const char* name;
        int16_t year;
        const char* place;
        const char* title;
        const char* keywords;
    };
    // The keywords are surname, first name and birth place, each of the names followed by a comma,
    // so without a place the list ends in one: "Ek,Anna,".
    const Case cases[] = {
        {"no birth", 0, nullptr, "Personakt för Anna Ek", "Ek,Anna,"},
        {"place alone", 0, "Uppsala", "Personakt för Anna Ek, Född i Uppsala", "Ek,Anna,Uppsala"},
        {"date and place", 1900, "Uppsala", "Personakt för Anna Ek, Född 1900-05-01 Uppsala", "Ek,Anna,Uppsala"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiagramScope diagram;
        g_diagramSettings.m_bShowTitle = false;
        PageRun page;
        CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
        // Year 0 with a place makes an undated event; with neither, no event is added at all. Only
        // the year is passed, so the 05-01 in the expected title comes from AddEvent.
        if (c.year || c.place)
            AddEvent(anna->GetEvents(), 6, c.year, c.place ? AddPlace(c.place) : nullptr);
        const QString html = page.Page(anna);
        EXPECT_EQ(Between(html, "<title>", "</title>").toStdString(), c.title);
        EXPECT_EQ(Between(html, "<meta name=\"keywords\" content=\"", "\">").toStdString(), c.keywords);
    }
}

TEST(Html5PersonPage, SectionsInOrderWithTheChosenPictures)
{
    DiagramScope diagram;
    PageRun page;
    CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
    CPerson* far = page.archive.Exported("Per", CPerson::Man);
    CPerson* bo = page.archive.Exported("Bo", CPerson::Man);
    CPerson* kid = page.archive.Exported("Kid", CPerson::Man);
    page.archive.Family(far, nullptr, {anna});
    CFamily* family = page.archive.Family(bo, anna, {kid});
    AddEvent(family->GetEvents(), 39, 1920);
    CEvent* birth = AddEvent(anna->GetEvents(), 6, 1900);
    AddEvent(anna->GetEvents(), 17, 1970);
    Cite(birth, AddSource("Kyrkbok"));
    anna->SetOccupations("Lärare");
    anna->SetNote(Note("Om Anna"));
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
        page.Picture(anna, name);
    page.Document(anna, "http://example.se/brev", "Brev");
    GetHTML5Options().ExportDocuments = true;
    GetHTML5Options().ExportFirstPhoto = false;
    GetHTML5Options().ExportAllPhotos = true;
    // The picture names in the list below contain the person's stem, so Prepare has to run before
    // the list is built.
    const QString stem = [&] { page.Prepare(); return anna->m_strTransientText; }();

    const QString html = page.Page(anna);
    // The pictures are added as .bmp and expected as .jpg, numbered from 0. Number 0 stands at the
    // top of the page, while 1 and 2 come under the Bilder heading.
    const QStringList order = {"<div class=\"pedigree_link\">", "<h1>", "<p>Lärare. ", "<img src=\"p" + stem + "0.jpg\"",
                               "<h2>Far:</h2>", "<h2>Född:</h2>", "<h1>Äktenskap med", "<h2>Barn:</h2>",
                               "<h1>Noteringar</h1>", "<h1>Personhistoria</h1>", "<h1>Dokument</h1>", "<h1>Bilder</h1>",
                               "p" + stem + "1.jpg", "p" + stem + "2.jpg", "<h1>Källor</h1>", "<div class=\"footer\">"};
    // Starting at -1 makes the first search begin at position 0.
    qsizetype at = -1;
    for (const QString& mark : order) {
        // Each mark is searched for after the previous one, so a mark that stands too early counts
        // as missing. A missing mark gives -1 and fails, but max keeps the old position, and the
        // rest are still checked in order.
        const qsizetype next = html.indexOf(mark, at + 1);
        EXPECT_GT(next, at) << mark.toStdString();
        at = std::max(at, next);
    }
    // This holds for whole pages only. The section functions called directly in other tests return
    // their text indented, and the strings expected there include those spaces.
    EXPECT_FALSE(html.contains("\n ")) << "the indentation is stripped";

    // The first picture alone: at the top, no gallery.
    GetHTML5Options().ExportFirstPhoto = true;
    // ExportAllPhotos is still true at this point, so the choice of the first picture has to win
    // over it.
    const QString first = page.Page(anna);
    EXPECT_EQ(first.count("<img "), 1);
    EXPECT_FALSE(first.contains("<h1>Bilder</h1>"));
    // With pictures switched off the top one goes as well, though both of the other picture
    // options are still on.
    GetHTML5Options().ExportPhotos = false;
    EXPECT_FALSE(page.Page(anna).contains("<img "));
    // Without notes or sources asked for, their sections go.
    page.archive.job.IncludeNotes = false;
    page.archive.job.IncludeSources = false;
    const QString bare = page.Page(anna);
    EXPECT_FALSE(bare.contains("<h1>Noteringar</h1>"));
    EXPECT_FALSE(bare.contains("<h1>Källor</h1>"));
    // The source references in the events must go together with the section, or they would point
    // to anchors the page does not have.
    EXPECT_FALSE(bare.contains("#Source"));
}

TEST(Html5PersonPage, EventsChosenNotedAndEscaped)
{
    DiagramScope diagram;
    PageRun page;
    CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
    CEvents& events = anna->GetEvents();
    AddEvent(events, 6, 1900);
    CEvent* baptism = AddEvent(events, 7, 1900);
    baptism->SetNote(Note("Dopnot"));
    CEvent* death = AddEvent(events, 17, 1970, AddPlace("Lund"));
    death->SetExtraText("Feber <b>");
    CEvent* own = AddEvent(events, EventOwnPersonal, 1950);
    own->SetText("Resa <i>");
    CEvent* undated = AddEvent(events, 18, 0, AddPlace("Hamn & Kaj", "Vid havet"));
    undated->SetNote(Note("Begravd", "HEMLIG"));
    page.Prepare();
    // Builds the section anew on each call, so every change of an option or setting below takes
    // effect at the next call. The null pointer stands where the Sources test passes a list to be
    // filled.
    const auto section = [&] { return MakeHtml5EventsSection(page.run, events, nullptr, false); };

    // Every type listed: one event with a note gives every event a note line.
    QString html = section();
    EXPECT_EQ(html.count("<h2>"), 5);
    // Two of the five events have a note. The other three match with the optional paragraph
    // absent, as a line of six spaces, so the count of 5 covers both forms.
    EXPECT_EQ(html.count(QRegularExpression("</p>\r\n      (<p>[^\r]*</p>)?\r\n")), 5) << html.toStdString();
    EXPECT_TRUE(html.contains("<h2>Resa &lt;i&gt;:</h2>")) << "an own type is the user's word";
    EXPECT_TRUE(html.contains("HEMLIG")) << "confidential event notes asked for";
    EXPECT_FALSE(html.contains("Feber")) << "cause of death only when shown";
    g_diagramSettings.m_bShowCauseOfDeath = true;
    EXPECT_TRUE(section().contains("Feber &lt;b&gt;"));

    // The place link form needs the places' pages.
    EXPECT_FALSE(section().contains("href=\"l"));
    // The stub writes no page; installing it is enough to turn the place name into a link. The
    // link also needs ShowPlacesList, which is switched off further down to show that.
    GetHtml5PageWriters().PlacesPages = [](Html5RunType&) { return true; };
    const CPlace* harbour = undated->GetPlace();
    // Spaces in the place name become &nbsp; and the ampersand is escaped, so "Hamn & Kaj" is
    // written Hamn&nbsp;&amp;&nbsp;Kaj.
    EXPECT_TRUE(section().contains("<p><a href=\"l" + harbour->m_strPageStem + ".html\">Hamn&nbsp;&amp;&nbsp;Kaj</a>.</p>"))
        << section().toStdString();
    GetHTML5Options().ShowPlacesList = false;
    EXPECT_FALSE(section().contains("href=\"l"));

    // A type not chosen is left out even with its note; the notes of the
    // listed ones decide the note lines.
    for (const CEventClass& c : {CEventClass{6, "", true}, CEventClass{7, "", false}, CEventClass{17, "", true},
                                CEventClass{18, "", false}, CEventClass{EventOwnPersonal, "Resa <i>", true}})
        page.archive.job.EventClasses.Add(c);
    // Guards the checks that follow: if the set counted as all selected, types 7 and 18, the two
    // with notes, would not be filtered out.
    ASSERT_FALSE(page.archive.job.EventClasses.AreAllSelected());
    html = section();
    EXPECT_FALSE(html.contains("Dopnot"));
    EXPECT_FALSE(html.contains("Begravd"));
    EXPECT_EQ(html.count("\r\n      \r\n"), 0) << "no event keeps a note, so no note lines";
    EXPECT_TRUE(html.contains("<h2>Död:</h2>"));
}

TEST(Html5PersonPage, FamiliesParentsAndPedigreeLinks)
{
    PageRun page;
    CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
    CPerson* bo = page.archive.Exported("Bo", CPerson::Man);
    CPerson* hidden = page.archive.Person("Dold", CPerson::Man);
    CPerson* kid = page.archive.Exported("Kid", CPerson::Man);
    // Anna's father is not exported but his own father is. Her only exported ancestor therefore
    // sits behind an excluded one, and the chart link below has to find him there.
    CPerson* far = page.archive.Person("Far", CPerson::Man);
    CPerson* farfar = page.archive.Exported("Farfar", CPerson::Man);
    page.archive.Family(farfar, nullptr, {far});
    page.archive.Family(far, nullptr, {anna});
    // The three families get different headings from what they hold: Bo's has event 20, the next
    // has a child and no partner, and the last has a partner but neither event nor child.
    CFamily* married = page.archive.Family(bo, anna, {});
    AddEvent(married->GetEvents(), 20, 1930);
    page.archive.Family(nullptr, anna, {kid});
    CFamily* partners = page.archive.Family(hidden, anna, {});
    partners->SetNote(Note("Familjenot", "HEMLIG"));
    page.Prepare();
    // A reference to the same job the test changes later, so the sections built from it see those
    // changes.
    const ExportOptionsType& job = page.archive.job;

    GetHTML5Options().ShowExcludedRelatives = true;
    QString html = MakeHtml5FamiliesSection(page.run, *anna, nullptr);
    EXPECT_TRUE(html.contains("<h1>Äktenskap med <a href='p" + bo->m_strTransientText + ".html'>"));
    EXPECT_TRUE(html.contains("<h1>Barn med  ?</h1>"));
    // He has no page, so his name stands in the heading without a link, unlike Bo's above.
    EXPECT_TRUE(html.contains("<h1>Sambo med Dold Ek</h1>"));
    EXPECT_TRUE(html.contains("<h2>Noteringar</h2>\r\n      <p>Familjenot<br><br>HEMLIG</p>"));
    page.archive.job.IncludeConfidentialNotes = false;
    EXPECT_FALSE(MakeHtml5FamiliesSection(page.run, *anna, nullptr).contains("HEMLIG"));
    GetHTML5Options().ShowExcludedRelatives = false;
    html = MakeHtml5FamiliesSection(page.run, *anna, nullptr);
    EXPECT_FALSE(html.contains("Sambo")) << "the family of a partner not exported goes";
    EXPECT_FALSE(html.contains("Familjenot"));
    EXPECT_TRUE(MakeHtml5ParentsSection(job, *anna).isEmpty()) << "the father is not exported";
    GetHTML5Options().ShowExcludedRelatives = true;
    EXPECT_TRUE(MakeHtml5ParentsSection(job, *anna).contains("<h2>Far:</h2>"));

    // A person chart is linked only when it is written.
    const QString link = "<div class=\"pedigree_link\"><a href=\"a" + anna->m_strTransientText + ".html\">Antavla</a></div>";
    const QString placeholder = "<div class=\"pedigree_link\">&nbsp;</div>";
    struct Case {
        const char* name;
        int32_t chart;
        int32_t generations;
        bool writer;
        const CPerson* person;
        QString expected;
    };
    // With PedigreeChart 2 a person without a chart gets the placeholder, whether the writer, the
    // generations or the ancestors are lacking. With 0, or with 1 before the common chart is
    // written, nothing is returned.
    const Case cases[] = {
        {"chart writer installed", 2, 4, true, anna, link},
        {"no chart writer", 2, 4, false, anna, placeholder},
        {"one generation", 2, 1, true, anna, placeholder},
        {"no exported ancestor", 2, 4, true, bo, placeholder},
        {"common chart not written", 1, 4, true, anna, ""},
        {"no charts", 0, 4, true, anna, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetHTML5Options().PedigreeChart = c.chart;
        GetHTML5Options().MaxPedigreeChartGenerations = c.generations;
        // The plus turns the captureless lambda into a plain function pointer, which pairs with
        // nullptr in the conditional.
        GetHtml5PageWriters().PersonChart = c.writer ? +[](Html5RunType&, CPerson&) {} : nullptr;
        EXPECT_EQ(MakeHtml5PedigreeLink(page.run, c.person), c.expected);
    }
    GetHTML5Options().PedigreeChart = 1;
    // The common chart has one fixed file name for everyone, so Bo is linked to it although he got
    // only the placeholder for a chart of his own.
    page.run.CommonChartWritten = true;
    EXPECT_EQ(MakeHtml5PedigreeLink(page.run, bo),
              "<div class=\"pedigree_link\"><a href=\"a00000000.html\">Antavla</a></div>");
}

TEST(Html5PersonPage, PersonalHistory)
{
    PageRun page;
    CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
    CPerson* far = page.archive.Exported("Per", CPerson::Man);
    CPerson* bror = page.archive.Person("Bror", CPerson::Man);
    // The brother is a child of the same family but not exported, so his birth belongs in Anna's
    // history only while excluded relatives are shown.
    page.archive.Family(far, nullptr, {anna, bror});
    AddEvent(anna->GetEvents(), 6, 1900);
    AddEvent(far->GetEvents(), 17, 1930);
    AddEvent(bror->GetEvents(), 6, 1905);
    AddEvent(anna->GetEvents(), 17, 1950);
    AddEvent(anna->GetEvents(), 18, 1951);
    page.Prepare();
    const ExportOptionsType& job = page.archive.job;

    GetHTML5Options().ShowExcludedRelatives = true;
    const QString html = MakeHtml5PersonalHistory(job, *anna, nullptr);
    // Captures the year and the age of a row. The year must be digits, so the head row does not
    // match, and the age may be empty.
    const QRegularExpression row("<div>\r\n          <div>(\\d+)</div>\r\n          <div>([^<]*)</div>");
    QStringList rows;
    for (auto m = row.globalMatch(html); m.hasNext();) {
        const auto match = m.next();
        rows << match.captured(1) + "|" + match.captured(2);
    }
    // Rows come in order of year, though 1930 was added before 1905. The age is the year less
    // 1900, so 1905 gives 5 and 1930 gives 30; the birth itself and the event after her death have
    // none.
    EXPECT_EQ(rows, QStringList({"1900|", "1905|5&nbsp;år", "1930|30&nbsp;år", "1950|50&nbsp;år", "1951|"}))
        << html.toStdString();
    EXPECT_TRUE(html.contains("Bror Ek")) << "excluded relatives shown when chosen";
    GetHTML5Options().ShowExcludedRelatives = false;
    EXPECT_FALSE(MakeHtml5PersonalHistory(job, *anna, nullptr).contains("Bror"));

    // Undated events only: the head and no rows.
    PageRun other;
    CPerson* eva = other.archive.Exported("Eva", CPerson::Woman);
    // No year is given, so the event is undated and yields no row.
    AddEvent(eva->GetEvents(), 6);
    other.Prepare();
    const QString empty = MakeHtml5PersonalHistory(other.archive.job, *eva, nullptr);
    EXPECT_TRUE(empty.contains("<h1>Personhistoria</h1>"));
    // A row opens with a div followed directly by a line break, so one such opening means one row.
    EXPECT_EQ(empty.count("<div>\r\n"), 1) << "the head row alone";
    EXPECT_TRUE(empty.endsWith("      </div>\r\n"));
}

TEST(Html5PersonPage, BeforeChristYearsUseTheProgramsWord)
{
    PageRun page;
    CPerson* caesar = page.archive.Exported("Caesar", CPerson::Man);
    AddEvent(caesar->GetEvents(), 6, -100);
    page.Prepare();
    GetHTML5Options().Language = 1033; // an English site
    const QString html = MakeHtml5PersonalHistory(page.archive.job, *caesar, nullptr);
    // The year is -100. The era word stays Swedish while the heading below follows the site's
    // language.
    EXPECT_TRUE(html.contains("f.Kr.")) << html.toStdString();
    EXPECT_TRUE(html.contains("Personal History"));
}

TEST(Html5PersonPage, Sources)
{
    PageRun page;
    CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
    CSource* book = AddSource("Bok");
    book->SetAuthorNote(Note("Ek"));
    CSource* web = AddSource("Arkiv");
    CEvent* birth = AddEvent(anna->GetEvents(), 6, 1900);
    CEvent* death = AddEvent(anna->GetEvents(), 17, 1970);
    Cite(birth, book, "s. 3", Note("Citatnot", "HEMLIG"));
    Cite(death, web, "http://arkiv.se/a?b=1&c=2");
    page.Prepare();
    CSourceNoteList sources;
    // Called to fill the list; the returned text is not needed. The sources section is built from
    // this list, so the events section has to be made first.
    MakeHtml5EventsSection(page.run, anna->GetEvents(), &sources, false);
    ASSERT_EQ(sources.GetCount(), 2u);

    const QString html = MakeHtml5SourcesSection(page.archive.job, sources);
    // Two sources need one spacer row between them. The count alone would also fit a spacer placed
    // before the first source, so the next line checks its position against Source1.
    EXPECT_EQ(html.count("<div><div>&nbsp;</div><div>&nbsp;</div></div>"), 1) << "no spacer before the first";
    EXPECT_LT(html.indexOf("id=\"Source1\""), html.indexOf("<div><div>&nbsp;</div><div>&nbsp;</div></div>"));
    EXPECT_TRUE(html.contains("<div>Författare: Ek. </div>"));
    EXPECT_TRUE(html.contains("<i>Citatnot</i>"));
    // No option has been changed so far, yet the confidential half of a citation's note is left
    // out, unlike that of an event's note, which the events test finds in its section under the
    // same defaults.
    EXPECT_FALSE(html.contains("HEMLIG"));
    EXPECT_TRUE(html.contains("<a href=\"http://arkiv.se/a?b=1&amp;c=2\">")) << html.toStdString();
    // The list is not rebuilt: the option acts when the section is made, and it removes the author
    // as well as the citation's note.
    page.archive.job.IncludeSourceCitations = false;
    const QString bare = MakeHtml5SourcesSection(page.archive.job, sources);
    EXPECT_FALSE(bare.contains("Citatnot"));
    EXPECT_FALSE(bare.contains("Författare"));
}

TEST(Html5PersonPage, PrivateTextsStayOut)
{
    // Who may be living is counted from today.
    const OvlTest::FixedToday today;
    DiagramScope diagram;
    PageRun page;
    CPerson* anna = page.archive.Exported("Anna", CPerson::Woman);
    anna->SetNote(Note("Öppen", "HEMLIG1"));
    anna->SetToDoNote(Note("ATTGORA"));
    // Born in 1990 and without a death event, she may still be living on the fixed day, which the
    // last check relies on.
    CEvent* birth = AddEvent(anna->GetEvents(), 6, 1990);
    birth->SetNote(Note("Födelse", "HEMLIG2"));
    CMultimedia* picture = page.Picture(anna, "a.bmp");
    picture->SetNote(Note("Bildtext", "HEMLIG3"));
    // Event notes have a switch of their own, so both are turned off. The person's and the
    // picture's confidential texts are expected to go too.
    page.archive.job.IncludeConfidentialNotes = false;
    page.archive.job.IncludeEventConfidentialNotes = false;
    const QString html = page.Page(anna);
    // The open halves of the same notes must remain, which shows that the confidential text is
    // removed and not the whole note.
    EXPECT_TRUE(html.contains("Öppen"));
    EXPECT_TRUE(html.contains("Födelse"));
    EXPECT_TRUE(html.contains("Bildtext"));
    // One search for "HEMLIG" covers HEMLIG1 to HEMLIG3, from the person, the birth and the
    // picture. The to-do note has no open half and must be absent altogether.
    for (const char* secret : {"HEMLIG", "ATTGORA"})
        EXPECT_FALSE(html.contains(secret)) << secret;
    EXPECT_FALSE(html.contains("Var ")) << "a person who may be living gets no age";
}
