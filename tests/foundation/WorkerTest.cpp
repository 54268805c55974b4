/*
 * Checks a background job together with the dialog that shows its progress and takes its cancel
 * request. Execute raises g_bJobRunning, calls Run on another thread with a dialog attached, and
 * hands back Run's result. Steps and positions travel from the job to the dialog, while a key
 * pressed in the dialog comes back to the job as IsCancelled. What a job sees is kept in members
 * or locals and compared after Execute has returned. The later tests drive the dialog and the
 * preview strip directly on the test's own thread.
 */
#include "foundation/Exception.h"
#include "foundation/ProgressDialog.h"
#include "foundation/Resources.h"
#include "foundation/Screens.h"
#include "foundation/Worker.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QMessageBox>
#include <QThread>
#include <QWidget>

#include <functional>
#include <new>

using namespace Tolvhus;
using Platform::BoxButton;
using Platform::CMessageBoxService;

namespace {

// A job whose body the test gives; it also records what the dialog showed.
class CTestJob : public CWorker {
public:
    // Must be set before Run, which calls it without a check; its return value becomes the job's
    // result.
    std::function<bool(CTestJob&, CProgressDialog*)> body;
    std::vector<int> positions;
    std::vector<QString> steps;
    // Taken inside Run because the flag is down again once Execute returns, too late for the test
    // to see it raised.
    bool runningSeen = false;
    bool onOtherThread = false;
    int language = 0;
    // Starts at -1, a value no test passes, so an argument that never arrived would show.
    int32_t argument = -1;
    void* data = nullptr;

    // Notes the surroundings and connects the recorders before it calls the body, so that the very
    // first SetStep is already recorded.
    bool Run(CProgressDialog* dialog, int32_t arg, void* d) override
    {
        // Execute attaches the dialog by itself, but a direct call of Run does not go through
        // Execute, so the job sets it here for both ways.
        SetProgressDialog(dialog);
        argument = arg;
        data = d;
        runningSeen = g_bJobRunning.load();
        onOtherThread = QThread::currentThread() != QCoreApplication::instance()->thread();
        language = GetThreadInterfaceLanguage();
        if (dialog != nullptr) {
            // The dialog as context object makes Qt run the lambda on the dialog's thread and drop
            // the connection when the dialog is destroyed. The vectors are therefore filled on
            // that thread and read by the test after Execute.
            QObject::connect(dialog, &CProgressDialog::BarPositionSet, dialog, [this](int p) { positions.push_back(p); });
            QObject::connect(dialog, &CProgressDialog::StepShown, dialog, [this](const QString& s) { steps.push_back(s); });
        }
        return body(*this, dialog);
    }
};

// Sends a key to the dialog on the user-interface thread.
// From the job's thread: presses the key in the dialog and returns once the
// dialog has handled it.
void PressKey(CProgressDialog* dialog, Qt::Key key)
{
    // The blocking connection lets the job test IsCancelled straight after the call. It must not
    // be used from the dialog's own thread: that thread would wait for itself and hang.
    QMetaObject::invokeMethod(
        dialog,
        [dialog, key] {
            // sendEvent delivers at once and does not take ownership, so the event can live on the
            // stack.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(dialog, &press);
        },
        Qt::BlockingQueuedConnection);
}

// Gives each test a main window and an automatic answer to message boxes, so that a job ending in
// an error does not wait for a user.
class Jobs : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_main = std::make_unique<QWidget>();
        Platform::SetMainWindow(m_main.get());
        // Stores icon and text before the click closes the box. The button found is used
        // unchecked, so a box shown in these tests needs an OK button.
        CMessageBoxService::SetResponder([this](QMessageBox& box) {
            m_boxes.push_back({box.icon(), box.text()});
            CMessageBoxService::FindButton(box, BoxButton::Ok)->click();
        });
    }
    // Takes back the responder, which captures this, and the window pointer while both still point
    // at living objects; the members are destroyed only after TearDown.
    void TearDown() override
    {
        CMessageBoxService::SetResponder(nullptr);
        Platform::SetMainWindow(nullptr);
    }
    std::unique_ptr<QWidget> m_main;
    // The boxes shown so far, in order; a test with several cases has to clear it between them.
    std::vector<std::pair<QMessageBox::Icon, QString>> m_boxes;
};

} // namespace

TEST_F(Jobs, TheDialogFollowsThePhasesAndPositions)
{
    CTestJob job;
    int marker = 0;
    // Three steps in a row: a large total, a total of zero, and a small total. Each SetStep puts
    // the bar at 0 itself, which gives the first, fourth and seventh entries of the expected
    // positions.
    job.body = [](CTestJob& j, CProgressDialog*) {
        j.SetStep(200, QStringLiteral("Läser personer"));
        // The expected values fit n * 100 / total - 1 in whole numbers: 2 of 200 gives 1 - 1 = 0
        // and 200 gives 100 - 1 = 99. The closing 150 is lower than the 200 before it and must not
        // pull the bar back.
        for (uint32_t n : {1u, 2u, 3u, 200u, 150u})
            j.SetProgress(n);
        j.SetStep(0, QString()); // keeps the text, bar stays at 0
        // With a total of 0 there is nothing to divide by, yet both reports still reach the bar as
        // 0.
        j.SetProgress(5);
        j.SetProgress(7);
        j.SetStep(4, QStringLiteral("Skriver"));
        for (uint32_t n = 1; n <= 4; ++n)
            j.SetProgress(n);
        return !j.IsCancelled();
    };
    EXPECT_FALSE(g_bJobRunning.load());
    EXPECT_TRUE(job.Execute(7, &marker));
    EXPECT_FALSE(g_bJobRunning.load());
    EXPECT_TRUE(job.runningSeen);
    EXPECT_TRUE(job.onOtherThread);
    EXPECT_EQ(job.argument, 7);
    EXPECT_EQ(job.data, &marker);
    // 200 items: 1 leaves the bar (p = 0), 2 sets 0, 3 nothing, 200 sets 99,
    // 150 nothing. Total 0: every report keeps 0. Four items: 24 49 74 99.
    EXPECT_EQ(job.positions, (std::vector<int>{0, 0, 99, 0, 0, 0, 0, 24, 49, 74, 99}));
    // The empty text of the second step announces the earlier text again, which is why it is
    // listed twice.
    EXPECT_EQ(job.steps, (std::vector<QString>{QStringLiteral("Läser personer"), QStringLiteral("Läser personer"),
                                               QStringLiteral("Skriver")}));
    // The worker must not keep a pointer to the dialog once its run is over.
    EXPECT_EQ(job.GetProgressDialog(), nullptr);
    EXPECT_TRUE(m_boxes.empty());
    // The language was read on the job's thread, so this compares that thread's setting with the
    // language of the loaded resources.
    EXPECT_EQ(job.language, LoadResString(43319) == QStringLiteral("Swedish") ? 1053 : 1033);
}

TEST_F(Jobs, EscOrEnterCancelsAndTheRequestStaysRaised)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        CTestJob job;
        bool cancelledAfterNextStep = false;
        bool seenCancel = false;
        // Capturing locals by reference works because Execute does not return before the body has
        // finished.
        job.body = [&](CTestJob& j, CProgressDialog* dialog) {
            j.SetStep(10, QStringLiteral("Steg 1"));
            PressKey(dialog, key);
            seenCancel = j.IsCancelled();
            // A new step resets the bar and the text but must leave the cancel request standing,
            // or a job that checks only between steps would miss it.
            j.SetStep(5, QStringLiteral("Steg 2"));
            cancelledAfterNextStep = j.IsCancelled();
            return !j.IsCancelled();
        };
        EXPECT_FALSE(job.Execute(0, nullptr)) << key;
        EXPECT_TRUE(seenCancel) << key;
        EXPECT_TRUE(cancelledAfterNextStep) << key;
        EXPECT_FALSE(g_bJobRunning.load());
    }
}

TEST_F(Jobs, AJobReachesItsRunsDialogWithoutNamingIt)
{
    // Reports and the cancel request through the worker alone, as the
    // archive check does.
    struct Job : CWorker {
        bool sawDialog = false;
        bool Run(CProgressDialog* dialog, int32_t, void*) override
        {
            // Unlike CTestJob, this Run never calls SetProgressDialog, so a match proves that
            // Execute attached the dialog beforehand.
            sawDialog = dialog != nullptr && GetProgressDialog() == dialog;
            SetStep(10, QStringLiteral("Steg"));
            PressKey(dialog, Qt::Key_Escape);
            return !IsCancelled();
        }
    } job;
    EXPECT_FALSE(job.Execute(0, nullptr));
    EXPECT_TRUE(job.sawDialog);
    EXPECT_EQ(job.GetProgressDialog(), nullptr);
}

// An exception may not leave the job's thread, since that would end the program. Execute has to
// turn it into a false result and one error box, whatever type was thrown, even a plain int.
TEST_F(Jobs, AFailedOrThrowingJobEndsAsFailure)
{
    struct Case {
        std::function<bool()> body;
        bool expected;
        QString box; // empty: no box
    } cases[] = {
        {[] { return false; }, false, QString()},
        {[]() -> bool { throw CException(CException::FileError, QStringLiteral("Trasig fil"), CStackTrace()); }, false,
         QStringLiteral("Trasig fil")},
        {[]() -> bool { throw std::bad_alloc(); }, false, LoadResString(40086)},
        {[]() -> bool { throw 42; }, false, QStringLiteral("Unknown exception")},
        {[] { return true; }, true, QString()},
    };
    for (const Case& c : cases) {
        // One fixture serves all the cases, so boxes from the case before would be counted again.
        m_boxes.clear();
        CTestJob job;
        job.body = [&c](CTestJob&, CProgressDialog*) { return c.body(); };
        EXPECT_EQ(job.Execute(1, nullptr), c.expected) << c.box.toStdString();
        EXPECT_FALSE(g_bJobRunning.load());
        // A job that merely returns false gets no box: only a thrown exception is reported to the
        // user.
        if (c.box.isEmpty()) {
            EXPECT_TRUE(m_boxes.empty());
        } else {
            // Stops the test here if no box came, because the next checks read element 0.
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].first, QMessageBox::Critical);
            EXPECT_EQ(m_boxes[0].second, c.box);
        }
    }
}

TEST_F(Jobs, WithoutADialogTheProgressCallsDoNothing)
{
    CTestJob job;
    job.body = [](CTestJob& j, CProgressDialog*) {
        j.SetStep(10, QStringLiteral("x"));
        j.SetProgress(5);
        return !j.IsCancelled();
    };
    // Run called directly on the caller's thread, as report code does.
    EXPECT_TRUE(job.Run(nullptr, 3, nullptr));
    // Raising the flag is the work of Execute, so a direct call of Run leaves it down.
    EXPECT_FALSE(job.runningSeen);
    EXPECT_FALSE(job.IsCancelled());
    EXPECT_TRUE(job.positions.empty());
}

TEST(ProgressDialog, StepLayoutFollowsTheTextWidths)
{
    CProgressDialog dialog;
    // Before the window exists a step changes nothing shown.
    dialog.SetStep(10, QStringLiteral("Tidigt"));
    // Lets queued work run first, so that an empty text means the step was ignored and not just
    // still waiting.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.GetStepText().isEmpty());
    ASSERT_TRUE(dialog.Create());
    auto* step = dialog.GetDlgItemAs<QLabel>(CProgressDialog::IDC_STEP_TEXT);
    auto* hint = dialog.GetDlgItemAs<QLabel>(CProgressDialog::IDC_HINT_TEXT);
    auto* bar = dialog.GetDlgItem(CProgressDialog::IDC_PROGRESS);
    ASSERT_TRUE(step && hint && bar);
    // The template's buttons: IDCANCEL the default, the abort button disabled.
    auto* cancel = dialog.GetDlgItemAs<QPushButton>(2);
    auto* abort = dialog.GetDlgItemAs<QPushButton>(CProgressDialog::IDC_ABORT);
    ASSERT_TRUE(cancel && abort);
    EXPECT_TRUE(cancel->isDefault());
    EXPECT_FALSE(abort->isEnabled());
    EXPECT_TRUE(step->text().isEmpty());
    // A fixed strip makes the numbers below predictable: the bar is half of 600, so 300 wide, and
    // 2 pixels in from top and bottom, so 20 - 4 = 16 high.
    dialog.setFixedSize(600, 20);
    dialog.SetStep(10, QStringLiteral("Kort"));
    QCoreApplication::processEvents();
    EXPECT_EQ(step->text(), QStringLiteral("Kort"));
    EXPECT_EQ(hint->text(), QStringLiteral("Tryck ESC för att avbryta"));
    // Copies of the rectangles, since the next step moves the widgets.
    const QRect shortStep = step->geometry();
    const QRect shortBar = bar->geometry();
    EXPECT_EQ(shortStep.top(), 0);
    EXPECT_EQ(shortStep.height(), 20);
    EXPECT_EQ(shortBar.top(), 2);
    EXPECT_EQ(shortBar.height(), 16);
    EXPECT_EQ(shortBar.width(), 300);
    // A longer step text pushes the bar and the hint to the right by the
    // difference in width, and the bar stays half the strip.
    dialog.SetStep(10, QStringLiteral("Kort men längre nu"));
    QCoreApplication::processEvents();
    const int grow = step->geometry().width() - shortStep.width();
    EXPECT_GT(grow, 0);
    EXPECT_EQ(bar->geometry().left(), shortBar.left() + grow);
    EXPECT_EQ(bar->geometry().width(), 300);
    // QRect::right() is the last pixel inside the bar, so a greater left edge means the two do not
    // overlap.
    EXPECT_GT(hint->geometry().left(), bar->geometry().right());
    // Cancelling keeps the dialog and raises the request once and for all.
    EXPECT_FALSE(dialog.IsCancelled());
    dialog.OnCancel();
    dialog.SetStep(3, QString());
    EXPECT_TRUE(dialog.IsCancelled());
}

namespace {

// The parts of the strip that lie outside it, and texts that do not show whole.
QStringList Unseen(const CProgressDialog& dialog)
{
    QStringList unseen;
    // A child's geometry is relative to its parent, so the strip is measured from (0, 0) and not
    // from its place on the screen.
    const QRect strip(QPoint(0, 0), dialog.size());
    // Buttons are judged the opposite way from texts: they exist in the dialog but must lie wholly
    // outside the visible strip.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (strip.intersects(button->geometry()))
            unseen << QStringLiteral("button %1 shows").arg(button->text());
    for (int id : {int(CProgressDialog::IDC_STEP_TEXT), int(CProgressDialog::IDC_HINT_TEXT)}) {
        auto* label = dialog.GetDlgItemAs<QLabel>(id);
        if (!label)
            continue;
        const QRect at = label->geometry();
        // A label can lie inside the strip and still be too narrow: a text 120 pixels wide in a
        // label of 100 counts as cut.
        if (!strip.contains(at) || at.width() < label->fontMetrics().horizontalAdvance(label->text()))
            unseen << QStringLiteral("text \"%1\" cut").arg(label->text());
    }
    return unseen;
}

} // namespace

TEST_F(Jobs, WithoutAStatusBarTheStripIsAPaneHighAndShowsItsTextsOnly)
{
    CProgressDialog dialog;
    ASSERT_TRUE(dialog.Create());
    // The height follows the status font: a font 14 pixels high gives a strip of 20.
    EXPECT_EQ(dialog.height(), QFontMetrics(GetStatusQFont()).height() + 6);
    auto* hint = dialog.GetDlgItemAs<QLabel>(CProgressDialog::IDC_HINT_TEXT);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), QStringLiteral("Tryck ESC för att avbryta"));
    // Before the first step the hint already stands in the strip.
    EXPECT_EQ(Unseen(dialog), QStringList());
    dialog.SetStep(5, QStringLiteral("Läser in personer"));
    EXPECT_EQ(Unseen(dialog), QStringList());
}

TEST_F(Jobs, APreviewsStripShowsOnceTheDrawingTakesAWhileAndEscStopsIt)
{
    {
        // A quick preview shows nothing.
        CPreviewProgressStrip quick(60000);
        // The delay of 60000 is not reached by three pages drawn at once, so no dialog is made and
        // there is nothing to cancel.
        quick.Begin(3);
        for (uint32_t n = 1; n <= 3; ++n)
            quick.PageDrawn(n);
        EXPECT_EQ(quick.GetDialog(), nullptr);
        EXPECT_FALSE(quick.IsCancelled());
    }
    // A QPointer turns null by itself when its object is destroyed, so it can be tested after the
    // strip is gone.
    QPointer<CProgressDialog> shown;
    {
        // With a delay of 0 the first page drawn already brings up the dialog.
        CPreviewProgressStrip slow(0);
        slow.Begin(4);
        slow.PageDrawn(1);
        shown = slow.GetDialog();
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->isVisible());
        // Pages count like a job's items: 1 of 4 gives 25 - 1 = 24, and 2 of 4 gives 49.
        EXPECT_EQ(shown->GetBarPosition(), 24);
        slow.PageDrawn(2);
        EXPECT_EQ(shown->GetBarPosition(), 49);
        EXPECT_FALSE(slow.IsCancelled());
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent directly, because the dialog belongs to this thread and the blocking PressKey would
        // hang here.
        QCoreApplication::sendEvent(shown, &esc);
        EXPECT_TRUE(slow.IsCancelled());
        EXPECT_TRUE(shown->isVisible()) << "the strip stays until the drawing ends";
    }
    EXPECT_FALSE(shown) << "the strip goes with the drawing";
}
