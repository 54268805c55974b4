// The marking walks over ancestors and descendants. The archive marks its
// main person's ancestors (bit 2) and descendants (bit 4) with them
// (FamilyArchive::SetMainPerson); exports, reports and searches mark their
// own selections with their own bits.
#pragma once

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CPerson;
class CPersons;

// The relatives that MarkAncestors marks besides the ancestors.
struct AncestorMarkOptionsType {
    bool m_bSiblings = false;             // the siblings of every ancestor (and their partners)
    bool m_bAncestorsDescendants = false; // every ancestor's descendants
    bool m_bPartnersAncestors = false;    // the partners' ancestors
    bool m_bPartnersDescendants = false;  // the partners' descendants
};

// Sets `mark` on the person, its ancestors up to `maxGenerations` (the
// person's own generation counts: 1 marks the person alone) and the
// relatives that the options add. No person: nothing happens. The walk's
// bits are cleared again on every person of `all`, the person collection of
// the archive the person belongs to; the forms without it use the installed
// archive's (GetArchivePersons).
void MarkAncestors(CPersons& all, CPerson* person, uint32_t mark, const AncestorMarkOptionsType& options,
                   int32_t maxGenerations);
void MarkAncestors(CPerson* person, uint32_t mark, const AncestorMarkOptionsType& options, int32_t maxGenerations);
// Sets `mark` on the person, its descendants and, with `partners`, their
// partners.
void MarkDescendants(CPersons& all, CPerson* person, uint32_t mark, bool partners, int32_t maxGenerations);
void MarkDescendants(CPerson* person, uint32_t mark, bool partners, int32_t maxGenerations);

// The walks behind them; they set only the walk bits 8, 0x10, 0x20, 0x40.
void MarkAncestorsRecursive(CPerson* person, const AncestorMarkOptionsType& options, int32_t maxGenerations,
                            int32_t generation);
void MarkDescendantsRecursive(CPerson* person, bool partners, bool partnersAncestors, bool partnersDescendants,
                              int32_t maxGenerations, int32_t generation);

} // namespace Tolvhus
