/*
 * Answers a relationship search over a kept copy of the links, renewing the copy when it no longer
 * matches the records, and turns to the records when the copy is busy or can't be made.
 */
#include "diagrams/KeptKinshipGraph.h"

#include "diagrams/KinshipGraph.h"

#include <new>

namespace Tolvhus {

CKeptKinshipGraph::CKeptKinshipGraph() = default;
CKeptKinshipGraph::~CKeptKinshipGraph() = default;

bool CKeptKinshipGraph::Compute(CKinship& kinship, CPersons& persons, CPerson* a, CPerson* b)
{
    std::unique_lock lock(m_mutex, std::try_to_lock);
    // The qualified call bypasses CKeptGraphKinship's override, which would lead straight back
    // here.
    if (!lock.owns_lock())
        return kinship.CKinship::Compute(persons, a, b);
    if (!m_pGraph || !m_pGraph->Matches(persons)) {
        // The old graph goes first, so two are never held at once and a failed allocation leaves
        // none.
        m_pGraph.reset();
        try {
            m_pGraph = std::make_unique<CKinshipGraph>(persons);
            ++m_nGraphsMade;
        } catch (const std::bad_alloc&) {
            // No room for the copy: the records themselves are searched.
            return kinship.CKinship::Compute(persons, a, b);
        }
    }
    // Still under the lock, because the search writes its walk marks into the graph.
    return kinship.Compute(*m_pGraph, a, b);
}

void CKeptKinshipGraph::Clear()
{
    const std::lock_guard lock(m_mutex);
    m_pGraph.reset();
}

} // namespace Tolvhus
