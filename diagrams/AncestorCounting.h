// Counts of a person's ancestors, descendants and relatives. Every line is
// followed separately: an ancestor or descendant reached by two lines
// (pedigree collapse) counts twice, except in the distinct count. The walks
// go at most 160 generations deep, also in an archive where a person is by
// error his own ancestor. Counts stop at 4,294,967,295.
#pragma once

#include "model/PersonStatisticsHooks.h"

#include <cstdint>

namespace Tolvhus {

class CPerson;
class CPersons;

// The deepest generation that the walks reach.
inline constexpr uint32_t kMaxCountedGenerations = 160;

AncestorStatisticsType GetAncestorStatistics(CPerson* person);
// A CException while counting is shown; the counts gathered until then
// are returned.
RelativeStatisticsType GetRelativeStatistics(CPerson* person);

// 0 without parents, 1 when only parents are known, at most 160.
uint32_t GetAncestorGenerationCount(CPerson* person);
// Ancestor positions of the generation (parents 1) that hold a person;
// repeats count; generation 0 gives 0.
uint32_t CountAncestorsInGeneration(CPerson* person, uint32_t generation);
// Different persons among those positions. Uses mark 0x800 and clears it
// on every person of the collection afterwards.
uint32_t CountDistinctAncestorsInGeneration(CPerson* person, CPersons& persons, uint32_t generation);

// The greatest depth reached above the person when it stands at depth d.
uint32_t GetAncestorDepth(CPerson* person, uint32_t depth);
// Father links (link 0) or mother links (link 1) above the person, from
// depth d up to depth 160.
uint32_t CountAncestorLinks(CPerson* person, int32_t link, uint32_t depth);
// Add the positions (distinct persons) of generation g, counting the
// person's own depth as d.
void CountAncestorsAtDepth(CPerson* person, uint32_t generation, uint32_t depth, uint32_t& counter);
void CountDistinctAncestorsAtDepth(CPerson* person, uint32_t generation, uint32_t depth, uint32_t& counter);
// Generations of descendants below the person at level c (at most 160 - c
// deep); 0 without children.
uint32_t GetDescendantGenerationCount(CPerson* person, uint32_t level);
// Descendants through every line down to depth 160.
uint32_t CountDescendants(CPerson* person, uint32_t depth);

// The counting behind the statistics popup, for the installer.
CPersonStatisticsHooks& GetDiagramPersonStatistics();

} // namespace Tolvhus
