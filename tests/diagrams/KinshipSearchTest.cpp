// The relationship search on small families built in code: the paths it
// finds, their order, the limits that cut it short, and the scratch marks.
#include "KinshipTestSupport.h"
#include "tests/model/PersonTestSupport.h"

#include "diagrams/Kinship.h"
#include "diagrams/KinshipGraph.h"
#include "model/Event.h"
#include "model/Collections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace Tolvhus;
using namespace DiagramTest;
using ModelTest::TestArchive;

namespace {

constexpr int32_t M = CPerson::Man;
constexpr int32_t W = CPerson::Woman;

TEST(KinshipSearch, SamePersonGivesNoPathAndIsComplete)
{
    TestArchive archive;
    CPerson* a = archive.Man(u"Anders"_qs);
    CKinship kinship;
    EXPECT_TRUE(kinship.Compute(archive.persons, a, a));
    EXPECT_EQ(kinship.GetPathCount(), 0u);
    EXPECT_TRUE(kinship.IsComplete());
}

TEST(KinshipSearch, FatherGrandchildAndCousinPaths)
{
    TestArchive archive;
    CPerson* grandfather = archive.Man(u"Gustav"_qs);
    CPerson* grandmother = archive.Woman(u"Greta"_qs);
    CPerson* mother = archive.Woman(u"Maria"_qs);
    CPerson* uncle = archive.Man(u"Mats"_qs);
    archive.Family(grandfather, grandmother, {mother, uncle});
    CPerson* father = archive.Man(u"Fredrik"_qs);
    CPerson* a = archive.Woman(u"Anna"_qs);
    CPerson* sister = archive.Woman(u"Sara"_qs);
    archive.Family(father, mother, {a, sister});
    CPerson* cousin = archive.Woman(u"Karin"_qs);
    archive.Family(uncle, archive.Woman(u"Ulla"_qs), {cousin});
    CPerson* son = archive.Man(u"Axel"_qs);
    archive.Family(archive.Man(u"Anders"_qs), a, {son});
    CPerson* granddaughter = archive.Woman(u"Alva"_qs);
    archive.Family(son, archive.Woman(u"Beata"_qs), {granddaughter});

    struct Case {
        CPerson* b;
        std::vector<Step> path;
    } cases[] = {
        {father, {{a, 0}, {father, 1}}},
        {granddaughter, {{a, 0}, {son, 3}, {granddaughter, 4}}},
        {cousin, {{a, 0}, {mother, 2}, {uncle, 5}, {cousin, 4}}},
        {sister, {{a, 0}, {sister, 6}}},
        {grandmother, {{a, 0}, {mother, 2}, {grandmother, 2}}},
    };
    for (const Case& c : cases) {
        CKinship kinship;
        EXPECT_TRUE(kinship.Compute(archive.persons, a, c.b));
        ASSERT_EQ(kinship.GetPathCount(), 1u) << c.b->GetGivenNames().toStdString();
        EXPECT_EQ(Steps(kinship.GetPath(0)), c.path) << c.b->GetGivenNames().toStdString();
        ExpectMarksClear(archive.persons);
    }

    // Out of range reads the default path; an unrelated person and null
    // persons give nothing and are complete.
    CKinship kinship;
    EXPECT_TRUE(kinship.Compute(archive.persons, a, archive.Man(u"Främling"_qs)));
    EXPECT_EQ(kinship.GetPathCount(), 0u);
    EXPECT_EQ(kinship.GetPath(5).GetCount(), 0u);
    EXPECT_TRUE(kinship.Compute(archive.persons, nullptr, a));
    EXPECT_TRUE(kinship.Compute(archive.persons, a, nullptr));
    EXPECT_EQ(kinship.GetPathCount(), 0u);
    ExpectMarksClear(archive.persons);
}

TEST(KinshipSearch, DoubleCousinsGiveTwoPathsInDiscoveryOrder)
{
    // Two brothers married to two sisters.
    TestArchive archive;
    CPerson* father = archive.Man(u"Fredrik"_qs);
    CPerson* uncle = archive.Man(u"Ulf"_qs);
    archive.Family(archive.Man(u"Gustav"_qs), archive.Woman(u"Greta"_qs), {father, uncle});
    CPerson* mother = archive.Woman(u"Maria"_qs);
    CPerson* aunt = archive.Woman(u"Moa"_qs);
    archive.Family(archive.Man(u"Måns"_qs), archive.Woman(u"Maja"_qs), {mother, aunt});
    CPerson* a = archive.Man(u"Anders"_qs);
    CPerson* b = archive.Man(u"Bo"_qs);
    archive.Family(father, mother, {a});
    archive.Family(uncle, aunt, {b});

    CKinship kinship;
    EXPECT_TRUE(kinship.Compute(archive.persons, a, b));
    ASSERT_EQ(kinship.GetPathCount(), 2u);
    EXPECT_EQ(Steps(kinship.GetPath(0)), (std::vector<Step>{{a, 0}, {father, 1}, {uncle, 5}, {b, 3}}));
    EXPECT_EQ(Steps(kinship.GetPath(1)), (std::vector<Step>{{a, 0}, {mother, 2}, {aunt, 6}, {b, 3}}));
    ExpectWellShaped(kinship);
}

TEST(KinshipSearch, WalkGoesOnFromBReachedUpward)
{
    // B is A's father; B's mother W is the daughter of B's father's
    // brother, so B is also reached again through his parents' line.
    TestArchive archive;
    CPerson* g = archive.Man(u"Gustav"_qs);
    CPerson* u = archive.Man(u"Ulf"_qs);
    archive.Family(archive.Man(u"Olof"_qs), archive.Woman(u"Olga"_qs), {g, u});
    CPerson* w = archive.Woman(u"Wera"_qs);
    archive.Family(u, archive.Woman(u"Ulla"_qs), {w});
    CPerson* b = archive.Man(u"Bo"_qs);
    archive.Family(g, w, {b});
    CPerson* a = archive.Man(u"Anders"_qs);
    archive.Family(b, archive.Woman(u"Anna"_qs), {a});

    CKinship kinship;
    EXPECT_TRUE(kinship.Compute(archive.persons, a, b));
    ASSERT_GE(kinship.GetPathCount(), 2u);
    EXPECT_EQ(Steps(kinship.GetPath(0)), (std::vector<Step>{{a, 0}, {b, 1}}));
    // Through B's father: his brother Ulf, Ulf's daughter Wera, her son B.
    bool throughB = false;
    for (uint32_t i = 1; i < kinship.GetPathCount(); ++i)
        throughB |= Steps(kinship.GetPath(i)) ==
                    std::vector<Step>{{a, 0}, {b, 1}, {g, 1}, {u, 5}, {w, 4}, {b, 3}};
    EXPECT_TRUE(throughB);
    ExpectWellShaped(kinship);
    ExpectMarksClear(archive.persons);
}

TEST(KinshipSearch, HalfSiblingThroughEitherParent)
{
    TestArchive archive;
    CPerson* father = archive.Man(u"Fredrik"_qs);
    CPerson* mother = archive.Woman(u"Maria"_qs);
    CPerson* a = archive.Woman(u"Anna"_qs);
    archive.Family(father, mother, {a});
    CPerson* byFather = archive.Man(u"Hans"_qs);
    archive.Family(father, archive.Woman(u"Wera"_qs), {byFather});
    CPerson* byMother = archive.Woman(u"Hedda"_qs);
    archive.Family(nullptr, mother, {byMother});
    CPerson* nephew = archive.Man(u"Nils"_qs);
    archive.Family(nullptr, byMother, {nephew});

    CKinship kinship;
    kinship.Compute(archive.persons, a, byFather);
    ASSERT_EQ(kinship.GetPathCount(), 1u);
    EXPECT_EQ(Steps(kinship.GetPath(0)), (std::vector<Step>{{a, 0}, {byFather, 7}}));
    kinship.Compute(archive.persons, a, nephew);
    ASSERT_EQ(kinship.GetPathCount(), 1u);
    EXPECT_EQ(Steps(kinship.GetPath(0)), (std::vector<Step>{{a, 0}, {byMother, 8}, {nephew, 3}}));
}

void AddDated(CPerson* p, int32_t type, int16_t year, uint8_t month = 1)
{
    CEvent* event = NewEvent(type);
    event->GetDate().SetExact(year, month, 1);
    p->GetEvents().Add(event);
}

// Half siblings are followed in the order of CPerson::GetHalfSiblings
// (by birth or christening date; alike in it, as their families list them),
// whether they carry dates, share one or have none.
TEST(KinshipSearch, HalfSiblingsAreFollowedInBirthOrder)
{
    TestArchive archive;
    CPerson* father = archive.Man(u"Fredrik"_qs);
    CPerson* mother = archive.Woman(u"Maria"_qs);
    CPerson* a = archive.Woman(u"Anna"_qs);
    archive.Family(father, mother, {a, archive.Woman(u"Sara"_qs)});
    // Made in one order and listed in another, so that neither the list
    // nor the identities alone give the birth order.
    std::vector<CPerson*> made;
    for (int i = 0; i < 9; ++i)
        made.push_back(archive.Person(u"Halv%1"_qs.arg(i), i % 2 ? W : M));
    AddDated(made[0], EventBirth, 1900);
    AddDated(made[1], EventChristening, 1890);
    AddDated(made[4], EventBirth, 1895);
    AddDated(made[5], EventBirth, 1900);
    AddDated(made[7], EventBirth, 1880, 6);
    AddDated(made[7], EventChristening, 1870);
    archive.Family(father, archive.Woman(u"Wera"_qs), {made[3], made[0], made[6], made[1]});
    archive.Family(father, archive.Woman(u"Vilma"_qs), {made[5], made[2], made[4]});
    archive.Family(archive.Man(u"Gustav"_qs), mother, {made[8], made[7]});

    // B is listed, as in a damaged archive, as a child of every half
    // sibling: one path of three elements through each.
    CPerson* b = archive.Man(u"Bo"_qs);
    for (CPerson* half : made) {
        CPerson* partner = archive.Person(u"Make"_qs, half->GetSex() == M ? W : M);
        CFamily* family = half->GetSex() == M ? archive.Family(half, partner) : archive.Family(partner, half);
        family->AddChild(b);
    }

    const CPersons halves = a->GetHalfSiblings();
    ASSERT_EQ(halves.GetCount(), made.size());
    CKinship kinship;
    EXPECT_TRUE(kinship.Compute(archive.persons, a, b));
    ASSERT_EQ(kinship.GetPathCount(), made.size());
    for (uint32_t i = 0; i < made.size(); ++i) {
        CPerson* half = halves.GetAt(i);
        const int32_t code = half->GetSex() == M ? CKinship::HalfBrother : CKinship::HalfSister;
        EXPECT_EQ(Steps(kinship.GetPath(i)), (std::vector<Step>{{a, 0}, {half, code}, {b, 3}})) << i;
    }
    // The father's children by date (two on one day and the undated, who
    // come last, family by family as listed), then the mother's.
    const int expected[] = {1, 4, 0, 5, 3, 6, 2, 7, 8};
    for (uint32_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(halves.GetAt(i), made[expected[i]]) << i;
    ExpectMarksClear(archive.persons);
}

// A has `count` sons, each a partner in a family that (by a damage of the
// archive) also lists B as child; B is besides A's father or half brother.
// With `nephew`, A's brother has a son whose family lists B as well.
struct ManyPaths {
    TestArchive archive;
    CPerson* a = nullptr;
    CPerson* b = nullptr;

    ManyPaths(int count, bool bIsHalfBrother, bool nephew = false)
    {
        a = archive.Man(u"Anders"_qs);
        b = archive.Man(u"Bo"_qs);
        CPerson* wife = archive.Woman(u"Anna"_qs);
        std::vector<CPerson*> sons;
        for (int i = 0; i < count; ++i)
            sons.push_back(archive.Man(u"Son%1"_qs.arg(i)));
        CFamily* own = archive.Family(a, wife);
        for (CPerson* son : sons) {
            own->AddChild(son);
            son->SetFamilyAsChild(own);
            CFamily* family = archive.Family(son, archive.Woman(u"Hustru"_qs));
            family->AddChild(b);
        }
        CPerson* brother = archive.Man(u"Carl"_qs);
        if (bIsHalfBrother) {
            CPerson* father = archive.Man(u"Fredrik"_qs);
            archive.Family(father, archive.Woman(u"Maria"_qs), {a, brother});
            archive.Family(father, archive.Woman(u"Wera"_qs), {b});
        } else {
            archive.Family(b, archive.Woman(u"Maria"_qs), {a, brother});
        }
        if (nephew) {
            CPerson* son = archive.Man(u"Dan"_qs);
            archive.Family(brother, nullptr, {son});
            archive.Family(son, nullptr)->AddChild(b);
        }
    }
};

// A walk that meets more paths than it keeps gives the nearest relations
// instead: all paths of the shortest lengths, a whole length at a time,
// until at least 33 are listed, in the order found within a length. It is
// complete when no longer path was left out.
TEST(KinshipSearch, ManyPathsGiveTheNearestRelations)
{
    struct Case {
        int sons;
        bool halfBrother;
        bool nephew;
        bool complete;
        uint32_t count;
        std::vector<int32_t> first;
    } cases[] = {
        // Up to 33 paths: the walk's own answer.
        {32, false, false, true, 33, {0, 1}},
        {32, true, false, true, 33, {0, 7}},
        // One more: the same relations, nearest first.
        {33, false, false, true, 34, {0, 1}},
        {33, true, false, true, 34, {0, 7}},
        {60, true, false, true, 61, {0, 7}},
        // The nephew's line is longer than the 34 nearest.
        {33, false, true, false, 34, {0, 1}},
        {33, true, true, false, 34, {0, 7}},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.sons) + (c.halfBrother ? " half" : "") + (c.nephew ? " nephew" : "");
        ManyPaths family(c.sons, c.halfBrother, c.nephew);
        CKinship kinship;
        EXPECT_EQ(kinship.Compute(family.archive.persons, family.a, family.b), c.complete) << name;
        ASSERT_EQ(kinship.GetPathCount(), c.count) << name;
        EXPECT_EQ(Codes(kinship.GetPath(0)), c.first) << name;
        for (uint32_t i = 1; i < kinship.GetPathCount(); ++i) {
            EXPECT_EQ(Codes(kinship.GetPath(i)), (std::vector<int32_t>{0, 3, 3})) << name << " path " << i;
            if (c.count > CKinship::kNearestPaths) {
                EXPECT_EQ(kinship.GetPath(i)[1].m_pPerson->GetGivenNames(), u"Son%1"_qs.arg(i - 1)) << name;
            }
        }
        ExpectWellShaped(kinship);
        ExpectMarksClear(family.archive.persons);
    }
}

TEST(KinshipSearch, LongPathsAreCutAndTheWalkGoesOn)
{
    // 330 fathers above A, B among them at the top; B is also the brother
    // of A's mother, found after the father's line was cut.
    TestArchive archive;
    CPerson* a = archive.Man(u"Anders"_qs);
    CPerson* child = a;
    CPerson* mother = archive.Woman(u"Maria"_qs);
    CPerson* b = archive.Man(u"Bo"_qs);
    for (int i = 0; i < 330; ++i) {
        CPerson* father = i == 329 ? archive.Man(u"Topp"_qs) : archive.Man(u"Far%1"_qs.arg(i));
        archive.Family(father, i == 0 ? mother : nullptr, {child});
        child = father;
    }
    archive.Family(archive.Man(u"Morfar"_qs), nullptr, {mother, b});
    CPerson* top = child;

    CKinship kinship;
    EXPECT_FALSE(kinship.Compute(archive.persons, a, b));
    ASSERT_EQ(kinship.GetPathCount(), 1u);
    EXPECT_EQ(Steps(kinship.GetPath(0)), (std::vector<Step>{{a, 0}, {mother, 2}, {b, 5}}));
    ExpectMarksClear(archive.persons);

    // The top of the line lies beyond the cut: nothing, incomplete.
    EXPECT_FALSE(kinship.Compute(archive.persons, a, top));
    EXPECT_EQ(kinship.GetPathCount(), 0u);
    // 319 steps up (320 elements) is still followed.
    CPerson* reachable = a;
    for (int i = 0; i < 319; ++i)
        reachable = reachable->GetFather();
    EXPECT_FALSE(kinship.Compute(archive.persons, a, reachable));
    ASSERT_EQ(kinship.GetPathCount(), 1u);
    EXPECT_EQ(kinship.GetPath(0).GetCount(), 320u);
}

// A damaged archive where Xerxes and Yngve are each other's father: the
// walk meets the loop from everywhere above or beside it. Only pairs whose
// paths run through the loop read incomplete; the others get their whole
// answer, also when the walk passes the loop on its way.
TEST(KinshipSearch, ALoopEndsOnlyThePathsThroughIt)
{
    TestArchive archive;
    CPerson* g = archive.Man(u"Gustav"_qs);
    CPerson* p = archive.Man(u"Per"_qs);
    CPerson* m = archive.Woman(u"Maja"_qs);
    archive.Family(g, archive.Woman(u"Greta"_qs), {p, m});
    CPerson* a = archive.Man(u"Anders"_qs);
    CPerson* s = archive.Woman(u"Sara"_qs);
    archive.Family(p, archive.Woman(u"Wera"_qs), {a, s});
    CPerson* x = archive.Man(u"Xerxes"_qs);
    CPerson* y = archive.Man(u"Yngve"_qs);
    CPerson* z = archive.Man(u"Zäta"_qs);
    archive.Family(y, m, {x});
    archive.Family(x, archive.Woman(u"Nora"_qs), {y, z});
    CPerson* stranger = archive.Woman(u"Främling"_qs);
    archive.Family(archive.Man(u"Olof"_qs), nullptr, {stranger});

    struct Case {
        CPerson* from;
        CPerson* to;
        bool complete;
        std::vector<std::vector<Step>> paths;
    } cases[] = {
        {a, s, true, {{{a, 0}, {s, 6}}}},
        {a, g, true, {{{a, 0}, {p, 1}, {g, 1}}}},
        {a, stranger, true, {}},
        // The first hit on Xerxes ends the walk down there.
        {a, x, true, {{{a, 0}, {p, 1}, {m, 6}, {x, 3}}}},
        // Below the loop, down or up through it: cut where it closes.
        {a, z, false, {{{a, 0}, {p, 1}, {m, 6}, {x, 3}, {z, 3}}}},
        {z, g, false, {{{z, 0}, {x, 1}, {m, 2}, {g, 1}}}},
    };
    for (const Case& c : cases) {
        const std::string name = c.from->GetGivenNames().toStdString() + " to " + c.to->GetGivenNames().toStdString();
        CKinship kinship;
        EXPECT_EQ(kinship.Compute(archive.persons, c.from, c.to), c.complete) << name;
        std::vector<std::vector<Step>> paths;
        for (const CKinship::Path& path : kinship.GetPaths())
            paths.push_back(Steps(path));
        EXPECT_EQ(paths, c.paths) << name;
        ExpectMarksClear(archive.persons);
    }
}

// The paths of a search over the records and over a graph of their links.
std::vector<std::vector<std::vector<Step>>> PathsBothWays(CPersons& persons, CPerson* from, CPerson* to)
{
    std::vector<std::vector<std::vector<Step>>> answers;
    CKinshipGraph graph(persons);
    for (const bool overGraph : {false, true}) {
        CKinship kinship;
        if (overGraph)
            kinship.Compute(graph, from, to);
        else
            kinship.Compute(persons, from, to);
        std::vector<std::vector<Step>> paths;
        for (const CKinship::Path& path : kinship.GetPaths())
            paths.push_back(Steps(path));
        answers.push_back(std::move(paths));
    }
    return answers;
}

// A damaged archive: Gustav's children are Wera, Maja and Anders; Per and
// Maja have the son Qvist, and Qvist and Wera the son Per, so that Per and
// Qvist are each other's father; Per and Xenia have the son Bo. The loop
// does not hide the relations that do not go round it, Anders to Bo and Bo
// to Anders, whatever the order of Gustav's children. With `lattice`,
// Xenia descends from Anders through five generations of siblings who had
// children together, which gives 32 more paths, more than the walk keeps:
// the nearest relations hold the two through the loop all the same.
TEST(KinshipSearch, ALoopHidesNoRelationBesideIt)
{
    for (const bool lattice : {false, true}) {
        for (int order = 0; order < 6; ++order) {
            TestArchive archive;
            CPerson* g = archive.Man(u"Gustav"_qs);
            CPerson* w = archive.Woman(u"Wera"_qs);
            CPerson* m = archive.Woman(u"Maja"_qs);
            CPerson* a = archive.Man(u"Anders"_qs);
            std::vector<int> places{0, 1, 2};
            for (int i = 0; i < order; ++i)
                std::next_permutation(places.begin(), places.end());
            std::vector<CPerson*> children;
            for (const int place : places)
                children.push_back(std::vector<CPerson*>{w, m, a}[place]);
            CFamily* top = archive.Family(g, archive.Woman(u"Gerd"_qs));
            for (CPerson* child : children) {
                top->AddChild(child);
                child->SetFamilyAsChild(top);
            }
            CPerson* p = archive.Man(u"Per"_qs);
            CPerson* q = archive.Man(u"Qvist"_qs);
            CPerson* x = archive.Woman(u"Xenia"_qs);
            CPerson* b = archive.Man(u"Bo"_qs);
            archive.Family(p, m, {q});
            archive.Family(q, w, {p});
            if (lattice) {
                CPerson* man = archive.Man(u"Son1"_qs);
                CPerson* woman = archive.Woman(u"Dotter1"_qs);
                archive.Family(a, archive.Woman(u"Anna"_qs), {man, woman});
                for (int level = 2; level <= 5; ++level) {
                    CPerson* son = archive.Man(u"Son%1"_qs.arg(level));
                    CPerson* daughter = archive.Woman(u"Dotter%1"_qs.arg(level));
                    archive.Family(man, woman, {son, daughter});
                    man = son;
                    woman = daughter;
                }
                archive.Family(man, woman, {x});
            }
            archive.Family(p, x, {b});

            std::string name = lattice ? "lattice," : "";
            for (CPerson* child : children)
                name += " " + child->GetGivenNames().toStdString();
            const std::vector<std::vector<Step>> down{{{a, 0}, {w, 6}, {p, 3}, {b, 3}},
                                                      {{a, 0}, {m, 6}, {q, 3}, {p, 3}, {b, 3}}};
            const std::vector<std::vector<Step>> up{{{b, 0}, {p, 1}, {w, 2}, {a, 5}},
                                                    {{b, 0}, {p, 1}, {q, 1}, {m, 2}, {a, 5}}};
            for (const bool fromA : {true, false}) {
                const auto answers = fromA ? PathsBothWays(archive.persons, a, b) : PathsBothWays(archive.persons, b, a);
                const auto& expected = fromA ? down : up;
                for (size_t k = 0; k < answers.size(); ++k) {
                    const std::string which = name + (fromA ? " A to B" : " B to A") + (k ? " graph" : " records");
                    const auto& paths = answers[k];
                    EXPECT_EQ(paths.size(), lattice ? 34u : 2u) << which;
                    if (paths.size() >= 2) {
                        EXPECT_EQ(std::vector<std::vector<Step>>(paths.begin(), paths.begin() + 2), expected) << which;
                    }
                }
            }
            ExpectMarksClear(archive.persons);
        }
    }
}

// The same upward: Sara's father is Per and her mother Rut; Qvist is the
// father of Per (with Wera) and of Rut (with Ylva), Per the father of
// Qvist (with Maja); Wera's sister is Tora. The walk up through Per cuts the
// loop at Qvist, and the walk up through Rut goes on through Qvist to Per
// and Wera all the same. With `lattice`, five generations of siblings who
// had children together descend from Sara, and the last pair's family
// lists Tora as well (a damage of the archive): 32 more paths, and the
// nearest relations hold the two through the loop.
TEST(KinshipSearch, ALoopAboveHidesNoRelationBesideIt)
{
    for (const bool lattice : {false, true}) {
        TestArchive archive;
        CPerson* s = archive.Woman(u"Sara"_qs);
        CPerson* p = archive.Man(u"Per"_qs);
        CPerson* r = archive.Woman(u"Rut"_qs);
        CPerson* q = archive.Man(u"Qvist"_qs);
        CPerson* w = archive.Woman(u"Wera"_qs);
        CPerson* t = archive.Woman(u"Tora"_qs);
        archive.Family(archive.Man(u"Valter"_qs), nullptr, {w, t});
        archive.Family(q, w, {p});
        archive.Family(q, archive.Woman(u"Ylva"_qs), {r});
        archive.Family(p, archive.Woman(u"Maja"_qs), {q});
        archive.Family(p, r, {s});
        if (lattice) {
            CPerson* man = archive.Man(u"Son1"_qs);
            CPerson* woman = archive.Woman(u"Dotter1"_qs);
            archive.Family(archive.Man(u"Sven"_qs), s, {man, woman});
            for (int level = 2; level <= 5; ++level) {
                CPerson* son = archive.Man(u"Son%1"_qs.arg(level));
                CPerson* daughter = archive.Woman(u"Dotter%1"_qs.arg(level));
                archive.Family(man, woman, {son, daughter});
                man = son;
                woman = daughter;
            }
            archive.Family(man, woman)->AddChild(t);
        }
        const std::vector<std::vector<Step>> expected{{{s, 0}, {p, 1}, {w, 2}, {t, 6}},
                                                      {{s, 0}, {r, 2}, {q, 1}, {p, 1}, {w, 2}, {t, 6}}};
        for (const auto& paths : PathsBothWays(archive.persons, s, t)) {
            EXPECT_EQ(paths.size(), lattice ? 34u : 2u) << (lattice ? "lattice" : "");
            if (paths.size() >= 2) {
                EXPECT_EQ(std::vector<std::vector<Step>>(paths.begin(), paths.begin() + 2), expected)
                    << (lattice ? "lattice" : "");
            }
        }
        if (!lattice) {
            const std::vector<std::vector<Step>> back{{{t, 0}, {w, 6}, {p, 3}, {s, 4}},
                                                      {{t, 0}, {w, 6}, {p, 3}, {q, 3}, {r, 4}, {s, 4}}};
            for (const auto& paths : PathsBothWays(archive.persons, t, s))
                EXPECT_EQ(paths, back);
        }
        ExpectMarksClear(archive.persons);
    }
}

TEST(KinshipSearch, TimeBudgetEndsTheSearchKeepingWhatWasFound)
{
    TestArchive archive;
    CPerson* a = archive.Man(u"Anders"_qs);
    CPerson* b = archive.Man(u"Bo"_qs);
    archive.Family(a, archive.Woman(u"Anna"_qs), {b});
    CPerson* child = a;
    for (int i = 0; i < 50; ++i) {
        CPerson* father = archive.Man(u"Far%1"_qs.arg(i));
        archive.Family(father, archive.Woman(u"Mor%1"_qs.arg(i)), {child, archive.Woman(u"Syster%1"_qs.arg(i))});
        child = father;
    }

    CKinship none(0);
    EXPECT_FALSE(none.Compute(archive.persons, a, b));
    EXPECT_EQ(none.GetPathCount(), 0u);
    EXPECT_FALSE(none.IsComplete());

    SteppingKinship stepping(2);
    EXPECT_FALSE(stepping.Compute(archive.persons, a, b));
    ASSERT_EQ(stepping.GetPathCount(), 1u);
    EXPECT_EQ(Steps(stepping.GetPath(0)), (std::vector<Step>{{a, 0}, {b, 3}}));
    ExpectMarksClear(archive.persons);

    // With the whole budget the same search completes.
    SteppingKinship enough(100000);
    EXPECT_TRUE(enough.Compute(archive.persons, a, b));
    EXPECT_EQ(enough.GetPathCount(), 1u);
}

TEST(KinshipSearch, CopyIsDeepAndAgainDiscardsThePreviousResult)
{
    TestArchive archive;
    CPerson* a = archive.Man(u"Anders"_qs);
    CPerson* b = archive.Man(u"Bo"_qs);
    archive.Family(b, nullptr, {a});
    CKinship kinship;
    kinship.Compute(archive.persons, a, b);
    CKinship copy;
    copy = kinship;
    kinship.Compute(archive.persons, a, archive.Man(u"Främling"_qs));
    EXPECT_EQ(kinship.GetPathCount(), 0u);
    ASSERT_EQ(copy.GetPathCount(), 1u);
    EXPECT_EQ(Steps(copy.GetPath(0)), (std::vector<Step>{{a, 0}, {b, 1}}));
    EXPECT_EQ(copy.GetPersonB(), b);
    EXPECT_TRUE(copy.IsComplete());
}

// The fast order equals the exchange procedure itself, also with many
// equal lengths.
TEST(KinshipSearch, ExchangeSortOrderMatchesTheProcedure)
{
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const size_t n = random() % 60;
        const uint32_t spread = 1 + random() % 8;
        std::vector<uint32_t> lengths(n);
        for (auto& l : lengths)
            l = 2 + random() % spread;
        std::vector<uint32_t> expected(n), keys = lengths;
        for (size_t i = 0; i < n; ++i)
            expected[i] = uint32_t(i);
        for (size_t i = 0; i + 1 < n; ++i)
            for (size_t j = i + 1; j < n; ++j)
                if (keys[j] < keys[i]) {
                    std::swap(keys[i], keys[j]);
                    std::swap(expected[i], expected[j]);
                }
        ASSERT_EQ(CKinship::ExchangeSortOrder(lengths), expected) << "round " << round;
    }
}

} // namespace
