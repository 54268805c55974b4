// The archive settings command: what the document hands to the settings
// sheet and what it does with the values that come back, with a stand-in
// for the sheet.
#include "AppTestSupport.h"
#include "FakeLayers.h"

#include "app/AppIds.h"
#include "app/ToolHooks.h"
#include "model/Submitter.h"
#include "platform/Command.h"

#include <QWidget>

using namespace Tolvhus;
using namespace AppTest;

namespace {

// Keeps the kind of each hint in order of arrival, so a test can compare the whole list and notice
// an extra update as well as a missing one.
struct RecordingView : Platform::CView {
    void OnUpdate(Platform::CView*, int32_t, CObject* data) override
    {
        // The cast gives null for data that is null or of another type; such an update is recorded
        // as -1 instead of being dropped.
        auto* h = dynamic_cast<CUpdateHint*>(data);
        kinds.push_back(h ? h->m_nKind : -1);
    }
    std::vector<int32_t> kinds;
};

// Each test starts from an archive with a filled-in submitter, a family of three, Hager indexing
// and several numbers per person. No main person is set here; a test that needs one sets it
// itself.
class ArchiveSettingsCommand : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        Platform::SetMainWindow(&owner);
        doc->AddView(&view);
        CSubmitter& submitter = doc->GetSubmitter();
        submitter.SetName(QStringLiteral("Greta Holm"));
        CAddress address;
        address.AddLine(QStringLiteral("Storgatan 1"));
        address.AddLine(QStringLiteral("901 00 Umeå"));
        address.SetPhone(QStringLiteral("090-12 34 56"));
        submitter.SetAddress(address);
        CNote note;
        note.SetText(NotePublic, QStringLiteral("Släkten Holm"));
        note.SetText(NoteConfidential, QStringLiteral("Hemligt"));
        submitter.SetNote(note);
        child = Man(QStringLiteral("Karl"));
        father = Man(QStringLiteral("Nils"));
        mother = Woman(QStringLiteral("Anna"));
        Family(father, mother, {child});
        SetIndexingMode(IndexingHager);
        SetOneReferenceNumberPerPerson(false);
        SetPhotoFolder(QStringLiteral("C:\\Bilder"));
    }
    void TearDown() override
    {
        // The view and the main window are members of this fixture, so the document and the
        // platform must let go of them before the members are destroyed.
        doc->RemoveView(&view);
        Platform::SetMainWindow(nullptr);
        DocFixture::TearDown();
    }

    // Runs the command with a sheet that changes the values it is given and
    // answers OK (or Cancel).
    void Run(std::function<void(CArchiveSettingsValues&)> edit, bool ok = true)
    {
        // The copy in shown is taken before edit runs, so it holds what the document offered and
        // not what the test made of it. The hook stays in tools after Run returns, which is why
        // edit and ok are captured by value.
        tools.m_settingsSheet = [this, edit, ok](CArchiveSettingsValues& values) {
            shown = values;
            edit(values);
            return ok;
        };
        // The set-up has already changed the document. Clearing the flag and the recorded hints
        // here means that what a test sees afterwards comes from this command alone.
        doc->SetModifiedFlag(false);
        view.kinds.clear();
        // The command counts as handled after Cancel too, so this says nothing about whether
        // values were stored.
        ASSERT_TRUE(Platform::ExecuteCommand(doc.get(), ID_ARCHIVE_SETTINGS));
    }

    // The order is child, father, mother; the expected lists in the tests depend on it.
    QStringList ReferenceNumbers() const
    {
        return {child->GetReferenceNumber(), father->GetReferenceNumber(), mother->GetReferenceNumber()};
    }

    QWidget owner;
    RecordingView view;
    // Members are initialised in the order of declaration, so calls must stand before tools, which
    // is built from it.
    QStringList calls;
    FakeTools tools{calls};
    CArchiveSettingsValues shown;
    CPerson* child = nullptr;
    CPerson* father = nullptr;
    CPerson* mother = nullptr;
};

} // namespace

TEST_F(ArchiveSettingsCommand, TheSheetGetsTheArchivesValuesAndOkStoresTheSubmitter)
{
    Run([](CArchiveSettingsValues& v) {
        v.m_strName = QStringLiteral("Greta Ström");
        // Starting from an empty list replaces the address; Add alone would leave the two old
        // lines in front of the new one.
        v.m_addressLines = CStrings();
        v.m_addressLines.Add(QStringLiteral("Kåsböle 5"));
        v.m_strPhone = QStringLiteral("0913-1");
        v.m_note.SetText(NotePublic, QStringLiteral("Ny notering"));
    });
    EXPECT_EQ(shown.m_strName, QStringLiteral("Greta Holm"));
    EXPECT_EQ(shown.m_addressLines.GetList(), (QStringList{QStringLiteral("Storgatan 1"), QStringLiteral("901 00 Umeå")}));
    EXPECT_EQ(shown.m_strPhone, QStringLiteral("090-12 34 56"));
    EXPECT_EQ(shown.m_note.GetText(NoteConfidential), QStringLiteral("Hemligt"));
    EXPECT_EQ(shown.m_nIndexingMode, int32_t(IndexingHager));
    EXPECT_FALSE(shown.m_bMaxOneIndex);
    EXPECT_EQ(shown.m_strPhotoFolder, QStringLiteral("C:\\Bilder"));

    const CSubmitter& submitter = doc->GetSubmitter();
    EXPECT_EQ(submitter.GetName(), QStringLiteral("Greta Ström"));
    EXPECT_EQ(submitter.GetAddress().GetLines().GetList(), QStringList{QStringLiteral("Kåsböle 5")});
    EXPECT_EQ(submitter.GetAddress().GetPhone(), QStringLiteral("0913-1"));
    EXPECT_EQ(submitter.GetNote().GetText(NotePublic), QStringLiteral("Ny notering"));
    // The edit left the confidential text alone, so it must come back from the sheet unchanged
    // beside the new public text.
    EXPECT_EQ(submitter.GetNote().GetText(NoteConfidential), QStringLiteral("Hemligt"));
    EXPECT_EQ(view.kinds, std::vector<int32_t>{HintAll});
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ArchiveSettingsCommand, ANewModeWithAMainPersonAsksBeforeRenumbering)
{
    doc->SetMainPerson(child, false);
    doc->RegenerateReferenceNumbers();
    const QStringList hager = ReferenceNumbers();
    // Three empty numbers would make the later comparison after Cancel pass without proving
    // anything.
    ASSERT_NE(hager, QStringList(3, QString()));
    {
        // Cancel keeps mode, flag and numbers, but the rest of the OK counts.
        BoxScript boxes;
        boxes.answers = {BoxButton::Cancel};
        Run([](CArchiveSettingsValues& v) {
            v.m_nIndexingMode = IndexingKekule;
            v.m_bMaxOneIndex = true;
            v.m_strName = QStringLiteral("Ny");
            v.m_strPhotoFolder = QStringLiteral("D:\\Foton");
        });
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("Du har valt att låta programmet")));
        EXPECT_EQ(boxes.boxes[0].defaultButton, BoxButton::Cancel);
        // The answer governs only the mode, the flag and the renumbering; name and folder are
        // stored either way.
        EXPECT_EQ(GetIndexingMode(), int32_t(IndexingHager));
        EXPECT_FALSE(IsOneReferenceNumberPerPerson());
        EXPECT_EQ(ReferenceNumbers(), hager);
        EXPECT_EQ(doc->GetSubmitter().GetName(), QStringLiteral("Ny"));
        EXPECT_EQ(GetPhotoFolderSetting(), QStringLiteral("D:\\Foton"));
        EXPECT_TRUE(doc->IsModified());
    }
    BoxScript boxes;
    boxes.answers = {BoxButton::Ok};
    // Cancel left the mode at Hager, so Kekule is again a change and the question comes again,
    // this time answered OK.
    Run([](CArchiveSettingsValues& v) { v.m_nIndexingMode = IndexingKekule; });
    EXPECT_EQ(GetIndexingMode(), int32_t(IndexingKekule));
    // Kekule numbering gives the main person 1, the father of person n 2n and the mother 2n + 1:
    // Karl is 1, Nils 2 and Anna 3.
    EXPECT_EQ(ReferenceNumbers(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

TEST_F(ArchiveSettingsCommand, WithoutAMainPersonTheModeIsStoredAndTheUserTold)
{
    BoxScript boxes;
    Run([](CArchiveSettingsValues& v) {
        v.m_nIndexingMode = IndexingKekule;
        v.m_bMaxOneIndex = true;
    });
    // Comparing the whole list also shows that the question about renumbering is not asked here.
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Inga referensnr har genererats eftersom arkivet saknar huvudperson.")});
    EXPECT_EQ(GetIndexingMode(), int32_t(IndexingKekule));
    EXPECT_TRUE(IsOneReferenceNumberPerPerson());
}

TEST_F(ArchiveSettingsCommand, NoIndexingWithTheDeleteBoxEmptiesEveryNumber)
{
    struct Case {
        bool deleteBox;
        bool emptied;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.deleteBox);
        // The pass before left the mode at IndexingNone, so both settings are put back for each
        // case.
        SetIndexingMode(IndexingHager);
        SetOneReferenceNumberPerPerson(true);
        for (CPerson* p : {child, father, mother})
            p->SetReferenceNumber(QStringLiteral("7"));
        BoxScript boxes;
        Run([&](CArchiveSettingsValues& v) {
            v.m_nIndexingMode = IndexingNone;
            // This differs from the stored true on purpose: the flag still being true afterwards
            // shows that the sheet's value was not taken over.
            v.m_bMaxOneIndex = false;
            v.m_bDeleteReferenceNumbers = c.deleteBox;
        });
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(GetIndexingMode(), int32_t(IndexingNone));
        EXPECT_TRUE(IsOneReferenceNumberPerPerson()) << "mode 0 stores the mode only";
        const QStringList expected = c.emptied ? QStringList{QString(), QString(), QString()}
                                               : QStringList{QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("7")};
        EXPECT_EQ(ReferenceNumbers(), expected);
    }
    // With indexing the delete box is ignored.
    SetIndexingMode(IndexingHager);
    // The sheet returns mode and flag as it got them, so the ticked box is the only change, and
    // the numbers must survive it.
    for (CPerson* p : {child, father, mother})
        p->SetReferenceNumber(QStringLiteral("7"));
    BoxScript boxes;
    Run([](CArchiveSettingsValues& v) { v.m_bDeleteReferenceNumbers = true; });
    EXPECT_EQ(ReferenceNumbers(), (QStringList{QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("7")}));
}

TEST_F(ArchiveSettingsCommand, CancelChangesNothing)
{
    // Comparing serialized bytes covers everything the document writes, without naming each field.
    const QByteArray before = Store([&](CArchive& ar) { doc->Serialize(ar); });
    Run(
        [](CArchiveSettingsValues& v) {
            // The values are changed even though the answer is Cancel, so a command that ignored
            // the answer would alter the bytes.
            v.m_strName = QStringLiteral("Ny");
            v.m_nIndexingMode = IndexingNone;
            v.m_bDeleteReferenceNumbers = true;
            v.m_strPhotoFolder = QStringLiteral("D:\\Foton");
        },
        false);
    // Shows that the sheet was really opened, once; otherwise a command that did nothing would
    // pass the checks below.
    EXPECT_EQ(calls, QStringList{QStringLiteral("EditArchiveSettings")});
    EXPECT_EQ(Store([&](CArchive& ar) { doc->Serialize(ar); }), before);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(view.kinds.empty());
}
