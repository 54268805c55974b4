// Large family graphs made in code, for the tests and benchmarks of archives
// whose record graph is deep: intermarrying generations and a long chain.
#pragma once

#include "model/Collections.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Place.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ModelTest {

// Where the made records go (the document's collections or a test's own).
struct GenerationsSink {
    std::function<void(Tolvhus::CPerson*)> addPerson;
    std::function<void(Tolvhus::CFamily*)> addFamily;
    std::function<void(Tolvhus::CPlace*)> addPlace;
};

// A small random generator of its own, so that the graphs are the same on
// every platform and run.
class GenerationsRandom {
public:
    explicit GenerationsRandom(uint64_t seed) : m_state(seed * 2 + 1) {}
    uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return static_cast<uint32_t>(m_state >> 16);
    }
    uint32_t Below(uint32_t n) { return n == 0 ? 0 : Next() % n; }

private:
    uint64_t m_state;
};

class GenerationsMaker {
public:
    GenerationsMaker(GenerationsSink sink, uint32_t places) : m_sink(std::move(sink))
    {
        for (uint32_t i = 0; i < places; ++i) {
            Tolvhus::CPlace* place = new Tolvhus::CPlace;
            place->SetName(QStringLiteral("Socken %1").arg(i));
            m_sink.addPlace(place);
            m_places.push_back(place);
        }
    }

    uint32_t PersonCount() const { return m_nPersons; }
    uint32_t FamilyCount() const { return m_nFamilies; }

    // A person born in the year, with a birth event (and every third one a
    // death event) at one of the places.
    Tolvhus::CPerson* Person(int32_t sex, int32_t year)
    {
        using namespace Tolvhus;
        const uint32_t n = m_nPersons++;
        CPerson* p = NewPerson();
        p->SetSex(sex);
        p->SetGivenNames(QStringLiteral("Förnamn%1*").arg(n % 997));
        p->SetSurnames(QStringLiteral("Efternamn%1").arg(n % 4099));
        p->GetEvents().Add(Dated(EventBirth, year, n));
        if (n % 3 == 0)
            p->GetEvents().Add(Dated(EventDeath, year + 40 + int32_t(n % 50), n + 1));
        m_sink.addPerson(p);
        return p;
    }

    Tolvhus::CFamily* Family(Tolvhus::CPerson* husband, Tolvhus::CPerson* wife, int32_t year)
    {
        using namespace Tolvhus;
        CFamily* family = NewFamily();
        family->SetHusband(husband);
        family->SetWife(wife);
        husband->AddFamily(family);
        wife->AddFamily(family);
        family->GetEvents().Add(Dated(EventMarriage, year, m_nFamilies));
        ++m_nFamilies;
        m_sink.addFamily(family);
        return family;
    }

    static void AddChild(Tolvhus::CFamily* family, Tolvhus::CPerson* child)
    {
        family->AddChild(child);
        child->SetFamilyAsChild(family);
    }

private:
    Tolvhus::CEvent* Dated(int32_t type, int32_t year, uint32_t n)
    {
        Tolvhus::CEvent* event = Tolvhus::NewEvent(type);
        event->GetDate().SetExact(int16_t(year), uint8_t(1 + n % 12), uint8_t(1 + n % 28));
        if (!m_places.empty())
            event->SetPlace(m_places[n % m_places.size()]);
        return event;
    }

    GenerationsSink m_sink;
    std::vector<Tolvhus::CPlace*> m_places;
    uint32_t m_nPersons = 0;
    uint32_t m_nFamilies = 0;
};

// Intermarrying generations: the founders (half men, half women) and then,
// generation by generation, random couples of the unmarried men and women of
// the generation before, each with 0 to 5 children, until there are
// `persons` persons. Couples join lines from all over the generation, so the
// first visit of the graph (which an archive's walk follows) goes deep
// through most of it. A generation that dies out makes room for new founders.
inline void MakeIntermarryingGenerations(const GenerationsSink& sink, uint32_t persons, uint32_t founders = 3000,
                                         uint64_t seed = 1)
{
    using namespace Tolvhus;
    GenerationsMaker maker(sink, 500);
    GenerationsRandom random(seed);
    std::vector<CPerson*> generation;
    int32_t year = 1500;
    while (maker.PersonCount() < persons) {
        if (generation.empty()) {
            for (uint32_t i = 0; i < founders && maker.PersonCount() < persons; ++i)
                generation.push_back(maker.Person(int32_t(i % 2), year));
        }
        std::vector<CPerson*> men;
        std::vector<CPerson*> women;
        for (CPerson* p : generation)
            (p->GetSex() == CPerson::Man ? men : women).push_back(p);
        for (std::vector<CPerson*>* list : {&men, &women}) {
            for (size_t i = list->size(); i > 1; --i)
                std::swap((*list)[i - 1], (*list)[random.Below(uint32_t(i))]);
        }
        year += 25;
        std::vector<CPerson*> next;
        const size_t couples = std::min(men.size(), women.size());
        for (size_t k = 0; k < couples && maker.PersonCount() < persons; ++k) {
            CFamily* family = maker.Family(men[k], women[k], year - 2);
            for (uint32_t c = random.Below(6); c > 0 && maker.PersonCount() < persons; --c) {
                CPerson* child = maker.Person(int32_t(random.Below(2)), year);
                GenerationsMaker::AddChild(family, child);
                next.push_back(child);
            }
        }
        generation = std::move(next);
    }
}

// A chain of generations: each a couple whose husband is the only child of
// the couple before and whose wife comes from outside; the last couple has a
// son. 2 × generations + 1 persons, `generations` families.
inline void MakeChainOfGenerations(const GenerationsSink& sink, uint32_t generations)
{
    using namespace Tolvhus;
    GenerationsMaker maker(sink, 50);
    CPerson* husband = maker.Person(CPerson::Man, 0);
    for (uint32_t g = 0; g < generations; ++g) {
        const int32_t year = int32_t(g % 2000);
        CFamily* family = maker.Family(husband, maker.Person(CPerson::Woman, year), year);
        CPerson* son = maker.Person(CPerson::Man, year);
        GenerationsMaker::AddChild(family, son);
        husband = son;
    }
}

} // namespace ModelTest
