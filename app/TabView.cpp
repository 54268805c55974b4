/*
 * Hosts up to four pages as tabs and passes commands, updates, printing and wheel zoom to the
 * visible one. The constructor builds the pages from registered factories, still without tabs; the
 * first OnUpdate calls CreatePages, which builds those whose factory came later and adds the tabs.
 * Tab clicks, tab commands and CreatePages all lead to ShowPage, which sets m_pVisiblePage. A page
 * index is not a tab number, since a page without a factory gets no tab.
 */
#include "app/TabView.h"
#include "app/AppSeams.h"

#include "app/AppIds.h"
#include "app/Application.h"
#include "app/Doc.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/Resources.h"
#include "platform/PlatformIds.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace Tolvhus {

namespace {

// A static inside the function is built on the first call, so pages can be registered during
// static initialisation in any order of files. All views share the array.
std::array<CTabView::PageFactory, CTabView::kPageCount>& Factories()
{
    static std::array<CTabView::PageFactory, CTabView::kPageCount> factories;
    return factories;
}

struct TabInfo {
    const char16_t* text;
    uint32_t icon;
    uint32_t tooltip;
};

// The row number is the page index used by m_pages and Factories. An & marks the shortcut letter,
// such as Alt+N for "A&nor".
const TabInfo kTabs[CTabView::kPageCount] = {
    {u"&Familj   ", IDI_TAB_FAMILY, IDS_TIP_FAMILY},
    {u"A&nor   ", IDI_TAB_ANCESTORS, IDS_TIP_ANCESTORS},
    {u"Ä&ttlingar   ", IDI_TAB_DESCENDANTS, IDS_TIP_DESCENDANTS},
    {u"&Rapporter   ", IDI_TAB_REPORTS, IDS_TIP_REPORTS},
};

} // namespace

// Printing is refused unless a page overrides this; CTabView::OnPreparePrinting then stops before
// the framework's own preparation.
bool CTabPage::OnPreparePrinting(Platform::CPrintInfo*)
{
    return false;
}

void CTabPage::OnBeginPrinting(CDC*, Platform::CPrintInfo*) {}

void CTabPage::OnPrepareDC(CDC*, Platform::CPrintInfo*) {}

void CTabPage::OnPrint(CDC*, Platform::CPrintInfo*) {}

void CTabPage::OnEndPrinting(CDC*, Platform::CPrintInfo*) {}

// This and the next three keep their commands disabled until a page overrides the update method
// together with the command.
void CTabPage::OnUpdateZoomIn(Platform::CCmdUI* ui)
{
    ui->Enable(false);
}

void CTabPage::OnUpdateZoomOut(Platform::CCmdUI* ui)
{
    ui->Enable(false);
}

void CTabPage::OnUpdateCopy(Platform::CCmdUI* ui)
{
    ui->Enable(false);
}

void CTabPage::OnUpdateSaveAs(Platform::CCmdUI* ui)
{
    ui->Enable(false);
}

int32_t CTabPage::OnDragOver(const QMimeData*, uint32_t, const QPoint&)
{
    return DropEffectNone;
}

bool CTabPage::OnDrop(const QMimeData*, int32_t, const QPoint&)
{
    return false;
}

void CTabView::RegisterPage(int index, PageFactory factory)
{
    // An index out of range is ignored, and a second registration replaces the first. Views that
    // already have the page keep it, because MakePage does not refill a slot in use.
    if (index >= 0 && index < kPageCount)
        Factories()[size_t(index)] = std::move(factory);
}

bool IsTabPageRegistered(int index)
{
    return index >= 0 && index < CTabView::kPageCount && bool(Factories()[size_t(index)]);
}

void CTabView::UnregisterPages()
{
    for (auto& factory : Factories())
        factory = nullptr;
}

QString CTabView::GetTabToolTip(int index)
{
    return index >= 0 && index < kPageCount ? LoadResString(kTabs[index].tooltip) : QString();
}

CTabView::CTabView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pTabs = new QTabWidget(this);
    // Without focus on the tabs, a click on one leaves the keyboard to the page.
    m_pTabs->setFocusPolicy(Qt::NoFocus);
    m_pTabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_pTabs);
    connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // QTabWidget reports -1 when its last tab is gone.
        if (tab < 0)
            return;
        for (int i = 0; i < kPageCount; ++i) {
            // The page is found by comparing widgets, as tab numbers close up over missing pages:
            // with only pages 0 and 2, tab 1 is page 2. A page that is already visible is not
            // shown again.
            if (m_pages[size_t(i)] && m_pTabs->widget(tab) == m_pages[size_t(i)] && m_pVisiblePage != m_pages[size_t(i)])
                RunGuarded([&] { ShowPage(i); });
        }
    });

    // The framework's print command and preview, for a page that offers them.
    // A failure of a page is shown once; the job has ended.
    const auto report = [](std::exception_ptr failure) {
        // Rethrowing inside the guard gives a print failure the same handling as any other
        // exception.
        RunGuarded([&] { std::rethrow_exception(failure); });
    };
    MapCommand(Platform::ID_FILE_PRINT, [this, report] {
        if (m_pVisiblePage && m_pVisiblePage->CanPrint())
            Platform::PrintView(this, report);
    });
    MapCommand(Platform::ID_FILE_PRINT_PREVIEW, [this, report] {
        if (m_pVisiblePage && m_pVisiblePage->CanPreview()) {
            CApplication* app = CApplication::Instance();
            Platform::PreviewView(this, app && app->GetPreviewPages() == 2 ? 2 : 1, report);
        }
    });

    ForwardCommand(ID_ZOOM_IN, &CTabPage::OnZoomIn, &CTabPage::OnUpdateZoomIn);
    ForwardCommand(ID_ZOOM_OUT, &CTabPage::OnZoomOut, &CTabPage::OnUpdateZoomOut);
    ForwardCommand(ID_COPY, &CTabPage::OnCopy, &CTabPage::OnUpdateCopy);
    ForwardCommand(ID_SAVE_AS, &CTabPage::OnSaveAs, &CTabPage::OnUpdateSaveAs);
    ForwardCommand(ID_SHOW_KINSHIP, &CTabPage::OnShowKinship, &CTabPage::OnUpdateShowKinship);
    ForwardCommand(ID_SHOW_EVENTS, &CTabPage::OnShowEventsAndNotes, &CTabPage::OnUpdateShowEventsAndNotes);
    ForwardCommand(ID_SHOW_PICTURE, &CTabPage::OnShowPicture, &CTabPage::OnUpdateShowPicture);
    ForwardCommand(ID_SHOW_LINKS, &CTabPage::OnShowLinks, &CTabPage::OnUpdateShowLinks);
    ForwardCommand(ID_SHOW_STATISTICS, &CTabPage::OnShowStatistics, &CTabPage::OnUpdateShowStatistics);
    ForwardCommand(ID_SHOW_TODO, &CTabPage::OnShowToDo, &CTabPage::OnUpdateShowToDo);

    const std::pair<uint32_t, int> tabCommands[] = {
        {ID_TAB_FAMILY, PageFamily},
        {ID_TAB_ANCESTORS, PageAncestors},
        {ID_TAB_DESCENDANTS, PageDescendants},
        {ID_TAB_REPORTS, PageReports},
    };
    for (const auto& [id, page] : tabCommands) {
        // A plain copy, because a lambda cannot capture a structured binding before C++20.
        const int index = page;
        MapCommand(id, [this, index] { RunGuarded([&] { SelectTabOf(index); }); });
        // The page may exist since the constructor, but it can be selected only once CreatePages
        // has given it a tab.
        MapUpdateCommandUI(id, [this, index](Platform::CCmdUI* ui) { ui->Enable(m_bPagesCreated && GetPage(index)); });
    }

    for (int i = 0; i < kPageCount; ++i)
        MakePage(i);
}

CTabView::~CTabView()
{
    // The pages go first, whatever they throw on the way; their tabs going
    // away is no change of page.
    disconnect(m_pTabs, nullptr, this, nullptr);
    // Cleared before the deletions, so that a call arriving meanwhile finds no visible page
    // instead of a deleted one.
    m_pVisiblePage = nullptr;
    for (CTabPage*& page : m_pages) {
        try {
            delete page;
        } catch (...) {
            // A destructor: every page goes, whatever one of them throws.
        }
        page = nullptr;
    }
}

void CTabView::ForwardCommand(uint32_t id, void (CTabPage::*command)(), void (CTabPage::*update)(Platform::CCmdUI*))
{
    // The visible page is looked up when the command arrives, not when it is mapped, so one
    // mapping serves all pages. With no visible page the command does nothing and its user
    // interface is disabled.
    MapCommand(id, [this, command] {
        if (m_pVisiblePage)
            RunGuarded([&] { (m_pVisiblePage->*command)(); });
    });
    MapUpdateCommandUI(id, [this, update](Platform::CCmdUI* ui) {
        if (m_pVisiblePage)
            (m_pVisiblePage->*update)(ui);
        else
            ui->Enable(false);
    });
}

bool CTabView::OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui)
{
    return DispatchOwnCmdMsg(id, code, ui);
}

CTabPage* CTabView::GetPage(int index) const
{
    return index >= 0 && index < kPageCount ? m_pages[size_t(index)] : nullptr;
}

int CTabView::GetTabCount() const
{
    return m_pTabs->count();
}

int CTabView::GetVisiblePageIndex() const
{
    for (int i = 0; i < kPageCount; ++i) {
        if (m_pVisiblePage && m_pages[size_t(i)] == m_pVisiblePage)
            return i;
    }
    return -1;
}

void CTabView::CreatePages()
{
    if (m_bPagesCreated)
        return;
    // Set before the work, so that an update arriving while the pages are being added cannot add
    // them twice.
    m_bPagesCreated = true;
    int first = -1;
    for (int i = 0; i < kPageCount; ++i) {
        CTabPage* page = MakePage(i);
        if (!page)
            continue;
        // Adding the first tab makes it current and would emit currentChanged, showing the page
        // before the other tabs exist. The first page is selected explicitly after the loop.
        const QSignalBlocker block(m_pTabs);
        const int tab = m_pTabs->addTab(page, LoadIconOfClass(kTabs[i].icon, 1), QString::fromUtf16(kTabs[i].text));
        m_pTabs->setTabToolTip(tab, GetTabToolTip(i));
        if (first < 0)
            first = i;
    }
    if (first >= 0)
        SelectTabOf(first);
}

CTabPage* CTabView::MakePage(int index)
{
    // A reference into m_pages, so the assignment below stores the page. If the factory returns
    // null the slot stays empty and the next call tries again.
    CTabPage*& page = m_pages[size_t(index)];
    if (page)
        return page;
    const PageFactory& factory = Factories()[size_t(index)];
    if (!factory)
        return nullptr;
    page = factory(m_pTabs);
    // As a child of the tab widget the page would otherwise appear along with it before it has a
    // tab.
    if (page)
        page->hide();
    return page;
}

void CTabView::SelectTabOf(int index)
{
    CTabPage* page = GetPage(index);
    if (!page)
        return;
    {
        // With the signal blocked, ShowPage runs exactly once through the call below, even when
        // the tab was already current and no signal would come.
        const QSignalBlocker block(m_pTabs);
        m_pTabs->setCurrentWidget(page);
    }
    ShowPage(index);
}

void CTabView::ShowPage(int index)
{
    CTabPage* page = GetPage(index);
    if (!page)
        return;
    if (m_pVisiblePage && m_pVisiblePage != page)
        m_pVisiblePage->hide();
    m_pVisiblePage = page;
    // Hidden pages get no updates from OnUpdate, so the page is brought up to date with the
    // current person before it is shown. The hint lives on the stack and is valid only during the
    // call.
    CUpdateHint hint(HintCurrentPerson, GetActivePerson());
    m_pVisiblePage->OnUpdate(&hint);
    m_pVisiblePage->show();
    m_pVisiblePage->setFocus();
    emit PageShown(index);
}

void CTabView::OnUpdate(Platform::CView*, int32_t, CObject* data)
{
    RunGuarded([&] {
        CreatePages();
        // Data that is no CUpdateHint reaches the page as null. On the first call the page has
        // already been updated by ShowPage and now gets the actual hint too.
        if (m_pVisiblePage)
            m_pVisiblePage->OnUpdate(dynamic_cast<CUpdateHint*>(data));
    });
}

void CTabView::OnActivateView(bool active)
{
    if (!m_pVisiblePage)
        return;
    RunGuarded([&] {
        if (active)
            m_pVisiblePage->OnActivate();
        else
            m_pVisiblePage->OnDeactivate();
    });
}

bool CTabView::OnPreparePrinting(Platform::CPrintInfo* info)
{
    if (!m_pVisiblePage || !info)
        return false;
    // Stays false if the page throws, so the framework's preparation is skipped then as well.
    bool prepared = false;
    RunGuarded([&] { prepared = m_pVisiblePage->OnPreparePrinting(info); });
    return prepared && Platform::DoPreparePrinting(info);
}

void CTabView::OnBeginPrinting(CDC* dc, Platform::CPrintInfo* info)
{
    if (dc && info && m_pVisiblePage)
        m_pVisiblePage->OnBeginPrinting(dc, info);
}

void CTabView::OnPrepareDC(CDC* dc, Platform::CPrintInfo* info)
{
    // While the page count is unknown only the first page prints, unless
    // the page says otherwise.
    if (info)
        info->m_bContinuePrinting = info->m_nMaxPage != 0xFFFF || info->m_nCurPage == 1;
    // Comes after the default so that the page can overwrite it. With m_nMaxPage at 0xFFFF the
    // default is true for page 1 and false for page 2.
    if (dc && info && m_pVisiblePage)
        m_pVisiblePage->OnPrepareDC(dc, info);
}

// An exception from the page goes to the print loop, which shows it and
// aborts the job.
void CTabView::OnPrint(CDC* dc, Platform::CPrintInfo* info)
{
    if (dc && info && m_pVisiblePage)
        m_pVisiblePage->OnPrint(dc, info);
}

void CTabView::OnEndPrinting(CDC* dc, Platform::CPrintInfo* info)
{
    if (dc && info && m_pVisiblePage)
        m_pVisiblePage->OnEndPrinting(dc, info);
}

void CTabView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
        const int delta = event->angleDelta().y();
        // Only the sign counts: -120 and -15 each zoom out one step. A purely horizontal movement
        // has delta 0 and zooms nothing, but is still accepted below.
        if (delta != 0 && m_pVisiblePage) {
            RunGuarded([&] {
                if (delta < 0)
                    m_pVisiblePage->OnZoomOut();
                else
                    m_pVisiblePage->OnZoomIn();
            });
        }
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

} // namespace Tolvhus
