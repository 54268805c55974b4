// The document's state, accessors, title and person selection.
#include "AppTestSupport.h"

#include "model/Multimedia.h"
#include "model/Place.h"
#include "platform/PainterDC.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

using namespace Tolvhus;
using namespace AppTest;

namespace {

// Keeps the updates in the order they arrive, so a test can check who sent them, what they carried
// and how many came.
struct RecordingView : Platform::CView {
    struct Update {
        Platform::CView* sender;
        int32_t hint;
        bool hasData;
        int32_t kind;
        CPerson* person;
    };
    void OnUpdate(Platform::CView* sender, int32_t hint, CObject* data) override
    {
        // The cast gives null both for no data and for data of another type. The two stay apart in
        // the record: kind is -1 in both cases, but hasData is true only when something was sent.
        auto* h = dynamic_cast<CUpdateHint*>(data);
        updates.push_back({sender, hint, data != nullptr, h ? h->m_nKind : -1, h ? h->m_pData : nullptr});
    }
    std::vector<Update> updates;
};

class DocTest : public DocFixture {};

} // namespace

TEST_F(DocTest, NewDocumentIsEmptyAndUntitled)
{
    // The archive is filled first, so that the empty values below prove a reset and not just an
    // untouched start.
    CPerson* anna = Woman(QStringLiteral("Anna"));
    GetPlaces()->Add(new CPlace);
    SetIndexingMode(IndexingHager);
    SetOneReferenceNumberPerPerson(false);
    SetPhotoFolder(QStringLiteral("C:\\Bilder"));
    doc->SetMainPerson(anna, false);
    // This also marks Anna and enters her in the history, which gives the checks of both further
    // down something to clear.
    doc->SetCurrentPerson(nullptr, anna);
    GetBookmarks()->Add(anna);
    SetBookmarkPosition(anna);
    GetSearchResult()->Add(anna);
    SetReadOnly(true);

    RecordingView view;
    // Added only after the filling, so what it records comes from OnNewDocument alone.
    doc->AddView(&view);
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("Namnlös"));
    EXPECT_EQ(doc->GetFrameTitle(), QStringLiteral("Ovrelund - Namnlös"));
    EXPECT_EQ(GetPersons()->GetCount(), 0u);
    EXPECT_EQ(GetPersons()->GetSortKind(), 1);
    EXPECT_EQ(GetFamilies()->GetCount(), 0u);
    // Compares the lists themselves, not their contents: a new document's archive families are its
    // ordinary family list.
    EXPECT_EQ(GetArchiveFamilies(), GetFamilies());
    EXPECT_EQ(GetPlaces()->GetCount(), 0u);
    EXPECT_EQ(GetSources()->GetCount(), 0u);
    EXPECT_EQ(GetMainPerson(), nullptr);
    EXPECT_EQ(GetCurrentPerson(), nullptr);
    EXPECT_EQ(GetMarkedPerson(), nullptr);
    EXPECT_EQ(GetBookmarks()->GetCount(), 0u);
    EXPECT_EQ(GetFirstBookmark(), nullptr);
    EXPECT_EQ(GetBookmarkPosition(), nullptr);
    EXPECT_EQ(GetSearchResult()->GetCount(), 0u);
    EXPECT_EQ(doc->GetHistory().GetCount(), 0u);
    EXPECT_EQ(GetIndexingMode(), IndexingNone);
    EXPECT_FALSE(IsOneReferenceNumberPerPerson()); // kept
    EXPECT_EQ(GetPhotoFolder(), QString());
    EXPECT_FALSE(IsReadOnly());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetArchiveVersion(), QStringLiteral("4.0"));
    // Clearing asks every view to rebuild itself.
    ASSERT_FALSE(view.updates.empty());
    // Only the last update is looked at, so clearing may send others before it.
    EXPECT_EQ(view.updates.back().hint, 0);
    EXPECT_FALSE(view.updates.back().hasData);
    doc->RemoveView(&view);
}

TEST_F(DocTest, AccessorsOfTheArchiveState)
{
    EXPECT_EQ(GetDoc(), doc.get());
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CPerson* per = Man(QStringLiteral("Per"));

    // The active person: the marked one, but only while someone is current.
    doc->SetMarkedPerson(per);
    // Per is marked, but nobody is current yet, so there is no active person.
    EXPECT_EQ(GetActivePerson(), nullptr);
    doc->SetCurrentPerson(nullptr, anna);
    // Making Anna current moved the mark from Per to her. Marking Per again below changes the
    // active person and leaves the current one alone.
    EXPECT_EQ(GetActivePerson(), anna);
    doc->SetMarkedPerson(per);
    EXPECT_EQ(GetActivePerson(), per);
    EXPECT_EQ(GetCurrentPerson(), anna);

    // The closing backslash is cut off, so both spellings of a folder are stored alike.
    SetPhotoFolder(QStringLiteral("C:\\Bilder\\"));
    EXPECT_EQ(GetPhotoFolder(), QStringLiteral("C:\\Bilder"));
    SetPhotoFolder(QStringLiteral("C:\\Bilder"));
    EXPECT_EQ(GetPhotoFolder(), QStringLiteral("C:\\Bilder"));

    GetBookmarks()->Add(per);
    GetBookmarks()->Add(anna);
    EXPECT_TRUE(IsBookmarked(anna));
    EXPECT_FALSE(IsBookmarked(nullptr));
    // Bookmarks keep the order they were added in: Per comes first although Anna would by name.
    EXPECT_EQ(GetFirstBookmark(), per);

    doc->SetPathName(QStringLiteral("/släkt/Familj.ovl"), false);
    // The file name loses its folder, while the title shows the whole path.
    EXPECT_EQ(GetArchiveFileName(), QStringLiteral("Familj.ovl"));
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("/släkt/Familj.ovl"));
    SetReadOnly(true);
    doc->UpdateTitle();
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("/släkt/Familj.ovl (skrivskyddad)"));
    SetReadOnly(false);
    // The free functions must still answer once the document is gone, with null and an empty
    // string.
    doc.reset();
    EXPECT_EQ(GetDoc(), nullptr);
    EXPECT_EQ(GetArchiveFileName(), QString());
}

TEST_F(DocTest, ChangingThePictureFolderDropsPicturesOfTheOldFolder)
{
    // Two folders with a picture of the same name, red in the first, blue in
    // the second.
    QTemporaryDir folders;
    const QString first = folders.path() + QStringLiteral("/a");
    const QString second = folders.path() + QStringLiteral("/b");
    for (const auto& [folder, colour] : {std::pair{first, Qt::red}, std::pair{second, Qt::blue}}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(colour);
        // BMP stores the pixels without loss, so the colour drawn later can be compared exactly.
        ASSERT_TRUE(image.save(folder + QStringLiteral("/mor.bmp"), "BMP"));
    }
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CMultimedia* picture = NewMultimedia();
    picture->SetFile(QStringLiteral("mor.bmp"));
    anna->GetMultimedias().Add(picture);
    // Each call draws on a new surface, so the colour can't be left over from an earlier draw.
    auto centre = [&] {
        CImageDC dc(20, 20);
        picture->Draw(&dc, CRect(0, 0, 20, 20));
        return dc.GetImage().pixelColor(10, 10);
    };
    SetPhotoFolder(first);
    EXPECT_EQ(centre(), QColor(Qt::red));
    SetPhotoFolder(second);
    // The file name is the same in both folders, so a picture kept from the first one would still
    // come out red.
    EXPECT_EQ(centre(), QColor(Qt::blue));
    // Setting the same folder again keeps what is loaded.
    SetPhotoFolder(second);
    // Asked without drawing first, since a draw could load the picture again and hide that it had
    // been dropped.
    EXPECT_TRUE(picture->GetPicture().HasBitmap());
}

TEST_F(DocTest, CurrentPersonTellsTheOtherViewsAndIsRemembered)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CPerson* per = Man(QStringLiteral("Per"));
    RecordingView sender;
    RecordingView other;
    doc->AddView(&sender);
    doc->AddView(&other);

    // Per is marked so that the later check shows the mark moving to Anna. Both views are already
    // listening, and the single update counted below means that marking alone tells them nothing.
    doc->SetMarkedPerson(per);
    doc->SetCurrentPerson(&sender, anna);
    // The view that made the change is passed over; it is expected to know already.
    EXPECT_TRUE(sender.updates.empty());
    ASSERT_EQ(other.updates.size(), 1u);
    EXPECT_EQ(other.updates[0].sender, &sender);
    EXPECT_EQ(other.updates[0].hint, HintCurrentPerson);
    // The kind travels twice, as the plain hint and inside the hint object, and the two must
    // agree.
    EXPECT_EQ(other.updates[0].kind, HintCurrentPerson);
    EXPECT_EQ(other.updates[0].person, anna);
    EXPECT_EQ(GetMarkedPerson(), anna);
    EXPECT_EQ(doc->GetHistory().GetCount(), 1u);

    // Without a sender no view is passed over, so the first view now gets its first update.
    doc->SetCurrentPerson(nullptr, nullptr);
    ASSERT_EQ(sender.updates.size(), 1u);
    EXPECT_EQ(sender.updates[0].kind, HintCurrentPerson);
    EXPECT_EQ(sender.updates[0].person, nullptr);
    // Choosing nobody adds no entry: the count stays at the one made for Anna.
    EXPECT_EQ(doc->GetHistory().GetCount(), 1u);
    EXPECT_EQ(GetCurrentPerson(), nullptr);

    doc->RemoveView(&sender);
    doc->RemoveView(&other);
}

TEST_F(DocTest, MarkedPersonPicksTheMainPersonMenuItem)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CPerson* per = Man(QStringLiteral("Per"));
    std::vector<uint32_t> items;
    doc->SetMainPersonMenuHandler([&](uint32_t id) { items.push_back(id); });
    doc->SetMainPerson(anna, false);
    doc->SetMarkedPerson(per);
    doc->SetMarkedPerson(anna);
    // Two calls, one for each marking: setting the main person while nobody was marked chose no
    // item.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], 32831u); // make Per the main person
    EXPECT_EQ(items[1], 32832u); // Anna is: make the archive have none
    // Changing the main person brings the item of the marked person up to date.
    doc->SetMainPerson(per, false);
    // Anna is still marked but no longer the main person, so the item goes back from 32832 to
    // 32831.
    EXPECT_EQ(items.back(), 32831u);
}

TEST_F(DocTest, ViewsLeaveTheirDocument)
{
    // Held by pointer so that the view can be destroyed in mid-test, while the document lives on.
    auto view = std::make_unique<RecordingView>();
    doc->AddView(view.get());
    EXPECT_EQ(view->GetDocument(), doc.get());
    EXPECT_EQ(doc->GetViews().size(), 1);
    view.reset();
    EXPECT_TRUE(doc->GetViews().isEmpty());
    // Nothing to compare: the call must simply get through. Had the document kept the destroyed
    // view, it would be called here.
    doc->UpdateAllViewsWithHint(nullptr, HintPersonEdited, nullptr);
}

TEST_F(DocTest, HistoryEntriesAreEnabledByTheHistory)
{
    Platform::CCmdUI empty(CBrowseHistory::FirstMenuCommand);
    // The result is true even for an empty history: the document answers for the command and
    // leaves it disabled.
    ASSERT_TRUE(doc->OnCmdMsg(CBrowseHistory::FirstMenuCommand, Platform::CN_UPDATE_COMMAND_UI, &empty));
    EXPECT_FALSE(empty.IsEnabled());
    doc->SetCurrentPerson(nullptr, Woman(QStringLiteral("Anna")));
    // A new state object, so that nothing carries over from the first question.
    Platform::CCmdUI one(CBrowseHistory::FirstMenuCommand);
    ASSERT_TRUE(doc->OnCmdMsg(CBrowseHistory::FirstMenuCommand, Platform::CN_UPDATE_COMMAND_UI, &one));
    EXPECT_TRUE(one.IsEnabled());
    // Opening another archive empties the history.
    doc->OnNewDocument();
    EXPECT_EQ(doc->GetHistory().GetCount(), 0u);
}
