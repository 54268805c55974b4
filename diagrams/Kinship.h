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

class CKinshipGraph;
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
    // The same search, with the same answer, over the links that the graph
    // copied from the archive (it must still match the archive). A person
    // the graph does not hold is searched for over the records.
    bool Compute(CKinshipGraph& graph, CPerson* a, CPerson* b);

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
    class CPathLimitException {};
    // The walk of one search over one kind of links: the records
    // themselves or a CKinshipGraph.
    template <class Links>
    class CWalk;
    // Starts a search from a to b; true when it is answered already (a
    // person is no kin of itself: no path, complete).
    bool Begin(CPerson* a, CPerson* b);
    template <class Links>
    void Walk(Links& links, typename Links::Node a, typename Links::Node b);
    // Shortest first; paths of equal length as the exchange sort leaves
    // them, or in the order found.
    void SortPaths(std::vector<Path>& hits, bool inOrderFound);

    uint64_t m_nTimeBudget = kKinshipBudgetMilliseconds;
    CPerson* m_pPersonA = nullptr;
    CPerson* m_pPersonB = nullptr;
    PathList m_paths;
    uint64_t m_nStartTick = 0;
    bool m_bComplete = false;
};

} // namespace Tolvhus
