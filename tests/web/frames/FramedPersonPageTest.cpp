// The person pages of the framed site: head, chart tab, families, sections,
// sources and the escaping of the archive's texts.
#include "tests/common/FixedToday.h"
#include "tests/web/frames/FramedPageSupport.h"

#include "foundation/Language.h"
#include "model/EventType.h"
#include "web/frames/FramedFragments.h"

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace FramedTest;

namespace {

// Returns what stands between the first from and the first to after it, without the two markers. A
// missing marker gives an empty string, the same as two markers with nothing between them. With
// "<h2>" and "</h2>" the text "<h2>Barn</h2>" gives "Barn".
QString Between(const QString& text, const QString& from, const QString& to)
{
    const qsizetype a = text.indexOf(from);
    if (a < 0)
        return QString();
    // The search begins past the end of from, so a to that also occurs inside from is not taken
    // for the end.
    const qsizetype b = text.indexOf(to, a + from.size());
    return b < 0 ? QString() : text.mid(a + from.size(), b - a - from.size());
}

} // namespace

TEST(FramedPersonPage, TitleAndKeywords)
{
    struct Case {
        const char* name;
        int16_t year; // 0: no birth date
        // An empty string stands for no place at all: the event then gets a null place, not a
        // place without a name.
        const char* place;
        const char* title;
        const char* keywords;
    };
    // A place without a date is introduced by "i", while after a date it follows directly. The
    // cases give only a year, and the expected 1900-05-01 shows the day and month that AddEvent
    // fills in. The keywords keep their last comma when there is no place.
    const Case cases[] = {
        {"place without date", 0, "Ås & Berg", "Personakt för Anna Ek, Född i Ås &amp; Berg", "Ek,Anna,Ås &amp; Berg"},
        {"date and place", 1900, "Ås", "Personakt för Anna Ek, Född 1900-05-01 Ås", "Ek,Anna,Ås"},
        {"neither", 0, "", "Personakt för Anna Ek", "Ek,Anna,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageRun run;
        CPerson* anna = run.archive.Exported("Anna", CPerson::Woman);
        // The birth event is added in every case, also with neither date nor place. The last case
        // thus shows that an empty birth adds nothing to the title, not even "Född".
        AddEvent(anna->GetEvents(), EventBirth, c.year, *c.place ? AddPlace(c.place) : nullptr);
        const QString page = run.Page(anna);
        // The expected texts are UTF-8 literals and toStdString gives UTF-8, so the Swedish
        // letters compare byte for byte and a failure prints both texts.
        EXPECT_EQ(Between(page, "<title>", "</title>").toStdString(), c.title);
        EXPECT_EQ(Between(page, "<meta name='description' content='", "'/>").toStdString(), c.title);
        EXPECT_EQ(Between(page, "<meta name='keywords' content='", "'/>").toStdString(), c.keywords);
    }
}

TEST(FramedPersonPage, ChartTabAndNothingForAPersonNotExported)
{
    struct Case {
        int chart;
        bool parentExported;
        const char* tab; // empty: no chart tab
    };
    // Option 0 gives no tab. Option 1 links to one shared chart, even when the father is not
    // exported. Option 2 links to the person's own chart, and only when the exported father gives
    // it something to show.
    const Case cases[] = {
        {0, true, ""},
        {1, false, "a00000000.html#root"},
        {2, true, "a%1.html#root"},
        {2, false, ""},
    };
    for (const Case& c : cases) {
        // Packs both inputs into one number for the failure message: 21 is option 2 with an
        // exported father, 20 the same option without.
        SCOPED_TRACE(c.chart * 10 + c.parentExported);
        PageRun run;
        CPerson* far = c.parentExported ? run.archive.Exported("Far", CPerson::Man) : run.archive.Person("Far", 0);
        CPerson* son = run.archive.Exported("Son", CPerson::Man);
        run.archive.Family(far, nullptr, {son});
        GetHTMLOptions().PedigreeChart = c.chart;
        const QString page = run.Page(son);
        // Only the tab row is searched, so the word "Antavla" elsewhere on the page cannot decide
        // the result.
        const QString tabs = Between(page, "<div class='tabs'>", "</div>");
        // The name of the son's own chart is known only at run time, so %1 is filled in here. The
        // shared chart's name has no %1 and passes through unchanged.
        if (*c.tab)
            EXPECT_TRUE(tabs.contains("<a class='inactive' href='" + QString(c.tab).replace("%1", son->m_strTransientText) +
                                      "'>Antavla</a>"))
                << tabs.toStdString();
        else
            EXPECT_FALSE(tabs.contains("Antavla")) << tabs.toStdString();
        EXPECT_TRUE(tabs.contains("<td class='active'>Personakt</td>"));
    }
    PageRun run;
    CPerson* hidden = run.archive.Person("Dold", CPerson::Man);
    // Prepare is called by hand because the page writer is called directly, to get at its return
    // value.
    run.Prepare();
    // True means that the run may go on, not that a page was written: a person who is not exported
    // is skipped without a file. False is the answer when the user cancels.
    EXPECT_TRUE(WritePersonPage(run.html, run.archive.job, *hidden));
    EXPECT_EQ(run.site.Files(), QStringList());
}

TEST(FramedPersonPage, FamiliesByPartnerAndEvents)
{
    struct Case {
        const char* name;
        bool partner;
        bool partnerExported;
        bool showExcluded;
        int familyEvent; // 0: none
        bool children;
        const char* heading; // empty: no family section
    };
    // A marriage or a divorce makes the heading "Äktenskap med". Without either, children give
    // "Barn med", and a family with neither gives "Sambo med". A missing partner becomes a
    // question mark, with two blanks before it. A partner who is not exported is named or drops
    // the whole family, depending on ShowExcludedRelatives.
    const Case cases[] = {
        {"divorce alone", true, true, true, EventDivorce, false, "Äktenskap med "},
        {"marriage", true, true, true, EventMarriage, true, "Äktenskap med "},
        {"children only", true, true, true, 0, true, "Barn med "},
        {"nothing", true, true, true, 0, false, "Sambo med "},
        {"no partner", false, false, true, 0, true, "Barn med  ?"},
        {"partner left out, shown", true, false, true, 0, true, "Barn med Maja Ek"},
        {"partner left out, not shown", true, false, false, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageRun run;
        GetHTMLOptions().ShowExcludedRelatives = c.showExcluded;
        CPerson* olle = run.archive.Exported("Olle", CPerson::Man);
        CPerson* maja = !c.partner            ? nullptr
                        : c.partnerExported   ? run.archive.Exported("Maja", CPerson::Woman)
                                              : run.archive.Person("Maja", CPerson::Woman);
        CPerson* kid = c.children ? run.archive.Exported("Lisa", CPerson::Woman) : nullptr;
        // The child list is either one real person or empty; a null kid must not end up in it.
        CFamily* family = kid ? run.archive.Family(olle, maja, {kid}) : run.archive.Family(olle, maja, {});
        if (c.familyEvent)
            AddEvent(family->GetEvents(), c.familyEvent, 1920);
        const QString page = run.Page(olle);
        // The rule and the heading must follow each other directly, so this picks the first
        // family's heading and not that of another section.
        const QString h2 = Between(page, "<hr/>\r\n<h2>", "</h2>");
        // Lisa is exported in this case and would have had a link of her own. She is still absent,
        // because the children are written as part of the family section that was dropped.
        if (!*c.heading) {
            EXPECT_FALSE(page.contains("<hr/>"));
            EXPECT_FALSE(page.contains("Lisa"));
            EXPECT_FALSE(page.contains("Maja"));
            continue;
        }
        EXPECT_TRUE(h2.startsWith(c.heading)) << h2.toStdString();
        // Only an exported partner has a page to link to.
        if (c.partner && c.partnerExported) {
            EXPECT_TRUE(h2.contains("<a href='p" + maja->m_strTransientText + ".html'>")) << h2.toStdString();
        }
        // The name is there as plain text, since a link would lead to a page that is not written.
        if (c.partner && !c.partnerExported) {
            EXPECT_FALSE(h2.contains("<a ")) << h2.toStdString();
        }
        if (c.familyEvent) {
            EXPECT_TRUE(page.contains(c.familyEvent == EventDivorce ? "<th><span class='nowrap'>Skilsmässa:</span></th>"
                                                                    : "<th><span class='nowrap'>Vigsel:</span></th>"))
                << page.toStdString();
        }
        // The children's row comes exactly when the family has children, whatever the heading
        // says: the marriage case has both "Äktenskap med" and this row.
        EXPECT_EQ(page.contains("<tr><th>Barn:</th></tr>"), c.children);
    }
}

TEST(FramedPersonPage, EventsAndFamiliesInDateOrderWhileTheArchiveKeepsItsOrder)
{
    // Everything is added in the wrong order on purpose: the death before the birth, and the
    // marriage of 1840 before the one of 1820. A page that just followed the archive would fail.
    PageRun run;
    CPerson* olle = run.archive.Exported("Olle", CPerson::Man);
    CEvent* death = AddEvent(olle->GetEvents(), EventDeath, 1850);
    CEvent* birth = AddEvent(olle->GetEvents(), EventBirth, 1800);
    CFamily* second = run.archive.Family(olle, run.archive.Exported("Stina", CPerson::Woman), {});
    AddEvent(second->GetEvents(), EventMarriage, 1840);
    CFamily* first = run.archive.Family(olle, run.archive.Exported("Maja", CPerson::Woman), {});
    AddEvent(first->GetEvents(), EventMarriage, 1820);
    const QString page = run.Page(olle);
    EXPECT_LT(page.indexOf("Född:"), page.indexOf("Död:"));
    EXPECT_LT(page.indexOf("Maja Ek"), page.indexOf("Stina Ek"));
    // The pointers show that the page sorted a list of its own. Sorting the archive's lists in
    // place would change the user's data by exporting it.
    EXPECT_EQ(olle->GetEvents().GetAt(0), death);
    EXPECT_EQ(olle->GetEvents().GetAt(1), birth);
    EXPECT_EQ(olle->GetOwnFamilies()->GetAt(0), second);
    EXPECT_EQ(olle->GetOwnFamilies()->GetAt(1), first);
}

TEST(FramedPersonPage, ShortParagraphAgeAndEscapedTexts)
{
    // Who may be living is counted from today.
    const OvlTest::FixedToday today;
    PageRun run;
    g_diagramSettings.m_bShowOccupation = true;
    g_diagramSettings.m_bShowAge = true;
    CPerson* old = run.archive.Exported("Per", CPerson::Man);
    old->SetOccupations("Smed <b>&</b>");
    AddEvent(old->GetEvents(), EventBirth, 1800);
    AddEvent(old->GetEvents(), EventDeath, 1850);
    // The person's own event has a free text as its label, so this text too has to be escaped on
    // its way to the page.
    CEvent* own = AddEvent(old->GetEvents(), EventOwnPersonal, 1830);
    own->SetText("<script>x</script>");
    CPerson* young = run.archive.Exported("Ung", CPerson::Man);
    AddEvent(young->GetEvents(), EventBirth, 2000);
    const QString page = run.Page(old);
    // Occupation and age share one paragraph, and each ends with a full stop and a blank. The age
    // comes from the person's own method in the site's language, so its wording is not repeated
    // here.
    EXPECT_TRUE(page.contains("<p>Smed &lt;b&gt;&amp;&lt;/b&gt;. " + old->GetAgeText(false, GetFramedLanguage()) +
                              ". </p>"))
        << page.toStdString();
    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_TRUE(page.contains("&lt;script&gt;"));
    // A living person never shows the age sentence.
    const QString living = run.Page(young);
    // The paragraph stands between the heading and the first table. With no occupation and no age
    // to show, the whole paragraph is left out, not written empty.
    EXPECT_FALSE(Between(living, "</h1>", "<table").contains("<p>")) << living.toStdString();
}

TEST(FramedPersonPage, EventNotesColumnCauseAndPlaceLink)
{
    struct Case {
        const char* name;
        bool eventNotes;
        bool confidential;
        const char* note;
        const char* secret;
        bool column;
    };
    // The column appears only when some event has a note that will be printed. A confidential note
    // counts only if such notes are included, and with event notes off the column goes even though
    // the death has an ordinary note.
    const Case cases[] = {
        {"note", true, false, "Sjuk", "", true},
        {"confidential only, included", true, true, "", "Hemligt", true},
        {"confidential only, left out", true, false, "", "Hemligt", false},
        {"event notes off", false, true, "Sjuk", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageRun run;
        run.archive.job.IncludeEventNotes = c.eventNotes;
        run.archive.job.IncludeEventConfidentialNotes = c.confidential;
        CPerson* per = run.archive.Exported("Per", CPerson::Man);
        AddEvent(per->GetEvents(), EventBirth, 1800);
        // Only the death gets a note, so the birth's row shows what happens to an event without
        // one in a table that has the column.
        AddEvent(per->GetEvents(), EventDeath, 1850)->SetNote(Note(c.note, c.secret));
        const QString page = run.Page(per);
        const QString table = Between(page, "<p/>\r\n<table>\r\n", "</table>");
        const QStringList rows = table.split("\r\n", Qt::SkipEmptyParts);
        // The rows are indexed below, so a wrong number of them has to stop the test here.
        ASSERT_EQ(rows.size(), 2) << table.toStdString();
        for (const QString& row : rows)
            EXPECT_EQ(row.count("<td>"), c.column ? 2 : 1) << row.toStdString();
        // The birth is sorted first and has no note. It still gets an empty cell, which keeps both
        // rows equally wide.
        if (c.column) {
            EXPECT_TRUE(rows[0].endsWith("<td></td></tr>")) << rows[0].toStdString();
        }
    }

    PageRun run;
    CPerson* per = run.archive.Exported("Per", CPerson::Man);
    // The place has a note, which gives it a page of its own to link to; the later part of the
    // test turns place notes off and the link disappears.
    CPlace* place = AddPlace("Ås & Berg", Note("Socken"));
    CEvent* death = AddEvent(per->GetEvents(), EventDeath, 1850, place);
    death->SetExtraText("Feber <1>");
    g_diagramSettings.m_bShowCauseOfDeath = true;
    QString page = run.Page(per);
    // Inside the link the blanks are hard ones, so the name does not break over two lines. The
    // cause of death follows the place after a full stop and is escaped like the other texts.
    EXPECT_TRUE(page.contains("<a href='l" + place->m_strPageStem + ".html' target='TopicFrame'>Ås&nbsp;&amp;&nbsp;Berg</a>. " +
                              GetFramedLanguage().GetWord(42) + ": Feber &lt;1&gt;."))
        << page.toStdString();
    g_diagramSettings.m_bShowCauseOfDeath = false;
    page = run.Page(per);
    EXPECT_FALSE(page.contains("Feber"));
    run.archive.job.IncludePlaceNotes = false;
    page = run.Page(per);
    // Without place notes the name is plain text with ordinary blanks.
    EXPECT_FALSE(page.contains("<a href='l"));
    EXPECT_TRUE(page.contains("Ås &amp; Berg"));
}

TEST(FramedPersonPage, ChildrenNotExportedAndHistoryAges)
{
    PageRun run;
    CPerson* far = run.archive.Exported("Far", CPerson::Man);
    CPerson* hidden = run.archive.Person("Dold", CPerson::Woman);
    CPerson* shown = run.archive.Exported("Synlig", CPerson::Man);
    // The two numbers tell the children apart: 78 must show in the link of the exported child, and
    // 77 must not show for the other one.
    hidden->SetReferenceNumber("77");
    shown->SetReferenceNumber("78");
    AddEvent(hidden->GetEvents(), EventBirth, 1830);
    AddEvent(shown->GetEvents(), EventBirth, 1832);
    run.archive.Family(far, nullptr, {hidden, shown});
    AddEvent(far->GetEvents(), EventBirth, 1800);
    AddEvent(far->GetEvents(), EventDeath, 1840);
    CPerson* farfar = run.archive.Exported("Farfar", CPerson::Man);
    run.archive.Family(farfar, nullptr, {far});
    AddEvent(farfar->GetEvents(), EventDeath, 1820);
    // The burial is later than the death, which gives the history a row after the person's own
    // death.
    AddEvent(far->GetEvents(), EventBurial, 1841);

    GetHTMLOptions().ShowExcludedRelatives = true;
    QString page = run.Page(far);
    const QString children = Between(page, "<tr><th>Barn:</th></tr>\r\n", "</table>");
    // A child who is not exported is shown by name and years alone, with no link and no reference
    // number.
    EXPECT_TRUE(children.contains("<tr><td>" + hidden->GetNameWithYears(run.archive.job.Quality).ToHtml() + "</td></tr>"))
        << children.toStdString();
    EXPECT_FALSE(children.contains("77"));
    EXPECT_TRUE(children.contains("<a href='p" + shown->m_strTransientText + ".html'>78 ")) << children.toStdString();

    // Ages: the grandfather's death before the person's own death keeps
    // them; after the own death (the burial) the age cell is empty.
    const QString history = Between(page, "<h2>Personhistoria</h2>", "</table>");
    QStringList ages;
    // The piece before the first row is the table's beginning, and mid(1) drops it.
    for (const QString& row : history.split("<tr>\r\n").mid(1))
        ages << Between(row, "<td align='right'>", "</td>");
    // The person was born in 1800. His own birth has no age, then come his father's death in 1820
    // at 20, the children in 1830 and 1832 at 30 and 32, his own death in 1840 at 40, and the
    // burial with an empty cell.
    EXPECT_EQ(ages.join('|').toStdString(), "|20&nbsp;år|30&nbsp;år|32&nbsp;år|40&nbsp;år|")
        << history.toStdString();

    GetHTMLOptions().ShowExcludedRelatives = false;
    page = run.Page(far);
    // The whole page is searched, because the child could turn up both among the children and as a
    // birth in the history.
    EXPECT_FALSE(page.contains("Dold"));
}

TEST(FramedPersonPage, SourcesNumberedWithTheirNotes)
{
    PageRun run;
    CPerson* per = run.archive.Exported("Per", CPerson::Man);
    Cite(AddEvent(per->GetEvents(), EventBirth, 1800), "Kyrkbok <A>");
    Cite(AddEvent(per->GetEvents(), EventDeath, 1850), "Bouppteckning", Note("Sid 3"));
    run.archive.job.IncludeSourceCitations = true;
    QString page = run.Page(per);
    // The number in the event's row leads to the row with the same id in the source list, and the
    // source's text is escaped inside the title attribute as well.
    EXPECT_TRUE(page.contains("<a href='#Source1' title='Kyrkbok &lt;A&gt;'>[1]</a>")) << page.toStdString();
    const QString sources = Between(page, "<h2>Källor</h2>\r\n<table>\r\n", "</table>");
    // Sources are numbered in the order of the events that cite them. Each takes two rows, the
    // second for the note even when it is empty, and a blank row stands between two sources but
    // not after the last.
    EXPECT_EQ(sources.toStdString(), "<tr><td id='Source1'>[1]</td><td>Kyrkbok &lt;A&gt;</td></tr>\r\n"
                       "<tr><td></td><td><i></i></td></tr>\r\n"
                       "<tr><td>&nbsp;</td><td>&nbsp;</td></tr>\r\n"
                       "<tr><td id='Source2'>[2]</td><td>Bouppteckning</td></tr>\r\n"
                       "<tr><td></td><td><i>Sid 3</i></td></tr>\r\n");
    // Citations are still switched on here. Leaving out the sources must take away the numbers in
    // the events too, or they would link to a list that is not there.
    run.archive.job.IncludeSources = false;
    page = run.Page(per);
    EXPECT_FALSE(page.contains("Source"));
}
