// The ancestors page of the tab view: the ancestor diagram on screen, a
// second one for printing, the page's keys, and the page commands and
// document hints handed to the diagram.
#pragma once

#include "app/TabView.h"

namespace Tolvhus {

class CDiagramAncestors;

class CTabPageAncestors : public CTabPage {
    Q_OBJECT
public:
    enum : uint32_t { IDD_PAGE = 136, IDR_PAGE_KEYS = 554 };

    explicit CTabPageAncestors(QWidget* parent = nullptr);
    // Translates a key through the page's accelerator table; true when it
    // matched (public for the tests).
    bool TranslateKey(int key, Qt::KeyboardModifiers modifiers) { return TranslatePageKey(key, modifiers); }
    ~CTabPageAncestors() override;

    CDiagramAncestors* GetDiagram() const { return m_pDiagram; }

    void OnUpdateZoomIn(Platform::CCmdUI* ui) override;
    void OnZoomIn() override;
    void OnUpdateZoomOut(Platform::CCmdUI* ui) override;
    void OnZoomOut() override;
    // Copy and save as come with the diagram output: disabled until then.
    void OnUpdateCopy(Platform::CCmdUI* ui) override;
    void OnCopy() override {}
    void OnUpdateSaveAs(Platform::CCmdUI* ui) override;
    void OnSaveAs() override {}
    bool CanPrint() override { return false; }
    bool CanPreview() override { return false; }
    void OnUpdateShowKinship(Platform::CCmdUI* ui) override;
    void OnShowKinship() override;
    void OnUpdateShowEventsAndNotes(Platform::CCmdUI* ui) override;
    void OnShowEventsAndNotes() override;
    void OnUpdateShowPicture(Platform::CCmdUI* ui) override;
    void OnShowPicture() override;
    void OnUpdateShowLinks(Platform::CCmdUI* ui) override;
    void OnShowLinks() override;
    void OnUpdateShowStatistics(Platform::CCmdUI* ui) override;
    void OnShowStatistics() override;
    void OnUpdateShowToDo(Platform::CCmdUI* ui) override;
    void OnShowToDo() override;
    void OnUpdate(CUpdateHint* hint) override;
    void OnActivate() override;
    void OnDeactivate() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Translates a key through the page's accelerator table; true when it
    // matched.
    bool TranslatePageKey(int key, Qt::KeyboardModifiers modifiers);
    // A page command run without the main window.
    void ExecutePageCommand(uint32_t id);

    CDiagramAncestors* m_pDiagram = nullptr;
};

} // namespace Tolvhus
