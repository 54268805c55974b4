/*
 * Checks the pointer collections of the model: how they are stored and read back, how they sort,
 * search and move elements, and how an archive discards its records. Streams come either from
 * Store or from hand-written bytes, and Load reads them under a version string that decides the
 * layout and whether repeated elements are kept. The collections hold plain pointers and do not
 * free them when they go out of scope, which is why many tests can add objects from the stack.
 * Loaded objects must therefore be freed explicitly, and an object reached from several slots or
 * collections only once.
 */
#include "ModelTestSupport.h"

#include "model/Collections.h"
#include "model/FamilyArchive.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryFile>

#include <memory>
#include <set>

using namespace Tolvhus;
using namespace ModelTest;

namespace {

CDate Exact(int16_t y, uint8_t m, uint8_t d)
{
    CDate date;
    date.SetExact(y, m, d);
    return date;
}

} // namespace

TEST(Collections, EmptyCollectionIsFourZeroBytes)
{
    CEvents events;
    const QByteArray bytes = Store([&](CArchive& ar) { events.Serialize(ar); });
    // The stream is just the 32-bit count; no class tag or other header is written for the
    // collection itself.
    EXPECT_EQ(bytes, QByteArray(4, '\0'));
    CEvents loaded;
    Load(bytes, QStringLiteral("4.0"), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetCount(), 0u);
}

TEST(Collections, SharedPlacesStayShared)
{
    auto place = std::make_unique<CPlace>();
    place->SetName(QStringLiteral("Uppsala"));
    CEvent a(EventBirth);
    CEvent b(EventDeath);
    a.SetPlace(place.get());
    b.SetPlace(place.get());
    CEvents events;
    events.Add(&a);
    events.Add(&b);
    CPlaces places;
    places.Add(place.get());
    const QByteArray bytes = Store([&](CArchive& ar) {
        events.Serialize(ar);
        places.Serialize(ar);
    });
    // The place is written in full inside the first event, and later slots refer back to it by
    // number. A second place object would not repeat the class name either, so it is the pointer
    // comparisons below that prove the sharing.
    EXPECT_EQ(bytes.count(QByteArray("CPlace")), 1);

    CEvents loadedEvents;
    CPlaces loadedPlaces;
    Load(bytes, QStringLiteral("4.0"), [&](CArchive& ar) {
        loadedEvents.Serialize(ar);
        loadedPlaces.Serialize(ar);
    });
    ASSERT_EQ(loadedEvents.GetCount(), 2u);
    ASSERT_EQ(loadedPlaces.GetCount(), 1u);
    EXPECT_EQ(loadedEvents[0]->GetPlace(), loadedPlaces[0]);
    EXPECT_EQ(loadedEvents[1]->GetPlace(), loadedPlaces[0]);
    EXPECT_EQ(loadedEvents[0]->GetNotePtr(), nullptr);
    EXPECT_EQ(loadedEvents[0]->GetCitationPtr(), nullptr);
    // Deleting the events leaves the place they share alive; the places collection then frees it,
    // once.
    loadedEvents.DeleteAll();
    loadedPlaces.DeleteAll();
}

TEST(Collections, RepeatedPlacesOfOldArchivesLoadOnce)
{
    // Three slots: a new place "A", a second place "B", and "A" again. From
    // "3.0" on every place carries a (null) note reference.
    auto bytes = [](bool withNotes) {
        const QByteArray note = withNotes ? QByteArray(2, '\0') : QByteArray();
        // After the count of three comes a new class with schema 1 and a six-letter name, followed
        // by the first place. 0180 means another object of class 1, and 0200 refers back to object
        // 2. The class itself takes number 1, so object 2 is "A".
        return QByteArray::fromHex("03000000") + QByteArray::fromHex("FFFF01000600") + "CPlace"
               + WideText(QStringLiteral("A")) + note + QByteArray::fromHex("0180")
               + WideText(QStringLiteral("B")) + note + QByteArray::fromHex("0200");
    };
    for (const char* version : {"1.0", "3.0"}) {
        const bool old = QByteArray(version) == "1.0";
        CPlaces loaded;
        Load(bytes(!old), QString::fromLatin1(version), [&](CArchive& ar) { loaded.Serialize(ar); });
        // Under "1.0" the repeated slot is dropped and two places remain. Under "3.0" it is kept
        // as a second pointer to the first place.
        ASSERT_EQ(loaded.GetCount(), old ? 2u : 3u) << version;
        EXPECT_EQ(loaded[0]->GetName(), QStringLiteral("A"));
        EXPECT_EQ(loaded[1]->GetName(), QStringLiteral("B"));
        if (!old) {
            EXPECT_EQ(loaded[2], loaded[0]);
        }
        // Under "3.0" slots 0 and 2 hold the same pointer, so the set makes sure that each place
        // is deleted once.
        std::set<CPlace*> distinct(loaded.begin(), loaded.end());
        for (CPlace* p : distinct)
            delete p;
    }

    // Repeats and empty slots in any order: the first of each stays where it
    // was. Numbers: CPlace 1, A 2, B 3, C 4.
    const QByteArray mixed = QByteArray::fromHex("08000000") + QByteArray::fromHex("FFFF01000600") + "CPlace"
                             + WideText(QStringLiteral("A")) + QByteArray::fromHex("0180") + WideText(QStringLiteral("B"))
                             + QByteArray::fromHex("0200 0000") + QByteArray::fromHex("0180")
                             + WideText(QStringLiteral("C")) + QByteArray::fromHex("0300 0000 0200");
    CPlaces loaded;
    Load(mixed, QStringLiteral("2.0"), [&](CArchive& ar) { loaded.Serialize(ar); });
    QStringList names;
    for (CPlace* p : loaded)
        names.append(p ? p->GetName() : QStringLiteral("-"));
    // The eight slots read A, B, A, empty, C, B, empty, A. Only the first of each is kept, and the
    // empty slot counts as a value like the others: the one in slot 3 moves to index 2 and the
    // later one disappears.
    EXPECT_EQ(names, QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("-"), QStringLiteral("C")}));
    loaded.DeleteAll();
}

TEST(Collections, CollectionsPastTheFirstReservationReadEveryElement)
{
    // A count just past the slots reserved at once: empty slots, then two
    // places. The array grows by doubling from there, not a slot at a time.
    const uint32_t n = kMaxReservedSlots + 3;
    QByteArray bytes;
    bytes.reserve(qsizetype(n) * 2 + 64);
    bytes += Store([&](CArchive& ar) { ar << n; });
    // Each empty slot is a null reference of two bytes. They fill all but the last two slots, so
    // both places lie at the very end, past the first reservation.
    bytes += QByteArray(qsizetype(n - 2) * 2, '\0');
    bytes += QByteArray::fromHex("FFFF01000600") + "CPlace" + WideText(QStringLiteral("Näst sista"))
             + QByteArray::fromHex("0180") + WideText(QStringLiteral("Sista"));
    CPlaces loaded;
    // Unlike "2.0" in the test above, "2.2" keeps repeated slots, so all the empty ones remain and
    // the count is still n. It is also older than "3.0", so no note reference follows the names.
    Load(bytes, QStringLiteral("2.2"), [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetCount(), n);
    EXPECT_EQ(loaded[n - 3], nullptr);
    ASSERT_NE(loaded[n - 2], nullptr);
    ASSERT_NE(loaded[n - 1], nullptr);
    EXPECT_EQ(loaded[n - 2]->GetName(), QStringLiteral("Näst sista"));
    EXPECT_EQ(loaded[n - 1]->GetName(), QStringLiteral("Sista"));
    // Only three slots are needed beyond the first reservation, so a capacity of twice its size
    // shows that the array doubled.
    EXPECT_GE(loaded.GetCapacity(), 2 * kMaxReservedSlots);
    loaded.DeleteAll();
}

TEST(Collections, DamagedCountDoesNotReserveMemory)
{
    // A count of four billion elements with ten bytes behind it, in memory
    // and in a file: no more room than five null references take.
    const QByteArray bytes = QByteArray::fromHex("FFFFFFFF") + QByteArray(10, '\x7F');
    CEvents events;
    EXPECT_THROW(Load(bytes, QStringLiteral("4.0"), [&](CArchive& ar) { events.Serialize(ar); }),
                 CArchiveException);
    // Ten bytes hold at most five references of two bytes each, so the bytes left in the stream
    // limit the reservation, not the stored count.
    EXPECT_LE(events.GetCapacity(), 5u);

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    ASSERT_EQ(file.write(bytes), bytes.size());
    // Writing left the position at the end of the file; without going back, the archive would find
    // no count to read.
    ASSERT_TRUE(file.seek(0));
    // Load sets the version from its argument. This archive is opened directly, so the version has
    // to be set here.
    VersionScope scope(QStringLiteral("4.0"));
    CEvents fromFile;
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(fromFile.Serialize(ar), CArchiveException);
    EXPECT_LE(fromFile.GetCapacity(), 5u);
}

TEST(Collections, EventsByDateAndLatest)
{
    CEvent christening(EventChristening);
    CEvent birth(EventBirth);
    christening.SetDate(Exact(1850, 5, 1));
    birth.SetDate(Exact(1850, 5, 1));
    CEvents events;
    events.Add(&christening);
    events.Add(&birth);
    // Both events have the same day and the christening was added first, so only their types can
    // put the birth in front.
    events.SortByDate();
    EXPECT_EQ(events[0], &birth);

    CEvent after(EventResidence);
    CDate afterDate;
    afterDate.SetAfter(1900, 1, 1);
    after.SetDate(afterDate);
    CEvent later(EventDeath);
    later.SetDate(Exact(1890, 1, 1));
    CEvent same(EventBurial);
    same.SetDate(Exact(1890, 1, 1));
    events.Add(&after);
    events.Add(&later);
    events.Add(&same);
    // The event dated after 1900 is passed over although its year is the highest, since such a
    // date has no fixed day. Death and burial share a day in 1890, and the one that stands first
    // in the list is returned.
    EXPECT_EQ(events.FindLatestEvent(), &later);

    CEvents undated;
    CEvent none(EventDeath);
    undated.Add(&none);
    EXPECT_EQ(undated.FindLatestEvent(), nullptr);
}

TEST(Collections, FindSortAndMove)
{
    CPlace uppsala;
    uppsala.SetName(QStringLiteral("Uppsala"));
    CPlace noName;
    CPlace arboga;
    arboga.SetName(QStringLiteral("Arboga"));
    CPlace orebro;
    orebro.SetName(QStringLiteral("Örebro"));
    CPlaces places;
    for (CPlace* p : {&uppsala, &noName, &orebro, &arboga})
        places.Add(p);
    EXPECT_EQ(places.FindByName(QStringLiteral("Uppsala")), &uppsala);
    EXPECT_EQ(places.FindByName(QStringLiteral("uppsala")), nullptr);
    places.Sort();
    EXPECT_EQ(places[0], &arboga);
    EXPECT_EQ(places[1], &uppsala);
    EXPECT_EQ(places[2], &orebro); // Ö after U in Swedish order
    // A place without a name goes last, not first as an empty text would in a plain comparison.
    EXPECT_EQ(places[3], &noName);

    CMultimedia a, b, c;
    CMultimedias list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    EXPECT_EQ(list.MoveUp(&a), 0);
    EXPECT_EQ(list[0], &a);
    EXPECT_EQ(list.MoveDown(&c), 2);
    EXPECT_EQ(list[2], &c);
    // The result is the index before the move: c was at 2 and now stands at 1. An element already
    // at the end stays put and gives its own index, and one that is not in the list gives the
    // count, here 3.
    EXPECT_EQ(list.MoveUp(&c), 2);
    EXPECT_EQ(list[1], &c);
    CMultimedia absent;
    EXPECT_EQ(list.MoveDown(&absent), 3);
    CMultimedias shared;
    // Assignment copies the pointers, not the objects, so both lists now name the same c.
    shared = list;
    EXPECT_EQ(shared.GetCount(), 3u);
    EXPECT_EQ(shared[1], &c);
}

namespace {

// A place and a source that report their own deletion.
struct TrackedPlace : CPlace {
    explicit TrackedPlace(std::set<QString>& gone, const QString& name) : m_gone(gone) { SetName(name); }
    // This body runs before the base class is destroyed, so the name can still be read.
    ~TrackedPlace() override { m_gone.insert(GetName()); }
    std::set<QString>& m_gone;
};

struct TrackedSource : CSource {
    explicit TrackedSource(std::set<QString>& gone, const QString& name) : m_gone(gone) { SetName(name); }
    ~TrackedSource() override { m_gone.insert(GetName()); }
    std::set<QString>& m_gone;
};

// The archive frees a place or source it discards, and only that one; one it
// does not list stays the caller's.
template <typename Record, typename Tracked>
void CheckDiscardFrees(CPointerArray<Record>& (*listOf)(FamilyArchive&),
                       void (FamilyArchive::*discard)(Record*))
{
    // Declared first so that it is destroyed last: the records still alive at the end write their
    // names into it from their destructors.
    std::set<QString> gone;
    FamilyArchive archive;
    Record* added[3] = {};
    int i = 0;
    for (const char* name : {"a", "b", "c"})
        added[i++] = archive.put(std::unique_ptr<Record>(new Tracked(gone, QString::fromLatin1(name))));
    // This record stays owned here. If the archive freed it, it would be deleted a second time
    // when the test ends.
    std::unique_ptr<Record> outside(new Tracked(gone, QStringLiteral("x")));

    (archive.*discard)(outside.get());
    (archive.*discard)(nullptr);
    EXPECT_TRUE(gone.empty());
    ASSERT_EQ(listOf(archive).GetCount(), 3u);

    (archive.*discard)(added[1]);
    // Taking out the middle record shows that the two others are neither freed nor reordered.
    EXPECT_EQ(gone, std::set<QString>{QStringLiteral("b")});
    ASSERT_EQ(listOf(archive).GetCount(), 2u);
    EXPECT_EQ(listOf(archive)[0]->GetName(), QStringLiteral("a"));
    EXPECT_EQ(listOf(archive)[1]->GetName(), QStringLiteral("c"));

    (archive.*discard)(added[2]);
    (archive.*discard)(added[0]);
    EXPECT_EQ(gone.size(), 3u);
    EXPECT_TRUE(listOf(archive).IsEmpty());
}

} // namespace

TEST(Collections, TheArchiveTakesOutAndFreesPlacesAndSources)
{
    // The template arguments are written out, so the parameter type is a fixed function pointer
    // and the lambda, which captures nothing, can convert to it.
    CheckDiscardFrees<CPlace, TrackedPlace>([](FamilyArchive& a) -> CPointerArray<CPlace>& { return a.Places(); },
                                            &FamilyArchive::DiscardPlace);
    CheckDiscardFrees<CSource, TrackedSource>([](FamilyArchive& a) -> CPointerArray<CSource>& { return a.Sources(); },
                                              &FamilyArchive::DiscardSource);
}
