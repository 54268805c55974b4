// The person popups open or are skipped by their rules; a fake popup layer
// and a fake relationship search stand in for the windows.
#include "ModelTestSupport.h"
#include "PersonTestSupport.h"

#include "foundation/Exception.h"
#include "model/Multimedia.h"
#include "model/KinshipHooks.h"
#include "model/PersonPopupHooks.h"
#include "platform/MessageBoxService.h"
#include "platform/PainterDC.h"

#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Tolvhus;
using namespace ModelTest;

namespace {

// Records every popup asked for.
class FakePopups : public CPersonPopupHooks {
public:
    // The setter hands back the hooks installed before, and the destructor restores them. Fakes
    // must therefore be destroyed in the reverse order of their creation, which local variables in
    // a test give by themselves.
    FakePopups() { m_pPrevious = SetPersonPopupHooks(this); }
    ~FakePopups() override { SetPersonPopupHooks(m_pPrevious); }

    void ShowEventsAndNotes(int32_t x, int32_t y, CPerson* person) override { Record(u"events"_qs, x, y, person); }
    void ShowStatistics(int32_t x, int32_t y, CPerson* person) override { Record(u"statistics"_qs, x, y, person); }
    // Photos and links receive the person's item list and no person, so Record stores a null
    // person for them. Only the number of items is kept.
    void ShowPhotos(int32_t x, int32_t y, const CMultimedias& items) override
    {
        Record(u"photos"_qs, x, y, nullptr);
        itemCount = items.GetCount();
    }
    void ShowLinks(int32_t x, int32_t y, const CMultimedias& items) override
    {
        Record(u"links"_qs, x, y, nullptr);
        itemCount = items.GetCount();
    }
    void ShowToDo(int32_t x, int32_t y, const CNote& note) override
    {
        Record(u"todo"_qs, x, y, nullptr);
        toDoText = note.GetText(0);
    }
    void ShowKinship(int32_t x, int32_t y, const QString& a, const QString& b, int32_t complete) override
    {
        Record(u"kinship"_qs, x, y, nullptr);
        text1 = a;
        text2 = b;
        completeFlag = complete;
    }

    // Names are added in call order and tests often compare the whole list, so an extra popup
    // fails a test as surely as a missing one.
    QStringList shown;
    CPerson* person = nullptr;
    int32_t lastX = 0, lastY = 0;
    uint32_t itemCount = 0;
    QString toDoText, text1, text2;
    // Starts at -1 so that a popup that never came cannot be mistaken for the flags 0 and 1 that
    // the tests expect.
    int32_t completeFlag = -1;
    bool throwNext = false;

private:
    // The throw comes before any field is written, so a failed popup leaves no trace in shown. The
    // flag is cleared first, which limits the failure to one call.
    void Record(const QString& what, int32_t x, int32_t y, CPerson* p)
    {
        if (throwNext) {
            throwNext = false;
            throw CException(2, u"Fönstret kunde inte visas"_qs, CaptureStackTrace());
        }
        shown << what;
        lastX = x;
        lastY = y;
        person = p;
    }
    CPersonPopupHooks* m_pPrevious = nullptr;
};

// The test archive installed with the main person.
class InstalledWithMain {
public:
    // The archive stays installed as long as this object lives. A null main is allowed and gives
    // an archive without a main person. Nothing here resets the main person afterwards.
    InstalledWithMain(TestArchive& a, CPerson* main) : m_installed(a.archive) { a.archive.SetMainPerson(main); }

private:
    InstallScope m_installed;
};

// A relationship search that answers from a script and records its calls.
struct KinshipScript {
    // The order of the first three fields matters: a test fills them by position with a braced
    // list. A new field must go after them.
    bool complete = true;
    QString oneText, allText;
    uint32_t budget = 0;
    CPerson* from = nullptr;
    CPerson* to = nullptr;
    CPersons* persons = nullptr;
};

class FakeKinship : public CKinshipSearch {
public:
    // Keeps a reference, not a copy, because the caller owns the search object while the test
    // reads the recorded arguments from the script afterwards. The script must outlive the search.
    explicit FakeKinship(KinshipScript& script) : m_script(script) {}
    bool Compute(CPersons& persons, CPerson* a, CPerson* b) override
    {
        m_script.persons = &persons;
        m_script.from = a;
        m_script.to = b;
        return m_script.complete;
    }
    // Number 1 selects the first text and any other number the full text.
    QString GetText(int32_t n) const override { return n == 1 ? m_script.oneText : m_script.allText; }

private:
    KinshipScript& m_script;
};

class FakeKinshipHooks : public CKinshipHooks {
public:
    FakeKinshipHooks() { m_pPrevious = SetKinshipHooks(this); }
    ~FakeKinshipHooks() override { SetKinshipHooks(m_pPrevious); }
    std::unique_ptr<CKinshipSearch> MakeKinship(uint32_t budget) override
    {
        script.budget = budget;
        return std::make_unique<FakeKinship>(script);
    }
    KinshipScript script;

private:
    CKinshipHooks* m_pPrevious = nullptr;
};

// The flag decides the kind: 1 makes the item count as a link, 0 as a picture. The item is
// returned so that a test can go on setting it up after it is in the list.
CMultimedia* AddItem(CPerson* p, bool document)
{
    CMultimedia* item = NewMultimedia();
    item->SetDocumentFlag(document ? 1 : 0);
    p->GetMultimedias().Add(item);
    return item;
}

} // namespace

TEST(PersonPopups, PhotosAndLinksOpenOnlyWithTheirKindOfItem)
{
    FakePopups popups;
    CPerson withLinks(true);
    AddItem(&withLinks, true);
    // The only item is a document, so the photo rule fails and nothing may be recorded. The list
    // with just "links" below relies on that too.
    withLinks.ShowPhotosPopup(1, 2);
    EXPECT_TRUE(popups.shown.isEmpty());
    withLinks.ShowLinksPopup(3, 4);
    EXPECT_EQ(popups.shown, QStringList{u"links"_qs});
    EXPECT_EQ(popups.lastX, 3);
    EXPECT_EQ(popups.lastY, 4);

    CPerson withPictures(true);
    AddItem(&withPictures, false);
    // One picture is enough to open the photo popup, but the document is handed over with it,
    // hence the count of 2.
    AddItem(&withPictures, true);
    withPictures.ShowPhotosPopup(5, 6);
    EXPECT_EQ(popups.shown.last(), u"photos"_qs);
    EXPECT_EQ(popups.itemCount, 2u) << "the popup picks the pictures itself";

    CPerson onlyPictures(true);
    AddItem(&onlyPictures, false);
    // Links and photos from the earlier steps are still in the list, so it is emptied before
    // checking that nothing opens.
    popups.shown.clear();
    onlyPictures.ShowLinksPopup(1, 1);
    EXPECT_TRUE(popups.shown.isEmpty());
}

TEST(PersonPopups, ToDoOpensForAnyToDoNoteObjectEvenABlankOne)
{
    FakePopups popups;
    CPerson none(true);
    none.ShowToDoPopup(1, 1);
    EXPECT_TRUE(popups.shown.isEmpty());

    CPerson p(true);
    CNote note;
    // The four letters serve as a marker that can be found again in the stored bytes. The
    // replacement has the same length, so any stored length still fits.
    note.SetText(0, u"QQQQ"_qs);
    p.SetToDoNote(note);
    p.ShowToDoPopup(7, 8);
    EXPECT_EQ(popups.shown, QStringList{u"todo"_qs});
    EXPECT_EQ(popups.toDoText, u"QQQQ"_qs);

    // Only an archive can hold a blank to-do note: write one and blank its text.
    QByteArray bytes = Store([&](CArchive& ar) { p.Serialize(ar); });
    // The explicit size is needed because the literal contains zero bytes; without it the array
    // would end after the first Q.
    const QByteArray marker = QByteArray("Q\0Q\0Q\0Q\0", 8);
    // The replace below changes every match, so the marker must occur exactly once or other data
    // would be overwritten.
    ASSERT_EQ(bytes.count(marker), 1);
    bytes.replace(marker, QByteArray(" \0 \0 \0 \0", 8));
    CPerson blank(true);
    Load(bytes, u"4.0"_qs, [&](CArchive& ar) { blank.Serialize(ar); });
    // The note object exists although HasToDo is false. The popup goes by the object, so a check
    // with HasToDo in its place would break this case.
    ASSERT_NE(blank.GetToDoNotePtr(), nullptr);
    EXPECT_FALSE(blank.HasToDo());
    blank.ShowToDoPopup(1, 1);
    EXPECT_EQ(popups.shown.size(), 2);
    EXPECT_EQ(popups.toDoText, u"    "_qs);
}

TEST(PersonPopups, EventsAndStatisticsAlwaysOpen)
{
    FakePopups popups;
    // Nothing has been added to this person, yet both popups open. Person and position are
    // overwritten by each call, so the checks below see the statistics popup, the last one.
    CPerson p(true);
    p.ShowEventsAndNotesPopup(10, 20);
    p.ShowStatisticsPopup(30, 40);
    EXPECT_EQ(popups.shown, (QStringList{u"events"_qs, u"statistics"_qs}));
    EXPECT_EQ(popups.person, &p);
    EXPECT_EQ(popups.lastX, 30);
}

TEST(PersonPopups, NothingOpensWithoutThePopupLayer)
{
    CPerson p(true);
    // The picture meets the rule for the photo popup, which leaves the absent layer as the only
    // reason why nothing opens.
    AddItem(&p, false);
    p.ShowPhotosPopup(1, 1);
    p.ShowEventsAndNotesPopup(1, 1);
    SUCCEED() << "no popup layer: nothing to call";
    // Also guards the test's own precondition: a fake left installed by an earlier test would show
    // up here.
    EXPECT_EQ(GetPersonPopupHooks(), nullptr);
}

TEST(PersonPopups, KinshipWithTheMainPersonItself)
{
    TestArchive a;
    CPerson* main = a.Person(u"Anna Lisa*"_qs, CPerson::Woman, u"Berg"_qs);
    InstalledWithMain document(a, main);
    FakePopups popups;
    FakeKinshipHooks kinship;
    main->ShowKinshipPopup(1, 2);
    EXPECT_EQ(popups.shown, QStringList{u"kinship"_qs});
    EXPECT_EQ(popups.text1, u"Anna Lisa Berg är huvudperson"_qs);
    EXPECT_TRUE(popups.text2.isEmpty());
    EXPECT_EQ(popups.completeFlag, 1);
    // Compute would have stored its first person here, so a null pointer shows that it never ran.
    // The popup still reports a complete answer, flag 1.
    EXPECT_EQ(kinship.script.from, nullptr) << "no search for the main person";
}

TEST(PersonPopups, KinshipSearchesFromTheMainPerson)
{
    TestArchive a;
    CPerson* main = a.Man(u"Per"_qs);
    CPerson* other = a.Woman(u"Eva"_qs);
    InstalledWithMain document(a, main);
    FakePopups popups;
    FakeKinshipHooks kinship;
    // Assigns the whole script: the three listed fields get these values and the recorded ones
    // return to zero or null.
    kinship.script = {false, u"Eva är Pers syster."_qs, u"Eva är Pers syster. Eva är Pers kusin."_qs};
    other->ShowKinshipPopup(5, 6);
    EXPECT_EQ(kinship.script.budget, kKinshipBudgetMilliseconds);
    // Direction matters: the search starts at the main person and ends at the person whose popup
    // was asked for.
    EXPECT_EQ(kinship.script.from, main);
    EXPECT_EQ(kinship.script.to, other);
    EXPECT_EQ(kinship.script.persons, &a.persons);
    EXPECT_EQ(popups.text1, u"Eva är Pers syster."_qs);
    EXPECT_EQ(popups.text2, u"Eva är Pers syster. Eva är Pers kusin."_qs);
    EXPECT_EQ(popups.completeFlag, 0);

    // One path only: the second text equals the first and is dropped.
    kinship.script.complete = true;
    kinship.script.allText = kinship.script.oneText;
    other->ShowKinshipPopup(5, 6);
    EXPECT_EQ(popups.text1, u"Eva är Pers syster."_qs);
    EXPECT_TRUE(popups.text2.isEmpty());
    EXPECT_EQ(popups.completeFlag, 1);
}

TEST(PersonPopups, KinshipWithoutSearchOrMainPerson)
{
    TestArchive a;
    CPerson* main = a.Man(u"Per"_qs);
    CPerson* other = a.Woman(u"Eva"_qs);
    FakePopups popups;
    {
        // No main person: the popup says so, with or without a search
        // installed, and no search runs.
        InstalledWithMain document(a, nullptr);
        for (bool withSearch : {false, true}) {
            SCOPED_TRACE(withSearch);
            // The pointer is made anew in each round, so the hooks are installed only during the
            // second round and removed at its end.
            std::unique_ptr<FakeKinshipHooks> kinship = withSearch ? std::make_unique<FakeKinshipHooks>() : nullptr;
            popups.shown.clear();
            // Stale values are planted so that the checks prove the popup call overwrote them,
            // including text2, which must become empty.
            popups.text1 = popups.text2 = u"tidigare"_qs;
            popups.completeFlag = -1;
            other->ShowKinshipPopup(3, 4);
            EXPECT_EQ(popups.shown, QStringList{u"kinship"_qs});
            EXPECT_EQ(popups.lastX, 3);
            EXPECT_EQ(popups.lastY, 4);
            EXPECT_EQ(popups.text1, u"Arkivet har ingen huvudperson."_qs);
            EXPECT_TRUE(popups.text2.isEmpty());
            EXPECT_EQ(popups.completeFlag, 1);
            if (kinship)
                EXPECT_EQ(kinship->script.from, nullptr) << "no search without a main person";
        }
    }
    popups.shown.clear();
    // No relationship search installed: nothing found, the search incomplete.
    InstalledWithMain document(a, main);
    // A main person exists now, but the fake hooks of the loop are gone. Unlike the case without a
    // main person, the texts are empty and the flag is 0.
    other->ShowKinshipPopup(1, 1);
    EXPECT_EQ(popups.shown, QStringList{u"kinship"_qs});
    EXPECT_TRUE(popups.text1.isEmpty());
    EXPECT_TRUE(popups.text2.isEmpty());
    EXPECT_EQ(popups.completeFlag, 0);
}

TEST(PersonPopups, AFailureIsReportedAndChangesNothing)
{
    auto mainWindow = std::make_unique<QWidget>();
    Platform::SetMainWindow(mainWindow.get());
    QStringList reported;
    // The responder notes the text and rejects the box, so the test never waits for a user. It
    // refers to local variables and is removed before they go out of scope.
    Platform::CMessageBoxService::SetResponder([&](QMessageBox& box) {
        reported << box.text();
        box.reject();
    });
    FakePopups popups;
    CPerson p(true);
    popups.throwNext = true;
    // The exception thrown by the fake must be caught inside the popup method, and its message
    // becomes the text of the box.
    EXPECT_NO_THROW(p.ShowStatisticsPopup(1, 1));
    Platform::CMessageBoxService::SetResponder(nullptr);
    Platform::SetMainWindow(nullptr);
    EXPECT_EQ(reported, QStringList{u"Fönstret kunde inte visas"_qs});
    EXPECT_TRUE(popups.shown.isEmpty());
}

TEST(PersonPopups, ReleasePictureCachesFreesEveryLoadedPicture)
{
    const QString folder = QDir::tempPath() + QStringLiteral("/popupbilder");
    QDir().mkpath(folder);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // Stops here if the file cannot be written; otherwise a failed load below would point at the
    // wrong cause.
    ASSERT_TRUE(image.save(folder + QStringLiteral("/a.bmp"), "BMP"));
    FamilyArchive archive;
    archive.SetPhotoFolder(folder);
    InstallScope installed(archive);
    CPerson p(true);
    CImageDC dc(10, 10);
    // Two items share one file but each loads its own picture, so releasing only the first would
    // be noticed.
    for (int i = 0; i < 2; ++i) {
        CMultimedia* item = AddItem(&p, false);
        // The name has no folder; the picture lies in the photo folder of the archive installed
        // above.
        item->SetFile(QStringLiteral("a.bmp"));
        ASSERT_TRUE(item->LoadPicture(&dc, {100, 100}));
        EXPECT_TRUE(item->GetPicture().HasBitmap());
    }
    // Only the bitmaps go. The items stay in the person's list, which the loop below walks.
    p.ReleasePictureCaches();
    for (const CMultimedia* item : p.GetMultimedias())
        EXPECT_FALSE(item->GetPicture().HasBitmap());
}
