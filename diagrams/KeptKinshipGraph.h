// CKeptKinshipGraph: one CKinshipGraph kept from one relationship search to
// the next although the archive may change in between (the kinship popup:
// the user edits records between two popups). Before each search the graph
// is compared with the records (CKinshipGraph::Matches) and made again when
// anything it copied differs, so that an answer never comes from a stale
// copy. A comparison reads the links side by side and costs well under a
// search over the records; making the graph costs about two such searches.
#pragma once

#include "diagrams/Kinship.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace Tolvhus {

class CKinshipGraph;

class CKeptKinshipGraph {
public:
    CKeptKinshipGraph();
    ~CKeptKinshipGraph();
    CKeptKinshipGraph(const CKeptKinshipGraph&) = delete;
    CKeptKinshipGraph& operator=(const CKeptKinshipGraph&) = delete;

    // The search of kinship from a to b among the persons, with the answer
    // of the search over the records, over the kept graph when it still
    // matches them, else over a new one. Without room for a graph, or
    // while another thread searches over it, the search runs over the
    // records.
    bool Compute(CKinship& kinship, CPersons& persons, CPerson* a, CPerson* b);
    // Lets the graph go (the memory it holds).
    void Clear();
    // How many graphs were made; for the tests.
    uint32_t GetGraphsMade() const { return m_nGraphsMade; }

private:
    std::mutex m_mutex;
    std::unique_ptr<CKinshipGraph> m_pGraph;
    uint32_t m_nGraphsMade = 0;
};

// A search whose Compute over the records goes through a kept graph (the
// kinship popup's searches).
class CKeptGraphKinship : public CKinship {
public:
    CKeptGraphKinship(CKeptKinshipGraph& kept, uint64_t budgetMilliseconds)
        : CKinship(budgetMilliseconds), m_kept(kept)
    {
    }
    using CKinship::Compute;
    bool Compute(CPersons& persons, CPerson* a, CPerson* b) override { return m_kept.Compute(*this, persons, a, b); }

private:
    CKeptKinshipGraph& m_kept;
};

} // namespace Tolvhus
