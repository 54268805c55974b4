// The base of the three diagram pages of the tab view: a diagram on
// screen, a second one of the same kind that is laid out only for
// printing (so printing never disturbs the screen), the pages' keys, and
// the page commands and document hints handed to the screen diagram.
#pragma once

#include "app/TabView.h"

#include <memory>

namespace Tolvhus {

class CDiagram;

class CTabPageDiagram : public CTabPage {
    Q_OBJECT
public:
    ~CTabPageDiagram() override;

    CDiagram* GetScreenDiagram() const { return m_pDiagram; }
    CDiagram* GetPrintingDiagram() const { return m_pPrintingDiagram.get(); }
    // Translates a key through the pages' accelerator table; true when it
    // matched.
    bool TranslateKey(int key, Qt::KeyboardModifiers modifiers);

    // Printing on the printing diagram, laid out afresh for every page.
    bool OnPreparePrinting(Platform::CPrintInfo*) override { return true; }
    void OnBeginPrinting(CDC* dc, Platform::CPrintInfo* info) override;
    void OnPrepareDC(CDC* dc, Platform::CPrintInfo* info) override;
    void OnPrint(CDC* dc, Platform::CPrintInfo* info) override;
    void OnUpdateZoomIn(Platform::CCmdUI* ui) override;
    void OnZoomIn() override;
    void OnUpdateZoomOut(Platform::CCmdUI* ui) override;
    void OnZoomOut() override;
    void OnUpdateCopy(Platform::CCmdUI* ui) override;
    void OnCopy() override;
    void OnUpdateSaveAs(Platform::CCmdUI* ui) override;
    void OnSaveAs() override;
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
    // The page takes both diagrams; the screen one becomes its child.
    // rebuildOnTexts: hint 0 (texts changed in place) rebuilds too, else it
    // only draws the diagram again; the wait cursor is shown while a page is
    // printed.
    CTabPageDiagram(QWidget* parent, CDiagram* screen, CDiagram* printing, bool rebuildOnTexts,
                    bool waitCursorWhilePrinting);

    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool IsRebuildHint(int32_t kind) const;
    // A page command run without the main window.
    void ExecutePageCommand(uint32_t id);

    CDiagram* m_pDiagram;
    std::unique_ptr<CDiagram> m_pPrintingDiagram;
    bool m_bRebuildOnTexts;
    bool m_bWaitCursorWhilePrinting;
};

} // namespace Tolvhus
