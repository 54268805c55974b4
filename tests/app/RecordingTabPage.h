// A tab page for the tests: it records the hints and commands that reach it.
#pragma once

#include "app/Doc.h"
#include "app/TabView.h"

#include <QList>

namespace MainWindowTest {

using Tolvhus::CPerson;
using Tolvhus::CTabPage;
using Tolvhus::CUpdateHint;
using Tolvhus::Platform::CCmdUI;

// A page that records what reaches it.
class CRecordingPage : public CTabPage {
public:
    explicit CRecordingPage(QWidget* parent) : CTabPage(parent) {}
    // Follows m_bCanZoom, so a test can switch the command off while the page stays visible.
    void OnUpdateZoomIn(CCmdUI* ui) override { ui->Enable(m_bCanZoom); }
    void OnZoomIn() override { ++m_nZoomIn; }
    void OnUpdateZoomOut(CCmdUI* ui) override { ui->Enable(true); }
    void OnZoomOut() override { ++m_nZoomOut; }
    // The commands from here to OnShowToDo are offered but do nothing: tests can see that they are
    // enabled, while running one leaves no trace.
    void OnUpdateCopy(CCmdUI* ui) override { ui->Enable(true); }
    void OnCopy() override {}
    void OnUpdateSaveAs(CCmdUI* ui) override { ui->Enable(true); }
    void OnSaveAs() override {}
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
    void OnUpdate(CUpdateHint* hint) override
    {
        // A call without a hint is recorded as -1, so a plain update still takes its place in the
        // order. A person hint followed by a plain update gives {HintCurrentPerson, -1}.
        m_hints << (hint ? hint->m_nKind : -1);
        // Overwritten by each update; one without a hint resets it to null.
        m_pLastPerson = hint ? hint->m_pData : nullptr;
    }
    void OnActivate() override { ++m_nActivated; }
    void OnDeactivate() override { ++m_nDeactivated; }

    // Hint kinds in order of arrival, never cleared by the page itself.
    QList<int> m_hints;
    // Borrowed from the last hint, not owned.
    CPerson* m_pLastPerson = nullptr;
    bool m_bCanZoom = true;
    int m_nZoomIn = 0;
    int m_nZoomOut = 0;
    int m_nActivated = 0;
    int m_nDeactivated = 0;
};

} // namespace MainWindowTest
