/*
 * Drives a CTabView without a main window and checks which page its updates, commands and wheel
 * events reach. Tests register page factories in CTabView's static registry, build a view, and
 * send a first OnUpdate, which creates the tabs and shows a page. The order matters: pages are
 * made with the view, so factories must be registered before it is constructed. Recording pages
 * then show what arrived, while a page with few abilities shows what is refused. Because the
 * registry outlives a view, the fixture empties it after each test.
 */
#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/TabView.h"
#include "platform/PlatformIds.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/app/RecordingTabPage.h"

#include "platform/PrintInfo.h"

#include <QApplication>
#include <QTabWidget>
#include <QWheelEvent>

using namespace Tolvhus;
using Platform::CCmdUI;

namespace {

// Asks the target the way a menu would, through the command's update handler, without running the
// command. A fresh CCmdUI for each query keeps an earlier answer from carrying over.
bool IsEnabled(Platform::CCmdTarget& target, uint32_t id)
{
    CCmdUI ui(id);
    ui.DoUpdate(&target, true);
    return ui.IsEnabled();
}

// A page that shows the person popups only: it has no zoom, copy, save as,
// printing or drag and drop of its own.
class CPopupsOnlyPage : public CTabPage {
public:
    explicit CPopupsOnlyPage(QWidget* parent) : CTabPage(parent) {}
    void OnUpdateShowKinship(CCmdUI* ui) override { ui->Enable(true); }
    void OnShowKinship() override {}
    void OnUpdateShowEventsAndNotes(CCmdUI* ui) override { ui->Enable(true); }
    void OnShowEventsAndNotes() override {}
    void OnUpdateShowPicture(CCmdUI* ui) override { ui->Enable(true); }
    void OnShowPicture() override {}
    void OnUpdateShowLinks(CCmdUI* ui) override { ui->Enable(true); }
    void OnShowLinks() override {}
    void OnUpdateShowStatistics(CCmdUI* ui) override { ui->Enable(true); }
    void OnShowStatistics() override {}
    void OnUpdateShowToDo(CCmdUI* ui) override { ui->Enable(true); }
    void OnShowToDo() override {}
    // Updates and activation are accepted and ignored; this page is only asked what it offers.
    void OnUpdate(CUpdateHint*) override {}
    void OnActivate() override {}
    void OnDeactivate() override {}
};

class TabView : public ::testing::Test {
protected:
    // Runs after the test body, when its local view and pages are already gone. Without it the
    // factories would give the next test's view extra pages.
    void TearDown() override { CTabView::UnregisterPages(); }
};

} // namespace

TEST_F(TabView, WithoutPagesThereAreNoTabsAndTheForwardedCommandsAreDisabled)
{
    CTabView view;
    view.OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(view.GetTabCount(), 0);
    EXPECT_EQ(view.GetVisiblePage(), nullptr);
    for (uint32_t id : {ID_ZOOM_IN, ID_ZOOM_OUT, ID_COPY, ID_SAVE_AS, ID_SHOW_KINSHIP, ID_SHOW_EVENTS, ID_SHOW_PICTURE,
                        ID_SHOW_LINKS, ID_SHOW_STATISTICS, ID_SHOW_TODO, ID_TAB_FAMILY, ID_TAB_REPORTS})
        EXPECT_FALSE(IsEnabled(view, id)) << id;
    // Asking for a page that does not exist must leave the view without a visible page.
    view.ShowPage(2);
    EXPECT_EQ(view.GetVisiblePage(), nullptr);
}

TEST_F(TabView, HintsReachOnlyTheVisiblePageAndAShownPageGetsTheActivePerson)
{
    CTabView::RegisterPage(CTabView::PageAncestors, [](QWidget* parent) { return new MainWindowTest::CRecordingPage(parent); });
    CTabView::RegisterPage(CTabView::PageReports, [](QWidget* parent) { return new MainWindowTest::CRecordingPage(parent); });
    CTabView view;
    // Starts at -1, which is no page index, so the later check proves that PageShown was really
    // emitted.
    int shown = -1;
    QObject::connect(&view, &CTabView::PageShown, [&](int index) { shown = index; });
    view.OnUpdate(nullptr, 0, nullptr);
    ASSERT_EQ(view.GetTabCount(), 2);
    // The static casts hold because both factories above make a CRecordingPage.
    auto* ancestors = static_cast<MainWindowTest::CRecordingPage*>(view.GetPage(CTabView::PageAncestors));
    auto* reports = static_cast<MainWindowTest::CRecordingPage*>(view.GetPage(CTabView::PageReports));
    // GetPage takes the fixed page index, not the tab position: the family page was not registered
    // and gives null, although two tabs exist.
    EXPECT_EQ(view.GetPage(CTabView::PageFamily), nullptr);
    EXPECT_EQ(view.GetVisiblePage(), ancestors); // the first page that exists
    EXPECT_EQ(shown, CTabView::PageAncestors);
    // The page shown first gets the active person, then the update that made it.
    EXPECT_EQ(ancestors->m_hints, QList<int>({HintCurrentPerson, -1}));

    // The reports tab through its command; a hint then reaches the reports only.
    ASSERT_TRUE(Platform::ExecuteCommand(&view, ID_TAB_REPORTS));
    EXPECT_EQ(view.GetVisiblePage(), reports);
    EXPECT_EQ(shown, CTabView::PageReports);
    CUpdateHint edited(HintPersonEdited, nullptr);
    view.OnUpdate(nullptr, HintPersonEdited, &edited);
    // The reports page has no -1 entry, because it was not visible during the first update. It got
    // the person when its tab was shown, then the edit.
    EXPECT_EQ(reports->m_hints, QList<int>({HintCurrentPerson, HintPersonEdited}));
    // Still the two entries from the start: neither the switch of tab nor the edit reached the
    // hidden page.
    EXPECT_EQ(ancestors->m_hints.size(), 2);

    // Alt+N and Alt+S share the ancestors' command; a missing page's command is refused.
    EXPECT_TRUE(Platform::ExecuteCommand(&view, ID_TAB_ANCESTORS));
    EXPECT_EQ(view.GetVisiblePage(), ancestors);
    // Coming back sends the active person again, so a page that missed hints while hidden catches
    // up.
    EXPECT_EQ(ancestors->m_hints.last(), HintCurrentPerson);
    EXPECT_FALSE(Platform::ExecuteCommand(&view, ID_TAB_FAMILY));
}

TEST_F(TabView, CommandsAndWheelZoomGoToTheVisiblePage)
{
    CTabView::RegisterPage(CTabView::PageFamily, [](QWidget* parent) { return new MainWindowTest::CRecordingPage(parent); });
    CTabView view;
    view.OnUpdate(nullptr, 0, nullptr);
    auto* family = static_cast<MainWindowTest::CRecordingPage*>(view.GetVisiblePage());
    ASSERT_NE(family, nullptr);
    EXPECT_TRUE(IsEnabled(view, ID_ZOOM_IN));
    EXPECT_TRUE(Platform::ExecuteCommand(&view, ID_ZOOM_IN));
    family->m_bCanZoom = false;
    // ExecuteCommand asks the update handler first and returns false for a disabled command. The
    // count below therefore stays at 1 from the earlier call.
    EXPECT_FALSE(Platform::ExecuteCommand(&view, ID_ZOOM_IN));
    EXPECT_EQ(family->m_nZoomIn, 1);

    // An angle delta of -120 is one wheel notch toward the user; with Ctrl held it must become one
    // zoom out.
    QWheelEvent towardUser(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, -120), Qt::NoButton, Qt::ControlModifier,
                           Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &towardUser);
    EXPECT_EQ(family->m_nZoomOut, 1);
    QWheelEvent plain(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &plain);
    // Without Ctrl the notch is no zoom, so the count is still the 1 from the command.
    EXPECT_EQ(family->m_nZoomIn, 1);

    view.OnActivateView(true);
    view.OnActivateView(false);
    EXPECT_EQ(family->m_nActivated, 1);
    EXPECT_EQ(family->m_nDeactivated, 1);
    EXPECT_EQ(CTabView::GetTabToolTip(0), QStringLiteral("Den aktuella personens familj"));
    // The tooltips go by page index and need no registered page: only the family page exists here,
    // yet index 3 has its text.
    EXPECT_EQ(CTabView::GetTabToolTip(3), QStringLiteral("Rapporter"));
}

TEST_F(TabView, RegisteredPagesExistBeforeTheFirstUpdateAndAPageOffersOnlyWhatItHas)
{
    CTabView::RegisterPage(CTabView::PageFamily, [](QWidget* parent) { return new CPopupsOnlyPage(parent); });
    CTabView view;
    CTabPage* page = view.GetPage(CTabView::PageFamily);
    ASSERT_NE(page, nullptr);
    // No tab and no visible page until the first update.
    EXPECT_EQ(view.GetTabCount(), 0);
    // The page object exists already, but its tab command stays disabled until the first update
    // has made the tab.
    EXPECT_FALSE(IsEnabled(view, ID_TAB_FAMILY));
    view.OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(view.GetTabCount(), 1);
    // The same pointer as before: the update puts the existing page on a tab and does not make a
    // new one.
    EXPECT_EQ(view.GetPage(CTabView::PageFamily), page);
    ASSERT_EQ(view.GetVisiblePage(), page);
    EXPECT_TRUE(IsEnabled(view, ID_TAB_FAMILY));

    // The page overrides none of these handlers, so the answers come from what it inherits from
    // CTabPage.
    for (uint32_t id : {ID_ZOOM_IN, ID_ZOOM_OUT, ID_COPY, ID_SAVE_AS})
        EXPECT_FALSE(IsEnabled(view, id)) << id;
    for (uint32_t id : {ID_SHOW_KINSHIP, ID_SHOW_EVENTS, ID_SHOW_PICTURE, ID_SHOW_LINKS, ID_SHOW_STATISTICS, ID_SHOW_TODO})
        EXPECT_TRUE(IsEnabled(view, id)) << id;
    Platform::CPrintInfo info;
    // Printing and drag and drop are not overridden either: the inherited versions refuse to
    // print, offer no drop effect and reject the drop.
    EXPECT_FALSE(page->OnPreparePrinting(&info));
    EXPECT_EQ(page->OnDragOver(nullptr, 0, QPoint(1, 1)), CTabPage::DropEffectNone);
    EXPECT_FALSE(page->OnDrop(nullptr, CTabPage::DropEffectCopy, QPoint(1, 1)));
}
