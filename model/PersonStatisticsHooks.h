// What the statistics popup of a person counts through the diagrams layer:
// the ancestors and relatives of a person. The diagrams layer (diagrams/)
// installs an implementation; while none is installed the statistics
// command is disabled.
#pragma once

#include <array>
#include <cstdint>

namespace Tolvhus {

class CPerson;
class CPersons;

class CPersonStatisticsHooks {
public:
    virtual ~CPersonStatisticsHooks() = default;

    struct AncestorStatisticsType {
        uint32_t m_nMen = 0;         // male ancestors, once per place in the pedigree
        uint32_t m_nWomen = 0;       // female ancestors, likewise
        uint32_t m_nGenerations = 0; // the deepest generation with a known ancestor
    };
    // Siblings, half-siblings, first to fourth cousins and their half forms
    // (ten counts), children, grandchildren, great-grandchildren, all
    // descendants and the number of descendant generations, in this order.
    using RelativeStatisticsType = std::array<uint32_t, 15>;

    virtual AncestorStatisticsType GetAncestorStatistics(CPerson* person) = 0;
    virtual RelativeStatisticsType GetRelativeStatistics(CPerson* person) = 0;
    // The places of generation g (1 the parents) that hold a known person.
    virtual uint32_t CountAncestorsInGeneration(CPerson* person, uint32_t generation) = 0;
    // The distinct persons among those places.
    virtual uint32_t CountDistinctAncestorsInGeneration(CPerson* person, CPersons* all, uint32_t generation) = 0;
};

// Installs the hooks (null removes them); returns the previous ones.
CPersonStatisticsHooks* SetPersonStatisticsHooks(CPersonStatisticsHooks* hooks);
CPersonStatisticsHooks* GetPersonStatisticsHooks();

} // namespace Tolvhus
