/*
 * Runs the program's message boxes without a user and checks what they show and what the caller
 * gets back. The fixture installs a responder that is handed each box as it comes up, notes its
 * looks in m_seen and answers it with the next entry of m_answers. A test therefore queues its
 * answers first, then asks, then compares m_seen. The answers come back as numbers, 0 Yes, 1 No, 2
 * OK, 3 Retry and 4 Cancel, and the default button is passed in with the same numbers.
 */
#include "foundation/Exception.h"
#include "foundation/Icons.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "platform/MessageBoxService.h"
#include "tests/common/WindowChecks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QWidget>

#include <deque>

using namespace Tolvhus;
using Platform::BoxButton;
using Platform::CMessageBoxService;

namespace {

// What a box looked like when it was answered.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Filled in the fixed order in which Respond looks for the buttons, not in their order on the
    // screen, so expected lists must be written as Ok, Yes, No, Retry, Cancel.
    std::vector<BoxButton> buttons;
    BoxButton defaultButton = BoxButton::None;
    bool hasCheckBox = false;
    QString checkText;
    // Kept for comparing addresses; the box's owner may be gone by the time the test looks.
    QWidget* parent = nullptr;
};

// An answer: a button to click (None: press Esc) and whether to tick the box.
struct Answer {
    BoxButton click = BoxButton::None;
    bool tick = false;
};

// Gives each test its own main window, the owner of boxes that are asked for without one. Answers
// left over when a test ends make it fail, so a box that never came up is noticed.
class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_main = std::make_unique<QWidget>();
        Platform::SetMainWindow(m_main.get());
        // The responder holds a pointer to this fixture, which is why TearDown has to take it away
        // again.
        CMessageBoxService::SetResponder([this](QMessageBox& box) { Respond(box); });
    }
    void TearDown() override
    {
        // Both globals are cleared while the fixture still exists: the responder points to it, and
        // the main window is destroyed along with its members.
        CMessageBoxService::SetResponder(nullptr);
        Platform::SetMainWindow(nullptr);
        EXPECT_TRUE(m_answers.empty()) << "not every scripted answer was asked for";
    }

    void Respond(QMessageBox& box)
    {
        SeenBox seen;
        seen.title = box.windowTitle();
        seen.text = box.text();
        seen.icon = box.icon();
        seen.parent = box.parentWidget();
        for (BoxButton b : {BoxButton::Ok, BoxButton::Yes, BoxButton::No, BoxButton::Retry, BoxButton::Cancel})
            if (CMessageBoxService::FindButton(box, b) != nullptr)
                seen.buttons.push_back(b);
        seen.defaultButton = CMessageBoxService::ButtonOf(box, box.defaultButton());
        seen.hasCheckBox = box.checkBox() != nullptr;
        if (seen.hasCheckBox) {
            seen.checkText = box.checkBox()->text();
            EXPECT_FALSE(box.checkBox()->isChecked()) << "the check box opens unticked";
        }
        // Recorded before the check below, so a box nobody expected still shows up in m_seen.
        m_seen.push_back(seen);
        // A failed ASSERT leaves just this function, not the test, so the box then gets no click
        // from here.
        ASSERT_FALSE(m_answers.empty()) << "a box was shown that the test did not expect";
        // A copy, since pop_front destroys the entry.
        const Answer a = m_answers.front();
        m_answers.pop_front();
        // The tick must be in place before the click, which closes the box. For a box without a
        // check box the tick is ignored.
        if (a.tick && box.checkBox() != nullptr)
            box.checkBox()->setChecked(true);
        if (a.click == BoxButton::None) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Sent straight to the box and handled before the call returns, so the key needs no
            // keyboard focus.
            QCoreApplication::sendEvent(&box, &esc);
        } else {
            // The scripted button must be one the box has, because FindButton gives null for the
            // others.
            CMessageBoxService::FindButton(box, a.click)->click();
        }
    }

    std::unique_ptr<QWidget> m_main;
    std::deque<Answer> m_answers;
    std::vector<SeenBox> m_seen;
};

using Buttons = std::vector<BoxButton>;
constexpr BoxButton Ok = BoxButton::Ok;
constexpr BoxButton Yes = BoxButton::Yes;
constexpr BoxButton No = BoxButton::No;
constexpr BoxButton Retry = BoxButton::Retry;
constexpr BoxButton Cancel = BoxButton::Cancel;
// Stands for the Esc key in a script; Respond turns None into a key press.
constexpr BoxButton Esc = BoxButton::None;

} // namespace

TEST_F(MessageBoxes, QuestionsShowTheirButtonsAndDefaultAndMapTheAnswer)
{
    QWidget other;
    struct Case {
        const char* name;
        // One signature for all the questions. The lambdas hold references to t and other, so both
        // must outlive the table.
        std::function<int()> ask;
        Buttons buttons;
        BoxButton def;
        BoxButton press;
        int expected;
        QWidget* owner;
    };
    QWidget* main = m_main.get();
    const QString t = QStringLiteral("Fråga?");
    // The number after d= is the default asked for. If the box has no such button, the default
    // falls to the cautious one: 0 (Yes) in an OK/Cancel box gives Cancel, and 2 (OK) or 4
    // (Cancel) in a box with Yes and No but without that button gives No. Esc counts as Cancel
    // where there is such a button and as No in a plain Yes/No box, whatever the default is.
    const Case cases[] = {
        {"OkCancel d=2, Esc", [&] { return AskOkCancel(t, 2); }, {Ok, Cancel}, Ok, Esc, 4, main},
        {"OkCancel d=0, OK", [&] { return AskOkCancel(t, 0); }, {Ok, Cancel}, Cancel, Ok, 2, main},
        {"OkCancelFor d=2, Cancel", [&] { return AskOkCancelFor(&other, t, 2); }, {Ok, Cancel}, Ok, Cancel, 4, &other},
        {"OkRetryCancel d=4, Retry", [&] { return AskOkRetryCancel(t, 4); }, {Ok, Retry, Cancel}, Cancel, Retry, 3, main},
        {"OkRetryCancel d=2, OK", [&] { return AskOkRetryCancel(t, 2); }, {Ok, Retry, Cancel}, Ok, Ok, 2, main},
        {"OkRetryCancel d=3, Esc", [&] { return AskOkRetryCancel(t, 3); }, {Ok, Retry, Cancel}, Retry, Esc, 4, main},
        {"YesNo d=1, Esc", [&] { return AskYesNo(t, 1); }, {Yes, No}, No, Esc, 1, main},
        {"YesNo d=0, Yes", [&] { return AskYesNo(t, 0); }, {Yes, No}, Yes, Yes, 0, main},
        {"YesNo d=4, No", [&] { return AskYesNo(t, 4); }, {Yes, No}, No, No, 1, main},
        {"YesNoFor d=0, No", [&] { return AskYesNoFor(&other, t, 0); }, {Yes, No}, Yes, No, 1, &other},
        {"YesNoCancelFor d=2, No", [&] { return AskYesNoCancelFor(&other, t, 2); }, {Yes, No, Cancel}, No, No, 1, &other},
        {"YesNoCancelFor d=4, Esc", [&] { return AskYesNoCancelFor(&other, t, 4); }, {Yes, No, Cancel}, Cancel, Esc, 4, &other},
        {"YesNoCancelFor d=0, Yes", [&] { return AskYesNoCancelFor(&other, t, 0); }, {Yes, No, Cancel}, Yes, Yes, 0, &other},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the size check and m_seen[0] speak of this case's box
        // alone.
        m_seen.clear();
        m_answers.push_back({c.press, false});
        EXPECT_EQ(c.ask(), c.expected) << c.name;
        // Must stop the test here, since the next line reads the first element.
        ASSERT_EQ(m_seen.size(), 1u) << c.name;
        const SeenBox& s = m_seen[0];
        EXPECT_EQ(s.buttons, c.buttons) << c.name;
        EXPECT_EQ(s.defaultButton, c.def) << c.name;
        EXPECT_EQ(s.icon, QMessageBox::Information) << c.name;
        EXPECT_EQ(s.title, QStringLiteral("Ovrelund 4")) << c.name;
        EXPECT_EQ(s.text, t) << c.name;
        EXPECT_EQ(s.parent, c.owner) << c.name;
        EXPECT_FALSE(s.hasCheckBox) << c.name;
    }
    // The question after a failure shows the icon it is given.
    m_seen.clear();
    m_answers.push_back({Retry, false});
    // The icon changes nothing else: the default 4 still lands on Cancel, and Retry still comes
    // back as 3.
    EXPECT_EQ(AskOkRetryCancel(t, 4, MessageIcon::Error), 3);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(m_seen[0].defaultButton, Cancel);
}

TEST_F(MessageBoxes, PlainBoxesShowOneOkButtonWithTheirIcon)
{
    QWidget other;
    // The sample text holds tags, a line break and an ampersand, which an escaping or converting
    // step on the way to the box would alter.
    struct Case { std::function<void()> show; QMessageBox::Icon icon; QWidget* owner; } cases[] = {
        {[] { ShowErrorBox(QStringLiteral("<b>x</b>\n&y")); }, QMessageBox::Critical, m_main.get()},
        {[] { ShowInfoBox(QStringLiteral("<b>x</b>\n&y")); }, QMessageBox::Information, m_main.get()},
        {[&] { ShowInfoBoxFor(&other, QStringLiteral("<b>x</b>\n&y")); }, QMessageBox::Information, &other},
        {[] { ShowWarningBox(QStringLiteral("<b>x</b>\n&y")); }, QMessageBox::Warning, m_main.get()},
        {[&] { ShowWarningBoxFor(&other, QStringLiteral("<b>x</b>\n&y")); }, QMessageBox::Warning, &other},
    };
    for (const Case& c : cases) {
        m_seen.clear();
        m_answers.push_back({Ok, false});
        c.show();
        ASSERT_EQ(m_seen.size(), 1u);
        EXPECT_EQ(m_seen[0].buttons, Buttons{Ok});
        EXPECT_EQ(m_seen[0].defaultButton, Ok);
        EXPECT_EQ(m_seen[0].icon, c.icon);
        EXPECT_EQ(m_seen[0].parent, c.owner);
        // The caller's text is shown unchanged, as plain text.
        EXPECT_EQ(m_seen[0].text, QStringLiteral("<b>x</b>\n&y"));
    }
}

TEST_F(MessageBoxes, WithoutAnOwnerNothingIsShownAndTheDefaultComesBack)
{
    // Takes away the owner that the functions without an owner argument rely on; the others are
    // given null directly.
    Platform::SetMainWindow(nullptr);
    EXPECT_EQ(AskOkCancel(QStringLiteral("?"), 2), 2);
    EXPECT_EQ(AskOkRetryCancel(QStringLiteral("?"), 3), 3);
    EXPECT_EQ(AskYesNo(QStringLiteral("?"), 1), 1);
    EXPECT_EQ(AskYesNoDontShowAgain(QStringLiteral("?"), 0), 0);
    // The number comes back just as it was passed, even if the box would have no such button: 4
    // here, where a Yes/No box on the screen would have made No the default. Callers must be ready
    // for a value outside the box's own answers.
    EXPECT_EQ(AskYesNoFor(nullptr, QStringLiteral("?"), 4), 4);
    EXPECT_EQ(AskOkCancelFor(nullptr, QStringLiteral("?"), 0), 0);
    EXPECT_EQ(AskYesNoCancelFor(nullptr, QStringLiteral("?"), 4), 4);
    ShowErrorBox(QStringLiteral("x"));
    ShowInfoBoxFor(nullptr, QStringLiteral("x"));
    ShowWarningBoxFor(nullptr, QStringLiteral("x"));
    // No answers are queued up to here, so a box that did appear would also fail in Respond.
    EXPECT_TRUE(m_seen.empty());

    // Boxes placed on the desktop come without an owner all the same.
    m_answers = {{Ok}, {No}, {Ok}};
    EXPECT_EQ(AskOkCancelFor(nullptr, QStringLiteral("a"), AnswerCancel, BoxPlacement::OrDesktop), AnswerOk);
    EXPECT_EQ(AskYesNoFor(nullptr, QStringLiteral("b"), AnswerYes, BoxPlacement::OrDesktop), AnswerNo);
    ShowMessageBox(nullptr, QStringLiteral("c"), MessageIcon::Error, BoxPlacement::OrDesktop);
    ASSERT_EQ(m_seen.size(), 3u);
    for (const SeenBox& seen : m_seen)
        EXPECT_EQ(seen.parent, nullptr);
    EXPECT_EQ(m_seen[2].icon, QMessageBox::Critical);
}

// Four boxes are scripted, and just the last one, Yes with the tick, may be remembered. That Yes
// outlives the test, so a test that needs this question shown cannot count on it later in the same
// process.
TEST_F(MessageBoxes, DontShowAgainRemembersOnlyATickedYesForThisRun)
{
    const QString t = QStringLiteral("Vill du ta bort personen?");
    // No with the box ticked: asked again next time.
    m_answers = {{No, true}, {Yes, false}, {Esc, true}, {Yes, true}};
    EXPECT_EQ(AskYesNoDontShowAgain(t, 1), 1);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_TRUE(m_seen[0].hasCheckBox);
    EXPECT_EQ(m_seen[0].checkText, QStringLiteral("Visa inte igen"));
    EXPECT_EQ(m_seen[0].defaultButton, No);
    EXPECT_EQ(m_seen[0].buttons, (Buttons{Yes, No}));
    // Yes without the tick: asked again.
    EXPECT_EQ(AskYesNoDontShowAgain(t, 0), 0);
    EXPECT_EQ(m_seen.back().defaultButton, Yes);
    // Esc with the tick: No, and asked again.
    EXPECT_EQ(AskYesNoDontShowAgain(t, 1), 1);
    // Yes with the tick: from now on Yes at once, without a box.
    EXPECT_EQ(AskYesNoDontShowAgain(t, 1), 0);
    EXPECT_EQ(m_seen.size(), 4u);
    // The remembered Yes wins over the default, which is No here. No answer is left in the queue,
    // so a box would fail the test.
    EXPECT_EQ(AskYesNoDontShowAgain(t, 1), 0);
    EXPECT_EQ(AskYesNoDontShowAgain(t, 1), 0);
    EXPECT_EQ(m_seen.size(), 4u);
    // Other questions still ask.
    m_answers = {{No, false}};
    // Same text, but asked through the function without a check box, which does not look at the
    // remembered answer.
    EXPECT_EQ(AskYesNo(t, 0), 1);
    // Nothing of it is stored: the settings folder stays empty.
    const QDir config(qEnvironmentVariable("OVRELUND_CONFIG_DIR"));
    // OVRELUND_CONFIG_DIR must name the settings folder. If it were unset, the empty path would
    // make QDir list the current directory.
    EXPECT_TRUE(config.entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// The worker waits inside AskYesNo until this thread has shown the box, so this thread must keep
// handling events. A plain wait() without a time limit would leave the two waiting for each other.
TEST_F(MessageBoxes, ABoxAskedOnAnotherThreadIsShownByTheUserInterfaceThread)
{
    m_answers = {{Yes, false}};
    // Neither Yes nor No, and the default passed below is No, so a 0 at the end can only come from
    // the click.
    int answer = -1;
    QThread* worker = QThread::create([&] { answer = AskYesNo(QStringLiteral("Från jobbet"), 1); });
    worker->start();
    // Waits 10 ms at a time and handles events in between. Once wait returns true the worker has
    // finished, so answer can be read without a lock.
    while (!worker->wait(10))
        QCoreApplication::processEvents();
    // QThread::create leaves the object to its caller, and it may be deleted only after the thread
    // has ended.
    delete worker;
    EXPECT_EQ(answer, 0);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].parent, m_main.get());
}

TEST_F(MessageBoxes, ExceptionsReportTheirTextInAnErrorBox)
{
    m_answers = {{Ok, false}, {Ok, false}};
    CException(CException::FileError, QStringLiteral("Kan inte läsa filen"), CStackTrace()).ReportError();
    ShowOutOfMemoryMessage();
    ASSERT_EQ(m_seen.size(), 2u);
    EXPECT_EQ(m_seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(m_seen[0].text, QStringLiteral("Kan inte läsa filen"));
    EXPECT_EQ(m_seen[1].text, LoadResString(40086));
    // Needed beside the comparison above, which would also hold if both sides were the same wrong
    // or empty text.
    EXPECT_TRUE(m_seen[1].text.startsWith(QStringLiteral("Slut på minnet.")));
}

TEST_F(MessageBoxes, AnInformationBoxShowsTheInformationSignInsteadOfTheThemesLightBulb)
{
    SetUpIconTheme(); // as the program does at start-up
    struct Shown {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QImage picture;
        int edge = 0;
    };
    std::vector<Shown> shown;
    // Replaces the fixture's responder, so m_answers and m_seen play no part here and the lambda
    // has to close each box itself.
    CMessageBoxService::SetResponder([&](QMessageBox& box) {
        box.show();
        // Lets the shown box lay itself out and paint before its picture and the screenshot are
        // taken.
        QCoreApplication::processEvents();
        Shown s;
        s.icon = box.icon();
        // The style decides the icon's size, and the expected pictures must be drawn at that size
        // to match pixel for pixel.
        s.edge = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        // Qt's internal name for the label with the icon. If it is not found, the picture stays
        // null and the isNull check below fails.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
            s.picture = label->pixmap().toImage();
        if (s.icon == QMessageBox::Information) {
            EXPECT_FALSE(OvlTest::SavedScreenshot(box, QStringLiteral("message-information.png")).isEmpty());
        }
        shown.push_back(s);
        box.button(QMessageBox::Ok)->click();
    });
    QWidget dialog;
    ShowInfoBoxFor(&dialog, LoadResString(40066)); // "Felaktigt datum."
    ShowWarningBoxFor(&dialog, LoadResString(40066));
    ASSERT_EQ(shown.size(), 2u);

    // Both sides are brought to one pixel format, since QImage also compares formats and equal
    // pictures could otherwise count as different.
    const auto pictureOf = [](const QIcon& icon, int edge) {
        return icon.pixmap(QSize(edge, edge)).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const Shown& info = shown[0];
    EXPECT_EQ(info.icon, QMessageBox::Information);
    ASSERT_FALSE(info.picture.isNull());
    const QImage sign = info.picture.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(sign, pictureOf(QIcon(QStringLiteral(":/icons/information.svg")), info.edge));
    const QIcon themes = QIcon::fromTheme(QStringLiteral("dialog-information"));
    // A system without an icon theme may lack this icon, and then there is nothing to tell the
    // sign apart from.
    if (!themes.isNull()) {
        EXPECT_NE(sign, pictureOf(themes, info.edge));
    }
    // Other boxes keep the theme's pictures.
    EXPECT_EQ(shown[1].icon, QMessageBox::Warning);
    EXPECT_NE(shown[1].picture.convertToFormat(QImage::Format_ARGB32), sign);
}
