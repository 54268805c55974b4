// Counting ancestors, descendants and relatives: the small cases, pedigree
// collapse, and an archive in which a person is his own ancestor.
#include "KinshipTestSupport.h"
#include "tests/model/PersonTestSupport.h"

#include "diagrams/AncestorCounting.h"
#include "diagrams/DiagramParts.h"
#include "model/PersonStatisticsHooks.h"

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace DiagramTest;
using ModelTest::TestArchive;

namespace {

// A person is not counted among his own ancestors: generation 0 gives 0, both without parents and
// with a mother alone. The parents are generation 1.
TEST(AncestorCounting, PersonWithoutParentsAndWithOnlyAMother)
{
    TestArchive archive;
    CPerson* alone = archive.Man(u"Ensam"_qs);
    AncestorStatisticsType s = GetAncestorStatistics(alone);
    EXPECT_EQ(s.m_nMaleAncestors, 0u);
    EXPECT_EQ(s.m_nFemaleAncestors, 0u);
    EXPECT_EQ(s.m_nAncestorGenerations, 0u);
    for (uint32_t g = 0; g < 4; ++g)
        EXPECT_EQ(CountAncestorsInGeneration(alone, g), 0u);

    CPerson* child = archive.Woman(u"Barn"_qs);
    archive.Family(nullptr, archive.Woman(u"Mor"_qs), {child});
    s = GetAncestorStatistics(child);
    EXPECT_EQ(s.m_nMaleAncestors, 0u);
    EXPECT_EQ(s.m_nFemaleAncestors, 1u);
    EXPECT_EQ(s.m_nAncestorGenerations, 1u);
    EXPECT_EQ(GetAncestorGenerationCount(child), 1u);
    EXPECT_EQ(CountAncestorsInGeneration(child, 1), 1u);
    EXPECT_EQ(CountAncestorsInGeneration(child, 2), 0u);
    EXPECT_EQ(CountAncestorsInGeneration(child, 0), 0u);
}

TEST(AncestorCounting, CousinParentsCountPositionsTwiceButPersonsOnce)
{
    // The father's father and the mother's mother are siblings: generation
    // 3 holds 8 positions and 6 persons.
    TestArchive archive;
    CPerson* gg[6];
    for (int i = 0; i < 6; ++i)
        gg[i] = archive.Person(u"Ana%1"_qs.arg(i), i % 2);
    CPerson* ff = archive.Man(u"Farfar"_qs);
    CPerson* mm = archive.Woman(u"Mormor"_qs);
    archive.Family(gg[0], gg[1], {ff, mm});
    CPerson* fm = archive.Woman(u"Farmor"_qs);
    archive.Family(gg[2], gg[3], {fm});
    CPerson* mf = archive.Man(u"Morfar"_qs);
    archive.Family(gg[4], gg[5], {mf});
    CPerson* father = archive.Man(u"Far"_qs);
    CPerson* mother = archive.Woman(u"Mor"_qs);
    archive.Family(ff, fm, {father});
    archive.Family(mf, mm, {mother});
    CPerson* child = archive.Man(u"Barn"_qs);
    archive.Family(father, mother, {child});

    // Positions double by generation, 2, 4, 8, and the shared couple gg[0] and gg[1] fills four of
    // the eight. Counted as persons that couple gives 2 and the other four give 4, together 6.
    EXPECT_EQ(CountAncestorsInGeneration(child, 3), 8u);
    EXPECT_EQ(CountDistinctAncestorsInGeneration(child, archive.persons, 3), 6u);
    EXPECT_EQ(CountDistinctAncestorsInGeneration(child, archive.persons, 2), 4u);
    ExpectMarksClear(archive.persons);
    const AncestorStatisticsType s = GetAncestorStatistics(child);
    // The totals count positions too: one father, two grandfathers and four great-grandfathers
    // make 7, although the men in generation 3 are just three persons.
    EXPECT_EQ(s.m_nMaleAncestors, 1u + 2u + 4u);
    EXPECT_EQ(s.m_nFemaleAncestors, 1u + 2u + 4u);
    EXPECT_EQ(s.m_nAncestorGenerations, 3u);
    // From depth 158 only two generations remain.
    EXPECT_EQ(CountAncestorLinks(child, 0, 158), 3u);
    // Depth 160 is the limit, so nothing is followed from there. From 158 the father links are 1 +
    // 2 = 3.
    EXPECT_EQ(CountAncestorLinks(child, 1, 160), 0u);
    // The starting depth is part of the result: the father stands at 1, his parents at 2 and his
    // grandparents at 3.
    EXPECT_EQ(GetAncestorDepth(father, 1), 3u);
}

TEST(AncestorCounting, DescendantsAndRelatives)
{
    TestArchive archive;
    CPerson* p = archive.Man(u"Per"_qs);
    CPerson* first = archive.Man(u"Första"_qs);
    CPerson* second = archive.Woman(u"Andra"_qs);
    archive.Family(p, archive.Woman(u"Hustru"_qs), {first, second});
    archive.Family(archive.Man(u"Make"_qs), second,
                   {archive.Man(u"B1"_qs), archive.Woman(u"B2"_qs), archive.Man(u"B3"_qs)});
    CPerson* sibling = archive.Woman(u"Syster"_qs);
    CPerson* father = archive.Man(u"Far"_qs);
    archive.Family(father, archive.Woman(u"Mor"_qs), {p, sibling});
    // The same father in a second family makes a half sibling, who must not be added to the full
    // siblings. The sister's son below is neither a descendant of Per nor a cousin.
    archive.Family(father, archive.Woman(u"Annan"_qs), {archive.Man(u"Halvbror"_qs)});
    archive.Family(archive.Man(u"Svåger"_qs), sibling, {archive.Man(u"Syskonbarn"_qs)});

    const RelativeStatisticsType s = GetRelativeStatistics(p);
    EXPECT_EQ(s.m_nSiblings, 1u);
    EXPECT_EQ(s.m_nHalfSiblings, 1u);
    EXPECT_EQ(s.m_nFirstCousins, 0u);
    EXPECT_EQ(s.m_nChildren, 2u);
    EXPECT_EQ(s.m_nGrandchildren, 3u);
    EXPECT_EQ(s.m_nGreatGrandchildren, 0u);
    EXPECT_EQ(s.m_nDescendants, 5u);
    EXPECT_EQ(s.m_nDescendantGenerations, 2u);
    EXPECT_EQ(GetDescendantGenerationCount(second, 0), 1u);
    EXPECT_EQ(GetDescendantGenerationCount(first, 0), 0u);
    // The second argument is where the depth begins, so the two generations below Per end at 5 + 2
    // = 7. From 159 there is room for one more generation, and the two children alone are counted.
    EXPECT_EQ(GetDescendantGenerationCount(p, 5), 7u);
    EXPECT_EQ(CountDescendants(p, 159), 2u);
    EXPECT_EQ(GetRelativeStatistics(father).m_nGreatGrandchildren, 3u);
}

// A damaged archive: a father and son who are each other's fathers, and the
// son's mother is his own daughter. Every line runs in circles.
TEST(AncestorCounting, OwnAncestorStopsAt160Generations)
{
    TestArchive archive;
    CPerson* a = archive.Man(u"A"_qs);
    CPerson* b = archive.Man(u"B"_qs);
    CPerson* c = archive.Woman(u"C"_qs);
    archive.Family(b, c, {a});
    archive.Family(a, nullptr, {b});
    archive.Family(a, nullptr)->AddChild(c);
    // Index 1 is the family made just above, as A's first own family is the one with B. This link
    // makes A the father of C, which closes the second circle.
    c->SetFamilyAsChild(a->GetOwnFamilies()->GetAt(1));

    EXPECT_EQ(GetAncestorGenerationCount(a), 160u);
    const AncestorStatisticsType s = GetAncestorStatistics(a);
    EXPECT_EQ(s.m_nAncestorGenerations, 160u);
    // Two lines at every generation, then they double: far beyond 32 bits.
    EXPECT_EQ(s.m_nMaleAncestors, UINT32_MAX);
    EXPECT_EQ(s.m_nFemaleAncestors, UINT32_MAX);
    // Generation 1 holds B and C, generation 2 A twice, then it doubles
    // every second generation.
    EXPECT_EQ(CountAncestorsInGeneration(a, 1), 2u);
    EXPECT_EQ(CountAncestorsInGeneration(a, 2), 2u);
    EXPECT_EQ(CountAncestorsInGeneration(a, 3), 4u);
    // An even generation g holds 2 to the power g / 2 lines, here 2 to the power 100. The count
    // stops at the largest 32-bit value; wrapping round would leave 0. The limit of 160 does not
    // cut this call.
    EXPECT_EQ(CountAncestorsInGeneration(a, 200), UINT32_MAX);
    // The persons alternate: even generations are A alone, odd ones B and C, however many lines
    // lead there.
    EXPECT_EQ(CountDistinctAncestorsInGeneration(a, archive.persons, 200), 1u);
    EXPECT_EQ(CountDistinctAncestorsInGeneration(a, archive.persons, 199), 2u);
    EXPECT_EQ(GetDescendantGenerationCount(a, 0), 160u);
    EXPECT_EQ(CountDescendants(a, 0), UINT32_MAX);
    ExpectMarksClear(archive.persons);
}

// The counts as their definitions give them: every line followed on its
// own, for small pedigrees only.
uint32_t LinesAtGeneration(CPerson* p, uint32_t g)
{
    if (!p)
        return 0;
    // The person reached counts as one line, so generation 0 gives 1 here, where
    // CountAncestorsInGeneration gives 0. The comparison below therefore starts at 1.
    if (g == 0)
        return 1;
    return LinesAtGeneration(p->GetFather(), g - 1) + LinesAtGeneration(p->GetMother(), g - 1);
}

// Counts the positions held by men: 1 for the father plus what lies behind him, and for the mother
// just what lies behind her. There is no depth limit, so the recursion ends where parents are
// missing and a circle would keep it going. p must not be null.
uint32_t FatherLinks(CPerson* p)
{
    uint32_t n = 0;
    if (CPerson* f = p->GetFather())
        n += 1 + FatherLinks(f);
    if (CPerson* m = p->GetMother())
        n += FatherLinks(m);
    return n;
}

// Counts a child once for every line that leads to it, so a child of a brother and a sister is
// counted from both.
uint32_t DescendantLines(CPerson* p)
{
    uint32_t n = 0;
    for (CPerson* child : p->GetChildren()) {
        n += 1 + DescendantLines(child);
    }
    return n;
}

TEST(AncestorCounting, CollapsedPedigreeMatchesTheLineByLineCount)
{
    // Ten generations in which every couple is a brother and a sister.
    TestArchive archive;
    CPerson* man = archive.Man(u"M0"_qs);
    CPerson* woman = archive.Woman(u"K0"_qs);
    CPerson* child = archive.Man(u"Barn"_qs);
    archive.Family(man, woman, {child});
    for (int i = 1; i <= 10; ++i) {
        CPerson* father = archive.Man(u"M%1"_qs.arg(i));
        CPerson* mother = archive.Woman(u"K%1"_qs.arg(i));
        archive.Family(father, mother, {man, woman});
        man = father;
        woman = mother;
    }
    // Runs one generation past the oldest couple, where both ways of counting must give 0.
    for (uint32_t g = 1; g <= 12; ++g)
        EXPECT_EQ(CountAncestorsInGeneration(child, g), LinesAtGeneration(child, g)) << g;
    // The couples numbered 0 to 10 stand in generations 1 to 11, and 2 to the power 11 is 2048
    // positions, all held by the two oldest persons.
    EXPECT_EQ(CountAncestorsInGeneration(child, 11), 2048u);
    EXPECT_EQ(GetAncestorGenerationCount(child), 11u);
    EXPECT_EQ(CountDistinctAncestorsInGeneration(child, archive.persons, 11), 2u);
    EXPECT_EQ(GetAncestorStatistics(child).m_nMaleAncestors, FatherLinks(child));
    EXPECT_EQ(CountDescendants(man, 0), DescendantLines(man));
    EXPECT_EQ(GetDescendantGenerationCount(man, 0), 11u);
}

TEST(AncestorCounting, InstalledForTheStatisticsPopup)
{
    InstallDiagramParts();
    // The checks below call through this pointer, so a null has to end the test here.
    // InstallDiagramParts must have run before the hooks are asked for.
    ASSERT_NE(GetPersonStatisticsHooks(), nullptr);
    TestArchive archive;
    CPerson* child = archive.Woman(u"Barn"_qs);
    archive.Family(archive.Man(u"Far"_qs), archive.Woman(u"Mor"_qs), {child});
    EXPECT_EQ(GetPersonStatisticsHooks()->GetAncestorStatistics(child).m_nMaleAncestors, 1u);
    EXPECT_EQ(GetPersonStatisticsHooks()->CountAncestorsInGeneration(child, 1), 2u);
}

} // namespace
