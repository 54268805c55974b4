/*
 * Builds the main window around the catalog and the tab view and ties it to the document, the
 * command table and the platform's handlers. Menus, accelerators and toolbar buttons share the
 * actions of m_pActions, which must therefore exist before they are created. A command goes first
 * to the command table and then along m_route, whose active view follows the keyboard focus
 * between the panes. Idle calls keep the status panes and the wait cursor current. Closing asks
 * the document first and then stores the placement; the destructor takes back the registered
 * commands and handlers.
 */
#include "app/MainFrame.h"

#include "app/AppIds.h"
#include "app/Application.h"
#include "app/CatalogListCtrl.h"
#include "app/CatalogView.h"
#include "app/CommandTable.h"
#include "app/DiagramSettings.h"
#include "app/Doc.h"
#include "app/FlatSplitter.h"
#include "app/ProgramSettings.h"
#include "app/TabView.h"
#include "app/TipDialog.h"
#include "app/ToolHooks.h"
#include "app/controls/AlmanacHooks.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Registry.h"
#include "foundation/Resources.h"
#include "foundation/Paths.h"
#include "foundation/ProgressDialog.h"
#include "foundation/Screens.h"
#include "foundation/Worker.h"
#include "model/Person.h"
#include "platform/Document.h"
#include "platform/MessageBoxService.h"
#include "platform/PlatformIds.h"
#include "platform/ResourceScript.h"
#include "platform/Window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>
#include <QTimer>
#include <QUrl>

namespace Tolvhus {

namespace {

struct ToolbarButton {
    uint32_t command;
    uint32_t normal;
    uint32_t disabled;
    uint32_t tooltip;
};

const ToolbarButton kButtons[] = {
    // The buttons' commands with the ids of their normal and disabled
    // pictures and of their tooltips.
    {Platform::ID_FILE_NEW, 758, 758, 44100},
    {Platform::ID_FILE_OPEN, 310, 795, 44104},
    {Platform::ID_FILE_SAVE, 760, 761, 44116},
    {Platform::ID_FILE_PRINT, 255, 255, 44108},
    {Platform::ID_FILE_PRINT_PREVIEW, 762, 762, 44112},
    {ID_CHECK_ARCHIVE, 764, 765, 44000},
    {ID_NEW_PERSON, 721, 831, 44188},
    {ID_NEW_FAMILY_MEMBER, 942, 834, 44192},
    {ID_OBJECTS, 766, 767, 44164},
    {ID_CALENDAR, 217, 805, 44032},
    {ID_CALCULATOR, 768, 812, 44008},
    {ID_FIND, 769, 770, 44172},
    {ID_PROGRAM_SETTINGS, 763, 763, 44224},
    {ID_ZOOM_IN, 772, 773, 44060},
    {ID_ZOOM_OUT, 774, 775, 44064},
    {ID_GO_PREVIOUS, 844, 845, 44180},
    {ID_GO_NEXT, 846, 847, 44176},
    {ID_VIEW_FULLSCREEN, 780, 780, 44292},
    {ID_HELP_CONTENTS, 781, 781, 44128},
    {ID_CONTEXT_HELP, 820, 820, 44048},
};

const QString kCatalog = QStringLiteral("Catalog");

// The commands of the panes: the active one carries them out and says
// whether it offers them; printing goes to the tab view whichever pane has
// the focus, so that it prints the visible tab page.
const uint32_t kViewCommands[] = {
    Platform::ID_FILE_PRINT, Platform::ID_FILE_PRINT_PREVIEW,
    ID_ZOOM_IN, ID_ZOOM_OUT, ID_COPY, ID_SAVE_AS,
    ID_SHOW_EVENTS, ID_SHOW_PICTURE, ID_SHOW_LINKS, ID_SHOW_KINSHIP, ID_SHOW_STATISTICS, ID_SHOW_TODO,
    ID_TAB_FAMILY, ID_TAB_ANCESTORS, ID_TAB_DESCENDANTS, ID_TAB_REPORTS,
};

// The product name before the document title.
QString ProductName()
{
    // The string holds fields separated by line breaks, and the first is the name: "A\nB\nC" gives
    // "A".
    const QString fields = LoadResString(IDR_MAINFRAME);
    const QString name = fields.section(u'\n', 0, 0);
    return name.isEmpty() ? QStringLiteral("Ovrelund") : name;
}

} // namespace

// Enters the commands with the frame as their owner, the key by which the destructor removes them
// in one call. The handlers hold the frame's pointer, so the entries must not outlive it.
void CMainFrame::RegisterCommands()
{
    CCommandTable& table = GetCommandTable();
    auto own = [&](uint32_t id, CCommandTable::Handler run, CCommandTable::Rule available = {},
                   CCommandTable::Update update = {}) {
        table.Register(id, std::move(run), std::move(available), std::move(update), this);
    };
    // Turns a yes/no question into an update handler. It is asked anew at each update, so the
    // check mark follows the real state even when something other than the command changed it.
    auto checked = [](std::function<bool()> on) {
        return [on](Platform::CCmdUI* ui) { ui->SetCheck(on() ? 1 : 0); };
    };
    own(ID_VIEW_FULLSCREEN, [this] { OnToggleFullScreen(); }, {}, checked([this] { return m_bFullScreen; }));
    own(ID_NEW_FAMILY_MEMBER, [this] { OnNewFamilyMemberMenu(); });
    own(ID_SWITCH_PANE, [this] { OnSwitchPane(); });
    own(ID_CALENDAR, [this] { OnToggleCalendar(); }, [] { return GetAlmanacHooks() != nullptr; },
        checked([] { return GetAlmanacHooks() && GetAlmanacHooks()->IsCalendarWindowVisible(); }));
    own(ID_CALCULATOR, [this] { OnToggleCalculator(); }, [] { return GetAlmanacHooks() != nullptr; },
        checked([] { return GetAlmanacHooks() && GetAlmanacHooks()->IsCalendarCalculatorVisible(); }));
    own(ID_TIP_OF_THE_DAY, [this] {
        CTipDialog tip(this);
        tip.DoModal();
    });
    own(ID_WEB_SITE, [this] { OpenLink(this, LoadResString(IDS_WEB_SITE_ADDRESS)); });
    own(Platform::ID_VIEW_TOOLBAR, [this] { m_pToolbar->setVisible(!m_pToolbar->isVisible()); }, {},
        checked([this] { return m_pToolbar->isVisible(); }));
    own(Platform::ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(!statusBar()->isVisible()); }, {},
        checked([this] { return statusBar()->isVisible(); }));
    for (uint32_t id : kViewCommands) {
        // The target is looked up at each call, not at registration, so a command follows the
        // active pane. Printing with the catalog active goes to the tab view; without an active
        // view the result is null.
        auto view = [this, id]() -> Platform::CCmdTarget* {
            const bool printing = id == Platform::ID_FILE_PRINT || id == Platform::ID_FILE_PRINT_PREVIEW;
            return printing && m_route.GetActiveView() ? m_pTabView : m_route.GetActiveView();
        };
        own(
            id,
            [view, id] {
                if (Platform::CCmdTarget* target = view())
                    target->OnCmdMsg(id, Platform::CN_COMMAND, nullptr);
            },
            [view, id] {
                Platform::CCmdTarget* target = view();
                if (!target)
                    return false;
                // The pane is asked through a CCmdUI of its own, so the question leaves the menu
                // item untouched.
                Platform::CCmdUI pane(id);
                pane.DoUpdate(target, true);
                return pane.IsEnabled();
            },
            [view, id](Platform::CCmdUI* ui) {
                // The pane's check mark and text; its enabled state is the condition above.
                Platform::CCmdUI pane(id);
                pane.DoUpdate(view(), true);
                if (pane.GetCheck() >= 0)
                    ui->SetCheck(pane.GetCheck());
                if (pane.IsTextSet())
                    ui->SetText(pane.GetText());
            });
    }
}

bool CMainFrameRoute::OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui)
{
    // The command table first: every command of the main window's menus,
    // keys and toolbar is an entry there; anything else goes along the
    // frame's route.
    if (GetCommandTable().OnCmdMsg(id, code, ui))
        return true;
    return CFrameCommandRoute::OnCmdMsg(id, code, ui);
}

const QList<uint32_t>& CMainFrame::ToolbarCommands()
{
    static const QList<uint32_t> commands = [] {
        QList<uint32_t> list;
        for (const ToolbarButton& b : kButtons)
            list << b.command;
        return list;
    }();
    return commands;
}

// Moves the window into the work area before shrinking it. The right edge is handled first and the
// left second, so a window that is too wide ends at the left edge with the area's width. In an
// area from 0 to 1000, x = 900 with w = 300 becomes x = 700; with w = 1200, x goes to -200 and
// then to 0, and w becomes 1000. The height follows the same steps.
QRect CMainFrame::ClampToWorkArea(const QRect& placement, const QRect& workArea)
{
    int x = placement.x(), y = placement.y(), w = placement.width(), h = placement.height();
    const int right = workArea.x() + workArea.width();
    const int bottom = workArea.y() + workArea.height();
    if (x + w > right)
        x = right - w;
    if (x < workArea.x()) {
        x = workArea.x();
        if (x + w > right)
            w = workArea.width();
    }
    if (y + h > bottom)
        y = bottom - h;
    if (y < workArea.y()) {
        y = workArea.y();
        if (y + h > bottom)
            h = workArea.height();
    }
    return {x, y, w, h};
}

// The panes and the status bar are created before the progress, focus and idle handlers are set,
// because those use the panes and the progress bar without testing the pointers.
CMainFrame::CMainFrame(CDoc* doc, Platform::CCmdTarget* application, QWidget* parent)
    : QMainWindow(parent), m_pDoc(doc), m_route(this)
{
    setObjectName(QStringLiteral("MainFrame"));
    setAcceptDrops(true);
    m_route.SetDocument(doc);
    m_route.SetApplication(application);
    m_pActions = new Platform::CCommandActions(this, &m_route);

    if (!g_bFrameMaximized)
        RestorePlacement();
    else if (const QRect work = GetWorkAreaAtPoint(QPoint(g_nFrameX, g_nFrameY)); work.isValid())
        // The window shown maximised first appears at the size it is about
        // to get, not at a small default size that a window manager then
        // enlarges: the catalog would fit its columns to that small size.
        setGeometry(work);
    CreateMenus();
    CreateToolbar();
    CreateStatusBar();
    CreateClient();

    RegisterCommands();

    if (m_pDoc) {
        m_pDoc->SetTitleHandler([this](const QString&) { UpdateFrameTitle(); });
        // ID_NO_MAIN_PERSON leaves only the removing item visible; any other id brings back the
        // one that makes a main person.
        m_pDoc->SetMainPersonMenuHandler([this](uint32_t id) {
            if (QAction* make = m_pActions->FindAction(ID_MAKE_MAIN_PERSON))
                make->setVisible(id != ID_NO_MAIN_PERSON);
            if (QAction* unmake = m_pActions->FindAction(ID_NO_MAIN_PERSON))
                unmake->setVisible(id == ID_NO_MAIN_PERSON);
        });
    }
    if (QAction* unmake = m_pActions->FindAction(ID_NO_MAIN_PERSON))
        unmake->setVisible(false);

    Platform::CDocument::SetProgressHandler([this](int percent, bool done) { ShowProgress(percent, done); });
    // A preview draws all its pages before it shows the first: the job's
    // strip shows meanwhile.
    Platform::SetPreviewProgress([] { return std::unique_ptr<Platform::CPreviewProgress>(new CPreviewProgressStrip); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
    Platform::ConnectIdle(this, [this] { OnIdle(); });
    m_pActions->SetIdleUpdate(true);
    UpdateFrameTitle();
}

CMainFrame::~CMainFrame()
{
    GetCommandTable().UnregisterAll(this);
    // The panes outlive this part of the frame: they no longer report to it.
    disconnect(m_pTabView, nullptr, this, nullptr);
    disconnect(m_pCatalogView, nullptr, this, nullptr);
    disconnect(qApp, nullptr, this, nullptr);
    Platform::CDocument::SetProgressHandler({});
    Platform::SetPreviewProgress({});
    if (m_pDoc) {
        m_pDoc->SetTitleHandler({});
        m_pDoc->SetMainPersonMenuHandler({});
        // The document is told while the panes still exist: as child widgets they are deleted only
        // after this body, in the base destructors.
        m_pDoc->RemoveView(m_pCatalogView);
        m_pDoc->RemoveView(m_pTabView);
    }
    m_route.SetActiveView(nullptr);
}

void CMainFrame::CreateMenus()
{
    if (const Platform::CMenuResource* menu = Platform::CResourceScripts::Instance().FindMenu(IDR_MAINFRAME))
        m_pActions->FillMenuBar(menuBar(), *menu);
    if (const Platform::CAcceleratorTable* keys = Platform::CResourceScripts::Instance().FindAccelerators(IDR_MAINFRAME))
        m_pActions->AddAccelerators(*keys);
    // The recent files follow the placeholder of the first one.
    m_pFileMenu = GetTopMenu(0);
    QAction* first = m_pActions->FindAction(Platform::ID_FILE_MRU_FIRST);
    if (m_pFileMenu && first) {
        const QList<QAction*> items = m_pFileMenu->actions();
        const qsizetype at = items.indexOf(first);
        // Each new action goes in front of the item that followed the first entry, which keeps the
        // ids in rising order. When the placeholder is the last item, before is null and
        // insertAction() appends.
        QAction* before = at >= 0 && at + 1 < items.size() ? items.at(at + 1) : nullptr;
        for (uint32_t id = Platform::ID_FILE_MRU_FIRST + 1; id < Platform::ID_FILE_MRU_FIRST + CApplication::kRecentFiles; ++id) {
            QAction* action = m_pActions->Action(id);
            m_pFileMenu->insertAction(before, action);
            action->setVisible(false);
        }
        connect(m_pFileMenu, &QMenu::aboutToShow, this, [this] { UpdateRecentFileMenu(); });
    }
    // The history entries of Person > Gå till take the place of their placeholder.
    m_pHistoryMenu = FindMenuOf(m_pActions->FindAction(ID_HISTORY_FIRST));
    if (m_pHistoryMenu)
        connect(m_pHistoryMenu, &QMenu::aboutToShow, this, [this] { UpdateHistoryMenu(); });
}

// Searches the menus breadth first, with a queue in place of recursion, and returns the menu that
// holds the action directly. A null action gives null, so the result of FindAction() can be passed
// straight in; so does an action that is in no menu.
QMenu* CMainFrame::FindMenuOf(QAction* action) const
{
    if (!action)
        return nullptr;
    QList<QMenu*> pending;
    for (QAction* top : menuBar()->actions()) {
        if (top->menu())
            pending << top->menu();
    }
    while (!pending.isEmpty()) {
        QMenu* menu = pending.takeFirst();
        for (QAction* item : menu->actions()) {
            if (item == action)
                return menu;
            if (item->menu())
                pending << item->menu();
        }
    }
    return nullptr;
}

// Runs each time the submenu is about to open. The document gets the menu together with a CCmdUI
// for the placeholder, and what it leaves in the latter is then applied to the placeholder's
// action.
void CMainFrame::UpdateHistoryMenu()
{
    if (!m_pDoc || !m_pHistoryMenu)
        return;
    Platform::CCmdUI ui(ID_HISTORY_FIRST);
    m_pDoc->UpdateHistoryMenu(&ui, m_pHistoryMenu, m_pActions);
    if (QAction* placeholder = m_pActions->FindAction(ID_HISTORY_FIRST))
        Platform::ApplyCmdUI(ui, placeholder);
}

void CMainFrame::UpdateRecentFileMenu()
{
    // The application's update handler gives each entry its text and
    // enables the entries that exist; the empty ones beyond the first are hidden.
    for (uint32_t id = Platform::ID_FILE_MRU_FIRST + 1; id < Platform::ID_FILE_MRU_FIRST + CApplication::kRecentFiles; ++id) {
        Platform::CCmdUI ui(id);
        ui.DoUpdate(&m_route, true);
        if (QAction* action = m_pActions->FindAction(id))
            action->setVisible(ui.IsEnabled());
    }
}

// Top menus are found by position, so the callers' 0 for the file menu and 2 for the diagram menu
// hold only while the menu resource keeps its order. An index out of range gives null, as does an
// item without a submenu.
QMenu* CMainFrame::GetTopMenu(int index) const
{
    const QList<QAction*> top = menuBar()->actions();
    return index >= 0 && index < top.size() ? top.at(index)->menu() : nullptr;
}

void CMainFrame::CreateToolbar()
{
    m_pToolbar = new CAdvancedToolbar(this);
    QList<uint32_t> normal, disabled;
    for (const ToolbarButton& b : kButtons) {
        normal << b.normal;
        disabled << b.disabled;
    }
    m_pToolbar->Create(this, *m_pActions, 2, normal, disabled, ToolbarCommands(), true);
    for (const ToolbarButton& b : kButtons)
        m_pToolbar->SetToolTip(b.command, LoadResString(b.tooltip));
    m_pToolbar->setObjectName(QStringLiteral("MainToolbar"));
    m_pToolbar->setMovable(false);
    m_pToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, m_pToolbar);
}

// Pane 0 takes the free width and shows the person. Panes 1 and 2, for the zoom and the person
// count, stand at the right as permanent widgets, after a progress bar that is hidden until
// ShowProgress needs it.
void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    for (int i = 0; i < 3; ++i) {
        m_panes[i] = new QLabel(bar);
        m_panes[i]->setFrameShape(QFrame::Panel);
        m_panes[i]->setFrameShadow(QFrame::Sunken);
        m_panes[i]->setFont(GetStatusQFont());
    }
    m_panes[0]->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_panes[0], 1);
    m_pProgress = new QProgressBar(bar);
    m_pProgress->setObjectName(QStringLiteral("Progress"));
    m_pProgress->setTextVisible(false);
    m_pProgress->setFixedWidth(160);
    m_pProgress->hide();
    bar->addPermanentWidget(m_pProgress);
    bar->addPermanentWidget(m_panes[1]);
    bar->addPermanentWidget(m_panes[2]);
}

void CMainFrame::CreateClient()
{
    m_pSplitter = new CFlatSplitterWnd(this);
    m_pCatalogView = new CCatalogView(m_pSplitter);
    // Without a stored width the catalog starts wide enough for its first
    // columns (the name whole), as far as the window leaves room for the
    // diagrams.
    const int32_t stored = RegReadInt(kCatalog, MakeStringType(u"WindowWidth"), 0);
    // PaneWidth() is a reference to a value that SavePlacement writes as well. A missing registry
    // value reads as 0, and then the catalog works out a width from that of the window.
    CCatalogView::PaneWidth() = stored > 0 ? stored : m_pCatalogView->GetDefaultPaneWidth(width());
    m_pCatalogView->SetCommandActions(m_pActions);
    m_pTabView = new CTabView(m_pSplitter);
    m_pCatalogView->resize(CCatalogView::PaneWidth(), 600);
    m_pTabView->resize(610, 600);
    m_pSplitter->addWidget(m_pCatalogView);
    m_pSplitter->addWidget(m_pTabView);
    m_pSplitter->setStretchFactor(0, 0);
    m_pSplitter->setStretchFactor(1, 1);
    m_pSplitter->setSizes({CCatalogView::PaneWidth(), 610});
    setCentralWidget(m_pSplitter);
    if (m_pDoc) {
        m_pDoc->AddView(m_pCatalogView);
        m_pDoc->AddView(m_pTabView);
    }
    // Set on the route directly, not through SetActiveView, so the tab view gets no
    // OnActivateView(true) here.
    m_route.SetActiveView(m_pTabView);
    connect(m_pTabView, &CTabView::PageShown, this, [this](int index) {
        if (QMenu* diagram = GetTopMenu(2))
            diagram->menuAction()->setEnabled(index != CTabView::PageReports);
    });
    connect(m_pCatalogView, &CCatalogView::PersonCountChanged, this, [this] { UpdateStatusPanes(); });
}

void CMainFrame::RestorePlacement()
{
    const QRect stored(g_nFrameX, g_nFrameY, g_nFrameWidth, g_nFrameHeight);
    const QRect work = GetWorkAreaAtPoint(stored.topLeft());
    const QRect placed = work.isValid() ? ClampToWorkArea(stored, work) : stored;
    setGeometry(placed);
}

void CMainFrame::SavePlacement()
{
    if (m_bPlacementSaved)
        return;
    m_bPlacementSaved = true;
    g_bFrameMaximized = isMaximized();
    // A maximised or minimised window leaves the stored rectangle as it was, so the last normal
    // placement survives. In full screen the geometry from before the switch is stored, not the
    // one that fills the work area.
    if (!isMaximized() && !isMinimized()) {
        const QRect r = m_bFullScreen ? m_savedGeometry : geometry();
        g_nFrameX = r.x();
        g_nFrameY = r.y();
        g_nFrameWidth = r.width();
        g_nFrameHeight = r.height();
    }
    CCatalogView::PaneWidth() = m_pCatalogView->width();
    RegWriteInt(kCatalog, MakeStringType(u"WindowWidth"), CCatalogView::PaneWidth());
}

// Only the tab view is told when it gains or loses the active state. The early return keeps focus
// changes within one pane from repeating the notice. The route changes between the two notices, so
// OnActivateView(false) still finds the old view active and OnActivateView(true) the new one.
void CMainFrame::SetActiveView(Platform::CCmdTarget* view)
{
    if (view == m_route.GetActiveView())
        return;
    if (m_route.GetActiveView() == m_pTabView)
        m_pTabView->OnActivateView(false);
    m_route.SetActiveView(view);
    if (view == m_pTabView)
        m_pTabView->OnActivateView(true);
}

// The pane is made active before the focus moves, so the switch holds even when there is no page
// or list to take the focus. Focus signals that then name the same pane end at SetActiveView's
// early return.
void CMainFrame::OnSwitchPane()
{
    if (m_route.GetActiveView() == m_pCatalogView) {
        SetActiveView(m_pTabView);
        m_pTabView->setFocus();
        if (CTabPage* page = m_pTabView->GetVisiblePage())
            page->setFocus();
    } else {
        SetActiveView(m_pCatalogView);
        if (m_pCatalogView->GetVisibleList())
            m_pCatalogView->GetVisibleList()->setFocus();
    }
}

// A null widget, as when another program takes the focus, and a widget outside both panes leave
// the active pane as it is. Commands given from elsewhere in the window so still reach the pane
// last used.
void CMainFrame::OnFocusChanged(QWidget* now)
{
    if (!now)
        return;
    if (now == m_pCatalogView || m_pCatalogView->isAncestorOf(now))
        SetActiveView(m_pCatalogView);
    else if (now == m_pTabView || m_pTabView->isAncestorOf(now))
        SetActiveView(m_pTabView);
}

// Full screen here is a normal window laid over the work area, not the window system's own
// full-screen state. The maximised state, the normal geometry and the column widths are saved on
// entry, before the toolbar and the window change, and put back on leaving.
void CMainFrame::OnToggleFullScreen()
{
    CCatalogListCtrl* catalog = m_pCatalogView->GetCatalogList();
    if (!m_bFullScreen) {
        m_bSavedMaximized = isMaximized();
        m_savedGeometry = m_bSavedMaximized ? normalGeometry() : geometry();
        m_savedColumnWidths.clear();
        for (int c = 0; c < catalog->GetColumnCount(); ++c)
            m_savedColumnWidths << catalog->GetColumnWidth(c);
        m_fullScreenArea = GetWorkAreaAtPoint(m_savedGeometry.center());
        if (!m_fullScreenArea.isValid())
            m_fullScreenArea = GetWorkAreaOfWindow(this);
        m_bFullScreen = true;
        // The toolbar leaves its row and rides at the right end of the menu
        // bar when it fits there beside the menus: the panes gain its
        // height. It never floats over the menus or the column headers.
        m_bToolbarInMenuBar =
            menuBar()->sizeHint().width() + m_pToolbar->sizeHint().width() <= m_fullScreenArea.width();
        // With menus 700 pixels wide and a toolbar of 500, an area of 1280 has room for both; one
        // of 1024 has not, and the toolbar keeps its own row.
        if (m_bToolbarInMenuBar) {
            removeToolBar(m_pToolbar);
            menuBar()->setCornerWidget(m_pToolbar, Qt::TopRightCorner);
            // removeToolBar() hides the toolbar, so it has to be shown again in its new place.
            m_pToolbar->show();
        }
        showNormal();
        setGeometry(m_fullScreenArea);
        setMaximumSize(m_fullScreenArea.size());
    } else {
        // Cleared before RestoreColumnWidths() is called, which does nothing while the flag is
        // set.
        m_bFullScreen = false;
        // The size limit is lifted before the old geometry returns, as a larger or maximised
        // window would be held to it.
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (m_bToolbarInMenuBar) {
            menuBar()->setCornerWidget(nullptr, Qt::TopRightCorner);
            addToolBar(Qt::TopToolBarArea, m_pToolbar);
            m_pToolbar->show();
            m_bToolbarInMenuBar = false;
        }
        setGeometry(m_savedGeometry);
        if (m_bSavedMaximized)
            showMaximized();
        // The columns are as they were: shrinking back narrowed them only
        // to fit the full-screen size they were never set for.
        RestoreColumnWidths();
        // The widths are set once more from the event loop, since layout work that follows this
        // method may change them again.
        QTimer::singleShot(0, this, [this] { RestoreColumnWidths(); });
    }
    m_pActions->UpdateAction(ID_VIEW_FULLSCREEN);
}

void CMainFrame::RestoreColumnWidths()
{
    // The delayed call can arrive after full screen has been entered again; the widths are then
    // left alone.
    if (m_bFullScreen)
        return;
    for (CCatalogListCtrl* list : {m_pCatalogView->GetCatalogList(), m_pCatalogView->GetSearchList()}) {
        for (int c = 0; c < int(m_savedColumnWidths.size()) && c < list->GetColumnCount(); ++c)
            list->SetColumnWidth(c, m_savedColumnWidths.at(c));
    }
}

// Asks the hooks whether the window is visible and keeps no flag of its own, so a calendar closed
// by other means is shown again by the next command. OnToggleCalculator works alike.
void CMainFrame::OnToggleCalendar()
{
    CAlmanacHooks* almanac = GetAlmanacHooks();
    if (!almanac)
        return;
    if (almanac->IsCalendarWindowVisible())
        almanac->HideCalendarWindow();
    else
        almanac->ShowCalendarWindow(this, 0, 0, 0);
}

void CMainFrame::OnToggleCalculator()
{
    CAlmanacHooks* almanac = GetAlmanacHooks();
    if (!almanac)
        return;
    if (almanac->IsCalendarCalculatorVisible())
        almanac->HideCalendarCalculator();
    else
        almanac->ShowCalendarCalculator();
}

// Opens the menu under the lower left corner of its toolbar button, or at the frame's top left
// corner when there is no such button. The entries are those of the resource's first top-level
// item. exec() returns once the menu has closed, so popup can live on the stack.
void CMainFrame::OnNewFamilyMemberMenu()
{
    const Platform::CMenuResource* menu = Platform::CResourceScripts::Instance().FindMenu(IDR_NEW_FAMILY_MEMBER_MENU);
    if (!menu || menu->m_items.isEmpty())
        return;
    QPoint at = mapToGlobal(QPoint(0, 0));
    if (QAction* action = m_pActions->FindAction(ID_NEW_FAMILY_MEMBER)) {
        if (QWidget* button = m_pToolbar->widgetForAction(action))
            at = button->mapToGlobal(QPoint(0, button->height()));
    }
    QMenu popup(this);
    m_pActions->FillMenu(&popup, menu->m_items.first().m_items);
    popup.exec(at);
}

void CMainFrame::UpdateFrameTitle()
{
    setWindowTitle(m_pDoc ? m_pDoc->GetFrameTitle() : ProductName());
}

QString CMainFrame::GetPersonPaneText() const
{
    CPerson* person = GetActivePerson();
    return person ? CatalogPersonName(*person).ToString() : QString();
}

QString CMainFrame::GetZoomPaneText() const
{
    // The zoom is shown once a diagram is drawn: a diagram page is visible
    // and has a person to draw.
    const bool drawn = m_pTabView->GetVisiblePage() != nullptr
                       && m_pTabView->GetVisiblePageIndex() != CTabView::PageReports && GetActivePerson() != nullptr;
    if (!drawn)
        return {};
    const int32_t size = g_diagramSettings.m_nFontSize;
    // The figure shown is the diagram's font size itself: 12 gives " Zoom: 12 ". Zero or less
    // gives an empty text, which makes SetPaneText hide a pane that showed a zoom before.
    return size > 0 ? QStringLiteral(" Zoom: %1 ").arg(size) : QString();
}

QString CMainFrame::GetCountPaneText() const
{
    return QStringLiteral(" ") + FormatResString1(IDS_PERSON_COUNT, QString::number(m_pCatalogView->GetPersonCount()))
           + QStringLiteral(" ");
}

QLabel* CMainFrame::GetPane(int index) const
{
    return index >= 0 && index < 3 ? m_panes[index] : nullptr;
}

void CMainFrame::SetPaneText(int index, const QString& text, bool fitWidth)
{
    QLabel* pane = m_panes[index];
    // Idle calls come here again and again; an unchanged text ends before any new layout of the
    // bar.
    if (pane->text() == text)
        return;
    pane->setText(text);
    if (fitWidth) {
        // Frame and margin count on both sides, with 2 pixels to spare: a text 80 wide with a
        // frame of 1 and no margin gives 80 + 2 + 2 = 84.
        const int frame = 2 * pane->frameWidth() + 2 * pane->margin();
        pane->setFixedWidth(QFontMetrics(pane->font()).horizontalAdvance(text) + frame + 2);
        pane->setVisible(!text.isEmpty());
    }
}

// Pane 0 is not fitted to its text, as a fixed width would take away its stretch; the other two
// are.
void CMainFrame::UpdateStatusPanes()
{
    RunGuarded([&] { SetPaneText(0, GetPersonPaneText(), false); });
    SetPaneText(1, GetZoomPaneText(), true);
    SetPaneText(2, GetCountPaneText(), true);
}

// done hides the bar whatever percent says. A negative percent sets the range 0 to 0, which Qt
// shows as a busy bar without a measure; other values count from 0 to 100.
void CMainFrame::ShowProgress(int percent, bool done)
{
    if (done) {
        m_pProgress->hide();
        return;
    }
    if (percent < 0) {
        m_pProgress->setRange(0, 0);
    } else {
        m_pProgress->setRange(0, 100);
        m_pProgress->setValue(percent);
    }
    m_pProgress->show();
    // The caller has not returned to the event loop, so the bar is painted by processing events
    // here. User input is held back, so that no key or click starts a command in the middle of the
    // work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CMainFrame::UpdateCommandStates()
{
    m_pActions->UpdateAll(true);
    UpdateRecentFileMenu();
}

void CMainFrame::OnIdle()
{
    if (!isVisible())
        return;
    UpdateStatusPanes();
    const bool busy = g_bJobRunning.load();
    // m_bWaitCursor remembers what was last applied, so the cursor changes only when a job starts
    // or ends and not at each idle call.
    if (busy == m_bWaitCursor)
        return;
    m_bWaitCursor = busy;
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A false answer stops the close before the placement is stored or other windows are closed,
    // so work goes on as before.
    if (m_pDoc && !m_pDoc->SaveModified()) {
        event->ignore();
        return;
    }
    SavePlacement();
    // The search window, the almanac window, the calculator and any popup
    // go with the main window, so that the program ends with it.
    Platform::CloseOtherWindows(this);
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag with URLs is accepted; whether one is a local file is tested only in
    // OpenDroppedFiles, so a dropped web address is taken and then passed over.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    OpenDroppedFiles(event->mimeData()->urls());
}

// Hands over the local files one at a time, in the order of the list. Without a drop handler
// nothing happens.
void CMainFrame::OpenDroppedFiles(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls) {
        if (url.isLocalFile() && m_dropHandler)
            m_dropHandler(url.toLocalFile());
    }
}

} // namespace Tolvhus
