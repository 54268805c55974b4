// The relationship search on a real pedigree with heavy intermarriage, and
// the kinship popup reaching the search through the installer.
#include "KinshipTestSupport.h"
#include "Royal92Reader.h"
#include "tests/common/TestSupport.h"
#include "tests/model/PersonTestSupport.h"

#include "diagrams/AncestorCounting.h"
#include "diagrams/DiagramIds.h"
#include "diagrams/DiagramParts.h"
#include "diagrams/Kinship.h"
#include "foundation/Resources.h"
#include "model/PersonPopupHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace Tolvhus;
using namespace DiagramTest;

namespace {

// Relationship searches and ancestor counts run on a large pedigree read from a GEDCOM file, and
// their results are checked mainly against each other: one direction against the other, totals
// against sums by generation. The file is read once for the whole suite and the records are
// shared, so a test must leave them unchanged and without marks. The last test needs no file: it
// builds a small archive, installs the diagram parts and catches the texts that the kinship popup
// is given.
class Royal92 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_links = new CGedcomLinks;
        // The result is only kept here and is asserted before each test, so a missing file shows
        // as a failure of every test that needs it.
        s_bRead = s_links->Read(OvlTest::DataPath(u"royal92.ged"_qs));
    }
    static void TearDownTestSuite()
    {
        delete s_links;
        s_links = nullptr;
    }
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running on records that were not
        // read.
        ASSERT_TRUE(s_bRead) << "tests/data/royal92.ged could not be read";
        ASSERT_EQ(s_links->persons.GetCount(), 3010u);
    }

    static CGedcomLinks* s_links;
    static bool s_bRead;
};

CGedcomLinks* Royal92::s_links = nullptr;
bool Royal92::s_bRead = false;

// The persons of each path, those of the other direction read backwards.
std::multiset<std::vector<const CPerson*>> PersonsOfPaths(const CKinship& kinship, bool backwards)
{
    std::multiset<std::vector<const CPerson*>> paths;
    for (const CKinship::Path& path : kinship.GetPaths()) {
        std::vector<const CPerson*> persons;
        // Only the persons are taken, since the kind of each step depends on the direction: a step
        // up to a father is a step down to a child on the way back.
        for (const CKinship::RelativeType& element : path)
            persons.push_back(element.m_pPerson);
        if (backwards)
            std::reverse(persons.begin(), persons.end());
        paths.insert(persons);
    }
    return paths;
}

// Relatives in many ways: the nearest relations, the same both ways, the
// shortest first, and both directions say that there are more.
TEST_F(Royal92, DistantRelativesGiveTheSameNearestRelationsBothWays)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        // Null where the wording of the first path is left unchecked.
        const char16_t* nearest; // what B is to A by the first path
        const char16_t* among;   // a phrase among the others
    } cases[] = {
        // Through Christian IX of Denmark: Alexandra and her brother George I
        // of Greece.
        {u"@I52@", u"@I57@", u"Philip Mountbatten är farfars morbrors sonson till Elizabeth_II Alexandra Mary Windsor.",
         u"farfars morbrors sonson"},
        // Victoria and her great-great-grandson Charles: the straight line
        // is among the nearest both ways.
        {u"@I58@", u"@I1@", nullptr, u"\r\nOCH morfars farfars mor"},
        {u"@I1@", u"@I58@", nullptr, u"sonsons sondotters son"},
    };
    for (const Case& c : cases) {
        CPerson* a = s_links->Person(QString::fromUtf16(c.a));
        CPerson* b = s_links->Person(QString::fromUtf16(c.b));
        const std::string name = a->GetGivenNames().toStdString() + " to " + b->GetGivenNames().toStdString();
        // Two objects, because both results are needed side by side for the comparison.
        CKinship there;
        CKinship back;
        // False says that there are more relations than the paths given, which both directions
        // have to report.
        EXPECT_FALSE(there.Compute(s_links->persons, a, b)) << name;
        EXPECT_FALSE(back.Compute(s_links->persons, b, a)) << name;
        EXPECT_GE(there.GetPathCount(), CKinship::kNearestPaths) << name;
        EXPECT_EQ(PersonsOfPaths(there, false), PersonsOfPaths(back, true)) << name;
        ExpectWellShaped(there);
        ExpectMarksClear(s_links->persons);
        // Compares each path with the one before it; equal lengths are allowed.
        for (uint32_t i = 1; i < there.GetPathCount(); ++i)
            ASSERT_LE(there.GetPath(i - 1).GetCount(), there.GetPath(i).GetCount()) << name;
        if (c.nearest) {
            EXPECT_EQ(there.GetText(1), QString::fromUtf16(c.nearest)) << name;
        }
        // The text with all the paths, where the second phrase may belong to any of them.
        const QString text = there.GetText(9999999u);
        EXPECT_TRUE(text.contains(QString::fromUtf16(c.among))) << name;
        // The closing sentence goes with an incomplete answer, as both searches here give.
        EXPECT_TRUE(text.endsWith(LoadResString(IDS_KINSHIP_COMPLICATED))) << name;
    }
}

TEST_F(Royal92, AncestorCountsOfADeepPedigree)
{
    CPerson* charles = s_links->Person(u"@I58@"_qs);
    const AncestorStatisticsType s = GetAncestorStatistics(charles);
    const uint32_t generations = GetAncestorGenerationCount(charles);
    EXPECT_EQ(s.m_nAncestorGenerations, generations);
    EXPECT_GT(generations, 10u);
    uint64_t male = 0, female = 0, positions = 0;
    for (uint32_t g = 1; g <= generations; ++g) {
        // Counts positions in the pedigree, so an ancestor reached by two lines within one
        // generation counts twice here and once in the distinct count.
        const uint32_t n = CountAncestorsInGeneration(charles, g);
        const uint32_t distinct = CountDistinctAncestorsInGeneration(charles, s_links->persons, g);
        EXPECT_LE(distinct, n) << g;
        // No generation can hold more different persons than the file has.
        EXPECT_LE(distinct, 3010u);
        positions += n;
    }
    // Every position is a father or a mother.
    male = s.m_nMaleAncestors;
    female = s.m_nFemaleAncestors;
    // The totals by sex and the sum over the generations come from separate functions, so an
    // ancestor counted by one and missed by the other shows here.
    EXPECT_EQ(male + female, positions);
    ExpectMarksClear(s_links->persons);
}

// The kinship popup asks the installed factory for 1 and 18 paths.
class KinshipPopup : public CPersonPopupHooks {
public:
    // The popups not under test do nothing.
    void ShowEventsAndNotes(int32_t, int32_t, CPerson*) override {}
    void ShowStatistics(int32_t, int32_t, CPerson*) override {}
    void ShowPhotos(int32_t, int32_t, const CMultimedias&) override {}
    void ShowLinks(int32_t, int32_t, const CMultimedias&) override {}
    void ShowToDo(int32_t, int32_t, const CNote&) override {}
    // Opens no window but keeps the two texts and the flag of the latest call for the test to
    // read.
    void ShowKinship(int32_t, int32_t, const QString& a, const QString& b, int32_t complete) override
    {
        text1 = a;
        text2 = b;
        completeFlag = complete;
    }
    QString text1, text2;
    // Starts at -1, a value that neither a complete nor an incomplete answer gives, so a call that
    // never came is noticed.
    int32_t completeFlag = -1;
};

TEST(KinshipPopupTexts, ComeFromTheInstalledSearch)
{
    ModelTest::TestArchive archive;
    CPerson* father = archive.Man(u"Fredrik"_qs);
    CPerson* uncle = archive.Man(u"Ulf"_qs);
    // Two brothers marry two sisters, so Anders and Bo are cousins twice over, once through their
    // fathers and once through their mothers.
    archive.Family(archive.Man(u"Gustav"_qs), archive.Woman(u"Greta"_qs), {father, uncle});
    CPerson* mother = archive.Woman(u"Maria"_qs);
    CPerson* aunt = archive.Woman(u"Moa"_qs);
    archive.Family(archive.Man(u"Måns"_qs), archive.Woman(u"Maja"_qs), {mother, aunt});
    CPerson* a = archive.Man(u"Anders"_qs);
    CPerson* b = archive.Man(u"Bo"_qs);
    archive.Family(father, mother, {a});
    archive.Family(uncle, aunt, {b});

    // Has to come before the popup is shown, as this puts the search in place that the popup asks
    // for.
    InstallDiagramParts();
    // The popup is opened on Bo alone; Anders, the other end of the relation, is taken from the
    // archive as its main person.
    archive.archive.SetMainPerson(a);
    KinshipPopup popup;
    {
        // The archive is the installed one only within this block.
        ModelTest::InstallScope installed(archive.archive);
        CPersonPopupHooks* previousHooks = SetPersonPopupHooks(&popup);
        b->ShowKinshipPopup(10, 10);
        // The hooks object is local to the test, so the earlier hooks are put back before it goes
        // out of scope.
        SetPersonPopupHooks(previousHooks);
    }

    EXPECT_EQ(popup.text1, u"Bo Holm är farbrors son (kusin) till Anders Holm."_qs);
    // With room for more paths the relation through the mothers follows on a line of its own,
    // while the first text stops after the one through the fathers.
    EXPECT_EQ(popup.text2, u"Bo Holm är farbrors son (kusin)\r\nOCH mosters son (kusin) till Anders Holm."_qs);
    // Both relations fit within the limits, so the answer is complete.
    EXPECT_EQ(popup.completeFlag, 1);
}

} // namespace
