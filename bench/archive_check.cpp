// The archive check over 100,000 persons in 40,000 families with a main
// person, every check on: the rules without the progress strip, then
// filling and sorting the remark list with 100,000 rows.
#include "BenchArchive.h"
#include "BenchClock.h"
#include "app/Doc.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/PersonSettings.h"
#include "model/Persons.h"
#include "platform/InstanceRegistry.h"
#include "tools/ArchiveConsistencyChecker.h"
#include "tools/ArchiveConsistencyOptions.h"
#include "tools/ConsistencyResultList.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace Tolvhus;

namespace {

constexpr uint32_t kPersons = 100000;
constexpr uint32_t kFamilies = 40000;

// The month stays within 1 to 12 and the day within 1 to 28, so the date is valid in each month
// and the same in every run: 1600 gives month 5, day 5.
CEvent* Dated(int32_t type, int16_t year)
{
    CEvent* event = NewEvent(type);
    event->GetDate().SetExact(year, uint8_t(1 + year % 12), uint8_t(1 + year % 28));
    return event;
}

// Couples 2k and 2k + 1 with children from the rest, born a generation
// a generation after their parents; every 50th person has a date out of
// range.
void Build()
{
    CPersons& persons = *GetPersons();
    for (uint32_t i = 0; i < kPersons; ++i) {
        CPerson* p = NewPerson();
        p->SetGivenNames(QStringLiteral("Förnamn%1").arg(i % 977));
        p->SetSurnames(QStringLiteral("Efternamn%1").arg(i % 3011));
        p->SetSex(int32_t(i % 2));
        const int16_t year = int16_t(1600 + i % 300);
        // Only the birth gets 2150; the christening, and the death of every third person, keep the
        // ordinary year. Person 0 is thus born in 2150, christened in 1600 and dead in 1660.
        p->GetEvents().Add(Dated(EventBirth, i % 50 == 0 ? int16_t(2150) : year));
        p->GetEvents().Add(Dated(EventChristening, year));
        if (i % 3 == 0)
            p->GetEvents().Add(Dated(EventDeath, int16_t(year + 60)));
        persons.Add(p);
    }
    // Persons 0 to 79999 are the spouses, so children start at 80000. One child a family uses up
    // the remaining 20,000 persons in families 0 to 19999; the later families stay childless.
    uint32_t nextChild = 2 * kFamilies;
    for (uint32_t f = 0; f < kFamilies; ++f) {
        CFamily* family = NewFamily();
        // Couples are found by index, so the list must still be in the order of the loop above;
        // sorting it first would pair other persons.
        CPerson* husband = persons.GetAt(2 * f);
        CPerson* wife = persons.GetAt(2 * f + 1);
        family->SetHusband(husband);
        family->SetWife(wife);
        husband->AddFamily(family);
        wife->AddFamily(family);
        // The marriage year takes no account of the births: the husband of family 101 is person
        // 202, born in 1802, but the marriage falls in 1721.
        family->GetEvents().Add(Dated(EventMarriage, int16_t(1620 + f % 280)));
        for (int c = 0; c < 1 && nextChild < kPersons; ++c, ++nextChild) {
            CPerson* child = persons.GetAt(nextChild);
            family->AddChild(child);
            // Each link is entered at both ends, in the family and in the person, as for the
            // spouses above.
            child->SetFamilyAsChild(family);
            // Born when the parents were 25 to 35.
            const CDate& fathers = husband->GetEventDate(EventBirth);
            // The year follows the father's stored birth, even one of 2150: the child of family 0
            // is born in 2175. This replaces the dates the child got in the first loop.
            const int16_t year = int16_t(fathers.GetYear() + 25 + int(f % 11));
            for (CEvent* event : child->GetEvents()) {
                if (event->GetType() != EventDeath)
                    event->GetDate().SetExact(year, fathers.GetMonth(), fathers.GetDay());
                else
                    event->GetDate().SetExact(int16_t(year + 60), 1, 1);
            }
        }
        GetFamilies()->Add(family);
    }
}

} // namespace

int main(int argc, char** argv)
{
    BenchArchive bench(argc, argv);
    CDoc& doc = bench.doc;
    Build();
    // The last person is the child of family 19999, so the main person has parents.
    doc.SetMainPerson(GetPersons()->GetAt(kPersons - 1), false);

    CArchiveConsistencyOptions options;
    options.Load();
    // Done after Load, so that the run covers each check whatever the loaded options say.
    for (bool& check : options.m_bChecks)
        check = true;
    ConsistencyRows rows;
    auto t0 = std::chrono::steady_clock::now();
    {
        // The inner block ends the checker's life before the time is read, so its destruction is
        // counted too.
        CArchiveConsistencyChecker checker(&options, &rows);
        checker.CheckArchive(GetPersons(), nullptr, {});
    }
    std::printf("check of %u persons: %.3f s, %zu remarks\n", kPersons, Seconds(t0), rows.size());

    // The list with one row per person.
    ConsistencyRows listed;
    listed.reserve(kPersons);
    for (CPerson* p : *GetPersons())
        listed.push_back({p, QStringLiteral("Saknar relationer till andra i arkivet"), nullptr, nullptr});
    CConsistencyResultList list;
    list.resize(600, 400);
    auto t1 = std::chrono::steady_clock::now();
    // The rows were built before the clock started and are moved in; listed must not be used after
    // this.
    list.SetRows(std::move(listed));
    list.SelectRow(0);
    std::printf("list filled and sorted with %d rows: %.3f s\n", list.GetRowCount(), Seconds(t1));
    // The data holds impossible dates by design, so a check without a single remark counts as a
    // failure.
    return rows.empty() ? 1 : 0;
}
