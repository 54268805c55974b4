// The completion sets: filled while persons are read and edited, rebuilt,
// changed by the object tree and emptied with the archive.
#include "ModelTestSupport.h"
#include "PersonTestSupport.h"

#include "model/AutoComplete.h"
#include "model/Event.h"

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace ModelTest;

namespace {

// Every test starts and ends with empty sets.
class AutoComplete : public ::testing::Test {
protected:
    void SetUp() override { ClearAutoCompleteLists(); }
    void TearDown() override { ClearAutoCompleteLists(); }
};

// A person is made the way the tests need it, without putting any text in the completion sets. The
// sets change only when a test calls the person's add methods, loads a stream or rebuilds.
CPerson* Add(TestArchive& a, const QString& surname, const QString& title, const QString& occupations,
             const QString& cause = QString())
{
    CPerson* p = a.Person(u"Namn"_qs, CPerson::Man, surname);
    p->SetTitle(title);
    p->SetOccupations(occupations);
    // The test is for null, not for empty: leaving the argument out gives a person with no death
    // event at all, while an empty text that is not null would still create one.
    if (!cause.isNull()) {
        CEvent* death = NewEvent(EventDeath);
        death->SetExtraText(cause);
        p->GetEvents().Add(death);
    }
    return p;
}

// As a plain list, both the order and any repeats take part in the comparison, so the expectations
// below also pin down how the sets are sorted.
QStringList List(const CStrings& strings)
{
    return strings.GetList();
}

} // namespace

TEST_F(AutoComplete, ReadingAnArchiveFillsTheSets)
{
    TestArchive original;
    Add(original, u"Berg"_qs, u"Bonde"_qs, u"Bonde, Soldat"_qs, u"Kolera"_qs);
    Add(original, u"Berg"_qs, QString(), QString());
    Add(original, u"berg"_qs, u"Bonde"_qs, QString(), u""_qs);
    Add(original, u"von Ek"_qs, u"Torpare"_qs, u"Smed"_qs);
    // The stream has no names for its parts, so loading has to read persons and then families in
    // this same order.
    const QByteArray bytes = Store([&](CArchive& ar) {
        original.persons.Serialize(ar);
        original.families.Serialize(ar);
    });
    EXPECT_TRUE(GetSurnameList().IsEmpty()) << "making and writing persons adds nothing";

    TestArchive loaded;
    Load(bytes, u"4.0"_qs, [&](CArchive& ar) {
        loaded.persons.Serialize(ar);
        loaded.families.Serialize(ar);
    });
    ASSERT_EQ(loaded.persons.GetCount(), 4u);
    // Four persons give three surnames: the second "Berg" is a repeat, but "berg" differs in case
    // and is an entry of its own, sorted before "Berg".
    EXPECT_EQ(List(GetSurnameList()), (QStringList{u"berg"_qs, u"Berg"_qs, u"von Ek"_qs}));
    EXPECT_EQ(List(GetTitleList()), (QStringList{u"Bonde"_qs, u"Torpare"_qs}));
    EXPECT_EQ(List(GetOccupationList()), (QStringList{u"Bonde, Soldat"_qs, u"Smed"_qs})) << "one entry per text";
    EXPECT_EQ(List(GetCausesOfDeath()), QStringList{u"Kolera"_qs});
    EXPECT_EQ(GetTitleCount(), 2);
    EXPECT_EQ(GetOccupationCount(), 2);
    EXPECT_EQ(GetCauseOfDeathCount(), 1);

    // A new archive empties every set.
    ClearAutoCompleteLists();
    for (const CStrings& list : {GetSurnameList(), GetTitleList(), GetOccupationList(), GetCausesOfDeath()})
        EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(GetTitleCount(), 0);
}

TEST_F(AutoComplete, EditingAddsAndKeepsOldTexts)
{
    TestArchive a;
    CPerson* p = Add(a, u"Holm"_qs, u"Dräng"_qs, QString(), u"Slag"_qs);
    // This call takes in surname, title and occupations. The cause of death needs its own call,
    // AddCauseOfDeathToList.
    p->AddToAutoCompleteLists();
    EXPECT_EQ(List(GetSurnameList()), QStringList{u"Holm"_qs});
    EXPECT_TRUE(GetCausesOfDeath().IsEmpty()) << "the general page adds no cause of death";
    p->AddCauseOfDeathToList();
    EXPECT_EQ(List(GetCausesOfDeath()), QStringList{u"Slag"_qs});
    // The old title stays on offer until a rebuild.
    p->SetTitle(u"Bonde"_qs);
    p->AddToAutoCompleteLists();
    EXPECT_EQ(List(GetTitleList()), (QStringList{u"Bonde"_qs, u"Dräng"_qs}));
    // Adding the same person again with unchanged texts must leave the count at two.
    p->AddToAutoCompleteLists();
    EXPECT_EQ(GetTitleCount(), 2);

    // The rebuild reads the installed archive, so this must stand before it; the next test shows
    // that without it the sets only become empty.
    InstallScope installed(a.archive);
    Add(a, u"Åberg"_qs, QString(), u"Skräddare"_qs);
    RebuildNameCompletionLists();
    // "Dräng" is gone because no person carries it any longer. "Åberg" and "Skräddare" were never
    // added by hand, so finding them shows that the rebuild walks through the persons itself, and
    // "Slag" shows that it takes causes of death too.
    EXPECT_EQ(List(GetTitleList()), QStringList{u"Bonde"_qs});
    EXPECT_EQ(List(GetSurnameList()), (QStringList{u"Holm"_qs, u"Åberg"_qs}));
    EXPECT_EQ(List(GetOccupationList()), QStringList{u"Skräddare"_qs});
    EXPECT_EQ(List(GetCausesOfDeath()), QStringList{u"Slag"_qs});
}

TEST_F(AutoComplete, RebuildWithoutAnArchiveEmptiesTheSets)
{
    TestArchive a;
    Add(a, u"Holm"_qs, u"Dräng"_qs, QString())->AddToAutoCompleteLists();
    RebuildNameCompletionLists();
    EXPECT_TRUE(GetSurnameList().IsEmpty());
    EXPECT_EQ(GetTitleCount(), 0);
}

TEST_F(AutoComplete, ReplacingTexts)
{
    TestArchive a;
    Add(a, u"Ek"_qs, u"Bonde"_qs, u"Bonde"_qs, u"Kolera"_qs);
    Add(a, u"Ek"_qs, u"Allmoge"_qs, u"Smed"_qs, u"Tyfus"_qs);
    for (CPerson* p : a.persons) {
        p->AddToAutoCompleteLists();
        p->AddCauseOfDeathToList();
    }
    ReplaceTitleCompletion(u"Bonde"_qs, u"Hemmansägare"_qs);
    EXPECT_EQ(List(GetTitleList()), (QStringList{u"Allmoge"_qs, u"Hemmansägare"_qs}));
    // "smed" matches nothing, since the set holds "Smed", yet the new text is still added. The set
    // therefore grows from two entries to three.
    ReplaceOccupationCompletion(u"smed"_qs, u"Grovsmed"_qs);
    EXPECT_EQ(List(GetOccupationList()), (QStringList{u"Bonde"_qs, u"Grovsmed"_qs, u"Smed"_qs}))
        << "only an equal text is taken out";
    // The null replacement goes in as an empty entry, which sorts before every other text.
    ReplaceCauseOfDeathCompletion(u"Kolera"_qs, QString());
    EXPECT_EQ(List(GetCausesOfDeath()), (QStringList{QString(), u"Tyfus"_qs})) << "an empty text is kept";
    EXPECT_EQ(List(GetTitleList()), (QStringList{u"Allmoge"_qs, u"Hemmansägare"_qs})) << "other sets untouched";

    // A text taken out is offered again when a person brings it back, and
    // repeats of it are still offered once.
    for (int i = 0; i < 2; ++i)
        for (CPerson* p : a.persons) {
            p->AddToAutoCompleteLists();
            p->AddCauseOfDeathToList();
        }
    EXPECT_EQ(List(GetTitleList()), (QStringList{u"Allmoge"_qs, u"Bonde"_qs, u"Hemmansägare"_qs}));
    EXPECT_EQ(List(GetCausesOfDeath()), (QStringList{QString(), u"Kolera"_qs, u"Tyfus"_qs}));
    ClearAutoCompleteLists();
    a.persons.GetAt(0)->AddToAutoCompleteLists();
    EXPECT_EQ(List(GetTitleList()), QStringList{u"Bonde"_qs}) << "a cleared set takes its texts again";
}
