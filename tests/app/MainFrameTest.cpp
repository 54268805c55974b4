/*
 * Checks the main window as a whole: its placement, what its menus, toolbar, status panes and
 * title show, and how its commands reach the document and the views. The fixture builds a frame on
 * an empty document, and the tests then change the global person list, the current person and the
 * frame settings that window and document share. Views and panes do not follow an inserted person
 * by themselves, so a test calls OnInitialUpdate, UpdateStatusPanes or UpdateCommandStates before
 * it looks. Tab pages, the main window pointer and the message box responder are process-wide, and
 * the tests that set them put them back.
 */
#include "app/CatalogView.h"
#include "app/CatalogListCtrl.h"
#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/FlatSplitter.h"
#include "app/MainFrame.h"
#include "app/ProgramSettings.h"
#include "app/TabView.h"
#include "app/controls/Toolbars.h"
#include "foundation/Icons.h"
#include "foundation/ProgressDialog.h"
#include "foundation/Worker.h"
#include "platform/MessageBoxService.h"
#include "platform/PlatformIds.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/app/RecordingTabPage.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QEventLoop>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace Tolvhus;

namespace {

// Besides building the frame, this fixture makes an unexpected message box a failure of the test
// that caused it.
class MainFrame : public MainWindowTest::SettingsFixture {
protected:
    void SetUp() override
    {
        MainWindowTest::SettingsFixture::SetUp();
        LoadProgramSettings();
        // This and the pane width are set after the settings are loaded, so every test starts from
        // the same values whatever was stored.
        g_bFrameMaximized = false;
        // The width is set without a view object, so it is not tied to one frame and has to be in
        // place before the frame is built.
        CCatalogView::PaneWidth() = 170;
        SetUpIconTheme(); // as the program does at start-up
        doc = std::make_unique<CDoc>();
        doc->OnNewDocument();
        frame = std::make_unique<CMainFrame>(doc.get(), nullptr);
    }
    void TearDown() override
    {
        // The frame holds a plain pointer to the document and must go before it.
        frame.reset();
        doc.reset();
        ResetProgramSettings();
        // Looked at only after frame and document are gone, so a box opened while they close
        // counts too. The texts are joined into the failure message.
        EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(u'|').toStdString();
        MainWindowTest::SettingsFixture::TearDown();
    }
    std::unique_ptr<CDoc> doc;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

TEST(MainFramePlacement, AStoredPlacementIsKeptInsideTheWorkArea)
{
    // The placement is computed from rectangles alone, so this test needs no window, document or
    // settings.
    struct Case {
        QRect stored;
        QRect work;
        QRect placed;
    };
    const QRect work(0, 0, 1920, 1040);
    // A size larger than the work area is cut first, then the window is moved inside. With x 1500
    // and width 800 the right edge would be 2300, so x becomes 1920 - 800 = 1120; with y 900 and
    // height 600, y becomes 1040 - 600 = 440. A width of 2500 is cut to 1920, which leaves only x
    // 0. The last case has a work area starting at x 1920, so 1500 is raised to 1920 and not to 0.
    const Case cases[] = {
        {{1500, 0, 800, 600}, work, {1120, 0, 800, 600}},
        {{100, 0, 2500, 600}, work, {0, 0, 1920, 600}},
        {{-50, -20, 800, 600}, work, {0, 0, 800, 600}},
        {{10, 900, 800, 600}, work, {10, 440, 800, 600}},
        {{10, 10, 800, 1200}, work, {10, 0, 800, 1040}},
        {{100, 100, 800, 600}, work, {100, 100, 800, 600}},
        {{1500, 100, 800, 600}, QRect(1920, 0, 1280, 1024), {1920, 100, 800, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMainFrame::ClampToWorkArea(c.stored, c.work), c.placed);
}

TEST_F(MainFrame, MenusToolbarStatusPanesAndTitle)
{
    // The order counts as well as the texts, and each "&" marks the access key of its menu.
    const QList<QAction*> top = frame->menuBar()->actions();
    QStringList titles;
    for (QAction* a : top)
        titles << a->text();
    EXPECT_EQ(titles, QStringList({"&Arkiv", "V&isa", "&Diagram", "&Person", "&Verktyg", "&Hjälp"}));
    EXPECT_EQ(frame->GetToolbar()->GetCommands().size(), 20);
    // Set by the call through a reference, to tell whether the toolbar knew the command.
    bool handled = false;
    EXPECT_EQ(frame->GetToolbar()->GetToolTipText(57601, handled), QStringLiteral("Öppna släktarkiv (Ctrl+O)"));
    EXPECT_TRUE(handled);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Ovrelund - ") + doc->GetTitle());
    // The title is checked both against its parts and against the document's own frame title, so
    // the two ways of building it cannot drift apart.
    EXPECT_EQ(frame->windowTitle(), doc->GetFrameTitle());

    frame->UpdateStatusPanes();
    // The spaces at both ends are part of the pane's text.
    EXPECT_EQ(frame->GetPane(2)->text(), QStringLiteral(" Antal personer: 0 "));
    EXPECT_TRUE(frame->GetPane(0)->text().isEmpty());
}

TEST_F(MainFrame, TheCountPaneGrowsWithTheDigits)
{
    frame->show();
    for (int i = 0; i < 12; ++i) {
        auto* p = new CPerson(false);
        p->SetGivenNames(QStringLiteral("P%1").arg(i));
        GetPersons()->InsertSorted(p);
        // Only the first person is followed by a refresh. The eleven after it enter the archive
        // without the pane being told.
        if (i == 0) {
            frame->GetCatalogView()->OnInitialUpdate();
            frame->UpdateStatusPanes();
        }
    }
    // Measured after the loop, yet still the width for one digit, because the pane keeps its text
    // until the next refresh.
    const int narrow = frame->GetPane(2)->width();
    EXPECT_EQ(frame->GetPane(2)->text(), QStringLiteral(" Antal personer: 1 "));
    // The second refresh counts all 12 persons; the extra digit must make the pane wider, not cut
    // the text.
    frame->GetCatalogView()->OnInitialUpdate();
    frame->UpdateStatusPanes();
    EXPECT_EQ(frame->GetPane(2)->text(), QStringLiteral(" Antal personer: 12 "));
    EXPECT_GT(frame->GetPane(2)->width(), narrow);
    // The active person is named in the first pane.
    EXPECT_FALSE(frame->GetPane(0)->text().isEmpty());
}

TEST_F(MainFrame, FullScreenTwiceReturnsToThePreviousPlacementAndColumnWidths)
{
    auto* anna = new CPerson(false);
    anna->SetGivenNames(QStringLiteral("Anna"));
    GetPersons()->InsertSorted(anna);
    frame->setGeometry(QRect(120, 80, 700, 500));
    frame->show();
    frame->GetCatalogView()->OnInitialUpdate();
    // Lets the layout settle, so that the widths and the geometry noted below are final ones.
    QCoreApplication::processEvents();
    CCatalogListCtrl* list = frame->GetCatalogView()->GetCatalogList();
    QList<int> widths;
    for (int c = 0; c < 9; ++c)
        widths << list->GetColumnWidth(c);
    // Taken just before the switch; both this and the nine widths must come back exactly.
    const QRect before = frame->geometry();
    QAction* fullScreen = frame->GetActions().Action(ID_VIEW_FULLSCREEN);
    ASSERT_TRUE(frame->GetActions().Execute(ID_VIEW_FULLSCREEN));
    EXPECT_TRUE(frame->IsFullScreen());
    // Compared before any events are processed, so the command itself must have set the geometry.
    EXPECT_EQ(frame->geometry(), frame->GetFullScreenArea());
    QCoreApplication::processEvents();
    // Refreshes this one action from the command's state, without which the check mark need not be
    // up to date yet.
    frame->GetActions().UpdateAction(ID_VIEW_FULLSCREEN);
    EXPECT_TRUE(fullScreen->isChecked());
    // The toolbar covers neither a menu nor the column headers.
    CAdvancedToolbar* toolbar = frame->GetToolbar();
    EXPECT_TRUE(toolbar->isVisible());
    // Toolbar, menu bar and list header are compared in screen coordinates, since their own
    // coordinates have different origins and the toolbar may be a window of its own in full
    // screen.
    const QRect bar(toolbar->mapToGlobal(QPoint(0, 0)), toolbar->size());
    for (QAction* menu : frame->menuBar()->actions()) {
        // The rectangle is relative to the menu bar and has to be mapped like the toolbar's.
        const QRect item = frame->menuBar()->actionGeometry(menu);
        EXPECT_FALSE(bar.intersects(QRect(frame->menuBar()->mapToGlobal(item.topLeft()), item.size())))
            << menu->text().toStdString();
    }
    const QRect header(list->header()->mapToGlobal(QPoint(0, 0)), list->header()->size());
    EXPECT_FALSE(bar.intersects(header));

    ASSERT_TRUE(frame->GetActions().Execute(ID_VIEW_FULLSCREEN));
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_EQ(frame->geometry(), before);
    QCoreApplication::processEvents();
    // Leaving full screen must dock the toolbar at the top again, not leave it floating as a
    // window.
    EXPECT_FALSE(toolbar->isWindow());
    EXPECT_EQ(frame->toolBarArea(toolbar), Qt::TopToolBarArea);
    EXPECT_FALSE(fullScreen->isChecked());
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(list->GetColumnWidth(c), widths.at(c)) << c;
}

TEST_F(MainFrame, TheTabKeyCommandMovesTheActiveViewBetweenThePanes)
{
    frame->show();
    // The tab view is active from the start, so the first step leads to the catalog and the second
    // back again.
    EXPECT_EQ(frame->GetActiveView(), frame->GetTabView());
    frame->GetActions().Execute(ID_SWITCH_PANE);
    EXPECT_EQ(frame->GetActiveView(), frame->GetCatalogView());
    frame->GetActions().Execute(ID_SWITCH_PANE);
    EXPECT_EQ(frame->GetActiveView(), frame->GetTabView());
}

TEST_F(MainFrame, CommandsWithoutAHandlerAreDisabled)
{
    frame->UpdateCommandStates();
    // These commands have an action in the frame but nothing to carry them out, so the update pass
    // must turn them off. Full screen is checked afterwards to show that the pass does not simply
    // disable everything.
    for (uint32_t id : {33084u, 33072u, 33038u, 32820u})
        EXPECT_FALSE(frame->GetActions().Action(id)->isEnabled()) << id;
    EXPECT_TRUE(frame->GetActions().Action(ID_VIEW_FULLSCREEN)->isEnabled());
}

TEST_F(MainFrame, ClosingSavesThePlacementAndTheCatalogWidth)
{
    frame->setGeometry(QRect(60, 70, 640, 480));
    frame->show();
    // Without a stored width the pane shows the name column whole.
    EXPECT_GE(frame->GetCatalogView()->width(), frame->GetCatalogView()->GetColumnWidths()[0]);
    // Differs from the fixture's 170, so the value read at the end must come from this change.
    frame->GetSplitter()->SetFirstPaneWidth(250);
    // Closing is what writes the values, so the checks below mean nothing if it is refused. The
    // fixture still owns the frame, whose geometry can therefore be read afterwards.
    ASSERT_TRUE(frame->close());
    EXPECT_FALSE(g_bFrameMaximized);
    EXPECT_EQ(QRect(g_nFrameX, g_nFrameY, g_nFrameWidth, g_nFrameHeight), frame->geometry());
    // Read from the stored settings and not from a variable, which proves that the width was
    // written.
    EXPECT_EQ(MainWindowTest::ReadDword(QStringLiteral("Catalog"), QStringLiteral("WindowWidth")), 250);
}

TEST_F(MainFrame, AMaximizedWindowKeepsItsPreviousNormalPlacement)
{
    // Unusual numbers, so that a placement overwritten by the maximized geometry is easy to tell
    // from one that was kept.
    g_nFrameX = 11;
    g_nFrameY = 12;
    g_nFrameWidth = 813;
    g_nFrameHeight = 614;
    frame->showMaximized();
    // Called directly instead of closing the window, so only the saving of the placement is
    // tested.
    frame->SavePlacement();
    // Some window systems ignore the request; the test then has nothing to prove and is skipped
    // instead of failing.
    if (!frame->isMaximized())
        GTEST_SKIP() << "the window system does not maximize";
    EXPECT_TRUE(g_bFrameMaximized);
    EXPECT_EQ(QRect(g_nFrameX, g_nFrameY, g_nFrameWidth, g_nFrameHeight), QRect(11, 12, 813, 614));
}

TEST_F(MainFrame, TheGoToMenuListsTheHistory)
{
    QMenu* goTo = frame->GetHistoryMenu();
    ASSERT_NE(goTo, nullptr);
    EXPECT_EQ(goTo->title(), QStringLiteral("&Gå till"));
    auto* anna = new CPerson(false);
    anna->SetGivenNames(QStringLiteral("Anna"));
    anna->SetSurnames(QStringLiteral("Berg"));
    auto* bo = new CPerson(false);
    bo->SetGivenNames(QStringLiteral("Bo"));
    bo->SetSurnames(QStringLiteral("Ek"));
    GetPersons()->InsertSorted(anna);
    GetPersons()->InsertSorted(bo);
    // Each change of the current person is recorded in the history, which gives the menu its two
    // entries.
    doc->SetCurrentPerson(nullptr, anna);
    doc->SetCurrentPerson(nullptr, bo);
    // The menu is filled when it is about to open. Sending the signal by hand fills it without
    // showing a popup that would wait for the user.
    emit goTo->aboutToShow();
    QStringList texts;
    for (QAction* item : goTo->actions())
        texts << item->text();
    // Looks for one entry holding both names, whatever else the text contains and in whatever
    // order the names stand.
    auto listed = [&](const QString& given, const QString& surname) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const QString& t) { return t.contains(given) && t.contains(surname); });
    };
    EXPECT_TRUE(listed(QStringLiteral("Anna"), QStringLiteral("Berg"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(listed(QStringLiteral("Bo"), QStringLiteral("Ek"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Personlista")));
}

TEST_F(MainFrame, ThePersonMenuOffersMakingOrUnmakingTheMainPerson)
{
    auto* anna = new CPerson(false);
    GetPersons()->InsertSorted(anna);
    // The menu holds one action for each direction, and exactly one of the two is to be visible at
    // a time.
    QAction* make = frame->GetActions().Action(32831);
    QAction* unmake = frame->GetActions().Action(32832);
    EXPECT_TRUE(make->isVisible());
    EXPECT_FALSE(unmake->isVisible());
    // Must not ask the user here: a message box would end up in m_boxes and fail the test in
    // TearDown.
    doc->SetMainPerson(anna, false);
    // Which action shows depends on the marked person: Anna is the main person, so she can only be
    // unmade. No call to UpdateCommandStates is needed for the change.
    doc->SetMarkedPerson(anna);
    EXPECT_FALSE(make->isVisible());
    EXPECT_TRUE(unmake->isVisible());
    // With nobody marked the menu offers making again, although Anna is still the main person.
    doc->SetMarkedPerson(nullptr);
    EXPECT_TRUE(make->isVisible());
}

TEST(MainFrameDiagramMenu, TheReportsPageGreysTheDiagramMenu)
{
    using MainWindowTest::CRecordingPage;
    // The pages are registered before the frame is built, so that its tab view can create them.
    CTabView::RegisterPage(CTabView::PageFamily, [](QWidget* parent) { return new CRecordingPage(parent); });
    CTabView::RegisterPage(CTabView::PageReports, [](QWidget* parent) { return new CRecordingPage(parent); });
    {
        // The inner block ends the life of frame and document before the pages are unregistered.
        // The frame is declared last and so destroyed first.
        CDoc doc;
        doc.OnNewDocument();
        CMainFrame frame(&doc, nullptr);
        frame.GetTabView()->OnUpdate(nullptr, 0, nullptr);
        // The index counts from 0, so 2 is the third menu, "&Diagram".
        QAction* diagram = frame.GetTopMenu(2)->menuAction();
        EXPECT_TRUE(diagram->isEnabled());
        frame.GetTabView()->ShowPage(CTabView::PageReports);
        EXPECT_FALSE(diagram->isEnabled());
        frame.GetTabView()->ShowPage(CTabView::PageFamily);
        EXPECT_TRUE(diagram->isEnabled());
    }
    CTabView::UnregisterPages();
}

TEST_F(MainFrame, TheWaitCursorShowsWhileABackgroundJobRuns)
{
    frame->show();
    // Runs the event loop for 30 ms, so that the frame gets the chance to notice the changed flag
    // and set its cursor.
    auto idle = [] {
        QEventLoop loop;
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
        loop.exec();
    };
    // No job is started: the flag alone is what the frame goes by.
    g_bJobRunning = true;
    idle();
    EXPECT_EQ(frame->cursor().shape(), Qt::WaitCursor);
    g_bJobRunning = false;
    idle();
    EXPECT_EQ(frame->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MainFrame, AJobsStripLiesOverTheFirstStatusPaneWithItsTextsWhole)
{
    // A job that notes, on the user-interface thread, where the strip lies
    // and what of it does not show: before its first step and after it.
    class CLookingJob : public CWorker {
    public:
        QList<QRect> strips;
        QStringList unseen;
        QString picture;
        bool Run(CProgressDialog* dialog, int32_t, void*) override
        {
            // Ties the job to its dialog before the first look, so that SetStep and SetProgress
            // below have a strip to write to.
            SetProgressDialog(dialog);
            // Run is on the worker's thread, but widgets may only be touched on the user-interface
            // thread, so the look is sent there. The blocking connection holds the worker until it
            // is done: the lists need no lock, and the strip is seen before the job goes on.
            // Called on the dialog's own thread it would deadlock.
            auto look = [this, dialog] {
                QMetaObject::invokeMethod(
                    dialog,
                    [this, dialog] {
                        strips << dialog->geometry();
                        // Starts at 0, 0 because the geometry of the children is relative to the
                        // dialog.
                        const QRect strip(QPoint(0, 0), dialog->size());
                        // A button that reaches into the strip is noted by its text, and the test
                        // wants that list empty, so no button may lie there.
                        for (QPushButton* button : dialog->findChildren<QPushButton*>())
                            if (strip.intersects(button->geometry()))
                                unseen << button->text();
                        // A label fails in two ways: it reaches outside the strip, or it is
                        // narrower than its text and so cuts it. Empty labels have nothing to show
                        // and are skipped.
                        for (auto* label : dialog->findChildren<QLabel*>())
                            if (!label->text().isEmpty()
                                && (!strip.contains(label->geometry())
                                    || label->width() < label->fontMetrics().horizontalAdvance(label->text())))
                                unseen << label->text();
                        // The window with the strip over it, for a human look.
                        if (!picture.isEmpty()) {
                            QWidget* frame = Platform::GetMainWindow();
                            QPixmap shot = frame->grab();
                            QPainter painter(&shot);
                            // The dialog is a window of its own and not part of the frame's
                            // picture, so it is painted in at its screen position mapped to the
                            // frame.
                            painter.drawPixmap(frame->mapFromGlobal(dialog->pos()), dialog->grab());
                            painter.end();
                            const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
                            QDir().mkpath(folder);
                            // Saved beside the test program under a name for each width. No check
                            // depends on it.
                            shot.save(folder + u'/' + picture);
                        }
                    },
                    Qt::BlockingQueuedConnection);
            };
            look();
            SetStep(10, QStringLiteral("Läser in personer"));
            SetProgress(5);
            look();
            return true;
        }
    };
    // The job is not given a window, so the strip finds the frame through this pointer. It is
    // cleared again at the end, before the fixture destroys the frame.
    Platform::SetMainWindow(frame.get());
    // A wide window; a narrow one, whose first pane cannot hold the texts:
    // the strip then reaches over the next panes.
    for (int width : {1000, 360}) {
        frame->resize(width, 500);
        frame->show();
        // The new size must reach the status bar before the pane's rectangle is read.
        QApplication::processEvents();
        QLabel* pane = frame->GetPane(0);
        const QRect expected(pane->mapToGlobal(QPoint(0, 0)), pane->size());
        // A new job for each width, so its lists start empty.
        CLookingJob job;
        job.picture = QStringLiteral("job-strip-%1.png").arg(width);
        EXPECT_TRUE(job.Execute(0, nullptr));
        // One rectangle for each look: before the first step and after it. With fewer, the loop
        // below would pass without checking anything.
        ASSERT_EQ(job.strips.size(), 2);
        for (const QRect& strip : job.strips) {
            EXPECT_EQ(strip.topLeft(), expected.topLeft()) << width;
            EXPECT_EQ(strip.height(), expected.height()) << width;
            // At 1000 the strip must match the pane exactly. At 360 it may be wider, to keep its
            // texts whole, but never narrower.
            if (width == 1000)
                EXPECT_EQ(strip.width(), expected.width());
            else
                EXPECT_GE(strip.width(), expected.width());
        }
        EXPECT_EQ(job.unseen, QStringList()) << width;
    }
    Platform::SetMainWindow(nullptr);
}

TEST_F(MainFrame, HistoryGoToAndTheMainPersonWorkThroughTheCommandRoute)
{
    MainWindowTest::People people;
    CPerson* anna = people.Add(QStringLiteral("Anna"), QStringLiteral("Berg"), 1850);
    CPerson* bo = people.Add(QStringLiteral("Bo"), QStringLiteral("Ek"), 1860);
    CPerson* carl = people.Add(QStringLiteral("Carl"), QStringLiteral("Ek"), 1870);
    for (CPerson* p : {anna, bo, carl})
        GetPersons()->InsertSorted(p);
    people.all.RemoveAll(); // the archive owns them now
    frame->show();
    // Refreshes the states before each answer, since an action otherwise keeps the state of the
    // last update.
    auto enabled = [&](uint32_t id) {
        frame->UpdateCommandStates();
        return frame->GetActions().Action(id)->isEnabled();
    };
    // New family members need a current person.
    EXPECT_FALSE(enabled(ID_NEW_FAMILY_MEMBER));
    // Fills the list and makes its first person, Anna, the current one, which also becomes the
    // first entry of the history.
    frame->GetCatalogView()->OnInitialUpdate();
    EXPECT_TRUE(enabled(ID_NEW_FAMILY_MEMBER));
    CCatalogListCtrl* list = frame->GetCatalogView()->GetCatalogList();
    auto run = [&](uint32_t id) { return frame->GetActions().Execute(id); };
    EXPECT_EQ(GetCurrentPerson(), anna);
    EXPECT_FALSE(enabled(ID_GO_PREVIOUS));
    EXPECT_FALSE(enabled(ID_GO_NEXT));
    EXPECT_FALSE(enabled(ID_GO_MAIN_PERSON));
    EXPECT_FALSE(run(ID_GO_PREVIOUS)); // refused while disabled

    // Three persons selected, back twice, forward once.
    list->SelectItem(1);
    list->SelectItem(2);
    EXPECT_EQ(GetCurrentPerson(), carl);
    EXPECT_TRUE(enabled(ID_GO_PREVIOUS));
    // The toolbar's arrow follows the command.
    EXPECT_TRUE(frame->GetToolbar()->widgetForAction(frame->GetActions().Action(ID_GO_PREVIOUS))->isEnabled());
    EXPECT_TRUE(run(ID_GO_PREVIOUS));
    EXPECT_TRUE(run(ID_GO_PREVIOUS));
    EXPECT_EQ(GetCurrentPerson(), anna);
    // The list has to follow the history, or its selection and the current person would disagree.
    EXPECT_EQ(list->GetSelectedPerson(), anna);
    EXPECT_FALSE(enabled(ID_GO_PREVIOUS));
    EXPECT_TRUE(enabled(ID_GO_NEXT));
    EXPECT_TRUE(run(ID_GO_NEXT));
    EXPECT_EQ(GetCurrentPerson(), bo);
    EXPECT_EQ(doc->GetHistory().GetCount(), 3u); // stepping adds nothing

    // The "Gå till" entries are enabled and go where they say.
    emit frame->GetHistoryMenu()->aboutToShow();
    frame->UpdateCommandStates();
    // Entries count from 0, so + 2 is the third one, Carl, and + 1 is Bo.
    QAction* third = frame->GetActions().Action(ID_HISTORY_FIRST + 2);
    EXPECT_TRUE(third->isEnabled());
    EXPECT_TRUE(third->text().contains(QStringLiteral("Carl"))) << third->text().toStdString();
    EXPECT_TRUE(run(ID_HISTORY_FIRST + 2));
    EXPECT_EQ(GetCurrentPerson(), carl);
    // Moves within the history like the steps above and adds no entry, which the count of four at
    // the end confirms.
    EXPECT_TRUE(run(ID_HISTORY_FIRST + 1));
    EXPECT_EQ(GetCurrentPerson(), bo);

    // The second person becomes the main person once the user says yes.
    QStringList asked;
    Platform::SetMainWindow(frame.get()); // the owner of the question
    // Replaces the fixture's responder, so the question is noted here and answered with yes
    // instead of landing in m_boxes, which must stay empty.
    Platform::CMessageBoxService::SetResponder([&](QMessageBox& box) {
        asked << box.text();
        box.button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(enabled(ID_MAKE_MAIN_PERSON));
    EXPECT_TRUE(run(ID_MAKE_MAIN_PERSON));
    EXPECT_EQ(GetMainPerson(), bo);
    // Exactly one question, checked before the first text is read from the list.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(QStringLiteral("Bo"))) << asked.first().toStdString();
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(frame->GetActions().Action(ID_NO_MAIN_PERSON)->isVisible());

    // Alt+Home goes to the main person and records it.
    list->SelectItem(2);
    EXPECT_TRUE(enabled(ID_GO_MAIN_PERSON));
    EXPECT_TRUE(run(ID_GO_MAIN_PERSON));
    EXPECT_EQ(GetCurrentPerson(), bo);
    EXPECT_EQ(doc->GetHistory().GetCount(), 4u); // anna, bo, carl, bo
    Platform::SetMainWindow(nullptr);
    // The responder above refers to the local list and must not outlive it. This one notes a box
    // and rejects it, so a later unexpected question still fails the test.
    Platform::CMessageBoxService::SetResponder([this](QMessageBox& box) {
        m_boxes << box.text();
        box.reject();
    });
}

TEST_F(MainFrame, ALongOpenOrSaveShowsItsProgressInTheStatusBar)
{
    frame->show();
    QProgressBar* bar = frame->GetProgressBar();
    EXPECT_FALSE(bar->isVisible());
    frame->ShowProgress(40, false);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 40);
    frame->ShowProgress(-1, false); // a save: busy
    // A maximum of 0 makes a Qt progress bar show a busy indicator instead of a percentage.
    EXPECT_EQ(bar->maximum(), 0);
    frame->ShowProgress(100, true);
    // It is the done flag that hides the bar; the 40 reported above without it left the bar
    // visible.
    EXPECT_FALSE(bar->isVisible());

    // Saving a document through the platform reaches the frame's bar.
    bool shown = false;
    Platform::CDocument::SetProgressHandler([&](int percent, bool done) {
        frame->ShowProgress(percent, done);
        shown = shown || bar->isVisible();
    });
    MainWindowTest::People people;
    // A large archive, so that the save has progress to report.
    for (int i = 0; i < 20000; ++i)
        GetPersons()->InsertSorted(people.Add(QStringLiteral("Namn%1").arg(i), QStringLiteral("Efternamn")));
    people.all.RemoveAll(); // the archive owns them now
    // Removes the folder and the saved file when the test ends.
    QTemporaryDir dir;
    EXPECT_TRUE(doc->OnSaveDocument(dir.filePath(QStringLiteral("stor.ovl"))));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(MainFrame, DisabledToolbarButtonsLookDisabled)
{
    frame->show();
    frame->UpdateCommandStates();
    // Counts the buttons that were compared, so the test cannot pass because the loop skipped them
    // all.
    int disabled = 0;
    for (uint32_t id : CMainFrame::ToolbarCommands()) {
        QAction* action = frame->GetActions().Action(id);
        if (action->isEnabled())
            continue;
        ++disabled;
        const QSize size = frame->GetToolbar()->iconSize();
        // Without a picture the comparison below would say nothing about the look of the button.
        ASSERT_FALSE(action->icon().pixmap(size, QIcon::Normal).isNull()) << id;
        // Compared as images, since a QPixmap has no comparison of its own contents.
        EXPECT_NE(action->icon().pixmap(size, QIcon::Disabled).toImage(), action->icon().pixmap(size, QIcon::Normal).toImage())
            << id;
    }
    // Print, preview, search, settings and help among them in an empty archive.
    EXPECT_GE(disabled, 5);
}
