/*
 * Checks how a screen is chosen for a point and how windows are kept inside that screen's work
 * area. The first two tests hand WorkAreaAtPoint made-up lists of screens, so they do not depend
 * on the displays attached. The later ones move real widgets over two real screens and are skipped
 * where the fixture finds no such pair. They share the main window that the fixture registers with
 * Platform in SetUp and withdraws in TearDown.
 */
#include "foundation/Screens.h"
#include "platform/MessageBoxService.h"

#include "tests/common/TwoScreens.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <climits>
#include <vector>

using namespace Tolvhus;

TEST(Screens, TheWorkAreaOfAPointIsThatOfItsScreenOrOfTheNearest)
{
    // An 800 × 800 screen with a task bar at its foot, and to its right a
    // wider, lower one: below the right one lies a corner of no screen.
    const QRect leftWork(0, 0, 800, 760), rightWork(800, 0, 1024, 600);
    // A ScreenArea pairs a screen's whole rectangle with its work area: the point is matched
    // against the first and the second is returned. So (100, 790), below leftWork's last row 759,
    // still yields leftWork.
    const std::vector<ScreenArea> sideBySide = {{QRect(0, 0, 800, 800), leftWork},
                                                {QRect(800, 0, 1024, 600), rightWork}};
    // Two screens showing the same: the first one counts.
    const QRect firstWork(0, 0, 800, 770), secondWork(0, 30, 800, 770);
    const std::vector<ScreenArea> mirrored = {{QRect(0, 0, 800, 800), firstWork},
                                              {QRect(0, 0, 800, 800), secondWork}};
    struct Case {
        const char* what;
        const std::vector<ScreenArea>& screens;
        QPoint point;
        QRect expected;
    };
    // QRect counts the last column and row as inside, so the left screen ends at column 799 and
    // the right one at row 599. From (1500, 700) the right screen is 101 rows away and the left
    // one 701 columns. From (900, 790) the left one is 101 columns away and the right one 191
    // rows.
    const Case cases[] = {
        {"on the left screen", sideBySide, QPoint(400, 300), leftWork},
        {"on the right screen", sideBySide, QPoint(1500, 300), rightWork},
        {"the left screen's last column", sideBySide, QPoint(799, 10), leftWork},
        {"the right screen's first column", sideBySide, QPoint(800, 10), rightWork},
        {"on the task bar: still its screen", sideBySide, QPoint(100, 790), leftWork},
        {"below the right screen: the nearest is the right one", sideBySide, QPoint(1500, 700), rightWork},
        {"below the right screen near the left one", sideBySide, QPoint(900, 790), leftWork},
        {"left of both", sideBySide, QPoint(-300, 100), leftWork},
        {"above the right screen", sideBySide, QPoint(1000, -50), rightWork},
        {"beyond the right screen", sideBySide, QPoint(5000, 300), rightWork},
        {"mirrored screens", mirrored, QPoint(400, 400), firstWork},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OvlTest::Text(WorkAreaAtPoint(c.point, c.screens)), OvlTest::Text(c.expected)) << c.what;
    EXPECT_TRUE(WorkAreaAtPoint(QPoint(10, 10), {}).isNull()) << "no screens";
}

// A stored window place can be damaged: a point or a screen edge anywhere
// in the range of int still finds the screen that is truly nearest.
TEST(Screens, TheNearestScreenOfAPointNearTheLimitsOfInt)
{
    const int lo = INT_MIN, hi = INT_MAX;
    // Screens given by their corners, so that no edge is computed.
    const auto screen = [](int left, int top, int right, int bottom) {
        const QRect g(QPoint(left, top), QPoint(right, bottom));
        // The work area is 40 rows shorter than the screen, so returning the whole screen by
        // mistake would show in the comparison.
        return ScreenArea{g, g.adjusted(0, 0, 0, -40)};
    };
    const ScreenArea origin = screen(0, 0, 799, 599);
    const ScreenArea farRight = screen(hi - 799, 0, hi, 599);
    const ScreenArea farLeftTop = screen(lo, lo, lo + 799, lo + 599);
    const ScreenArea farBottomRight = screen(hi - 799, hi - 599, hi, hi);
    // From (lo, lo): 3037000500 to the right and down, whose squares add up
    // to just above 2^64; and 2^32 - 1000 to the right on the top row, whose
    // square lies just below 2^64.
    const int d = int(lo + 3037000500LL);
    const ScreenArea diagonal = screen(d, d, d + 799, d + 599);
    const ScreenArea row = screen(hi - 999, lo, hi - 200, lo + 599);
    struct Case {
        const char* what;
        std::vector<ScreenArea> screens;
        QPoint point;
        const ScreenArea& expected;
    };
    // Differences here need more than 32 bits: from lo to farRight's first column it is
    // 4294966496, which wraps to -800 in an int and would look nearer than the origin, 2147483648
    // away. In the last case the diagonal's squares add up to 18446744074000500000; in 64 unsigned
    // bits that wraps to 290948384, and the diagonal would wrongly win.
    const Case cases[] = {
        {"far left: the screen at the origin, not the one at the far right", {origin, farRight}, QPoint(lo, 300),
         origin},
        {"the same with the far screen first", {farRight, origin}, QPoint(lo, 300), origin},
        {"far right: the screen at the origin, not the one at the far left", {farLeftTop, origin},
         QPoint(hi, 300), origin},
        {"the far corner: the origin, not the opposite corner", {farLeftTop, origin}, QPoint(hi, hi), origin},
        {"the opposite corner: the origin, not the far corner", {farBottomRight, origin}, QPoint(lo, lo), origin},
        {"on the screen at the far right", {origin, farRight}, QPoint(hi, 599), farRight},
        {"on the screen at the far left and top", {origin, farLeftTop}, QPoint(lo, lo), farLeftTop},
        {"squares adding up past 2^64: the row is nearer", {diagonal, row}, QPoint(lo, lo), row},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OvlTest::Text(WorkAreaAtPoint(c.point, c.screens)), OvlTest::Text(c.expected.work)) << c.what;
}

namespace {

// The main window lies on the left screen; the windows placed are frameless,
// so that their frame is their geometry.
class ScreensOnTwoScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto found = OvlTest::FindTwoScreens();
        // Skipping here keeps the test body from running, but TearDown still runs.
        if (!found)
            GTEST_SKIP() << OvlTest::TwoScreensNeeded();
        left = found->left;
        right = found->right;
        main.setGeometry(left.left() + 100, left.top() + 100, 400, 300);
        main.show();
        QApplication::processEvents();
        Platform::SetMainWindow(&main);
        for (QWidget* w : {&window, &over})
            w->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.resize(300, 200);
    }
    // The main window is a member of the fixture and is destroyed after this, so Platform must let
    // go of it first or it would keep a dangling pointer.
    void TearDown() override { Platform::SetMainWindow(nullptr); }

    QRect left, right;
    QWidget main;
    QWidget window;
    QWidget over;
};

} // namespace

TEST_F(ScreensOnTwoScreens, AWindowPlacedAtAPointKeepsToTheScreenOfThatPoint)
{
    // The main window has to be on the left screen, so that the cases ending on the right one show
    // that its screen does not decide.
    ASSERT_TRUE(main.screen()->availableGeometry() == left);
    const QSize size(300, 200);
    struct Case {
        const char* what;
        QRect frame;
        QRect expected;
    };
    // The frame is shifted with its size kept. Starting 100 columns left of right.left(), a frame
    // 300 wide has its centre about 50 columns inside the right screen, so it moves to
    // right.left(). The + 1 is needed because bottom() and right() lie inside the rectangle: with
    // a last row of 599, a height of 200 gives top 400.
    const Case cases[] = {
        {"on the right screen", QRect(right.topLeft() + QPoint(100, 50), size),
         QRect(right.topLeft() + QPoint(100, 50), size)},
        {"past the right screen's foot: moved up on it",
         QRect(right.left() + 100, right.bottom() - 50, size.width(), size.height()),
         QRect(right.left() + 100, right.bottom() + 1 - size.height(), size.width(), size.height())},
        {"across both, its centre on the right: all onto the right",
         QRect(right.left() - 100, right.top() + 50, size.width(), size.height()),
         QRect(right.left(), right.top() + 50, size.width(), size.height())},
        {"across both, its centre on the left: all onto the left",
         QRect(left.right() - 200, left.top() + 50, size.width(), size.height()),
         QRect(left.right() + 1 - size.width(), left.top() + 50, size.width(), size.height())},
        {"beyond the right screen: back onto it",
         QRect(right.right() + 500, right.top() + 100, size.width(), size.height()),
         QRect(right.right() + 1 - size.width(), right.top() + 100, size.width(), size.height())},
    };
    for (const Case& c : cases) {
        PlaceWindowFrame(&window, c.frame);
        EXPECT_EQ(OvlTest::Text(window.geometry()), OvlTest::Text(c.expected)) << c.what;
    }
}

TEST_F(ScreensOnTwoScreens, AWindowCentredOverAnotherKeepsToTheScreenOfItsCentre)
{
    struct Case {
        const char* what;
        QRect over;
        QRect expected; // the window is 300 × 200
    };
    // Centring halves the difference in size: over 400 × 300 the window starts 50 further right
    // and 50 lower, hence 250 and 150. In the second case both are 200 high, so the window would
    // start at bottom - 99 and hang 100 rows over the foot before it is moved up.
    const Case cases[] = {
        {"over a window on the right screen", QRect(right.left() + 200, right.top() + 100, 400, 300),
         QRect(right.left() + 250, right.top() + 150, 300, 200)},
        {"over a window at the right screen's foot: moved up on it",
         QRect(right.left() + 200, right.bottom() - 99, 400, 200),
         QRect(right.left() + 250, right.bottom() + 1 - 200, 300, 200)},
        {"over a window on the left screen", QRect(left.left() + 200, left.top() + 100, 400, 300),
         QRect(left.left() + 250, left.top() + 150, 300, 200)},
    };
    for (const Case& c : cases) {
        over.setGeometry(c.over);
        window.resize(300, 200);
        CentreWindowFrame(&window, &over);
        EXPECT_EQ(OvlTest::Text(window.geometry()), OvlTest::Text(c.expected)) << c.what;
    }
}

TEST_F(ScreensOnTwoScreens, AWindowPlacedWithoutAPointGoesToTheMainWindowsScreen)
{
    // The point is on the right screen on purpose: the main window's screen must win over it.
    EXPECT_EQ(OvlTest::Text(GetMainWindowWorkArea(right.center())), OvlTest::Text(left));
    // Without a main window: the screen of the point.
    Platform::SetMainWindow(nullptr);
    EXPECT_EQ(OvlTest::Text(GetMainWindowWorkArea(right.center())), OvlTest::Text(right));
}
