// The archive file: its header and record order, the versions it reads, the
// archives it refuses, the backup copy before an old archive is saved over,
// the read-only offer and the conversion log.
#include "AppTestSupport.h"
#include "ArchiveHeaders.h"
#include "app/AppIds.h"

#include "app/Doc.h"
#include "foundation/Paths.h"
#include "tests/common/TestSupport.h"
#include "foundation/Version.h"
#include "dates/ArchiveVersion.h"
#include "model/LoadingState.h"
#include "model/AutoComplete.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/PersonIdentification.h"
#include "model/Place.h"
#include "model/Source.h"
#include "model/Submitter.h"
#include "platform/PlatformIds.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

using namespace Tolvhus;
using namespace AppTest;
using OvlTest::Hex;
using OvlTest::Utf16;

namespace {

// Serializes a default-constructed submitter, so the layout tests fix where the submitter stands
// in the header and leave its own field layout open. Its size enters their length sums as a
// computed value.
QByteArray EmptySubmitter()
{
    return Store([](CArchive& ar) {
        CSubmitter s;
        s.Serialize(ar);
    });
}

// The values come from the global identification but are serialized through a copy, so building
// the expected bytes cannot change the global that the document itself writes from.
QByteArray Identification()
{
    return Store([](CArchive& ar) {
        CPersonIdentification copy = g_personIdentification;
        copy.Serialize(ar);
    });
}

// An archive without records (see WriteArchiveHeader).
QByteArray EmptyArchiveOf(const HeaderFields& f, const QString& product = QStringLiteral("Ovrelund"))
{
    // After the header come bare 32-bit counts of zero: persons, families, places and sources, and
    // a fifth for the bookmarks where the row of the table has them. One count too many or too few
    // would shift the end of the file against what the reader expects.
    return Store([&](CArchive& ar) {
        WriteArchiveHeader(ar, f, product);
        for (int i = 0; i < (f.bookmarks ? 5 : 4); ++i)
            ar << uint32_t(0);
    });
}

// Both rows are picked by position, so a row inserted earlier in kArchiveVersions shifts them.
// OldArchiveSaveTest::Open checks that row 6 really reads back as "2.2".
const HeaderFields& kVersion22 = kArchiveVersions[6];
const HeaderFields& kVersion40 = kArchiveVersions[9];

class ArchiveFileTest : public DocFixture {};

} // namespace

TEST_F(ArchiveFileTest, EmptyArchiveIsWrittenInTheHeaderLayout)
{
    const QString path = Path(QStringLiteral("Tom.ovl"));
    ASSERT_TRUE(doc->DoSave(path));
    const QByteArray bytes = OvlTest::ReadAll(path);

    // A string is stored as FF FE FF, a length byte counted in characters, then two bytes per
    // character: "Ovrelund" gives length 08 and 16 bytes of text. An empty string is therefore
    // just FFFEFF00. A null object reference is a 16-bit zero, which is why the two missing
    // persons take four bytes.
    const QByteArray expected = Hex("FF FE FF 08") + Utf16(QStringLiteral("Ovrelund"), false)
                                + Hex("FF FE FF 03") + Utf16(QStringLiteral("4.0"), false) + EmptySubmitter()
                                + Hex("0000 0000")            // no main person, no current person
                                + Identification()            // two 32-bit values
                                + Hex("00 01")                // indexing mode none, one number per person
                                + Hex("FFFEFF00 FFFEFF00")    // picture folder, further text
                                + Hex("00000000 00000000 00000000 00000000 00000000"); // 4 collections, bookmarks
    // The bytes are compared as spaced hex text so that a failure shows the place of the
    // difference in readable form.
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));
    EXPECT_EQ(Identification().size(), 8);
    // The sum in file order: product 4 + 16 = 20, version 4 + 6 = 10, submitter, two null
    // references 4, identification 8, mode and flag 2, two empty strings 8, five counts of four
    // bytes 20.
    EXPECT_EQ(bytes.size(), 20 + 10 + EmptySubmitter().size() + 4 + 8 + 2 + 8 + 20);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), path);
}

TEST_F(ArchiveFileTest, MainPersonIsWrittenWhereTheHeaderNamesIt)
{
    // Anna is main person, current person, a member of the person collection and a bookmark, so
    // one object is reached by four routes. The test shows that just the first of them carries the
    // record.
    CPerson* anna = Woman(QStringLiteral("Anna"));
    doc->SetMainPerson(anna, false);
    doc->SetCurrentPerson(nullptr, anna);
    GetBookmarks()->Add(anna);
    // The record is stored into an archive of its own, yet equals the one in the file: the header
    // writes no object before the main person, so the class and the person take the numbers 1 and
    // 2 in both. An object written earlier in the header would break this.
    const QByteArray personBytes = Store([&](CArchive& ar) { ar.WriteObject(anna); });
    // FFFF announces a class not met before, followed by its schema 1, the name length 7 and the
    // name without a terminator, with the 16-bit values low byte first.
    ASSERT_TRUE(personBytes.startsWith(Hex("FFFF 0100 0700") + QByteArray("CPerson")));

    const QString path = Path(QStringLiteral("Anna.ovl"));
    ASSERT_TRUE(doc->DoSave(path));
    const QByteArray bytes = OvlTest::ReadAll(path);

    // The main person's record is written in full in the header; every later
    // reference is the object's number 2 (the class took number 1).
    const QByteArray expected = Hex("FF FE FF 08") + Utf16(QStringLiteral("Ovrelund"), false)
                                + Hex("FF FE FF 03") + Utf16(QStringLiteral("4.0"), false) + EmptySubmitter()
                                + personBytes + Hex("0200") + Identification() + Hex("00 01")
                                + Hex("FFFEFF00 FFFEFF00")
                                + Hex("01000000 0200")                       // persons
                                + Hex("00000000 00000000 00000000")          // families, places, sources
                                + Hex("01000000 0200");                      // bookmarks
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));
    // Here the current person takes 2 bytes as a reference. The person list is a 4-byte count and
    // a 2-byte reference, 6 in all, and so are the bookmarks; the three empty collections between
    // them take 12.
    EXPECT_EQ(bytes.size(), 20 + 10 + EmptySubmitter().size() + personBytes.size() + 2 + 8 + 2 + 8 + 6 + 12 + 6);
}

TEST_F(ArchiveFileTest, ArchiveReadsBackWhatWasWritten)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CPerson* per = Man(QStringLiteral("Per"));
    CPerson* karin = Woman(QStringLiteral("Karin"));
    Family(per, karin, {anna});
    CPlace* place = new CPlace;
    place->SetName(QStringLiteral("Uppsala"));
    GetPlaces()->Add(place);
    CSource* source = new CSource;
    source->SetName(QStringLiteral("Kyrkbok"));
    GetSources()->Add(source);
    doc->GetSubmitter().SetName(QStringLiteral("Eva Ek"));
    // The mode, the flag and the folder are set before saving so that each has a definite value to
    // look for after the reading.
    SetIndexingMode(IndexingHager);
    SetOneReferenceNumberPerPerson(false);
    SetPhotoFolder(QStringLiteral("C:\\Bilder\\"));
    doc->SetMainPerson(anna, false);
    doc->SetCurrentPerson(nullptr, per);
    GetBookmarks()->Add(karin);
    GetBookmarks()->Add(anna);

    const QString path = Path(QStringLiteral("Familj.ovl"));
    ASSERT_TRUE(doc->DoSave(path));
    // The document is emptied before the reading, so the records found afterwards must come from
    // the file and not from memory.
    doc->OnNewDocument();
    // Set to the opposite of what was saved: the false expected after opening can then come from
    // the archive alone.
    SetOneReferenceNumberPerPerson(true);
    ASSERT_EQ(GetPersons()->GetCount(), 0u);

    // BoxScript catches the message boxes for as long as it lives. An archive of the current
    // version must open without showing one.
    BoxScript boxes;
    ASSERT_TRUE(doc->OpenDocumentFile(path));
    EXPECT_TRUE(boxes.boxes.empty());
    ASSERT_EQ(GetPersons()->GetCount(), 3u);
    // Sorted by name.
    EXPECT_EQ(GetPersons()->GetAt(0)->GetGivenNames(), QStringLiteral("Anna"));
    EXPECT_EQ(GetPersons()->GetAt(1)->GetGivenNames(), QStringLiteral("Karin"));
    EXPECT_EQ(GetPersons()->GetAt(2)->GetGivenNames(), QStringLiteral("Per"));
    ASSERT_EQ(GetFamilies()->GetCount(), 1u);
    ASSERT_EQ(GetPlaces()->GetCount(), 1u);
    EXPECT_EQ(GetPlaces()->GetAt(0)->GetName(), QStringLiteral("Uppsala"));
    ASSERT_EQ(GetSources()->GetCount(), 1u);
    EXPECT_EQ(GetSources()->GetAt(0)->GetName(), QStringLiteral("Kyrkbok"));
    EXPECT_EQ(doc->GetSubmitter().GetName(), QStringLiteral("Eva Ek"));
    ASSERT_NE(GetMainPerson(), nullptr);
    EXPECT_EQ(GetMainPerson()->GetGivenNames(), QStringLiteral("Anna"));
    ASSERT_NE(GetCurrentPerson(), nullptr);
    EXPECT_EQ(GetCurrentPerson()->GetGivenNames(), QStringLiteral("Per"));
    EXPECT_EQ(GetIndexingMode(), IndexingHager);
    EXPECT_FALSE(IsOneReferenceNumberPerPerson());
    // The setting keeps the trailing backslash as it was entered, while GetPhotoFolder gives the
    // folder without it.
    EXPECT_EQ(GetPhotoFolderSetting(), QStringLiteral("C:\\Bilder\\"));
    EXPECT_EQ(GetPhotoFolder(), QStringLiteral("C:\\Bilder"));
    // Bookmarks keep the order in which they were added, Karin before Anna, unlike the persons,
    // which are sorted by name.
    ASSERT_EQ(GetBookmarks()->GetCount(), 2u);
    EXPECT_EQ(GetBookmarks()->GetAt(0)->GetGivenNames(), QStringLiteral("Karin"));
    EXPECT_EQ(GetBookmarks()->GetAt(1)->GetGivenNames(), QStringLiteral("Anna"));
    // A bookmark is known in two ways, by the flag on the person and by the bookmark collection.
    // After reading, the two must agree for each person, also for Per, who has none.
    for (CPerson* p : *GetPersons())
        EXPECT_EQ((p->GetFlags() & CPerson::FlagBookmark) != 0, IsBookmarked(p)) << p->GetGivenNames().toStdString();
    // The main person's parents are marked and numbered again on reading.
    CPerson* father = GetMainPerson()->GetFather();
    ASSERT_NE(father, nullptr);
    EXPECT_TRUE(father->HasMark(CPerson::MarkAncestorOfMain));
    // In the Hager mode the main person's father gets I:1. The number also shows that the indexing
    // mode was in force when the persons were numbered.
    EXPECT_EQ(father->GetReferenceNumber(), QStringLiteral("I:1"));
    // Compares pointers: the child in the family must be the very object that the header wrote as
    // main person, not a second person with the same data.
    EXPECT_EQ(GetFamilies()->GetAt(0)->GetChildren().GetAt(0), GetMainPerson());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), path);
    EXPECT_EQ(GetArchiveFileName(), QStringLiteral("Familj.ovl"));
}

TEST_F(ArchiveFileTest, CompletionSetsFollowTheOpenArchive)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    anna->SetSurnames(QStringLiteral("Lind"));
    anna->SetTitle(QStringLiteral("Klockare"));
    const QString path = Path(QStringLiteral("Lind.ovl"));
    ASSERT_TRUE(doc->DoSave(path));
    doc->OnNewDocument();
    // The sets must be empty here, otherwise the finds after the reopening could be left over from
    // the person typed in above.
    EXPECT_EQ(GetTitleCount(), 0);
    EXPECT_FALSE(GetSurnameList().GetList().contains(QStringLiteral("Lind")));

    ASSERT_TRUE(doc->OpenDocumentFile(path));
    EXPECT_TRUE(GetSurnameList().GetList().contains(QStringLiteral("Lind")));
    EXPECT_TRUE(GetTitleList().GetList().contains(QStringLiteral("Klockare")));
    doc->OnNewDocument();
    EXPECT_EQ(GetTitleCount(), 0);
    EXPECT_EQ(GetSurnameList().GetCount(), 0);
}

TEST_F(ArchiveFileTest, SaveAndSaveAsAreCommandsOfTheDocument)
{
    QStringList proposed;
    QString answer = Path(QStringLiteral("Ny.ovl"));
    // The prompt notes the name proposed to it and returns whatever answer holds at that moment,
    // so the test steers the next dialog by assigning to answer.
    Platform::CDocument::SetFileNamePrompt([&](const QString& p) {
        proposed << p;
        return answer;
    });
    Platform::CDocument::SetDefaultExtension(QStringLiteral(".ovl"));
    Man(QStringLiteral("Per"));
    doc->SetModifiedFlag(true);
    // An untitled archive asks for its name first.
    ASSERT_TRUE(Platform::ExecuteCommand(doc.get(), Platform::ID_FILE_SAVE));
    // The default extension belongs to the class and not to this document, so it is put back to
    // empty. It was needed for the first proposal, where ".ovl" is added to the untitled name; the
    // later proposal is a path that already has its ending.
    Platform::CDocument::SetDefaultExtension(QString());
    EXPECT_EQ(proposed, QStringList{QStringLiteral("Namnlös.ovl")});
    EXPECT_TRUE(QFileInfo::exists(answer));
    EXPECT_EQ(doc->GetPathName(), answer);
    EXPECT_FALSE(doc->IsModified());
    // Save is refused while nothing changed; Save as always asks.
    EXPECT_FALSE(Platform::ExecuteCommand(doc.get(), Platform::ID_FILE_SAVE));
    answer = Path(QStringLiteral("Kopia.ovl"));
    ASSERT_TRUE(Platform::ExecuteCommand(doc.get(), Platform::ID_FILE_SAVE_AS));
    // The second proposal is the full path of the archive as it was just saved. value(1) yields an
    // empty string when no second prompt came, so the test then fails instead of reading past the
    // list.
    EXPECT_EQ(proposed.value(1), Path(QStringLiteral("Ny.ovl")));
    EXPECT_TRUE(QFileInfo::exists(answer));
    EXPECT_EQ(doc->GetPathName(), answer);
    EXPECT_EQ(doc->GetTitle(), answer);
}

TEST_F(ArchiveFileTest, StoredReferenceNumbersAreRecomputedOnReading)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CPerson* per = Man(QStringLiteral("Per"));
    Family(per, nullptr, {anna});
    SetIndexingMode(IndexingKekule);
    doc->SetMainPerson(anna, false);
    // A number that no indexing mode would produce, put on the father just before saving. If the
    // reader kept stored numbers, it would show up again below.
    per->SetReferenceNumber(QStringLiteral("fel"));
    const QString path = Path(QStringLiteral("Nummer.ovl"));
    ASSERT_TRUE(doc->DoSave(path));
    ASSERT_TRUE(doc->OpenDocumentFile(path));
    // Kekule numbering gives the main person 1 and a father twice his child's number, here 2 * 1 =
    // 2.
    EXPECT_EQ(GetMainPerson()->GetFather()->GetReferenceNumber(), QStringLiteral("2"));
    // Numbering the persons anew while reading does not count as a change by the user.
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ArchiveFileTest, ArchivesOfEveryVersionLoad)
{
    // Versions compare as texts: "10.0" is below "3.0".
    std::vector<HeaderFields> versions(std::begin(kArchiveVersions), std::end(kArchiveVersions));
    // The text comparison also puts "10.0" below "4.0", since '1' sorts before '4', so this
    // archive is read. "4.1" sorts above and is refused in RefusedArchivesLeaveANewEmptyArchive.
    versions.push_back({"10.0", true, false, true, false, true, true, false, false, 1});
    // Taken before the first opening, so the comparison at the end of the loop also catches a
    // change made by an earlier round.
    const CPersonIdentification before = g_personIdentification;
    for (const HeaderFields& f : versions) {
        SCOPED_TRACE(f.version);
        const QString path = Path(QStringLiteral("v%1.ovl").arg(QString::fromLatin1(f.version)));
        ASSERT_TRUE(WriteFile(path, EmptyArchiveOf(f)));
        // Archives without the flag get the default, not the flag of the
        // archive open before.
        SetOneReferenceNumberPerPerson(false);
        BoxScript boxes;
        ASSERT_TRUE(doc->OpenDocumentFile(path));
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(doc->GetArchiveVersion(), QString::fromLatin1(f.version));
        // From here on each expectation has two sides: the value the archive holds if its version
        // stores that field, and the default if it does not. The loop reuses one document, so a
        // field missing from this archive but filled by the one before would be noticed.
        EXPECT_EQ(doc->GetSubmitter().GetName(), f.header ? QStringLiteral("Eva") : QString());
        EXPECT_EQ(doc->GetSubmitter().GetNote().GetText(0), f.header ? QStringLiteral("Anteckning") : QString());
        EXPECT_EQ(GetIndexingMode(), f.modeFolder ? IndexingKekule : IndexingNone);
        // Archives that store the flag hold false, those without it get the default true, hence
        // the negation.
        EXPECT_EQ(IsOneReferenceNumberPerPerson(), !f.flag);
        EXPECT_EQ(GetPhotoFolderSetting(), f.modeFolder ? QStringLiteral("C:\\Bilder\\") : QString());
        EXPECT_EQ(GetFurtherHeaderText(), f.further ? QStringLiteral("Mer") : QString());
        EXPECT_EQ(GetCurrentPerson(), nullptr);
        EXPECT_EQ(GetPersons()->GetCount(), 0u);
        EXPECT_FALSE(doc->IsModified());
        // The header's copy of the person identification is not taken.
        EXPECT_EQ(g_personIdentification.m_nNameOrder, before.m_nNameOrder);
        EXPECT_EQ(g_personIdentification.m_nDateMode, before.m_nDateMode);
    }
}

TEST_F(ArchiveFileTest, FurtherHeaderTextIsKeptWhenSavedAgain)
{
    const QString path = Path(QStringLiteral("Mer.ovl"));
    ASSERT_TRUE(WriteFile(path, EmptyArchiveOf(kVersion40)));
    ASSERT_TRUE(doc->OpenDocumentFile(path));
    ASSERT_TRUE(doc->DoFileSave());
    // Empties the further text in memory, so that finding it after the next opening proves that
    // the saving wrote it to the file.
    doc->OnNewDocument();
    EXPECT_EQ(GetFurtherHeaderText(), QString());
    ASSERT_TRUE(doc->OpenDocumentFile(path));
    EXPECT_EQ(GetFurtherHeaderText(), QStringLiteral("Mer"));
}

TEST_F(ArchiveFileTest, ZeroLengthFileOpensAsAnEmptyArchive)
{
    // A file without a single byte is no damaged archive: the opening succeeds, the person of the
    // previous document is gone, and the document takes the path and title of the file.
    const QString path = Path(QStringLiteral("Noll.ovl"));
    ASSERT_TRUE(WriteFile(path, QByteArray()));
    Man(QStringLiteral("Gammal"));
    doc->SetModifiedFlag(false);
    ASSERT_TRUE(doc->OpenDocumentFile(path));
    EXPECT_EQ(GetPersons()->GetCount(), 0u);
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_EQ(doc->GetTitle(), path);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ArchiveFileTest, RefusedArchivesLeaveANewEmptyArchive)
{
    // A saved archive with records, cut short at several places.
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CPerson* per = Man(QStringLiteral("Per"));
    CPerson* lisa = Woman(QStringLiteral("Lisa"));
    Family(per, anna, {lisa});
    CPlace* place = new CPlace;
    place->SetName(QStringLiteral("Lund"));
    GetPlaces()->Add(place);
    CEvent* birth = NewEvent(EventBirth);
    birth->SetPlace(place);
    lisa->GetEvents().Add(birth);
    GetSources()->Add(new CSource);
    doc->SetMainPerson(lisa, false);
    GetBookmarks()->Add(per);
    const QString good = Path(QStringLiteral("Hel.ovl"));
    ASSERT_TRUE(doc->DoSave(good));
    const QByteArray whole = OvlTest::ReadAll(good);
    // With more than 200 bytes a third is at least 67, so the five cuts below are distinct and in
    // rising order, and each falls inside the file.
    ASSERT_GT(whole.size(), 200);

    struct Case {
        QString name;
        QByteArray bytes;
        QString message;
    };
    // The three messages stand for three reasons: another product name, a version above the
    // program's own, and contents that cannot be read. The version message names both the
    // archive's version and the highest one the program opens.
    std::vector<Case> cases = {
        {QStringLiteral("foreign"), EmptyArchiveOf(kVersion22, QStringLiteral("Annat")),
         QStringLiteral("Denna fil verkar inte ha skapats av Ovrelund och innehållet kan därför inte läsas.")},
        {QStringLiteral("newer"), EmptyArchiveOf({"4.1", true, true, false, true, true, true, true, true, 2}),
         QStringLiteral("Detta släktarkiv har sparats av en senare version av Ovrelund och kan därför inte "
                        "öppnas.\n\nSläktarkivets version är 4.1 \n\nDenna version av programmet kan bara öppna "
                        "släktarkiv med version 4.0 eller tidigare.")},
        {QStringLiteral("garbage"), QByteArray("not an archive at all"),
         QStringLiteral("Detta släktarkiv verkar vara skadat och innehållet kan därför inte läsas.")},
    };
    // A cut at 5 ends inside the product name, after its four-byte prefix and one byte of text. A
    // cut at 40 lies ten bytes past the product and version, which take 20 + 10. The last one
    // removes 3 of the final 6 bytes, the bookmark count and one reference, so the loading fails
    // when the other collections are already read.
    for (qsizetype cut : {qsizetype(5), qsizetype(40), whole.size() / 3, whole.size() / 2, whole.size() - 3})
        cases.push_back({QStringLiteral("cut at %1").arg(cut), whole.left(cut),
                         QStringLiteral("Detta släktarkiv verkar vara skadat och innehållet kan därför inte läsas.")});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Each case starts from the full archive, so the empty collections below show that the
        // refusal cleared three real persons and not a document that was empty already.
        ASSERT_TRUE(doc->OpenDocumentFile(good));
        ASSERT_EQ(GetPersons()->GetCount(), 3u);
        const QString path = Path(c.name + QStringLiteral(".ovl"));
        ASSERT_TRUE(WriteFile(path, c.bytes));
        BoxScript boxes;
        EXPECT_FALSE(doc->OpenDocumentFile(path));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, c.message);
        EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Warning);
        // A new empty archive, untitled and not modified.
        EXPECT_EQ(GetPersons()->GetCount(), 0u);
        EXPECT_EQ(GetFamilies()->GetCount(), 0u);
        EXPECT_EQ(GetPlaces()->GetCount(), 0u);
        EXPECT_EQ(GetSources()->GetCount(), 0u);
        EXPECT_EQ(GetBookmarks()->GetCount(), 0u);
        EXPECT_EQ(GetMainPerson(), nullptr);
        // Both accessors must give the same collection object after the broken-off loading, so
        // that later work does not go to a collection left over from it.
        EXPECT_EQ(GetArchiveFamilies(), GetFamilies());
        EXPECT_EQ(doc->GetPathName(), QString());
        EXPECT_EQ(doc->GetTitle(), QStringLiteral("Namnlös"));
        EXPECT_FALSE(doc->IsModified());
        // The version falls back to the program's own and does not stay at that of the refused
        // file, such as 4.1.
        EXPECT_EQ(doc->GetArchiveVersion(), QStringLiteral("4.0"));
    }
}

TEST_F(ArchiveFileTest, MissingFileKeepsTheOpenArchive)
{
    const QString good = Path(QStringLiteral("Kvar.ovl"));
    Man(QStringLiteral("Per"));
    ASSERT_TRUE(doc->DoSave(good));
    const QString missing = Path(QStringLiteral("Saknas.ovl"));
    BoxScript boxes;
    // Unlike a damaged file, a missing one is noticed before the open document is cleared, so Per
    // and the path of the saved archive remain.
    EXPECT_FALSE(doc->OpenDocumentFile(missing));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, missing + QStringLiteral("\nKan inte hitta filen.\nKontrollera filnamnet."));
    EXPECT_EQ(GetPersons()->GetCount(), 1u);
    EXPECT_EQ(doc->GetPathName(), good);
}

// --- saving an archive of an older version ------------------------------------

class OldArchiveSaveTest : public ArchiveFileTest {
protected:
    // Brings the document into the state that the save tests share: an archive of version 2.2 on
    // disk, opened, with one new person and marked as modified. The bytes written are kept in
    // original for comparison. The return type must be void because the ASSERT macros return
    // without a value.
    void Open(const QString& name)
    {
        path = Path(name);
        original = EmptyArchiveOf(kVersion22);
        ASSERT_TRUE(WriteFile(path, original));
        ASSERT_TRUE(doc->OpenDocumentFile(path));
        ASSERT_EQ(doc->GetArchiveVersion(), QStringLiteral("2.2"));
        Man(QStringLiteral("Ny"));
        doc->SetModifiedFlag(true);
    }
    // Drops the four characters of ".ovl" and adds the version the archive had: "Familj.ovl" gives
    // "Familj-BackupV2.2.ovl". It works from path, so Open must have run first.
    QString Backup() const { return path.left(path.size() - 4) + QStringLiteral("-BackupV2.2.ovl"); }

    const QString question = QStringLiteral(
        "Släktarkivet har ursprungligen skapats av en äldre version av Ovrelund.\n\nSparar du nu släktarkivet "
        "kommer det att konverteras och kan sedan bara öppnas av Ovrelund 4.0 eller senare.\n\nVill du trots "
        "detta spara arkivet?");
    QString path;
    QByteArray original;
};

TEST_F(OldArchiveSaveTest, FirstSaveAsksOnceAndMakesAReadOnlyBackup)
{
    Open(QStringLiteral("Familj.ovl"));
    {
        // The block ends the life of this script before the second save, whose boxes are then
        // collected by a new one.
        BoxScript boxes;
        boxes.answers = {BoxButton::Yes};
        ASSERT_TRUE(doc->DoFileSave());
        // One answer is enough for the two boxes: the first is the question, the second a notice
        // that names the copy.
        ASSERT_EQ(boxes.boxes.size(), 2u);
        EXPECT_EQ(boxes.boxes[0].text, question);
        EXPECT_EQ(boxes.boxes[0].defaultButton, BoxButton::Yes);
        EXPECT_EQ(boxes.boxes[1].text, QStringLiteral("För säkerhets skull har en kopia av det gamla släktarkivet "
                                                      "skapats med namnet '%1'").arg(Backup()));
    }
    EXPECT_EQ(QFileInfo(Backup()).fileName(), QStringLiteral("Familj-BackupV2.2.ovl"));
    // The copy must hold the archive byte for byte as it was before the conversion, so that older
    // programs can still open it.
    EXPECT_EQ(OvlTest::ReadAll(Backup()), original);
    // (The owner's bits: the user bits tell what this user may do, and root may write anything.)
    EXPECT_FALSE(QFileInfo(Backup()).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetArchiveVersion(), QStringLiteral("4.0"));
    EXPECT_NE(OvlTest::ReadAll(path), original);

    // The second save converts nothing and asks nothing.
    Man(QStringLiteral("Till"));
    doc->SetModifiedFlag(true);
    BoxScript quiet;
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_TRUE(quiet.boxes.empty());
    EXPECT_EQ(OvlTest::ReadAll(Backup()), original);
    // Counting by pattern also catches a further copy under another name, which the comparison of
    // the known backup would miss.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*Backup*")}).size(), 1);
}

TEST_F(OldArchiveSaveTest, AFailedOpenOfAMissingFileKeepsTheOldVersionAndItsBackup)
{
    Open(QStringLiteral("Familj.ovl"));
    {
        BoxScript boxes; // the open's error box
        // A failed opening must leave the version at 2.2. Were it set to the program's version
        // here, the next save would write over the old archive without the question and without a
        // backup.
        EXPECT_FALSE(doc->OnOpenDocument(Path(QStringLiteral("Saknas.ovl"))));
        EXPECT_EQ(boxes.boxes.size(), 1u);
    }
    EXPECT_EQ(doc->GetArchiveVersion(), QStringLiteral("2.2"));
    EXPECT_EQ(GetPersons()->GetCount(), 1u); // the open archive is still there
    {
        BoxScript boxes;
        boxes.answers = {BoxButton::Yes};
        // Saving after the failed opening proves it: the question still comes and the backup still
        // holds the old bytes.
        ASSERT_TRUE(doc->DoFileSave());
        ASSERT_FALSE(boxes.boxes.empty());
        EXPECT_EQ(boxes.boxes[0].text, question);
    }
    EXPECT_EQ(OvlTest::ReadAll(Backup()), original);

    // A damaged file clears the document: its version is then the program's.
    Open(QStringLiteral("Gammal.ovl"));
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("Trasig.ovl")), original.left(original.size() / 2)));
    {
        BoxScript boxes;
        EXPECT_FALSE(doc->OnOpenDocument(Path(QStringLiteral("Trasig.ovl"))));
    }
    EXPECT_EQ(doc->GetArchiveVersion(), QStringLiteral("4.0"));
}

TEST_F(OldArchiveSaveTest, NoToTheQuestionSavesNothing)
{
    Open(QStringLiteral("Familj.ovl"));
    BoxScript boxes;
    boxes.answers = {BoxButton::No};
    // The answer is taken before anything is written, so the file keeps its bytes, no backup
    // appears and the document stays modified.
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(OvlTest::ReadAll(path), original);
    EXPECT_FALSE(QFileInfo::exists(Backup()));
}

TEST_F(OldArchiveSaveTest, ExistingBackupIsNeverOverwritten)
{
    Open(QStringLiteral("Familj.ovl"));
    // The contents differ from the archive on purpose, so that an overwritten backup would be
    // noticed.
    ASSERT_TRUE(WriteFile(Backup(), QByteArray("äldre kopia")));
    BoxScript boxes;
    boxes.answers = {BoxButton::Yes};
    ASSERT_TRUE(doc->DoFileSave());
    // The question is the only box: no copy was made, so there is no notice of one, but the save
    // itself goes through.
    EXPECT_EQ(boxes.Texts(), QStringList{question});
    EXPECT_EQ(OvlTest::ReadAll(Backup()), QByteArray("äldre kopia"));
}

TEST_F(OldArchiveSaveTest, BackupOfItselfGetsNoFurtherCopy)
{
    // The name already ends in the suffix for its version, so a copy would be called
    // "x-BackupV2.2-BackupV2.2.ovl". The archive is converted in place after the question, and the
    // folder still holds one file.
    Open(QStringLiteral("x-BackupV2.2.ovl"));
    BoxScript boxes;
    boxes.answers = {BoxButton::Yes};
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_EQ(boxes.Texts(), QStringList{question});
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.ovl")}), QStringList{QStringLiteral("x-BackupV2.2.ovl")});
}

TEST_F(OldArchiveSaveTest, FailedCopyKeepsTheArchiveUnsaved)
{
    // A name whose backup name is too long for the file system.
    Open(QString(245, u'a') + QStringLiteral(".ovl"));
    BoxScript boxes;
    boxes.answers = {BoxButton::Yes};
    EXPECT_FALSE(doc->DoFileSave());
    ASSERT_EQ(boxes.boxes.size(), 2u);
    // Just the beginning is compared, because the reason after it comes from the system and may
    // vary.
    EXPECT_TRUE(boxes.boxes[1].text.startsWith(QStringLiteral("Kan inte kopiera %1 till %2\n\nOrsak: ")
                                                   .arg(path, Backup())));
    EXPECT_EQ(boxes.boxes[1].icon, QMessageBox::Warning);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(OvlTest::ReadAll(path), original);
    // With the version still at 2.2 the next attempt to save asks again and tries the copy again.
    EXPECT_EQ(doc->GetArchiveVersion(), QStringLiteral("2.2"));
}

TEST_F(OldArchiveSaveTest, SaveAsConvertsWithoutAskingOrCopying)
{
    Open(QStringLiteral("Familj.ovl"));
    const QString other = Path(QStringLiteral("Annan.ovl"));
    BoxScript boxes;
    // Saving under another name leaves the old file untouched, so neither the question nor a
    // backup is needed. The document then continues with the new path.
    ASSERT_TRUE(doc->DoSave(other));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(OvlTest::ReadAll(path), original);
    EXPECT_FALSE(QFileInfo::exists(Backup()));
    EXPECT_EQ(doc->GetPathName(), other);
}

// --- another instance has the archive open --------------------------------------

class OtherInstanceTest : public ArchiveFileTest {
protected:
    // Leaves a saved archive with one person on disk and an empty document, so the tests can tell
    // an opened archive (one person) from a refused one (none).
    void SetUp() override
    {
        ArchiveFileTest::SetUp();
        path = Path(QStringLiteral("Familj.ovl"));
        Man(QStringLiteral("Per"));
        ASSERT_TRUE(doc->DoSave(path));
        doc->OnNewDocument();
    }
    // A title file of a running process that is not this one.
    void PublishOther(const QString& title, int64_t pid = ::getppid())
    {
        const QString folder = Platform::CInstanceRegistry::GetFolder();
        QDir().mkpath(folder);
        ASSERT_TRUE(WriteFile(folder + u'/' + QString::number(pid), title.toUtf8()));
    }
    QString path;
    const QString offer = QStringLiteral("Släktarkivet är redan öppet i en annan instans av Ovrelund och kommer "
                                         "därför nu att öppnas i skrivskyddat läge");
};

TEST_F(OtherInstanceTest, OkOpensTheArchiveReadOnly)
{
    // The path is published in capitals to show that the comparison ignores case on the way
    // through the document too.
    PublishOther(QStringLiteral("Ovrelund - ") + path.toUpper());
    BoxScript boxes;
    boxes.answers = {BoxButton::Ok};
    ASSERT_TRUE(doc->OpenDocumentFile(path));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, offer);
    // Cancel is the default, so opening read-only takes a deliberate choice.
    EXPECT_EQ(boxes.boxes[0].defaultButton, BoxButton::Cancel);
    EXPECT_TRUE(IsReadOnly());
    EXPECT_EQ(GetPersons()->GetCount(), 1u);
    // The suffix becomes part of the title, and a title with it no longer matches the path.
    // ReadOnlyOrStaleInstancesDoNotCount relies on the same rule from the other side.
    EXPECT_EQ(doc->GetTitle(), path + QStringLiteral(" (skrivskyddad)"));
    EXPECT_EQ(doc->GetFrameTitle(), QStringLiteral("Ovrelund - ") + path + QStringLiteral(" (skrivskyddad)"));
    // A new archive is writable again.
    doc->OnNewDocument();
    EXPECT_FALSE(IsReadOnly());
}

TEST_F(OtherInstanceTest, CancelRefusesTheArchive)
{
    PublishOther(QStringLiteral("Ovrelund - ") + path);
    BoxScript boxes;
    boxes.answers = {BoxButton::Cancel};
    EXPECT_FALSE(doc->OpenDocumentFile(path));
    EXPECT_EQ(boxes.Texts(), QStringList{offer});
    // After Cancel the document is a new, untitled and writable one; read-only mode must not stick
    // when nothing was opened.
    EXPECT_EQ(GetPersons()->GetCount(), 0u);
    EXPECT_EQ(doc->GetPathName(), QString());
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("Namnlös"));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(IsReadOnly());
}

TEST_F(OtherInstanceTest, ReadOnlyOrStaleInstancesDoNotCount)
{
    // Another read-only instance's title does not name the path alone; a
    // file left by a process that no longer runs is weeded out.
    PublishOther(QStringLiteral("Ovrelund - ") + path + QStringLiteral(" (skrivskyddad)"));
    // Fits a signed 32-bit process id, whose largest value is 2147483647, but lies far above the
    // ids that Linux gives out, so no process has it.
    const int64_t gone = 2147480000;
    // This title names the path exactly, so it would count if its process were running. The
    // opening must find that it is not and remove the file.
    PublishOther(QStringLiteral("Ovrelund - ") + path, gone);
    BoxScript boxes;
    ASSERT_TRUE(doc->OpenDocumentFile(path));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(IsReadOnly());
    EXPECT_FALSE(QFileInfo::exists(Platform::CInstanceRegistry::GetFolder() + u'/' + QString::number(gone)));
}

TEST_F(OtherInstanceTest, OwnTitleIsPublishedAndIgnored)
{
    ASSERT_TRUE(doc->OpenDocumentFile(path));
    const QString own = Platform::CInstanceRegistry::GetFolder() + u'/' + QString::number(::getpid());
    EXPECT_EQ(QString::fromUtf8(OvlTest::ReadAll(own)), QStringLiteral("Ovrelund - ") + path);
    BoxScript boxes;
    // By now the title published by this process names the same path, so without skipping its own
    // id the document would offer read-only mode to itself.
    ASSERT_TRUE(doc->OpenDocumentFile(path));
    EXPECT_TRUE(boxes.boxes.empty());
    // Destroying the document withdraws the published title, so that no stale file remains for
    // other instances.
    doc.reset();
    EXPECT_FALSE(QFileInfo::exists(own));
}

TEST(InstanceTitle, MatchesThePathWithoutRegardToCase)
{
    // The path is compared without regard to case, also for letters such as Ä, but the product
    // name must match exactly. Text after the path, such as the read-only suffix, prevents a
    // match.
    const struct {
        const char* title;
        bool match;
    } cases[] = {
        {"Ovrelund - c:\\släkt\\familj.ovl", true},
        {"Ovrelund - C:\\SLÄKT\\FAMILJ.OVL", true},
        {"Ovrelund - C:\\Släkt\\Familj.ovl (skrivskyddad)", false},
        {"Ovrelund - C:\\Släkt\\Annan.ovl", false},
        {"ovrelund - C:\\Släkt\\Familj.ovl", false},
        {"Annat - C:\\Släkt\\Familj.ovl", false},
        {"Ovrelund - ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::CInstanceRegistry::TitleMatchesPath(QString::fromUtf8(c.title), QStringLiteral("Ovrelund"),
                                                                QStringLiteral("C:\\Släkt\\Familj.ovl")),
                  c.match)
            << c.title;
    // A title of ten characters or fewer never matches, even an empty path.
    EXPECT_FALSE(Platform::CInstanceRegistry::TitleMatchesPath(QStringLiteral("Ovrelund -"), QStringLiteral("Ovrelund"),
                                                               QString()));
}

// --- the conversion log ---------------------------------------------------------

namespace {

// An archive of version "0.1" with one person whose residence date loses its
// "omkring" when converted.
QByteArray OldArchiveWithConvertedDate()
{
    // Written value by value because the layout of this version differs from the current one: the
    // person count follows the version directly, without submitter, main person or settings.
    // Nothing in the stream names the fields, so order and width must be exactly these.
    return Store([](CArchive& ar) {
        ar << QStringLiteral("Ovrelund") << QStringLiteral("0.1");
        ar << uint32_t(1); // persons
        // The same class introduction as in a current archive: new class, schema 1, name length,
        // then the name as plain bytes. The length must be changed together with the name.
        ar << uint16_t(0xFFFF) << uint16_t(1) << uint16_t(7);
        ar.Write("CPerson", 7);
        ar << QString() << uint8_t(1) << QStringLiteral("Anna") << QStringLiteral("Berg") << QString() << QString();
        // Zeros here are null references, each 16 bits wide, not counts; the event count after
        // them is 32 bits wide.
        ar << uint16_t(0) << uint16_t(0) << uint16_t(0) << uint16_t(0); // place, family, own families, note
        ar << uint32_t(1);                                                // events
        ar << uint16_t(0xFFFF) << uint16_t(1) << uint16_t(6);
        ar.Write("CEvent", 6);
        // The casts decide how many bytes each value takes in the stream. Without them the plain
        // numbers would be written as int and shift what follows.
        ar << uint8_t(EventResidence) << int16_t(1850) << uint8_t(0) << uint8_t(0) << uint8_t(1) << int16_t(0)
           << uint8_t(0) << uint8_t(0) << uint8_t(0);
        ar << uint16_t(0) << uint16_t(0) << uint16_t(0); // place, note, source
        // The archive ends after the three empty collections; unlike the current layout it has no
        // bookmark count.
        ar << uint32_t(0) << uint32_t(0) << uint32_t(0); // families, places, sources
    });
}

class ConversionLogTest : public ArchiveFileTest {
protected:
    void SetUp() override
    {
        ArchiveFileTest::SetUp();
        path = Path(QStringLiteral("Gammal.ovl"));
        ASSERT_TRUE(WriteFile(path, OldArchiveWithConvertedDate()));
        logPath = GetTempFilePath(QStringLiteral("_Serialization.txt")); // a folder of this user only
        // Removes a log left by an earlier run, so that finding the file afterwards proves that
        // this test wrote it.
        QFile::remove(logPath);
    }
    QString path;
    QString logPath;
    const QString offer = QStringLiteral(
        "Släktarkivet är skapat av en äldre version av programmet.\nDärmed har tyvärr en del av informationen "
        "blivit konverterad.\n(Ändringarna kommer dock inte att sparas permanent förrän du själv väljer att spara "
        "arkivet.)\n\nVill du se en logg över vad som konverterats?");
};

} // namespace

TEST_F(ConversionLogTest, YesWritesTheLogAndShowsIt)
{
    BoxScript boxes;
    boxes.answers = {BoxButton::Yes};
    ASSERT_TRUE(doc->OpenDocumentFile(path));
    EXPECT_EQ(boxes.Texts(), QStringList{offer});
    EXPECT_EQ(boxes.boxes[0].defaultButton, BoxButton::Yes);
    // The conversion has changed the records in memory, so the archive counts as modified although
    // the user has done nothing.
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(GetPersons()->GetCount(), 1u);
    ASSERT_EQ(g_conversionLog.GetCount(), 1u);
    EXPECT_EQ(shownLogs, QStringList{logPath});
    // The log is a UTF-16 text that starts with the byte order mark FF FE, with each entry ended
    // by a carriage return and line feed. The one entry begins with the person's name, so the
    // reader of the log can find the record.
    const QByteArray expected = Hex("FF FE") + Utf16(g_conversionLog[0] + QStringLiteral("\r\n"), false);
    EXPECT_EQ(OvlTest::ReadAll(logPath), expected);
    EXPECT_TRUE(g_conversionLog[0].startsWith(QStringLiteral("Anna Berg, ")));

    // The next open starts a new list.
    doc->SetModifiedFlag(false);
    const QString plain = Path(QStringLiteral("Ny.ovl"));
    doc->OnNewDocument();
    // Saved by the current program, this archive needs no conversion, so an entry found after its
    // opening could only be left over from the one before.
    ASSERT_TRUE(doc->DoSave(plain));
    ASSERT_TRUE(doc->OpenDocumentFile(plain));
    EXPECT_EQ(g_conversionLog.GetCount(), 0u);
}

TEST_F(ConversionLogTest, NoLeavesTheArchiveModifiedWithoutALog)
{
    BoxScript boxes;
    boxes.answers = {BoxButton::No};
    ASSERT_TRUE(doc->OpenDocumentFile(path));
    EXPECT_EQ(boxes.Texts(), QStringList{offer});
    // The answer concerns the log alone: the conversion has taken place either way, so the archive
    // still counts as modified.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(QFileInfo::exists(logPath));
    EXPECT_TRUE(shownLogs.isEmpty());
}

TEST_F(ConversionLogTest, ReadOnlyOpenOffersNoLog)
{
    const QString folder = Platform::CInstanceRegistry::GetFolder();
    QDir().mkpath(folder);
    // Publishes the path under the parent's id as OtherInstanceTest does, so that the old archive
    // is offered in read-only mode.
    ASSERT_TRUE(WriteFile(folder + u'/' + QString::number(::getppid()), (QStringLiteral("Ovrelund - ") + path).toUtf8()));
    BoxScript boxes;
    boxes.answers = {BoxButton::Ok};
    ASSERT_TRUE(doc->OpenDocumentFile(path));
    // The one box is the read-only offer, answered with Ok. The question about the log must not
    // follow it, although the date is converted as before.
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(IsReadOnly());
    EXPECT_TRUE(shownLogs.isEmpty());
}

TEST_F(ArchiveFileTest, OldArchivesTakeThePersonsTheirFamiliesName)
{
    // Persons of the families that are not yet in the person collection.
    CPerson* per = NewPerson();
    per->SetGivenNames(QStringLiteral("Per"));
    CPerson* eva = NewPerson();
    eva->SetGivenNames(QStringLiteral("Eva"));
    eva->SetSex(CPerson::Woman);
    CPerson* ola = NewPerson();
    ola->SetGivenNames(QStringLiteral("Ola"));
    CPerson* known = Man(QStringLiteral("Sven"));
    // Per and Ola stand in two families and Sven is listed already, which gives both ways in which
    // a person could be taken twice. The second family has no wife, so the upgrade must also cope
    // with a missing parent.
    Family(per, eva, {ola, known});
    Family(per, nullptr, {ola});

    // The boundary from above: an archive of version 0.5 is left as it is, while 0.4 below takes
    // the persons from the families.
    g_strArchiveVersion = QStringLiteral("0.5");
    UpgradeOldArchive();
    EXPECT_EQ(GetPersons()->GetCount(), 1u);

    g_strArchiveVersion = QStringLiteral("0.4");
    UpgradeOldArchive();
    // The version is a global, so it is set back to the program's own before the checks; otherwise
    // later code would treat the document as an old archive.
    g_strArchiveVersion = GetFileVersionText();
    // Each person once, and the collection sorted again by name.
    QStringList names;
    for (CPerson* p : *GetPersons())
        names.append(p->GetGivenNames());
    // Per, Eva and Ola from the families and Sven from before make four.
    EXPECT_EQ(names.size(), 4);
    EXPECT_EQ(names.count(QStringLiteral("Per")), 1);
    EXPECT_EQ(names.count(QStringLiteral("Ola")), 1);
    EXPECT_EQ(names.count(QStringLiteral("Eva")), 1);
    // Sven was listed already: he is not taken a second time.
    EXPECT_EQ(names.count(QStringLiteral("Sven")), 1);
    // Compares each person with the one before, so it begins at 1. Equal sort keys are allowed.
    for (uint32_t i = 1; i < GetPersons()->GetCount(); ++i)
        EXPECT_LE(GetPersons()->GetAt(i - 1)->GetSortKey(1), GetPersons()->GetAt(i)->GetSortKey(1));
}
