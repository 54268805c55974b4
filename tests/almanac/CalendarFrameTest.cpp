/*
 * Drives the almanac window and compares the current day, the frame's place, the controls, the
 * drawn rows and the printed page with fixed expectations. Tests share process-wide state: the
 * current day number and the last window rectangle, both reached through functions that return
 * references, and the integers stored under "Calendar". The base fixture resets the first two and
 * supplies an owner; the derived ones add demands on the screens and skip the test where these are
 * not met. A stored place or size must be written before the window opens. Closing is followed by
 * a flush of deferred deletions, so that the next window starts anew.
 */
#include "almanac/AlmanacIds.h"
#include "almanac/CalendarAlmanacView.h"
#include "almanac/CalendarDrawing.h"
#include "almanac/CalendarFeastsView.h"
#include "almanac/CalendarFrame.h"
#include "foundation/Icons.h"
#include "foundation/Registry.h"
#include "foundation/Screens.h"
#include "platform/AppIdentity.h"
#include "platform/MessageBoxService.h"
#include "platform/PainterDC.h"
#include "platform/RecordingDC.h"
#include "tests/common/TwoScreens.h"
#include "tests/common/WindowChecks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Tolvhus;

namespace {

// Gives each test a new owner widget and an almanac without a remembered day or place. The
// integers stored under "Calendar" are not cleared here, so a test that depends on a size or
// layout has to set it, and one that switches the layout switches it back.
class AlmanacWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window keeps its size and layout in the program's settings.
        Platform::SetAppIdentity({QStringLiteral("Ovrelund"), QStringLiteral("Tolvhus"), QStringLiteral("Ovrelund")});
        // Both calls return references to values that outlive a window. Without the reset, a test
        // would start with the day and place left by the one before it.
        CalendarCurrentDay() = 0;
        CalendarWindowRect() = QRect();
        m_owner = new QWidget;
        m_owner->setGeometry(100, 100, 400, 300);
    }
    void TearDown() override
    {
        // The order matters: the window is a child of m_owner, so it is closed and deleted while
        // its owner still exists, and the identity is cleared last because the window keeps its
        // settings under it.
        if (CCalendarFrame* window = GetCalendarWindow())
            window->close();
        // Qt carries out deleteLater() from an event loop, and none runs between tests. Sending
        // the DeferredDelete events by hand, for all receivers, makes the deletion happen here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_owner;
        Platform::ClearAppIdentity();
    }

    // Opens the window at a date, or shows the one already open at the new date: several tests
    // call this repeatedly and go on using the pointer from the first call. Three zeros mean no
    // date, which keeps the current day.
    CCalendarFrame* Show(int year, int month, int day) { return ShowCalendarWindow(m_owner, year, month, day); }

    // Reads the shared current day rather than a control of the window, so it checks what a
    // command did to the day itself. The result is a Swedish calendar date, which can be one the
    // other calendars lack, such as 30 February 1712.
    static CCalendarDate Current()
    {
        return CCalendarSwedish().DayNumberToDate(CalendarCurrentDay());
    }

    // Owned by the fixture and deleted in TearDown(), after the almanac window.
    QWidget* m_owner = nullptr;
};

void ExpectDate(const CCalendarDate& date, int year, uint32_t month, uint32_t day)
{
    // The checks are non-fatal, so a wrong date reports each part that differs, not just the
    // first.
    EXPECT_EQ(date.m_nYear, year);
    EXPECT_EQ(date.m_nMonth, month);
    EXPECT_EQ(date.m_nDay, day);
}

TEST_F(AlmanacWindow, DatesOutsideTheAlmanacAreClampedAndMissingPartsCountAsOne)
{
    // A date out of range becomes the nearest end of the almanac as a whole: 1 June 2030 gives 31
    // December 2026, not 1 June 2026. Zeros for month and day inside the range count as 1, so
    // 1800, 0, 0 gives 1 January 1800.
    const struct {
        int year, month, day;
        int wantYear;
        uint32_t wantMonth, wantDay;
    } cases[] = {
        {1400, 6, 1, 1585, 1, 1}, {2030, 6, 1, 2026, 12, 31}, {1800, 0, 0, 1800, 1, 1},
        {1753, 2, 20, 1585, 1, 1}, // a day the Swedish calendar skipped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        CCalendarFrame* window = Show(c.year, c.month, c.day);
        ExpectDate(Current(), c.wantYear, c.wantMonth, c.wantDay);
        EXPECT_EQ(window->GetYearField()->text(), QString::number(c.wantYear));
        // The list counts from 0 and the date from 1: December, month 12, is at index 11.
        EXPECT_EQ(window->GetMonthList()->currentIndex(), int(c.wantMonth) - 1);
    }
}

TEST_F(AlmanacWindow, ReopeningWithoutADateShowsTheDayCurrentAtTheClose)
{
    CCalendarFrame* window = Show(1700, 5, 17);
    ASSERT_TRUE(IsCalendarWindowVisible());
    // Closing ends this window for good once its deferred deletion is flushed; the day and the
    // rectangle live outside it and are what the next window opens from.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GetCalendarWindow(), nullptr);
    EXPECT_FALSE(CalendarWindowRect().isEmpty());
    CCalendarFrame* again = Show(0, 0, 0);
    EXPECT_NE(again, nullptr);
    ExpectDate(Current(), 1700, 5, 17);
    EXPECT_EQ(again->pos(), CalendarWindowRect().topLeft());
    // Hiding differs from closing: the same object stays registered, so GetCalendarWindow() still
    // returns it.
    HideCalendarWindow();
    EXPECT_FALSE(IsCalendarWindowVisible());
    EXPECT_EQ(GetCalendarWindow(), again); // hidden, alive with its day
}

TEST_F(AlmanacWindow, TheFrameWithItsTitleBarLiesOnTheMainWindowsScreen)
{
    // The owner is the program's main window, shown with its frame.
    m_owner->show();
    QApplication::processEvents();
    // Set only after the owner has been shown and its events handled. It is reset at the end of
    // the test, before TearDown() deletes the widget, so no pointer to a dead window remains.
    Platform::SetMainWindow(m_owner);
    const QRect work = m_owner->screen()->availableGeometry();
    struct Case {
        const char* name;
        // An empty rectangle stands for no earlier window, and the checks below branch on that.
        QRect stored;    // the place of the last window of the run; none for the first
        int storedHeight; // the stored outer height
    };
    // The stored places push the frame past different edges: right and bottom, left and top, or
    // two opposite ones at once through sheer size. The second case has no place but a height 300
    // pixels above the work area's, so the height has to be cut down.
    const Case cases[] = {
        {"first window of the run", QRect(), 480},
        {"first window, taller than the screen", QRect(), work.height() + 300},
        {"beyond the bottom right (another monitor)", QRect(work.right() + 900, work.bottom() + 400, 320, 480), 480},
        {"above and left of the screen", QRect(work.left() - 150, work.top() - 60, 320, 480), 480},
        {"larger than the screen", QRect(work.left() + 40, work.top() + 30, work.width() + 200, work.height() + 90),
         480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before Show(), since the window takes its place and size from these values as it
        // opens.
        CalendarWindowRect() = c.stored;
        RegWriteInt(QStringLiteral("Calendar"), MakeStringType(u"FrameWidth"), 320);
        RegWriteInt(QStringLiteral("Calendar"), MakeStringType(u"FrameHeight"), c.storedHeight);
        CCalendarFrame* window = Show(2025, 6, 1);
        QApplication::processEvents();
        // frameGeometry() includes the title bar and borders, geometry() does not. It is read
        // after the events are handled, when the window system's frame is known.
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(work.contains(frame)) << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x'
                                          << frame.height();
        EXPECT_LT(frame.top(), window->geometry().top()) << "the title bar is part of the frame";
        if (c.stored.isEmpty()) {
            // QRect::topRight() lies on the last pixel column, left + width - 1, for both
            // rectangles, so equal points mean that the right edges coincide exactly.
            EXPECT_EQ(frame.topRight(), work.topRight()) << "at the top right of the work area";
            EXPECT_EQ(frame.height(), std::min(c.storedHeight, work.height()));
        }
        // A window of its owner: the window system keeps it in front of it.
        EXPECT_EQ(window->windowType(), Qt::Dialog);
        // The parent link also makes Qt delete the almanac along with its owner.
        EXPECT_EQ(window->parentWidget(), m_owner);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(CalendarWindowRect(), frame) << "the next one opens where this one closed";
    }
    Platform::SetMainWindow(nullptr);
}

namespace {

// The main window, the almanac's owner, lies on the left screen.
class AlmanacWindowOnTwoScreens : public AlmanacWindow {
protected:
    void SetUp() override
    {
        // The base part runs before the skip because googletest calls TearDown() for a skipped
        // test too, and that needs an owner to delete and an identity to clear.
        AlmanacWindow::SetUp();
        const auto screens = OvlTest::FindTwoScreens();
        if (!screens)
            GTEST_SKIP() << OvlTest::TwoScreensNeeded();
        left = screens->left;
        right = screens->right;
        // Coordinates are relative to the left work area, which need not begin at 0, 0. The owner
        // is shown and its events are handled before it becomes the main window, so that it
        // already lies on that screen.
        m_owner->setGeometry(left.left() + 100, left.top() + 100, 400, 300);
        m_owner->show();
        QApplication::processEvents();
        Platform::SetMainWindow(m_owner);
    }
    void TearDown() override
    {
        // Comes before the base TearDown(), which deletes the owner.
        Platform::SetMainWindow(nullptr);
        AlmanacWindow::TearDown();
    }
    // The areas of the two screens within which the frames are expected to lie.
    QRect left, right;
};

} // namespace

TEST_F(AlmanacWindowOnTwoScreens, TheFirstWindowOpensOnTheMainWindowsScreenLaterOnesWhereTheLastOneClosed)
{
    // The window keeps its height; it may be wider than stored, as wide as
    // its status panes need.
    struct Case {
        const char* what;
        QRect stored;     // the place of the last window of the run; none for the first
        QPoint corner;    // the frame's top-left corner, or its top-right one for the first window
        QRect screen;     // the work area it lies in
    };
    // In the third case the frame starts 100 pixels left of the right screen and is 320 wide, so
    // its centre lies about 60 pixels inside that screen and the frame is pulled to its left edge.
    // In the last, QRect::bottom() is the last pixel line, hence the + 1: for an area from 0 to
    // 999 the stored top is 899 and the expected one 1000 - 480 = 520.
    const Case cases[] = {
        {"first window of the run: top right of the main window's screen", QRect(), left.topRight(), left},
        {"closed on the right screen", QRect(right.left() + 200, right.top() + 50, 320, 480),
         QPoint(right.left() + 200, right.top() + 50), right},
        {"closed across both, its centre on the right", QRect(right.left() - 100, right.top() + 50, 320, 480),
         QPoint(right.left(), right.top() + 50), right},
        {"closed past the right screen's foot", QRect(right.left() + 200, right.bottom() - 100, 320, 480),
         QPoint(right.left() + 200, right.bottom() + 1 - 480), right},
    };
    for (const Case& c : cases) {
        CalendarWindowRect() = c.stored;
        RegWriteInt(QStringLiteral("Calendar"), MakeStringType(u"FrameWidth"), 320);
        RegWriteInt(QStringLiteral("Calendar"), MakeStringType(u"FrameHeight"), 480);
        CCalendarFrame* window = Show(2025, 6, 1);
        QApplication::processEvents();
        const QRect frame = window->frameGeometry();
        // The first window is compared by its top-right corner because its width may exceed the
        // stored 320, which would shift the left edge. A later window keeps its top-left corner
        // and grows to the right.
        EXPECT_EQ(OvlTest::Text(c.stored.isEmpty() ? frame.topRight() : frame.topLeft()), OvlTest::Text(c.corner))
            << c.what;
        EXPECT_EQ(frame.height(), 480) << c.what;
        EXPECT_TRUE(c.screen.contains(frame)) << c.what << ": " << OvlTest::Text(frame);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace {

// The main window, the almanac's owner, fills the one screen of 1600 x 1000.
class AlmanacWindowOnA1600x1000Screen : public AlmanacWindow {
protected:
    void SetUp() override
    {
        AlmanacWindow::SetUp();
        const QList<QScreen*> screens = QGuiApplication::screens();
        // The tests of this fixture use sizes chosen around 1600 x 1000, such as a height of 1260
        // that must not fit and a width of 788 that must. On other screens they would prove
        // something else, so they are skipped.
        if (screens.size() != 1 || screens[0]->geometry().size() != QSize(1600, 1000))
            GTEST_SKIP() << "needs one screen of 1600 x 1000: "
                            "QT_QPA_PLATFORM=offscreen:configfile=tests/data/screen-1600x1000.json";
        work = screens[0]->availableGeometry();
        // The margins keep the owner inside the work area; the top one is larger because
        // setGeometry() places the client area and the title bar comes above it.
        m_owner->setGeometry(work.adjusted(10, 40, -10, -10));
        m_owner->show();
        QApplication::processEvents();
        Platform::SetMainWindow(m_owner);
    }
    void TearDown() override
    {
        Platform::SetMainWindow(nullptr);
        AlmanacWindow::TearDown();
    }
    QRect work;
};

} // namespace

TEST_F(AlmanacWindowOnA1600x1000Screen, TheWindowOpensAndStaysWithinTheWorkArea)
{
    // A fresh profile: no stored size.
    RegDeleteSection(QStringLiteral("Calendar"));
    CCalendarFrame* window = Show(2025, 6, 1);
    QApplication::processEvents();
    EXPECT_TRUE(work.contains(window->frameGeometry())) << OvlTest::Text(window->frameGeometry());
    EXPECT_EQ(OvlTest::Text(window->frameGeometry().topRight()), OvlTest::Text(work.topRight()));

    // A size past the work area, as the window system once gave the window
    // after it opened, is fitted back into it: the month scrolls instead.
    window->resize(788, 1260);
    QApplication::processEvents();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(work.contains(frame)) << OvlTest::Text(frame);
    EXPECT_EQ(frame.height(), work.height());
    EXPECT_EQ(window->width(), 788) << "wide enough already";

    // Where the user moves the window stays as it is, also partly off the
    // screen.
    window->move(work.left() - 40, work.top() + 30);
    QApplication::processEvents();
    EXPECT_LT(window->frameGeometry().left(), work.left());
}

namespace {

// The program's font twice the usual 12 pixels, for one test: the window's
// own, its status panes' and its year field's and month list's.
struct DoubledFont {
    // The old font is saved in the initialiser, before the body replaces it. Each font change,
    // here and in the destructor, is followed by DeleteStatusFont(), so that a status font made
    // under the previous one is not carried over.
    DoubledFont() : m_saved(QApplication::font())
    {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(2 * 12);
        QApplication::setFont(font);
        DeleteStatusFont();
    }
    ~DoubledFont()
    {
        QApplication::setFont(m_saved);
        DeleteStatusFont();
    }
    QFont m_saved;
};

} // namespace

TEST_F(AlmanacWindowOnA1600x1000Screen, TheWindowIsNoLargerThanTheWorkAreaBeforeItsFirstShowAndAfter)
{
    // A fresh profile and a font twice the usual size. Whatever room a
    // layout, a font or the window system asks for, the frame is never
    // larger than the work area before the window is first shown, and lies
    // within it once shown.
    DoubledFont font;
    RegDeleteSection(QStringLiteral("Calendar"));
    const struct {
        const char* what;
        QSize size;
    } asks[] = {
        {"the size the window system once gave it", QSize(788, 1260)},
        {"wider than the screen", QSize(2400, 600)},
        {"larger every way", QSize(4000, 4000)},
    };
    for (const auto& ask : asks) {
        SCOPED_TRACE(ask.what);
        // Built directly rather than through Show(), because the state before the first show is
        // what is tested. The unique_ptr deletes the window at the end of each pass, which also
        // takes it out of its owner's children.
        auto window = std::make_unique<CCalendarFrame>(m_owner);
        // GetFrameRect() is used until the window is shown, as Qt's frameGeometry() does not yet
        // include a frame then.
        EXPECT_TRUE(work.contains(GetFrameRect(window.get()))) << "placed: " << OvlTest::Text(GetFrameRect(window.get()));
        window->resize(ask.size);
        const QSize before = GetFrameRect(window.get()).size();
        // Only the size is checked at this stage; the place must be right as well once the window
        // is shown.
        EXPECT_TRUE(before.width() <= work.width() && before.height() <= work.height())
            << "before its first show: " << OvlTest::Text(before);
        window->show();
        QApplication::processEvents();
        EXPECT_TRUE(work.contains(window->frameGeometry())) << "shown: " << OvlTest::Text(window->frameGeometry());
        // Asks again because the first request was made while hidden, and a visible window
        // receives its resize by another path through the window system.
        window->resize(ask.size);
        QApplication::processEvents();
        EXPECT_TRUE(work.contains(window->frameGeometry()))
            << "shown and asked again: " << OvlTest::Text(window->frameGeometry());
    }
}

TEST_F(AlmanacWindowOnTwoScreens, TheWindowShrinksToTheWorkAreaOfTheScreenItIsMovedTo)
{
    // As tall as the left screen, the window is moved onto the lower right
    // one and shrinks to its work area; back on the left one it may take all
    // of that again.
    RegWriteInt(QStringLiteral("Calendar"), MakeStringType(u"FrameWidth"), 320);
    RegWriteInt(QStringLiteral("Calendar"), MakeStringType(u"FrameHeight"), left.height());
    CCalendarFrame* window = Show(2025, 6, 1);
    QApplication::processEvents();
    // Fatal, because a frame that does not start at the left screen's full height would make the
    // shrinking below prove nothing.
    ASSERT_EQ(window->frameGeometry().height(), left.height());
    window->move(right.topLeft() + QPoint(20, 0));
    QApplication::processEvents();
    EXPECT_TRUE(right.contains(window->frameGeometry())) << OvlTest::Text(window->frameGeometry());
    window->move(left.topLeft() + QPoint(20, 0));
    // The frame starts 20 pixels in from the left edge and asks for more than the area holds. The
    // result must equal the whole area, so the fitting has to move the frame back as well as limit
    // its size.
    window->resize(4000, 4000);
    QApplication::processEvents();
    EXPECT_EQ(OvlTest::Text(window->frameGeometry()), OvlTest::Text(left));
}

TEST_F(AlmanacWindow, StepsKeepTheDayInsideTheNewMonthAndStopAtTheEnds)
{
    // A step keeps the day number if the target month has it and takes that month's last day
    // otherwise: 31 January gives 28 February in 2025 and 29 in 2024. December and January carry
    // the year over in both directions.
    const struct {
        int year;
        uint32_t month, day;
        uint32_t command;
        int wantYear;
        uint32_t wantMonth, wantDay;
    } cases[] = {
        {2025, 1, 31, ID_CALENDAR_NEXT_MONTH, 2025, 2, 28},
        {2024, 1, 31, ID_CALENDAR_NEXT_MONTH, 2024, 2, 29},
        {2024, 2, 29, ID_CALENDAR_NEXT_YEAR, 2025, 2, 28},
        {2025, 12, 31, ID_CALENDAR_NEXT_YEAR, 2026, 12, 31},
        {2025, 12, 31, ID_CALENDAR_NEXT_MONTH, 2026, 1, 31},
        {1600, 1, 15, ID_CALENDAR_PREV_MONTH, 1599, 12, 15},
        {1712, 3, 30, ID_CALENDAR_PREV_MONTH, 1712, 2, 30}, // the Swedish 30 February
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        CCalendarFrame* window = Show(c.year, int(c.month), int(c.day));
        EXPECT_TRUE(window->Execute(c.command));
        ExpectDate(Current(), c.wantYear, c.wantMonth, c.wantDay);
    }

    // At the first month both backward steps are off. Execute() is expected to refuse a disabled
    // command by returning false and to leave the day alone, so callers need not ask
    // IsCommandEnabled() first.
    CCalendarFrame* window = Show(1585, 1, 1);
    EXPECT_FALSE(window->IsCommandEnabled(ID_CALENDAR_PREV_YEAR));
    EXPECT_FALSE(window->IsCommandEnabled(ID_CALENDAR_PREV_MONTH));
    EXPECT_TRUE(window->IsCommandEnabled(ID_CALENDAR_NEXT_MONTH));
    EXPECT_FALSE(window->Execute(ID_CALENDAR_PREV_MONTH));
    ExpectDate(Current(), 1585, 1, 1);
    // The last month, though not its last day: the next month would be January 2027, past the end,
    // so the forward steps are off from 1 December on.
    window = Show(2026, 12, 1);
    EXPECT_FALSE(window->IsCommandEnabled(ID_CALENDAR_NEXT_MONTH));
    EXPECT_FALSE(window->IsCommandEnabled(ID_CALENDAR_NEXT_YEAR));
}

TEST_F(AlmanacWindow, TheYearFieldIsClampedAndKeepsMonthAndDay)
{
    CCalendarFrame* window = Show(2024, 2, 29);
    window->GetYearField()->setText(QStringLiteral("1700"));
    // setText() alone does not apply the year; this call does. Text that is not a number ends up
    // at the first year, 1585, and 9999 at the last, 2026, and the field is rewritten to show the
    // year in use.
    window->ApplyYearField();
    ExpectDate(Current(), 1700, 2, 28); // 1700 had no leap day in Sweden
    window->GetYearField()->setText(QStringLiteral("abc"));
    window->ApplyYearField();
    EXPECT_EQ(Current().m_nYear, 1585);
    EXPECT_EQ(window->GetYearField()->text(), QStringLiteral("1585"));
    window->GetYearField()->setText(QStringLiteral("9999"));
    window->ApplyYearField();
    EXPECT_EQ(Current().m_nYear, 2026);

    window->GetMonthList()->setCurrentIndex(6);
    // Qt emits activated() only for a user's choice, not for setCurrentIndex(), so the signal is
    // sent by hand. Index 6 is July.
    emit window->GetMonthList()->activated(6);
    ExpectDate(Current(), 2026, 7, 1);
}

TEST_F(AlmanacWindow, TheStatusBarGivesTheDayInThreeCalendars)
{
    // Each row is one day written three ways. In March 1753 the Swedish date equals the Gregorian
    // one, 11 days ahead of the Julian; in February 1712 it was one day ahead of the Julian, which
    // is how 29 February there is the 30th here.
    const struct {
        int year, month, day;
        const char* julian;
        const char* gregorian;
        const char* swedish;
    } cases[] = {
        {1753, 3, 1, "JUL: 18 Feb 1753", "GRE: 1 Mar 1753", "SVE: 1 Mar 1753"},
        {1712, 2, 30, "JUL: 29 Feb 1712", "GRE: 11 Mar 1712", "SVE: 30 Feb 1712"},
    };
    for (const auto& c : cases) {
        CCalendarFrame* window = Show(c.year, c.month, c.day);
        EXPECT_EQ(window->GetStatusPane(0)->text(), QString::fromUtf8(c.julian));
        EXPECT_EQ(window->GetStatusPane(1)->text(), QString::fromUtf8(c.gregorian));
        EXPECT_EQ(window->GetStatusPane(2)->text(), QString::fromUtf8(c.swedish));
    }
}

TEST_F(AlmanacWindow, TheMonthHasAHeadingAndARowPerDayWithTheCurrentDaySelected)
{
    CCalendarFrame* window = Show(2025, 1, 31);
    CCalendarAlmanacListBox* list = window->GetMonthView()->GetList();
    // Row 0 is the heading, with item data 0, and row n holds the nth day: January has 31 + 1
    // rows, and the 31st is row 31. The item data of a day row is its day number, in the same
    // count as CalendarCurrentDay().
    EXPECT_EQ(list->count(), 32);
    EXPECT_EQ(list->GetItemData(0), 0);
    EXPECT_EQ(list->currentRow(), 31);
    window->Execute(ID_CALENDAR_NEXT_MONTH);
    EXPECT_EQ(list->count(), 29);
    EXPECT_EQ(list->currentRow(), 28);
    EXPECT_EQ(list->GetItemData(list->currentRow()), CalendarCurrentDay());

    // The open window is refilled, so the list pointer stays valid. 30 days in February 1712 give
    // 31 rows; the 17 days of February 1753 give 18.
    Show(1712, 2, 10);
    EXPECT_EQ(list->count(), 31);
    Show(1753, 2, 10);
    EXPECT_EQ(list->count(), 18);

    // Choosing a row makes its day current; the heading changes nothing.
    list->setCurrentRow(5);
    ExpectDate(Current(), 1753, 2, 5 + 0); // 1753's February runs 1 and then 17 onwards
    // Compared with the value before because the heading's item data is 0, which must not be taken
    // for a day number.
    const int32_t before = CalendarCurrentDay();
    list->setCurrentRow(0);
    EXPECT_EQ(CalendarCurrentDay(), before);
}

TEST_F(AlmanacWindow, ViewsSwitchWithTheirCheckMarksAndTheMonthStepsOnlyWorkInTheMonthView)
{
    CCalendarFrame* window = Show(1800, 5, 5);
    EXPECT_EQ(window->GetCommandCheck(ID_CALENDAR_ALMANAC_VIEW), 1);
    EXPECT_TRUE(window->Execute(ID_CALENDAR_FEASTS_VIEW));
    EXPECT_EQ(window->GetActiveView(), window->GetFeastsView());
    EXPECT_EQ(window->GetCommandCheck(ID_CALENDAR_ALMANAC_VIEW), 0);
    EXPECT_EQ(window->GetCommandCheck(ID_CALENDAR_FEASTS_VIEW), 1);
    // isVisibleTo() asks whether the bar would show within its window, so the answer depends on
    // the active view and not on how the window itself is shown.
    EXPECT_FALSE(window->statusBar()->isVisibleTo(window));
    EXPECT_FALSE(window->IsCommandEnabled(ID_CALENDAR_NEXT_MONTH));
    EXPECT_TRUE(window->IsCommandEnabled(ID_CALENDAR_NEXT_YEAR));
    EXPECT_TRUE(window->IsCommandEnabled(ID_CALENDAR_COPY_DATE));
    // The program has no help entry; 5 May 1800 has no feast to describe.
    EXPECT_FALSE(window->IsCommandEnabled(ID_CALENDAR_HELP));
    EXPECT_FALSE(window->IsCommandEnabled(ID_CALENDAR_PROPERTIES));
    EXPECT_TRUE(window->Execute(ID_CALENDAR_INDEX_VIEW));
    // The commands narrow from view to view: the month view steps by month and year, the feasts
    // view by year only, and the index view allows neither a year step nor copying a date.
    EXPECT_FALSE(window->IsCommandEnabled(ID_CALENDAR_NEXT_YEAR));
    EXPECT_FALSE(window->IsCommandEnabled(ID_CALENDAR_COPY_DATE));
    // Opening at a date goes back to the month.
    Show(1800, 6, 6);
    EXPECT_EQ(window->GetActiveView(), window->GetMonthView());
    EXPECT_TRUE(window->statusBar()->isVisibleTo(window));
}

TEST_F(AlmanacWindow, TheRightButtonSelectsTheDayUnderThePointer)
{
    CCalendarFrame* window = Show(2025, 3, 3);
    // Made tall enough for row 10 to be in view, and the events are handled so that the layout is
    // done before the row's rectangle is read. An empty rectangle would send the click nowhere,
    // hence the fatal check.
    window->resize(400, 700);
    QApplication::processEvents();
    CCalendarAlmanacListBox* list = window->GetMonthView()->GetList();
    const QRect row = list->visualItemRect(list->item(10));
    ASSERT_FALSE(row.isEmpty());
    // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to
    // the list. The window opened on the 3rd, so the 10th can only come from this click.
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, row.center());
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, row.center());
    ExpectDate(Current(), 2025, 3, 10);
    EXPECT_EQ(list->currentRow(), 10);
    EXPECT_EQ(window->GetStatusPane(2)->text(), QStringLiteral("SVE: 10 Mar 2025"));
}

TEST_F(AlmanacWindow, CopyDatePutsTheCurrentDayOnTheClipboardInTheInputFormat)
{
    CCalendarFrame* window = Show(2025, 6, 21);
    // Cleared first, so that text left by something else cannot pass for the copied date.
    QApplication::clipboard()->clear();
    EXPECT_TRUE(window->Execute(ID_CALENDAR_COPY_DATE));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("2025-06-21"));
}

TEST_F(AlmanacWindow, CompactLayoutChangesRowHeightsAndIsRemembered)
{
    // The layout is read from the settings, which may hold a value from before; the test needs to
    // start from the normal one.
    RegWriteInt(QStringLiteral("Calendar"), MakeStringType(u"CompactView"), 0);
    CCalendarFrame* window = Show(1900, 3, 3);
    CCalendarAlmanacListBox* list = window->GetMonthView()->GetList();
    ASSERT_FALSE(list->IsCompact());
    // Row 1 is a day; row 0 would measure the heading.
    const int normal = list->GetRowHeight(1);
    EXPECT_TRUE(window->Execute(ID_CALENDAR_COMPACT));
    EXPECT_TRUE(list->IsCompact());
    EXPECT_LT(list->GetRowHeight(1), normal);
    EXPECT_EQ(window->GetCommandCheck(ID_CALENDAR_COMPACT), 1);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The old window must be gone, or the reopened one could be compact simply by being the same
    // object.
    EXPECT_EQ(GetCalendarWindow(), nullptr);
    EXPECT_EQ(RegReadInt(QStringLiteral("Calendar"), MakeStringType(u"CompactView"), 0), 1);
    window = Show(1900, 3, 3);
    EXPECT_TRUE(window->GetMonthView()->GetList()->IsCompact());
    // Executing the command again switches the layout back, so the compact setting does not reach
    // later tests.
    window->Execute(ID_CALENDAR_COMPACT);
}

// The texts one drawn row shows, with their colours.
std::vector<CRecordingDC::Record> DrawRowTexts(CCalendarAlmanacListBox* list, int32_t dayNumber, COLORREF red)
{
    // Records the drawing calls instead of painting, so that texts and colours can be compared
    // exactly. The day number picks the row's content; the row need not be visible or selected.
    CRecordingDC dc;
    list->DrawRow(&dc, CRect(0, 0, 400, 40), red, dayNumber);
    return dc.GetRecords(CRecordingDC::Kind::Text);
}

// Compares with blanks trimmed on both sides, since drawn texts may be padded. The first match
// decides the colour; without a match the colour is left as it was, so callers check the result
// before using it.
bool HasText(const std::vector<CRecordingDC::Record>& texts, const QString& text, COLORREF* colour = nullptr)
{
    for (const auto& t : texts)
        if (t.text.trimmed() == text.trimmed()) {
            if (colour)
                *colour = t.textColor;
            return true;
        }
    return false;
}

TEST_F(AlmanacWindow, DayRowsShowWeekNumbersFrom1973AndSundaysInRed)
{
    // Passed in as the row's red and looked for in the result, so the check does not depend on the
    // colour the window uses on screen.
    const COLORREF red = RGB(163, 21, 21);
    CCalendarFrame* window = Show(1973, 1, 1);
    CCalendarAlmanacListBox* list = window->GetMonthView()->GetList();
    const CCalendarSwedish swedish;
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact);
        // The command toggles, so it is executed only when the layout differs from the wanted one.
        if (list->IsCompact() != compact)
            window->Execute(ID_CALENDAR_COMPACT);
        Show(1973, 1, 1);
        const QString week = compact ? QStringLiteral("v1") : QStringLiteral("v 1");
        EXPECT_TRUE(HasText(DrawRowTexts(list, swedish.DateToDayNumber({1973, 1, 1}), red), week));
        Show(1972, 1, 3);
        bool anyWeek = false;
        // Searches the day rows of January 1972 for anything shaped like a week number: a "v",
        // then a positive number, at most four characters as in "v 52". A word beginning with "v"
        // does not count, because toInt() gives 0 for it.
        for (int row = 1; row < list->count(); ++row)
            for (const auto& t : DrawRowTexts(list, list->GetItemData(row), red))
                anyWeek |= t.text.trimmed().startsWith(QLatin1Char('v')) && t.text.trimmed().size() <= 4 &&
                           t.text.trimmed().mid(1).trimmed().toInt() > 0;
        EXPECT_FALSE(anyWeek);
        // Sunday 2 January 1972: its number red.
        COLORREF colour = 0;
        const auto texts = DrawRowTexts(list, swedish.DateToDayNumber({1972, 1, 2}), red);
        ASSERT_TRUE(HasText(texts, QStringLiteral("2"), &colour));
        EXPECT_EQ(colour, red);
        const auto monday = DrawRowTexts(list, swedish.DateToDayNumber({1972, 1, 3}), red);
        // Fatal, as the colour still holds Sunday's red if the text is not found.
        ASSERT_TRUE(HasText(monday, QStringLiteral("3"), &colour));
        EXPECT_NE(colour, red);
    }
    if (list->IsCompact())
        window->Execute(ID_CALENDAR_COMPACT);
}

// The rightmost column of the picture in which a pixel of the rows differs
// from the background; -1 for none.
int RightmostInk(const QImage& image, int top, int bottom, QRgb background)
{
    // Scans columns from the right and stops at the first one with ink. The bottom is exclusive
    // and both limits are cut to the picture, so a row outside it gives -1 instead of an invalid
    // pixel access.
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
            if (image.pixel(x, y) != background)
                return x;
    return -1;
}

TEST_F(AlmanacWindow, CompactRowsKeepTheirRightAlignedTextsABlankInsideTheWindow)
{
    // February has right-aligned feast days and week numbers in both years.
    RegWriteInt(QStringLiteral("Calendar"), MakeStringType(u"CompactView"), 1);
    for (int year : {1753, 2025}) {
        SCOPED_TRACE(year);
        CCalendarFrame* window = Show(year, 2, 1);
        window->resize(420, 760);
        QApplication::processEvents();
        CCalendarAlmanacListBox* list = window->GetMonthView()->GetList();
        ASSERT_TRUE(list->IsCompact());
        // A selected row's highlight would reach the right edge and count as ink.
        list->clearSelection();
        QApplication::processEvents();
        // RGB32 pixels are read as opaque, like the value of QColor::rgb(), so the two can be
        // compared directly.
        const QImage image = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb background = list->palette().color(QPalette::Base).rgb();
        // The blank of the rows' font, as the program measures it.
        CImageDC dc(10, 10);
        CCalendarFontScope font(&dc, MakeCalendarFont(QStringLiteral("Arial"), list->GetRowHeight(1) + 3, false, false));
        const int blank = dc.GetTextExtent(QStringLiteral(" ")).cx;
        // With a blank of 0 the limit below would be the last column, and no row could fail.
        ASSERT_GT(blank, 0);
        for (int row = 1; row < list->count(); ++row) {
            const QRect r = list->visualItemRect(list->item(row));
            ASSERT_LT(r.bottom(), image.height()) << "every day is shown";
            // The row's last pixel line is left out: the line under the last
            // day of a week spans the row.
            const int ink = RightmostInk(image, r.top(), r.bottom(), background);
            ASSERT_GE(ink, 0) << "day " << row << " is drawn";
            // In a picture 400 wide with a blank of 4, ink may reach column 395, leaving columns
            // 396 to 399 empty.
            EXPECT_LE(ink, image.width() - 1 - blank) << "day " << row << " of " << image.width() << " pixels";
        }
    }
    GetCalendarWindow()->Execute(ID_CALENDAR_COMPACT);
}

TEST_F(AlmanacWindow, PrintingPutsTheMonthInTheMiddleHalfOfThePageInPrinterRed)
{
    CCalendarFrame* window = Show(2025, 12, 24);
    CRecordingDC dc;
    window->GetMonthView()->OnPrint(&dc, CRect(0, 0, 4000, 6700));
    const auto frame = dc.GetRecords(CRecordingDC::Kind::Rectangle);
    ASSERT_FALSE(frame.empty());
    // A quarter of the page's width stays free on each side: 4000 / 4 = 1000, so the frame runs
    // from 1000 to 3000 over the full height. It is expected to be the first rectangle drawn.
    EXPECT_EQ(frame.front().rect, CRect(1000, 0, 3000, 6700));
    const auto texts = dc.GetRecords(CRecordingDC::Kind::Text);
    bool christmasRed = false;
    int dayNumbers = 0;
    for (const auto& t : texts) {
        EXPECT_GE(t.x, 1000 - 1);
        EXPECT_LE(t.x, 3000);
        if (t.text == QStringLiteral("25") && t.textColor == RGB(255, 0, 0))
            christmasRed = true;
        bool isNumber = false;
        const int n = t.text.toInt(&isNumber);
        // Counts each text that is a bare number from 1 to 31, whatever it stands for, so the
        // check below is a lower bound and not an exact count.
        dayNumbers += isNumber && n >= 1 && n <= 31 ? 1 : 0;
    }
    EXPECT_TRUE(christmasRed);
    EXPECT_GE(dayNumbers, 31);
}

TEST_F(AlmanacWindow, Screenshots)
{
    SetUpIconTheme(); // as the program does at start-up
    // First at the width it has on first use: the status panes lie side by
    // side, whole, and the window still lies at the right edge of the screen.
    RegWriteInt(QStringLiteral("Calendar"), MakeStringType(u"FrameWidth"), 310);
    CCalendarFrame* window = Show(1753, 2, 1);
    QApplication::processEvents();
    // The pictures are for looking at; the test itself only checks that each was saved, which a
    // non-empty result shows.
    EXPECT_FALSE(OvlTest::SavedScreenshot(*window, QStringLiteral("almanac-first-size.png")).isEmpty());
    // The width of both side borders together, used below as the tolerance for the right edge.
    const int border = window->frameGeometry().width() - window->width();
    EXPECT_LE(window->geometry().right(), window->screen()->availableGeometry().right() + border);
    window->resize(420, 760);
    CCalendarAlmanacListBox* list = window->GetMonthView()->GetList();
    for (bool compact : {false, true}) {
        if (list->IsCompact() != compact)
            window->Execute(ID_CALENDAR_COMPACT);
        for (int year : {1753, 2025}) {
            Show(year, 2, 1);
            QApplication::processEvents();
            const QString name = QStringLiteral("almanac-month-%1-%2.png")
                                     .arg(compact ? QStringLiteral("compact") : QStringLiteral("normal"))
                                     .arg(year);
            EXPECT_FALSE(OvlTest::SavedScreenshot(*window, name).isEmpty());
        }
    }
    // The loop ends in the compact layout, so this toggle returns to the normal one before the
    // last picture and leaves it stored that way.
    window->Execute(ID_CALENDAR_COMPACT);
    window->resize(700, 200);
    QApplication::processEvents();
    EXPECT_FALSE(OvlTest::SavedScreenshot(*window, QStringLiteral("almanac-toolbar.png")).isEmpty());
}

} // namespace
