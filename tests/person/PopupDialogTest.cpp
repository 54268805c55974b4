/*
 * Checks a popup that draws its own frame and caption: its size, its placement, and how it reacts
 * to mouse, Escape and activation. PlaceAt takes a point and a content size, adds frame and
 * caption, and then keeps the result inside the work area of the screen the point is on. Expected
 * rectangles are worked out from the popup's own metrics and the current screen, so they hold on
 * different displays. Every test builds its own popup through the fixture, which calls Create
 * before setting the title.
 */
#include "person/PersonIds.h"
#include "person/PopupDialog.h"
#include "foundation/Screens.h"
#include "platform/Theme.h"
#include "platform/MessageBoxService.h"
#include "tests/common/TwoScreens.h"
#include "tests/person/PopupTestSupport.h"

#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tolvhus;
using Tolvhus::Platform::IDCANCEL;
using Tolvhus::Platform::IDOK;

namespace {

// A popup without controls (the links template) with a title.
struct PopupFixture {
    // The one-letter default title keeps the minimum width below the content widths the placement
    // tests use, so there the content alone decides the size.
    explicit PopupFixture(const QString& title = QStringLiteral("x")) : popup(IDD_POPUP_LINKS, nullptr)
    {
        popup.Create();
        popup.SetTitle(title);
    }
    CPopupDialog popup;
};

} // namespace

TEST(PopupDialog, TheOuterSizeIsTheContentWithFrameAndCaption)
{
    PopupFixture f;
    const QRect work = GetWorkAreaAtPoint(QPoint(0, 0));
    const int frame = 2 * f.popup.GetBorderWidth();
    const int caption = f.popup.GetCaptionHeight();
    EXPECT_EQ(caption, Platform::SystemSmallIconWidth());
    EXPECT_EQ(f.popup.GetBorderWidth(), 1);

    // Content of 200 by 50 with a frame of 1 on each side gives an outer width of 202 and a height
    // of 52 plus the caption. The content itself starts at x = 1, below the top frame line and the
    // caption.
    f.popup.PlaceAt(work.left() + 10, work.top() + 20, 200, 50);
    EXPECT_EQ(f.popup.geometry(), QRect(work.left() + 10, work.top() + 20, 200 + frame, 50 + frame + caption));
    EXPECT_EQ(f.popup.GetClientRect(), QRect(1, 1 + caption, 200, 50));
    // The reverse calculation: 202 wide gives back 200, and the height loses both frame lines and
    // the caption.
    EXPECT_EQ(f.popup.ClientSizeFromWindowSize(202, 100), QSize(200, 100 - 2 - caption));

    // A short title leaves the content's width; a long one widens the popup.
    const QFontMetrics metrics(f.popup.font());
    const QString title = QStringLiteral("Noteringar om en mycket lång titel i ett litet fönster");
    f.popup.SetTitle(title);
    // The title is measured with a space on each side, in the popup's own font, and must fit
    // beside the close button and within the frame.
    const int minimum = f.popup.GetButtonWidth() + frame + metrics.horizontalAdvance(u' ' + title + u' ');
    EXPECT_EQ(f.popup.GetMinimumWidth(), minimum);
    f.popup.PlaceAt(work.left() + 10, work.top() + 20, 20, 50);
    EXPECT_EQ(f.popup.width(), minimum);
}

TEST(PopupDialog, APopupStaysInsideTheWorkArea)
{
    PopupFixture f;
    const QRect work = GetWorkAreaAtPoint(QPoint(0, 0));
    const int caption = f.popup.GetCaptionHeight();
    const int w = 100 + 2, h = 60 + 2 + caption;
    struct Case {
        QPoint at;
        QSize content;
        QRect expected;
    };
    // Uses left plus width because QRect::right() is one less: for an area from 0 that is 1920
    // wide it returns 1919, and the popup would be expected one pixel too far left.
    const int right = work.left() + work.width(), bottom = work.top() + work.height();
    // In the second case a popup 102 wide starts 30 before the right edge, so it would stick out
    // by 72 and is moved left by that much. One popup serves all the cases, so each PlaceAt must
    // work regardless of the size and position before it.
    for (const Case& c : {
             // Left of and above the work area: starts at its edges.
             Case{work.topLeft() - QPoint(50, 40), QSize(100, 60), QRect(work.left(), work.top(), w, h)},
             // Near the right and bottom edges: shifted left and up until it fits.
             Case{QPoint(right - 30, bottom - 10), QSize(100, 60), QRect(right - w, bottom - h, w, h)},
             // Larger than the work area: exactly the work area.
             Case{work.center(), work.size() * 2, work},
         }) {
        f.popup.PlaceAt(c.at.x(), c.at.y(), c.content.width(), c.content.height());
        EXPECT_EQ(f.popup.geometry(), c.expected) << c.at.x() << "," << c.at.y();
    }
}

TEST(PopupDialogOnTwoScreens, APopupOpensOnTheScreenOfItsPoint)
{
    const auto screens = OvlTest::FindTwoScreens();
    if (!screens)
        GTEST_SKIP() << OvlTest::TwoScreensNeeded();
    const QRect left = screens->left, right = screens->right;
    // Opened from a window on the right screen while the main window lies on
    // the left one.
    QWidget mainWindow;
    // With the main window on the left screen, a popup that followed it instead of its own point
    // would fail the cases on the right screen.
    mainWindow.setGeometry(left.left() + 100, left.top() + 100, 400, 300);
    mainWindow.show();
    Platform::SetMainWindow(&mainWindow);
    PopupFixture f;
    const int caption = f.popup.GetCaptionHeight();
    const int w = 100 + 2, h = 60 + 2 + caption;
    struct Case {
        const char* what;
        QPoint at;
        QSize content;
        QRect expected;
    };
    // The + 1 makes up for QRect::right() and bottom() naming the last pixel inside: with bottom()
    // at 1079 the popup's top belongs at 1080 - h. Points close to the shared edge show that a
    // popup is moved within its screen and not across to the other.
    const Case cases[] = {
        {"on the right screen", right.topLeft() + QPoint(40, 30), QSize(100, 60),
         QRect(right.left() + 40, right.top() + 30, w, h)},
        {"near the right screen's foot: moved up on it", QPoint(right.left() + 40, right.bottom() - 10),
         QSize(100, 60), QRect(right.left() + 40, right.bottom() + 1 - h, w, h)},
        {"at the right screen's left edge: stays on it", QPoint(right.left(), right.top() + 30), QSize(100, 60),
         QRect(right.left(), right.top() + 30, w, h)},
        {"larger than the right screen: as large as it", right.center(), right.size() * 2, right},
        {"on the left screen near the right one: moved left on it", QPoint(left.right() - 10, left.top() + 30),
         QSize(100, 60), QRect(left.right() + 1 - w, left.top() + 30, w, h)},
    };
    for (const Case& c : cases) {
        f.popup.PlaceAt(c.at.x(), c.at.y(), c.content.width(), c.content.height());
        EXPECT_EQ(OvlTest::Text(f.popup.geometry()), OvlTest::Text(c.expected)) << c.what;
    }
    // The main window is a local of this test, so it is unregistered before it is destroyed.
    Platform::SetMainWindow(nullptr);
}

// The popup closes on release, and only if the press on the button is still in force. Closing this
// way gives IDOK, while Escape gives IDCANCEL.
TEST(PopupDialog, TheCloseButtonClosesOnlyWhenTheMouseStaysOnIt)
{
    PopupFixture f(QStringLiteral("Länkar"));
    f.popup.PlaceAt(40, 40, 200, 80);
    f.popup.show();
    // The button's rectangle is in the popup's coordinates but IsOverCloseButton expects a screen
    // point, hence the mapping.
    const QPoint button = f.popup.GetCloseButtonRect().center();
    EXPECT_TRUE(f.popup.IsOverCloseButton(f.popup.mapToGlobal(button)));
    EXPECT_FALSE(f.popup.IsOverCloseButton(f.popup.mapToGlobal(QPoint(5, 40))));

    // Leaving the frame first cancels the press.
    QTest::mousePress(&f.popup, Qt::LeftButton, Qt::NoModifier, button);
    EXPECT_TRUE(f.popup.IsCloseButtonPressed());
    // Sent directly, so it is handled before the next line runs. The release that follows is on
    // the button again and still must not close the popup, as the press is gone.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&f.popup, &leave);
    EXPECT_FALSE(f.popup.IsCloseButtonPressed());
    QTest::mouseRelease(&f.popup, Qt::LeftButton, Qt::NoModifier, button);
    EXPECT_TRUE(f.popup.isVisible());

    QTest::mousePress(&f.popup, Qt::LeftButton, Qt::NoModifier, button);
    QTest::mouseRelease(&f.popup, Qt::LeftButton, Qt::NoModifier, button);
    EXPECT_FALSE(f.popup.isVisible());
    EXPECT_EQ(f.popup.result(), IDOK);
}

TEST(PopupDialog, DraggingAnyFreePartMovesThePopup)
{
    PopupFixture f;
    f.popup.PlaceAt(40, 40, 200, 80);
    f.popup.show();
    // Read back rather than taken as (40, 40), since the popup may have been moved to fit the work
    // area.
    const QPoint start = f.popup.pos();
    QTest::mousePress(&f.popup, Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
    QTest::mouseMove(&f.popup, QPoint(80, 70));
    // The point is relative to the popup, which has moved by now; the release must end the drag
    // without adding a second offset.
    QTest::mouseRelease(&f.popup, Qt::LeftButton, Qt::NoModifier, QPoint(80, 70));
    EXPECT_EQ(f.popup.pos(), start + QPoint(30, 10));
    EXPECT_TRUE(f.popup.isVisible());
}

TEST(PopupDialog, EscapeCancelsAndOnlyAnActivePopupShowsItsCaption)
{
    PopupFixture f(QStringLiteral("Händelser"));
    f.popup.PlaceAt(40, 40, 200, 80);
    const QColor menu = Platform::SystemColor(Platform::COLOR_MENU);
    // True if every pixel of the strip has the menu colour. The scan starts at 2 and stops 2 short
    // of the right side to keep the frame out of it.
    auto captionIsEmpty = [&] {
        const QImage image = f.popup.grab().toImage();
        for (int y = 2; y < f.popup.GetCaptionHeight(); ++y)
            for (int x = 2; x < f.popup.width() - 2; ++x)
                if (image.pixelColor(x, y) != menu)
                    return false;
        return true;
    };
    // Both start at the value that fails the checks below, so they cannot pass unless the callback
    // really ran.
    bool active = false, emptyWhileActive = true;
    // exec() blocks until the popup closes, so the second function does its work while the popup
    // is open. It has to end with Escape, or exec() would not return.
    const bool shown = PopupTest::WithPopup([&] { f.popup.exec(); }, [&](CPopupDialog& popup) {
        // Activation arrives through the event loop, and the caption is drawn only while active,
        // so the picture must wait for it.
        active = QTest::qWaitForWindowActive(&popup);
        emptyWhileActive = captionIsEmpty();
        PopupTest::SavedScreenshot(popup, QStringLiteral("popup-base.png"));
        PopupTest::PressEscape(popup);
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(f.popup.result(), IDCANCEL);
    ASSERT_TRUE(active);
    EXPECT_FALSE(emptyWhileActive); // the title and the close button
    // Not active any more: the strip is empty.
    EXPECT_FALSE(f.popup.IsActive());
    // grab() paints the widget even when it is hidden, so the closed popup can serve as the
    // inactive one.
    EXPECT_TRUE(captionIsEmpty());
}
