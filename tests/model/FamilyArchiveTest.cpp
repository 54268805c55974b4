// The archive that owns the records: ownership in and out, removing a person
// with every reference to it, discarding a family, taking over another
// archive's records, and installing the archive for the records to ask.
#include "PersonTestSupport.h"

#include "model/FamilyArchive.h"
#include "model/Multimedia.h"
#include "model/Place.h"
#include "model/Source.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tolvhus;

namespace {

// Each person gets the surname Holm, so the given name alone decides the sorted place. The names
// are set before AddPerson, which is when the person is placed. The archive owns the person from
// then on, and the pointer returned is only borrowed.
CPerson* Add(FamilyArchive& archive, const QString& given, int32_t sex)
{
    std::unique_ptr<CPerson> person = FamilyArchive::MakePerson();
    person->SetGivenNames(given);
    person->SetSurnames(QStringLiteral("Holm"));
    person->SetSex(sex);
    return archive.AddPerson(std::move(person));
}

// The family belongs to the archive before it is linked, because the inner call has to finish
// before LinkFamily gets its pointer. A partner may be null, as for a mother whose child has no
// known father, and the list of children may be left out.
CFamily* AddFamily(FamilyArchive& archive, CPerson* husband, CPerson* wife,
                   std::initializer_list<CPerson*> children = {})
{
    return ModelTest::LinkFamily(archive.AddFamily(FamilyArchive::MakeFamily()), husband, wife, children);
}

// The names keep the order of the list, so a comparison with the result checks the sorting as well
// as who is listed.
QStringList Names(const CPersons& persons)
{
    QStringList names;
    for (const CPerson* person : persons)
        names << person->GetGivenNames();
    return names;
}

// Every link names a record that the archive lists, and is answered from the
// other side.
void ExpectConsistent(FamilyArchive& archive)
{
    for (CFamily* family : archive.Families()) {
        // A family may lack either partner, so null is skipped and not counted as a broken link.
        for (CPerson* partner : {family->GetHusband(), family->GetWife()})
            if (partner) {
                EXPECT_TRUE(archive.Persons().Contains(partner));
                EXPECT_TRUE(partner->GetOwnFamilies()->Contains(family));
            }
        for (CPerson* child : family->GetChildren()) {
            EXPECT_TRUE(archive.Persons().Contains(child));
            EXPECT_EQ(child->GetFamilyAsChild(), family);
        }
    }
    // The walk from the persons' side is needed too. A person who still points to a family that
    // has left the archive would go unnoticed above, where only listed families are visited.
    for (CPerson* person : archive.Persons()) {
        if (CFamily* family = person->GetFamilyAsChild()) {
            EXPECT_TRUE(archive.Families().Contains(family));
        }
        // The list of own families may be null for a person who has none, so it is tested before
        // it is walked.
        if (person->GetOwnFamilies()) {
            for (CFamily* family : *person->GetOwnFamilies()) {
                EXPECT_TRUE(archive.Families().Contains(family));
            }
        }
    }
}

} // namespace

TEST(FamilyArchive, PutAndPullHandOwnershipOver)
{
    FamilyArchive archive;
    // Persons take their sorted place; the other records are appended.
    Add(archive, QStringLiteral("Sven"), CPerson::Man);
    CPerson* anna = Add(archive, QStringLiteral("Anna"), CPerson::Woman);
    Add(archive, QStringLiteral("Maja"), CPerson::Woman);
    // Added as Sven, Anna, Maja and listed as Anna, Maja, Sven: the order of adding does not show.
    EXPECT_EQ(Names(archive.Persons()), QStringList({QStringLiteral("Anna"), QStringLiteral("Maja"), QStringLiteral("Sven")}));
    CPlace* place = archive.put(std::unique_ptr<CPlace>(NewPlace()));
    CSource* source = archive.put(std::unique_ptr<CSource>(NewSource()));
    EXPECT_EQ(archive.put(std::unique_ptr<CPerson>()), nullptr);

    // pull gives the record back and the archive no longer lists it; a
    // record it does not list gives null and stays the caller's.
    std::unique_ptr<CPerson> pulled = archive.pull(anna);
    // The pulled person lives until the end of the test, so anna is still a valid pointer when it
    // is offered to pull a second time below.
    EXPECT_EQ(pulled.get(), anna);
    EXPECT_EQ(Names(archive.Persons()), QStringList({QStringLiteral("Maja"), QStringLiteral("Sven")}));
    EXPECT_EQ(archive.pull(anna), nullptr);
    // The returned owner is a temporary that frees the place at the end of this statement. The
    // addresses are compared before that, and place must not be used afterwards.
    EXPECT_EQ(archive.pull(place).get(), place);
    EXPECT_TRUE(archive.Places().IsEmpty());
    archive.DiscardSource(source);
    EXPECT_TRUE(archive.Sources().IsEmpty());
    archive.DiscardSource(source); // no longer listed: nothing happens
}

// Anna is first put everywhere a person can be referred to here: two families, the bookmarks and
// their position, the search result, and the main, current and marked person. One removal must
// then clear them all. A new kind of reference in the archive belongs in this setup as well.
TEST(FamilyArchive, RemovePersonLeavesNoReferenceBehind)
{
    FamilyArchive archive;
    CPerson* per = Add(archive, QStringLiteral("Per"), CPerson::Man);
    CPerson* anna = Add(archive, QStringLiteral("Anna"), CPerson::Woman);
    CPerson* olof = Add(archive, QStringLiteral("Olof"), CPerson::Man);
    CPerson* britta = Add(archive, QStringLiteral("Britta"), CPerson::Woman);
    AddFamily(archive, per, anna); // childless: goes with Anna
    AddFamily(archive, olof, anna, {britta});
    archive.ToggleBookmark(anna);
    // Per is bookmarked too, so that the check below can tell removing one bookmark from emptying
    // the whole list.
    archive.ToggleBookmark(per);
    archive.SetBookmarkPosition(anna);
    archive.SearchResult().Add(anna);
    archive.SetMainPerson(anna);
    archive.SetCurrentPerson(anna);
    archive.SetMarkedPerson(anna);
    archive.SetIndexingMode(IndexingHager);
    // The number and the marks are set by hand after SetMainPerson, so there is certain to be
    // something to clear when the main person goes, whatever that call numbered or marked itself.
    olof->SetReferenceNumber(QStringLiteral("2"));
    anna->SetMark(CPerson::MarkDescendantOfMain);
    britta->SetMark(CPerson::MarkDescendantOfMain);

    // With LinkBreakEmptyCouple the family of Per and Anna goes, since Per would be left in it
    // without partner or child. The family of Olof and Anna stays, because it still joins Olof to
    // Britta.
    const std::unique_ptr<CPerson> removed = archive.RemovePerson(anna, LinkBreakEmptyCouple);
    // The test stops here on a failure, because the lines below read Anna through the plain
    // pointer, and after the removal only this owner keeps her alive.
    ASSERT_EQ(removed.get(), anna);
    EXPECT_EQ(Names(archive.Persons()), QStringList({QStringLiteral("Britta"), QStringLiteral("Olof"), QStringLiteral("Per")}));
    EXPECT_EQ(Names(archive.Bookmarks()), QStringList({QStringLiteral("Per")}));
    // A bookmark is kept in two places, the archive's list and a flag on the person, and both have
    // to be cleared.
    EXPECT_EQ(anna->GetFlags() & CPerson::FlagBookmark, 0);
    EXPECT_TRUE(archive.SearchResult().IsEmpty());
    EXPECT_EQ(archive.GetBookmarkPosition(), nullptr);
    EXPECT_EQ(archive.GetMainPerson(), nullptr);
    EXPECT_EQ(archive.GetCurrentPerson(), nullptr);
    EXPECT_EQ(archive.GetMarkedPerson(), nullptr);
    // The main person's numbers and marks went with it.
    EXPECT_TRUE(olof->GetReferenceNumber().isEmpty());
    EXPECT_FALSE(britta->HasMark(CPerson::MarkDescendantOfMain));
    // The childless family is gone; Britta stays Olof's child alone.
    EXPECT_EQ(archive.Families().GetCount(), 1u);
    EXPECT_TRUE(per->GetOwnFamilies()->IsEmpty());
    EXPECT_EQ(britta->GetFather(), olof);
    EXPECT_EQ(britta->GetMother(), nullptr);
    ExpectConsistent(archive);
}

TEST(FamilyArchive, DiscardFamilyUnlinksPartnersAndChildren)
{
    FamilyArchive archive;
    CPerson* per = Add(archive, QStringLiteral("Per"), CPerson::Man);
    CPerson* anna = Add(archive, QStringLiteral("Anna"), CPerson::Woman);
    CPerson* britta = Add(archive, QStringLiteral("Britta"), CPerson::Woman);
    CFamily* family = AddFamily(archive, per, anna, {britta});
    // Only the family goes. The three persons stay in the archive, which is why their links can
    // still be read below.
    archive.DiscardFamily(family);
    EXPECT_TRUE(archive.Families().IsEmpty());
    EXPECT_TRUE(per->GetOwnFamilies()->IsEmpty());
    EXPECT_TRUE(anna->GetOwnFamilies()->IsEmpty());
    EXPECT_EQ(britta->GetFamilyAsChild(), nullptr);
    ExpectConsistent(archive);
}

TEST(FamilyArchive, AdoptImportedTakesEveryRecordOnce)
{
    FamilyArchive archive;
    Add(archive, QStringLiteral("Per"), CPerson::Man);
    CPlace* uppsala = archive.put(std::unique_ptr<CPlace>(NewPlace()));
    {
        // The inner block ends the life of the incoming archive before the last checks, so a
        // record that both archives owned would already be freed when its name is read there.
        FamilyArchive incoming;
        CPerson* olof = Add(incoming, QStringLiteral("Olof"), CPerson::Man);
        CPerson* anna = Add(incoming, QStringLiteral("Anna"), CPerson::Woman);
        AddFamily(incoming, olof, anna);
        CPlace* lund = incoming.put(std::unique_ptr<CPlace>(NewPlace()));
        incoming.put(std::unique_ptr<CSource>(NewSource()));
        // The search result only refers to persons owned elsewhere. It has to be emptied along
        // with the lists, or it would go on naming persons that now belong to the other archive.
        incoming.SearchResult().Add(anna);
        archive.AdoptImported(std::move(incoming));
        // Reading the source after the move is intended: AdoptImported promises to leave its lists
        // empty, and these checks hold it to that.
        EXPECT_TRUE(incoming.Persons().IsEmpty());
        EXPECT_TRUE(incoming.Families().IsEmpty());
        EXPECT_TRUE(incoming.Places().IsEmpty());
        EXPECT_TRUE(incoming.Sources().IsEmpty());
        EXPECT_TRUE(incoming.SearchResult().IsEmpty());
        // Places are appended, so the one already there keeps index 0 and the adopted one gets
        // index 1. Persons are sorted in among the others instead, as the names checked after the
        // block show.
        EXPECT_EQ(archive.Places().GetAt(0), uppsala);
        EXPECT_EQ(archive.Places().GetAt(1), lund);
    }
    // The incoming archive is gone and freed nothing it handed over.
    EXPECT_EQ(Names(archive.Persons()), QStringList({QStringLiteral("Anna"), QStringLiteral("Olof"), QStringLiteral("Per")}));
    EXPECT_EQ(archive.Families().GetCount(), 1u);
    EXPECT_EQ(archive.Sources().GetCount(), 1u);
    ExpectConsistent(archive);
}

TEST(FamilyArchive, TheMainPersonMarksAndNumbersTheArchivesOwnRecords)
{
    // Not installed: the archive walks its own persons, whichever archive
    // the records ask.
    FamilyArchive archive;
    CPerson* per = Add(archive, QStringLiteral("Per"), CPerson::Man);
    CPerson* karin = Add(archive, QStringLiteral("Karin"), CPerson::Woman);
    CPerson* anna = Add(archive, QStringLiteral("Anna"), CPerson::Woman);
    CPerson* erik = Add(archive, QStringLiteral("Erik"), CPerson::Man);
    CPerson* lisa = Add(archive, QStringLiteral("Lisa"), CPerson::Woman);
    CPerson* jon = Add(archive, QStringLiteral("Jon"), CPerson::Man);
    // Three families make four generations: Per and Karin have Anna, Erik and Anna have Lisa, and
    // Lisa has Jon with no father given.
    AddFamily(archive, per, karin, {anna});
    AddFamily(archive, erik, anna, {lisa});
    AddFamily(archive, nullptr, lisa, {jon});
    archive.SetIndexingMode(IndexingKekule);
    // The whole mark value is printed, not single bits, so a bit left over from a walk changes the
    // text and fails the comparison.
    const auto marksOf = [&] {
        QStringList marks;
        for (CPerson* p : {per, karin, anna, erik, lisa, jon})
            marks << p->GetGivenNames() + u'=' + QString::number(p->GetMarks());
        return marks.join(u' ');
    };
    const auto numbersOf = [&] {
        QStringList numbers;
        for (CPerson* p : {per, karin, anna, erik, lisa, jon})
            numbers << p->GetGivenNames() + u'=' + p->GetReferenceNumber();
        return numbers.join(u' ');
    };

    // The result is true in the two calls here that give out numbers, and false in the two that
    // leave the numbers as they were.
    EXPECT_TRUE(archive.SetMainPerson(anna));
    EXPECT_EQ(archive.GetMainPerson(), anna);
    // Ancestors 2, descendants 4, the main person and the partner nothing,
    // and no walk bit left behind.
    EXPECT_EQ(marksOf(), QStringLiteral("Per=2 Karin=2 Anna=0 Erik=0 Lisa=4 Jon=4"));
    // A father has twice the number of his child and a mother one more: Anna is 1, Per 2 and Karin
    // 3. The partner and the descendants get no number.
    EXPECT_EQ(numbersOf(), QStringLiteral("Per=2 Karin=3 Anna=1 Erik= Lisa= Jon="));

    // Another main person takes the marks and numbers along.
    EXPECT_TRUE(archive.SetMainPerson(lisa));
    EXPECT_EQ(marksOf(), QStringLiteral("Per=2 Karin=2 Anna=2 Erik=2 Lisa=0 Jon=4"));
    // Counted from Lisa, Erik is 2 and Anna 3, so Anna's parents become 2 × 3 = 6 and 2 × 3 + 1 =
    // 7.
    EXPECT_EQ(numbersOf(), QStringLiteral("Per=6 Karin=7 Anna=3 Erik=2 Lisa=1 Jon="));

    // No main person: no marks, the numbers stay.
    EXPECT_FALSE(archive.SetMainPerson(nullptr));
    EXPECT_EQ(archive.GetMainPerson(), nullptr);
    EXPECT_EQ(marksOf(), QStringLiteral("Per=0 Karin=0 Anna=0 Erik=0 Lisa=0 Jon=0"));
    EXPECT_EQ(numbersOf(), QStringLiteral("Per=6 Karin=7 Anna=3 Erik=2 Lisa=1 Jon="));

    // Without indexing the main person is marked and nothing is numbered.
    archive.SetIndexingMode(IndexingNone);
    EXPECT_FALSE(archive.SetMainPerson(karin));
    // Karin's descendants Anna, Lisa and Jon get 4. Per and Erik are only partners in this line
    // and stay at 0.
    EXPECT_EQ(marksOf(), QStringLiteral("Per=0 Karin=0 Anna=4 Erik=0 Lisa=4 Jon=4"));
    EXPECT_EQ(numbersOf(), QStringLiteral("Per=6 Karin=7 Anna=3 Erik=2 Lisa=1 Jon="));
}

TEST(FamilyArchive, TheInstalledArchiveAnswersTheRecords)
{
    {
        FamilyArchive archive;
        archive.Install();
        CPerson* anna = Add(archive, QStringLiteral("Anna"), CPerson::Woman);
        archive.SetMainPerson(anna);
        archive.SetIndexingMode(IndexingKekule);
        archive.SetPhotoFolder(QStringLiteral("C:\\Bilder\\"));
        EXPECT_EQ(GetInstalledArchive(), &archive);
        EXPECT_EQ(GetMainPerson(), anna);
        EXPECT_EQ(GetArchivePersons(), &archive.Persons());
        EXPECT_EQ(GetIndexingMode(), IndexingKekule);
        EXPECT_EQ(GetArchiveFamilies(), &archive.Families());
        // The folder is handed back without its closing backslash.
        EXPECT_EQ(GetPhotoFolder(), QStringLiteral("C:\\Bilder"));
        // Clearing forgets the settings with the records.
        archive.Clear();
        EXPECT_EQ(GetMainPerson(), nullptr);
        EXPECT_EQ(GetIndexingMode(), IndexingNone);
        EXPECT_TRUE(GetPhotoFolder().isEmpty());
        // Clear empties the archive but does not uninstall it, so the records are still answered
        // by the same list object.
        EXPECT_EQ(GetArchiveFamilies(), &archive.Families());
    }
    // The end of the archive's life also ends its installation. The free functions must then
    // answer null or empty and not reach into the destroyed archive.
    EXPECT_EQ(GetInstalledArchive(), nullptr);
    EXPECT_EQ(GetMainPerson(), nullptr);
    EXPECT_EQ(GetArchiveFamilies(), nullptr);
    EXPECT_EQ(GetArchivePersons(), nullptr);
    EXPECT_TRUE(GetPhotoFolder().isEmpty());
}
