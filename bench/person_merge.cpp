// Adds 30,000 new persons (as a GEDCOM import brings them) to an archive of
// 300,000 persons sorted by name: merged in (CPersons::AddAndResort) and,
// for comparison, appended and sorted whole. The two lists must be equal.
#include "BenchClock.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Person.h"
#include "model/Persons.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Tolvhus;

namespace {

// Builds persons that a vector of unique pointers owns, while the person lists refer to them by
// plain pointer. Growing the vector moves the unique pointers but not the persons, so the lists
// stay valid. Each run takes fresh copies of the sorted list, extends them in two ways, keeps the
// shortest times and compares the results element by element. The exit code tells whether all runs
// agreed.
CPerson* Make(std::vector<std::unique_ptr<CPerson>>& owned, uint32_t i)
{
    owned.emplace_back(NewPerson());
    CPerson* p = owned.back().get();
    p->SetGivenNames(QStringLiteral("Förnamn%1*").arg(i % 977));
    p->SetSurnames(QStringLiteral("Efternamn%1").arg(i % 3011));
    p->SetSex(int32_t(i % 2));
    CEvent* birth = NewEvent(EventBirth);
    birth->GetDate().SetExact(int16_t(1600 + i % 300), uint8_t(1 + i % 12), uint8_t(1 + i % 28));
    p->GetEvents().Add(birth);
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr uint32_t kListed = 300000;
    constexpr uint32_t kAdded = 30000;
    std::vector<std::unique_ptr<CPerson>> owned;
    CPersons listed;
    for (uint32_t i = 0; i < kListed; ++i)
        listed.Add(Make(owned, i));
    listed.Sort(0, SortByName);
    CPersons added;
    // The numbers run from 5 to 209,998, all below 300,000, so each added person has the names,
    // sex and birth date of a listed one. Number 5 gives Förnamn5* Efternamn5, born 6 June 1605,
    // in both lists. The comparison therefore also covers where equals are placed.
    for (uint32_t i = 0; i < kAdded; ++i)
        added.Add(Make(owned, 7 * i + 5));

    double merge = 1e9, whole = 1e9;
    bool equal = true;
    for (int run = 0; run < 3; ++run) {
        // The copy is made before the clock starts.
        CPersons merged = listed;
        auto t = std::chrono::steady_clock::now();
        merged.AddAndResort(added);
        merge = std::min(merge, Seconds(t));

        CPersons sorted = listed;
        t = std::chrono::steady_clock::now();
        for (CPerson* p : added)
            sorted.Add(p);
        sorted.Resort();
        whole = std::min(whole, Seconds(t));
        // The counts are compared first because std::equal takes the second list's length on trust
        // and would read past the end of a shorter one.
        equal = equal && merged.GetCount() == sorted.GetCount()
                && std::equal(merged.begin(), merged.end(), sorted.begin());
    }
    std::printf("%u persons added to %u: merged in %.3f s, appended and sorted whole %.3f s (best of 3); %s\n",
                kAdded, kListed, merge, whole, equal ? "equal" : "DIFFERENT");
    return equal ? 0 : 1;
}
