/*
 * Checks how the photo popup sizes, steps through, zooms and places a person's pictures. The size
 * arithmetic is tested on its own with plain numbers, while the other popup tests open the real
 * dialog through the person's ShowPhotosPopup, so the hooks installed by the fixture must be in
 * place first. That call blocks while the popup is modal; WithPopup therefore runs the second
 * lambda from inside it, where keys are sent and results are stored in locals of the test. The
 * stored results are mostly compared after the popup has closed. The two-screen tests add a main
 * window on the left screen and are skipped when no pair of screens is found.
 */
#include "app/Doc.h"
#include "app/controls/StaticRichEdit.h"
#include "app/controls/Toolbars.h"
#include "foundation/Icons.h"
#include "foundation/Screens.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/PersonPopupHooks.h"
#include "person/PersonPopups.h"
#include "person/PopupPhotosDialog.h"
#include "platform/MessageBoxService.h"
#include "tests/app/AppTestSupport.h"
#include "tests/common/TwoScreens.h"
#include "tests/person/PopupTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace Tolvhus;
using Limits = CPopupPhotosDialog::DisplayLimits;

// ComputeDisplaySize takes the picture's own size in w and h and overwrites them with the size to
// show, and it returns in room the height left over for the caption. It needs no window, so the
// cases give exact numbers whatever screen the test runs on.
TEST(PopupPhotos, TheDisplaySizeFollowsTheWorkArea)
{
    // A work area of 1920 × 1080, frame 2 × 2 and a caption strip of 16:
    // small box 638 × 342, large box 1278 × 702.
    auto limits = [](bool large, int zoom) {
        Limits l;
        l.workWidth = 1920;
        l.workHeight = 1080;
        l.marginY = 8;
        l.captionStrip = 16;
        l.largeView = large;
        l.zoom = zoom;
        return l;
    };
    struct Case {
        const char* what;
        Limits limits;
        uint32_t w, h, expectedW, expectedH, room;
    };
    // At zoom 10, 100 × 50 grows six times to 600 × 300 and fits the small box, while 100 × 100
    // would be 600 high and is held to 342. A 2000 × 500 picture is cut to 1278 wide, and 500 ×
    // 1278 / 2000 = 319.5 is rounded down to 319. For 300 × 2000 the width is 300 × 702 / 2000 =
    // 105, and no room is left. Zoom is applied after the small box: 12 tenths of 600 × 300 is 720
    // × 360. The large view has 1918 to fill, so the height is 959.
    for (const Case& c : {
             Case{"small: enlarged by 6", limits(false, 10), 100, 50, 600, 300, 702 - 16 - 300},
             Case{"enlarged, then held to the small height", limits(false, 10), 100, 100, 342, 342, 702 - 16 - 342},
             Case{"wider than two thirds: cut proportionally", limits(false, 10), 2000, 500, 1278, 319, 702 - 16 - 319},
             Case{"taller than two thirds", limits(false, 10), 300, 2000, 105, 702, 0},
             Case{"zoomed by tenths", limits(false, 12), 100, 50, 720, 360, 702 - 16 - 360},
             Case{"large view: to the small box, zoom ignored", limits(true, 15), 100, 50, 1918, 959, 1062 - 16 - 959},
         }) {
        // The case is const and the function changes its arguments, so it gets copies.
        uint32_t w = c.w, h = c.h, room = 0;
        CPopupPhotosDialog::ComputeDisplaySize(c.limits, w, h, room);
        EXPECT_EQ(w, c.expectedW) << c.what;
        EXPECT_EQ(h, c.expectedH) << c.what;
        EXPECT_EQ(room, c.room) << c.what;
    }

    // A work area too small for the toolbar and the caption: nothing wraps round.
    Limits tiny;
    tiny.workWidth = 30;
    tiny.workHeight = 30;
    tiny.toolbarHeight = 40;
    tiny.captionReserve = 60;
    tiny.captionStrip = 16;
    tiny.marginY = 8;
    // The sizes are unsigned: 30 less a toolbar of 40 would become a huge number if subtracted
    // unchecked. The room starts at 7 so that the 0 expected below must have been written by the
    // call.
    uint32_t w = 400, h = 300, room = 7;
    CPopupPhotosDialog::ComputeDisplaySize(tiny, w, h, room);
    EXPECT_LE(w, 30u);
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(room, 0u);
}

namespace {

class PhotosFixture : public AppTest::DocFixture {
protected:
    // The base fixture has to be set up before Woman is called. The hooks that were installed
    // before are kept so that TearDown can put them back.
    void SetUp() override
    {
        DocFixture::SetUp();
        m_pPrevious = SetPersonPopupHooks(&GetPersonPopups());
        work = GetWorkAreaAtPoint(QPoint(0, 0));
        anna = Woman(QStringLiteral("Anna"));
    }
    void TearDown() override
    {
        SetPhotoFolder(QString());
        SetPersonPopupHooks(m_pPrevious);
        DocFixture::TearDown();
    }
    // Adds an entry to Anna's list, whose order is the order in which the popup steps. An empty
    // date leaves the entry without one, whereas an empty note is still set as a note with empty
    // text. A nonzero document marks the entry as a document and gives it the full path instead of
    // the bare file name.
    CMultimedia* AddPicture(const char* date, const QString& note, int document = 0)
    {
        // A picture file in the picture folder, so that the popup's cache
        // of its bitmap shows.
        const QString file = Path(QStringLiteral("bild.png"));
        SetPhotoFolder(QFileInfo(file).absolutePath());
        // The entries of a test share one file of 60 × 40, which is written only when it does not
        // exist yet.
        if (!QFile::exists(file)) {
            QImage image(60, 40, QImage::Format_RGB32);
            image.fill(QColor(40, 120, 200));
            // EXPECT and not ASSERT, because ASSERT returns without a value and this method
            // returns a pointer.
            EXPECT_TRUE(image.save(file));
        }
        CMultimedia* entry = NewMultimedia();
        entry->SetFile(document ? file : QStringLiteral("bild.png"));
        entry->SetDocumentFlag(document);
        if (*date) {
            CDate d;
            EXPECT_TRUE(d.Parse(QString::fromUtf8(date)));
            entry->SetDate(d);
        }
        CNote n;
        n.SetText(NotePublic, note);
        entry->SetNote(n);
        anna->GetMultimedias().Add(entry);
        return entry;
    }
    QRect work;
    CPerson* anna = nullptr;

private:
    CPersonPopupHooks* m_pPrevious = nullptr;
};

} // namespace

TEST_F(PhotosFixture, TheCaptionIsTheDateAndTheNote)
{
    struct Case {
        const char* date;
        const char* note;
        const char* caption;
    };
    // The date is followed by a full stop and a space even when the note is empty, so "1900" alone
    // gives "1900. " with the space at the end.
    for (const Case& c : {Case{"1900", "Bröllopet", "1900. Bröllopet"}, Case{"1900", "", "1900. "},
                          Case{"", "Bröllopet", "Bröllopet"}, Case{"", "", ""}}) {
        const CMultimedia* picture = AddPicture(c.date, QString::fromUtf8(c.note));
        EXPECT_EQ(GetPhotoCaption(picture), QString::fromUtf8(c.caption)) << c.date << c.note;
    }
}

TEST_F(PhotosFixture, ThePicturesStepRoundAndOnlyTheShownOneIsCached)
{
    CMultimedia* first = AddPicture("1900", QStringLiteral("Bröllopet"));
    // This entry lies between the first and second picture, so the titles count to 3 and the step
    // from the first must skip it.
    AddPicture("", QStringLiteral("https://example.org"), 1); // a link: not shown
    CMultimedia* second = AddPicture("", QString());
    CMultimedia* third = AddPicture("1910", QString());
    QStringList titles;
    std::vector<CMultimedia*> shown;
    // The flags start at the opposite of what is expected, so a check that was never reached fails
    // instead of passing.
    bool toolbar = false, captionFirst = false, captionSecond = true, firstReleased = false;
    const QPoint at(work.left() + 20, work.top() + 30);
    const bool opened = PopupTest::WithPopup([&] { anna->ShowPhotosPopup(at.x(), at.y()); }, [&](CPopupDialog& popup) {
        auto& photos = dynamic_cast<CPopupPhotosDialog&>(popup);
        auto note = [&] {
            titles << photos.windowTitle();
            shown.push_back(photos.GetCurrent());
        };
        note();
        toolbar = photos.GetToolbar()->isVisible();
        captionFirst = photos.GetCaptionControl()->isVisible() && photos.GetCaptionHeight() > 0;
        photos.grab(); // paints, so the shown picture is loaded
        PopupTest::SavedScreenshot(popup, QStringLiteral("popup-photos.png"));
        QTest::keyClick(&photos, Qt::Key_Space);
        note();
        captionSecond = photos.GetCaptionControl()->isVisible() || photos.GetCaptionHeight() != 0;
        photos.grab();
        // Needs the grab just before it: the second picture gets its bitmap only when it is
        // painted.
        firstReleased = !first->GetPicture().HasBitmap() && second->GetPicture().HasBitmap();
        QTest::keyClick(&photos, Qt::Key_Right, Qt::AltModifier);
        note();
        QTest::keyClick(&photos, Qt::Key_Right, Qt::AltModifier); // after the last: the first
        note();
        QTest::keyClick(&photos, Qt::Key_Left, Qt::AltModifier); // before the first: the last
        note();
        PopupTest::PressEscape(popup);
    });
    ASSERT_TRUE(opened);
    // Space leads from 1 to 2 and Alt+Right to 3; the next Alt+Right wraps to 1 and Alt+Left wraps
    // back to 3.
    EXPECT_EQ(titles, (QStringList{"Bild 1 (av 3)", "Bild 2 (av 3)", "Bild 3 (av 3)", "Bild 1 (av 3)", "Bild 3 (av 3)"}));
    EXPECT_EQ(shown, (std::vector<CMultimedia*>{first, second, third, first, third}));
    EXPECT_TRUE(toolbar);
    EXPECT_TRUE(captionFirst);
    EXPECT_FALSE(captionSecond); // neither date nor note
    EXPECT_TRUE(firstReleased);
    // The popup released every picture it showed.
    EXPECT_FALSE(third->GetPicture().HasBitmap());
}

TEST_F(PhotosFixture, ZoomAndLargeView)
{
    AddPicture("1900", QStringLiteral("Bröllopet"));
    const QPoint at(work.left() + 20, work.top() + 30);
    QSize start, zoomedIn, zoomedOut, afterPlainWheel, afterCtrlWheel, inLarge;
    QRect large, back;
    QString title;
    bool toolbarHidden = false;
    const bool opened = PopupTest::WithPopup([&] { anna->ShowPhotosPopup(at.x(), at.y()); }, [&](CPopupDialog& popup) {
        auto& photos = dynamic_cast<CPopupPhotosDialog&>(popup);
        title = photos.windowTitle();
        toolbarHidden = photos.GetToolbar()->isHidden();
        // Pressed before the starting size is taken, so a Space that did something here would show
        // in the comparisons that follow.
        QTest::keyClick(&photos, Qt::Key_Space); // one picture: nothing to step to
        start = photos.GetDisplaySize();
        QTest::keyClick(&photos, Qt::Key_Plus);
        zoomedIn = photos.GetDisplaySize();
        QTest::keyClick(&photos, Qt::Key_Minus);
        // The first Minus only undoes the Plus; this one goes a step below the start.
        QTest::keyClick(&photos, Qt::Key_Minus);
        zoomedOut = photos.GetDisplaySize();
        auto wheel = [&](Qt::KeyboardModifiers modifiers) {
            // An angle of 120 is one notch of an ordinary wheel, turned away from the user.
            // sendEvent delivers the event before it returns, so the size can be read at once.
            QWheelEvent event(QPointF(5, 30), photos.mapToGlobal(QPointF(5, 30)), QPoint(), QPoint(0, 120),
                              Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&photos, &event);
            return photos.GetDisplaySize();
        };
        afterPlainWheel = wheel(Qt::NoModifier);
        afterCtrlWheel = wheel(Qt::ControlModifier);
        QTest::keyClick(&photos, Qt::Key_F11);
        large = photos.geometry();
        inLarge = photos.GetDisplaySize();
        QTest::keyClick(&photos, Qt::Key_Plus); // no zoom in the large view
        EXPECT_EQ(photos.GetDisplaySize(), inLarge);
        PopupTest::SavedScreenshot(popup, QStringLiteral("popup-photos-large.png"));
        QTest::keyClick(&photos, Qt::Key_F11);
        back = photos.geometry();

        // Zooming stops at the last step that still fits the work area, and
        // before the picture gets narrower than the title needs.
        const int margin = GetIconWidth(1) / 4;
        // Presses the key until a press no longer changes the picture's size, which is taken as
        // the limit. Gives false if the size still changes after 100 presses, so a missing limit
        // fails the test instead of looping for ever.
        auto pressUntilStill = [&](Qt::Key key) {
            QSize size = photos.GetDisplaySize();
            for (int i = 0; i < 100; ++i) {
                QTest::keyClick(&photos, key);
                if (photos.GetDisplaySize() == size)
                    return true;
                size = photos.GetDisplaySize();
            }
            return false;
        };
        const QRect area = GetWorkAreaOfWindow(&photos);
        EXPECT_TRUE(pressUntilStill(Qt::Key_Plus));
        EXPECT_LT(margin + photos.GetDisplaySize().width(), area.width());
        // Guards against a limit that stops the zoom too early: from a start of 360 the width must
        // get past 540, and on the way down below 180.
        EXPECT_GT(photos.GetDisplaySize().width(), start.width() * 3 / 2);
        EXPECT_TRUE(photos.geometry().width() <= area.width() && photos.geometry().height() <= area.height());
        EXPECT_TRUE(pressUntilStill(Qt::Key_Minus));
        EXPECT_GT(margin + photos.GetDisplaySize().width(), photos.GetMinimumWidth());
        EXPECT_LT(photos.GetDisplaySize().width(), start.width() / 2);
        PopupTest::PressEscape(popup);
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(title, QStringLiteral("Bild 1 (av 1)"));
    EXPECT_TRUE(toolbarHidden);
    // The zoom counts in tenths from 10. A picture that starts 360 wide is 396 after one step in
    // and 324 one step below the start.
    EXPECT_EQ(zoomedIn.width(), start.width() * 11 / 10);
    EXPECT_EQ(zoomedOut.width(), start.width() * 9 / 10);
    EXPECT_EQ(afterPlainWheel, zoomedOut);
    // One notch up from nine tenths must give exactly the starting size, so rounding may not build
    // up from step to step.
    EXPECT_EQ(afterCtrlWheel, start);
    // The large view is centred in the work area; F11 again goes back to the point.
    EXPECT_GT(inLarge.width(), start.width());
    // One pixel of difference is allowed because a centre in whole pixels is rounded when a width
    // is even.
    EXPECT_LE(std::abs(large.center().x() - work.center().x()), 1);
    EXPECT_EQ(back.topLeft(), at);
}

namespace {

// The pictures opened from a window on the right screen while the main window
// lies on the left one.
class PhotosOnTwoScreens : public PhotosFixture {
protected:
    // GTEST_SKIP returns from SetUp at once, so no main window is shown or registered then.
    // TearDown still runs after a skip, and therefore has to work in that case too.
    void SetUp() override
    {
        PhotosFixture::SetUp();
        const auto screens = OvlTest::FindTwoScreens();
        if (!screens)
            GTEST_SKIP() << OvlTest::TwoScreensNeeded();
        left = screens->left;
        right = screens->right;
        // Lies wholly on the left screen, so a popup placed or sized by the main window instead of
        // by the point would give itself away.
        mainWindow.setGeometry(left.left() + 100, left.top() + 100, 400, 300);
        mainWindow.show();
        Platform::SetMainWindow(&mainWindow);
    }
    void TearDown() override
    {
        // The window is a member and is destroyed after TearDown, so it is unregistered while it
        // still exists.
        Platform::SetMainWindow(nullptr);
        PhotosFixture::TearDown();
    }
    QRect left, right;
    QWidget mainWindow;
};

} // namespace

TEST_F(PhotosOnTwoScreens, ThePopupAndItsLargeViewStayOnTheScreenOfThePoint)
{
    AddPicture("1900", QStringLiteral("Bröllopet"));
    const QPoint at(right.left() + 20, right.top() + 30);
    QRect normal, large, back;
    QSize shown, shownBack;
    const bool opened = PopupTest::WithPopup([&] { anna->ShowPhotosPopup(at.x(), at.y()); }, [&](CPopupDialog& popup) {
        auto& photos = dynamic_cast<CPopupPhotosDialog&>(popup);
        normal = photos.geometry();
        shown = photos.GetDisplaySize();
        QTest::keyClick(&photos, Qt::Key_F11);
        large = photos.geometry();
        QTest::keyClick(&photos, Qt::Key_F11);
        back = photos.geometry();
        shownBack = photos.GetDisplaySize();
        PopupTest::PressEscape(popup);
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(OvlTest::Text(normal.topLeft()), OvlTest::Text(at));
    // Holds only if the whole popup lies on the right screen, not just its corner.
    EXPECT_TRUE(right.contains(normal)) << OvlTest::Text(normal);
    // The large view is centred on the right screen.
    EXPECT_TRUE(right.contains(large)) << OvlTest::Text(large);
    EXPECT_LE(std::abs(large.center().x() - right.center().x()), 1);
    // Back at the point, the picture has the size it had when the popup
    // opened: sized for the right screen from the first.
    EXPECT_EQ(OvlTest::Text(back), OvlTest::Text(normal));
    EXPECT_EQ(OvlTest::Text(shownBack), OvlTest::Text(shown));
}
