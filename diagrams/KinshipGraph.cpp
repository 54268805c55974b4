#include "diagrams/KinshipGraph.h"

#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"

namespace Tolvhus {

CKinshipGraph::CKinshipGraph(CPersons& persons) : m_pPersons(&persons)
{
    // Numbers are given as persons and families are met: the listed
    // persons first, then whoever their families lead to. Each record is
    // copied once, in the order of its number, so that its lists end up
    // side by side in that order.
    std::unordered_map<const CFamily*, uint32_t> familyNumbers;
    std::vector<const CFamily*> families{nullptr};
    std::vector<uint32_t> husbands{0};
    std::vector<uint32_t> wives{0};
    m_numbers.reserve(persons.GetCount());
    m_persons.reserve(persons.GetCount() + 1);
    m_nodes.reserve(persons.GetCount() + 1);
    m_persons.push_back(nullptr);
    auto number = [&](CPerson* person) -> uint32_t {
        if (!person)
            return 0;
        const auto [at, added] = m_numbers.try_emplace(person, uint32_t(m_persons.size()));
        if (added)
            m_persons.push_back(person);
        return at->second;
    };
    auto familyNumber = [&](const CFamily* family) -> uint32_t {
        if (!family)
            return 0;
        const auto [at, added] = familyNumbers.try_emplace(family, uint32_t(families.size()));
        if (added)
            families.push_back(family);
        return at->second;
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
    if (!person)
        return 0;
    const auto found = m_numbers.find(person);
    return found == m_numbers.end() ? 0 : found->second;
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
