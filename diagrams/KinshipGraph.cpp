#include "diagrams/KinshipGraph.h"

#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"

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
    for (CPerson* person : persons)
        number(person);

    m_nodes.emplace_back();
    m_childBegin = {0, 0};
    size_t nextFamily = 1;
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
