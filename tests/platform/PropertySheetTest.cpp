/*
 * Drives property sheets and wizards built from logging pages, and checks which page hooks run and
 * in what order. The pages, and in one test the sheet itself, append to a string list owned by the
 * test, so the effect of a command is checked by comparing that list. Tests clear the list before
 * a step whose calls they want to see alone. Flags on the page let a test have a hook refuse,
 * which shows where the sheet stops and what it leaves as it was.
 */
#include "platform/PropertySheet.h"
#include "tests/platform/WindowScripts.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace Tolvhus::Platform;

namespace {

// Writes its hook calls to a list it holds by reference, so the list must be declared before the
// page and outlive it. Pages sharing one list show their order relative to each other.
class CLogPage : public CPropertyPage {
public:
    CLogPage(uint32_t id, QStringList& log) : CPropertyPage(id), m_log(log)
    {
        // An id that the test script lacks gives an empty template here, which the Enter test uses
        // with page 999.
        SetTemplate(OvlTest::WindowTemplate(id));
    }
    // The answer of OnKillActive. False keeps the page active, both on a tab change and on OK.
    bool m_bLeave = true;
    bool m_bApply = true;
    // The answer of OnWizardNext: 0 goes to the following page, -1 stays, and a template id such
    // as 111 goes to that page.
    int m_nNext = 0;

    // The comma operator logs first and then yields the answer, so a hook that refuses still
    // leaves its entry.
    bool OnInitDialog() override { return Log("init"), true; }
    bool OnSetActive() override { return Log("set"), true; }
    bool OnKillActive() override { return Log("kill"), m_bLeave; }
    bool OnApply() override { return Log("apply"), m_bApply; }
    void OnReset() override { Log("reset"); }
    int OnWizardNext() override { return Log("next"), m_nNext; }
    bool OnWizardFinish() override { return Log("finish"), true; }

private:
    // An entry is the template id and the hook name, as in "110 init".
    void Log(const char* what) { m_log << QStringLiteral("%1 %2").arg(GetTemplateId()).arg(QLatin1String(what)); }
    QStringList& m_log;
};

// A sheet that writes what its pages collected after them.
class CLogSheet : public CPropertySheet {
public:
    explicit CLogSheet(QStringList& log) : CPropertySheet(QStringLiteral("Person")), m_log(log) {}

protected:
    // Logged without an id into the pages' list, so its place after the "apply" entries can be
    // checked.
    void OnPagesApplied() override { m_log << QStringLiteral("sheet"); }

private:
    QStringList& m_log;
};

} // namespace

TEST(PropertySheet, PagesAreMadeOnTheirFirstVisitInsideTheTabControl)
{
    QStringList log;
    CLogPage general(110, log), notes(111, log);
    CPropertySheet sheet(QStringLiteral("Person"));
    sheet.AddPage(&general);
    sheet.AddPage(&notes);
    sheet.Create();
    // Create makes and activates the first page alone; the second has logged nothing yet.
    EXPECT_EQ(log, (QStringList{"110 init", "110 set"}));
    EXPECT_FALSE(notes.IsCreated());
    ASSERT_NE(sheet.GetTabBar(), nullptr);
    EXPECT_EQ(sheet.GetTabBar()->count(), 2);
    EXPECT_EQ(sheet.GetTabBar()->tabText(1), QStringLiteral("Noteringar"));

    // The page area holds the larger of the two templates, inside the tab control.
    const QRect page = sheet.GetPageRect();
    EXPECT_TRUE(sheet.GetTabControl()->geometry().contains(page));
    // The width is checked against a 200 unit wide rectangle and the height against a 120 unit
    // high one, so the area takes the larger of each dimension and not one template whole. The
    // width is a lower bound, the height exact.
    EXPECT_GE(page.width(), general.GetDialogUnits().MapDialogRect(QRect(0, 0, 200, 100)).width());
    EXPECT_EQ(sheet.GetTabControl()->geometry().right(), sheet.GetDlgItem(ID_APPLY_NOW)->geometry().right());
    EXPECT_EQ(page.height(), general.GetDialogUnits().MapDialogRect(QRect(0, 0, 180, 120)).height());
    EXPECT_EQ(general.geometry(), page);

    // A picture for a human look.
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    const QImage shot = sheet.grab().toImage();
    EXPECT_TRUE(shot.save(QDir::temp().filePath(QStringLiteral("sheet.png"))));
    // With this variable set, a second copy goes to the folder it names. Its save result is not
    // checked.
    if (const char* keep = std::getenv("OVL_SCREENSHOT_DIR"))
        shot.save(QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("sheet.png")));

    log.clear();
    sheet.GetTabBar()->setCurrentIndex(1);
    // The old page must agree to go before the new one is made, so "110 kill" comes ahead of "111
    // init".
    EXPECT_EQ(log, (QStringList{"110 kill", "111 init", "111 set"}));
    EXPECT_TRUE(notes.IsCreated());
    EXPECT_EQ(sheet.GetActivePage(), &notes);
    EXPECT_FALSE(general.isVisibleTo(&sheet));

    // A page that refuses to be left keeps the tab.
    notes.m_bLeave = false;
    log.clear();
    sheet.GetTabBar()->setCurrentIndex(0);
    // The tab bar has already moved to 0 when the page refuses, so the sheet has to set it back to
    // 1. That move back must not ask the page again, or a second "111 kill" would show.
    EXPECT_EQ(log, (QStringList{"111 kill"}));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(sheet.GetTabBar()->currentIndex(), 1);
}

TEST(PropertySheet, PagesAndTheSheetMayGoInEitherOrder)
{
    QStringList log;
    // Pages that go first leave the sheet, made or not.
    auto sheet = std::make_unique<CPropertySheet>(QStringLiteral("Person"));
    {
        CLogPage general(110, log), notes(111, log);
        sheet->AddPage(&general);
        sheet->AddPage(&notes);
        sheet->Create();
        ASSERT_TRUE(general.IsCreated());
        ASSERT_FALSE(notes.IsCreated());
        // The sheet is the page's Qt parent, which is why the order of destruction matters in both
        // halves of this test.
        EXPECT_EQ(general.parentWidget(), sheet.get());
    }
    EXPECT_EQ(sheet->GetPageCount(), 0);
    EXPECT_EQ(sheet->GetTabBar()->count(), 0);
    EXPECT_EQ(sheet->GetActivePage(), nullptr);
    sheet.reset();

    // A sheet that goes first lets its pages go.
    CLogPage page(110, log);
    {
        CPropertySheet other(QStringLiteral("Person"));
        other.AddPage(&page);
        other.Create();
        ASSERT_TRUE(page.IsCreated());
    }
    // A QWidget deletes its children when it is destroyed. The page is a local variable, so the
    // sheet must take it out of its children first, or it would be destroyed twice.
    EXPECT_EQ(page.GetSheet(), nullptr);
    EXPECT_EQ(page.parent(), nullptr);
}

TEST(PropertySheet, OkApplyAndCancelReachTheMadePages)
{
    QStringList log;
    CLogPage general(110, log), notes(111, log);
    CPropertySheet sheet(QStringLiteral("Person"));
    sheet.AddPage(&general);
    sheet.AddPage(&notes);
    sheet.Create();
    QWidget* apply = sheet.GetDlgItem(ID_APPLY_NOW);
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(qobject_cast<QPushButton*>(apply)->text(), CPropertySheet::SystemButtonText(ID_APPLY_NOW));
    // Apply stays disabled until a page reports a change through SetModified, and is disabled
    // again once the changes are applied.
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(sheet.GetDlgItem(IDHELP)->isHidden());

    general.SetModified();
    EXPECT_TRUE(apply->isEnabled());
    log.clear();
    EXPECT_TRUE(sheet.SendCommand(ID_APPLY_NOW));
    EXPECT_EQ(log, (QStringList{"110 kill", "110 apply"})); // the notes page was never made
    EXPECT_FALSE(apply->isEnabled());

    // OK stops when the active page refuses, else applies and ends.
    general.m_bLeave = false;
    log.clear();
    sheet.SendCommand(IDOK);
    EXPECT_EQ(log, (QStringList{"110 kill"}));
    EXPECT_NE(sheet.result(), IDOK);
    general.m_bLeave = true;
    // The first visit makes the notes page, so from here on applying reaches both pages. The log
    // is cleared afterwards to drop the entries of the visit.
    sheet.SetActivePage(1);
    log.clear();
    sheet.SendCommand(IDOK);
    // The active page alone is asked whether it may be left, then the made pages are applied in
    // page order, not starting with the active one.
    EXPECT_EQ(log, (QStringList{"111 kill", "110 apply", "111 apply"}));
    EXPECT_EQ(sheet.result(), IDOK);

    QStringList log2;
    CLogPage g2(110, log2), n2(111, log2);
    CPropertySheet cancelled(QStringLiteral("Person"));
    cancelled.AddPage(&g2);
    cancelled.AddPage(&n2);
    // The timer fires once DoModal runs its event loop, and by then the Cancel button exists. No
    // Create call is needed before DoModal.
    QTimer::singleShot(0, &cancelled, [&] { QTest::mouseClick(cancelled.GetDlgItem(IDCANCEL), Qt::LeftButton); });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    // Cancel resets the made page without asking it to be left; the page never visited gets no
    // reset.
    EXPECT_EQ(log2, (QStringList{"110 init", "110 set", "110 reset"}));
}

TEST(PropertySheet, WizardGoesNextBackAndFinishes)
{
    QStringList log;
    CLogPage first(110, log), second(111, log);
    CPropertySheet wizard(QStringLiteral("Export"));
    // Set before Create, which then hides the tabs and makes Back, Next and Finish but no Apply
    // button.
    wizard.SetWizardMode();
    wizard.AddPage(&first);
    wizard.AddPage(&second);
    wizard.Create();
    EXPECT_TRUE(wizard.GetTabBar()->isHidden());
    EXPECT_EQ(wizard.GetDlgItem(ID_APPLY_NOW), nullptr);
    QWidget* back = wizard.GetDlgItem(ID_WIZBACK);
    QWidget* next = wizard.GetDlgItem(ID_WIZNEXT);
    QWidget* finish = wizard.GetDlgItem(ID_WIZFINISH);
    ASSERT_TRUE(back && next && finish);
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(next->isHidden());
    EXPECT_TRUE(finish->isHidden());

    first.m_nNext = -1; // the page keeps the wizard where it is
    wizard.SendCommand(ID_WIZNEXT);
    EXPECT_EQ(wizard.GetActiveIndex(), 0);
    first.m_nNext = 111; // by template id
    wizard.SendCommand(ID_WIZNEXT);
    EXPECT_EQ(wizard.GetActiveIndex(), 1);
    wizard.SetWizardButtons(CPropertySheet::PSWIZB_BACK | CPropertySheet::PSWIZB_FINISH);
    EXPECT_TRUE(next->isHidden());
    EXPECT_FALSE(finish->isHidden());
    // Finish takes the very place of Next, so the two must not be visible together.
    EXPECT_EQ(finish->geometry(), next->geometry());
    wizard.SendCommand(ID_WIZBACK);
    EXPECT_EQ(wizard.GetActiveIndex(), 0);
    wizard.SetActivePage(1);
    wizard.SendCommand(ID_WIZFINISH);
    EXPECT_EQ(wizard.result(), ID_WIZFINISH);
    EXPECT_TRUE(log.contains(QStringLiteral("111 finish")));
}

// Enter on a wizard's first step goes on, whether the step has a field that
// takes the focus (template 110) or nothing that takes it (no template).
TEST(PropertySheet, EnterOnAWizardsFirstStepGoesToTheNext)
{
    // 999 is an id without a template, so that page has no controls.
    for (uint32_t firstPage : {110u, 999u}) {
        QStringList log;
        // The pages are declared before the wizard, so the wizard is destroyed first in each
        // round.
        CLogPage first(firstPage, log), second(111, log);
        CPropertySheet wizard(QStringLiteral("Export"));
        wizard.SetWizardMode();
        wizard.AddPage(&first);
        wizard.AddPage(&second);
        wizard.Create();
        wizard.show();
        wizard.activateWindow();
        // Activation arrives from the window system later, and without an active window
        // focusWidget() would be null.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard, 5000));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // With the focus on Cancel, Enter would press that button and close the wizard.
        EXPECT_NE(focus, wizard.GetDlgItem(IDCANCEL)) << firstPage;
        QTest::keyClick(focus, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(wizard.isVisible()) << firstPage;
        EXPECT_EQ(wizard.GetActiveIndex(), 1) << firstPage;
        wizard.reject();
    }
}

TEST(PropertySheet, TheSheetsOwnStepFollowsEveryPageOnlyWhenAllApplied)
{
    QStringList log;
    CLogPage general(110, log), notes(111, log);
    CLogSheet sheet(log);
    sheet.AddPage(&general);
    sheet.AddPage(&notes);
    sheet.Create();
    // Visiting the second page makes it, so both pages take part in the applying below.
    sheet.SetActivePage(1);
    log.clear();
    EXPECT_TRUE(sheet.SendCommand(ID_APPLY_NOW));
    EXPECT_EQ(log, (QStringList{"111 kill", "110 apply", "111 apply", "sheet"}));

    // A page that refuses stops the step and comes to the front; the sheet
    // stays open.
    general.m_bApply = false;
    log.clear();
    sheet.SendCommand(IDOK);
    // Notes agrees to be left, then general refuses to apply, so "111 apply" and "sheet" never
    // come. Bringing general to the front is an ordinary page change, which asks notes a second
    // time and logs "110 set" without a new "init".
    EXPECT_EQ(log, (QStringList{"111 kill", "110 apply", "111 kill", "110 set"}));
    EXPECT_NE(sheet.result(), IDOK);
    general.m_bApply = true;
    log.clear();
    sheet.SendCommand(IDOK);
    EXPECT_EQ(log, (QStringList{"110 kill", "110 apply", "111 apply", "sheet"}));
    EXPECT_EQ(sheet.result(), IDOK);
}
