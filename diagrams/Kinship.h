// CKinship: every path by which a second person B is related to a first
// person A through parent, child, sibling and half-sibling links, within a
// depth limit, a limit on the number of paths and a time budget, and its
// wording in Swedish kinship words.
//
// A path is A, zero or more steps up (father, mother), at most one step
// sideways (brother, sister, half-brother, half-sister), then zero or more
// steps down (son, daughter); its last element holds B.
#pragma once

#include "foundation/Array.h"
#include "model/KinshipHooks.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Tolvhus {

class CPerson;
class CPersons;

class CKinship : public CKinshipSearch {
public:
    // Relation codes: what an element's person is to the person before it.
    enum : int32_t {
        Start = 0,
        Father = 1,
        Mother = 2,
        Son = 3,
        Daughter = 4,
        Brother = 5,
        Sister = 6,
        HalfBrother = 7,
        HalfSister = 8,
    };

    struct RelativeType {
        CPerson* m_pPerson = nullptr;
        int32_t m_nRelation = 0;
    };
    using Path = CArray<RelativeType>;
    using PathList = CArray<Path>;

    // Ends a search from inside the walk; never leaves Compute.
    class CTimeoutException {};

    // The longest path that is followed further, in elements.
    static constexpr uint32_t kMaxPathElements = 320;
    // A walk that meets more paths than kPathLimit + 1 ends, and the answer
    // is then the nearest relations: every path of the shortest lengths, a
    // whole length at a time, until there are at least kNearestPaths.
    static constexpr uint32_t kPathLimit = 32;
    static constexpr uint32_t kNearestPaths = kPathLimit + 1;
    // The most paths of the nearest relations.
    static constexpr uint32_t kMaxNearestPaths = 20000;
    // The longest text of GetText.
    static constexpr int kMaxTextLength = 30000;

    explicit CKinship(uint64_t budgetMilliseconds = kKinshipBudgetMilliseconds);
    CKinship(const CKinship& other);
    CKinship& operator=(const CKinship& other);
    ~CKinship() override;

    // Finds the paths from a to b among the persons and sorts them by
    // length; true when the search ran to its end within every limit. The
    // paths found stay also when it did not.
    bool Compute(CPersons& persons, CPerson* a, CPerson* b) override;

    // The sentence on what B is to A with at most maxPaths phrases. A text
    // that would be longer than kMaxTextLength ends after the last whole
    // phrase that fits and says that the answer is incomplete.
    QString GetText(uint32_t maxPaths) const;
    QString GetText(int32_t n) const override { return GetText(static_cast<uint32_t>(n)); }

    // The phrase that names what the path's last person is to its first.
    // Reads the relation codes only.
    static QString GetRelationName(const Path& path);

    uint32_t GetPathCount() const { return m_paths.GetCount(); }
    const Path& GetPath(int64_t i) const { return m_paths.GetAt(i); }
    const PathList& GetPaths() const { return m_paths; }
    CPerson* GetPersonA() const { return m_pPersonA; }
    CPerson* GetPersonB() const { return m_pPersonB; }
    bool IsComplete() const { return m_bComplete; }
    uint64_t GetTimeBudget() const { return m_nTimeBudget; }

    // Reorders the lengths as the exchange sort of the paths does and
    // returns, for each new position, the old index. Public for its tests.
    static std::vector<uint32_t> ExchangeSortOrder(const std::vector<uint32_t>& lengths);

protected:
    // Milliseconds of a monotonic clock; tests replace it.
    virtual uint64_t GetTickCount() const;

private:
    bool SearchDown(CPerson* p);
    bool SearchUp(CPerson* p);
    bool SearchSideways(CPerson* p);
    // The nearest relations (see kNearestPaths) in m_hits; false when not
    // even those of length 2 could be listed.
    bool FindNearest();
    bool NearDown(CPerson* p, uint32_t steps);
    bool NearUp(CPerson* p, uint32_t steps);
    bool NearSideways(CPerson* p, uint32_t steps);
    class CPathLimitException {};

    // The checks at the start of each step; false ends the step at once.
    void CheckTime()
    {
        if (m_nStepsToClock > 0)
            --m_nStepsToClock;
        else
            ReadClock();
    }
    void ReadClock();
    bool CheckDepth()
    {
        if (m_work.size() <= kMaxPathElements)
            return true;
        m_bComplete = false;
        return false;
    }
    // Appends the working path, with the element when it is given; more
    // than m_nHitLimit paths end the walk.
    void RecordHit(CPerson* person = nullptr, int32_t code = 0);
    // The working path never outgrows the room reserved at the start.
    void Push(CPerson* person, int32_t code) { m_work.push_back(RelativeType{person, code}); }
    void Pop() { m_work.pop_back(); }
    // The half siblings of p as CPerson::GetHalfSiblings lists them, in
    // birth order, made once per person and search.
    const std::vector<CPerson*>& HalfSiblingsOf(CPerson* p);
    // The same persons as they are listed, in a buffer that the next call
    // reuses; m_bListedInOrder when no parent gives more than one.
    const std::vector<CPerson*>& ListedHalfSiblingsOf(CPerson* p);
    // Ends p's walk in one direction: p leaves the working path, and a loop
    // back to p met on the way makes the answer incomplete when the walk
    // found B.
    void EndWalk(CPerson* p, uint32_t onPath, uint32_t loop, bool success);
    // Shortest first; paths of equal length as the exchange sort leaves
    // them, or in the order found.
    void SortPaths(bool inOrderFound);

    uint64_t m_nTimeBudget = kKinshipBudgetMilliseconds;
    CPerson* m_pPersonA = nullptr;
    CPerson* m_pPersonB = nullptr;
    PathList m_paths;
    uint64_t m_nStartTick = 0;
    bool m_bComplete = false;

    // Working state of one search: the path that leads to the person
    // being examined, the hits in the order found, and the half siblings
    // already looked up.
    std::vector<RelativeType> m_work;
    std::vector<Path> m_hits;
    std::vector<CPerson*> m_listed;
    bool m_bListedInOrder = true;
    static constexpr uint32_t kStepsPerClockReading = 64;
    uint32_t m_nStepsToClock = 0;
    // The number of the search's walk marks (CPersons::BeginWalk).
    uint32_t m_nWalk = 0;
    struct HalfSiblingCache;
    HalfSiblingCache* m_pHalfSiblings = nullptr;
    size_t m_nHitLimit = 0;
    // While the nearest relations are listed: the persons from whom nothing
    // was found within some number of steps, the steps not taken for want
    // of length, and whether a loop was cut.
    struct NearestMemo;
    NearestMemo* m_pNearest = nullptr;
    uint32_t m_nCutSteps = 0;
    bool m_bLoopCut = false;
};

} // namespace Tolvhus
