/*
 * Marks a person's relatives in two phases. Recursive walks over families and parents first set
 * temporary walk bits on the persons they reach; FinishWalk then goes through the whole
 * collection, replaces those bits by the caller's mark and clears them. The ancestor and
 * descendant walks call each other when the options ask for it, and use the bits as their record
 * of who has been visited. The bits must therefore be clear before a walk starts, and every
 * reachable person must be in the collection.
 */
#include "model/PersonMarking.h"

#include "model/Family.h"
#include "model/InstalledArchive.h"
#include "model/Person.h"
#include "model/Persons.h"

namespace Tolvhus {

namespace {

constexpr uint32_t kAncestorWalk = CPerson::MarkAncestorWalk;
constexpr uint32_t kDescendantWalk = CPerson::MarkDescendantWalk;
constexpr uint32_t kSiblingsWalk = CPerson::MarkSiblingsWalk;
constexpr uint32_t kPartnerWalk = CPerson::MarkPartnerWalk;

// Sets `mark` on every person that carries one of the walk bits, then clears
// those bits.
void FinishWalk(CPersons& persons, uint32_t walkBits, uint32_t mark)
{
    for (CPerson* p : persons) {
        if (p == nullptr)
            continue;
        // The set comes before the clear, so a mark that shared a bit with walkBits would lose it
        // again.
        if (p->HasMark(walkBits))
            p->SetMark(mark);
        p->ClearMark(walkBits);
    }
}

} // namespace

void MarkAncestorsRecursive(CPerson* person, const AncestorMarkOptionsType& options, int32_t maxGenerations,
                            int32_t generation)
{
    const bool partnersAncestors = options.m_bPartnersAncestors;
    const bool partnersDescendants = options.m_bPartnersDescendants;
    // The walk bit is set before the recursion, so a person reached along two lines is walked once
    // and a loop in the family data ends here. With maxGenerations 2 the person (0) and the
    // parents (1) pass, the grandparents (2) do not.
    if (person == nullptr || generation >= maxGenerations || person->HasMark(kAncestorWalk))
        return;
    person->SetMark(kAncestorWalk);
    if (options.m_bSiblings) {
        CPersons group = person->GetAllSiblings();
        // The person joins the group so that their own partners are handled like the siblings'
        // partners.
        group.Add(person);
        for (CPerson* member : group) {
            if (member == nullptr)
                continue;
            member->SetMark(kSiblingsWalk);
            const CFamilies* families = member->GetOwnFamilies();
            if (families == nullptr)
                continue;
            for (CFamily* family : *families) {
                if (family == nullptr)
                    continue;
                CPerson* partner = member->GetSex() == CPerson::Woman ? family->GetHusband() : family->GetWife();
                if (partner == nullptr || partner->HasMark(kPartnerWalk))
                    continue;
                partner->SetMark(kPartnerWalk);
                if (partnersAncestors)
                    MarkAncestorsRecursive(partner, options, maxGenerations, generation + 1);
                // The descent counts its generations from 0 at the partner, however far up this
                // walk has come.
                if (partnersDescendants)
                    MarkDescendantsRecursive(partner, true, partnersAncestors, partnersDescendants, maxGenerations, 0);
            }
        }
    }
    for (CPerson* parent : {person->GetFather(), person->GetMother()}) {
        if (parent == nullptr)
            continue;
        MarkAncestorsRecursive(parent, options, maxGenerations, generation + 1);
        if (options.m_bAncestorsDescendants)
            MarkDescendantsRecursive(parent, true, partnersAncestors, partnersDescendants, maxGenerations, 0);
    }
}

void MarkDescendantsRecursive(CPerson* person, bool partners, bool partnersAncestors, bool partnersDescendants,
                              int32_t maxGenerations, int32_t generation)
{
    if (person == nullptr || generation >= maxGenerations || person->HasMark(kDescendantWalk))
        return;
    person->SetMark(kDescendantWalk);
    const CFamilies* families = person->GetOwnFamilies();
    if (families == nullptr)
        return;
    for (CFamily* family : *families) {
        if (family == nullptr)
            continue;
        if (partners) {
            CPerson* partner = person->GetOtherPartner(family);
            if (partner != nullptr) {
                // Partners are marked before any generation test: with maxGenerations 1 a person's
                // partners still get the bit, the children do not.
                partner->SetMark(kPartnerWalk);
                // The partner's ancestors are walked with siblings and ancestors' descendants
                // switched on, whatever options an outer walk had.
                if (partnersAncestors)
                    MarkAncestorsRecursive(partner, {true, true, partnersAncestors, partnersDescendants},
                                           maxGenerations, generation + 1);
                if (partnersDescendants)
                    MarkDescendantsRecursive(partner, partners, partnersAncestors, partnersDescendants,
                                             maxGenerations, generation + 1);
            }
        }
        for (CPerson* child : family->GetChildren())
            MarkDescendantsRecursive(child, partners, partnersAncestors, partnersDescendants, maxGenerations,
                                     generation + 1);
    }
}

void MarkAncestors(CPersons& all, CPerson* person, uint32_t mark, const AncestorMarkOptionsType& options,
                   int32_t maxGenerations)
{
    if (person == nullptr)
        return;
    MarkAncestorsRecursive(person, options, maxGenerations, 0);
    // All four bits are needed, since the options can start descendant walks and partner marks
    // from an ancestor walk.
    FinishWalk(all, kAncestorWalk | kDescendantWalk | kSiblingsWalk | kPartnerWalk, mark);
}

void MarkAncestors(CPerson* person, uint32_t mark, const AncestorMarkOptionsType& options, int32_t maxGenerations)
{
    if (CPersons* all = GetArchivePersons())
        MarkAncestors(*all, person, mark, options, maxGenerations);
}

void MarkDescendants(CPersons& all, CPerson* person, uint32_t mark, bool partners, int32_t maxGenerations)
{
    if (person == nullptr)
        return;
    MarkDescendantsRecursive(person, partners, false, false, maxGenerations, 0);
    // Two bits are enough here: with both partner options false no ancestor walk starts, so the
    // other two are not set.
    FinishWalk(all, kDescendantWalk | kPartnerWalk, mark);
}

void MarkDescendants(CPerson* person, uint32_t mark, bool partners, int32_t maxGenerations)
{
    if (CPersons* all = GetArchivePersons())
        MarkDescendants(*all, person, mark, partners, maxGenerations);
}

} // namespace Tolvhus
