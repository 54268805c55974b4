// The search routines over 100,000 persons without the dialog: a word in the
// given names and surnames, the births of one year, the twins, and the parse
// of a query as long as the search field takes.
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "tools/PersonSearch.h"
#include "tools/StringQuery.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>

using namespace Tolvhus;

namespace {

// Generates persons and families in local lists, then runs three searches and one parse on them,
// each with its own clock. The persons are left unsorted, so GetAt(i) is the i-th person created,
// and the linking of couples and children depends on that. One result list serves all the searches
// and is emptied between them.
constexpr uint32_t kPersons = 100000;
constexpr uint32_t kFamilies = 40000;

double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CPersons persons;
    CFamilies families;
    for (uint32_t i = 0; i < kPersons; ++i) {
        CPerson* p = NewPerson();
        p->SetGivenNames(QStringLiteral("Förnamn%1 Anna").arg(i % 977));
        p->SetSurnames(QStringLiteral("Efternamn%1").arg(i % 3011));
        p->SetSex(int32_t(i % 2));
        CEvent* birth = NewEvent(EventBirth);
        // Dividing by 2 gives neighbours such as 80000 and 80001 the same day, 17, but their years
        // and months differ: September 1800 and October 1801.
        birth->GetDate().SetExact(int16_t(1600 + i % 300), uint8_t(1 + i % 12), uint8_t(1 + (i / 2) % 28));
        p->GetEvents().Add(birth);
        persons.Add(p);
    }
    // Couples 2k and 2k + 1, each with two children from the rest.
    uint32_t next = 2 * kFamilies;
    // Children start at person 80,000 and each family uses two, so the 20,000 persons left are
    // used up after 10,000 families. The condition on next ends the loop well before kFamilies.
    for (uint32_t f = 0; f < kFamilies && next + 1 < kPersons; ++f) {
        CFamily* family = NewFamily();
        family->SetHusband(persons.GetAt(2 * f));
        family->SetWife(persons.GetAt(2 * f + 1));
        persons.GetAt(2 * f)->AddFamily(family);
        persons.GetAt(2 * f + 1)->AddFamily(family);
        // Advances next past both children, so afterwards next - 2 and next - 1 are the pair. For
        // family 0 they are 80000 and 80001, and the second takes over the birth date of the
        // first. That makes 1,000 pairs of twins; event 0 is the birth, the only event a person
        // has here.
        for (int c = 0; c < 2; ++c, ++next) {
            family->AddChild(persons.GetAt(next));
            persons.GetAt(next)->SetFamilyAsChild(family);
        }
        // Every tenth pair of children are twins.
        if (f % 10 == 0)
            persons.GetAt(next - 1)->GetEvents()[0]->GetDate() = persons.GetAt(next - 2)->GetEvents()[0]->GetDate();
        families.Add(family);
    }

    CStringQuery query;
    // Lower case on purpose does not match the stored spelling letter for letter: the surname is
    // Efternamn17, borne by 34 persons.
    query.Parse(QStringLiteral("efternamn17"));
    CPersons hits;
    auto t0 = std::chrono::steady_clock::now();
    SearchText(query, CFindTextSettings(), persons, hits, nullptr);
    std::printf("word in given names and surnames: %.1f ms (goal under 50), %u hits\n", Milliseconds(t0), hits.GetCount());

    CFindDateSettings dates;
    // Month and day 0 leave only the year. Start and end are the same year, into which 333 of the
    // generated births fall: persons 150, 450 and so on up to 99750.
    dates.m_start.SetExact(1750, 0, 0);
    dates.m_end.SetExact(1750, 0, 0);
    CEventClasses births;
    births.Add(CEventClass{EventBirth, QString(), true});
    dates.m_eventTypes = births;
    hits.RemoveAll();
    auto t1 = std::chrono::steady_clock::now();
    SearchDates(dates, persons, hits, nullptr);
    std::printf("births in 1750: %.1f ms (goal under 50), %u hits\n", Milliseconds(t1), hits.GetCount());

    CFindRelationsSettings twins;
    twins.m_bStatements[CFindRelationsSettings::Twin] = true;
    hits.RemoveAll();
    auto t2 = std::chrono::steady_clock::now();
    SearchRelations(twins, persons, hits, nullptr);
    std::printf("twins: %.1f ms, %u hits\n", Milliseconds(t2), hits.GetCount());

    QString longQuery;
    // The piece is 12 characters long, so the loop stops after 2,730 of them at 32,760 characters,
    // still below 32,767.
    while (longQuery.size() < 32767 - 8)
        longQuery += QStringLiteral("(a eller b) ");
    auto t3 = std::chrono::steady_clock::now();
    query.Parse(longQuery);
    std::printf("parse of %lld characters: %.1f ms, %zu elements\n", static_cast<long long>(longQuery.size()),
                Milliseconds(t3), query.GetElements().size());

    // Only persons is emptied with DeleteAll; hits refers to some of the same persons and must not
    // delete them again.
    families.DeleteAll();
    persons.DeleteAll();
    return 0;
}
