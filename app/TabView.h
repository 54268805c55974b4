// The right-hand pane of the main window: a tab control whose pages (the
// family, ancestor and descendant diagrams and the reports) show one at a
// time. The view passes the document's hints to the visible page only and
// forwards to it everything that depends on what is shown: zoom, copy, save
// as, printing and the person popups.
//
// The pages belong to later parts of the program; each registers a factory
// for its tab index, and the view creates the pages that are registered when
// it first updates. A tab exists only for a page that exists.
#pragma once

#include "platform/Document.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QTabWidget;

namespace Tolvhus {

class CUpdateHint;

// The base of the tab pages.
class CTabPage : public QWidget, public Platform::CCmdTarget {
    Q_OBJECT
public:
    explicit CTabPage(QWidget* parent = nullptr) : QWidget(parent) {}

    virtual bool CanPrint() { return true; }
    virtual bool CanPreview() { return true; }
    virtual void OnUpdateZoomIn(Platform::CCmdUI* ui) = 0;
    virtual void OnZoomIn() = 0;
    virtual void OnUpdateZoomOut(Platform::CCmdUI* ui) = 0;
    virtual void OnZoomOut() = 0;
    virtual void OnUpdateCopy(Platform::CCmdUI* ui) = 0;
    virtual void OnCopy() = 0;
    virtual void OnUpdateSaveAs(Platform::CCmdUI* ui) = 0;
    virtual void OnSaveAs() = 0;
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
};

class CTabView : public QWidget, public Platform::CView {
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

    // Makes the registered pages and their tabs once.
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

signals:
    // A page became visible; the frame greys its diagram menu for reports.
    void PageShown(int index);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void ForwardCommand(uint32_t id, void (CTabPage::*command)(), void (CTabPage::*update)(Platform::CCmdUI*));
    void SelectTabOf(int index);

    QTabWidget* m_pTabs = nullptr;
    std::array<CTabPage*, kPageCount> m_pages{};
    CTabPage* m_pVisiblePage = nullptr;
    bool m_bPagesCreated = false;
};

} // namespace Tolvhus
