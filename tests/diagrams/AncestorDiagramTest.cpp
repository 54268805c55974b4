// The ancestor diagram: box geometry and texts on a fixed measurer, the
// pedigree layout, the navigation keys, the window's scrolling and zoom,
// the page's hints and keys, the diagram settings, and a screenshot.
#include "tests/diagrams/DiagramTestSupport.h"

#include "app/CommandTable.h"
#include "app/DiagramSettings.h"
#include "app/AppIds.h"
#include "app/Doc.h"
#include "diagrams/DiagramAncestors.h"
#include "diagrams/DiagramBox.h"
#include "diagrams/DiagramParts.h"
#include "diagrams/TabPageAncestors.h"
#include "foundation/FontCache.h"
#include "foundation/Icons.h"
#include "model/Note.h"
#include "model/PersonPopupHooks.h"
#include "model/PersonSettings.h"
#include "foundation/Registry.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/RecordingDC.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace DiagramTest;

namespace {

// A line of text takes 12 units and the box 4 more. Birth and death get a line each when dates are
// shown, or years together with places; years alone share one line, and places without dates or
// years add nothing. With events off, dates and places add nothing either.
TEST(DiagramBox, HeightFollowsTheSwitches)
{
    SettingsScope scope;
    FixedDC f;
    DiagramSettingsType& s = g_diagramSettings;
    struct Case {
        bool events, dates, years, places, occupation, age, cause;
        int32_t height;
    } cases[] = {
        {true, true, false, true, true, true, false, 5 * 12 + 4}, // the defaults
        {false, true, false, true, false, false, false, 16},      // the name line alone
        {true, true, true, false, false, false, false, 3 * 12 + 4},
        {true, false, true, false, false, false, false, 2 * 12 + 4},
        {true, false, true, true, false, false, false, 3 * 12 + 4},
        {true, false, false, true, false, false, false, 16},
        {false, false, false, false, true, true, true, 4 * 12 + 4},
    };
    // All seven switches are set in every round, since they live in the global settings and would
    // otherwise carry over from the case before.
    for (const Case& c : cases) {
        s.m_bShowEvents = c.events;
        s.m_bShowDates = c.dates;
        s.m_bShowYears = c.years;
        s.m_bShowPlaces = c.places;
        s.m_bShowOccupation = c.occupation;
        s.m_bShowAge = c.age;
        s.m_bShowCauseOfDeath = c.cause;
        EXPECT_EQ(GetDiagramBoxHeight(&f.dc), c.height);
    }
}

TEST(DiagramBox, GeometryCellsAndHitTests)
{
    SettingsScope scope;
    FixedDC f;
    ModelTest::TestArchive archive;
    CPerson* p = archive.Man(u"Per"_qs);
    CDiagramBox box;
    box.Setup(p, true, DiagramScreen, &f.dc, 100, 50, 2);
    EXPECT_EQ(box.m_nHeight, 64);
    EXPECT_EQ(box.m_nCellSize, 6);
    EXPECT_EQ(box.m_nBookmarkSize, 9);
    EXPECT_EQ(box.m_nPenWidth, 1);
    EXPECT_EQ(box.m_nTextMargin, 2);
    EXPECT_EQ(box.m_nPhotoWidth, 0);
    EXPECT_EQ(box.m_nLevel, 2);
    // The widest of " * 8888-88-88 " (14), " Per HolmXX" (11) and the
    // others, plus the sex symbol's side.
    EXPECT_EQ(box.m_nWidth, 14 * 6 + 12);
    const int32_t w = box.m_nWidth;

    // On screen the rectangle also covers what lies outside the box: 9 units for the bookmark
    // above, the 6 of the cells and one more to the right, and 6 below. Printer and metafile get
    // the bare box, moved by the offsets, and a mode of 3 gives an empty rectangle.
    EXPECT_EQ(box.GetRect(DiagramScreen), CRect(100, 50 - 9, 100 + 1 + 6 + w, 50 + 64 + 6));
    EXPECT_EQ(box.GetRect(DiagramPrinter, 5, 7), CRect(105, 57, 105 + w, 121));
    EXPECT_EQ(box.GetRect(DiagramMetafile), CRect(100, 50, 100 + w, 114));
    EXPECT_EQ(box.GetRect(3), CRect());

    const int32_t right = 100 + w;
    // The cells are stacked outside the right edge, 6 units apart: kinship from y = 50, events 56,
    // photo 62, links 68 and to-do 74. Some rows share a unit, so 62 belongs to events and photo,
    // and 74 to links and to-do. The bottom edge of the box is exclusive: 113 is the last row
    // inside.
    struct Hit {
        CPoint point;
        bool hit, kinship, events, photo, links, todo;
    } hits[] = {
        {{100, 50}, true, false, false, false, false, false},
        {{right - 1, 113}, true, false, false, false, false, false},
        {{right, 50}, true, true, false, false, false, false},
        {{right + 5, 55}, true, true, false, false, false, false},
        {{right + 6, 50}, false, false, false, false, false, false},
        {{right, 56}, true, false, true, false, false, false},
        {{right, 62}, true, false, true, true, false, false}, // row 1 reaches one unit deeper
        {{right, 74}, true, false, false, false, true, true},
        {{right, 80}, true, false, false, false, false, true},
        {{right, 81}, false, false, false, false, false, false},
        {{right, 114}, false, false, false, false, false, false},
        {{99, 60}, false, false, false, false, false, false},
    };
    for (const Hit& h : hits) {
        EXPECT_EQ(box.HitTest(h.point), h.hit) << h.point.x - right << "," << h.point.y;
        EXPECT_EQ(box.IsOnKinshipMark(h.point), h.kinship);
        EXPECT_EQ(box.IsOnEventsMark(h.point), h.events);
        EXPECT_EQ(box.IsOnPhotoMark(h.point), h.photo);
        EXPECT_EQ(box.IsOnLinksMark(h.point), h.links);
        EXPECT_EQ(box.IsOnToDoMark(h.point), h.todo) << h.point.y;
    }
    EXPECT_EQ(box.GetPopupAnchor(), CPoint(right + 12, 50));

    // A low box takes a fifth of its height as cell size; a large font a
    // thicker pen.
    g_diagramSettings.m_bShowEvents = false;
    g_diagramSettings.m_bShowOccupation = false;
    g_diagramSettings.m_bShowAge = false;
    // The name line alone is left, 12 + 4 = 16, and 16 / 5 in whole numbers is 3. Setup works the
    // sizes out again, so one box can be set up more than once.
    box.Setup(p, true, DiagramScreen, &f.dc, 0, 0, 0);
    EXPECT_EQ(box.m_nHeight, 16);
    EXPECT_EQ(box.m_nCellSize, 3);
    // The pen width comes from the measurer in the DC, with no setting changed in between: 1 with
    // the small font, 2 with this one.
    Platform::CFixedMeasurer large(10, 30);
    f.dc.SetTextMeasurer(&large);
    EXPECT_EQ(GetDiagramPenWidth(&f.dc), 2);
}

TEST(DiagramBox, BirthDeathAndYearsTexts)
{
    SettingsScope scope;
    ModelTest::TestArchive archive;
    DiagramSettingsType& s = g_diagramSettings;
    s.m_bShowDates = false;
    s.m_bShowYears = true;
    s.m_bShowPlaces = false;
    CPerson* both = archive.Man(u"Båda"_qs);
    both->GetEvents().Add(Dated(EventBirth, 1850));
    both->GetEvents().Add(Dated(EventDeath, 1890));
    CPerson* deathOnly = archive.Man(u"Död"_qs);
    deathOnly->GetEvents().Add(Dated(EventDeath, 1890));
    CPerson* baptised = archive.Woman(u"Döpt"_qs);
    baptised->GetEvents().Add(Dated(EventChristening, 1851));
    CPerson* none = archive.Woman(u"Ingen"_qs);

    EXPECT_EQ(GetDiagramYearsText(both, 4), u" * 1850 - \u20201890 "_qs);
    EXPECT_EQ(GetDiagramYearsText(deathOnly, 4), u" - \u20201890 "_qs);
    // A christening stands in for a missing birth, with ~ in place of *. The dash appears as soon
    // as one side has a year, and the empty side leaves its blank, which gives two at the end
    // here.
    EXPECT_EQ(GetDiagramYearsText(baptised, 4), u" ~ 1851 -  "_qs);
    // With neither year the dash goes too and two blanks are left, whereas no person at all gives
    // an empty string.
    EXPECT_EQ(GetDiagramYearsText(none, 4), u"  "_qs);
    EXPECT_EQ(GetDiagramYearsText(nullptr, 4), QString());
    EXPECT_EQ(GetDiagramBirthText(both, 4), u" * 1850 "_qs);
    EXPECT_EQ(GetDiagramBirthText(baptised, 4), u" ~ 1851 "_qs);
    EXPECT_EQ(GetDiagramBirthText(none, 4), u" "_qs);
    EXPECT_EQ(GetDiagramDeathText(both, 4), u" \u2020 1890 "_qs);
    EXPECT_EQ(GetDiagramDeathText(baptised, 4), u" "_qs);
    s.m_bShowSymbols = false;
    EXPECT_EQ(GetDiagramYearsText(both, 4), u" 1850 - 1890 "_qs);
    EXPECT_EQ(GetDiagramDeathText(both, 4), u" 1890 "_qs);
}

TEST(DiagramBox, IndicatorsMarksAndAgeByMode)
{
    SettingsScope scope;
    Archive archive;
    g_diagramSettings.m_bShowCauseOfDeath = true;
    CPerson* p = archive.Person(u"Per"_qs, CPerson::Man);
    // A birth without a death makes Per a living person, whose age is drawn on screen and left out
    // in print.
    p->GetEvents().Add(Dated(EventBirth, 1900));
    CNote todo;
    todo.SetText(0, u"Leta i husförhörslängden"_qs);
    p->SetToDoNote(todo);
    p->SetFlags(p->GetFlags() | CPerson::FlagColour);
    archive.doc.SetMainPerson(p, false);
    CPerson* other = archive.Person(u"Ola"_qs, CPerson::Man);
    archive.doc.SetCurrentPerson(nullptr, other); // p is not the active person

    // Brush colours in the order the rectangles were drawn, so comparing with a list checks number
    // and order as well as colour.
    auto fills = [](const CRecordingDC& dc) {
        std::vector<COLORREF> colours;
        for (const CRecordingDC::Record& r : dc.GetRecords(CRecordingDC::Kind::Rectangle))
            colours.push_back(r.brushColor);
        return colours;
    };
    auto texts = [](const CRecordingDC& dc) {
        QStringList all;
        for (const CRecordingDC::Record& r : dc.GetRecords(CRecordingDC::Kind::Text))
            all << r.text;
        return all.join(u'|');
    };
    const CRect everywhere(-1000, -1000, 10000, 10000);
    // On screen: the colour-marked background, the kinship cell of the
    // main person, the events cell in silver (no notes), the to-do cell;
    // the living person's age; the text in the mark's inverse colour.
    {
        FixedDC f;
        CDiagramBox box;
        box.Setup(p, true, DiagramScreen, &f.dc, 10, 20, 0);
        CFontFactory fonts;
        box.Draw(DiagramScreen, nullptr, &f.dc, &fonts, 0, 0, everywhere);
        // Four rectangles and no more: Per has no photos or links, so those two cells are not
        // filled.
        const std::vector<COLORREF> expected = {GetPersonMarkColor(1), 0x3255D6, 0xC0C0C0, 0x6CE6E6};
        EXPECT_EQ(fills(f.dc), expected);
        EXPECT_TRUE(texts(f.dc).contains(u"år"_qs)) << texts(f.dc).toStdString();
        // A COLORREF uses its low 24 bits, so the inverted colour is masked to them. The ~ binds
        // tighter than the &, which makes the inversion come first.
        for (const CRecordingDC::Record& r : f.dc.GetRecords(CRecordingDC::Kind::Text))
            EXPECT_EQ(r.textColor, ~GetPersonMarkColor(1) & 0xFFFFFFu) << r.text.toStdString();
    }
    // Printed: the box colour, no indicator cells and no age of the living.
    {
        FixedDC f;
        CDiagramBox box;
        box.Setup(p, true, DiagramPrinter, &f.dc, 10, 20, 0);
        CFontFactory fonts;
        box.Draw(DiagramPrinter, nullptr, &f.dc, &fonts, 0, 0, everywhere);
        EXPECT_EQ(fills(f.dc), std::vector<COLORREF>{g_diagramSettings.m_nBoxColor});
        EXPECT_FALSE(texts(f.dc).contains(u"år"_qs)) << texts(f.dc).toStdString();
    }
    // A cause of death adds its line with the word of the word table.
    CPerson* dead = archive.Person(u"Död"_qs, CPerson::Woman);
    CEvent* death = Dated(EventDeath, 1950);
    dead->GetEvents().Add(death);
    // The text is set after the event was added, so the list has to hold this very object and not
    // a copy.
    death->SetExtraText(u"Lunginflammation"_qs);
    FixedDC f;
    CDiagramBox box;
    box.Setup(dead, false, DiagramMetafile, &f.dc, 0, 0, 0);
    CFontFactory fonts;
    // An empty area does not hold back the metafile: the text is expected although nothing could
    // fall inside the rectangle.
    box.Draw(DiagramMetafile, nullptr, &f.dc, &fonts, 0, 0, CRect());
    EXPECT_TRUE(texts(f.dc).contains(u"Dödsorsak: Lunginflammation"_qs)) << texts(f.dc).toStdString();
}

TEST(DiagramLine, OnlyStraightLinesClippedToTheArea)
{
    CRecordingDC dc;
    const CRect clip(0, 0, 100, 100);
    CDiagramLine(10, 10, 50, 20, 0).Draw(&dc, 0, 0, 1, clip);
    EXPECT_TRUE(dc.GetRecords(CRecordingDC::Kind::Line).empty()) << "oblique";
    CDiagramLine(10, -50, 10, 150, 0).Draw(&dc, 0, 0, 1, clip);
    CDiagramLine(-20, 30, 200, 30, 0).Draw(&dc, 5, 0, 1, clip);
    CDiagramLine(300, 30, 400, 30, 0).Draw(&dc, 0, 0, 1, clip);
    const auto lines = dc.GetRecords(CRecordingDC::Kind::Line);
    // Four lines were drawn and two arrive: the oblique one is skipped, and the one from x = 300
    // lies wholly outside the area.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<CPoint>{{10, 0}, {10, 100}}));
    // The offset is added before clipping: -20 + 5 to 200 + 5 is -15 to 205, which is cut to 0 to
    // 100. Clipping first would have given 5 to 105.
    EXPECT_EQ(lines[1].points, (std::vector<CPoint>{{0, 30}, {100, 30}}));
    // The ends are put in order and the rectangle grows by one unit on each side. Without that a
    // vertical line would have no width, and its rectangle would be empty.
    EXPECT_EQ(CDiagramLine(5, 9, 5, 2, 0).GetRect(), CRect(4, 1, 6, 10));
}

// Runs the layout on the fixed measurer, with no window shown, and looks up its boxes and lines. G
// and H are written out here and not read from the diagram: H is 5 × 12 + 4, the box height under
// the default switches, so a test using it must leave those switches alone.
struct Layout {
    FixedDC f;
    CDiagramAncestors diagram;
    int32_t G = 6, H = 64;
    // A run replaces the boxes and lines of the one before, so fetch box pointers again after it.
    void Run(CPerson* p) { diagram.Layout(DiagramScreen, &f.dc, p); }
    // A missing person takes no place in a generation, so i counts the boxes present and not the
    // positions in the pedigree.
    CDiagramBoxAncestors* Box(int32_t g, int i) { return diagram.GetGeneration(g).GetAt(i); }
    // Matches the ends in the order they are stored: the same line given from its other end is not
    // found.
    bool HasLine(int x1, int y1, int x2, int y2) const
    {
        for (const CDiagramLine* l : diagram.GetLines())
            if (l->m_nX1 == x1 && l->m_nY1 == y1 && l->m_nX2 == x2 && l->m_nY2 == y2)
                return true;
        return false;
    }
};

TEST(AncestorDiagram, PlacesEachCaseOfParents)
{
    SettingsScope scope;
    Archive archive;
    Layout layout;
    const int32_t G = layout.G, H = layout.H;

    // No parents: one box at (4G, H/2); with children a line to the left.
    CPerson* alone = archive.Person(u"Ensam"_qs, CPerson::Man);
    layout.Run(alone);
    ASSERT_EQ(layout.diagram.GetBoxes().GetCount(), 1u);
    EXPECT_EQ(layout.Box(0, 0)->GetPosition(), CPoint(4 * G, H / 2));
    EXPECT_EQ(layout.diagram.GetLines().GetCount(), 0u);
    CPerson* child = archive.Person(u"Barn"_qs, CPerson::Man);
    archive.Family(alone, nullptr, {child});
    layout.Run(alone);
    EXPECT_TRUE(layout.HasLine(4 * G - 2 * G, H / 2 + H / 2, 4 * G, H / 2 + H / 2));

    // Only the father: the child's box H × 8/12 below his.
    CPerson* father = archive.Person(u"Far"_qs, CPerson::Man);
    CPerson* a = archive.Person(u"Anders"_qs, CPerson::Man);
    archive.Family(father, nullptr, {a});
    layout.Run(a);
    // Whole-number arithmetic, multiplied first: 64 × 8 / 12 is 42, while 8 / 12 on its own would
    // be 0.
    EXPECT_EQ(layout.Box(0, 0)->m_nY - layout.Box(1, 0)->m_nY, H * 8 / 12);
    // A column begins 4G after the right edge of the one before, here at 24 plus the width of
    // column 0 plus 24.
    EXPECT_EQ(layout.Box(1, 0)->m_nX, 4 * G + layout.diagram.GetColumnWidth(0) + 4 * G);
    EXPECT_EQ(layout.Box(1, 0)->m_pChildBox, layout.Box(0, 0));
    EXPECT_EQ(layout.Box(0, 0)->m_pFatherBox, layout.Box(1, 0));

    // Only the mother: her box H × 7/12 below the child's.
    CPerson* mother = archive.Person(u"Mor"_qs, CPerson::Woman);
    CPerson* b = archive.Person(u"Bertil"_qs, CPerson::Man);
    archive.Family(nullptr, mother, {b});
    layout.Run(b);
    // The mother is alone in her generation and so has index 0. Her box starts 64 × 7 / 12 = 37
    // below the top of the child's, so the two overlap in height though not in column.
    EXPECT_EQ(layout.Box(1, 0)->m_nY - layout.Box(0, 0)->m_nY, H * 7 / 12);
    EXPECT_EQ(layout.Box(0, 0)->m_pMotherBox, layout.Box(1, 0));
    EXPECT_EQ(layout.Box(0, 0)->m_pFatherBox, nullptr);

    // Both: centred between the parents' middles, the father's branch H/6
    // above the mother's; connectors at the stub.
    CPerson* c = archive.Person(u"Cecilia med ett mycket långt förnamn"_qs, CPerson::Woman);
    CPerson* f2 = archive.Person(u"Fredrik"_qs, CPerson::Man);
    CPerson* m2 = archive.Person(u"Maria"_qs, CPerson::Woman);
    archive.Family(f2, m2, {c});
    layout.Run(c);
    CDiagramBoxAncestors* cb = layout.Box(0, 0);
    CDiagramBoxAncestors* fb = layout.Box(1, 0);
    CDiagramBoxAncestors* mb = layout.Box(1, 1);
    EXPECT_EQ(mb->m_nY - fb->m_nY, H + H * 2 / 12);
    const int32_t yf = fb->m_nY + H / 2, ym = mb->m_nY + H / 2;
    // The parents' tops lie 64 + 10 = 74 apart, so the child's middle is 37 above the mother's.
    // The half is taken from ym, which decides the rounding if the distance becomes odd.
    EXPECT_EQ(cb->m_nY, ym - (ym - yf) / 2 - H / 2);
    const int32_t right = cb->m_nX + cb->m_nWidth;
    EXPECT_TRUE(layout.HasLine(right + 2 * G, yf, right + 4 * G, yf));
    EXPECT_TRUE(layout.HasLine(right + 2 * G, cb->m_nY + H / 2, right + 2 * G, ym));
    EXPECT_TRUE(layout.HasLine(right, cb->m_nY + H / 2, right + 2 * G, cb->m_nY + H / 2));
    // Every box of a column has the column's width.
    EXPECT_EQ(fb->m_nWidth, mb->m_nWidth);
    EXPECT_EQ(fb->m_nWidth, layout.diagram.GetColumnWidth(1));
}

TEST(AncestorDiagram, LastGenerationStubsCollapseAndOwnAncestor)
{
    SettingsScope scope;
    Archive archive;
    Layout layout;
    const int32_t G = layout.G, H = layout.H;
    CPerson* gf = archive.Person(u"Farfar"_qs, CPerson::Man);
    CPerson* gm = archive.Person(u"Farmor"_qs, CPerson::Woman);
    CPerson* father = archive.Person(u"Far"_qs, CPerson::Man);
    CPerson* mother = archive.Person(u"Mor"_qs, CPerson::Woman);
    archive.Family(gf, gm, {father, mother}); // the parents are siblings
    CPerson* a = archive.Person(u"Anna"_qs, CPerson::Woman);
    archive.Family(father, mother, {a});

    layout.Run(a);
    // Five persons give 1 + 2 + 4 = 7 boxes, because the shared grandparents are placed once
    // behind each parent.
    EXPECT_EQ(layout.diagram.GetBoxes().GetCount(), 7u);
    EXPECT_EQ(layout.diagram.GetGeneration(2).GetCount(), 4u);
    EXPECT_EQ(layout.Box(2, 0)->m_pPerson, gf);
    EXPECT_EQ(layout.Box(2, 2)->m_pPerson, gf);

    // MaxGenerations 1: the box alone with the stubs rising to the father
    // and falling to the mother.
    g_diagramSettings.m_nMaxGenerations = 1;
    layout.Run(a);
    ASSERT_EQ(layout.diagram.GetBoxes().GetCount(), 1u);
    CDiagramBoxAncestors* box = layout.Box(0, 0);
    const int32_t x = box->m_nX + box->m_nWidth, y = box->m_nY;
    // With a box 64 high the branches end 64 × 2 / 12 = 10 and 64 × 10 / 12 = 53 below its top.
    EXPECT_TRUE(layout.HasLine(x + 2 * G, y + H * 2 / 12, x + 4 * G, y + H * 2 / 12));
    EXPECT_TRUE(layout.HasLine(x + 2 * G, y + H * 10 / 12, x + 4 * G, y + H * 10 / 12));
    EXPECT_EQ(layout.diagram.GetLines().GetCount(), 6u);

    // A stored 0 reads as 1: still the current person's box.
    g_diagramSettings.m_nMaxGenerations = 0;
    layout.Run(a);
    EXPECT_EQ(layout.diagram.GetBoxes().GetCount(), 1u);

    // A person who is his own father stops at MaxGenerations; no oblique line.
    g_diagramSettings.m_nMaxGenerations = 20;
    CPerson* loop = archive.Person(u"Slinga"_qs, CPerson::Man);
    archive.Family(loop, nullptr, {loop});
    layout.Run(loop);
    // Nothing but the generation limit ends this pedigree: one father and no mother in each
    // generation gives 20 boxes for 20 generations.
    EXPECT_EQ(layout.diagram.GetBoxes().GetCount(), 20u);
    for (const CDiagramLine* l : layout.diagram.GetLines())
        EXPECT_TRUE(l->m_nX1 == l->m_nX2 || l->m_nY1 == l->m_nY2);
    layout.Run(nullptr);
    EXPECT_EQ(layout.diagram.GetBoxes().GetCount(), 0u);
}

TEST(AncestorDiagram, NavigationKeysAndSelection)
{
    SettingsScope scope;
    Archive archive;
    CPerson* gf = archive.Person(u"Farfar"_qs, CPerson::Man);
    CPerson* father = archive.Person(u"Far"_qs, CPerson::Man);
    archive.Family(gf, nullptr, {father});
    CPerson* mother = archive.Person(u"Mor"_qs, CPerson::Woman);
    CPerson* a = archive.Person(u"Anna"_qs, CPerson::Woman);
    archive.Family(father, mother, {a});
    archive.doc.SetCurrentPerson(nullptr, a);

    CDiagramAncestors diagram;
    diagram.resize(300, 200);
    diagram.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram));
    diagram.OnUpdate(nullptr);
    ASSERT_EQ(diagram.GetBoxes().GetCount(), 4u);
    EXPECT_EQ(diagram.GetFocusBox()->m_pPerson, a);
    // The keys are the Windows codes: 37 left, 38 up, 39 right, 40 down. Right goes to a parent,
    // left to the child, up and down within the generation, and the result is true when the focus
    // moved. The calls build on each other: each starts from the person reached before it.
    EXPECT_FALSE(diagram.OnNavigationKey(37)) << "Left on the current person";
    EXPECT_FALSE(diagram.OnNavigationKey(38));
    EXPECT_TRUE(diagram.OnNavigationKey(39));
    EXPECT_EQ(GetActivePerson(), father);
    EXPECT_TRUE(diagram.OnNavigationKey(40));
    EXPECT_EQ(GetActivePerson(), mother);
    EXPECT_FALSE(diagram.OnNavigationKey(40)) << "Down on the bottom box";
    EXPECT_FALSE(diagram.OnNavigationKey(39)) << "no parents shown";
    EXPECT_TRUE(diagram.OnNavigationKey(38));
    EXPECT_TRUE(diagram.OnNavigationKey(39));
    EXPECT_EQ(GetActivePerson(), gf);
    EXPECT_FALSE(diagram.OnNavigationKey(9));
    EXPECT_TRUE(diagram.OnNavigationKey(37));
    EXPECT_TRUE(diagram.OnNavigationKey(37));
    EXPECT_EQ(GetActivePerson(), a);
    // The selected box is scrolled into view.
    diagram.SelectPerson(gf, false);
    // The scroll position is subtracted to get window coordinates. Farfar sits in the third
    // column, beyond the 300 units of the window, so showing his box has to move the scroll bar.
    const CRect r = diagram.GetFocusBox()->GetRect(DiagramScreen, -diagram.GetScrollX(), -diagram.GetScrollY());
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, diagram.viewport()->width());
    EXPECT_GT(diagram.GetScrollX(), 0);
}

// Records the popups that the indicator cells open.
class CRecordingPopups : public CPersonPopupHooks {
public:
    // Takes the place of the current hooks for as long as the object lives and hands the old ones
    // back at the end. Nested recorders must end in the reverse order, or a dead one stays
    // installed.
    CRecordingPopups() { m_pPrevious = SetPersonPopupHooks(this); }
    ~CRecordingPopups() override { SetPersonPopupHooks(m_pPrevious); }
    void ShowEventsAndNotes(int32_t, int32_t, CPerson*) override { m_shown << u"events"_qs; }
    void ShowStatistics(int32_t, int32_t, CPerson*) override { m_shown << u"statistics"_qs; }
    void ShowPhotos(int32_t, int32_t, const CMultimedias&) override { m_shown << u"photos"_qs; }
    void ShowLinks(int32_t, int32_t, const CMultimedias&) override { m_shown << u"links"_qs; }
    void ShowToDo(int32_t, int32_t, const CNote&) override { m_shown << u"todo"_qs; }
    void ShowKinship(int32_t, int32_t, const QString&, const QString&, int32_t) override { m_shown << u"kinship"_qs; }
    QStringList m_shown;

private:
    CPersonPopupHooks* m_pPrevious = nullptr;
};

TEST(AncestorDiagram, CellsOpenPopupsAndADoubleClickEdits)
{
    SettingsScope scope;
    InstallDiagramParts(); // the kinship search behind the kinship cell
    Archive archive;
    CPerson* father = archive.Person(u"Far"_qs, CPerson::Man);
    CPerson* a = archive.Person(u"Anna"_qs, CPerson::Woman);
    archive.Family(father, nullptr, {a});
    CNote todo;
    todo.SetText(0, u"Leta"_qs);
    father->SetToDoNote(todo);
    archive.doc.SetCurrentPerson(nullptr, a);
    int edits = 0;
    // The document's edit command, as the command table runs it.
    GetCommandTable().Register(ID_EDIT_PERSON, [&] { ++edits; }, {}, {}, &edits);

    CDiagramAncestors diagram;
    diagram.resize(500, 300);
    diagram.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram));
    diagram.OnUpdate(nullptr);
    CRecordingPopups popups;
    // This pointer is used until the point inside the box has been worked out below, so the
    // diagram must not be laid out again before that.
    const CDiagramBox* box = diagram.GetGeneration(1).GetAt(0);
    const int32_t s = box->m_nCellSize;
    // The middle of cell k in window coordinates: half a cell to the right of the box, and k and a
    // half cells down from its top. Cell 0 is kinship, 1 events and 4 to-do.
    auto cell = [&](int k) {
        return QPoint(box->m_nX + box->m_nWidth + s / 2 - diagram.GetScrollX(),
                      box->m_nY + k * s + s / 2 - diagram.GetScrollY());
    };
    auto click = [&](QPoint at) {
        // QTest::mouseClick sends a press and a release but no move, so the pointer is first moved
        // to the point without a button held.
        QMouseEvent move(QEvent::MouseMove, at, diagram.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(diagram.viewport(), &move);
        QTest::mouseClick(diagram.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    click(cell(0)); // kinship without a main person: nothing
    click(cell(1)); // events without events or notes: nothing
    click(cell(4));
    EXPECT_EQ(popups.m_shown, QStringList({u"todo"_qs}));
    archive.doc.SetMainPerson(a, false);
    click(cell(0));
    // The list keeps what was opened before, so to-do remains in front of kinship. The click that
    // opened nothing earlier works now that there is a main person to be related to.
    EXPECT_EQ(popups.m_shown, QStringList({u"todo"_qs, u"kinship"_qs}));
    EXPECT_EQ(GetActivePerson(), a) << "a cell does not select";

    // A click on the box marks its person; a double-click edits it.
    const QPoint inside(box->m_nX + 4 - diagram.GetScrollX(), box->m_nY + 4 - diagram.GetScrollY());
    click(inside);
    EXPECT_EQ(GetActivePerson(), father);
    QTest::mouseDClick(diagram.viewport(), Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(edits, 1);
    // Must happen before edits goes out of scope, since the registered command changes it through
    // a reference.
    GetCommandTable().Unregister(ID_EDIT_PERSON, &edits);
}

TEST(AncestorDiagram, WheelScrollsTwentyPixelsAndZoomKeepsLimits)
{
    SettingsScope scope;
    Archive archive;
    CPerson* child = archive.Person(u"Barn"_qs, CPerson::Man);
    CPerson* person = child;
    for (int i = 0; i < 5; ++i) {
        CPerson* father = archive.Person(u"Far%1"_qs.arg(i), CPerson::Man);
        CPerson* mother = archive.Person(u"Mor%1"_qs.arg(i), CPerson::Woman);
        archive.Family(father, mother, {person});
        person = father;
    }
    archive.doc.SetCurrentPerson(nullptr, child);
    CDiagramAncestors diagram;
    diagram.resize(200, 150);
    diagram.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram));
    diagram.OnUpdate(nullptr);
    QScrollBar* vertical = diagram.verticalScrollBar();
    // The range must exceed the steps below, or the end of the scroll bar rather than the wheel
    // would decide the value.
    ASSERT_GT(vertical->maximum(), 40);
    vertical->setValue(0);
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(10, 10), diagram.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(diagram.viewport(), &event);
    };
    // Ten notches of 120 at once move 20 pixels, just as one notch does: the direction counts, not
    // the size of the turn.
    wheel(-1200, Qt::NoModifier);
    EXPECT_EQ(vertical->value(), 20);
    wheel(120, Qt::NoModifier);
    EXPECT_EQ(vertical->value(), 0);
    // With Control or Shift held the wheel must not scroll. Both turns go downwards from 0, so a
    // scroll would show in the value.
    wheel(-120, Qt::ControlModifier);
    wheel(-120, Qt::ShiftModifier);
    EXPECT_EQ(vertical->value(), 0);

    // Sizes run from 2 to 36, and a step outwards at either end leaves the value as it is. A step
    // that succeeds is also stored, which the registry read shows.
    g_diagramSettings.m_nFontSize = 36;
    diagram.ZoomIn();
    EXPECT_EQ(g_diagramSettings.m_nFontSize, 36);
    diagram.ZoomOut();
    EXPECT_EQ(g_diagramSettings.m_nFontSize, 35);
    EXPECT_EQ(RegReadInt(u"Diagram"_qs, MakeStringType(u"FontSize"), 0), 35);
    g_diagramSettings.m_nFontSize = 2;
    diagram.ZoomOut();
    EXPECT_EQ(g_diagramSettings.m_nFontSize, 2);
    // As an unsigned number -1 is 4294967295, so the comparison with 36 stops the step and the
    // value stays -1.
    g_diagramSettings.m_nFontSize = -1; // compared unsigned: far above 36
    diagram.ZoomIn();
    EXPECT_EQ(g_diagramSettings.m_nFontSize, -1);
}

TEST(AncestorPage, HintsKeysAndScreenshot)
{
    SettingsScope scope;
    SetUpIconTheme();
    g_diagramSettings.m_strFontFace = u"Liberation Sans"_qs;
    g_diagramSettings.m_nFontSize = 9;
    Archive archive;
    CPerson* a = archive.Person(u"Anna Maria"_qs, CPerson::Woman);
    a->GetEvents().Add(Dated(EventBirth, 1921));
    a->SetOccupations(u"Lärarinna"_qs);
    CPerson* father = archive.Person(u"Karl Johan"_qs, CPerson::Man);
    father->GetEvents().Add(Dated(EventBirth, 1890));
    father->GetEvents().Add(Dated(EventDeath, 1960));
    CPerson* mother = archive.Person(u"Greta"_qs, CPerson::Woman);
    mother->GetEvents().Add(Dated(EventChristening, 1895));
    archive.Family(father, mother, {a});
    const char16_t* names[] = {u"Olof", u"Stina", u"Erik", u"Brita"};
    CPerson* grandparents[4];
    for (int i = 0; i < 4; ++i) {
        grandparents[i] = archive.Person(QString::fromUtf16(names[i]), i % 2);
        grandparents[i]->GetEvents().Add(Dated(EventBirth, int16_t(1860 + i)));
    }
    archive.Family(grandparents[0], grandparents[1], {father});
    archive.Family(grandparents[2], grandparents[3], {mother});
    archive.Family(a, nullptr, {}); // no children: no line to the left
    archive.doc.SetCurrentPerson(nullptr, a);
    archive.doc.SetMainPerson(a, false);

    CTabPageAncestors page;
    page.resize(900, 420);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    CDiagramAncestors* diagram = page.GetDiagram();
    // Showing the page does not build the diagram, even with a current person set; the boxes come
    // with the hint HintCurrentPerson.
    EXPECT_EQ(diagram->GetBoxes().GetCount(), 0u);
    CUpdateHint search(HintSearchResult, nullptr);
    page.OnUpdate(&search);
    EXPECT_EQ(diagram->GetBoxes().GetCount(), 0u) << "hint 2 does nothing";
    CUpdateHint current(HintCurrentPerson, a);
    page.OnUpdate(&current);
    EXPECT_EQ(diagram->GetBoxes().GetCount(), 7u);
    CUpdateHint texts(HintTextsChanged, nullptr);
    page.OnUpdate(&texts);
    EXPECT_EQ(diagram->GetBoxes().GetCount(), 7u);
    EXPECT_TRUE(diagram->GetTitle().startsWith(u"Ana till "_qs)) << diagram->GetTitle().toStdString();
    EXPECT_TRUE(diagram->GetTitle().contains(u"Anna Maria"_qs));

    // "+" and "-" zoom through the page's keys; copy is enabled.
    EXPECT_TRUE(page.TranslateKey(Qt::Key_Plus, Qt::NoModifier));
    EXPECT_EQ(g_diagramSettings.m_nFontSize, 10);
    EXPECT_TRUE(page.TranslateKey(Qt::Key_Minus, Qt::NoModifier));
    EXPECT_EQ(g_diagramSettings.m_nFontSize, 9);
    EXPECT_FALSE(page.TranslateKey(Qt::Key_Q, Qt::NoModifier));
    Platform::CCmdUI copy(ID_COPY);
    page.OnUpdateCopy(&copy);
    EXPECT_TRUE(copy.IsEnabled());
    Platform::CCmdUI zoom(ID_ZOOM_IN);
    page.OnUpdateZoomIn(&zoom);
    EXPECT_TRUE(zoom.IsEnabled());

    // Pending events, such as a repaint after the zoom steps, are handled before the picture is
    // taken.
    QCoreApplication::processEvents();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(page.grab().save(folder + QStringLiteral("/ancestor-diagram.png")));

    page.hide();
    EXPECT_EQ(diagram->GetBoxes().GetCount(), 0u) << "a hidden page keeps no boxes";
}

TEST(DiagramSettings, DefaultsWrongTypesAndFaceCorrection)
{
    SettingsScope scope;
    // Nothing stored: the defaults at start, and any other value in memory
    // stays as it is.
    LoadDiagramSettings();
    LoadDiagramFontSettings();
    EXPECT_TRUE(g_diagramSettings.m_bShowEvents);
    EXPECT_FALSE(g_diagramSettings.m_bShowYears);
    EXPECT_TRUE(g_diagramSettings.m_bShowAge);
    EXPECT_EQ(g_diagramSettings.m_nBoxColor, 0xFFFFFFu);
    EXPECT_EQ(g_diagramSettings.m_nTextColor, 0u);
    EXPECT_EQ(g_diagramSettings.m_nMaxGenerations, 5);
    g_diagramSettings.m_bShowEvents = false;
    g_diagramSettings.m_bShowAge = false;
    g_diagramSettings.m_nBoxColor = RGB(255, 128, 0);
    g_diagramSettings.m_nMaxGenerations = 9;
    LoadDiagramSettings();
    LoadDiagramFontSettings();
    EXPECT_FALSE(g_diagramSettings.m_bShowEvents);
    EXPECT_FALSE(g_diagramSettings.m_bShowAge);
    EXPECT_EQ(g_diagramSettings.m_nBoxColor, RGB(255, 128, 0));
    EXPECT_EQ(g_diagramSettings.m_nMaxGenerations, 9);
    g_diagramSettings.m_bShowEvents = true;
    EXPECT_FALSE(g_diagramSettings.m_strFontFace.isEmpty());
    EXPECT_GT(g_diagramSettings.m_nFontSize, 0);

    const QString section = u"Diagram"_qs;
    // ShowEvents and FontSize are numbers stored as texts, which must be passed over, and
    // MaxGenerations is a number below its range. ShowYears has the right type and must come
    // through, so one bad value does not stop the others from being read.
    RegWriteString(section, MakeStringType(u"ShowEvents"), u"nej"_qs);
    RegWriteInt(section, MakeStringType(u"ShowYears"), 1);
    RegWriteString(section, MakeStringType(u"FontSize"), u"12"_qs);
    RegWriteString(section, MakeStringType(u"FontFace"), u"Segoe U"_qs);
    RegWriteInt(section, MakeStringType(u"MaxGenerations"), 0);
    const int32_t size = g_diagramSettings.m_nFontSize;
    LoadDiagramSettings();
    LoadDiagramFontSettings();
    EXPECT_TRUE(g_diagramSettings.m_bShowEvents) << "a text keeps the value in memory";
    EXPECT_TRUE(g_diagramSettings.m_bShowYears);
    EXPECT_EQ(g_diagramSettings.m_nFontSize, size);
    EXPECT_EQ(g_diagramSettings.m_strFontFace, u"Segoe UI"_qs);
    EXPECT_EQ(g_diagramSettings.m_nMaxGenerations, 1);
    RegWriteInt(section, MakeStringType(u"MaxGenerations"), 99);
    // The number of generations is read with the font settings and forced into 1 to 20: the stored
    // 0 became 1, and 99 becomes 20.
    LoadDiagramFontSettings();
    EXPECT_EQ(g_diagramSettings.m_nMaxGenerations, 20);

    // The correction compares letter case as well: this spelling is stored as it stands, while the
    // one with a capital S below is completed before it is written.
    g_diagramSettings.m_strFontFace = u"segoe u"_qs;
    SaveDiagramFontSettings();
    EXPECT_EQ(RegReadString(section, MakeStringType(u"FontFace"), QString()), u"segoe u"_qs);
    g_diagramSettings.m_strFontFace = u"Segoe U"_qs;
    SaveDiagramFontSettings();
    EXPECT_EQ(RegReadString(section, MakeStringType(u"FontFace"), QString()), u"Segoe UI"_qs);
    g_diagramSettings.m_bShowAge = false;
    SaveDiagramSettings();
    // The fallback 7 is neither 0 nor 1, so a 0 read back proves that the value was stored.
    EXPECT_EQ(RegReadInt(section, MakeStringType(u"ShowAge"), 7), 0);
}

} // namespace
