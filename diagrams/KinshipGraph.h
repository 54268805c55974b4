// CKinshipGraph: the family links of an archive's persons in compact arrays
// by number, for relationship searches one after another (CKinship::Compute
// with a graph). A search over the records themselves follows pointers from
// person to family list to family to child list, one scattered record after
// another; the graph holds the same links side by side, so that a search
// reads a few megabytes in a row instead.
//
// The graph is a copy: it holds only while no person or family changes.
// Whoever keeps one must either know that nothing changes the archive
// meanwhile (the kinship dialog is modal and changes no record) or ask
// Matches before each search (the kinship popup).
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Tolvhus {

class CPerson;
class CPersons;

class CKinshipGraph {
public:
    // Copies the links of the listed persons and of every person reached
    // from them through a family: a search goes wherever the links lead.
    explicit CKinshipGraph(CPersons& persons);
    CKinshipGraph(const CKinshipGraph&) = delete;
    CKinshipGraph& operator=(const CKinshipGraph&) = delete;

    CPersons& GetPersons() const { return *m_pPersons; }
    // Persons are numbered from 1 and families from 1; 0 is none.
    uint32_t GetPersonCount() const { return uint32_t(m_nodes.size() - 1); }
    // 0 for none and for a person the graph does not hold.
    uint32_t NumberOf(const CPerson* person) const;
    CPerson* PersonOf(uint32_t n) const { return m_persons[n]; }

    // True when a graph made of the persons now would be this one: the
    // same list, and every person and family of the graph with the same
    // family as child, families as partner, sex, partners and children. It
    // follows the links as they are now, in the order in which they were
    // copied, and reads a record only after finding its address at the
    // place where the graph holds it: records deleted since the graph was
    // made are never read. Reads the records side by side, in parts on up
    // to four threads, rather than one after another as a search does.
    bool Matches(const CPersons& persons) const;

    bool IsMan(uint32_t n) const { return m_nodes[n].man; }
    uint32_t FamilyAsChild(uint32_t n) const { return m_nodes[n].family; }
    uint32_t Father(uint32_t n) const { return m_nodes[n].father; }
    uint32_t Mother(uint32_t n) const { return m_nodes[n].mother; }
    // The families as partner and the children of a family, as their
    // lists hold them, empty slots (0) and all.
    std::span<const uint32_t> OwnFamilies(uint32_t n) const
    {
        const Node& node = m_nodes[n];
        return {m_ownFamilies.data() + node.ownBegin, m_ownFamilies.data() + node.ownEnd};
    }
    std::span<const uint32_t> Children(uint32_t family) const
    {
        return {m_children.data() + m_childBegin[family], m_children.data() + m_childBegin[family + 1]};
    }

    // Marks of one walk, as CPerson's walk marks: a new walk number makes
    // every person's marks void without touching them.
    uint32_t BeginWalk();
    uint32_t GetWalkMarks(uint32_t walk, uint32_t n) const
    {
        const Node& node = m_nodes[n];
        return node.walk == walk ? node.marks : 0;
    }
    void SetWalkMarks(uint32_t walk, uint32_t n, uint32_t marks)
    {
        Node& node = m_nodes[n];
        node.walk = walk;
        node.marks = marks;
    }

private:
    // Everything a step of the search reads of a person, in one place.
    struct Node {
        uint32_t family = 0;
        uint32_t father = 0;
        uint32_t mother = 0;
        uint32_t ownBegin = 0;
        uint32_t ownEnd = 0;
        uint32_t walk = 0;
        uint32_t marks = 0;
        bool man = false;
    };

    // A family's partners, for Matches.
    struct Partners {
        const void* family = nullptr;
        uint32_t husband = 0;
        uint32_t wife = 0;
    };

    // Whether a record holds the links of the graph's person or family
    // number; `met(address, number)` says whether an address may stand at
    // a place that holds the number.
    template <class Met>
    bool PersonMatches(const CPerson* record, uint32_t n, Met& met) const;
    template <class Met>
    bool FamilyMatches(uint32_t f, Met& met) const;

    CPersons* m_pPersons;
    // The list as it was: m_persons from 1 on when it held no person twice,
    // else m_listCopy.
    uint32_t m_nListed = 0;
    uint32_t m_nListedNumbers = 0;
    std::vector<CPerson*> m_listCopy;
    std::vector<Partners> m_families;
    // The families met through the listed persons are numbered 1 to
    // m_nFirstFamilies, the persons met first through those families up
    // to m_nFirstPersons.
    uint32_t m_nFirstFamilies = 0;
    uint32_t m_nFirstPersons = 0;
    std::vector<Node> m_nodes;
    std::vector<CPerson*> m_persons;
    std::vector<uint32_t> m_ownFamilies;
    // The children of family f are m_children[m_childBegin[f]] up to
    // m_childBegin[f + 1].
    std::vector<uint32_t> m_childBegin;
    std::vector<uint32_t> m_children;
    // Numbers by the records' addresses, in open addressing (one array, no
    // allocation per record: the graph is made while the user waits).
    class CNumbers {
    public:
        explicit CNumbers(size_t expected);
        // The number of the record, given `next` when it had none; true
        // when it was given now.
        std::pair<uint32_t, bool> Add(const void* record, uint32_t next);
        // 0 when the record has none.
        uint32_t Find(const void* record) const;
        // Asks the processor to fetch the record's slot ahead of its Add or
        // Find (a table of many records does not fit its caches).
        void Prefetch(const void* record) const { __builtin_prefetch(&m_slots[SlotOf(record)]); }

    private:
        size_t SlotOf(const void* record) const;
        void Grow();
        std::vector<std::pair<const void*, uint32_t>> m_slots;
        size_t m_nCount = 0;
    };
    CNumbers m_numbers;
    uint32_t m_nLastWalk = 0;
};

} // namespace Tolvhus
