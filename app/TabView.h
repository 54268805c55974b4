// The right-hand pane of the main window: a tab control whose pages (the
// family, ancestor and descendant diagrams and the reports) show one at a
// time. The view passes the document's hints to the visible page only and
// forwards to it everything that depends on what is shown: zoom, copy, save
// as, printing and the person popups.
//
// The pages belong to later parts of the program: their installers register
// a factory for each tab index (CTabView::RegisterPage) before the main
// window is made. The view makes the registered pages when it is made and
// gives them their tabs when it first updates. A tab exists only for a page
// that exists.
#pragma once

#include "platform/Document.h"
#include "platform/Print.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QMimeData;
class QPoint;
class QTabWidget;

namespace Tolvhus {

class CUpdateHint;

class CDC;
namespace Platform {
struct CPrintInfo;
} // namespace Platform

// The base of the tab pages. A page implements what it shows: its answer to
// the document's hints and activation and the six person popups. Zoom, copy,
// save as, printing and drag and drop have do-nothing defaults (their
// commands disabled, printing refused, no drop accepted) for a page that
// does not offer them.
class CTabPage : public QWidget, public Platform::CCmdTarget {
    Q_OBJECT
public:
    explicit CTabPage(QWidget* parent = nullptr) : QWidget(parent) {}

    // Printing: the tab view's print loop reaches the visible page. Before
    // the print dialog the page may set the printer's orientation; false
    // refuses printing (the default: a page prints only when it says so).
    virtual bool CanPrint() { return true; }
    virtual bool CanPreview() { return true; }
    virtual bool OnPreparePrinting(Platform::CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, Platform::CPrintInfo* info);
    virtual void OnPrepareDC(CDC* dc, Platform::CPrintInfo* info);
    virtual void OnPrint(CDC* dc, Platform::CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, Platform::CPrintInfo* info);

    // Zoom, copy and save as.
    virtual void OnUpdateZoomIn(Platform::CCmdUI* ui);
    virtual void OnZoomIn() {}
    virtual void OnUpdateZoomOut(Platform::CCmdUI* ui);
    virtual void OnZoomOut() {}
    virtual void OnUpdateCopy(Platform::CCmdUI* ui);
    virtual void OnCopy() {}
    virtual void OnUpdateSaveAs(Platform::CCmdUI* ui);
    virtual void OnSaveAs() {}

    // The person popups.
    virtual void OnUpdateShowKinship(Platform::CCmdUI* ui) = 0;
    virtual void OnShowKinship() = 0;
    virtual void OnUpdateShowEventsAndNotes(Platform::CCmdUI* ui) = 0;
    virtual void OnShowEventsAndNotes() = 0;
    virtual void OnUpdateShowPicture(Platform::CCmdUI* ui) = 0;
    virtual void OnShowPicture() = 0;
    virtual void OnUpdateShowLinks(Platform::CCmdUI* ui) = 0;
    virtual void OnShowLinks() = 0;
    virtual void OnUpdateShowStatistics(Platform::CCmdUI* ui) = 0;
    virtual void OnShowStatistics() = 0;
    virtual void OnUpdateShowToDo(Platform::CCmdUI* ui) = 0;
    virtual void OnShowToDo() = 0;

    // A document hint for the visible page (null: everything changed).
    virtual void OnUpdate(CUpdateHint* hint) = 0;
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;

    // Drag and drop over the page: the drop effect, and whether a drop was
    // taken. The default takes nothing.
    enum : int32_t { DropEffectNone = 0, DropEffectCopy = 1, DropEffectMove = 2, DropEffectLink = 4 };
    virtual int32_t OnDragOver(const QMimeData* data, uint32_t keyState, const QPoint& point);
    virtual bool OnDrop(const QMimeData* data, int32_t dropEffect, const QPoint& point);
};

class CTabView : public QWidget, public Platform::CView, public Platform::CPrintableView {
    Q_OBJECT
public:
    enum : int { kPageCount = 4, PageFamily = 0, PageAncestors = 1, PageDescendants = 2, PageReports = 3 };

    // A later part of the program registers the page of a tab index.
    using PageFactory = std::function<CTabPage*(QWidget* parent)>;
    static void RegisterPage(int index, PageFactory factory);
    static void UnregisterPages();

    explicit CTabView(QWidget* parent = nullptr);
    ~CTabView() override;

    void OnUpdate(Platform::CView* sender, int32_t hint, CObject* data) override;
    bool OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui) override;

    // Gives the registered pages their tabs once (a page registered after
    // the view was made is made here).
    void CreatePages();
    // Shows page i (0 family, 1 ancestors, 2 descendants, 3 reports); an
    // index without a page leaves the visible page as it is.
    void ShowPage(int index);
    CTabPage* GetVisiblePage() const { return m_pVisiblePage; }
    int GetVisiblePageIndex() const;
    CTabPage* GetPage(int index) const;
    int GetTabCount() const;
    // The tooltip of the tab of page i.
    static QString GetTabToolTip(int index);

    // The tab view became or stopped being the active view.
    void OnActivateView(bool active);

    // Printing of the visible page (File > Print and the print preview run
    // these through the print loop): refused without a visible page or print
    // information; the steps reach the page with context and information.
    bool OnPreparePrinting(Platform::CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, Platform::CPrintInfo* info) override;
    void OnPrepareDC(CDC* dc, Platform::CPrintInfo* info) override;
    void OnPrint(CDC* dc, Platform::CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, Platform::CPrintInfo* info) override;

signals:
    // A page became visible; the frame greys its diagram menu for reports.
    void PageShown(int index);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void ForwardCommand(uint32_t id, void (CTabPage::*command)(), void (CTabPage::*update)(Platform::CCmdUI*));
    void SelectTabOf(int index);
    // The page of a tab index, made by its factory when there is none yet.
    CTabPage* MakePage(int index);

    QTabWidget* m_pTabs = nullptr;
    std::array<CTabPage*, kPageCount> m_pages{};
    CTabPage* m_pVisiblePage = nullptr;
    bool m_bPagesCreated = false;
};

} // namespace Tolvhus
