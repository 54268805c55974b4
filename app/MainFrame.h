// The main window: the menu bar, the main toolbar, the three-pane status bar
// and a splitter with the catalog on the left and the tab view on the right.
// It restores and saves its placement and the catalog's width, offers a
// full-screen mode, shows the wait cursor while a background job runs and
// routes print commands to the tab view first.
#pragma once

#include "platform/Command.h"

#include <QMainWindow>
#include <QRect>

#include <cstdint>
#include <functional>

class QAction;
class QLabel;
class QProgressBar;
class QMenu;
class QUrl;

namespace Tolvhus {

class CAdvancedToolbar;
class CCatalogView;
class CDoc;
class CFlatSplitterWnd;
class CMainFrame;
class CTabView;

// The frame's command route: print and print preview go to the tab view
// first, then the usual route (active view, document, frame, application).
class CMainFrameRoute : public Platform::CFrameCommandRoute {
public:
    explicit CMainFrameRoute(CMainFrame* frame) : m_pFrame(frame) {}
    bool OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui) override;

private:
    CMainFrame* m_pFrame;
};

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // The toolbar: commands and their normal and disabled icons and tooltips.
    static const QList<uint32_t>& ToolbarCommands();

    // A stored placement kept inside a work area: a window passing the right
    // (bottom) edge moves left (up); one then left of (above) the area starts
    // at its edge and, when still too wide (high), gets the area's width
    // (height).
    static QRect ClampToWorkArea(const QRect& placement, const QRect& workArea);

    // The frame of the document; `application` ends the command route.
    CMainFrame(CDoc* doc, Platform::CCmdTarget* application, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CDoc* GetDocument() const { return m_pDoc; }
    CCatalogView* GetCatalogView() const { return m_pCatalogView; }
    CTabView* GetTabView() const { return m_pTabView; }
    CFlatSplitterWnd* GetSplitter() const { return m_pSplitter; }
    CAdvancedToolbar* GetToolbar() const { return m_pToolbar; }
    Platform::CCommandActions& GetActions() { return *m_pActions; }
    CMainFrameRoute& GetRoute() { return m_route; }
    QMenu* GetTopMenu(int index) const;
    // The submenu that holds the history entries (Person > Gå till).
    QMenu* GetHistoryMenu() const { return m_pHistoryMenu; }

    // The window placement from the program settings (not maximized).
    void RestorePlacement();
    // The placement and the catalog width into the settings.
    void SavePlacement();

    // The active view: the catalog or the tab view.
    Platform::CCmdTarget* GetActiveView() const { return m_route.GetActiveView(); }
    void SetActiveView(Platform::CCmdTarget* view);
    void OnSwitchPane();

    void OnToggleFullScreen();
    bool IsFullScreen() const { return m_bFullScreen; }
    QRect GetFullScreenArea() const { return m_fullScreenArea; }

    void OnNewFamilyMemberMenu();
    // The almanac window and the calendar calculator: hidden when visible,
    // else shown; the system information dialog. Disabled while their
    // layers are not installed.
    void OnToggleCalendar();
    void OnToggleCalculator();
    // The frame's commands and those of its panes, as entries of the command table.
    void RegisterCommands();

    // The window title: the document's frame title ("Ovrelund - <title>").
    void UpdateFrameTitle();

    // Status panes.
    QString GetPersonPaneText() const;
    QString GetZoomPaneText() const;
    QString GetCountPaneText() const;
    QLabel* GetPane(int index) const;
    void UpdateStatusPanes();

    // Dropped files are opened by this handler (the application's open).
    void SetFileDropHandler(std::function<void(const QString&)> handler) { m_dropHandler = std::move(handler); }
    // Opens each local file of a drop, one after another.
    void OpenDroppedFiles(const QList<QUrl>& urls);

    // A long open or save: the progress in the status bar (a busy bar for
    // -1), hidden when done; the windows repaint meanwhile, the user's input
    // waits.
    void ShowProgress(int percent, bool done);
    QProgressBar* GetProgressBar() const { return m_pProgress; }

    // Refreshes every toolbar button and menu item from the route.
    void UpdateCommandStates();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateMenus();
    void CreateToolbar();
    void CreateStatusBar();
    void CreateClient();
    void UpdateRecentFileMenu();
    void UpdateHistoryMenu();
    QMenu* FindMenuOf(QAction* action) const;
    void OnFocusChanged(QWidget* now);
    void OnIdle();
    void SetPaneText(int index, const QString& text, bool fitWidth);
    void RestoreColumnWidths();

    CDoc* m_pDoc;
    CMainFrameRoute m_route;
    Platform::CCommandActions* m_pActions = nullptr;
    CAdvancedToolbar* m_pToolbar = nullptr;
    CFlatSplitterWnd* m_pSplitter = nullptr;
    CCatalogView* m_pCatalogView = nullptr;
    CTabView* m_pTabView = nullptr;
    QLabel* m_panes[3] = {};
    QProgressBar* m_pProgress = nullptr;
    QMenu* m_pFileMenu = nullptr;
    QMenu* m_pHistoryMenu = nullptr;
    bool m_bFullScreen = false;
    QRect m_fullScreenArea;
    QRect m_savedGeometry;
    bool m_bSavedMaximized = false;
    QList<int> m_savedColumnWidths;
    bool m_bToolbarInMenuBar = false;
    bool m_bPlacementSaved = false;
    bool m_bWaitCursor = false;
    std::function<void(const QString&)> m_dropHandler;
};

} // namespace Tolvhus
