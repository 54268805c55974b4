#include "diagrams/KinshipGraph.h"

#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Parts.h"

#include <algorithm>
#include <atomic>

namespace Tolvhus {

CKinshipGraph::CNumbers::CNumbers(size_t expected)
{
    size_t size = 16;
    while (size < 2 * expected)
        size *= 2;
    m_slots.assign(size, {nullptr, 0});
}

size_t CKinshipGraph::CNumbers::SlotOf(const void* record) const
{
    // Records lie at least 16 bytes apart; Fibonacci hashing spreads the
    // rest over the table.
    const uint64_t key = uint64_t(reinterpret_cast<uintptr_t>(record)) >> 4;
    return size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & (m_slots.size() - 1);
}

std::pair<uint32_t, bool> CKinshipGraph::CNumbers::Add(const void* record, uint32_t next)
{
    if (2 * (m_nCount + 1) > m_slots.size())
        Grow();
    for (size_t i = SlotOf(record);; i = (i + 1) & (m_slots.size() - 1)) {
        auto& slot = m_slots[i];
        if (slot.first == record)
            return {slot.second, false};
        if (!slot.first) {
            slot = {record, next};
            ++m_nCount;
            return {next, true};
        }
    }
}

uint32_t CKinshipGraph::CNumbers::Find(const void* record) const
{
    for (size_t i = SlotOf(record);; i = (i + 1) & (m_slots.size() - 1)) {
        const auto& slot = m_slots[i];
        if (slot.first == record)
            return slot.second;
        if (!slot.first)
            return 0;
    }
}

void CKinshipGraph::CNumbers::Grow()
{
    std::vector<std::pair<const void*, uint32_t>> old(2 * m_slots.size(), {nullptr, 0});
    old.swap(m_slots);
    for (const auto& slot : old) {
        if (!slot.first)
            continue;
        size_t i = SlotOf(slot.first);
        while (m_slots[i].first)
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = slot;
    }
}

namespace {

using Platform::kMaxParts;

// Runs work(begin, end, part) over [first, last) in up to kMaxParts parts
// at once, each on a thread of its own but the first (or on this one when
// no thread is to be had). The first failure of a part is thrown again
// once every part has ended.
template <class Work>
void RunInParts(uint32_t first, uint32_t last, Work work)
{
    constexpr uint32_t kRecordsAPart = 10000;
    const uint32_t count = last - first;
    const uint32_t parts = uint32_t(Platform::PartsFor(count, kRecordsAPart));
    Platform::RunPartsAtOnce(parts, [&](size_t i) {
        work(first + uint32_t(uint64_t(count) * i / parts), first + uint32_t(uint64_t(count) * (i + 1) / parts),
             uint32_t(i));
    });
}

// Runs check(begin, end, holds) in parts as RunInParts does; false when
// one part returns false (the others then may stop early, at holds).
template <class Check>
bool AllPartsHold(uint32_t first, uint32_t last, Check check)
{
    std::atomic<bool> holds{true};
    RunInParts(first, last, [&](uint32_t begin, uint32_t end, uint32_t) {
        if (!check(begin, end, holds))
            holds.store(false, std::memory_order_relaxed);
    });
    return holds.load();
}

} // namespace

CKinshipGraph::CKinshipGraph(CPersons& persons) : m_pPersons(&persons), m_numbers(persons.GetCount())
{
    // Numbers are given as persons and families are met: the listed
    // persons first, then whoever their families lead to. Each record is
    // copied once, in the order of its number, so that its lists end up
    // side by side in that order.
    CNumbers familyNumbers(persons.GetCount() / 2);
    std::vector<const CFamily*> families{nullptr};
    std::vector<uint32_t> husbands{0};
    std::vector<uint32_t> wives{0};
    m_persons.reserve(persons.GetCount() + 1);
    m_nodes.reserve(persons.GetCount() + 1);
    m_persons.push_back(nullptr);
    auto number = [&](CPerson* person) -> uint32_t {
        if (!person)
            return 0;
        const auto [n, added] = m_numbers.Add(person, uint32_t(m_persons.size()));
        if (added)
            m_persons.push_back(person);
        return n;
    };
    auto familyNumber = [&](const CFamily* family) -> uint32_t {
        if (!family)
            return 0;
        const auto [n, added] = familyNumbers.Add(family, uint32_t(families.size()));
        if (added)
            families.push_back(family);
        return n;
    };
    constexpr uint32_t kAhead = 16;
    for (uint32_t i = 0; i < persons.GetCount(); ++i) {
        if (i + kAhead < persons.GetCount())
            m_numbers.Prefetch(persons.begin()[i + kAhead]);
        number(persons.begin()[i]);
    }
    m_nListed = persons.GetCount();
    m_nListedNumbers = uint32_t(m_persons.size() - 1);
    if (m_nListedNumbers != m_nListed)
        m_listCopy.assign(persons.begin(), persons.end());

    m_nodes.emplace_back();
    m_childBegin = {0, 0};
    // The first round, the listed persons and then the families they lead
    // to, reads the records in parts at once; the numbers are then given
    // in the order of a reading one record after another.
    const uint32_t listed = m_nListedNumbers;
    {
        // Per person its sex and number of own families; the families in
        // the order met, each person's family as child and then its own.
        struct Read {
            uint32_t ownCount;
            bool man;
        };
        std::vector<Read> read(listed + 1);
        std::vector<const CFamily*> metInPart[kMaxParts];
        RunInParts(1, listed + 1, [&](uint32_t begin, uint32_t end, uint32_t part) {
            std::vector<const CFamily*>& met = metInPart[part];
            for (uint32_t n = begin; n < end; ++n) {
                const CPerson* person = m_persons[n];
                const CFamilies* own = person->GetOwnFamilies();
                read[n] = {own ? own->GetCount() : 0, person->GetSex() == CPerson::Man};
                met.push_back(person->GetFamilyAsChild());
                if (own)
                    met.insert(met.end(), own->begin(), own->end());
            }
        });
        uint32_t part = 0;
        size_t at = 0;
        auto next = [&]() {
            while (at == metInPart[part].size()) {
                ++part;
                at = 0;
            }
            const std::vector<const CFamily*>& met = metInPart[part];
            if (at + kAhead < met.size() && met[at + kAhead])
                familyNumbers.Prefetch(met[at + kAhead]);
            return familyNumber(met[at++]);
        };
        for (uint32_t n = 1; n <= listed; ++n) {
            Node node;
            node.family = next();
            node.man = read[n].man;
            node.ownBegin = uint32_t(m_ownFamilies.size());
            for (uint32_t k = 0; k < read[n].ownCount; ++k)
                m_ownFamilies.push_back(next());
            node.ownEnd = uint32_t(m_ownFamilies.size());
            m_nodes.push_back(node);
        }
    }
    m_nFirstFamilies = uint32_t(families.size() - 1);
    {
        // A partner or child with the number it already has (the listed
        // persons'), 0 when it has none yet.
        struct Slot {
            CPerson* person;
            uint32_t number;
        };
        struct Read {
            Slot husband;
            Slot wife;
            uint32_t childCount;
        };
        std::vector<Read> read(m_nFirstFamilies + 1);
        std::vector<Slot> children[kMaxParts];
        auto slot = [this](CPerson* person) { return Slot{person, person ? m_numbers.Find(person) : 0}; };
        RunInParts(1, m_nFirstFamilies + 1, [&](uint32_t begin, uint32_t end, uint32_t part) {
            for (uint32_t f = begin; f < end; ++f) {
                const CFamily* family = families[f];
                const CPersons& childRecords = family->GetChildren();
                read[f] = {slot(family->GetHusband()), slot(family->GetWife()), childRecords.GetCount()};
                for (CPerson* child : childRecords)
                    children[part].push_back(slot(child));
            }
        });
        auto numberOf = [&](const Slot& s) { return s.number || !s.person ? s.number : number(s.person); };
        uint32_t part = 0;
        size_t at = 0;
        for (uint32_t f = 1; f <= m_nFirstFamilies; ++f) {
            husbands.push_back(numberOf(read[f].husband));
            wives.push_back(numberOf(read[f].wife));
            for (uint32_t k = 0; k < read[f].childCount; ++k) {
                while (at == children[part].size()) {
                    ++part;
                    at = 0;
                }
                m_children.push_back(numberOf(children[part][at++]));
            }
            m_childBegin.push_back(uint32_t(m_children.size()));
        }
    }
    m_nFirstPersons = uint32_t(m_persons.size() - 1);
    // The persons whom only families list, and whoever they lead to, one
    // record after another.
    size_t nextFamily = m_nFirstFamilies + 1;
    while (m_nodes.size() < m_persons.size() || nextFamily < families.size()) {
        while (m_nodes.size() < m_persons.size()) {
            const CPerson* person = m_persons[m_nodes.size()];
            Node node;
            node.family = familyNumber(person->GetFamilyAsChild());
            node.man = person->GetSex() == CPerson::Man;
            node.ownBegin = uint32_t(m_ownFamilies.size());
            if (const CFamilies* own = person->GetOwnFamilies())
                for (const CFamily* family : *own)
                    m_ownFamilies.push_back(familyNumber(family));
            node.ownEnd = uint32_t(m_ownFamilies.size());
            m_nodes.push_back(node);
        }
        while (nextFamily < families.size()) {
            const CFamily* family = families[nextFamily++];
            husbands.push_back(number(family->GetHusband()));
            wives.push_back(number(family->GetWife()));
            for (CPerson* child : family->GetChildren())
                m_children.push_back(number(child));
            m_childBegin.push_back(uint32_t(m_children.size()));
        }
    }
    for (Node& node : m_nodes) {
        node.father = husbands[node.family];
        node.mother = wives[node.family];
    }
    m_families.resize(families.size());
    for (size_t f = 1; f < families.size(); ++f)
        m_families[f] = Partners{families[f], husbands[f], wives[f]};
}

template <class Met>
bool CKinshipGraph::PersonMatches(const CPerson* record, uint32_t n, Met& families) const
{
    const Node& node = m_nodes[n];
    if (!families(record->GetFamilyAsChild(), node.family) || node.man != (record->GetSex() == CPerson::Man))
        return false;
    const CFamilies* own = record->GetOwnFamilies();
    if ((own ? own->GetCount() : 0) != node.ownEnd - node.ownBegin)
        return false;
    for (uint32_t i = node.ownBegin; i < node.ownEnd; ++i)
        if (!families(own->begin()[i - node.ownBegin], m_ownFamilies[i]))
            return false;
    return true;
}

template <class Met>
bool CKinshipGraph::FamilyMatches(uint32_t f, Met& persons) const
{
    const Partners& partners = m_families[f];
    const CFamily* record = static_cast<const CFamily*>(partners.family);
    if (!persons(record->GetHusband(), partners.husband) || !persons(record->GetWife(), partners.wife))
        return false;
    const CPersons& children = record->GetChildren();
    const uint32_t begin = m_childBegin[f];
    if (children.GetCount() != m_childBegin[f + 1] - begin)
        return false;
    for (uint32_t i = 0; i < children.GetCount(); ++i)
        if (!persons(children.begin()[i], m_children[begin + i]))
            return false;
    return true;
}

bool CKinshipGraph::Matches(const CPersons& persons) const
{
    if (&persons != m_pPersons || persons.GetCount() != m_nListed)
        return false;
    CPerson* const* listed = m_listCopy.empty() ? m_persons.data() + 1 : m_listCopy.data();
    if (!std::equal(persons.begin(), persons.end(), listed))
        return false;
    // Numbers were given in the order in which the records were met: a
    // record is read only after a place that holds its address now has
    // been found to hold the address the graph has there. The listed
    // persons are known to be there; the families met first through them
    // once every listed person matches; the persons met first through
    // those families once they match; the rest one after another.
    auto firstFamilies = [this](const void* record, uint32_t f) {
        return f <= m_nFirstFamilies && m_families[f].family == record;
    };
    if (!AllPartsHold(1, m_nListedNumbers + 1, [&](uint32_t begin, uint32_t end, const std::atomic<bool>& holds) {
            for (uint32_t n = begin; n < end && holds.load(std::memory_order_relaxed); ++n)
                if (!PersonMatches(m_persons[n], n, firstFamilies))
                    return false;
            return true;
        }))
        return false;
    auto firstPersons = [this](const void* record, uint32_t n) {
        return n <= m_nFirstPersons && m_persons[n] == record;
    };
    if (!AllPartsHold(1, m_nFirstFamilies + 1, [&](uint32_t begin, uint32_t end, const std::atomic<bool>& holds) {
            for (uint32_t f = begin; f < end && holds.load(std::memory_order_relaxed); ++f)
                if (!FamilyMatches(f, firstPersons))
                    return false;
            return true;
        }))
        return false;
    uint32_t metPersons = m_nFirstPersons;
    uint32_t metFamilies = m_nFirstFamilies;
    auto family = [&](const void* record, uint32_t f) {
        if (m_families[f].family != record || f > metFamilies + 1)
            return false;
        metFamilies = std::max(metFamilies, f);
        return true;
    };
    auto person = [&](const void* record, uint32_t n) {
        if (m_persons[n] != record || n > metPersons + 1)
            return false;
        metPersons = std::max(metPersons, n);
        return true;
    };
    uint32_t nextPerson = m_nListedNumbers + 1;
    uint32_t nextFamily = m_nFirstFamilies + 1;
    while (nextPerson <= metPersons || nextFamily <= metFamilies) {
        for (; nextPerson <= metPersons; ++nextPerson)
            if (!PersonMatches(m_persons[nextPerson], nextPerson, family))
                return false;
        for (; nextFamily <= metFamilies; ++nextFamily)
            if (!FamilyMatches(nextFamily, person))
                return false;
    }
    return nextPerson == m_nodes.size() && nextFamily == m_families.size();
}

uint32_t CKinshipGraph::NumberOf(const CPerson* person) const
{
    return person ? m_numbers.Find(person) : 0;
}

uint32_t CKinshipGraph::BeginWalk()
{
    if (++m_nLastWalk == 0) {
        for (Node& node : m_nodes) {
            node.walk = 0;
            node.marks = 0;
        }
        m_nLastWalk = 1;
    }
    return m_nLastWalk;
}

} // namespace Tolvhus
