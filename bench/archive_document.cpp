// Saves an archive of 100,000 persons in 40,000 families through the
// document, opens it again (which also marks and numbers the main person's
// ancestors) and saves it once more over itself.
#include "BenchClock.h"
#include "app/Doc.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "platform/InstanceRegistry.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace Tolvhus;

namespace {

constexpr uint32_t kPersons = 100000;
constexpr uint32_t kFamilies = 40000;

// Month and day are derived from the year and stay within 1 to 12 and 1 to 28, so each date
// exists: 1600 gives month 5, day 5.
CEvent* Dated(int32_t type, int16_t year, CPlace* place)
{
    CEvent* event = NewEvent(type);
    event->GetDate().SetExact(year, uint8_t(1 + year % 12), uint8_t(1 + year % 28));
    event->SetPlace(place);
    return event;
}

// Persons 1 to 65535 (by Kekule number) form a full pedigree of 16
// generations above person 1, the main person: the parents of person k are
// 2k and 2k + 1. The other families are couples with one child each.
void Build(CDoc& doc)
{
    // The places come first because the events below pick theirs by index, modulo 500.
    CPlaces& places = *GetPlaces();
    for (int i = 0; i < 500; ++i) {
        CPlace* place = new CPlace;
        place->SetName(QStringLiteral("Socken %1").arg(i));
        places.Add(place);
    }
    // Sixteen full generations are 1 + 2 + 4 + ... + 32768 = 65535 persons.
    constexpr uint32_t kPedigree = 65535;
    // Indexed by number, with slot 0 left empty. The vector is needed because the sort below
    // reorders the archive's own list, after which a position there no longer tells the number.
    std::vector<CPerson*> persons(kPersons + 1, nullptr);
    for (uint32_t i = 1; i <= kPersons; ++i) {
        CPerson* p = NewPerson();
        p->SetGivenNames(QStringLiteral("Förnamn%1*").arg(i % 977));
        p->SetSurnames(QStringLiteral("Efternamn%1").arg(i % 3011));
        // In the pedigree even numbers are fathers (0) and odd ones mothers (1). Above it the
        // persons come in threes of husband, wife and child: 65536 gets 0, 65537 gets 1 and 65538
        // gets 0.
        p->SetSex(i <= kPedigree ? int32_t(i % 2) : int32_t((i - kPedigree - 1) % 3 == 1));
        const int16_t year = int16_t(1600 + i % 300);
        p->GetEvents().Add(Dated(EventBirth, year, places.GetAt(i % 500)));
        p->GetEvents().Add(Dated(EventChristening, year, places.GetAt((i + 1) % 500)));
        if (i % 3 == 0)
            p->GetEvents().Add(Dated(EventDeath, int16_t(year + 60), places.GetAt((i + 7) % 500)));
        persons[i] = p;
        GetPersons()->Add(p);
    }
    GetPersons()->Sort(0, 1);
    // Takes numbers into the vector, not list positions, and enters each link in both the family
    // and the person. The child's number also picks the marriage year and place.
    auto addFamily = [&](uint32_t h, uint32_t w, uint32_t c) {
        CFamily* family = NewFamily();
        family->SetHusband(persons[h]);
        family->SetWife(persons[w]);
        persons[h]->AddFamily(family);
        persons[w]->AddFamily(family);
        family->GetEvents().Add(Dated(EventMarriage, int16_t(1620 + c % 280), places.GetAt(c % 500)));
        family->AddChild(persons[c]);
        persons[c]->SetFamilyAsChild(family);
        GetFamilies()->Add(family);
    };
    // Runs to k = 32767, whose parents are 65534 and 65535, and so makes 32,767 families.
    for (uint32_t k = 1; 2 * k + 1 <= kPedigree; ++k)
        addFamily(2 * k, 2 * k + 1, k);
    // The 7,233 families still wanted use persons 65536 to 87234; the rest stay without a family.
    // Nothing here checks i against the vector, so the constants must leave three persons for each
    // of these couples.
    for (uint32_t i = kPedigree + 1; GetFamilies()->GetCount() < kFamilies; i += 3)
        addFamily(i, i + 1, i + 2);
    SetIndexingMode(IndexingKekule);
    doc.SetMainPerson(persons[1], false);
    doc.SetCurrentPerson(nullptr, persons[1]);
    // The highest number used is 50 * 997 = 49850, inside the pedigree.
    for (uint32_t i = 1; i <= 50; ++i)
        GetBookmarks()->Add(persons[i * 997]);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform when the application object is built, so this must come before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Keeps the instance files of this run in the temporary folder; set before the document is
    // made.
    Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));
    const QString path = dir.filePath(QStringLiteral("Stor.ovl"));

    CDoc doc;
    doc.OnNewDocument();
    auto t0 = std::chrono::steady_clock::now();
    Build(doc);
    std::printf("build: %.3f s\n", Seconds(t0));

    auto t1 = std::chrono::steady_clock::now();
    if (!doc.DoSave(path))
        return 1;
    std::printf("save: %.3f s, %lld bytes\n", Seconds(t1), static_cast<long long>(QFileInfo(path).size()));

    auto t2 = std::chrono::steady_clock::now();
    // Empties the archive as a step of its own, so that discarding the built persons is timed
    // apart from the open.
    doc.OnNewDocument();
    std::printf("clear: %.3f s\n", Seconds(t2));

    auto t3 = std::chrono::steady_clock::now();
    if (!doc.OpenDocumentFile(path))
        return 1;
    std::printf("open: %.3f s, %u persons, %u families\n", Seconds(t3), GetPersons()->GetCount(),
                GetFamilies()->GetCount());

    // Counts the persons with a reference number after the open; it is printed but does not affect
    // the exit code.
    uint32_t numbered = 0;
    for (const CPerson* p : *GetPersons())
        numbered += p->GetReferenceNumber().isEmpty() ? 0 : 1;
    std::printf("ancestors numbered: %u\n", numbered);

    auto t4 = std::chrono::steady_clock::now();
    // Nothing has changed since the open, so the document is marked as modified by hand before it
    // is saved to its own file.
    doc.SetModifiedFlag(true);
    if (!doc.DoFileSave())
        return 1;
    std::printf("save over itself: %.3f s\n", Seconds(t4));
    // Succeeds only if the reopened archive holds as many persons and families as were built.
    return GetPersons()->GetCount() == kPersons && GetFamilies()->GetCount() == kFamilies ? 0 : 1;
}
