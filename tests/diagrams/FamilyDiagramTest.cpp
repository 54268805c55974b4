// The family diagram: the parents' row, the columns of the current person
// and the siblings, the grid and its keys, the placeholders' double-click,
// the pages' hints (and what a cancelled settings sheet leaves on them),
// dragging a box onto the current person, and screenshots of the family and
// descendants pages.
#include "tests/diagrams/DiagramTestSupport.h"
#include "tests/app/MainWindowTestSupport.h"

#include "app/CommandTable.h"
#include "app/AppIds.h"
#include "app/TabView.h"
#include "app/controls/Pickers.h"
#include "app/controls/Toolbars.h"
#include "diagrams/DiagramDescendants.h"
#include "diagrams/DiagramFamily.h"
#include "diagrams/DiagramIds.h"
#include "diagrams/DiagramParts.h"
#include "diagrams/TabPageDescendants.h"
#include "diagrams/TabPageFamily.h"
#include "foundation/Icons.h"
#include "platform/Command.h"
#include "model/EventType.h"
#include "tests/app/AppTestSupport.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace DiagramTest;

namespace {

// h 12, box height 64, gap 6: left margin 14, parents' top 36, narrow gap 7,
// gap 14, wide gap 28.
constexpr int32_t h = 12, H = 64, kTop = 36, kMargin = 14, g1 = 7, g2 = 14, g4 = 28;
// With h at 12 this is 36 + 64 + 12 = 112, one text height under the parents' boxes. The
// horizontal lines between partners run at this height.
constexpr int32_t kConnector = kTop + H + h; // below the parents' row
// Works out to 64 + 36 + 48 = 148, the same as kTop + H + 4 * h. The stem from the parents ends at
// kTop + H + 3 * h = 136, which is also kRow2 - h, so it meets the siblings' bar one text height
// above row 2.
constexpr int32_t kRow2 = H + 3 * h + 4 * h;

// Lays out a family diagram on the fixed measurer without a window, so that positions can be
// checked as exact sums of the constants above. The lookups search the boxes and lines that the
// latest Run left behind.
struct FamilyLayout {
    FixedDC f;
    CDiagramFamily diagram;
    // The tests run the same diagram again for another person or after changing the records, and
    // look their boxes up afresh after each run instead of keeping pointers from the one before.
    void Run(CPerson* p) { diagram.Layout(DiagramScreen, &f.dc, p); }
    // The index is the order in which the layout created the boxes, not a grid position: the tests
    // expect row 1 to come first, from left to right.
    CDiagramBoxFamily* Box(int i) const { return static_cast<CDiagramBoxFamily*>(diagram.GetBoxes().GetAt(i)); }
    CDiagramBoxFamily* BoxOf(const CPerson* p) const
    {
        for (CDiagramBox* b : diagram.GetBoxes())
            if (b->m_pPerson == p)
                return static_cast<CDiagramBoxFamily*>(b);
        return nullptr;
    }
    // Returns the first box of the kind in creation order, or null. Where a person has two
    // families without a wife, the kind alone does not tell the boxes apart, and the related
    // person has to be compared too.
    CDiagramBoxFamily* OfKind(int32_t kind) const
    {
        for (CDiagramBox* b : diagram.GetBoxes())
            if (static_cast<CDiagramBoxFamily*>(b)->m_nKind == kind)
                return static_cast<CDiagramBoxFamily*>(b);
        return nullptr;
    }
    // Matches the end points exactly and in their stored order, so a line given from right to left
    // is not found if the layout stored it from left to right. A check that a line is absent needs
    // the same order as the check that it is present.
    bool HasLine(int x1, int y1, int x2, int y2) const
    {
        for (const CDiagramLine* l : diagram.GetLines())
            if (l->m_nX1 == x1 && l->m_nY1 == y1 && l->m_nX2 == x2 && l->m_nY2 == y2)
                return true;
        return false;
    }
};

// The birth year matters beyond the label: siblings and children are expected in order of birth,
// so the years given here decide their columns and rows.
CPerson* Born(Archive& archive, const QString& name, int16_t year, int32_t sex = CPerson::Man)
{
    CPerson* p = archive.Person(name, sex);
    p->GetEvents().Add(Dated(EventBirth, year));
    return p;
}

// Packs column and row into a point, column first: CPoint(2, 1) is the second column of the
// parents' row.
CPoint Cell(const CDiagramBoxFamily* box)
{
    return CPoint(box->m_nColumn, box->m_nRow);
}

// Starts from a person without relatives, which leaves his own box and the two parent
// placeholders, and then adds families lacking one partner. A partner's placeholder is told from a
// parent's by its kind, its text and its related person.
TEST(FamilyDiagram, PlaceholdersForMissingParentsAndPartners)
{
    SettingsScope scope;
    Archive archive;
    FamilyLayout layout;
    CPerson* p = Born(archive, u"Per"_qs, 1900);
    layout.Run(p);
    ASSERT_EQ(layout.diagram.GetBoxes().GetCount(), 3u);
    CDiagramBoxFamily* far = layout.Box(0);
    // The kind stands in the box itself, and the related person is the one whose parent is
    // missing. A double-click on the placeholder needs that person to know whom to add a parent
    // to.
    CDiagramBoxFamily* mor = layout.Box(1);
    EXPECT_EQ(far->m_nKind, CDiagramBoxFamily::MissingFather);
    EXPECT_EQ(far->m_strText, u"Far?"_qs);
    EXPECT_EQ(far->m_pRelatedPerson, p);
    EXPECT_EQ(mor->m_nKind, CDiagramBoxFamily::MissingMother);
    EXPECT_EQ(mor->m_strText, u"Mor?"_qs);
    // Only P's column: row 2 moves right under the parents' junction.
    const int32_t mF = far->m_nX + far->m_nWidth / 2, J = mF + far->m_nWidth / 2 + g1;
    const int32_t mM = mor->m_nX + mor->m_nWidth / 2;
    EXPECT_EQ(far->m_nX, kMargin);
    // The junction lies 7 units right of the father's box and the mother's box 7 units right of
    // the junction, 14 in all. With a father's box 54 wide, his middle is 14 + 27 = 41, J is 41 +
    // 27 + 7 = 75 and the mother starts at 82.
    EXPECT_EQ(mor->m_nX, J + g1);
    EXPECT_TRUE(layout.HasLine(mF, kConnector, J, kConnector));
    EXPECT_TRUE(layout.HasLine(J, kConnector, mM, kConnector));
    CDiagramBoxFamily* own = layout.BoxOf(p);
    // The person's middle stands exactly under the junction, so the stem checked below can run
    // straight down to his box.
    EXPECT_EQ(own->m_nX + own->m_nWidth / 2, J);
    EXPECT_EQ(own->m_nY, kRow2);
    EXPECT_TRUE(layout.HasLine(J, kTop + H + h, J, kTop + H + 3 * h));

    // A man's family without a wife: "Maka/Mor?" at cell (0, 0) with the
    // family's first child as related person; a woman's without a husband:
    // "Make/Far?".
    CPerson* child = Born(archive, u"Barn"_qs, 1930);
    archive.Family(p, nullptr, {child});
    layout.Run(p);
    CDiagramBoxFamily* wife = layout.OfKind(CDiagramBoxFamily::MissingWife);
    ASSERT_NE(wife, nullptr);
    EXPECT_EQ(wife->m_strText, u"Maka/Mor?"_qs);
    EXPECT_EQ(Cell(wife), CPoint(0, 0));
    EXPECT_EQ(wife->m_pRelatedPerson, child);
    // The placeholder takes no row in the grid: the child gets row 3, directly after the person's
    // row 2. With a known partner, the partner has row 3 and the first child row 4.
    EXPECT_EQ(Cell(layout.BoxOf(child)), CPoint(1, 3));
    CPerson* q = Born(archive, u"Kerstin"_qs, 1905, CPerson::Woman);
    archive.Family(nullptr, q, {});
    layout.Run(q);
    CDiagramBoxFamily* husband = layout.OfKind(CDiagramBoxFamily::MissingHusband);
    ASSERT_NE(husband, nullptr);
    EXPECT_EQ(husband->m_strText, u"Make/Far?"_qs);
    // The related person comes from the family's first child, so a family without children leaves
    // it null. Code that handles a double-click on such a box has to allow for that.
    EXPECT_EQ(husband->m_pRelatedPerson, nullptr) << "a family without children";
}

// Gives both parents a second partner and one known parent each, but on opposite sides. Every line
// expected on one side then has a mirror image on the other that must be absent, which catches a
// layout that draws both regardless of the records.
TEST(FamilyDiagram, OtherPartnersTicksAndGrandparentForks)
{
    SettingsScope scope;
    Archive archive;
    FamilyLayout layout;
    CPerson* f = Born(archive, u"Far"_qs, 1870);
    CPerson* m = Born(archive, u"Mor"_qs, 1872, CPerson::Woman);
    CPerson* p = Born(archive, u"Per"_qs, 1900);
    archive.Family(f, m, {p});
    CPerson* otherWife = Born(archive, u"Annan"_qs, 1871, CPerson::Woman);
    // The half-brother is what earns the other wife's family its tick; the other husband's family
    // below is left without children for contrast.
    archive.Family(f, otherWife, {Born(archive, u"Halvbror"_qs, 1895)});
    CPerson* otherHusband = Born(archive, u"Annan"_qs, 1869);
    archive.Family(otherHusband, m, {});
    // The father's father and the mother's mother are known.
    archive.Family(Born(archive, u"Farfar"_qs, 1840), nullptr, {f});
    archive.Family(nullptr, Born(archive, u"Mormor"_qs, 1845, CPerson::Woman), {m});

    layout.Run(p);
    // Row 1 in creation order: the other wife, the father, the mother, the
    // other husband; only one sibling column, so they take columns 1 to 4.
    ASSERT_EQ(layout.Box(0)->m_pPerson, otherWife);
    ASSERT_EQ(layout.Box(1)->m_pPerson, f);
    ASSERT_EQ(layout.Box(2)->m_pPerson, m);
    ASSERT_EQ(layout.Box(3)->m_pPerson, otherHusband);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Cell(layout.Box(i)), CPoint(i + 1, 1));
    // The parents' row did not move (its junction lies right of row 2's
    // middle): the other wife stands at the margin and her family has a
    // child, so it gets its tick; the other husband's has none.
    const int32_t w0 = layout.Box(0)->m_nWidth, w1 = layout.Box(1)->m_nWidth, w3 = layout.Box(3)->m_nWidth;
    // Being the leftmost box of the row, the other wife's box starts at the margin, and the
    // positions that follow are added up from there.
    EXPECT_EQ(layout.Box(0)->m_nX, kMargin);
    const int32_t mW = kMargin + w0 / 2;
    // The tick stands in the middle of the 14-unit gap between the other wife and the father and
    // runs down half a text height, from 112 to 118.
    EXPECT_TRUE(layout.HasLine(mW + w0 / 2 + g1, kConnector, mW + w0 / 2 + g1, kConnector + h / 2));
    const int32_t mF = mW + w0 / 2 + g2 + w1 / 2;
    EXPECT_EQ(layout.Box(1)->m_nX + w1 / 2, mF);
    // The other marriage's line stops 14 units short of the father's middle, which is where the
    // line of the parents' own marriage begins, so the two do not run into each other.
    EXPECT_TRUE(layout.HasLine(mW, kConnector, mF - g2, kConnector));
    const int32_t mH = layout.Box(3)->m_nX + w3 / 2;
    // This is where the tick would stand on the right side: in the gap left of the other husband's
    // box, mirrored from the other wife's.
    EXPECT_FALSE(layout.HasLine(mH - g1 - w3 / 2, kConnector, mH - g1 - w3 / 2, kConnector + h / 2));
    // The forks: the father's left prong (his father) only, the mother's
    // right prong (her mother) only.
    const int32_t aF = mF, c = std::min(w1, 6 * h) / 2;
    // The fork's crossbar lies at y 24, one text height above the parents' boxes, and a prong
    // rises from its end to y 12. For an unknown grandparent, neither that prong nor its half of
    // the crossbar is wanted.
    EXPECT_TRUE(layout.HasLine(aF - c, kTop - h, aF, kTop - h));
    EXPECT_TRUE(layout.HasLine(aF - c, kTop - 2 * h, aF - c, kTop - h));
    EXPECT_FALSE(layout.HasLine(aF + c, kTop - 2 * h, aF + c, kTop - h));
    const int32_t w2 = layout.Box(2)->m_nWidth, aM = layout.Box(2)->m_nX + w2 / 2, cM = std::min(w2, 6 * h) / 2;
    EXPECT_TRUE(layout.HasLine(aM, kTop - h, aM + cM, kTop - h));
    EXPECT_TRUE(layout.HasLine(aM + cM, kTop - 2 * h, aM + cM, kTop - h));
    EXPECT_FALSE(layout.HasLine(aM - cM, kTop - 2 * h, aM - cM, kTop - h));
    // Row 2 moved right so that P's middle stands under the junction.
    const CDiagramBoxFamily* own = layout.BoxOf(p);
    EXPECT_EQ(own->m_nX + own->m_nWidth / 2, mF + w1 / 2 + g1);
}

// Runs one family through three, then five siblings and then two marriages. It checks the grid
// cells as well as the pixel positions, and that the sorted orders end up in the records
// themselves and not just in the boxes.
TEST(FamilyDiagram, SiblingColumnsGridAndStoredOrders)
{
    SettingsScope scope;
    Archive archive;
    FamilyLayout layout;
    CPerson* f = Born(archive, u"Far"_qs, 1870);
    CPerson* m = Born(archive, u"Mor"_qs, 1872, CPerson::Woman);
    CPerson* s[5];
    for (int i = 0; i < 5; ++i)
        s[i] = Born(archive, u"Syskon%1"_qs.arg(i), int16_t(1900 + i));
    // The children are linked out of birth order on purpose (1902, 1900, 1901), so that a layout
    // keeping the stored order fails the checks below.
    CFamily* parents = archive.Family(f, m, {s[2], s[0], s[1]});

    // Three siblings: parents at columns 1 and 2, siblings at 1 to 3 with
    // the current person first; the parents' row moves right to the middle.
    layout.Run(s[1]);
    EXPECT_EQ(Cell(layout.BoxOf(f)), CPoint(1, 1));
    EXPECT_EQ(Cell(layout.BoxOf(m)), CPoint(2, 1));
    // The current person takes column 1 whatever the birth year; the others follow by birth. With
    // the sibling born 1901 current, the row reads 1901, 1900, 1902.
    EXPECT_EQ(Cell(layout.BoxOf(s[1])), CPoint(1, 2));
    EXPECT_EQ(Cell(layout.BoxOf(s[0])), CPoint(2, 2));
    EXPECT_EQ(Cell(layout.BoxOf(s[2])), CPoint(3, 2));
    EXPECT_EQ(parents->GetChildren().GetAt(0), s[0]) << "the children's order is stored back";
    const CDiagramBoxFamily* c1 = layout.BoxOf(s[1]);
    const CDiagramBoxFamily* c2 = layout.BoxOf(s[0]);
    const CDiagramBoxFamily* c3 = layout.BoxOf(s[2]);
    EXPECT_EQ(c1->m_nX, g1 + g2);
    EXPECT_EQ(c2->m_nX, c1->m_nX + c1->m_nWidth + g4);
    const int32_t first = c1->m_nX + c1->m_nWidth / 2, last = c3->m_nX + c3->m_nWidth / 2;
    // The middle between the outer siblings' middles, not between the outer edges of their boxes;
    // the two differ when the first and last box have different widths.
    const int32_t middle = first + (last - first) / 2;
    const CDiagramBoxFamily* fb = layout.BoxOf(f);
    EXPECT_EQ(fb->m_nX + fb->m_nWidth + g1, middle) << "the junction over the middle";
    EXPECT_TRUE(layout.HasLine(middle, kTop + H + h, middle, kTop + H + 3 * h));
    // The bar is made of one line per pair of neighbouring columns, so this looks for the piece
    // from the first to the second column and not for a line across all three.
    EXPECT_TRUE(layout.HasLine(first, kRow2 - h, c2->m_nX + c2->m_nWidth / 2, kRow2 - h)) << "the bar between columns";

    // Parent and child are linked from both sides: the family lists the child and the child points
    // to the family. Both halves are set by hand for the two siblings added here.
    parents->GetChildren().Add(s[3]);
    s[3]->SetFamilyAsChild(parents);
    parents->GetChildren().Add(s[4]);
    s[4]->SetFamilyAsChild(parents);
    layout.Run(s[0]);
    // With five columns the parents move one step to the right, to columns 2 and 3, so that they
    // stay near the middle of the row of siblings.
    EXPECT_EQ(Cell(layout.BoxOf(f)), CPoint(2, 1));
    EXPECT_EQ(Cell(layout.BoxOf(m)), CPoint(3, 1));
    EXPECT_EQ(Cell(layout.BoxOf(s[4])), CPoint(5, 2));
    // The right and bottom edges are the last column and row in use, here 5 and 2, not one past
    // them as with pixel rectangles.
    EXPECT_EQ(layout.diagram.GetGridBounds(), CRect(0, 0, 5, 2));

    // Partners follow their family's date, children their birth, and both
    // orders are stored in the records.
    CPerson* w1 = Born(archive, u"Senare"_qs, 1901, CPerson::Woman);
    CPerson* w2 = Born(archive, u"Tidigare"_qs, 1902, CPerson::Woman);
    CPerson* k1 = Born(archive, u"Äldre"_qs, 1912);
    CPerson* k2 = Born(archive, u"Yngre"_qs, 1915, CPerson::Woman);
    CFamily* later = archive.Family(s[0], w1, {});
    later->GetEvents().Add(Dated(EventMarriage, 1920));
    CFamily* earlier = archive.Family(s[0], w2, {k2, k1});
    earlier->GetEvents().Add(Dated(EventMarriage, 1910));
    layout.Run(s[0]);
    EXPECT_EQ(s[0]->GetOwnFamilies()->GetAt(0), earlier);
    EXPECT_EQ(earlier->GetChildren().GetAt(0), k1);
    // One column holds the person and then family after family: the earlier wife in row 3, her
    // children in rows 4 and 5, and the later wife in row 6.
    EXPECT_EQ(Cell(layout.BoxOf(w2)), CPoint(1, 3));
    EXPECT_EQ(Cell(layout.BoxOf(k1)), CPoint(1, 4));
    EXPECT_EQ(Cell(layout.BoxOf(k2)), CPoint(1, 5));
    EXPECT_EQ(Cell(layout.BoxOf(w1)), CPoint(1, 6));
    // Inside a family the boxes are H + h = 76 apart. A new family starts H + 2 * h = 88 below the
    // last child, which is the extra gap checked on the next line.
    EXPECT_EQ(layout.BoxOf(w2)->m_nY, layout.BoxOf(s[0])->m_nY + H + h);
    EXPECT_EQ(layout.BoxOf(w1)->m_nY, layout.BoxOf(k2)->m_nY + H + 2 * h);
    // Every box of a column has its widest box's width.
    const int32_t width = layout.BoxOf(s[0])->m_nWidth;
    for (CPerson* p : {w1, w2, k1, k2})
        EXPECT_EQ(layout.BoxOf(p)->m_nWidth, width);
}

// Walks the selection through a grid of three sibling columns where only the middle one continues
// downwards. The return value tells whether the key moved anything; the active person tells where
// it went.
TEST(FamilyDiagram, KeysFollowTheGridAndSkipPlaceholders)
{
    SettingsScope scope;
    Archive archive;
    CPerson* f = Born(archive, u"Far"_qs, 1870);
    CPerson* m = Born(archive, u"Mor"_qs, 1872, CPerson::Woman);
    CPerson* a = Born(archive, u"Anna"_qs, 1900, CPerson::Woman);
    CPerson* b = Born(archive, u"Bo"_qs, 1902);
    CPerson* c = Born(archive, u"Cilla"_qs, 1904, CPerson::Woman);
    // With the first sibling current, the columns are Anna 1, Bo 2 and Cilla 3, while the father
    // has column 1 and the mother column 2. Going up from Bo therefore reaches the mother.
    archive.Family(f, m, {a, b, c});
    CPerson* partner = Born(archive, u"Maka"_qs, 1903, CPerson::Woman);
    CPerson* child = Born(archive, u"Barn"_qs, 1930);
    archive.Family(b, partner, {child});
    archive.doc.SetCurrentPerson(nullptr, a);

    CDiagramFamily diagram;
    diagram.resize(600, 400);
    diagram.OnUpdate(nullptr);
    EXPECT_TRUE(diagram.GetTitle().startsWith(u"Familj till "_qs));
    // Starts at the bottom of column 2, in row 4. The keys are Windows virtual key codes: 37 left,
    // 38 up, 39 right and 40 down.
    diagram.SelectPerson(child, false);
    EXPECT_TRUE(diagram.OnNavigationKey(38)) << "Up from row 4 of column 2";
    EXPECT_EQ(GetActivePerson(), partner);
    EXPECT_TRUE(diagram.OnNavigationKey(38));
    EXPECT_EQ(GetActivePerson(), b);
    EXPECT_TRUE(diagram.OnNavigationKey(38));
    EXPECT_EQ(GetActivePerson(), m) << "row 1 of column 2";
    EXPECT_TRUE(diagram.OnNavigationKey(40)) << "Down from row 1: row 2 from the parent's column leftwards";
    EXPECT_EQ(GetActivePerson(), b);
    EXPECT_TRUE(diagram.OnNavigationKey(39));
    EXPECT_EQ(GetActivePerson(), c);
    EXPECT_FALSE(diagram.OnNavigationKey(39)) << "the last column";
    EXPECT_TRUE(diagram.OnNavigationKey(37));
    EXPECT_TRUE(diagram.OnNavigationKey(37));
    EXPECT_EQ(GetActivePerson(), a);
    EXPECT_FALSE(diagram.OnNavigationKey(40)) << "nothing below the current person";
    // Code 9 is the Tab key. It must come back as not handled, so that it stays free for others to
    // use.
    EXPECT_FALSE(diagram.OnNavigationKey(9));

    // Without parents, Up finds only the placeholders, which no key reaches.
    CPerson* orphan = Born(archive, u"Ensam"_qs, 1950);
    archive.doc.SetCurrentPerson(nullptr, orphan);
    diagram.OnUpdate(nullptr);
    // After the update the focus is on the new current person, so the key below starts from a real
    // box and fails only because nothing but placeholders lies above it.
    EXPECT_EQ(diagram.GetFocusBox()->m_pPerson, orphan);
    EXPECT_FALSE(diagram.OnNavigationKey(38));
}

// Stands in for the document by registering commands that note their id and the person active when
// they ran. That shows both which command a box leads to and that the box's related person was
// made active first.
TEST(FamilyDiagram, DoubleClicksRunTheDocumentsCommands)
{
    SettingsScope scope;
    Archive archive;
    CPerson* p = Born(archive, u"Per"_qs, 1900);
    CPerson* child = Born(archive, u"Barn"_qs, 1930);
    archive.Family(p, nullptr, {child});
    archive.Family(p, nullptr, {}); // a second family without a wife or children
    archive.doc.SetCurrentPerson(nullptr, p);
    // The list's address also serves as the owner of the registered commands, by which they are
    // removed together. The commands hold a reference to this list, so they must be gone from the
    // table before it is destroyed.
    QList<std::pair<uint32_t, CPerson*>> commands;
    // The document's commands, as the command table runs them.
    for (uint32_t id : {ID_EDIT_PERSON, ID_DIAGRAM_NEW_FATHER, ID_DIAGRAM_NEW_MOTHER})
        GetCommandTable().Register(id, [&, id] { commands << std::make_pair(id, GetActivePerson()); }, {}, {}, &commands);

    CDiagramFamily diagram;
    diagram.OnUpdate(nullptr);
    // Compares the related person as well as the kind, because this person has two boxes for a
    // missing wife: one related to the child and one related to nobody.
    auto boxOf = [&](int32_t kind, CPerson* related) -> CDiagramBoxFamily* {
        for (CDiagramBox* b : diagram.GetBoxes()) {
            auto* box = static_cast<CDiagramBoxFamily*>(b);
            if (box->m_nKind == kind && box->m_pRelatedPerson == related)
                return box;
        }
        return nullptr;
    };
    diagram.OnDoubleClickBox(boxOf(CDiagramBoxFamily::MissingFather, p));
    diagram.OnDoubleClickBox(boxOf(CDiagramBoxFamily::MissingMother, p));
    // Filling in a missing wife is done from the child's side: the child becomes active and gets a
    // new mother, who is thereby the man's wife.
    diagram.OnDoubleClickBox(boxOf(CDiagramBoxFamily::MissingWife, child));
    diagram.OnDoubleClickBox(boxOf(CDiagramBoxFamily::MissingWife, nullptr)); // no child: nothing
    diagram.SelectPerson(child, false);
    diagram.OnDoubleClickBox(static_cast<CDiagramBoxFamily*>(diagram.GetFocusBox()));
    // Five double-clicks but four entries: the wife's box without a child leaves no trace.
    const QList<std::pair<uint32_t, CPerson*>> expected = {
        {ID_DIAGRAM_NEW_FATHER, p}, {ID_DIAGRAM_NEW_MOTHER, p}, {ID_DIAGRAM_NEW_MOTHER, child}, {ID_EDIT_PERSON, child}};
    EXPECT_EQ(commands, expected);
    GetCommandTable().UnregisterAll(&commands);

    // A read-only archive creates nobody.
    commands.clear();
    SetReadOnly(true);
    diagram.OnDoubleClickBox(boxOf(CDiagramBoxFamily::MissingFather, p));
    SetReadOnly(false);
    EXPECT_TRUE(commands.isEmpty());
}

// A tab view with the diagram pages and a document that tells it what
// changed, as in the main window.
struct PagesFixture {
    Archive archive;
    CTabView* view = nullptr;
    PagesFixture()
    {
        // The parts are installed before the view creates its pages, and the destructor
        // unregisters the pages again so that the next test starts without them.
        InstallDiagramParts();
        view = new CTabView;
        archive.doc.AddView(view);
        view->resize(900, 460);
        view->show();
        view->CreatePages();
    }
    ~PagesFixture()
    {
        // The document must let go of the view before the view is deleted, or it would keep a
        // pointer to a dead one. The archive is a member and so lives until after this
        // destructor's body.
        archive.doc.RemoveView(view);
        delete view;
        CTabView::UnregisterPages();
    }
    // The cast is unchecked, so the index must be that of a diagram page.
    CTabPageDiagram* Page(int index) const { return static_cast<CTabPageDiagram*>(view->GetPage(index)); }
    // Switches tabs as the tab commands do.
    void Show(int index)
    {
        // The commands are picked by page index, so their order must follow the view's page
        // numbers. The assertion below notices a mismatch, but it leaves only this function and
        // the calling test goes on.
        const uint32_t commands[] = {ID_TAB_FAMILY, ID_TAB_ANCESTORS, ID_TAB_DESCENDANTS};
        Platform::ExecuteCommand(view, commands[index]);
        ASSERT_EQ(view->GetVisiblePageIndex(), index);
    }
};

// Counts the paint events a widget gets.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the event go on to the widget, which is therefore painted as usual
        // while being counted.
        return false;
    }
    int paints = 0;
};

// Tells a rebuild from a mere repaint by spoiling a box's position before sending the hint: a new
// layout replaces the value, a repaint leaves it. Paint events are counted separately, since a
// hint may cause neither.
TEST(DiagramPages, HintsRebuildOrRepaintByPage)
{
    SettingsScope scope;
    PagesFixture pages;
    CPerson* p = Born(pages.archive, u"Per"_qs, 1900);
    CPerson* c = Born(pages.archive, u"Barn"_qs, 1930);
    pages.archive.Family(p, nullptr, {c});
    pages.archive.doc.SetCurrentPerson(nullptr, p);
    ASSERT_EQ(pages.view->GetTabCount(), 3);
    // A window that is not exposed gets no paint events, and the cases that expect drawing would
    // fail for that reason alone.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pages.view));

    struct Case {
        int page;
        int32_t hint;
        bool rebuilds;
        bool draws;
    } cases[] = {
        {CTabView::PageFamily, HintTextsChanged, true, true},
        {CTabView::PageDescendants, HintTextsChanged, false, true},
        {CTabView::PageAncestors, HintTextsChanged, false, true},
        {CTabView::PageFamily, HintSearchResult, false, false},
        {CTabView::PageDescendants, HintSearchResult, false, false},
        {CTabView::PageFamily, HintBookmarkToggled, false, true},
        {CTabView::PageDescendants, HintPersonEdited, true, true},
        {CTabView::PageAncestors, HintPersonDeleted, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "page " << k.page << " hint " << k.hint);
        pages.Show(k.page);
        CDiagram* diagram = pages.Page(k.page)->GetScreenDiagram();
        ASSERT_GT(diagram->GetBoxes().GetCount(), 0u);
        // Paint events still waiting from the switch of pages must be used up before counting
        // starts, or a hint that draws nothing would seem to draw.
        QCoreApplication::processEvents(); // what showing the page draws
        CPaintCounter drawn(diagram->viewport());
        // A rebuild lays the boxes out anew from the records.
        diagram->GetBoxes().GetAt(0)->m_nX = -9999;
        pages.archive.doc.UpdateAllViewsWithHint(nullptr, k.hint, nullptr);
        QCoreApplication::processEvents();
        // For a toggled bookmark on the family page, for example, the first box must still stand
        // at -9999 while at least one paint has arrived.
        EXPECT_EQ(diagram->GetBoxes().GetAt(0)->m_nX != -9999, k.rebuilds);
        EXPECT_EQ(drawn.paints > 0, k.draws);
    }

    // The family page starts a new current person at the left edge.
    pages.Show(CTabView::PageFamily);
    CDiagram* family = pages.Page(CTabView::PageFamily)->GetScreenDiagram();
    // Made this narrow so that the diagram is wider than its window and has a scroll range beyond
    // 30; otherwise the position set below would be cut back.
    family->resize(60, 300);
    family->OnUpdate(nullptr);
    ASSERT_GT(family->horizontalScrollBar()->maximum(), 30);
    family->horizontalScrollBar()->setValue(30);
    CUpdateHint edited(HintPersonEdited, nullptr);
    family->OnUpdate(&edited);
    // An edited person keeps the place the user had scrolled to. The same diagram, still scrolled
    // to 30, then gets the hint of a new current person and must go back to 0.
    EXPECT_EQ(family->horizontalScrollBar()->value(), 30);
    CUpdateHint current(HintCurrentPerson, nullptr);
    family->OnUpdate(&current);
    EXPECT_EQ(family->horizontalScrollBar()->value(), 0);
}

// The diagram pages in the program's main window, as a start of the program
// leaves it: the tab view has given the page itself the focus.
class DiagramPagesInMainWindow : public MainWindowTest::SettingsFixture {
protected:
    void TearDown() override
    {
        // The main window goes first, while the document it was shown with still exists. The
        // settings are reset and the pages unregistered only when no window uses them any more.
        frame.reset();
        ResetProgramSettings();
        CTabView::UnregisterPages();
        MainWindowTest::SettingsFixture::TearDown();
    }
    // Members are destroyed in reverse order, so the diagram settings are put back last, after the
    // frame and the archive.
    SettingsScope scope;
    Archive archive;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(DiagramPagesInMainWindow, ThePagesKeysHoldWhileTheFocusIsOnThePageItself)
{
    CPerson* p = Born(archive, u"Per"_qs, 1900);
    archive.doc.SetCurrentPerson(nullptr, p);
    InstallDiagramParts();
    frame = MainWindowTest::ShowMainFrame(&archive.doc, CTabView::PageFamily);
    // This is the precondition of the whole test: the focus is on the page and not on the diagram
    // inside it, so the keys have to find their commands from there.
    ASSERT_EQ(frame->focusWidget(), frame->GetTabView()->GetPage(CTabView::PageFamily));
    QList<uint32_t> noted;
    MainWindowTest::CNotingRoute route(noted);
    frame->GetActions().SetRoute(&route);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        uint32_t command;
    } keys[] = {
        {Qt::Key_Plus, Qt::NoModifier, ID_ZOOM_IN},
        {Qt::Key_Minus, Qt::NoModifier, ID_ZOOM_OUT},
        {Qt::Key_E, Qt::ControlModifier, ID_EDIT_PERSON},
        {Qt::Key_F, Qt::ControlModifier, ID_FIND},
        {Qt::Key_F, Qt::NoModifier, ID_NEW_FATHER},
        {Qt::Key_A, Qt::NoModifier, ID_GO_MARKED},
        {Qt::Key_Delete, Qt::NoModifier, ID_DELETE_PERSON},
        {Qt::Key_F2, Qt::NoModifier, ID_NEXT_BOOKMARK},
        {Qt::Key_F2, Qt::ControlModifier, ID_TOGGLE_BOOKMARK},
        {Qt::Key_F7, Qt::AltModifier, ID_SHOW_EVENTS},
        {Qt::Key_K, Qt::ControlModifier, ID_CALCULATOR},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(k.modifiers | k.key).toString().toStdString());
        noted.clear();
        // The key goes to the window and not to a chosen widget, so it takes the way of a real key
        // press through the focus and the window's shortcuts.
        QTest::keyClick(frame->windowHandle(), k.key, k.modifiers);
        // Compares the whole list, so a key that sets off a second command fails as well as one
        // that sets off none. This matters for keys that differ only by Ctrl, such as F for a new
        // father and Ctrl+F for finding.
        EXPECT_EQ(noted, QList<uint32_t>{k.command});
    }
}

// "+" and "-" zoom the diagram however they are typed: "+" with Shift (as on
// a US keyboard) or on the keypad; with Ctrl held they are no zoom keys.
TEST_F(DiagramPagesInMainWindow, TheZoomCharactersZoomHoweverTheyAreTyped)
{
    CPerson* p = Born(archive, u"Per"_qs, 1900);
    archive.doc.SetCurrentPerson(nullptr, p);
    InstallDiagramParts();
    frame = MainWindowTest::ShowMainFrame(&archive.doc, CTabView::PageFamily);
    ASSERT_EQ(frame->focusWidget(), frame->GetTabView()->GetPage(CTabView::PageFamily));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int change; // of the diagram font size
    } keys[] = {
        {Qt::Key_Plus, Qt::ShiftModifier, 1},
        {Qt::Key_Plus, Qt::KeypadModifier, 1},
        {Qt::Key_Minus, Qt::KeypadModifier, -1},
        {Qt::Key_Plus, Qt::NoModifier, 1},
        {Qt::Key_Minus, Qt::NoModifier, -1},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 0},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(k.modifiers | k.key).toString().toStdString());
        // The size is read anew for each key because the changes add up: starting from n, the
        // sizes are n + 1, n + 2, n + 1, n + 2, n + 1 and, with Ctrl held, still n + 1.
        const int before = g_diagramSettings.m_nFontSize;
        QTest::keyClick(frame->windowHandle(), k.key, k.modifiers);
        EXPECT_EQ(g_diagramSettings.m_nFontSize, before + k.change);
    }
}

// The settings sheet tries a box colour while the ancestors or descendants
// page shows, and draws the page with it (the sheet is moved over it);
// Cancel puts the colour back and the page is drawn again with it.
TEST_F(DiagramPagesInMainWindow, NoColourTriedInACancelledSettingsSheetStaysOnTheAncestorsOrDescendantsPage)
{
    CPerson* father = Born(archive, u"Far"_qs, 1870);
    CPerson* p = Born(archive, u"Per"_qs, 1900);
    CPerson* c = Born(archive, u"Barn"_qs, 1930);
    // A parent and a child are both needed: each of the two pages must show a box besides the
    // current person's.
    archive.Family(father, nullptr, {p});
    archive.Family(p, nullptr, {c});
    archive.doc.SetMainPerson(p, false); // whom the catalog starts on
    archive.doc.SetCurrentPerson(nullptr, p);
    InstallDiagramParts();
    const QColor tried(255, 128, 0);
    // Takes the place of the colour dialog and answers at once as if the user had picked the
    // colour and accepted it. A real dialog would wait for input.
    CColorButton::SetColorDialog([&](QColor& colour) {
        colour = tried;
        return true;
    });
    struct Restore {
        // Done in a destructor because a failing ASSERT leaves the test early, and the replacement
        // refers to a local colour that is gone by then.
        ~Restore() { CColorButton::SetColorDialog({}); }
    } restore;

    const struct {
        int page;
        uint32_t tab;
    } pages[] = {{CTabView::PageAncestors, ID_TAB_ANCESTORS}, {CTabView::PageDescendants, ID_TAB_DESCENDANTS}};
    for (const auto [page, tab] : pages) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        frame = MainWindowTest::ShowMainFrame(&archive.doc, CTabView::PageFamily);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        Platform::ExecuteCommand(frame->GetTabView(), tab);
        ASSERT_EQ(frame->GetTabView()->GetVisiblePageIndex(), page);
        CDiagram* diagram = static_cast<CTabPageDiagram*>(frame->GetTabView()->GetPage(page))->GetScreenDiagram();
        ASSERT_GT(diagram->GetBoxes().GetCount(), 1u);
        // The pixels of the tried colour in the diagram as the screen shows it.
        const auto triedOnScreen = [&] {
            // Lets waiting paints reach the screen first, or the picture could still show the
            // state before them.
            QCoreApplication::processEvents();
            const QImage screen = frame->screen()->grabWindow(frame->winId()).toImage();
            // The drawing area is given in the frame's coordinates and used directly as pixels of
            // the picture, which holds when one widget unit is one screen pixel.
            const QRect area(diagram->viewport()->mapTo(frame.get(), QPoint()), diagram->viewport()->size());
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    count += screen.pixelColor(x, y) == tried;
            }
            return count;
        };
        // The count must start at zero, or finding the colour later would prove nothing about the
        // sheet.
        ASSERT_EQ(triedOnScreen(), 0);
        int triedWhileOpen = 0;
        // Has to be set up before the command below, which does not return until the sheet is
        // closed. The steps in here run while the sheet is open.
        AppTest::OnNextModal([&](QWidget& window) {
            auto* sheet = qobject_cast<CSimplePropertySheet*>(&window);
            ASSERT_NE(sheet, nullptr);
            Platform::CPropertyPage* settings = sheet->GetActivePage();
            settings->GetDlgItemAs<QAbstractButton>(int(IDC_SETTINGS_BOX_COLOR))->click();
            // Draws at once instead of waiting for the event loop, so the page has certainly been
            // painted with the tried colour before it is counted.
            diagram->viewport()->repaint();
            triedWhileOpen = triedOnScreen();

            // Closes the sheet the way the user would, which both undoes the colour and lets the
            // waiting command return.
            sheet->GetDlgItemAs<QPushButton>(Platform::IDCANCEL)->click();
        });
        Platform::ExecuteCommand(&archive.doc, ID_DIAGRAM_SETTINGS);
        // Without this the last check would also pass if the colour had never reached the page.
        ASSERT_GT(triedWhileOpen, 0) << "the page was drawn with the colour tried";
        EXPECT_EQ(g_diagramSettings.m_nBoxColor, RGB(255, 255, 255));
        EXPECT_EQ(triedOnScreen(), 0);
        // Ends this window before the next round: assigning the new frame at the top of the loop
        // would create it while the old one still existed.
        frame.reset();
    }
}

// Sends a mouse event to the diagram's drawing area.
void SendMouse(CDiagram* diagram, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    // The event is delivered directly and synchronously to the viewport. As Qt does it, a move
    // names no button of its own, and the last argument tells what is held down after the event:
    // the left button for a press, none for a release.
    const QPointF local(at);
    QMouseEvent event(type, local, diagram->viewport()->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(diagram->viewport(), &event);
}

QPoint Inside(const CDiagram* diagram, const CDiagramBox* box)
{
    // Turns diagram coordinates into those of the visible area. A box at x 100, y 148 and 64 high,
    // scrolled 20 to the right, gives the point (85, 180), 5 units inside its left edge.
    return QPoint(box->m_nX + 5 - diagram->GetScrollX(), box->m_nY + box->m_nHeight / 2 - diagram->GetScrollY());
}

const CDiagramBox* BoxOfPerson(const CDiagram* diagram, const CPerson* person)
{
    // Gives null when the person has no box. Inside reads the box without a check, so the tests
    // pass it people who are in the diagram.
    for (const CDiagramBox* box : diagram->GetBoxes())
        if (box->m_pPerson == person)
            return box;
    return nullptr;
}

// Plays the mouse and drop events by hand on the descendants page. A replaced drag runner receives
// the drag that the diagram starts and, where the test wants it, answers with the events a real
// drag would bring.
TEST(DiagramDragAndDrop, ADroppedBoxBecomesTheCurrentPerson)
{
    SettingsScope scope;
    PagesFixture pages;
    CPerson* p = Born(pages.archive, u"Per"_qs, 1900);
    CPerson* c = Born(pages.archive, u"Barn"_qs, 1930);
    CPerson* g = Born(pages.archive, u"Barnbarn"_qs, 1960);
    pages.archive.Family(p, nullptr, {c});
    pages.archive.Family(c, nullptr, {g});
    pages.archive.doc.SetCurrentPerson(nullptr, p);
    pages.Show(CTabView::PageDescendants);
    CDiagram* diagram = pages.Page(CTabView::PageDescendants)->GetScreenDiagram();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pages.view));
    // Three generations give three boxes: the unknown wives get no placeholder here, unlike in the
    // family diagram.
    ASSERT_EQ(diagram->GetBoxes().GetCount(), 3u);

    int drags = 0;
    std::function<void(QDrag*)> onDrag;
    // A real drag runs its own loop until the user lets go, which would block the test. The runner
    // counts the drag and returns, so the mouse move that started it returns too.
    CDiagram::SetDragRunner([&](QDrag* drag) {
        ++drags;
        EXPECT_TRUE(drag->mimeData()->hasFormat(QString::fromLatin1(CDiagram::kDragMimeType)));
        if (onDrag)
            onDrag(drag);
    });
    struct Restore {
        // Destroyed before the counter and the callback that the runner refers to, because it is
        // declared after them.
        ~Restore() { CDiagram::SetDragRunner(nullptr); }
    } restore;

    // A plain click marks the person and drags nothing; pressing the
    // current person's box never starts a drag.
    const QPoint childAt = Inside(diagram, BoxOfPerson(diagram, c));
    SendMouse(diagram, QEvent::MouseButtonPress, childAt, Qt::LeftButton);
    SendMouse(diagram, QEvent::MouseButtonRelease, childAt, Qt::NoButton);
    EXPECT_EQ(GetMarkedPerson(), c);
    const QPoint currentAt = Inside(diagram, BoxOfPerson(diagram, p));
    SendMouse(diagram, QEvent::MouseButtonPress, currentAt, Qt::LeftButton);
    // Forty pixels is well beyond Qt's usual distance for starting a drag, so a drag that does not
    // come here is held back because of the box and not because the move is too short.
    SendMouse(diagram, QEvent::MouseMove, currentAt + QPoint(0, 40), Qt::LeftButton);
    SendMouse(diagram, QEvent::MouseButtonRelease, currentAt + QPoint(0, 40), Qt::NoButton);
    EXPECT_EQ(drags, 0);

    // A drag from the grandchild dropped anywhere but on the current
    // person's box changes nothing; the grandchild stays marked.
    // The target is found when the drag runs: pressing a box scrolls it
    // into view.
    auto dropAt = [&](std::function<QPoint()> target) {
        // The target is copied into the callback, which stays in onDrag after this helper has
        // returned; a reference to the parameter would then be dangling.
        onDrag = [&, target](QDrag* drag) {
            const QPoint at = target();
            // Enter, move and drop follow in the order Qt delivers them. Entering is accepted
            // wherever the pointer is, since what counts is the kind of data; the place decides
            // only at the drop.
            QDragEnterEvent enter(at, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(diagram->viewport(), &enter);
            EXPECT_TRUE(enter.isAccepted());
            QDragMoveEvent move(at, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(diagram->viewport(), &move);
            QDropEvent drop(QPointF(at), Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(diagram->viewport(), &drop);
        };
        const QPoint from = Inside(diagram, BoxOfPerson(diagram, g));
        SendMouse(diagram, QEvent::MouseButtonPress, from, Qt::LeftButton);
        SendMouse(diagram, QEvent::MouseMove, from + QPoint(0, 30), Qt::LeftButton);
        SendMouse(diagram, QEvent::MouseButtonRelease, from + QPoint(0, 30), Qt::NoButton);
    };
    // First onto the dragged box itself, then near the corner of the drawing area: both must run a
    // drag and still leave the current person alone.
    dropAt([&] { return Inside(diagram, BoxOfPerson(diagram, g)); });
    dropAt([] { return QPoint(2, 2); });
    EXPECT_EQ(drags, 2);
    EXPECT_EQ(GetCurrentPerson(), p);
    EXPECT_EQ(GetMarkedPerson(), g);

    // Dropped on the current person's box it becomes current, enters the
    // history and the diagram is rebuilt around it.
    const int64_t history = pages.archive.doc.GetHistory().GetCount();
    dropAt([&] { return Inside(diagram, BoxOfPerson(diagram, p)); });
    EXPECT_EQ(GetCurrentPerson(), g);
    EXPECT_EQ(pages.archive.doc.GetHistory().GetCount(), history + 1);
    // The grandchild has no descendants, so the rebuilt diagram shrinks from three boxes to one.
    EXPECT_EQ(diagram->GetBoxes().GetCount(), 1u);
    EXPECT_EQ(diagram->GetBoxes().GetAt(0)->m_pPerson, g);

    // A drag of another kind (a file from the desktop) is not taken.
    QMimeData file;
    // The data holds a file address but not the diagram's own format, and that format is what
    // decides whether a drag is taken.
    file.setUrls({QUrl::fromLocalFile(u"/tmp/arkiv.ovl"_qs)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(diagram->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_EQ(diagram->OnDragOver(QPoint(-50, -50)), CDiagram::DropEffectNone);
}

// Without an archive there is no current person to drop on. The drop still reports that it was
// handled, while dragging over the diagram offers no effect.
TEST(DiagramDragAndDrop, WithoutADocumentTheDropChangesNothing)
{
    CDiagramFamily diagram;
    EXPECT_TRUE(diagram.OnDrop());
    EXPECT_EQ(diagram.OnDragOver(QPoint(0, 0)), CDiagram::DropEffectNone);
}

// Draws one larger family on both pages and saves the pictures for a human look. The checks cover
// just the number of boxes and that the files could be written, not how the diagrams look.
TEST(DiagramPages, ScreenshotsOfTheFamilyAndDescendants)
{
    SettingsScope scope;
    SetUpIconTheme();
    g_diagramSettings.m_strFontFace = u"Liberation Sans"_qs;
    g_diagramSettings.m_nFontSize = 9;
    PagesFixture pages;
    Archive& a = pages.archive;
    // Per's father married twice; Per's mother is unknown; Per married
    // twice, the second time without a known wife.
    CPerson* f = Born(a, u"Karl Johan"_qs, 1860);
    CPerson* first = Born(a, u"Hilda"_qs, 1862, CPerson::Woman);
    CPerson* half = Born(a, u"Halvbror Sven"_qs, 1885);
    a.Family(f, first, {half});
    CPerson* p = Born(a, u"Per Olof"_qs, 1890);
    CPerson* sister = Born(a, u"Syster Elin"_qs, 1893, CPerson::Woman);
    a.Family(f, nullptr, {p, sister});
    a.Family(Born(a, u"Farfar Anders"_qs, 1830), nullptr, {f});
    CPerson* wife = Born(a, u"Maria"_qs, 1892, CPerson::Woman);
    CPerson* k1 = Born(a, u"Gustav"_qs, 1915);
    CPerson* k2 = Born(a, u"Ingrid"_qs, 1918, CPerson::Woman);
    CFamily* married = a.Family(p, wife, {k1, k2});
    // The two marriages are dated so that their order in Per's column is fixed: Maria's family of
    // 1914 comes before the one of 1924 with the unknown wife.
    married->GetEvents().Add(Dated(EventMarriage, 1914));
    CFamily* second = a.Family(p, nullptr, {Born(a, u"Lennart"_qs, 1925)});
    second->GetEvents().Add(Dated(EventMarriage, 1924));
    a.Family(k1, Born(a, u"Astrid"_qs, 1917, CPerson::Woman), {Born(a, u"Bengt"_qs, 1940), Born(a, u"Karin"_qs, 1943, CPerson::Woman)});
    a.Family(k2, nullptr, {Born(a, u"Olle"_qs, 1945)});
    a.doc.SetCurrentPerson(nullptr, p);

    for (const auto& [index, name] : {std::pair{int(CTabView::PageFamily), "family-diagram.png"},
                                      std::pair{int(CTabView::PageDescendants), "descendant-diagram.png"}}) {
        pages.Show(index);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pages.view));
        CDiagram* diagram = pages.Page(index)->GetScreenDiagram();
        EXPECT_GT(diagram->GetBoxes().GetCount(), 5u);
        QCoreApplication::processEvents();
        EXPECT_TRUE(pages.view->grab().save(ScreenshotPath(QString::fromLatin1(name))));
    }
}

} // namespace
