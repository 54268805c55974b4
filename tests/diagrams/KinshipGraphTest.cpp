// The relationship search over a graph of the archive's links gives, pair
// for pair, the answer of the search over the records: paths, order,
// completeness, the limits and the clock readings included.
#include "KinshipTestSupport.h"
#include "Royal92Reader.h"
#include "tests/common/TestSupport.h"
#include "tests/model/PersonTestSupport.h"

#include "diagrams/KeptKinshipGraph.h"
#include "diagrams/Kinship.h"
#include "diagrams/KinshipGraph.h"
#include "model/Event.h"
#include "model/Families.h"
#include "model/Family.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Tolvhus;
using namespace DiagramTest;
using ModelTest::TestArchive;

namespace {

// Two ways to the same kinship answer are held against each other: CKinship searching the person
// records directly, and CKinship searching a numbered copy of their links, the CKinshipGraph. The
// Mixed and LargeLine fixtures build archives with awkward links, and ExpectSameAnswer runs both
// searches on a pair and compares the results. The graph is a snapshot, so each test builds the
// archive first, then the graph, and only then makes changes, which Matches has to notice. The
// last test covers the kept graph, which several searches share and which is made again once the
// records have changed.
constexpr int32_t M = CPerson::Man;
constexpr int32_t W = CPerson::Woman;

// Null is allowed, because one of the pairs under test has nobody at one end or at both.
std::string NameOf(const CPerson* p)
{
    return p ? p->GetGivenNames().toStdString() : std::string("(none)");
}

// Both searches from a to b with the budget (stepping clock) or without.
void ExpectSameAnswer(CPersons& persons, CKinshipGraph& graph, CPerson* a, CPerson* b, uint64_t budget = 0)
{
    // A budget of 0 means a search without a limit, and the failure message then leaves the budget
    // out.
    const std::string name = NameOf(a) + " to " + NameOf(b) + (budget ? " budget " + std::to_string(budget) : "");
    // Each search has a stepping clock of its own, so the readings of one cannot use up the budget
    // of the other.
    SteppingKinship steppingRecords(budget), steppingGraph(budget);
    CKinship plainRecords, plainGraph;
    // Both kinds are used through the base class, so the comparison is written once. Whether
    // records or graph are searched is decided only by the first argument of Compute.
    CKinship& r = budget ? static_cast<CKinship&>(steppingRecords) : plainRecords;
    CKinship& g = budget ? static_cast<CKinship&>(steppingGraph) : plainGraph;
    const bool completeRecords = r.Compute(persons, a, b);
    const bool completeGraph = g.Compute(graph, a, b);
    EXPECT_EQ(completeGraph, completeRecords) << name;
    // The loop below reads both results up to the count of the records' paths, so unequal counts
    // must stop here. The assertion leaves only this helper; the calling test goes on with its
    // next pair.
    ASSERT_EQ(g.GetPathCount(), r.GetPathCount()) << name;
    for (uint32_t i = 0; i < r.GetPathCount(); ++i)
        EXPECT_EQ(Steps(g.GetPath(i)), Steps(r.GetPath(i))) << name << " path " << i;
    // The limit lies far above the number of paths, so the text takes in all of them.
    EXPECT_EQ(g.GetText(9999999u), r.GetText(9999999u)) << name;
}

// Day and month are the same for all, so only the year decides the order between two dated
// persons.
void AddDated(CPerson* p, int32_t type, int16_t year)
{
    CEvent* event = NewEvent(type);
    event->GetDate().SetExact(year, 1, 1);
    p->GetEvents().Add(event);
}

// Every kind of link the search follows, and the damage it must survive:
// half siblings through either parent that only their dates put in order,
// a couple without children, a person who is his own grandfather, an
// empty slot in a child list, a child listed twice, B beneath many sons
// (the nearest relations), a line longer than the longest path, and a
// person whom only a family lists.
struct Mixed {
    TestArchive archive;
    // Stays out of the list of persons until the destructor, so the graph can reach this person
    // only through a family.
    CPerson* unlisted = nullptr;
    // Anna, daughter of Fredrik and Frida, from whom the budget test starts its searches.
    CPerson* a = nullptr;

    // The order of creation is the order of the list, and so of the numbers in the graph. The line
    // of fathers is made last, which leaves its top as the last listed person; a test relies on
    // that.
    Mixed()
    {
        CPerson* g = archive.Man(u"Gustav"_qs);
        CPerson* h = archive.Woman(u"Hedvig"_qs);
        CPerson* f = archive.Man(u"Fredrik"_qs);
        CPerson* u = archive.Man(u"Ulf"_qs);
        CPerson* m = archive.Woman(u"Maja"_qs);
        archive.Family(g, h, {f, u, m});
        a = archive.Woman(u"Anna"_qs);
        CPerson* s = archive.Man(u"Sven"_qs);
        CPerson* wife = archive.Woman(u"Frida"_qs);
        archive.Family(f, wife, {a, s});
        // Half siblings by the father in two later marriages, listed out
        // of their birth order, and by the mother.
        std::vector<CPerson*> halves;
        // Even numbers become men and odd ones women, so Bo can later be reached through half
        // brothers as well as a half sister.
        for (int i = 0; i < 6; ++i)
            halves.push_back(archive.Person(u"Halv%1"_qs.arg(i), i % 2 ? W : M));
        // By date the order is Halv1 (1890), Halv3 (1895), Halv0 (1900), so the child of the
        // second marriage falls between two of the first. Halv2, Halv4 and Halv5 get no date at
        // all.
        AddDated(halves[0], EventBirth, 1900);
        AddDated(halves[1], EventChristening, 1890);
        AddDated(halves[3], EventBirth, 1895);
        archive.Family(f, archive.Woman(u"Wera"_qs), {halves[2], halves[0], halves[1]});
        archive.Family(f, archive.Woman(u"Vilma"_qs), {halves[3]});
        archive.Family(archive.Man(u"Olof"_qs), wife, {halves[5], halves[4]});
        archive.Family(archive.Man(u"Barnlös"_qs), archive.Woman(u"Barnlösa"_qs));
        CPerson* b = archive.Man(u"Bo"_qs);
        // Bo becomes a child in three families, of Halv0 and Halv1 on the father's side and of
        // Halv4 on the mother's, which gives Anna several ways to him.
        for (CPerson* half : {halves[0], halves[1], halves[4]}) {
            CPerson* partner = archive.Person(u"Make"_qs, half->GetSex() == M ? W : M);
            // The husband comes first and the wife second, so the two change places when the half
            // sibling is a woman.
            CFamily* family = half->GetSex() == M ? archive.Family(half, partner) : archive.Family(partner, half);
            // Bo is put into the child list only. No SetFamilyAsChild follows, as it does for
            // Efter below, so the link downwards is set without one upwards.
            family->AddChild(b);
        }
        // Xerxes and Yngve are each other's father.
        CPerson* x = archive.Man(u"Xerxes"_qs);
        CPerson* y = archive.Man(u"Yngve"_qs);
        // Maja is the mother here, which ties the loop to Gustav's family. A climb from father to
        // father starting at Xerxes is back at Xerxes after two steps, so a search that did not
        // notice this would never end.
        archive.Family(y, m, {x});
        archive.Family(x, archive.Woman(u"Nora"_qs), {y, archive.Man(u"Zäta"_qs)});
        // An empty slot ends the sibling list; a child listed twice.
        CFamily* gaps = archive.Family(u, archive.Woman(u"Ulla"_qs), {archive.Man(u"Carl"_qs)});
        // The Add of the base class is named outright, which passes by the one of CPersons and
        // puts the null pointer straight into the list.
        gaps->GetChildren().CPointerArray<CPerson>::Add(nullptr);
        CPerson* late = archive.Woman(u"Efter"_qs);
        // Efter stands behind the empty slot. With Ulfsson added further down, the list reads
        // Carl, empty, Efter, Ulfsson.
        gaps->AddChild(late);
        late->SetFamilyAsChild(gaps);
        CPerson* twice = archive.Man(u"Dubbel"_qs);
        archive.Family(s, archive.Woman(u"Svea"_qs), {twice});
        // The family with Svea is Sven's only one, so index 0 finds it. Its child list then holds
        // Dubbel twice.
        s->GetOwnFamilies()->GetAt(0)->AddChild(twice);
        // Thirty-four grandsons of Ulf whose families all list Bertil.
        CPerson* bertil = archive.Man(u"Bertil"_qs);
        // Ulfsson is the one generation between Ulf and the grandsons. Every way from Ulf down to
        // Bertil passes through him and one of the 34 sons, so all these ways are equally long and
        // only their order tells them apart.
        CFamily* sons = archive.Family(archive.Man(u"Ulfsson"_qs), nullptr);
        sons->GetHusband()->SetFamilyAsChild(gaps);
        gaps->AddChild(sons->GetHusband());
        for (int i = 0; i < 34; ++i) {
            CPerson* son = archive.Man(u"Son%1"_qs.arg(i));
            sons->AddChild(son);
            son->SetFamilyAsChild(sons);
            // Bertil is added to 34 child lists, again without a link upwards from him.
            archive.Family(son, nullptr)->AddChild(bertil);
        }
        // 330 fathers above Gustav.
        CPerson* child = g;
        // Each round puts a new father above the one before, so Far0 is Gustav's father and Far329
        // the top.
        for (int i = 0; i < 330; ++i) {
            CPerson* father = archive.Man(u"Far%1"_qs.arg(i));
            archive.Family(father, nullptr, {child});
            child = father;
        }
        // Linked but not listed.
        unlisted = NewPerson();
        unlisted->SetGivenNames(u"Olistad"_qs);
        // A second family of Xerxes beside the one with Nora, so the way to the unlisted person
        // leads through the loop of fathers.
        CFamily* family = archive.Family(x, nullptr);
        family->AddChild(unlisted);
        unlisted->SetFamilyAsChild(family);
    }
    // The body runs before the archive member is destroyed, so the person is on the list in time
    // to be deleted with the others.
    ~Mixed()
    {
        // The archive deletes only the listed persons.
        archive.persons.Add(unlisted);
    }
};

TEST(KinshipGraph, HoldsTheListedPersonsAndThoseTheirFamiliesLeadTo)
{
    Mixed family;
    CKinshipGraph graph(family.archive.persons);
    const uint32_t listed = family.archive.persons.GetCount();
    // One more than the list: the unlisted child of Xerxes is the only person found through a
    // family alone.
    ASSERT_EQ(graph.GetPersonCount(), listed + 1);
    for (uint32_t i = 0; i < listed; ++i) {
        CPerson* p = family.archive.persons.GetAt(i);
        // Numbers start at 1 in the order of the list, because 0 stands for nobody.
        ASSERT_EQ(graph.NumberOf(p), i + 1) << NameOf(p);
        EXPECT_EQ(graph.PersonOf(i + 1), p);
        EXPECT_EQ(graph.IsMan(i + 1), p->GetSex() == M) << NameOf(p);
        // A missing father has the number 0, and PersonOf turns that into null, so persons without
        // parents need no case of their own.
        EXPECT_EQ(graph.PersonOf(graph.Father(i + 1)), p->GetFather()) << NameOf(p);
        EXPECT_EQ(graph.PersonOf(graph.Mother(i + 1)), p->GetMother()) << NameOf(p);
        const uint32_t own = graph.FamilyAsChild(i + 1);
        ASSERT_EQ(own == 0, p->GetFamilyAsChild() == nullptr) << NameOf(p);
        if (own) {
            std::vector<CPerson*> children;
            for (uint32_t child : graph.Children(own))
                children.push_back(graph.PersonOf(child));
            const CPersons& expected = p->GetFamilyAsChild()->GetChildren();
            // The whole list is compared in order, with the empty slot as null and the child
            // listed twice standing there twice.
            EXPECT_EQ(children, std::vector<CPerson*>(expected.begin(), expected.end())) << NameOf(p);
        }
        const size_t families = p->GetOwnFamilies() ? p->GetOwnFamilies()->GetCount() : 0;
        EXPECT_EQ(graph.OwnFamilies(i + 1).size(), families) << NameOf(p);
    }
    // Persons met only through families are numbered after all the listed ones.
    EXPECT_EQ(graph.NumberOf(family.unlisted), listed + 1);
    EXPECT_EQ(graph.NumberOf(nullptr), 0u);
    EXPECT_EQ(graph.PersonOf(0), nullptr);
}

TEST(KinshipGraph, EveryPairGetsTheAnswerOfTheRecords)
{
    Mixed family;
    CPersons& persons = family.archive.persons;
    CKinshipGraph graph(persons);
    // A copy of the pointers, so that persons can be left out or added without touching the
    // archive's own list.
    std::vector<CPerson*> everyone(persons.begin(), persons.end());
    // Not the line of fathers: its persons add nothing new.
    std::erase_if(everyone, [](CPerson* p) { return p->GetGivenNames().startsWith(u"Far"_qs); });
    everyone.push_back(family.unlisted);
    // Nobody as either end, or as both, must also give equal answers.
    everyone.push_back(nullptr);
    everyone.push_back(persons.GetAt(persons.GetCount() - 1)); // the top of the line
    // Each pair is tried in both directions, and each person with himself too.
    for (CPerson* a : everyone)
        for (CPerson* b : everyone)
            ExpectSameAnswer(persons, graph, a, b);
    // The searches share the marks on the persons, so a mark left behind by one could mislead the
    // next.
    ExpectMarksClear(persons);
}

TEST(KinshipGraph, TheBudgetEndsBothSearchesAtTheSameStep)
{
    Mixed family;
    CPersons& persons = family.archive.persons;
    CKinshipGraph graph(persons);
    // Small budgets cut the searches off early. The answers then agree only if both have found the
    // same paths by the same clock reading, which makes the number and place of the readings part
    // of what is compared.
    for (uint64_t budget : {1u, 2u, 5u, 12u})
        for (CPerson* b : persons)
            ExpectSameAnswer(persons, graph, family.a, b, budget);
}

TEST(KinshipGraph, APersonAddedLaterIsSearchedOverTheRecords)
{
    Mixed family;
    CPersons& persons = family.archive.persons;
    CKinshipGraph graph(persons);
    CPerson* newcomer = family.archive.Man(u"Ny"_qs);
    // The newcomer becomes the father of Fredrik and so Anna's grandfather, after the graph was
    // made.
    family.archive.Family(newcomer, nullptr, {family.a->GetFather()});
    // With the number 0 the graph cannot be used for this person, whichever end of the search he
    // is at.
    EXPECT_EQ(graph.NumberOf(newcomer), 0u);
    ExpectSameAnswer(persons, graph, family.a, newcomer);
    ExpectSameAnswer(persons, graph, newcomer, family.a);
    CKinship kinship;
    kinship.Compute(graph, family.a, newcomer);
    ASSERT_EQ(kinship.GetPathCount(), 1u);
    // Three elements, Anna, Fredrik and Ny: 0 for the start and 1 for each step up to a father.
    EXPECT_EQ(Codes(kinship.GetPath(0)), (std::vector<int32_t>{0, 1, 1}));
}

TEST(KinshipGraph, Royal92PairsGetTheAnswerOfTheRecords)
{
    CGedcomLinks links;
    ASSERT_TRUE(links.Read(OvlTest::DataPath(u"royal92.ged"_qs)));
    CKinshipGraph graph(links.persons);
    // Equal counts mean that no family in the file leads to a person outside the list.
    ASSERT_EQ(graph.GetPersonCount(), links.persons.GetCount());
    ExpectSameAnswer(links.persons, graph, links.Person(u"@I52@"_qs), links.Person(u"@I57@"_qs));
    // The seed is fixed and the remainder is taken directly, without a library distribution, so
    // every run tries the same 300 pairs. A pair may come twice or join a person with himself;
    // both do no harm.
    std::mt19937 random(3);
    const uint32_t n = links.persons.GetCount();
    for (int i = 0; i < 300; ++i) {
        CPerson* a = links.persons.GetAt(random() % n);
        CPerson* b = links.persons.GetAt(random() % n);
        ExpectSameAnswer(links.persons, graph, a, b);
    }
}

// Gives the first match in the order of the list. Names used here should be unique in the fixture:
// three partners are called Make, and only the first of them would be found. Without a match the
// failure is recorded but the test goes on with null.
CPerson* Named(CPersons& persons, const char16_t* given)
{
    for (CPerson* p : persons)
        if (p->GetGivenNames() == QStringView(given))
            return p;
    ADD_FAILURE() << "no person named " << QString::fromUtf16(given).toStdString();
    return nullptr;
}

// Every kind of change to what the graph copies: the graph no longer
// matches. Changes to anything else leave it matching.
TEST(KinshipGraph, MatchesTheRecordsUntilALinkChanges)
{
    using Change = std::function<void(Mixed&, CPersons&)>;
    // Each entry has a text for the failure message and one change, which gets the fixture and its
    // list of persons.
    const std::vector<std::pair<const char*, Change>> changes = {
        {"a listed person's sex", [](Mixed&, CPersons& p) { Named(p, u"Sven")->SetSex(W); }},
        {"the sex of a person only a family lists", [](Mixed& m, CPersons&) { m.unlisted->SetSex(W); }},
        {"a child added to a family",
         [](Mixed& m, CPersons& p) { m.a->GetFamilyAsChild()->AddChild(Named(p, u"Bo")); }},
        {"a child taken from a family",
         [](Mixed& m, CPersons& p) { m.a->GetFamilyAsChild()->GetChildren().Remove(Named(p, u"Sven")); }},
        {"two children changing places",
         [](Mixed& m, CPersons&) {
             // Anna is taken out and put last, so Anna, Sven becomes Sven, Anna. The family has
             // the same members as before; only their order differs.
             CPersons& children = m.a->GetFamilyAsChild()->GetChildren();
             children.Remove(m.a);
             children.CPointerArray<CPerson>::Add(m.a);
         }},
        {"the empty slot of a child list filled",
         [](Mixed&, CPersons& p) {
             CPersons& children = Named(p, u"Carl")->GetFamilyAsChild()->GetChildren();
             // Find gives the place of the empty slot, index 1 behind Carl, and Bo is written
             // there. The length of the list stays the same, so comparing lengths alone would miss
             // the change.
             children.SetAtGrow(children.Find(nullptr), Named(p, u"Bo"));
         }},
        {"another husband", [](Mixed& m, CPersons& p) { m.a->GetFamilyAsChild()->SetHusband(Named(p, u"Ulf")); }},
        {"no wife", [](Mixed& m, CPersons&) { m.a->GetFamilyAsChild()->SetWife(nullptr); }},
        {"a new family of a listed person",
         [](Mixed& m, CPersons& p) { m.archive.Family(Named(p, u"Bo"), Named(p, u"Barnlösa")); }},
        {"a family taken from a person's families",
         [](Mixed&, CPersons& p) {
             // Only Olof's own list of families loses the entry. The family itself still names him
             // as husband, so the two sides of the link have to be compared separately.
             CPerson* olof = Named(p, u"Olof");
             olof->GetOwnFamilies()->Remove(olof->GetOwnFamilies()->GetAt(0));
         }},
        {"another family as child",
         [](Mixed& m, CPersons& p) { Named(p, u"Bo")->SetFamilyAsChild(m.a->GetFamilyAsChild()); }},
        {"a family as child of a person only a family lists",
         [](Mixed& m, CPersons&) { m.unlisted->SetFamilyAsChild(nullptr); }},
        {"a person only a family lists taken from it",
         [](Mixed& m, CPersons&) { m.unlisted->GetFamilyAsChild()->GetChildren().Remove(m.unlisted); }},
        {"a person added to the list", [](Mixed& m, CPersons&) { m.archive.Man(u"Ny"_qs); }},
        {"the list in another order",
         [](Mixed&, CPersons& p) {
             // The first person moves to the end of the list. No link changes, but the numbers
             // follow the list and would no longer fit.
             CPerson* first = p.GetAt(0);
             p.RemoveAt(0);
             p.CPointerArray<CPerson>::Add(first);
         }},
        {"a person deleted as the delete command does",
         [](Mixed& m, CPersons& p) { m.archive.DeletePerson(Named(p, u"Maja"), LinkBreakEmptyCouple); }},
        {"a childless couple deleted",
         [](Mixed& m, CPersons& p) {
             m.archive.DeletePerson(Named(p, u"Barnlös"), LinkBreakEmptyCouple);
             m.archive.DeletePerson(Named(p, u"Barnlösa"), LinkBreakEmptyCouple);
         }},
    };
    for (const auto& [what, change] : changes) {
        // A new archive for each change, so that none can hide behind the one before.
        Mixed family;
        CPersons& persons = family.archive.persons;
        CKinshipGraph graph(persons);
        // Without this a graph that never matched would pass every check below.
        ASSERT_TRUE(graph.Matches(persons)) << what;
        change(family, persons);
        EXPECT_FALSE(graph.Matches(persons)) << what;
    }
    Mixed family;
    CPersons& persons = family.archive.persons;
    CKinshipGraph graph(persons);
    // Neither given names nor events are copied into the graph, so changing them must not cost a
    // new one.
    Named(persons, u"Sven")->SetGivenNames(u"Sverker"_qs);
    AddDated(family.a, EventBirth, 1920);
    EXPECT_TRUE(graph.Matches(persons)) << "names and events";
    // The same pointers in the same order but in another list object: a graph belongs to the list
    // it was made from.
    CPersons copy;
    for (CPerson* p : persons)
        copy.CPointerArray<CPerson>::Add(p);
    EXPECT_FALSE(graph.Matches(copy)) << "another list of the same persons";
}

// A line of 90,000 persons, each the child of the person at half its
// place, with what makes the copying in parts harder: a person listed
// twice, an empty slot in a child list, persons whom only a family lists
// (one of them with a family of its own, met only through it).
struct LargeLine {
    TestArchive archive;
    // The person at place i has the number i + 1 in the graph.
    std::vector<CPerson*> line;
    // In order: a sibling of place 20001, a sibling of place 70001, and the wife of the latter.
    std::vector<CPerson*> unlisted;

    LargeLine()
    {
        line.push_back(archive.Man(u"Rot"_qs));
        for (int i = 1; i < 90000; ++i) {
            CPerson* child = archive.Person(u"P%1"_qs.arg(i), i % 3 ? M : W);
            // Halving keeps the tree shallow: place 89999 has its parent at 44999, then 22499 and
            // so on, and reaches the root after 17 steps.
            CPerson* parent = line[size_t(i) / 2];
            // Each child gets a family of its own, so a person with two children has two families.
            // Places 10 and 11, for example, are in separate families of place 5.
            if (parent->GetSex() == M)
                archive.Family(parent, nullptr, {child});
            else
                archive.Family(nullptr, parent, {child});
            line.push_back(child);
        }
        // The second entry stands at index 90000, right behind the line. The person keeps the
        // number 45001 from the first.
        archive.persons.CPointerArray<CPerson>::Add(line[45000]);
        line[33333]->GetFamilyAsChild()->GetChildren().CPointerArray<CPerson>::Add(nullptr);
        for (size_t at : {size_t(20001), size_t(70001)}) {
            CPerson* p = NewPerson();
            p->SetGivenNames(u"Olistad%1"_qs.arg(at));
            line[at]->GetFamilyAsChild()->AddChild(p);
            p->SetFamilyAsChild(line[at]->GetFamilyAsChild());
            unlisted.push_back(p);
        }
        // Two steps away from the list: she is the wife in the family of a person who is himself
        // not listed.
        CPerson* late = NewPerson();
        late->SetSex(W);
        archive.Family(unlisted[1], late, {line[89999]});
        unlisted.push_back(late);
    }
    ~LargeLine()
    {
        // All three are put on the list so that the archive deletes them too.
        for (CPerson* p : unlisted)
            archive.persons.Add(p);
        // With two entries the archive would delete the same person twice.
        archive.persons.RemoveAt(90000); // listed twice
    }
};

// Large archives are copied and compared in parts on several threads: the
// copy holds every link, a change in any part is seen, and undoing it makes
// the graph match again.
TEST(KinshipGraph, CopiesAndMatchesALargeArchiveInParts)
{
    LargeLine large;
    CPersons& persons = large.archive.persons;
    CKinshipGraph graph(persons);
    // The 90,000 of the line and the three unlisted ones; the person listed twice counts once.
    ASSERT_EQ(graph.GetPersonCount(), 90000u + 3u);
    std::vector<CPerson*> everyone(large.line);
    everyone.insert(everyone.end(), large.unlisted.begin(), large.unlisted.end());
    for (size_t i = 0; i < everyone.size(); ++i) {
        CPerson* p = everyone[i];
        const uint32_t n = graph.NumberOf(p);
        ASSERT_NE(n, 0u) << i;
        // Only the persons of the line have a number known beforehand. For the three others it is
        // enough that they have one.
        if (i < 90000) {
            ASSERT_EQ(n, i + 1);
        }
        ASSERT_EQ(graph.PersonOf(n), p) << i;
        ASSERT_EQ(graph.IsMan(n), p->GetSex() == M) << i;
        ASSERT_EQ(graph.PersonOf(graph.Father(n)), p->GetFather()) << i;
        ASSERT_EQ(graph.PersonOf(graph.Mother(n)), p->GetMother()) << i;
        std::vector<CPerson*> children;
        // A person without a family as child leaves the list empty, as the expected one is then.
        if (const uint32_t family = graph.FamilyAsChild(n))
            for (uint32_t child : graph.Children(family))
                children.push_back(graph.PersonOf(child));
        std::vector<CPerson*> expected;
        if (p->GetFamilyAsChild())
            expected.assign(p->GetFamilyAsChild()->GetChildren().begin(), p->GetFamilyAsChild()->GetChildren().end());
        ASSERT_EQ(children, expected) << i;
        const size_t own = p->GetOwnFamilies() ? p->GetOwnFamilies()->GetCount() : 0;
        ASSERT_EQ(graph.OwnFamilies(n).size(), own) << i;
        for (size_t k = 0; k < own; ++k) {
            const CFamily* family = p->GetOwnFamilies()->GetAt(int64_t(k));
            // The k-th family in the graph has to be the k-th of the person, since their order
            // decides the order of the paths.
            const auto graphChildren = graph.Children(graph.OwnFamilies(n)[k]);
            ASSERT_EQ(graphChildren.size(), family->GetChildren().GetCount()) << i;
            for (size_t c = 0; c < graphChildren.size(); ++c)
                ASSERT_EQ(graph.PersonOf(graphChildren[c]), family->GetChildren().GetAt(int64_t(c))) << i;
        }
    }
    ASSERT_TRUE(graph.Matches(persons));
    // The places are spread from near the start to the very end of the line, so the changes fall
    // in different parts of the copy.
    for (size_t at : {size_t(7), size_t(30000), size_t(52000), size_t(89999)}) {
        CPerson* p = large.line[at];
        // Swaps man and woman, whose values are 0 and 1, so the same line a second time restores
        // the old value.
        p->SetSex(1 - p->GetSex());
        EXPECT_FALSE(graph.Matches(persons)) << "sex of " << at;
        p->SetSex(1 - p->GetSex());
        EXPECT_TRUE(graph.Matches(persons)) << "sex of " << at << " back";
        CPersons& children = p->GetFamilyAsChild()->GetChildren();
        // The child list grows by an empty slot at its end, which is also what the RemoveAt below
        // takes away again.
        children.CPointerArray<CPerson>::Add(nullptr);
        EXPECT_FALSE(graph.Matches(persons)) << "children near " << at;
        children.RemoveAt(children.GetCount() - 1);
        EXPECT_TRUE(graph.Matches(persons)) << "children near " << at << " back";
    }
    // She was made a woman in the fixture. Comparing the listed persons alone would not show this
    // change.
    large.unlisted[2]->SetSex(M);
    EXPECT_FALSE(graph.Matches(persons)) << "a person met only through an unlisted one";
}

// The popup's searches: the graph is kept while nothing changes and made
// again after a change, and every answer is that of the records as they
// are at the search.
TEST(KeptKinshipGraph, EachSearchGetsTheAnswerOfTheRecordsAsTheyAreThen)
{
    Mixed family;
    CPersons& persons = family.archive.persons;
    // Outlives the single searches below, which is how they come to share one graph.
    CKeptKinshipGraph kept;
    CPerson* bo = Named(persons, u"Bo");
    CPerson* carl = Named(persons, u"Carl");
    auto expectRecordsAnswer = [&](CPerson* a, CPerson* b, const char* when) -> QString {
        // A new search object each time, as for a popup opened anew; only the kept graph carries
        // over. The records are searched without a budget, so the answers agree only when the
        // popup's search finishes within its milliseconds.
        CKeptGraphKinship popup(kept, kKinshipBudgetMilliseconds);
        CKinship records;
        // Compute is called through the base class, with the list of persons and not a graph, so
        // the search itself has to see to it that the kept graph is up to date.
        CKinshipSearch& search = popup;
        EXPECT_EQ(search.Compute(persons, a, b), records.Compute(persons, a, b)) << when;
        EXPECT_EQ(popup.GetPathCount(), records.GetPathCount()) << when;
        // Unequal counts do not end the lambda, so the loop stops at the shorter of the two.
        for (uint32_t i = 0; i < std::min(records.GetPathCount(), popup.GetPathCount()); ++i)
            EXPECT_EQ(Steps(popup.GetPath(i)), Steps(records.GetPath(i))) << when << " path " << i;
        EXPECT_EQ(popup.GetText(9999999u), records.GetText(9999999u)) << when;
        return popup.GetText(9999999u);
    };
    const QString before = expectRecordsAnswer(family.a, carl, "first");
    expectRecordsAnswer(carl, bo, "second");
    expectRecordsAnswer(family.unlisted, family.a, "third");
    // Three searches between different persons, but no change to a link, so the first graph serves
    // them all.
    EXPECT_EQ(kept.GetGraphsMade(), 1u);
    // Carl becomes Anna's full brother.
    carl->GetFamilyAsChild()->GetChildren().Remove(carl);
    // The child lists are changed first and the link upwards last, because the old family is found
    // through that link.
    family.a->GetFamilyAsChild()->AddChild(carl);
    carl->SetFamilyAsChild(family.a->GetFamilyAsChild());
    const QString after = expectRecordsAnswer(family.a, carl, "after the change");
    // Shows that the change really alters the answer; otherwise an outdated graph could pass
    // unnoticed.
    EXPECT_NE(after, before);
    EXPECT_EQ(kept.GetGraphsMade(), 2u);
    // Deleted records are neither read nor found.
    family.archive.DeletePerson(Named(persons, u"Fredrik"), LinkBreakEmptyCouple);
    expectRecordsAnswer(family.a, carl, "after a delete");
    expectRecordsAnswer(carl, bo, "after a delete");
    // The deletion costs one new graph, and the second search after it uses that graph again.
    EXPECT_EQ(kept.GetGraphsMade(), 3u);
    kept.Clear();
    expectRecordsAnswer(family.a, bo, "after Clear");
    // Nothing has changed since the last search, so it is Clear alone that makes a fourth graph
    // necessary.
    EXPECT_EQ(kept.GetGraphsMade(), 4u);
}

} // namespace
