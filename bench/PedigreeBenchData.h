// A full pedigree for the diagram benchmarks: person k's parents are 2k and
// 2k+1, each with a name, a birth one generation (25 years) before its child
// and an occupation, added to the open document's collections.
#pragma once

#include "app/Doc.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Tolvhus::Bench {

// Builds persons 1..count and returns person 1, the root.
inline CPerson* BuildPedigree(uint32_t count)
{
    std::vector<CPerson*> persons(count + 1, nullptr);
    for (uint32_t k = 1; k <= count; ++k) {
        CPerson* p = NewPerson();
        p->SetGivenNames(QStringLiteral("Förnamn%1").arg(k % 977));
        p->SetSurnames(QStringLiteral("Efternamn%1").arg(k % 3011));
        p->SetSex(k == 1 ? CPerson::Man : int32_t(k % 2));
        CEvent* birth = NewEvent(EventBirth);
        birth->GetDate().SetExact(int16_t(1900 - 25 * (31 - __builtin_clz(k))), uint8_t(1 + k % 12), 1);
        p->GetEvents().Add(birth);
        p->SetOccupations(QStringLiteral("Bonde"));
        persons[k] = p;
        GetPersons()->Add(p);
    }
    for (uint32_t k = 1; 2 * k + 1 <= count; ++k) {
        CFamily* family = NewFamily();
        family->SetHusband(persons[2 * k]);
        family->SetWife(persons[2 * k + 1]);
        persons[2 * k]->AddFamily(family);
        persons[2 * k + 1]->AddFamily(family);
        family->AddChild(persons[k]);
        persons[k]->SetFamilyAsChild(family);
        GetFamilies()->Add(family);
    }
    return persons[1];
}

} // namespace Tolvhus::Bench
