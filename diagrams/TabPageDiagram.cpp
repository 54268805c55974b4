/*
 * Passes commands, hints and activation from a tab page to its screen diagram, and print calls to
 * a second diagram. A key is first turned into a command through the accelerator table, then run
 * by the main window or, without one, by ExecutePageCommand. Hints take one of three ways in
 * OnUpdate: they rebuild the diagram, only repaint it, or are ignored. The screen diagram's boxes
 * are deleted when the page is hidden, while the printing diagram is laid out again in each
 * OnPrint call.
 */
#include "diagrams/TabPageDiagram.h"

#include "app/AppIds.h"
#include "app/DiagramSettings.h"
#include "app/Doc.h"
#include "app/MainFrame.h"
#include "diagrams/Diagram.h"
#include "diagrams/DiagramIds.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/WaitCursor.h"
#include "platform/Command.h"
#include "platform/ResourceScript.h"

#include <QResizeEvent>

#include <optional>

namespace Tolvhus {

// Both diagrams must be non-null and made with new, since the page becomes their owner in two
// ways: Qt deletes the screen diagram as a child widget, and the unique_ptr deletes the printing
// one, which is given no parent here.
CTabPageDiagram::CTabPageDiagram(QWidget* parent, CDiagram* screen, CDiagram* printing, bool rebuildOnTexts,
                                 bool waitCursorWhilePrinting)
    : CTabPage(parent), m_pDiagram(screen), m_pPrintingDiagram(printing), m_bRebuildOnTexts(rebuildOnTexts),
      m_bWaitCursorWhilePrinting(waitCursorWhilePrinting)
{
    m_pDiagram->setParent(this);
    m_pDiagram->setGeometry(rect());
    // The page's keys come first wherever in the page the focus is (on the
    // page itself, as the tab view leaves it, or on the diagram).
    Platform::SetKeyScope(this, [this](int key, Qt::KeyboardModifiers modifiers) { return TranslateKey(key, modifiers); });
}

CTabPageDiagram::~CTabPageDiagram() = default;

// The keys' commands take the main window's route (the tab view hands the
// page commands back to this page).
bool CTabPageDiagram::TranslateKey(int key, Qt::KeyboardModifiers modifiers)
{
    const Platform::CAcceleratorTable* table = Platform::CResourceScripts::Instance().FindAccelerators(IDR_DIAGRAM_KEYS);
    if (!table)
        return false;
    // Command 0 stands for no match, and the key is then reported as not used.
    const uint32_t command = Platform::FindAccelerator(table->m_entries, key, modifiers);
    if (command == 0)
        return false;
    // The cast gives null when the page's top-level window is not the main frame; the page then
    // runs the command itself.
    if (CMainFrame* frame = qobject_cast<CMainFrame*>(window()))
        frame->GetActions().Execute(command);
    else
        ExecutePageCommand(command);
    return true;
}

void CTabPageDiagram::ExecutePageCommand(uint32_t id)
{
    switch (id) {
    case ID_ZOOM_IN: OnZoomIn(); break;
    case ID_ZOOM_OUT: OnZoomOut(); break;
    case ID_COPY: OnCopy(); break;
    case ID_SHOW_KINSHIP: OnShowKinship(); break;
    case ID_SHOW_EVENTS: OnShowEventsAndNotes(); break;
    case ID_SHOW_PICTURE: OnShowPicture(); break;
    case ID_SHOW_LINKS: OnShowLinks(); break;
    case ID_SHOW_STATISTICS: OnShowStatistics(); break;
    case ID_SHOW_TODO: OnShowToDo(); break;
    default: break;
    }
}

void CTabPageDiagram::resizeEvent(QResizeEvent* event)
{
    CTabPage::resizeEvent(event);
    // The diagram fills the whole page. No layout manager does this, so the constructor and each
    // resize set it by hand.
    m_pDiagram->setGeometry(rect());
}

void CTabPageDiagram::hideEvent(QHideEvent* event)
{
    CTabPage::hideEvent(event);
    // A hidden page keeps no layout; switching to it rebuilds.
    m_pDiagram->DeleteBoxesAndLines();
}

void CTabPageDiagram::OnBeginPrinting(CDC* dc, Platform::CPrintInfo* info)
{
    m_pPrintingDiagram->OnBeginPrinting(dc, info);
}

void CTabPageDiagram::OnPrepareDC(CDC* dc, Platform::CPrintInfo* info)
{
    m_pPrintingDiagram->OnPrepareDC(dc, info);
}

void CTabPageDiagram::OnPrint(CDC* dc, Platform::CPrintInfo* info)
{
    // The optional makes the cursor depend on the flag while keeping it alive to the end of the
    // function, so that it covers both the layout and the printing.
    std::optional<CWaitCursor> wait;
    if (m_bWaitCursorWhilePrinting)
        wait.emplace();
    // Laid out afresh for every page, so the page's shift never adds up.
    m_pPrintingDiagram->LayoutForPrinter(dc);
    m_pPrintingDiagram->OnPrint(dc, info);
}

void CTabPageDiagram::OnUpdateZoomIn(Platform::CCmdUI* ui)
{
    // The size comes from the shared g_diagramSettings, not from this page's diagram. The
    // comparison is strict, so the command is off once the size has reached the maximum.
    ui->Enable(GetActivePerson() && uint32_t(g_diagramSettings.m_nFontSize) < kMaxDiagramFontSize);
}

void CTabPageDiagram::OnZoomIn()
{
    m_pDiagram->ZoomIn();
}

void CTabPageDiagram::OnUpdateZoomOut(Platform::CCmdUI* ui)
{
    // The mirror of zooming in: off at the minimum size itself, and off without an active person.
    ui->Enable(GetActivePerson() && uint32_t(g_diagramSettings.m_nFontSize) > kMinDiagramFontSize);
}

void CTabPageDiagram::OnZoomOut()
{
    m_pDiagram->ZoomOut();
}

void CTabPageDiagram::OnUpdateCopy(Platform::CCmdUI* ui)
{
    ui->Enable(GetActivePerson() != nullptr);
}

void CTabPageDiagram::OnCopy()
{
    m_pDiagram->Copy();
}

void CTabPageDiagram::OnUpdateSaveAs(Platform::CCmdUI* ui)
{
    ui->Enable(GetActivePerson() != nullptr);
}

void CTabPageDiagram::OnSaveAs()
{
    m_pDiagram->SaveAs();
}

void CTabPageDiagram::OnUpdateShowKinship(Platform::CCmdUI* ui) { m_pDiagram->OnUpdateShowPersonPopup(ui); }
void CTabPageDiagram::OnShowKinship() { m_pDiagram->ShowKinshipPopup(); }
void CTabPageDiagram::OnUpdateShowEventsAndNotes(Platform::CCmdUI* ui) { m_pDiagram->OnUpdateShowEventsAndNotes(ui); }
void CTabPageDiagram::OnShowEventsAndNotes() { m_pDiagram->ShowEventsAndNotesPopup(); }
void CTabPageDiagram::OnUpdateShowPicture(Platform::CCmdUI* ui) { m_pDiagram->OnUpdateShowPicture(ui); }
void CTabPageDiagram::OnShowPicture() { m_pDiagram->ShowPhotosPopup(); }
void CTabPageDiagram::OnUpdateShowLinks(Platform::CCmdUI* ui) { m_pDiagram->OnUpdateShowLinks(ui); }
void CTabPageDiagram::OnShowLinks() { m_pDiagram->ShowLinksPopup(); }
// Uses the same test as the kinship command, so a change to OnUpdateShowPersonPopup affects both.
void CTabPageDiagram::OnUpdateShowStatistics(Platform::CCmdUI* ui) { m_pDiagram->OnUpdateShowPersonPopup(ui); }
void CTabPageDiagram::OnShowStatistics() { m_pDiagram->ShowStatisticsPopup(); }
void CTabPageDiagram::OnUpdateShowToDo(Platform::CCmdUI* ui) { m_pDiagram->OnUpdateShowToDo(ui); }
void CTabPageDiagram::OnShowToDo() { m_pDiagram->ShowToDoPopup(); }

// Sorts out the hints that need a new layout. A kind not listed here does not rebuild, so a new
// hint that changes what the diagram contains has to be added.
bool CTabPageDiagram::IsRebuildHint(int32_t kind) const
{
    switch (kind) {
    case HintTextsChanged:
        return m_bRebuildOnTexts;
    case HintAll:
    case HintCurrentPerson:
    case HintPersonCreated:
    case HintFamilyMemberCreated:
    case HintPersonEdited:
    case HintPersonDeleted:
        return true;
    default:
        return false;
    }
}

// Texts changed in place (archive maintenance, or the settings as they were
// put back by a cancelled settings sheet) draw the diagram again where they
// do not rebuild it, so that nothing drawn with other values stays.
void CTabPageDiagram::OnUpdate(CUpdateHint* hint)
{
    RunGuarded([&] {
        // A null hint counts as a rebuild and is passed on as null. HintTextsChanged gets to the
        // second branch only on pages made with rebuildOnTexts false; there, as for a toggled
        // bookmark, the boxes stay and only the viewport is painted again.
        if (!hint || IsRebuildHint(hint->m_nKind))
            m_pDiagram->OnUpdate(hint);
        else if (hint->m_nKind == HintBookmarkToggled || hint->m_nKind == HintTextsChanged)
            m_pDiagram->viewport()->update();
    });
}

void CTabPageDiagram::OnActivate()
{
    m_pDiagram->Activate();
}

void CTabPageDiagram::OnDeactivate()
{
    m_pDiagram->Deactivate();
}

} // namespace Tolvhus
