// What the statistics popup of a person counts through the diagrams layer:
// the person's ancestors and relatives. The diagrams layer (diagrams/)
// installs an implementation; while none is installed the statistics
// command is disabled.
#pragma once

#include "model/ModelSeams.h"

#include <cstdint>

namespace Tolvhus {

class CPerson;
class CPersons;

// A person's ancestors through all lines: father links, mother links and
// the number of generations.
struct AncestorStatisticsType {
    uint32_t m_nMaleAncestors = 0;
    uint32_t m_nFemaleAncestors = 0;
    uint32_t m_nAncestorGenerations = 0;
};

// A person's relatives by kind, in the order the statistics popup shows them.
struct RelativeStatisticsType {
    uint32_t m_nSiblings = 0;
    uint32_t m_nHalfSiblings = 0;
    uint32_t m_nFirstCousins = 0;
    uint32_t m_nHalfFirstCousins = 0;
    uint32_t m_nSecondCousins = 0;
    uint32_t m_nHalfSecondCousins = 0;
    uint32_t m_nThirdCousins = 0;
    uint32_t m_nHalfThirdCousins = 0;
    uint32_t m_nFourthCousins = 0;
    uint32_t m_nHalfFourthCousins = 0;
    uint32_t m_nChildren = 0;
    uint32_t m_nGrandchildren = 0;
    uint32_t m_nGreatGrandchildren = 0;
    uint32_t m_nDescendants = 0;
    uint32_t m_nDescendantGenerations = 0;
};

// The counts of ancestors and relatives that the statistics popup shows.
class CPersonStatisticsHooks {
public:
    virtual ~CPersonStatisticsHooks() = default;
    virtual AncestorStatisticsType GetAncestorStatistics(CPerson* person) = 0;
    virtual RelativeStatisticsType GetRelativeStatistics(CPerson* person) = 0;
    virtual uint32_t GetAncestorGenerationCount(CPerson* person) = 0;
    // Ancestor positions of generation g (parents 1) that hold a person.
    virtual uint32_t CountAncestorsInGeneration(CPerson* person, uint32_t generation) = 0;
    // Different persons among those positions.
    virtual uint32_t CountDistinctAncestorsInGeneration(CPerson* person, CPersons& persons, uint32_t generation) = 0;
};

} // namespace Tolvhus
