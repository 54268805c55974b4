/*
 * Drives the almanac window and the calendar calculator through the main window's command route
 * and through an application started with the -calendar switch. InstallAlmanacParts has to come
 * first. The windows, the hooks and the main window pointer are shared by the whole process, so
 * each test takes them down again before the next one runs.
 */
#include "almanac/AlmanacParts.h"
#include "almanac/CalendarCalculatorDialog.h"
#include "almanac/CalendarFrame.h"
#include "app/AppIds.h"
#include "app/Application.h"
#include "app/Doc.h"
#include "app/MainFrame.h"
#include "app/ProgramSettings.h"
#include "app/controls/AlmanacHooks.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

using namespace Tolvhus;

namespace {

// Updates a command's state through the route, as a menu does before it opens, and reads back the
// check mark.
int Checked(Platform::CCmdTarget* route, uint32_t id)
{
    Platform::CCmdUI ui(id);
    ui.DoUpdate(route, true);
    return ui.GetCheck();
}

void CloseAlmanacWindow()
{
    if (CCalendarFrame* window = GetCalendarWindow())
        window->close();
    // No event loop runs here, so a deferred delete would stay in the queue. Sending it at once
    // makes GetCalendarWindow() null before the caller goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(AlmanacParts, TheMainWindowsCommandsToggleTheAlmanacWindowAndTheCalculator)
{
    InstallAlmanacParts();
    LoadProgramSettings();
    {
        // The frame gets the document's address, so the document is declared first and destroyed
        // last.
        CDoc doc;
        doc.OnNewDocument();
        CMainFrame frame(&doc, nullptr);
        Platform::SetMainWindow(&frame);
        Platform::CCmdTarget* route = &frame.GetRoute();

        EXPECT_EQ(Checked(route, ID_CALENDAR), 0);
        EXPECT_TRUE(Platform::ExecuteCommand(route, ID_CALENDAR));
        ASSERT_NE(GetCalendarWindow(), nullptr);
        EXPECT_EQ(GetCalendarWindow()->parentWidget(), &frame); // owned by the main window
        EXPECT_TRUE(GetCalendarWindow()->isVisible());
        EXPECT_EQ(Checked(route, ID_CALENDAR), 1);
        EXPECT_TRUE(Platform::ExecuteCommand(route, ID_CALENDAR));
        EXPECT_FALSE(IsCalendarWindowVisible());
        EXPECT_NE(GetCalendarWindow(), nullptr); // hidden, not closed
        EXPECT_EQ(Checked(route, ID_CALENDAR), 0);

        EXPECT_TRUE(Platform::ExecuteCommand(route, ID_CALCULATOR));
        EXPECT_TRUE(IsCalendarCalculatorVisible());
        EXPECT_EQ(Checked(route, ID_CALCULATOR), 1);
        EXPECT_TRUE(Platform::ExecuteCommand(route, ID_CALCULATOR));
        EXPECT_FALSE(IsCalendarCalculatorVisible());
        EXPECT_EQ(Checked(route, ID_CALCULATOR), 0);

        GetAlmanacHooks()->DestroyCalendarCalculator();
        EXPECT_EQ(GetCalendarCalculator(), nullptr);
        CloseAlmanacWindow();
        // Cleared while the frame still exists, or the pointer would outlive it.
        Platform::SetMainWindow(nullptr);
    }
    ResetProgramSettings();
    SetAlmanacHooks(nullptr);
}

TEST(AlmanacParts, TheCalendarSwitchStartsTheAlmanacWindowAloneAndShutDownDestroysTheCalculator)
{
    InstallAlmanacParts();
    auto app = std::make_unique<CApplication>();
    ASSERT_TRUE(app->InitInstance({QStringLiteral("ovrelund"), QStringLiteral("-calendar")}));
    CCalendarFrame* window = GetCalendarWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(Platform::GetMainWindow(), window);
    EXPECT_EQ(app->GetMainFrame(), nullptr);
    EXPECT_EQ(app->GetDocument(), nullptr);

    ShowCalendarCalculator();
    ASSERT_NE(GetCalendarCalculator(), nullptr);
    CloseAlmanacWindow();
    EXPECT_EQ(GetCalendarWindow(), nullptr);
    EXPECT_EQ(Platform::GetMainWindow(), nullptr);

    // Shut-down frees the program's caches for good, so it runs in a child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In this style the child process runs the test again from its start, and its exit code
    // carries the answer: 0 when ExitInstance left no calculator. The parent does not run
    // ExitInstance, so it destroys its own calculator below.
    EXPECT_EXIT(
        {
            app->ExitInstance();
            std::_Exit(GetCalendarCalculator() == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    DestroyCalendarCalculator();
    SetAlmanacHooks(nullptr);
}

} // namespace
