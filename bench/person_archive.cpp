// Builds an archive of 100,000 persons in 40,000 families with their events
// in memory, writes it through CArchive and reads it back.
#include "BenchClock.h"
#include "foundation/Version.h"
#include "dates/ArchiveVersion.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Archive.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdio>

using namespace Tolvhus;

namespace {

// Build fills one Archive with linked persons, families and places, which is stored into a byte
// array and then loaded into a second, empty Archive. The byte array is declared outside the block
// of the first Archive, so it outlives the objects it was written from. These are deleted at the
// end of that block, before the clock for reading starts. The exit code compares the person and
// family counts read back with the constants here.
constexpr uint32_t kPersons = 100000;
constexpr uint32_t kFamilies = 40000;

struct Archive {
    CPersons persons;
    CFamilies families;
    CPlaces places;
    // Releases everything that Build or loading put into the collections. Places go last, because
    // the events of persons and families point to them.
    ~Archive()
    {
        persons.DeleteAll();
        families.DeleteAll();
        places.DeleteAll();
    }
    // Serves both storing and loading, depending on the mode of the CArchive. The order of the
    // three calls is the layout of the data, so both directions must keep it.
    void Serialize(CArchive& ar)
    {
        persons.Serialize(ar);
        families.Serialize(ar);
        places.Serialize(ar);
    }
};

// The remainders keep the month within 1 to 12 and the day within 1 to 28, so the date exists in
// any month and year: 1600 gives month 5 and day 5.
CEvent* Dated(int32_t type, int16_t year, CPlace* place)
{
    CEvent* event = NewEvent(type);
    event->GetDate().SetExact(year, uint8_t(1 + year % 12), uint8_t(1 + year % 28));
    event->SetPlace(place);
    return event;
}

void Build(Archive& a)
{
    for (int i = 0; i < 500; ++i) {
        CPlace* place = new CPlace;
        place->SetName(QStringLiteral("Socken %1").arg(i));
        a.places.Add(place);
    }
    for (uint32_t i = 0; i < kPersons; ++i) {
        CPerson* p = NewPerson();
        p->SetGivenNames(QStringLiteral("Förnamn%1*").arg(i % 977));
        p->SetSurnames(QStringLiteral("Efternamn%1").arg(i % 3011));
        // Even indexes get 0 and odd ones 1, which matches the families below, where husbands have
        // even indexes and wives odd ones.
        p->SetSex(int32_t(i % 2));
        p->SetReferenceNumber(QString::number(i + 1));
        const int16_t year = int16_t(1600 + i % 300);
        p->GetEvents().Add(Dated(EventBirth, year, a.places.GetAt(i % 500)));
        // The date is derived from the year alone, so the christening falls on the day of birth;
        // only the place differs, with person 499 wrapping round to place 0.
        p->GetEvents().Add(Dated(EventChristening, year, a.places.GetAt((i + 1) % 500)));
        if (i % 3 == 0)
            p->GetEvents().Add(Dated(EventDeath, int16_t(year + 60), a.places.GetAt((i + 7) % 500)));
        a.persons.Add(p);
    }
    // Families: husband 2k, wife 2k+1, then children from the rest.
    uint32_t nextChild = 2 * kFamilies;
    for (uint32_t f = 0; f < kFamilies; ++f) {
        CFamily* family = NewFamily();
        CPerson* husband = a.persons.GetAt(2 * f);
        CPerson* wife = a.persons.GetAt(2 * f + 1);
        family->SetHusband(husband);
        family->SetWife(wife);
        husband->AddFamily(family);
        wife->AddFamily(family);
        family->GetEvents().Add(Dated(EventMarriage, int16_t(1620 + f % 280), a.places.GetAt(f % 500)));
        // Persons 0 to 79999 are spouses, which leaves 20,000 as children: families 0 to 19999 get
        // one each and the rest none. The test against kPersons stops GetAt from running past the
        // last person.
        for (int c = 0; c < 1 && nextChild < kPersons; ++c, ++nextChild) {
            CPerson* child = a.persons.GetAt(nextChild);
            family->AddChild(child);
            child->SetFamilyAsChild(family);
        }
        a.families.Add(family);
    }
}

} // namespace

int main()
{
    // A global set once before both passes, so that writing and reading see the same version text.
    g_strArchiveVersion = GetFileVersionText();
    auto t0 = std::chrono::steady_clock::now();
    QByteArray bytes;
    {
        Archive a;
        Build(a);
        std::printf("build: %.3f s\n", Seconds(t0));
        auto t1 = std::chrono::steady_clock::now();
        {
            // The inner block destroys the CArchive before the time and the size are taken, so
            // whatever it does on closing is counted as writing.
            CArchive ar(&bytes, CArchive::store);
            a.Serialize(ar);
        }
        std::printf("write: %.3f s, %lld bytes\n", Seconds(t1), static_cast<long long>(bytes.size()));
        auto t2 = std::chrono::steady_clock::now();
        // Sorted only after writing, so the stored order is the order of building.
        a.persons.Sort(0, 1);
        std::printf("sort by name: %.3f s\n", Seconds(t2));
    }
    auto t3 = std::chrono::steady_clock::now();
    Archive b;
    {
        CArchive ar(&bytes, CArchive::load);
        b.Serialize(ar);
    }
    std::printf("read: %.3f s, %u persons, %u families\n", Seconds(t3), b.persons.GetCount(),
                b.families.GetCount());
    // Counts the links from family to child after loading; 20,000 are expected, but the number is
    // only printed and does not affect the exit code.
    uint32_t children = 0;
    for (const CFamily* f : b.families)
        children += f->GetChildren().GetCount();
    std::printf("children linked: %u\n", children);
    return b.persons.GetCount() == kPersons && b.families.GetCount() == kFamilies ? 0 : 1;
}
