// The framed site's place list and place pages.
#include "tests/web/frames/FramedPageSupport.h"

#include "model/EventType.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace FramedTest;

namespace {

// The place list's rows: headings as "# name" (with "->" when linked),
// persons by name.
QStringList ListRows(const QString& page)
{
    QStringList rows;
    const QString start = "<div class='catalog'>\r\n<table>\r\n";
    // The offset is moved past the opening tags, so the slice up to the next table end holds the
    // row lines alone; the page must contain exactly this opening.
    const qsizetype a = page.indexOf(start) + start.size();
    const QString table = page.mid(a, page.indexOf("</table>", a) - a);
    for (const QString& line : table.split("\r\n", Qt::SkipEmptyParts)) {
        // Tags and &nbsp; go, but other entities stay as written, so callers compare with escaped
        // text such as "Ås &amp; Berg", and a heading without a name comes out as a bare "# ".
        const QString text = QString(line).remove(QRegularExpression("<[^>]*>")).remove("&nbsp;");
        if (line.startsWith("<tr><th>"))
            rows << (line.contains("<a href='l") ? "# -> " : "# ") + text;
        else
            rows << text;
    }
    return rows;
}

} // namespace

// Each reason for leaving a place out has its own place: Kyrkogård for its event class, Osäker for
// its citation, Gömd for its person, who is not exported. Olle was born and died in Visby but is
// expected there once, and the marriage puts both spouses under Ås & Berg.
TEST(FramedPlaces, SortedPlacesWithTheirPersonsOnce)
{
    PageRun run;
    CPlace* unnamed = AddPlace("");
    CPlace* visby = AddPlace("Visby");
    CPlace* as = AddPlace("Ås & Berg");
    CPlace* alby = AddPlace("Alby");
    CPlace* burial = AddPlace("Kyrkogård");
    CPlace* weak = AddPlace("Osäker");
    CPlace* hiddenOnly = AddPlace("Gömd");
    CPerson* olle = run.archive.Exported("Olle", CPerson::Man);
    CPerson* maja = run.archive.Exported("Maja", CPerson::Woman);
    CPerson* hidden = run.archive.Person("Dold", CPerson::Man);
    // Every event is cited well enough but Maja's death.
    const auto cited = [](CEvent* event) { Cite(event, "Kyrkbok", CNote(), 3); };
    cited(AddEvent(olle->GetEvents(), EventBirth, 1800, visby));
    cited(AddEvent(olle->GetEvents(), EventDeath, 1850, visby));
    cited(AddEvent(olle->GetEvents(), EventBurial, 1850, burial));
    cited(AddEvent(olle->GetEvents(), EventChristening, 1800, unnamed));
    // Cited with 1 where the other events get 3; the job's Quality of 2 lies between them, so this
    // place must not appear.
    Cite(AddEvent(maja->GetEvents(), EventDeath, 1860, weak), "Rykte", CNote(), 1);
    cited(AddEvent(hidden->GetEvents(), EventBirth, 1800, hiddenOnly));
    CFamily* family = run.archive.Family(olle, maja, {});
    cited(AddEvent(family->GetEvents(), EventMarriage, 1825, as));
    cited(AddEvent(maja->GetEvents(), EventBirth, 1805, alby));
    run.archive.job.Quality = 2;
    // The classes are emptied first, so that the five added here alone decide which events count;
    // burial is the one added with false.
    run.archive.job.EventClasses.SetSize(0);
    for (int type : {EventBirth, EventDeath, EventMarriage, EventChristening})
        run.archive.job.EventClasses.Add(CEventClass{type, QString(), true});
    run.archive.job.EventClasses.Add(CEventClass{EventBurial, QString(), false});
    run.Prepare();
    // The order is taken after Prepare and compared again after the writing, because the writer
    // must sort its output without reordering the archive's own place list.
    const QStringList placesBefore = [] {
        QStringList names;
        for (const CPlace* p : *GetPlaces())
            names << p->GetName();
        return names;
    }();
    WritePlaceList(run.html, run.archive.job, *GetPlaces(), *GetPersons());
    const QString olleText = olle->GetDisplayNameWithDates(2).ToHtml();
    const QString majaText = maja->GetDisplayNameWithDates(2).ToHtml();
    // Ås comes after Visby, as in the Swedish alphabet, and the place without a name comes last.
    EXPECT_EQ(ListRows(run.site.Text("placelist.html")).join('|').toStdString(),
              QStringList({"# Alby", majaText, "# Visby", olleText, "# Ås &amp; Berg", olleText, majaText, "# ", olleText})
                  .join('|')
                  .toStdString());
    QStringList placesAfter;
    for (const CPlace* p : *GetPlaces())
        placesAfter << p->GetName();
    EXPECT_EQ(placesAfter, placesBefore);
    EXPECT_TRUE(run.site.Text("placelist.html")
                    .contains("<a class='inactive' href='personlist.html'>Personer</a></td><td class='active'>Platser</td>"));
}

TEST(FramedPlaces, PlacePagesByTheirNotes)
{
    struct Case {
        const char* name;
        CNote note;
        bool placeNotes;
        bool page;
    };
    const Case cases[] = {
        {"note", Note("Gammal <socken>"), true, true},
        {"confidential only", Note("", "Hemligt"), true, false},
        {"place notes off", Note("Gammal socken"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageRun run;
        // The list shows the names reversed, the place page as entered.
        const int32_t mode = g_nPlaceDisplayMode;
        g_nPlaceDisplayMode = 1;
        // The destructor puts the mode back after each case, even when an ASSERT leaves the test
        // early; the global would otherwise stay changed for later tests.
        struct Restore {
            int32_t mode;
            ~Restore() { g_nPlaceDisplayMode = mode; }
        } restore{mode};
        CPlace* place = AddPlace("Ås, Berg", c.note);
        // If the two names were equal, the checks below could not tell which of them the list and
        // the page use.
        ASSERT_NE(place->GetDisplayName(), place->GetName());
        CPerson* olle = run.archive.Exported("Olle", CPerson::Man);
        AddEvent(olle->GetEvents(), EventBirth, 1800, place);
        run.archive.job.IncludePlaceNotes = c.placeNotes;
        run.Prepare();
        WritePlaceList(run.html, run.archive.job, *GetPlaces(), *GetPersons());
        const QString pageName = "l" + place->m_strPageStem + ".html";
        // A page needs a note text that is not confidential and a job that includes place notes.
        // The heading's link must follow the same rule, or it would lead to a page that does not
        // exist.
        EXPECT_EQ(run.site.Files().contains(pageName), c.page);
        const QStringList rows = ListRows(run.site.Text("placelist.html"));
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows[0].toStdString(),
                  ((c.page ? "# -> " : "# ") + place->GetDisplayName().toHtmlEscaped()).toStdString());
        EXPECT_FALSE(run.site.Text("placelist.html").contains("Hemligt"));
        if (!c.page)
            continue;
        const QString page = run.site.Text(pageName);
        EXPECT_TRUE(page.contains("<title>Ås, Berg</title>"));
        EXPECT_TRUE(page.contains("<h1>Ås, Berg</h1>\r\n<p>Gammal &lt;socken&gt;</p>")) << page.toStdString();
    }
}

TEST(FramedPlaces, NoPlacesGiveAValidEmptyList)
{
    PageRun run;
    run.archive.Exported("Olle", CPerson::Man);
    run.Prepare();
    // XHTML allows no table without rows, so an empty list still needs one row with an empty cell.
    WritePlaceList(run.html, run.archive.job, *GetPlaces(), *GetPersons());
    EXPECT_TRUE(run.site.Text("placelist.html").contains("<table>\r\n<tr><td></td></tr>\r\n</table>"));
}
