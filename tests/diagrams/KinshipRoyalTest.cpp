// The relationship search on a real pedigree with heavy intermarriage, and
// the kinship popup reaching the search through the installer.
#include "KinshipTestSupport.h"
#include "Royal92Reader.h"
#include "tests/common/TestSupport.h"
#include "tests/model/PersonTestSupport.h"

#include "diagrams/AncestorCounting.h"
#include "diagrams/DiagramParts.h"
#include "diagrams/Kinship.h"
#include "model/DocumentHooks.h"
#include "model/PersonPopupHooks.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Tolvhus;
using namespace DiagramTest;

namespace {

class Royal92 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_links = new CGedcomLinks;
        s_bRead = s_links->Read(OvlTest::DataPath(u"royal92.ged"_qs));
    }
    static void TearDownTestSuite()
    {
        delete s_links;
        s_links = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_bRead) << "tests/data/royal92.ged could not be read";
        ASSERT_EQ(s_links->persons.GetCount(), 3010u);
    }

    static CGedcomLinks* s_links;
    static bool s_bRead;
};

CGedcomLinks* Royal92::s_links = nullptr;
bool Royal92::s_bRead = false;

TEST_F(Royal92, ElizabethAndPhilip)
{
    CPerson* elizabeth = s_links->Person(u"@I52@"_qs);
    CPerson* philip = s_links->Person(u"@I57@"_qs);
    ASSERT_EQ(elizabeth->GetGivenNames(), u"Elizabeth_II Alexandra Mary"_qs);
    ASSERT_EQ(philip->GetSurnames(), u"Mountbatten"_qs);

    CKinship kinship;
    EXPECT_TRUE(kinship.Compute(s_links->persons, elizabeth, philip));
    EXPECT_EQ(kinship.GetPathCount(), 34311u);
    ExpectWellShaped(kinship);
    ExpectMarksClear(s_links->persons);
    for (uint32_t i = 1; i < kinship.GetPathCount(); ++i)
        ASSERT_LE(kinship.GetPath(i - 1).GetCount(), kinship.GetPath(i).GetCount());
    // Through Christian IX of Denmark: Alexandra and her brother George I
    // of Greece.
    EXPECT_EQ(kinship.GetText(1), u"Philip Mountbatten är farfars morbrors sonson till Elizabeth_II Alexandra Mary Windsor."_qs);
    const QString all = kinship.GetText(9999999u);
    EXPECT_EQ(all.size(), CKinship::kMaxTextLength);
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
        const uint32_t n = CountAncestorsInGeneration(charles, g);
        const uint32_t distinct = CountDistinctAncestorsInGeneration(charles, s_links->persons, g);
        EXPECT_LE(distinct, n) << g;
        EXPECT_LE(distinct, 3010u);
        positions += n;
    }
    // Every position is a father or a mother.
    male = s.m_nMaleAncestors;
    female = s.m_nFemaleAncestors;
    EXPECT_EQ(male + female, positions);
    ExpectMarksClear(s_links->persons);
}

// The kinship popup asks the installed factory for 1 and 18 paths.
class FakeDocument : public CDocumentHooks {
public:
    CPerson* main = nullptr;
    CPersons* persons = nullptr;
    CPerson* GetMainPerson() const override { return main; }
    CPersons* GetArchivePersons() const override { return persons; }
    int32_t GetIndexingMode() const override { return 0; }
};

class KinshipPopup : public CPersonPopupHooks {
public:
    void ShowEventsAndNotes(int32_t, int32_t, CPerson*) override {}
    void ShowStatistics(int32_t, int32_t, CPerson*) override {}
    void ShowPhotos(int32_t, int32_t, const CMultimedias&) override {}
    void ShowLinks(int32_t, int32_t, const CMultimedias&) override {}
    void ShowToDo(int32_t, int32_t, const CNote&) override {}
    void ShowKinship(int32_t, int32_t, const QString& a, const QString& b, int32_t complete) override
    {
        text1 = a;
        text2 = b;
        completeFlag = complete;
    }
    QString text1, text2;
    int32_t completeFlag = -1;
};

TEST(KinshipPopupTexts, ComeFromTheInstalledSearch)
{
    ModelTest::TestArchive archive;
    CPerson* father = archive.Man(u"Fredrik"_qs);
    CPerson* uncle = archive.Man(u"Ulf"_qs);
    archive.Family(archive.Man(u"Gustav"_qs), archive.Woman(u"Greta"_qs), {father, uncle});
    CPerson* mother = archive.Woman(u"Maria"_qs);
    CPerson* aunt = archive.Woman(u"Moa"_qs);
    archive.Family(archive.Man(u"Måns"_qs), archive.Woman(u"Maja"_qs), {mother, aunt});
    CPerson* a = archive.Man(u"Anders"_qs);
    CPerson* b = archive.Man(u"Bo"_qs);
    archive.Family(father, mother, {a});
    archive.Family(uncle, aunt, {b});

    InstallDiagramParts();
    FakeDocument document;
    document.main = a;
    document.persons = &archive.persons;
    CDocumentHooks* previous = SetDocumentHooks(&document);
    KinshipPopup popup;
    CPersonPopupHooks* previousHooks = SetPersonPopupHooks(&popup);
    b->ShowKinshipPopup(10, 10);
    SetPersonPopupHooks(previousHooks);
    SetDocumentHooks(previous);

    EXPECT_EQ(popup.text1, u"Bo Holm är farbrors son (kusin) till Anders Holm."_qs);
    EXPECT_EQ(popup.text2, u"Bo Holm är farbrors son (kusin)\r\nOCH mosters son (kusin) till Anders Holm."_qs);
    EXPECT_EQ(popup.completeFlag, 1);
}

} // namespace
