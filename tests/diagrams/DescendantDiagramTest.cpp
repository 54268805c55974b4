// The descendant diagram: the layout's shifting steps by coordinates on a
// fixed measurer, its lines and keys, and the descendants page.
#include "tests/diagrams/DiagramTestSupport.h"

#include "diagrams/DiagramDescendants.h"
#include "diagrams/TabPageDescendants.h"
#include "model/EventType.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace DiagramTest;

namespace {

// Box height 64 (five lines of 12 and 4), gap 6: the column gap is 24, the
// stub 12, a box's middle 32 below its top and the step between boxes of
// a column 64 + 10.
constexpr int32_t kGap = 24, kStub = 12, kMiddle = 32, kStep = 74;

struct DescendantLayout {
    FixedDC f;
    CDiagramDescendants diagram;
    void Run(CPerson* p) { diagram.Layout(DiagramScreen, &f.dc, p); }
    CDiagramBoxDescendants* Box(int32_t g, int i) const { return diagram.GetGeneration(g).GetAt(i); }
    CDiagramBoxDescendants* BoxOf(const CPerson* p) const
    {
        for (CDiagramBox* b : diagram.GetBoxes())
            if (b->m_pPerson == p)
                return static_cast<CDiagramBoxDescendants*>(b);
        return nullptr;
    }
    int32_t Top(const CPerson* p) const { return BoxOf(p)->m_nY; }
    bool HasLine(int x1, int y1, int x2, int y2) const
    {
        for (const CDiagramLine* l : diagram.GetLines())
            if (l->m_nX1 == x1 && l->m_nY1 == y1 && l->m_nX2 == x2 && l->m_nY2 == y2)
                return true;
        return false;
    }
};

// A person born in the year, so that children sort by birth.
CPerson* Born(Archive& archive, const QString& name, int16_t year, int32_t sex = CPerson::Man)
{
    CPerson* p = archive.Person(name, sex);
    p->GetEvents().Add(Dated(EventBirth, year));
    return p;
}

TEST(DescendantDiagram, SingleBoxesOneChildAndLines)
{
    SettingsScope scope;
    Archive archive;
    DescendantLayout layout;

    // Childless without parents: one box at (4G, H/2) and no line.
    CPerson* alone = Born(archive, u"Ensam"_qs, 1900);
    layout.Run(alone);
    ASSERT_EQ(layout.diagram.GetBoxes().GetCount(), 1u);
    EXPECT_EQ(layout.Box(0, 0)->GetPosition(), CPoint(kGap, kMiddle));
    EXPECT_EQ(layout.diagram.GetLines().GetCount(), 0u);

    // A known parent adds the left line.
    CPerson* father = Born(archive, u"Far"_qs, 1870);
    archive.Family(father, nullptr, {alone});
    layout.Run(alone);
    EXPECT_TRUE(layout.HasLine(kGap - kStub, 2 * kMiddle, kGap, 2 * kMiddle));
    EXPECT_EQ(layout.diagram.GetLines().GetCount(), 1u);

    // One child: the parent at the child's height, no vertical line; the
    // parent's right stub meets the child's left stub.
    CPerson* child = Born(archive, u"Barn"_qs, 1930);
    archive.Family(alone, nullptr, {child});
    layout.Run(alone);
    ASSERT_EQ(layout.diagram.GetBoxes().GetCount(), 2u);
    EXPECT_EQ(layout.Top(alone), layout.Top(child));
    const int32_t w0 = layout.diagram.GetColumnWidth(0);
    EXPECT_EQ(layout.BoxOf(child)->m_nX, kGap + w0 + kGap);
    EXPECT_TRUE(layout.HasLine(kGap + w0, 2 * kMiddle, kGap + w0 + kStub, 2 * kMiddle));
    EXPECT_TRUE(layout.HasLine(kGap + w0 + kStub, 2 * kMiddle, kGap + w0 + kGap, 2 * kMiddle));
    for (const CDiagramLine* l : layout.diagram.GetLines())
        EXPECT_EQ(l->m_nY1, l->m_nY2) << "no vertical line for one child";

    // MaxGenerations 1: the box alone with its right line (it has children)
    // and its left line.
    g_diagramSettings.m_nMaxGenerations = 1;
    layout.Run(alone);
    EXPECT_EQ(layout.diagram.GetBoxes().GetCount(), 1u);
    EXPECT_TRUE(layout.HasLine(kGap + w0, 2 * kMiddle, kGap + w0 + kStub, 2 * kMiddle));
    EXPECT_EQ(layout.diagram.GetLines().GetCount(), 2u);
    layout.Run(nullptr);
    EXPECT_EQ(layout.diagram.GetBoxes().GetCount(), 0u);
}

TEST(DescendantDiagram, ParentsMoveDownWithTheirChildlessSiblings)
{
    SettingsScope scope;
    Archive archive;
    // R's children: P with four children, A without and B with one child.
    CPerson* r = Born(archive, u"Rot"_qs, 1850);
    CPerson* p = Born(archive, u"Per"_qs, 1880);
    CPerson* a = Born(archive, u"Anna"_qs, 1882, CPerson::Woman);
    CPerson* b = Born(archive, u"Bo"_qs, 1884);
    archive.Family(r, nullptr, {b, p, a}); // stored out of birth order
    CPerson* x[4];
    for (int i = 0; i < 4; ++i)
        x[i] = Born(archive, u"X%1"_qs.arg(i), int16_t(1910 + i));
    archive.Family(p, nullptr, {x[0], x[1], x[2], x[3]});
    CPerson* y = Born(archive, u"Y"_qs, 1915);
    archive.Family(b, nullptr, {y});

    DescendantLayout layout;
    layout.Run(r);
    ASSERT_EQ(layout.diagram.GetGenerationCount(), 3);
    // Generation 2 stands one step apart from H/2 on.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(layout.Top(x[i]), kMiddle + i * kStep);
    EXPECT_EQ(layout.Top(y), kMiddle + 4 * kStep);
    // P is centred on its children; B's child lies below the running
    // position, so B moves down and takes A along one sixth of a box apart.
    EXPECT_EQ(layout.Top(p), kMiddle + 3 * kStep / 2);
    EXPECT_EQ(layout.Top(b), layout.Top(y));
    EXPECT_EQ(layout.Top(a), layout.Top(b) - kStep);
    // Generation 1 in birth order; R centred on its first and last child.
    EXPECT_EQ(layout.Box(1, 0)->m_pPerson, p);
    EXPECT_EQ(layout.Box(1, 1)->m_pPerson, a);
    EXPECT_EQ(layout.Box(1, 2)->m_pPerson, b);
    EXPECT_EQ(layout.Top(r), layout.Top(p) + (layout.Top(b) - layout.Top(p)) / 2);
    // The vertical line joins the first and last child at the stub.
    const CDiagramBoxDescendants* first = layout.BoxOf(x[0]);
    EXPECT_TRUE(layout.HasLine(first->m_nX - kStub, layout.Top(x[0]) + kMiddle, first->m_nX - kStub,
                               layout.Top(x[3]) + kMiddle));
    // Every box of a column has the column's width.
    for (int32_t g = 0; g < 3; ++g)
        for (const CDiagramBoxDescendants* box : layout.diagram.GetGeneration(g))
            EXPECT_EQ(box->m_nWidth, layout.diagram.GetColumnWidth(g));
}

TEST(DescendantDiagram, BlocksAbovePullTheirGenerationDown)
{
    SettingsScope scope;
    Archive archive;
    // R's children A and B without children, then C (child Z with child W)
    // and D (child V).
    CPerson* r = Born(archive, u"Rot"_qs, 1850);
    CPerson* a = Born(archive, u"A"_qs, 1880);
    CPerson* b = Born(archive, u"B"_qs, 1881);
    CPerson* c = Born(archive, u"C"_qs, 1882);
    CPerson* d = Born(archive, u"D"_qs, 1883);
    archive.Family(r, nullptr, {a, b, c, d});
    CPerson* z = Born(archive, u"Z"_qs, 1910);
    CPerson* v = Born(archive, u"V"_qs, 1911);
    CPerson* w = Born(archive, u"W"_qs, 1940);
    archive.Family(c, nullptr, {z});
    archive.Family(d, nullptr, {v});
    archive.Family(z, nullptr, {w});

    DescendantLayout layout;
    layout.Run(r);
    EXPECT_EQ(layout.Top(a), kMiddle);
    EXPECT_EQ(layout.Top(b), kMiddle + kStep);
    // C's block (Z) lay above the running position: Z, everything after it
    // in its generation (V) and their descendants (W) move down.
    EXPECT_EQ(layout.Top(c), kMiddle + 2 * kStep);
    EXPECT_EQ(layout.Top(z), layout.Top(c));
    EXPECT_EQ(layout.Top(w), layout.Top(z));
    EXPECT_EQ(layout.Top(v), layout.Top(z) + kStep);
    EXPECT_EQ(layout.Top(d), layout.Top(v));
}

TEST(DescendantDiagram, SeveralFamiliesLimitsAndOwnDescendant)
{
    SettingsScope scope;
    Archive archive;
    CPerson* m = Born(archive, u"Man"_qs, 1870);
    CPerson* w1 = Born(archive, u"Första"_qs, 1872, CPerson::Woman);
    CPerson* w2 = Born(archive, u"Andra"_qs, 1875, CPerson::Woman);
    CPerson* c1 = Born(archive, u"Ett"_qs, 1902);
    CPerson* c2 = Born(archive, u"Två"_qs, 1904);
    CPerson* c3 = Born(archive, u"Tre"_qs, 1906);
    CFamily* first = archive.Family(m, w1, {c3, c1});
    archive.Family(m, w2, {c2});
    first->GetChildren().Add(nullptr); // a damaged list: the empty slot is skipped

    DescendantLayout layout;
    layout.Run(m);
    ASSERT_EQ(layout.diagram.GetGeneration(1).GetCount(), 3u);
    EXPECT_EQ(layout.Box(1, 0)->m_pPerson, c1);
    EXPECT_EQ(layout.Box(1, 1)->m_pPerson, c2);
    EXPECT_EQ(layout.Box(1, 2)->m_pPerson, c3);
    EXPECT_EQ(layout.Box(0, 0)->GetChildCount(), 3);
    EXPECT_EQ(layout.Box(0, 0)->GetChild(3), nullptr);

    // A person who is his own descendant stops at MaxGenerations; a stored
    // value above 20 reads as 20.
    CPerson* loop = Born(archive, u"Slinga"_qs, 1800);
    archive.Family(loop, nullptr, {loop});
    g_diagramSettings.m_nMaxGenerations = 99;
    layout.Run(loop);
    EXPECT_EQ(layout.diagram.GetBoxes().GetCount(), 20u);
    EXPECT_EQ(layout.diagram.GetGenerationCount(), 20);
    for (const CDiagramLine* l : layout.diagram.GetLines())
        EXPECT_TRUE(l->m_nX1 == l->m_nX2 || l->m_nY1 == l->m_nY2);
}

TEST(DescendantDiagram, NavigationKeys)
{
    SettingsScope scope;
    Archive archive;
    CPerson* r = Born(archive, u"Rot"_qs, 1850);
    CPerson* kids[4];
    for (int i = 0; i < 4; ++i)
        kids[i] = Born(archive, u"Barn%1"_qs.arg(i), int16_t(1880 + i));
    archive.Family(r, nullptr, {kids[0], kids[1], kids[2], kids[3]});
    CPerson* grandchild = Born(archive, u"Barnbarn"_qs, 1910);
    archive.Family(kids[3], nullptr, {grandchild});
    archive.doc.SetCurrentPerson(nullptr, r);

    CDiagramDescendants diagram;
    diagram.resize(400, 300);
    diagram.OnUpdate(nullptr);
    EXPECT_EQ(diagram.GetFocusBox()->m_pPerson, r);
    EXPECT_FALSE(diagram.OnNavigationKey(37)) << "Left on the current person";
    EXPECT_FALSE(diagram.OnNavigationKey(38));
    EXPECT_TRUE(diagram.OnNavigationKey(39));
    EXPECT_EQ(GetActivePerson(), kids[1]) << "the upper middle child of four";
    EXPECT_FALSE(diagram.OnNavigationKey(39)) << "no children";
    EXPECT_TRUE(diagram.OnNavigationKey(40));
    EXPECT_TRUE(diagram.OnNavigationKey(40));
    EXPECT_EQ(GetActivePerson(), kids[3]);
    EXPECT_TRUE(diagram.OnNavigationKey(39));
    EXPECT_EQ(GetActivePerson(), grandchild);
    EXPECT_FALSE(diagram.OnNavigationKey(40)) << "the last of its generation";
    EXPECT_FALSE(diagram.OnNavigationKey(9));
    EXPECT_TRUE(diagram.OnNavigationKey(37));
    EXPECT_TRUE(diagram.OnNavigationKey(38));
    EXPECT_EQ(GetActivePerson(), kids[2]);
    EXPECT_TRUE(diagram.GetTitle().startsWith(u"Ättlingar till "_qs)) << diagram.GetTitle().toStdString();
}

} // namespace
