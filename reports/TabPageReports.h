// The "Rapporter" page of the tab view: the saved reports in a list under a
// small toolbar. It loads every saved report when it is made, makes a
// default report of every installed kind that has none, and hands the tab
// view's printing steps to the selected report.
#pragma once

#include "app/TabView.h"

#include <QPointer>

namespace Tolvhus {

class CDialogToolbar;
class CReport;
class CReportListControl;
class CReportsPageDialog;

class CTabPageReports : public CTabPage {
    Q_OBJECT
public:
    explicit CTabPageReports(QWidget* parent = nullptr);
    ~CTabPageReports() override;

    CReportListControl* GetList() const;
    CDialogToolbar* GetToolbar() const;
    // The command of a key through the page's key table (the first entry
    // that matches), carried out; 0 when no entry matches.
    uint32_t TranslateKey(int key, Qt::KeyboardModifiers modifiers);
    // Runs a command as the toolbar, the menu and the keys do.
    bool RunCommand(uint32_t id);
    // Refreshes the toolbar's buttons from the update handlers.
    void UpdateToolbar();

    bool CanPrint() override;
    bool CanPreview() override;
    bool OnPreparePrinting(Platform::CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, Platform::CPrintInfo* info) override;
    void OnPrepareDC(CDC* dc, Platform::CPrintInfo* info) override;
    void OnPrint(CDC* dc, Platform::CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, Platform::CPrintInfo* info) override;

    void OnUpdateZoomIn(Platform::CCmdUI* ui) override;
    void OnUpdateZoomOut(Platform::CCmdUI* ui) override;
    void OnUpdateCopy(Platform::CCmdUI* ui) override;
    void OnUpdateSaveAs(Platform::CCmdUI* ui) override;
    void OnUpdateShowKinship(Platform::CCmdUI* ui) override;
    void OnShowKinship() override {}
    void OnUpdateShowEventsAndNotes(Platform::CCmdUI* ui) override;
    void OnShowEventsAndNotes() override {}
    void OnUpdateShowPicture(Platform::CCmdUI* ui) override;
    void OnShowPicture() override {}
    void OnUpdateShowLinks(Platform::CCmdUI* ui) override;
    void OnShowLinks() override {}
    void OnUpdateShowStatistics(Platform::CCmdUI* ui) override;
    void OnShowStatistics() override {}
    void OnUpdateShowToDo(Platform::CCmdUI* ui) override;
    void OnShowToDo() override {}
    // The reports ignore the document's hints.
    void OnUpdate(CUpdateHint*) override {}
    void OnActivate() override {}
    void OnDeactivate() override {}

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // A command the page does not handle goes on to the tab view and the
    // main window.
    bool PassOn(uint32_t id);
    bool Prepare();

    CReportsPageDialog* m_pDialog = nullptr;
    // The report of the print run in progress.
    CReport* m_pPrinting = nullptr;
};

} // namespace Tolvhus
