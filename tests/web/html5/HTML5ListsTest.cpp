// The HTML5 site's places, occupations and causes-of-death pages: grouping,
// order, headings, the place pages and the options that leave a page out.
#include "tests/web/html5/Html5TestSupport.h"

#include "foundation/AVLTree.h"
#include "model/Collections.h"
#include "model/Note.h"
#include "model/Place.h"
#include "model/Source.h"
#include "web/html5/HTML5Lists.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Html5Test;

namespace {

// The groups of a list page in order: heading, then the given names of the
// group's persons, e.g. "SMED: Dan Dan".
QStringList Groups(const QString& page)
{
    // The link round the heading text is optional, since a place is linked only when it has a page
    // of its own.
    static const QRegularExpression heading("<h2>(?:<a href=\"[^\"]*\">)?([^<]*)(?:</a>)?</h2>");
    static const QRegularExpression row("&nbsp;([^<]*)</a>");
    // Takes the first word with a capital that is not the surname Ek. Only A to Z count as
    // capitals, so given names used with this helper must not begin with Å, Ä or Ö.
    static const QRegularExpression given("\\b(?!Ek\\b)([A-Z]\\w*)");
    QStringList groups;
    const QStringList parts = page.split("<h2>");
    // The piece before the first heading holds no group and is skipped. The split removes the tag
    // itself, so it is put back for the match.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QRegularExpressionMatch h = heading.match("<h2>" + parts[i]);
        QString group = h.captured(1) + u':';
        auto it = row.globalMatch(parts[i]);
        while (it.hasNext())
            group += u' ' + given.match(it.next().captured(1)).captured(1);
        groups << group;
    }
    return groups;
}

// What a list test needs in one place. Persons made through Exported are both marked for the
// export and added to the list given to the page writers; a person made directly in the archive is
// on neither.
struct ListScope {
    SiteScope site;
    DiagramTest::SettingsScope settings;
    SiteArchive archive;
    std::unique_ptr<CAVLTree> written = NewWrittenFilesSet();
    CPersons exportList;
    CPerson* Exported(const QString& name, int32_t sex = CPerson::Man)
    {
        CPerson* p = archive.Exported(name, sex);
        exportList.Add(p);
        return p;
    }
};

// The place is added to the document's own list, where the page writers look. A note is set only
// when there is text for it, because the note decides whether the place gets a page.
CPlace* AddPlace(const QString& name, const QString& note = QString())
{
    CPlace* place = NewPlace();
    place->SetName(name);
    if (!note.isEmpty()) {
        CNote text;
        text.SetText(NotePublic, note);
        place->SetNote(text);
    }
    GetPlaces()->Add(place);
    return place;
}

CEvent* AddEvent(CEvents& events, int32_t type, CPlace* place, int32_t quality)
{
    // One source is made at the first call and used by all events after it, across the tests. The
    // citations then differ only in their quality.
    static CSource* source = nullptr;
    if (!source)
        source = NewSource();
    CEvent* event = NewEvent(type);
    event->SetPlace(place);
    CSourceCitation citation;
    citation.SetSource(source);
    citation.SetQuality(quality);
    event->SetCitation(citation);
    events.Add(event);
    return event;
}

} // namespace

TEST(Html5Lists, PlacesByNameWithTheirPersonsAndNotes)
{
    ListScope s;
    CPlace* dal = AddPlace("Dal");            // only a burial, which is not chosen
    CPlace* unnamed = AddPlace("");
    CPlace* berga = AddPlace("Berga", "Kyrkby <med> kvarn");
    CPlace* ek = AddPlace("Ekby");            // only a citation below the quality
    CPlace* as = AddPlace("Ås");
    CPerson* anna = s.Exported("Anna", CPerson::Woman);
    CPerson* bo = s.Exported("Bo");
    CPerson* hidden = s.archive.Person("Dold", CPerson::Man);
    AddEvent(anna->GetEvents(), EventBirth, berga, 3);
    AddEvent(anna->GetEvents(), EventDeath, as, 3);
    // A second birth at the same place: Anna must still be listed once under Berga.
    AddEvent(anna->GetEvents(), EventBirth, berga, 3);
    AddEvent(anna->GetEvents(), EventBurial, dal, 3);
    AddEvent(bo->GetEvents(), EventBirth, ek, 1);
    // Dold is not in the export list, so Ås must show Anna and Bo only.
    AddEvent(hidden->GetEvents(), EventBirth, as, 3);
    // Bo's marriage, to a wife not named, names the unnamed place and Ås.
    CFamily* family = s.archive.Family(bo, nullptr, {});
    AddEvent(family->GetEvents(), EventMarriage, unnamed, 3);
    AddEvent(family->GetEvents(), EventMarriage, as, 3);
    AssignPersonStems(*GetPersons(), false);
    AssignPlaceStems(*GetPlaces());
    ExportOptionsType& job = s.archive.job;
    // With the limit at 2, Bo's birth of quality 1 falls away and Ekby with it, while the events
    // of quality 3 stay.
    job.Quality = 2;
    // The third member tells whether the event type is chosen, which is false for burial alone.
    // Dal has nothing else and so gets no heading.
    for (int32_t type : {EventBirth, EventDeath, EventMarriage, EventBurial})
        job.EventClasses.Add(CEventClass{type, QString(), type != EventBurial});

    struct Case {
        const char* name;
        bool placeNotes;
    };
    for (const Case c : {Case{"with place notes", true}, Case{"without", false}}) {
        job.IncludePlaceNotes = c.placeNotes;
        // Files of the round before are removed, or Berga's page from the first round would still
        // be there when the second expects none.
        for (const QString& file : s.site.Files())
            QFile::remove(s.site.Path(file));
        ASSERT_TRUE(WriteHtml5PlacesPage(job, *GetPlaces(), s.exportList, *s.written)) << c.name;
        EXPECT_EQ(GetPlaces()->GetAt(0), berga) << "the list itself is sorted";
        const QString page = s.site.Text("places.html");
        // Ås comes after Berga, as Swedish order puts Å near the end of the alphabet, and the
        // place without a name comes last.
        EXPECT_EQ(Groups(page), QStringList({"Berga: Anna", "Ås: Anna Bo", ": Bo"})) << c.name << page.toStdString();
        EXPECT_TRUE(page.contains("<title>Platser</title>")) << c.name;
        const QString placePage = "l" + berga->m_strPageStem + ".html";
        EXPECT_EQ(page.contains("<h2><a href=\"" + placePage + "\">Berga</a></h2>"), c.placeNotes) << c.name;
        EXPECT_EQ(s.site.Files().contains(placePage), c.placeNotes) << c.name;
        // Among the listed places only Berga has a note, so at most one place page is written.
        EXPECT_EQ(s.site.Files().filter(QRegularExpression("^l")).size(), c.placeNotes ? 1 : 0) << c.name;
        if (c.placeNotes) {
            const QString text = s.site.Text(placePage);
            EXPECT_TRUE(text.contains("<title>Berga</title>")) << text.toStdString();
            EXPECT_TRUE(text.contains("<h1>Berga</h1>\r\n<p>Kyrkby &lt;med&gt; kvarn</p>")) << text.toStdString();
        }
    }
    // Nothing to list: no page.
    CPersons nobody;
    // The page of the last round has to go first, since the check below is that no such file is
    // there.
    QFile::remove(s.site.Path("places.html"));
    EXPECT_FALSE(WriteHtml5PlacesPage(job, *GetPlaces(), nobody, *s.written));
    EXPECT_FALSE(s.site.Files().contains("places.html"));
    // A place page of a place without a name still has a title.
    CPlace* noName = AddPlace("", "Okänt");
    // The place was added after the first assignment, so the stems are assigned again before its
    // file name is used.
    AssignPlaceStems(*GetPlaces());
    WriteHtml5PlacePage(job, *noName, *s.written);
    EXPECT_TRUE(s.site.Text("l" + noName->m_strPageStem + ".html").contains("<title>Platser</title>"));
}

// Both lists treat "Bonde" and "bonde" as one group. The occupations get their headings in
// capitals, while the causes of death do not.
TEST(Html5Lists, OccupationsAndCausesOfDeathGroupedWithoutRegardToCase)
{
    ListScope s;
    // The text is split at the comma, so Anna stands under both BONDE and SNICKARE.
    s.Exported("Anna", CPerson::Woman)->SetOccupations("Bonde, snickare");
    s.Exported("Bo")->SetOccupations("bonde");
    s.Exported("Cay")->SetOccupations("Bonde <&>");
    // The same occupation given twice is not merged within a person: Dan gets two rows in the one
    // group.
    s.Exported("Dan")->SetOccupations("Smed, smed");
    s.Exported("Eva", CPerson::Woman)->SetOccupations("BONDE");
    const auto died = [&](const QString& name, const QString& cause) {
        CPerson* p = s.Exported(name);
        CEvent* death = NewEvent(EventDeath);
        // The cause of death is the extra text of the death event.
        death->SetExtraText(cause);
        p->GetEvents().Add(death);
    };
    died("Gun", "Lungsot");
    died("Hans", "lungsot");
    died("Ivar", "Tyfus & feber");
    AssignPersonStems(*GetPersons(), false);
    ExportOptionsType& job = s.archive.job;

    ASSERT_TRUE(WriteHtml5OccupationsPage(job, s.exportList, *s.written));
    const QString occupations = s.site.Text("occupations.html");
    EXPECT_EQ(Groups(occupations),
              QStringList({"BONDE: Anna Bo Eva", "BONDE &lt;&amp;&gt;: Cay", "SMED: Dan Dan", "SNICKARE: Anna"}))
        << occupations.toStdString();
    EXPECT_TRUE(occupations.contains("<title>Yrken</title>"));

    g_diagramSettings.m_bShowCauseOfDeath = true;
    ASSERT_TRUE(WriteHtml5CausesOfDeathPage(job, s.exportList, *s.written));
    const QString causes = s.site.Text("causes_of_death.html");
    EXPECT_EQ(Groups(causes), QStringList({"Lungsot: Gun Hans", "Tyfus &amp; feber: Ivar"})) << causes.toStdString();
    EXPECT_TRUE(causes.contains("<title>Dödsorsaker</title>"));

    // The settings and event choices that leave a page out.
    struct Case {
        const char* name;
        bool occupation, cause, deathChosen;
        bool occupationsPage, causesPage;
    };
    // A page goes when its own setting is off. The causes also need death among the chosen events,
    // which the occupations do not.
    const Case cases[] = {
        {"occupations off", false, true, true, false, true},
        {"causes off", true, false, true, true, false},
        {"death not chosen", true, true, false, true, false},
    };
    for (const Case& c : cases) {
        g_diagramSettings.m_bShowOccupation = c.occupation;
        g_diagramSettings.m_bShowCauseOfDeath = c.cause;
        // The choices are emptied first, so each case has just its own two entries.
        job.EventClasses.SetSize(0);
        job.EventClasses.Add(CEventClass{EventBirth, QString(), true});
        job.EventClasses.Add(CEventClass{EventDeath, QString(), c.deathChosen});
        // Pages from earlier calls are still in the folder, so the return value is what tells
        // whether a page was written this time.
        EXPECT_EQ(WriteHtml5OccupationsPage(job, s.exportList, *s.written), c.occupationsPage) << c.name;
        EXPECT_EQ(WriteHtml5CausesOfDeathPage(job, s.exportList, *s.written), c.causesPage) << c.name;
    }
}

TEST(Html5Lists, AGroupTakesAtMostFiveHundredPersons)
{
    ListScope s;
    // Two persons more than the limit, P0 to P501, all with one occupation.
    for (int i = 0; i < 502; ++i)
        s.Exported("P" + QString::number(i))->SetOccupations("Piga");
    s.Exported("Sist")->SetOccupations("Dräng");
    AssignPersonStems(*GetPersons(), false);
    ASSERT_TRUE(WriteHtml5OccupationsPage(s.archive.job, s.exportList, *s.written));
    const QStringList groups = Groups(s.site.Text("occupations.html"));
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0], "DRÄNG: Sist");
    // A space stands before each name and nowhere else in the group's text, so counting spaces
    // counts persons.
    EXPECT_EQ(groups[1].count(u' '), 500) << "500 persons";
    // The first 500 in the order of the export list are kept, so P499 is the last and P500 and
    // P501 are left out.
    EXPECT_TRUE(groups[1].endsWith(" P499"));
}

// Generates the whole site and compares two things that must agree: the list pages in the folder
// and the page names in script.js. A name without its file would be a link to nothing.
TEST(Html5Lists, TheMenuOffersOnlyTheListsWritten)
{
    struct Case {
        const char* name;
        bool showOccupation;
        bool showCause;
    };
    for (const Case c : {Case{"all", true, true}, Case{"no occupations", false, true}, Case{"no causes", true, false}}) {
        SiteScope site;
        DiagramTest::SettingsScope settings;
        // The chart and list writers are installed before the site is generated, so that the
        // generation can use them.
        InstallHtml5ChartsAndLists();
        SiteArchive archive;
        CPerson* p = archive.Exported("Anna", CPerson::Woman);
        p->SetOccupations("Piga");
        // This one event feeds two lists: its place gives the places page, and its extra text the
        // causes of death.
        CEvent* death = NewEvent(EventDeath);
        death->SetExtraText("Lungsot");
        death->SetPlace(AddPlace("Ås"));
        p->GetEvents().Add(death);
        g_diagramSettings.m_bShowOccupation = c.showOccupation;
        g_diagramSettings.m_bShowCauseOfDeath = c.showCause;
        ASSERT_TRUE(archive.Generate()) << c.name;
        const QString script = site.Text("script.js");
        // The places page is expected in every round, as neither of the two settings concerns it.
        const std::pair<const char*, bool> pages[] = {
            {"places.html", true}, {"occupations.html", c.showOccupation}, {"causes_of_death.html", c.showCause}};
        for (const auto& [page, shown] : pages) {
            EXPECT_EQ(site.Files().contains(page), shown) << c.name << " " << page;
            EXPECT_EQ(script.contains(page), shown) << c.name << " " << page;
        }
    }
}
