#include "diagrams/TabPageAncestors.h"

#include "app/DiagramSettings.h"
#include "app/Doc.h"
#include "app/AppIds.h"
#include "app/MainFrame.h"
#include "diagrams/DiagramAncestors.h"
#include "foundation/Exception.h"
#include "platform/Command.h"
#include "platform/ResourceScript.h"

#include <QKeyEvent>
#include <QResizeEvent>

namespace Tolvhus {

namespace {

bool IsRebuildHint(int32_t kind)
{
    switch (kind) {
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

} // namespace

CTabPageAncestors::CTabPageAncestors(QWidget* parent) : CTabPage(parent)
{
    m_pDiagram = new CDiagramAncestors(this);
    m_pDiagram->setGeometry(rect());
    m_pDiagram->installEventFilter(this);
}

CTabPageAncestors::~CTabPageAncestors() = default;

// The page's keys come first while the diagram has the focus; their
// commands take the main window's route (the tab view hands the page
// commands back to this page).
bool CTabPageAncestors::event(QEvent* event)
{
    return CTabPage::event(event);
}

bool CTabPageAncestors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pDiagram && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (TranslatePageKey(key->key(), key->modifiers()))
            return true;
    }
    return CTabPage::eventFilter(watched, event);
}

bool CTabPageAncestors::TranslatePageKey(int key, Qt::KeyboardModifiers modifiers)
{
    const Platform::CAcceleratorTable* table = Platform::CResourceScripts::Instance().FindAccelerators(IDR_PAGE_KEYS);
    if (!table)
        return false;
    const bool control = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool alt = modifiers & Qt::AltModifier;
    for (const Platform::CAccelerator& a : table->m_entries) {
        if (a.m_nKey != key || a.m_bControl != control || a.m_bShift != shift || a.m_bAlt != alt)
            continue;
        if (CMainFrame* frame = qobject_cast<CMainFrame*>(window()))
            frame->GetActions().Execute(a.m_nCommand);
        else
            ExecutePageCommand(a.m_nCommand);
        return true;
    }
    return false;
}

void CTabPageAncestors::ExecutePageCommand(uint32_t id)
{
    switch (id) {
    case ID_ZOOM_IN: OnZoomIn(); break;
    case ID_ZOOM_OUT: OnZoomOut(); break;
    case ID_SHOW_KINSHIP: OnShowKinship(); break;
    case ID_SHOW_EVENTS: OnShowEventsAndNotes(); break;
    case ID_SHOW_PICTURE: OnShowPicture(); break;
    case ID_SHOW_LINKS: OnShowLinks(); break;
    case ID_SHOW_STATISTICS: OnShowStatistics(); break;
    case ID_SHOW_TODO: OnShowToDo(); break;
    default: break;
    }
}

void CTabPageAncestors::resizeEvent(QResizeEvent* event)
{
    CTabPage::resizeEvent(event);
    m_pDiagram->setGeometry(rect());
}

void CTabPageAncestors::hideEvent(QHideEvent* event)
{
    CTabPage::hideEvent(event);
    // A hidden page keeps no layout; switching to it rebuilds.
    m_pDiagram->DeleteBoxesAndLines();
}

void CTabPageAncestors::OnUpdateZoomIn(Platform::CCmdUI* ui)
{
    ui->Enable(GetActivePerson() && uint32_t(g_diagramSettings.m_nFontSize) < kMaxDiagramFontSize);
}

void CTabPageAncestors::OnZoomIn()
{
    m_pDiagram->ZoomIn();
}

void CTabPageAncestors::OnUpdateZoomOut(Platform::CCmdUI* ui)
{
    ui->Enable(GetActivePerson() && uint32_t(g_diagramSettings.m_nFontSize) > kMinDiagramFontSize);
}

void CTabPageAncestors::OnZoomOut()
{
    m_pDiagram->ZoomOut();
}

void CTabPageAncestors::OnUpdateCopy(Platform::CCmdUI* ui)
{
    ui->Enable(false);
}

void CTabPageAncestors::OnUpdateSaveAs(Platform::CCmdUI* ui)
{
    ui->Enable(false);
}

void CTabPageAncestors::OnUpdateShowKinship(Platform::CCmdUI* ui) { m_pDiagram->OnUpdateShowPersonPopup(ui); }
void CTabPageAncestors::OnShowKinship() { m_pDiagram->ShowKinshipPopup(); }
void CTabPageAncestors::OnUpdateShowEventsAndNotes(Platform::CCmdUI* ui) { m_pDiagram->OnUpdateShowEventsAndNotes(ui); }
void CTabPageAncestors::OnShowEventsAndNotes() { m_pDiagram->ShowEventsAndNotesPopup(); }
void CTabPageAncestors::OnUpdateShowPicture(Platform::CCmdUI* ui) { m_pDiagram->OnUpdateShowPicture(ui); }
void CTabPageAncestors::OnShowPicture() { m_pDiagram->ShowPhotosPopup(); }
void CTabPageAncestors::OnUpdateShowLinks(Platform::CCmdUI* ui) { m_pDiagram->OnUpdateShowLinks(ui); }
void CTabPageAncestors::OnShowLinks() { m_pDiagram->ShowLinksPopup(); }
void CTabPageAncestors::OnUpdateShowStatistics(Platform::CCmdUI* ui) { m_pDiagram->OnUpdateShowPersonPopup(ui); }
void CTabPageAncestors::OnShowStatistics() { m_pDiagram->ShowStatisticsPopup(); }
void CTabPageAncestors::OnUpdateShowToDo(Platform::CCmdUI* ui) { m_pDiagram->OnUpdateShowToDo(ui); }
void CTabPageAncestors::OnShowToDo() { m_pDiagram->ShowToDoPopup(); }

void CTabPageAncestors::OnUpdate(CUpdateHint* hint)
{
    try {
        if (!hint || IsRebuildHint(hint->m_nKind))
            m_pDiagram->OnUpdate(hint);
        else if (hint->m_nKind == HintBookmarkToggled)
            m_pDiagram->viewport()->update();
    } catch (const CException& e) {
        e.ReportError();
    }
}

void CTabPageAncestors::OnActivate()
{
    m_pDiagram->Activate();
}

void CTabPageAncestors::OnDeactivate()
{
    m_pDiagram->Deactivate();
}

} // namespace Tolvhus
