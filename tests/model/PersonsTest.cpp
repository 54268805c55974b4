/*
 * Checks the list of persons: sorting, inserting, searching, merging, marking and storing. Sort
 * builds a text key for a person by the chosen kind, ending in the identity, and compares keys
 * without regard to case. The list remembers the kind and order it was last sorted by, and
 * InsertSorted, Resort and AddAndResort go by them, so a test sorts first and adds afterwards. The
 * lists hold pointers to persons that are mostly owned by a TestArchive, and sorting by name drops
 * repeated persons while other kinds keep them.
 */
#include "ModelTestSupport.h"
#include "PersonTestSupport.h"

#include "model/Event.h"
#include "model/Family.h"
#include "model/PersonIdentification.h"
#include "platform/Collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Tolvhus;
using namespace ModelTest;

namespace {

// Dates the event on 1 January, so that two events of the same year have equal dates.
void AddDated(CPerson* p, int32_t type, int16_t year)
{
    CEvent* e = NewEvent(type);
    e->GetDate().SetExact(year, 1, 1);
    p->GetEvents().Add(e);
}

// Copies the slots as they stand, repeats and empty ones included, so that a comparison sees the
// exact contents and not just the order.
std::vector<CPerson*> Order(const CPersons& persons)
{
    return std::vector<CPerson*>(persons.begin(), persons.end());
}

TEST(Persons, SortKindsAscendingAndDescending)
{
    IdentificationScope id(CPersonIdentification::SurnameFirst, CPersonIdentification::NoDates);
    TestArchive a;
    CPerson* bo = a.Person(u"Bo"_qs, CPerson::Man, u"Ek"_qs);
    CPerson* ada = a.Person(u"Ada"_qs, CPerson::Woman, u"Ek"_qs);
    CPerson* cilla = a.Person(u"Cilla"_qs, CPerson::Woman, u"Al"_qs);
    // By name his key is a bare comma, which sorts before the letters and puts him first. In kinds
    // 2 and 3 a missing value is "b" against the "a" before a present one, which puts him last.
    CPerson* nameless = a.Person(QString(), CPerson::Man, QString());
    AddDated(bo, EventBirth, 1900);
    AddDated(ada, EventChristening, 1890);
    AddDated(cilla, EventBirth, 1910);

    struct Case {
        int32_t kind;
        int32_t order;
        std::vector<CPerson*> expected;
    };
    const Case cases[] = {
        {1, 0, {nameless, cilla, ada, bo}},   // ",", "Al,Cilla", "Ek,Ada", "Ek,Bo"
        {1, 1, {bo, ada, cilla, nameless}},
        {2, 0, {ada, bo, cilla, nameless}},   // missing given names last
        {3, 0, {cilla, bo, ada, nameless}},   // same surname: the identity decides
        {5, 0, {bo, cilla, ada, nameless}},   // no birth: last
        {6, 0, {ada, bo, cilla, nameless}},   // the christening stands in
        {16, 0, {bo, nameless, ada, cilla}},
    };
    // The same list is sorted again and again, so a case starts from the order the one before it
    // left; the result must not depend on that.
    for (const Case& k : cases) {
        a.persons.Sort(k.order, k.kind);
        EXPECT_EQ(a.persons.GetSortKind(), k.kind);
        EXPECT_EQ(a.persons.GetSortOrder(), k.order);
        EXPECT_EQ(Order(a.persons), k.expected) << "kind " << k.kind << " order " << k.order;
    }
    // The identities break ties in the order the persons were made.
    a.persons.Sort(0, 3);
    EXPECT_EQ(a.persons.GetAt(1), bo);
}

TEST(Persons, SortKeysArePaddedAndEndInTheIdentity)
{
    IdentificationScope id(CPersonIdentification::GivenNamesFirst, CPersonIdentification::LifeYears);
    CPerson p(true);
    p.SetGivenNames(u"Greta-Lena*"_qs);
    p.SetSurnames(u"Holm"_qs);
    AddDated(&p, EventBirth, 1850);
    AddDated(&p, EventDeath, 1920);
    const QString identity = FormatIdentity(p.GetIdentity());
    EXPECT_EQ(p.GetSortKey(1), u"Greta Lena Holm AB18501920"_qs.leftJustified(50, u' ') + identity);
    EXPECT_EQ(p.GetSortKey(16), u"A"_qs.leftJustified(50, u' ') + identity);
    // Kinds 0 and 23 lie outside 1 to 22. They leave the 50 places blank, and the identity alone
    // decides the order.
    EXPECT_EQ(p.GetSortKey(0), QString(50, u' ') + identity);
    EXPECT_EQ(p.GetSortKey(23), QString(50, u' ') + identity);
    // The 100 characters are the "A" of kind 16 and the blank field of kind 0; the missing title
    // then gives "b" in a third field of 50.
    EXPECT_EQ(p.GetSortKey3(16, 0, 14), u"A"_qs.leftJustified(100, u' ') + u"b"_qs.leftJustified(50, u' ') + identity);
    {
        // Ends at the closing brace, which brings the order with given names first back. The last
        // check of this test needs it.
        IdentificationScope surnameFirst(CPersonIdentification::SurnameFirst, CPersonIdentification::LifeYears);
        EXPECT_TRUE(p.GetSortKey(1).startsWith(u"Holm,Greta Lena AB"_qs));
    }
    CPerson old(true);
    old.SetGivenNames(u"Gaius"_qs);
    AddDated(&old, EventBirth, -50);
    EXPECT_TRUE(old.GetSortKey(1).startsWith(u"Gaius  AA  50   0"_qs)) << old.GetSortKey(1).toStdString();
}

TEST(Persons, SortingByNameDropsARepeatedPersonOtherKindsKeepIt)
{
    TestArchive a;
    CPerson* x = a.Man(u"X"_qs);
    CPerson* y = a.Man(u"Y"_qs);
    CPersons list;
    list.Add(y);
    list.Add(x);
    list.Add(y);
    list.Add(y, false);
    // The first three calls take a repeat, so y is listed twice; with false as second argument y
    // is refused because it is there already.
    EXPECT_EQ(list.GetCount(), 3u) << "no duplicate when not allowed";
    // A copy of the slots with the same persons in them, taken before the sorts, so that both
    // kinds start from the same three entries.
    CPersons byBirth = list;
    byBirth.Sort(0, 6);
    EXPECT_EQ(byBirth.GetCount(), 3u);
    // Without dates the identities decide: x was made first.
    EXPECT_EQ(byBirth.GetAt(0), x);
    EXPECT_EQ(byBirth.GetAt(1), y);
    EXPECT_EQ(byBirth.GetAt(2), y) << "the repeat stays beside its person";
    // The two keys of y are equal to the last character and stand side by side after sorting, so
    // one of them goes and x, y remain.
    list.Sort(0, 1);
    EXPECT_EQ(Order(list), (std::vector<CPerson*>{x, y}));
}

TEST(Persons, PersonsWhoseKeysAreEqualUpToANullAreNoRepeats)
{
    // Keys compare only up to a null unit: a name with one makes the keys of
    // two persons equal, the identity after it unseen. Only the same person
    // listed twice is a repeat, however the persons of equal keys interleave.
    TestArchive a;
    // Whatever follows the null in the surname is not compared, so the x and y added below do not
    // tell the two persons apart.
    const QString nul = QStringLiteral("Ek") + QChar(0);
    CPerson* x = a.Person(u"Bo"_qs, CPerson::Man, nul + u"x"_qs);
    CPerson* y = a.Person(u"Bo"_qs, CPerson::Man, nul + u"y"_qs);
    CPerson* z = a.Man(u"Z"_qs);
    // The rest of the test shows nothing unless the two keys compare as equal, so it stops here if
    // they do not.
    ASSERT_EQ(Platform::WcsIColl(reinterpret_cast<const char16_t*>(x->GetSortKey(1).utf16()),
                                 reinterpret_cast<const char16_t*>(y->GetSortKey(1).utf16())),
              0);
    // Orders by address, which makes the comparison one of contents: with equal keys the order of
    // x and y is not laid down.
    auto sorted = [](std::vector<CPerson*> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // In y, x, y, z, x no repeat stands beside its person, and with equal keys sorting need not
    // bring them together. By name three persons must remain, by birth all five slots.
    for (const std::vector<CPerson*>& list : {std::vector<CPerson*>{x, y}, std::vector<CPerson*>{y, x, y, z, x}}) {
        CPersons byName;
        for (CPerson* p : list)
            byName.Add(p, true);
        // Taken before the sort by name, which would already have dropped the repeats.
        CPersons byBirth = byName;
        byName.Sort(0, 1);
        std::vector<CPerson*> once = sorted(list);
        once.erase(std::unique(once.begin(), once.end()), once.end());
        EXPECT_EQ(sorted(Order(byName)), once) << "by the name each person once";
        byBirth.Sort(0, 6);
        EXPECT_EQ(sorted(Order(byBirth)), sorted(list)) << "other kinds keep every slot";
    }
}

TEST(Persons, ListsAlreadyInOrderSortAsAnyOther)
{
    // Lists that are in order but for a repeat or an empty slot, and lists
    // in order either way, as an archive or a sorted view hands them over.
    TestArchive a;
    CPerson* x = a.Man(u"X"_qs);
    CPerson* y = a.Man(u"Y"_qs);
    CPerson* z = a.Man(u"Z"_qs);
    struct Case {
        std::vector<CPerson*> list;
        int32_t order;
        int32_t kind;
        std::vector<CPerson*> expected;
    };
    // All three have the same surname, so the given names decide by name. They have no dates, so
    // by birth the identities decide, which is the order they were made in. In the last case a
    // list in falling order holds a repeat: turning it round is not enough, one y has to go as
    // well.
    const Case cases[] = {
        {{x, y, z}, 0, 1, {x, y, z}},
        {{z, y, x}, 1, 1, {z, y, x}},
        {{x, y, z}, 1, 1, {z, y, x}},
        {{x, y, y, z}, 0, 1, {x, y, z}},      // the name drops the repeat
        {{x, y, y, z}, 0, 6, {x, y, y, z}},   // other kinds keep it
        {{x, nullptr, y, z}, 0, 1, {x, y, z}}, // empty slots go
        {{x, z, y}, 0, 1, {x, y, z}},
        {{z, y, x}, 0, 1, {x, y, z}}, // in order the other way
        {{y, z, x}, 0, 1, {x, y, z}}, // in order but for the last
        {{y, x, z}, 1, 1, {z, y, x}},
        {{z, y, y}, 0, 1, {y, z}},
    };
    for (const Case& k : cases) {
        CPersons list;
        for (CPerson* p : k.list)
            list.Add(p, true);
        list.Sort(k.order, k.kind);
        EXPECT_EQ(Order(list), k.expected) << "order " << k.order << " kind " << k.kind;
        // The order and kind asked for are remembered even when the list was in order already and
        // nothing had to move.
        EXPECT_EQ(list.GetSortOrder(), k.order);
        EXPECT_EQ(list.GetSortKind(), k.kind);
    }
}

TEST(Persons, ShortListsSortAsLongOnes)
{
    // A short list makes each key once; a long one checks its order two keys
    // at a time first. Lengthened by persons born later than all others, a
    // short list must keep the order of its own persons: equal dates (the
    // identity decides), missing ones, the christening standing in, repeats,
    // empty slots, either order, by birth and by name.
    TestArchive a;
    CPerson* born1900 = a.Man(u"Ada"_qs);
    AddDated(born1900, EventBirth, 1900);
    // The same year and a name that differs in case only, so both sorts come down to the identity.
    CPerson* alsoBorn1900 = a.Woman(u"ada"_qs);
    AddDated(alsoBorn1900, EventBirth, 1900);
    CPerson* christened1890 = a.Man(u"Åke"_qs);
    AddDated(christened1890, EventChristening, 1890);
    CPerson* undated = a.Woman(u"Ärla"_qs);
    CPerson* alsoUndated = a.Man(u"Ada"_qs);
    CPerson* born1850 = a.Woman(u"Öna"_qs);
    AddDated(born1850, EventBirth, 1850);
    // A christening counts only where the birth is missing: she sorts under 1850, not 1950.
    AddDated(born1850, EventChristening, 1950);
    std::vector<CPerson*> later;
    // The births run from 2200 down to 2131, all after those of the other persons, and are added
    // latest first, so the long list has to be sorted. The number has to be large enough to take
    // even the empty list beyond what counts as short.
    for (int i = 0; i < 70; ++i) {
        later.push_back(a.Man(QStringLiteral("Zed%1").arg(i)));
        AddDated(later.back(), EventBirth, int16_t(2200 - i));
    }
    const std::vector<std::vector<CPerson*>> lists = {
        {},
        {nullptr},
        {born1900},
        {born1900, alsoBorn1900},
        {alsoBorn1900, born1900},
        {undated, alsoUndated},
        {born1900, nullptr},
        {born1850, christened1890, born1900},
        {undated, born1900, christened1890, alsoBorn1900, alsoUndated, born1850},
        {born1900, christened1890, born1900, nullptr, alsoBorn1900, born1900},
    };
    for (const int32_t kind : {int32_t(SortByBirthOrChristeningDate), int32_t(SortByName)}) {
        for (const int32_t order : {0, 1}) {
            for (size_t i = 0; i < lists.size(); ++i) {
                CPersons small, large;
                for (CPerson* p : lists[i]) {
                    small.Add(p);
                    large.Add(p);
                }
                for (CPerson* p : later)
                    large.Add(p);
                small.Sort(order, kind);
                large.Sort(order, kind);
                // Taking the later persons out leaves the rest in the order they had in the long
                // list, which is what the short list is compared with.
                std::vector<CPerson*> own = Order(large);
                own.erase(std::remove_if(own.begin(), own.end(),
                                         [&](CPerson* p) {
                                             return std::find(later.begin(), later.end(), p) != later.end();
                                         }),
                          own.end());
                EXPECT_EQ(Order(small), own) << "kind " << kind << " order " << order << " list " << i;
                EXPECT_EQ(small.GetSortKind(), kind);
                EXPECT_EQ(small.GetSortOrder(), order);
            }
        }
    }
}

TEST(Persons, SortedChildrenRememberHowTheyAreSorted)
{
    // Every family's children are sorted by birth, however many there are:
    // later insertions go by that kind.
    TestArchive a;
    CPerson* older = a.Man(u"Bo"_qs);
    AddDated(older, EventBirth, 1900);
    CPerson* younger = a.Woman(u"Ada"_qs);
    AddDated(younger, EventBirth, 1910);
    CPerson* middle = a.Woman(u"Cilla"_qs);
    AddDated(middle, EventChristening, 1905);
    // No child, one, two and an empty slot: the sizes for which sorting has little or nothing to
    // do, yet the kind must be remembered. The man is husband and child at once in one family,
    // which does not matter here since just the lists of children are looked at.
    CFamily* none = a.Family(older, nullptr);
    CFamily* one = a.Family(older, nullptr, {younger});
    CFamily* two = a.Family(older, nullptr, {younger, older});
    CFamily* emptySlot = a.Family(older, nullptr);
    emptySlot->GetChildren().Add(nullptr);
    for (CFamily* family : {none, one, two, emptySlot}) {
        // Puts the lists in another kind and order first. Without this, SortChildren could skip
        // the short ones and the check would not show that the kind was set.
        family->GetChildren().Sort(1, SortByName);
        family->SortChildren();
        EXPECT_EQ(family->GetChildren().GetSortKind(), SortByBirthOrChristeningDate);
        EXPECT_EQ(family->GetChildren().GetSortOrder(), 0);
    }
    EXPECT_EQ(none->GetChildren().GetCount(), 0u);
    EXPECT_EQ(emptySlot->GetChildren().GetCount(), 0u) << "the empty slot goes";
    EXPECT_EQ(Order(one->GetChildren()), (std::vector<CPerson*>{younger}));
    EXPECT_EQ(Order(two->GetChildren()), (std::vector<CPerson*>{older, younger}));
    // Her christening in 1905 stands in for the birth: between 1900 and 1910 in this family,
    // before the one child born in 1910 in the other.
    EXPECT_EQ(two->GetChildren().InsertSorted(middle), 1);
    EXPECT_EQ(one->GetChildren().InsertSorted(middle), 0);
}

TEST(Persons, InsertSortedAndFindInsertPosition)
{
    TestArchive a;
    CPersons list;
    CPerson* bo = a.Person(u"Bo"_qs, 0, u"Ek"_qs);
    EXPECT_EQ(list.InsertSorted(nullptr), 0);
    EXPECT_EQ(list.InsertSorted(bo), 0) << "into an empty list";
    // Gives the list its kind, by surname. The insertions that follow find their places by it: Ok
    // goes after Ek, and Al before both.
    list.Sort(0, 3);
    CPerson* al = a.Person(u"Ulf"_qs, 0, u"Al"_qs);
    CPerson* ok = a.Person(u"Ola"_qs, 0, u"Ok"_qs);
    EXPECT_EQ(list.InsertSorted(ok), 1);
    EXPECT_EQ(list.InsertSorted(al), 0);
    EXPECT_EQ(Order(list), (std::vector<CPerson*>{al, bo, ok}));
    // An equal key goes before the person that has it.
    EXPECT_EQ(list.FindInsertPosition(bo->GetSortKey(3), 0, 2), 1);
    // The last two arguments are the first and last slot to look in, the last one included. A key
    // above all three gives 3, one past the end, which is where the person would be added.
    EXPECT_EQ(list.FindInsertPosition(u"zzz"_qs, 0, 2), 3);
    EXPECT_EQ(list.FindInsertPosition(u"x"_qs, 2, 1), 2) << "last below first";
    EXPECT_EQ(list.FindInsertPosition(u"x"_qs, 5, 7), 0) << "slots that are missing";
    for (int i = 0; i < 40; ++i) {
        // 17 and 40 have no common factor, so the numbers 0 to 39 come up once each but out of
        // order: 0, 17, 34, 11 and so on. Two digits with leading zeros make the text order the
        // same as the number order.
        CPerson* p = a.Person(u"P"_qs, 0, QStringLiteral("N%1").arg((i * 17) % 40, 2, 10, QChar(u'0')));
        list.InsertSorted(p);
    }
    // Inserting one by one has to give the same order as sorting the whole list, so a copy is
    // sorted to compare with.
    CPersons sorted = list;
    sorted.Sort(0, 3);
    EXPECT_EQ(Order(list), Order(sorted));
}

TEST(Persons, FindByNamePrefix)
{
    IdentificationScope id(CPersonIdentification::SurnameFirst, CPersonIdentification::LifeYears);
    TestArchive a;
    a.Person(u"Axel*"_qs, 0, u"Dal"_qs);
    a.Person(u"Bo"_qs, 0, u"Dahl"_qs);
    a.Person(u"Cay"_qs, 0, u"Dal"_qs);
    int64_t index = -1;
    // The list is not sorted, so the slots are as made: "Dal, Axel", "Dahl, Bo", "Dal, Cay". The
    // start of 2 is passed over for a single character, and slot 0 matches.
    EXPECT_TRUE(a.persons.FindByNamePrefix(u"d"_qs, 2, index));
    EXPECT_EQ(index, 0) << "one character searches from the top";
    // From slot 1 on, "Dahl" does not begin with "dal", so Cay in slot 2 is the first match. Case
    // makes no difference.
    EXPECT_TRUE(a.persons.FindByNamePrefix(u"dal"_qs, 1, index));
    EXPECT_EQ(index, 2) << "longer texts search from the start";
    EXPECT_TRUE(a.persons.FindByNamePrefix(u"DAL, AXEL"_qs, 0, index));
    EXPECT_EQ(index, 0);
    // Only Axel in slot 0 would match, and he lies before the start. The search does not go round
    // to the top, and the index becomes the count, 3.
    EXPECT_FALSE(a.persons.FindByNamePrefix(u"Dal, A"_qs, 1, index));
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(a.persons.FindByNamePrefix(u"Dah"_qs, 7, index)) << "a start beyond the end starts at 0";
    EXPECT_EQ(index, 1);
    EXPECT_EQ(a.persons.GetAt(0)->GetNamePrefix(3), u"Dal"_qs);
    EXPECT_EQ(a.persons.GetAt(0)->GetNamePrefix(100), QString());
    IdentificationScope givenFirst(CPersonIdentification::GivenNamesFirst, CPersonIdentification::LifeYears);
    EXPECT_EQ(a.persons.GetAt(0)->GetNamePrefix(3), u"Axe"_qs);
    EXPECT_EQ(a.persons.GetAt(0)->GetNamePrefix(6), u"Axel D"_qs);
}

TEST(Persons, MarksAppendMoveAndCapacity)
{
    TestArchive a;
    CPerson* p = a.Man(u"P"_qs);
    CPerson* q = a.Man(u"Q"_qs);
    p->SetMark(CPerson::MarkExport);
    // Clears both marks although q has neither of them and p just one.
    a.persons.SetMarks(CPerson::MarkExport | CPerson::MarkReport, false);
    EXPECT_EQ(p->GetMarks(), 0u);
    a.persons.SetMarks(CPerson::MarkReport, true);
    EXPECT_EQ(q->GetMarks(), uint32_t(CPerson::MarkReport));

    CPersons empty;
    CPersons target;
    target.Append(0, empty);
    EXPECT_EQ(target.GetCount(), 0u);
    // An empty list takes on the kind and order too, so there is something for the append to keep
    // and for the move to hand over.
    target.Sort(1, 16);
    target.Append(1, a.persons);
    EXPECT_EQ(target.GetCount(), 2u);
    EXPECT_EQ(target.GetSortOrder(), 1);
    CPersons moved;
    // The sort kind goes along with the persons. The source is left without slots and without
    // capacity, so its storage has gone as well.
    moved.MoveFrom(target);
    EXPECT_EQ(moved.GetCount(), 2u);
    EXPECT_EQ(moved.GetSortKind(), 16);
    EXPECT_EQ(target.GetCount(), 0u);
    EXPECT_EQ(target.GetCapacity(), 0u);
    // Moving a list into itself has to change nothing; emptying the source afterwards would lose
    // the persons.
    moved.MoveFrom(moved);
    EXPECT_EQ(moved.GetCount(), 2u);

    // The capacity is room set aside and not a count: the new list is still empty. The caller owns
    // it.
    std::unique_ptr<CPersons> sized(NewPersonsWithCapacity(256));
    EXPECT_EQ(sized->GetCapacity(), 256u);
    EXPECT_EQ(sized->GetCount(), 0u);
}

TEST(Persons, SerializeWritesCountAndReferencesOnly)
{
    TestArchive a;
    a.Man(u"A"_qs);
    a.Woman(u"B"_qs);
    a.Man(u"C"_qs);
    // Sets a kind and order other than those of a new list, so that the zeros read after loading
    // show that neither is stored.
    a.persons.Sort(1, 16);
    const QByteArray bytes = Store([&](CArchive& ar) { a.persons.Serialize(ar); });
    // The count comes first, in four bytes with the lowest first: 3 is 03 00 00 00.
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("03000000"));
    CPersons loaded;
    Load(bytes, u"4.0"_qs, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetCount(), 3u);
    EXPECT_EQ(loaded.GetSortKind(), 0);
    EXPECT_EQ(loaded.GetSortOrder(), 0);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(loaded.GetAt(i)->GetGivenNames(), a.persons.GetAt(i)->GetGivenNames());
    // Loading made new persons that the test archive does not know and will not free, so they are
    // deleted through the list.
    loaded.DeleteAll();
    // An empty list is stored as its count alone, four zero bytes.
    const QByteArray none = Store([&](CArchive& ar) { CPersons().Serialize(ar); });
    EXPECT_EQ(none, QByteArray(4, '\0'));
}

} // namespace

TEST(Persons, RemoveReportsWhereThePersonWas)
{
    TestArchive a;
    CPerson* bo = a.Person(u"Bo"_qs, CPerson::Man, u"Ek"_qs);
    CPerson* eva = a.Person(u"Eva"_qs, CPerson::Woman, u"Ek"_qs);
    CPerson* per = a.Person(u"Per"_qs, CPerson::Man, u"Ek"_qs);
    CPersons persons;
    // Listed twice so that removing her shows which slot goes: she stands in 1 and 3, and after
    // the removal the later slot has moved down to 2.
    for (CPerson* p : {bo, eva, per, eva})
        persons.Add(p);
    int64_t index = -1;
    // The first of two slots goes; the later ones move down.
    EXPECT_TRUE(persons.Remove(eva, &index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Order(persons), std::vector<CPerson*>({bo, per, eva}));
    // An absent person: false and 0, nothing changes.
    persons.RemoveAt(0);
    // Set to -1 again so that the 0 below must have been written by Remove.
    index = -1;
    EXPECT_FALSE(persons.Remove(bo, &index));
    EXPECT_EQ(index, 0);
    // An index at or beyond the count does nothing.
    persons.RemoveAt(2);
    // Two persons are left, so 2 was the first index past the end; a negative index is ignored in
    // the same way.
    persons.RemoveAt(-1);
    EXPECT_EQ(Order(persons), std::vector<CPerson*>({per, eva}));
}

TEST(Persons, WalkMarksHoldOnlyForTheirWalk)
{
    TestArchive a;
    CPerson* p = a.Man(u"P"_qs);
    CPerson* q = a.Man(u"Q"_qs);
    p->SetMark(CPerson::MarkReport);
    // Returns a number that stands for this walk. Marks are set and read under it, so a new walk
    // need not go over the persons to clear them.
    const uint32_t first = a.persons.BeginWalk();
    EXPECT_EQ(p->GetWalkMarks(first), 0u);
    p->SetWalkMark(first, 0x5);
    p->ClearWalkMark(first, 0x1);
    q->SetWalkMark(first, 0x2);
    // 0x5 without 0x1 leaves 0x4: clearing takes away the bits given and no others.
    EXPECT_EQ(p->GetWalkMarks(first), 0x4u);
    EXPECT_TRUE(q->HasWalkMark(first, 0x2));
    EXPECT_EQ(p->GetMarks(), uint32_t(CPerson::MarkReport)) << "the transient marks are apart";

    // The next walk starts without marks, though nobody cleared them.
    const uint32_t second = a.persons.BeginWalk();
    EXPECT_NE(second, first);
    EXPECT_EQ(p->GetWalkMarks(second), 0u);
    EXPECT_FALSE(q->HasWalkMark(second, 0x2));
    // Clearing a bit under the second number is enough to tie the person to that walk, though no
    // mark was set in it. The 0x2 from the first walk is lost.
    q->ClearWalkMark(second, 0x1);
    EXPECT_EQ(q->GetWalkMarks(first), 0u) << "a person holds the marks of one walk";
    // Drops the marks whichever walk they belong to; until now p had not been written to under the
    // second number.
    p->ForgetWalks();
    EXPECT_EQ(p->GetWalkMarks(first), 0u);
}

TEST(Persons, LongListsAreCheckedInPartsAndSortedWhenAnyPartIsOutOfOrder)
{
    // Long lists are checked for order in parts side by side; each part
    // must be in order, the same way, and so must the neighbours where the
    // parts meet.
    constexpr int kCount = 100001;
    // These persons belong to this vector and not to a test archive. The lists further down hold
    // bare pointers to them.
    std::vector<std::unique_ptr<CPerson>> owned;
    std::vector<CPerson*> made;
    for (int i = 0; i < kCount; ++i) {
        owned.emplace_back(NewPerson());
        owned.back()->SetGivenNames(u"Bo"_qs);
        // Six digits with leading zeros are enough for the highest number, 100000, so the text
        // order is the order of making. That makes the vector of pointers the expected result for
        // all cases.
        owned.back()->SetSurnames(QStringLiteral("N%1").arg(i, 6, 10, QChar(u'0')));
        made.push_back(owned.back().get());
    }
    auto halves = made;
    // The first half rises and the second falls. Both are in order taken alone, so a check that
    // did not compare the directions would take the list as sorted.
    std::reverse(halves.begin() + kCount / 2, halves.end());
    auto swapped = made;
    // One pair in the middle is the only fault in the order: 50001 stands before 50000. A check
    // that misses a single pair of neighbours would leave it so.
    std::swap(swapped[kCount / 2], swapped[kCount / 2 + 1]);
    auto reversed = made;
    std::reverse(reversed.begin(), reversed.end());
    const struct {
        const char* what;
        const std::vector<CPerson*>& list;
    } cases[] = {{"in order", made}, {"reversed", reversed}, {"two neighbours swapped", swapped},
                 {"the halves in order either way", halves}};
    for (const auto& c : cases) {
        CPersons list;
        for (CPerson* p : c.list)
            list.Add(p, true);
        list.Sort(0, 1);
        // Compares inside EXPECT_TRUE, so a failure reports the name of the case and not the
        // contents of the lists.
        EXPECT_TRUE(Order(list) == made) << c.what;
    }
}

TEST(Persons, AddAndResortGivesWhatAddingAndSortingGives)
{
    // The added persons are merged into a list in order, and the list is
    // sorted whole when it is not in order or a key is met on both sides.
    TestArchive a;
    CPerson* p[8];
    // The given names run from A to H, so by name the order of the persons is the order of their
    // indexes.
    for (int i = 0; i < 8; ++i)
        p[i] = a.Man(QString(QChar(u'A' + i)));
    const QString nul = QStringLiteral("Holm") + QChar(0);
    // As these two keys end for the comparison at the null, the merge meets equal keys on both
    // sides that belong to different persons.
    CPerson* twin1 = a.Person(u"Bo"_qs, CPerson::Man, nul + u"x"_qs);
    CPerson* twin2 = a.Person(u"Bo"_qs, CPerson::Man, nul + u"y"_qs);
    struct Case {
        const char* what;
        std::vector<CPerson*> listed;
        std::vector<CPerson*> added;
        int32_t order;
        int32_t kind;
    };
    // The first case merges B, D, F with E, A, H into A, B, D, E, F, H. The others leave the plain
    // merge one at a time: a repeat on both sides or among the added, an unsorted list, an empty
    // slot, falling order, or added persons that are already in order one way or the other.
    const Case cases[] = {
        {"merged", {p[1], p[3], p[5]}, {p[4], p[0], p[7]}, 0, 1},
        {"merged descending", {p[5], p[3], p[1]}, {p[4], p[0], p[7]}, 1, 1},
        {"into an empty list", {}, {p[2], p[1]}, 0, 1},
        {"a list out of order", {p[3], p[1]}, {p[0]}, 0, 1},
        {"empty slots", {p[1], nullptr, p[3]}, {nullptr, p[2]}, 0, 1},
        {"a person on both sides", {p[1], p[3]}, {p[3], p[0]}, 0, 1},
        {"a person on both sides by birth", {p[1], p[3]}, {p[3], p[0]}, 0, 6},
        {"added twice", {p[1]}, {p[2], p[2]}, 0, 6},
        {"keys equal up to a null", {twin1, p[6]}, {twin2}, 0, 1},
        {"added in order", {p[1], p[5]}, {p[2], p[3], p[6]}, 0, 1},
        {"added in reverse order", {p[1], p[5]}, {p[6], p[3], p[2]}, 0, 1},
        {"added in order into a descending list", {p[5], p[1]}, {p[2], p[3], p[6]}, 1, 1},
        {"added twice by name", {p[1]}, {p[2], p[4], p[2]}, 0, 1},
        {"added twice by name, descending", {p[5]}, {p[2], p[4], p[2]}, 1, 1},
    };
    for (const Case& c : cases) {
        // The two lists start out alike. One gets the added persons through AddAndResort, the
        // other one by one and is then sorted whole; the second gives the expected result.
        CPersons merged, sorted;
        for (CPerson* q : c.listed) {
            merged.Add(q, true);
            sorted.Add(q, true);
        }
        merged.Sort(c.order, c.kind);
        sorted.Sort(c.order, c.kind);
        // The sort above has put these two lists in order and dropped the empty slot, so they are
        // emptied and filled again as given. The kind and order they were sorted by stay, and
        // AddAndResort finds a list that does not match them.
        if (std::string(c.what) == "a list out of order" || std::string(c.what) == "empty slots") {
            // Lists left as they were given.
            merged.RemoveAll();
            sorted.RemoveAll();
            for (CPerson* q : c.listed) {
                merged.CPointerArray<CPerson>::Add(q);
                sorted.CPointerArray<CPerson>::Add(q);
            }
        }
        CPersons added;
        // Calls the Add of the base class, so that empty slots and repeats stand in the list
        // exactly as the case gives them.
        for (CPerson* q : c.added)
            added.CPointerArray<CPerson>::Add(q);
        merged.AddAndResort(added);
        for (CPerson* q : c.added)
            sorted.Add(q);
        sorted.Resort();
        EXPECT_EQ(Order(merged), Order(sorted)) << c.what;
        EXPECT_EQ(merged.GetSortOrder(), c.order) << c.what;
        EXPECT_EQ(merged.GetSortKind(), c.kind) << c.what;
    }
    // The cases above compare two ways of sorting, which could both be off alike. Here the result
    // is spelled out: B and F with G, A and D added give A, B, D, F, G.
    CPersons list;
    list.Add(p[1]);
    list.Add(p[5]);
    list.Sort(0, 1);
    CPersons added;
    added.Add(p[6]);
    added.Add(p[0]);
    added.Add(p[3]);
    list.AddAndResort(added);
    EXPECT_EQ(Order(list), (std::vector<CPerson*>{p[0], p[1], p[3], p[5], p[6]}));
}

TEST(Persons, ManyAddedPersonsAreMergedInTheOrderOfTheirKeys)
{
    // Enough new persons that their keys are made and sorted in parts side
    // by side; names repeat, differ in case only or hold Swedish letters.
    TestArchive a;
    const QStringList given = {u"Anna"_qs, u"anna"_qs, u"Åsa"_qs, u"Bo"_qs, u"Erik"_qs, u"Örjan"_qs, u"Karl-Johan"_qs};
    const QStringList surnames = {u"Ek"_qs, u"EK"_qs, u"Öberg"_qs, u"Oberg"_qs, u"af Ekström"_qs, u"Nilsson"_qs};
    CPersons list;
    CPersons added;
    for (int i = 0; i < 20500; ++i) {
        CPerson* person = a.Person(given[(i * 7) % given.size()] + (i % 5 == 0 ? QString::number(i % 97) : QString()),
                                   CPerson::Woman, surnames[(i * 11) % surnames.size()]);
        // The first 500 go into the list to be sorted, the other 20000 into the one to be merged
        // in.
        if (i < 500)
            list.Add(person);
        else
            added.CPointerArray<CPerson>::Add(person);
    }
    list.Sort(0, SortByName);
    // Read after the sort and before the merge: the listed persons in their order, then the added
    // ones as they were made.
    std::vector<CPerson*> expected = Order(list);
    expected.insert(expected.end(), added.begin(), added.end());
    // Makes the keys once per person. The sort below compares far more often than there are
    // persons and looks the keys up by place.
    std::vector<QString> keys;
    for (const CPerson* person : expected)
        keys.push_back(person->GetSortKey(SortByName));
    std::vector<uint32_t> places(expected.size());
    for (uint32_t i = 0; i < places.size(); ++i)
        places[i] = i;
    // Sorts places and not persons, so that a key and its person stay together. Were two keys
    // equal, the person already listed would stay before the added one.
    std::stable_sort(places.begin(), places.end(), [&](uint32_t x, uint32_t y) {
        // The same comparison as for the keys of a list. Comparing the characters by their codes
        // would put capitals and Swedish letters elsewhere.
        return Platform::WcsIColl(QStringView(keys[x]), QStringView(keys[y])) < 0;
    });
    std::vector<CPerson*> inOrder;
    for (uint32_t at : places)
        inOrder.push_back(expected[at]);
    // Comes after the expected order has been worked out, since it changes the list that order was
    // made from.
    list.AddAndResort(added);
    EXPECT_EQ(Order(list), inOrder);
}
