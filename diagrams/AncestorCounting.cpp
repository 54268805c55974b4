// The walks count generation by generation: each generation is a list of
// different persons, each with the number of lines that reach it. The cost
// is generations times persons, however often the lines meet, and the
// results are those of following every line on its own.
#include "diagrams/AncestorCounting.h"

#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tolvhus {

namespace {

// Held in 64 bits so that sums can be compared with it before they are narrowed.
constexpr uint64_t kCountLimit = UINT32_MAX;

// Adds and stops at the limit. Both operands are at most the limit, so the 64-bit sum cannot wrap;
// 4,294,967,295 plus 1 stays 4,294,967,295.
uint64_t AddCounts(uint64_t a, uint64_t b)
{
    return std::min(a + b, kCountLimit);
}

uint32_t ToCount(uint64_t n)
{
    return static_cast<uint32_t>(std::min(n, kCountLimit));
}

// One person of a generation and the number of lines that reach it.
struct Reached {
    CPerson* person;
    uint64_t lines;
};
using Generation = std::vector<Reached>;

// The values of the first two are also the link numbers that callers pass to CountAncestorLinks,
// so they must not change.
enum Link : int32_t { FatherLink = 0, MotherLink = 1, ChildLink = 2 };

// Visits once per link, not per person: someone recorded as both father and mother is visited
// twice.
void ForEachParent(CPerson* person, auto&& visit)
{
    if (CPerson* father = person->GetFather())
        visit(father, FatherLink);
    if (CPerson* mother = person->GetMother())
        visit(mother, MotherLink);
}

// The children of all of the person's families (the list of
// CPerson::GetChildren without its sorting).
void ForEachChild(CPerson* person, auto&& visit)
{
    // A child listed in two of the person's families is visited once for each.
    if (CFamilies* families = person->GetOwnFamilies())
        for (CFamily* family : *families)
            if (family)
                for (CPerson* child : family->GetChildren())
                    if (child)
                        visit(child, ChildLink);
}

// Walks at most `generations` generations from the person, calling
// reach(generation, person, link, lines) for every link followed, and
// returns the last generation that held anyone.
uint32_t Walk(CPerson* person, uint32_t generations, auto&& forEachNext, auto&& reach)
{
    if (!person)
        return 0;
    // Generation 0 is the person alone with one line. It is never passed to reach, so the counts
    // leave the person out.
    Generation current{{person, 1}};
    Generation next;
    // Gives the place of a person in the next generation. It is emptied for each generation, so
    // the same person may return in a later one; where someone is his own ancestor, only the
    // generation limit ends the walk.
    std::unordered_map<CPerson*, size_t> index;
    uint32_t last = 0;
    for (uint32_t g = 1; g <= generations && !current.empty(); ++g) {
        next.clear();
        index.clear();
        for (const Reached& from : current) {
            forEachNext(from.person, [&](CPerson* to, int32_t link) {
                // Called before lines are merged, so every link is reported with the lines of the
                // person it comes from, and adding these up gives the full count.
                reach(g, to, link, from.lines);
                // If both grandfathers are the same man, the first link adds him with 1 line and
                // the second raises him to 2; his own father is then reported once, with 2 lines.
                // A position is stored and not a pointer, because the list may move as it grows.
                auto [at, added] = index.emplace(to, next.size());
                if (added)
                    next.push_back({to, from.lines});
                else
                    next[at->second].lines = AddCounts(next[at->second].lines, from.lines);
            });
        }
        // Leaves before last is raised, so an empty generation is not counted.
        if (next.empty())
            break;
        last = g;
        std::swap(current, next);
    }
    return last;
}

uint32_t AncestorGenerations(CPerson* person, uint32_t generations)
{
    return Walk(person, generations, [](CPerson* p, auto&& visit) { ForEachParent(p, visit); },
                [](uint32_t, CPerson*, int32_t, uint64_t) {});
}

uint32_t ChildCount(CPerson* person)
{
    uint32_t n = 0;
    ForEachChild(person, [&](CPerson*, int32_t) { ++n; });
    return n;
}

// Passes each hook on to the free function of the same name. The namespace must be written out:
// without it the name would find the member itself, which would call itself without end.
class CDiagramPersonStatistics : public CPersonStatisticsHooks {
public:
    AncestorStatisticsType GetAncestorStatistics(CPerson* person) override
    {
        return Tolvhus::GetAncestorStatistics(person);
    }
    RelativeStatisticsType GetRelativeStatistics(CPerson* person) override
    {
        return Tolvhus::GetRelativeStatistics(person);
    }
    uint32_t GetAncestorGenerationCount(CPerson* person) override
    {
        return Tolvhus::GetAncestorGenerationCount(person);
    }
    uint32_t CountAncestorsInGeneration(CPerson* person, uint32_t generation) override
    {
        return Tolvhus::CountAncestorsInGeneration(person, generation);
    }
    uint32_t CountDistinctAncestorsInGeneration(CPerson* person, CPersons& persons, uint32_t generation) override
    {
        return Tolvhus::CountDistinctAncestorsInGeneration(person, persons, generation);
    }
};

} // namespace

uint32_t GetAncestorDepth(CPerson* person, uint32_t depth)
{
    // Also keeps the subtraction below from wrapping around, as both numbers are unsigned.
    if (depth >= kMaxCountedGenerations)
        return depth;
    return depth + AncestorGenerations(person, kMaxCountedGenerations - depth);
}

uint32_t GetAncestorGenerationCount(CPerson* person)
{
    if (!person)
        return 0;
    uint32_t m = 0;
    // The parents stand at depth 1, so a father whose own parents are known gives 2. The longer of
    // the two sides counts.
    if (CPerson* father = person->GetFather())
        m = std::max(m, GetAncestorDepth(father, 1));
    if (CPerson* mother = person->GetMother())
        m = std::max(m, GetAncestorDepth(mother, 1));
    return m;
}

uint32_t CountAncestorLinks(CPerson* person, int32_t link, uint32_t depth)
{
    if (depth >= kMaxCountedGenerations)
        return 0;
    uint64_t n = 0;
    Walk(person, kMaxCountedGenerations - depth, [](CPerson* p, auto&& visit) { ForEachParent(p, visit); },
         [&](uint32_t, CPerson*, int32_t kind, uint64_t lines) {
             // Adds the number of lines and not 1, since one call can stand for several lines that
             // met further down.
             if (kind == link)
                 n = AddCounts(n, lines);
         });
    return ToCount(n);
}

void CountAncestorsAtDepth(CPerson* person, uint32_t generation, uint32_t depth, uint32_t& counter)
{
    if (generation <= depth)
        return;
    // The walk counts from the person, not from depth 0: generation 3 for a person at depth 1 lies
    // 2 steps up.
    const uint32_t wanted = generation - depth;
    // Continues from the caller's value, so several calls can add to one counter; the caller has
    // to set it first.
    uint64_t n = counter;
    Walk(person, wanted, [](CPerson* p, auto&& visit) { ForEachParent(p, visit); },
         [&](uint32_t g, CPerson*, int32_t, uint64_t lines) {
             if (g == wanted)
                 n = AddCounts(n, lines);
         });
    counter = ToCount(n);
}

void CountDistinctAncestorsAtDepth(CPerson* person, uint32_t generation, uint32_t depth, uint32_t& counter)
{
    if (generation <= depth)
        return;
    const uint32_t wanted = generation - depth;
    Walk(person, wanted, [](CPerson* p, auto&& visit) { ForEachParent(p, visit); },
         [&](uint32_t g, CPerson* reached, int32_t, uint64_t) {
             // The mark tells who has been counted, also across calls that share a counter. Marks
             // left over from earlier work would hide people, so they must be clear before the
             // first call.
             if (g == wanted && !reached->HasMark(CPerson::MarkUpward)) {
                 reached->SetMark(CPerson::MarkUpward);
                 if (counter < UINT32_MAX)
                     ++counter;
             }
         });
}

uint32_t CountAncestorsInGeneration(CPerson* person, uint32_t generation)
{
    uint32_t counter = 0;
    CountAncestorsAtDepth(person, generation, 0, counter);
    return counter;
}

uint32_t CountDistinctAncestorsInGeneration(CPerson* person, CPersons& persons, uint32_t generation)
{
    uint32_t counter = 0;
    try {
        CountDistinctAncestorsAtDepth(person, generation, 0, counter);
    } catch (...) {
        // The marks are removed on failure too, because a mark left behind would make the next
        // distinct count too low.
        persons.SetMarks(CPerson::MarkUpward, false);
        throw;
    }
    persons.SetMarks(CPerson::MarkUpward, false);
    return counter;
}

AncestorStatisticsType GetAncestorStatistics(CPerson* person)
{
    AncestorStatisticsType statistics;
    if (!person)
        return statistics;
    uint64_t male = 0, female = 0;
    const uint32_t generations =
        Walk(person, kMaxCountedGenerations, [](CPerson* p, auto&& visit) { ForEachParent(p, visit); },
             [&](uint32_t, CPerson*, int32_t kind, uint64_t lines) {
                 // The link decides, not the sex recorded for the person. ForEachParent gives only
                 // father and mother links, so anything else here is a mother.
                 uint64_t& n = kind == FatherLink ? male : female;
                 n = AddCounts(n, lines);
             });
    statistics.m_nMaleAncestors = ToCount(male);
    statistics.m_nFemaleAncestors = ToCount(female);
    statistics.m_nAncestorGenerations = generations;
    return statistics;
}

uint32_t GetDescendantGenerationCount(CPerson* person, uint32_t level)
{
    if (level >= kMaxCountedGenerations)
        return 0;
    const uint32_t last =
        Walk(person, kMaxCountedGenerations - level, [](CPerson* p, auto&& visit) { ForEachChild(p, visit); },
             [](uint32_t, CPerson*, int32_t, uint64_t) {});
    // The level is part of the result: three generations below a person at level 2 give 5. Without
    // children the result is 0, not the level.
    return last == 0 ? 0 : level + last;
}

uint32_t CountDescendants(CPerson* person, uint32_t depth)
{
    if (depth >= kMaxCountedGenerations)
        return 0;
    uint64_t n = 0;
    // A grandchild whose parents are both children of the person is reached by two lines and adds
    // 2.
    Walk(person, kMaxCountedGenerations - depth, [](CPerson* p, auto&& visit) { ForEachChild(p, visit); },
         [&](uint32_t, CPerson*, int32_t, uint64_t lines) { n = AddCounts(n, lines); });
    return ToCount(n);
}

RelativeStatisticsType GetRelativeStatistics(CPerson* person)
{
    RelativeStatisticsType s;
    if (!person)
        return s;
    // The fields are filled one by one through a reference, so those set before an exception keep
    // their values and the later ones keep their defaults.
    RunGuarded([&] {
        s.m_nSiblings = person->GetSiblings().GetCount();
        s.m_nHalfSiblings = person->GetHalfSiblings().GetCount();
        s.m_nFirstCousins = person->GetFirstCousins().GetCount();
        s.m_nHalfFirstCousins = person->GetHalfFirstCousins().GetCount();
        s.m_nSecondCousins = person->GetSecondCousins().GetCount();
        s.m_nHalfSecondCousins = person->GetHalfSecondCousins().GetCount();
        s.m_nThirdCousins = person->GetThirdCousins().GetCount();
        s.m_nHalfThirdCousins = person->GetHalfThirdCousins().GetCount();
        s.m_nFourthCousins = person->GetFourthCousins().GetCount();
        s.m_nHalfFourthCousins = person->GetHalfFourthCousins().GetCount();
        ForEachChild(person, [&](CPerson* child, int32_t) {
            ++s.m_nChildren;
            ForEachChild(child, [&](CPerson* grandchild, int32_t) {
                ++s.m_nGrandchildren;
                // Runs once per line to the grandchild, so a grandchild reached twice adds its
                // children twice, in step with how CountDescendants counts.
                s.m_nGreatGrandchildren += ChildCount(grandchild);
            });
        });
        s.m_nDescendants = CountDescendants(person, 0);
        s.m_nDescendantGenerations = GetDescendantGenerationCount(person, 0);
    });
    return s;
}

CPersonStatisticsHooks& GetDiagramPersonStatistics()
{
    // Made on the first call and kept until the program ends, so the returned reference may be
    // stored.
    static CDiagramPersonStatistics s_counting;
    return s_counting;
}

} // namespace Tolvhus
