// Archives that the program writes always open again: deep record graphs,
// records that a damaged file names twice, records that only references
// reach, names that hold a null character.
#include "AppTestSupport.h"

#include "app/Doc.h"
#include "foundation/Version.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/PersonIdentification.h"
#include "model/Place.h"
#include "model/Source.h"
#include "model/Submitter.h"
#include "tests/common/TestSupport.h"
#include "tests/model/GenerationsSupport.h"

#include <algorithm>

using namespace Tolvhus;
using namespace AppTest;
using OvlTest::Hex;

namespace {

const QString kDamaged = QStringLiteral("Detta släktarkiv verkar vara skadat och innehållet kan därför inte läsas.");

ModelTest::GenerationsSink DocumentSink()
{
    return {[](CPerson* p) { GetPersons()->Add(p); },
            [](CFamily* f) { GetFamilies()->Add(f); }, [](CPlace* p) { GetPlaces()->Add(p); }};
}

// An archive of the current version: the header (with the main person, the
// indexing mode and the one-number flag given) and then what `records`
// writes for the persons, families, places, sources and bookmarks.
QByteArray ArchiveBytes(const std::function<void(CArchive&)>& records, const CPerson* mainPerson = nullptr,
                        uint8_t indexingMode = IndexingNone, uint8_t oneNumber = 1)
{
    return Store([&](CArchive& ar) {
        ar << QStringLiteral("Ovrelund") << GetFileVersionText();
        CSubmitter submitter;
        submitter.Serialize(ar);
        ar.WriteObject(mainPerson);
        ar.WriteObject(nullptr); // current person
        CPersonIdentification identification;
        identification.Serialize(ar);
        ar << indexingMode << oneNumber << QString() << QString();
        records(ar);
    });
}

class ArchiveGraphTest : public DocFixture {
protected:
    // Saves, opens the file again into a new archive and saves it again:
    // the second file must be the first byte for byte.
    void ExpectSaveOpenSaveEqual(const QString& name)
    {
        const QString first = Path(name + QStringLiteral("-1.ovl"));
        const QString second = Path(name + QStringLiteral("-2.ovl"));
        const uint32_t persons = GetPersons()->GetCount();
        const uint32_t families = GetFamilies()->GetCount();
        ASSERT_TRUE(doc->DoSave(first));
        doc->OnNewDocument();
        BoxScript boxes;
        ASSERT_TRUE(doc->OpenDocumentFile(first));
        EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(u'\n').toStdString();
        EXPECT_EQ(GetPersons()->GetCount(), persons);
        EXPECT_EQ(GetFamilies()->GetCount(), families);
        ASSERT_TRUE(doc->DoSave(second));
        const QByteArray a = OvlTest::ReadAll(first);
        const QByteArray b = OvlTest::ReadAll(second);
        EXPECT_EQ(a.size(), b.size());
        EXPECT_TRUE(a == b) << "the archive changed on its way through the program";
    }
};

} // namespace

TEST_F(ArchiveGraphTest, DeepGraphsSaveAndOpenAgainEqual)
{
    // Both nest far deeper than a walk on the stack could: the first visit
    // of intermarrying generations runs through most of the graph, and a
    // chain of generations is as deep as it is long.
    ModelTest::MakeIntermarryingGenerations(DocumentSink(), 150000);
    GetPersons()->Sort(0, 1);
    ExpectSaveOpenSaveEqual(QStringLiteral("Generationer"));

    doc->OnNewDocument();
    constexpr uint32_t kGenerations = 100000;
    ModelTest::MakeChainOfGenerations(DocumentSink(), kGenerations);
    GetPersons()->Sort(0, 1);
    ExpectSaveOpenSaveEqual(QStringLiteral("Kedja"));
    // The line holds together from the last son to the first man.
    CPerson* last = nullptr;
    for (CPerson* p : *GetPersons())
        if (p->GetSex() == CPerson::Man && !p->HasChildren())
            last = p;
    ASSERT_NE(last, nullptr);
    uint32_t generations = 0;
    for (CPerson* p = last; p->GetFather() != nullptr; p = p->GetFather())
        ++generations;
    EXPECT_EQ(generations, kGenerations);
}

TEST_F(ArchiveGraphTest, HostileNestingIsRefusedAsDamaged)
{
    // One listed person whose family as child has a husband whose family as
    // child has a husband ... 300,000 families deep, and then the file ends.
    const QByteArray texts = Hex("FFFEFF00 00 FFFEFF00 FFFEFF00 FFFEFF00 FFFEFF00"); // number, sex, names
    QByteArray nesting = Hex("01000000 FFFF 0100 0700") + "CPerson" + texts + Hex("FFFF 0100 0700") + "CFamily"
                         + Hex("FFFEFF00");
    const QByteArray level = Hex("0180") + texts + Hex("0380 FFFEFF00"); // person (class 1), family (class 3)
    nesting.reserve(nesting.size() + 300000 * level.size());
    for (int i = 0; i < 300000; ++i)
        nesting += level;
    const QString path = Path(QStringLiteral("Djup.ovl"));
    ASSERT_TRUE(WriteFile(path, ArchiveBytes([&](CArchive& ar) { ar.Write(nesting.constData(), nesting.size()); })));

    Man(QStringLiteral("Kvar"));
    BoxScript boxes;
    EXPECT_FALSE(doc->OpenDocumentFile(path));
    EXPECT_EQ(boxes.Texts(), QStringList{kDamaged});
    EXPECT_EQ(GetPersons()->GetCount(), 0u);
    EXPECT_EQ(GetFamilies()->GetCount(), 0u);
}

TEST_F(ArchiveGraphTest, ARecordNamedTwiceInItsCollectionIsKeptOnce)
{
    // Files of a few dozen bytes whose families, places or sources list one
    // record twice: the document owns it once, so clearing it frees it once.
    CFamily family;
    CPlace place;
    place.SetName(QStringLiteral("Lund"));
    CSource source;
    source.SetName(QStringLiteral("Husförhör"));
    const struct {
        const char* what;
        int slot; // 1 families, 2 places, 3 sources
        CObject* record;
    } cases[] = {{"families", 1, &family}, {"places", 2, &place}, {"sources", 3, &source}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Path(QString::fromLatin1(c.what) + QStringLiteral(".ovl"));
        ASSERT_TRUE(WriteFile(path, ArchiveBytes([&](CArchive& ar) {
                                  for (int slot = 0; slot < 5; ++slot) {
                                      if (slot != c.slot) {
                                          ar << uint32_t(0);
                                          continue;
                                      }
                                      ar << uint32_t(2);
                                      ar.WriteObject(c.record);
                                      ar.WriteObject(c.record);
                                  }
                              })));
        BoxScript boxes;
        ASSERT_TRUE(doc->OpenDocumentFile(path));
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(GetFamilies()->GetCount(), c.slot == 1 ? 1u : 0u);
        EXPECT_EQ(GetPlaces()->GetCount(), c.slot == 2 ? 1u : 0u);
        EXPECT_EQ(GetSources()->GetCount(), c.slot == 3 ? 1u : 0u);
        // New frees the archive's records; each once.
        doc->OnNewDocument();
        EXPECT_EQ(GetPlaces()->GetCount(), 0u);
    }
}

TEST_F(ArchiveGraphTest, RecordsThatOnlyReferencesReachJoinTheirCollections)
{
    // The main person is named in the header only; the persons list is
    // empty. Her birth is at a place and cites a source that no list names.
    // The archive numbers by Kekule with several numbers a person, and the
    // file holds her old number "1".
    CPerson main(false);
    main.SetGivenNames(QStringLiteral("Ingrid"));
    main.SetSex(CPerson::Woman);
    main.SetReferenceNumber(QStringLiteral("1"));
    CPlace place;
    place.SetName(QStringLiteral("Visby"));
    CSource source;
    source.SetName(QStringLiteral("Födelsebok"));
    CEvent* birth = NewEvent(EventBirth);
    birth->SetPlace(&place);
    CSourceCitation citation;
    citation.SetSource(&source);
    birth->SetCitation(citation);
    main.GetEvents().Add(birth);
    const QString path = Path(QStringLiteral("Ensam.ovl"));
    ASSERT_TRUE(WriteFile(path, ArchiveBytes([](CArchive& ar) {
                              for (int slot = 0; slot < 5; ++slot)
                                  ar << uint32_t(0);
                          },
                                             &main, IndexingKekule, 0)));

    QByteArray saved;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        BoxScript boxes;
        ASSERT_TRUE(doc->OpenDocumentFile(path));
        EXPECT_TRUE(boxes.boxes.empty());
        ASSERT_EQ(GetPersons()->GetCount(), 1u);
        CPerson* ingrid = GetPersons()->GetAt(0);
        EXPECT_EQ(GetMainPerson(), ingrid);
        EXPECT_EQ(ingrid->GetReferenceNumber(), QStringLiteral("1"));
        ASSERT_EQ(GetPlaces()->GetCount(), 1u);
        ASSERT_EQ(GetSources()->GetCount(), 1u);
        const CEvent* event = ingrid->GetEvents().GetAt(0);
        EXPECT_EQ(event->GetPlace(), GetPlaces()->GetAt(0));
        EXPECT_EQ(event->GetSource(), GetSources()->GetAt(0));
        // Saved, the records stand in their lists, and the file stays the same.
        ASSERT_TRUE(doc->DoSave(path));
        const QByteArray bytes = OvlTest::ReadAll(path);
        if (round > 0) {
            EXPECT_TRUE(bytes == saved) << "the file changes with every save and open";
        }
        saved = bytes;
    }
}

TEST_F(ArchiveGraphTest, PersonsWhoseNamesAreEqualUpToANullStayListed)
{
    // A damaged file can hold a null character in a name. Names compare only
    // up to it, so the two sisters' sort keys compare equal; both are still
    // persons of the archive, and their parents' family names both.
    CPerson* father = Man(QStringLiteral("Nils"));
    CPerson* first = Woman(QStringLiteral("Anna"));
    first->SetSurnames(QStringLiteral("Ek") + QChar(0) + QStringLiteral("a"));
    CPerson* second = Woman(QStringLiteral("Anna"));
    second->SetSurnames(QStringLiteral("Ek") + QChar(0) + QStringLiteral("b"));
    Family(father, nullptr, {first, second});
    ExpectSaveOpenSaveEqual(QStringLiteral("Nolltecken"));
    ASSERT_EQ(GetFamilies()->GetCount(), 1u);
    const CFamily* family = GetFamilies()->GetAt(0);
    ASSERT_EQ(family->GetChildren().GetCount(), 2u);
    for (const CPerson* child : family->GetChildren()) {
        EXPECT_EQ(std::count(GetPersons()->begin(), GetPersons()->end(), child), 1)
            << child->GetSurnames().toStdString();
    }
}

TEST_F(ArchiveGraphTest, ListsOutOfOrderOrWithRepeatsAndGapsOpenAsWellFormedOnes)
{
    // An archive lists its persons in order and each record once. Files that
    // do not must still open to the same archive: persons in reverse or no
    // order, a person listed twice while another only a family reaches (so
    // that the slots are as many as the records), a place listed twice
    // while another only a birth reaches. Each opens and saves to the bytes
    // that the well-formed file gives.
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CPerson* bo = Man(QStringLiteral("Bo"));
    CPerson* carl = Man(QStringLiteral("Carl"));
    CFamily* family = Family(bo, anna, {carl});
    bool created = false;
    CPlace* lund = GetPlaces()->FindOrCreate(QStringLiteral("Lund"), created);
    CPlace* visby = GetPlaces()->FindOrCreate(QStringLiteral("Visby"), created);
    for (const auto& [person, place] : {std::pair{anna, visby}, std::pair{carl, lund}}) {
        CEvent* birth = NewEvent(EventBirth);
        birth->SetPlace(place);
        person->GetEvents().Add(birth);
    }
    auto file = [&](std::initializer_list<CPerson*> persons, std::initializer_list<CPlace*> places) {
        return ArchiveBytes([&](CArchive& ar) {
            ar << uint32_t(persons.size());
            for (CPerson* p : persons)
                ar.WriteObject(p);
            ar << uint32_t(1);
            ar.WriteObject(family);
            ar << uint32_t(places.size());
            for (CPlace* p : places)
                ar.WriteObject(p);
            ar << uint32_t(0) << uint32_t(0); // sources, bookmarks
        });
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } files[] = {
        {"well-formed", file({anna, bo, carl}, {lund, visby})},
        {"reverse order", file({carl, bo, anna}, {lund, visby})},
        {"no order", file({bo, carl, anna}, {lund, visby})},
        {"repeats and gaps", file({carl, anna, anna}, {lund, lund})},
    };
    QByteArray wellFormed;
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        const QString path = Path(QStringLiteral("Lista.ovl"));
        ASSERT_TRUE(WriteFile(path, f.bytes));
        BoxScript boxes;
        ASSERT_TRUE(doc->OpenDocumentFile(path));
        EXPECT_TRUE(boxes.boxes.empty());
        ASSERT_EQ(GetPersons()->GetCount(), 3u);
        QStringList names;
        for (const CPerson* p : *GetPersons())
            names << p->GetGivenNames();
        EXPECT_EQ(names, (QStringList{QStringLiteral("Anna"), QStringLiteral("Bo"), QStringLiteral("Carl")}));
        ASSERT_EQ(GetPlaces()->GetCount(), 2u);
        EXPECT_EQ(GetPlaces()->GetAt(1)->GetName(), QStringLiteral("Visby"));
        ASSERT_TRUE(doc->DoSave(path));
        const QByteArray saved = OvlTest::ReadAll(path);
        if (wellFormed.isEmpty())
            wellFormed = saved;
        EXPECT_TRUE(saved == wellFormed) << "the archive opened differs from the well-formed one";
        // New frees every record once.
        doc->OnNewDocument();
    }
}
