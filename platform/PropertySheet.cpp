/*
 * Runs tabbed property sheets and wizards on Qt widgets: a sheet lays out a tab bar, a page area
 * and a row of buttons, and shows one page at a time. Pages are added first and get their controls
 * late, when SetActivePage first turns to them. Tabs, wizard buttons and a failed apply change the
 * page through SetActivePage, where the page being left may refuse, and then the new one. The page
 * list, m_nActive and the tab bar share one numbering, and m_bSwitching marks moves of the bar
 * that the sheet makes itself. Either side may be destroyed first, since each destructor cuts the
 * link.
 */
#include "platform/PropertySheet.h"

#include "platform/DataExchange.h"
#include "platform/ResourceScript.h"

#include <QAbstractButton>
#include <QFrame>
#include <QCoreApplication>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include <algorithm>

namespace Tolvhus::Platform {

namespace {

// The tab control of a sheet: the tab bar above a frame in which the pages lie.
class CSheetTabControl : public QWidget {
public:
    explicit CSheetTabControl(QWidget* parent) : QWidget(parent), m_pBar(new QTabBar(this))
    {
        m_pBar->setDrawBase(false);
        m_pBar->setExpanding(false);
    }
    QTabBar* Bar() const { return m_pBar; }
    // Asks isHidden, not isVisible: a bar whose sheet is not on screen yet is not visible but
    // still needs its room in the layout. A wizard hides the bar explicitly and gets 0.
    int BarHeight() const { return m_pBar->isHidden() ? 0 : m_pBar->sizeHint().height(); }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        m_pBar->setGeometry(0, 0, width(), m_pBar->sizeHint().height());
    }
    void paintEvent(QPaintEvent*) override
    {
        if (m_pBar->isHidden())
            return;
        QPainter p(this);
        QStyleOptionTabWidgetFrame opt;
        opt.initFrom(this);
        // The frame starts one pixel above the bar's lower edge, so that the tabs overlap its top
        // line. With a bar of 24 in a control 200 high it runs from y 23 for 177 pixels, down to
        // the control's edge.
        opt.rect = QRect(0, BarHeight() - 1, width(), height() - BarHeight() + 1);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
    }

private:
    QTabBar* m_pBar;
};

constexpr int kPageInset = 4; // pixels between the tab frame and the page

} // namespace

// ---------------------------------------------------------------- pages

CPropertyPage::CPropertyPage(uint32_t templateId, uint32_t captionId)
    : m_nTemplateId(templateId), m_nCaptionId(captionId)
{
    hide();
}

CPropertyPage::~CPropertyPage()
{
    // A page that goes before its sheet leaves it, so that the sheet never
    // reaches a page that is gone.
    if (m_pSheet)
        m_pSheet->RemovePage(this);
}

const CDialogTemplate* CPropertyPage::FindTemplate() const
{
    // A template of the page's own goes before the one looked up by id. The callers take null as a
    // page without a template.
    return m_bOwnTemplate ? &m_ownTemplate : CResourceScripts::Instance().FindDialog(m_nTemplateId);
}

QString CPropertyPage::GetCaption() const
{
    if (m_nCaptionId)
        return CResourceScripts::Instance().GetString(m_nCaptionId);
    const CDialogTemplate* tmpl = FindTemplate();
    return tmpl ? tmpl->m_caption : QString();
}

void CPropertyPage::SetModified(bool changed)
{
    m_bModified = changed;
    // The sheet looks through its pages again rather than taking this flag, because another page
    // may still be modified. A page outside a sheet just keeps the flag.
    if (m_pSheet)
        m_pSheet->OnPageModified();
}

bool CPropertyPage::UpdateData(bool saveAndValidate)
{
    return RunDataExchange(this, saveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

bool CPropertyPage::OnInitDialog()
{
    UpdateData(false);
    return true;
}

bool CPropertyPage::OnKillActive()
{
    // The result decides whether the page may be left: false makes SetActivePage and ApplyAll stop
    // with this page still active.
    return UpdateData(true);
}

bool CPropertyPage::SendCommand(uint32_t id)
{
    return ExecuteCommand(this, id);
}

bool CPropertyPage::CreatePage(CPropertySheet* sheet)
{
    // The controls are built once, on the first activation; a later call leaves the page and its
    // data as they are.
    if (m_bCreated)
        return true;
    m_bCreated = true;
    m_pSheet = sheet;
    setParent(sheet);
    // An explicit hide keeps Qt from showing the page along with the sheet; SetActivePage shows it
    // when its turn comes.
    hide();
    if (const CDialogTemplate* tmpl = FindTemplate()) {
        ControlFactory factory = [this](const CDialogItem& item, QWidget* parent) -> QWidget* {
            // Controls the page makes itself are looked up by item id; nullptr says that it has no
            // factory for this item.
            auto it = m_factories.constFind(item.m_nID);
            return it == m_factories.constEnd() ? nullptr : it.value()(item, parent);
        };
        m_units = BuildDialogControls(*tmpl, this, factory);
        setWindowTitle(QString());
        const auto buttons = findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
        for (QAbstractButton* b : buttons) {
            const int id = GetDlgCtrlID(b);
            // Buttons with an id of 0 or below send no command. The id is captured by value
            // because the lambda outlives the loop.
            if (id > 0)
                connect(b, &QAbstractButton::clicked, this, [this, id] { SendCommand(uint32_t(id)); });
        }
    }
    // Qt holds back the resize event of a hidden widget until it is shown, so the size is told
    // directly here, and OnSize has run before OnInitDialog.
    NotifySize();
    OnInitDialog();
    return true;
}

void CPropertyPage::NotifySize()
{
    // Both CreatePage and resizeEvent come here; remembering the last size keeps OnSize from
    // running twice for the same one.
    if (size() == m_lastNotifiedSize)
        return;
    m_lastNotifiedSize = size();
    OnSize(width(), height());
}

void CPropertyPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Before CreatePage there are no template controls to arrange, and CreatePage tells the size
    // itself.
    if (m_bCreated)
        NotifySize();
}

// ---------------------------------------------------------------- sheet

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent, int startPage)
    : CDialog(0, parent), m_nStartPage(startPage)
{
    setWindowTitle(caption);
    MapCommand(ID_APPLY_NOW, [this] { OnApplyNow(); });
    MapCommand(ID_WIZBACK, [this] { OnWizardBack(); });
    MapCommand(ID_WIZNEXT, [this] { OnWizardNext(); });
    MapCommand(ID_WIZFINISH, [this] { OnWizardFinish(); });
}

CPropertySheet::~CPropertySheet()
{
    // The pages belong to the sheet's owner, not to the sheet's window.
    for (CPropertyPage* page : m_pages) {
        // Qt deletes the children a widget still has when it is destroyed, so a page that
        // CreatePage put under the sheet must be released first.
        if (page->parent() == this)
            page->setParent(nullptr);
        // Without this, the page's own destructor would call RemovePage on a sheet that is gone.
        page->m_pSheet = nullptr;
    }
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // Null and a page already in the sheet are ignored, so a page has one index at most.
    if (!page || m_pages.contains(page))
        return;
    m_pages << page;
    page->m_pSheet = this;
    // Before CreateControls there is no bar; the pages collected until then get their tabs there.
    if (m_pTabBar)
        m_pTabBar->addTab(page->GetCaption());
}

void CPropertySheet::RemovePage(CPropertyPage* page)
{
    const int index = int(m_pages.indexOf(page));
    if (index < 0)
        return;
    m_pages.removeAt(index);
    if (m_pTabBar && index < m_pTabBar->count()) {
        // Removing the current tab makes Qt select another and emit currentChanged, which must not
        // activate a page in the middle of the removal.
        m_bSwitching = true;
        m_pTabBar->removeTab(index);
        m_bSwitching = false;
    }
    // Keeps m_nActive on the same page after the list has closed up: with page 2 active, removing
    // page 0 makes it 1. When the active page itself goes, no page is active until the next
    // SetActivePage.
    if (m_nActive == index)
        m_nActive = -1;
    else if (m_nActive > index)
        --m_nActive;
    if (page->parent() == this)
        page->setParent(nullptr);
    page->m_pSheet = nullptr;
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    // Null for an index out of range is what lets SetActivePage refuse -1 from IndexOfTemplate, or
    // a step past either end of a wizard.
    return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

QString CPropertySheet::SystemButtonText(int id)
{
    // The captions of Qt's own buttons and wizard, in the language of the
    // catalogs the program installed.
    switch (id) {
    // Without a matching catalog, translate gives back the English source text.
    case IDOK: return QCoreApplication::translate("QPlatformTheme", "OK");
    case IDCANCEL: return QCoreApplication::translate("QPlatformTheme", "Cancel");
    case ID_APPLY_NOW: return QCoreApplication::translate("QPlatformTheme", "Apply");
    case IDHELP: return QCoreApplication::translate("QPlatformTheme", "Help");
    case ID_WIZBACK: return QCoreApplication::translate("QWizard", "< &Back");
    case ID_WIZNEXT: return QCoreApplication::translate("QWizard", "&Next >");
    case ID_WIZFINISH: return QCoreApplication::translate("QWizard", "&Finish");
    default: return QString();
    }
}

bool CPropertySheet::CreateControls()
{
    const QFont font = DialogFont(QStringLiteral("MS Shell Dlg"), 8);
    setFont(font);
    m_units = CDialogUnits::FromFont(font);

    // The page area holds the largest page template.
    QSize pageSize(0, 0);
    for (CPropertyPage* page : m_pages) {
        if (const CDialogTemplate* tmpl = page->FindTemplate()) {
            const CDialogUnits units = CDialogUnits::FromFont(DialogFont(tmpl->m_fontFace, tmpl->m_nFontSize));
            // Width and height grow separately, each page measured in its own font: pages of 200 x
            // 150 and 180 x 220 give an area of 200 x 220.
            pageSize = pageSize.expandedTo(
                units.MapDialogRect(QRect(0, 0, tmpl->m_rect.width(), tmpl->m_rect.height())).size());
        }
    }

    auto* tab = new CSheetTabControl(this);
    SetDlgCtrlID(tab, AFX_IDC_TAB_CONTROL);
    SetWindowClass(tab, QStringLiteral("SysTabControl32"));
    SetWindowStyle(tab, Style::WS_CHILD | Style::WS_VISIBLE);
    m_pTabBar = tab->Bar();
    // The tabs go in before the signal is connected: Qt selects the first tab as it is added, and
    // that would otherwise activate page 0 ahead of the start page.
    for (CPropertyPage* page : m_pages)
        m_pTabBar->addTab(page->GetCaption());
    connect(m_pTabBar, &QTabBar::currentChanged, this, [this](int index) {
        if (m_bSwitching || index == m_nActive)
            return;
        // The bar has already moved when the signal comes, so a refused change has to put it back
        // on the active page.
        if (!SetActivePage(index)) {
            m_bSwitching = true;
            m_pTabBar->setCurrentIndex(m_nActive);
            m_bSwitching = false;
        }
    });

    const int margin = m_bWizard ? 0 : m_units.ToPixelsX(4);
    const int marginY = m_bWizard ? 0 : m_units.ToPixelsY(4);
    QRect tabRect;
    if (m_bWizard) {
        m_pTabBar->hide();
        tabRect = QRect(QPoint(0, 0), pageSize);
    } else {
        // Qt's tabs stay in one row: the sheet is wide enough for all of them.
        const int width = std::max(pageSize.width() + 2 * kPageInset, m_pTabBar->sizeHint().width() + 2);
        tabRect = QRect(margin, marginY, width, tab->BarHeight() + pageSize.height() + 2 * kPageInset);
    }
    tab->setGeometry(tabRect);

    const int bw = m_units.ToPixelsX(50);
    const int bh = m_units.ToPixelsY(14);
    const int gap = m_units.ToPixelsX(4);
    // QRect::bottom() is the last row inside the rectangle, hence the 1: a control at y 6 with
    // height 232 has bottom 237, and the free space starts at 238.
    int y = tabRect.bottom() + 1 + m_units.ToPixelsY(4);
    if (m_bWizard) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        SetWindowClass(line, QStringLiteral("Static"));
        SetWindowStyle(line, Style::WS_CHILD | Style::WS_VISIBLE | Style::SS_ETCHEDHORZ);
        line->setGeometry(0, y, tabRect.width(), 2);
        y += 2 + m_units.ToPixelsY(4);
    }
    // At least wide enough for four buttons with a gap between them and at both ends: with buttons
    // of 75 and gaps of 6, 4 * 81 + 6 = 330.
    const int clientWidth = qMax(tabRect.right() + 1 + margin, 4 * (bw + gap) + gap);
    if (!m_bWizard && tabRect.right() + 1 + margin < clientWidth) {
        // The row of buttons is wider than the pages: the tab control spans it.
        tabRect.setWidth(clientWidth - 2 * margin);
        tab->setGeometry(tabRect);
    }
    // Reads y by reference when called, so y must have its final value, below the wizard's line,
    // before the first button is made.
    auto makeButton = [&](int id, int x, bool isDefault) {
        auto* b = new QPushButton(SystemButtonText(id), this);
        SetDlgCtrlID(b, id);
        SetWindowClass(b, QStringLiteral("Button"));
        SetWindowStyle(b, Style::WS_CHILD | Style::WS_VISIBLE | Style::WS_TABSTOP
                              | (isDefault ? Style::BS_DEFPUSHBUTTON : Style::BS_PUSHBUTTON));
        b->setDefault(isDefault);
        b->setGeometry(x, y, bw, bh);
        return b;
    };
    // Buttons from the right edge leftwards; a hidden Help button gives its place up.
    int x = clientWidth - margin - gap * (m_bWizard ? 1 : 0);
    if (m_bWizard) {
        x = clientWidth - gap;
        if (m_bHelp) {
            x -= bw;
            makeButton(IDHELP, x, false);
            x -= gap;
        }
        x -= bw;
        makeButton(IDCANCEL, x, false);
        x -= gap + bw;
        // Next and Finish share one place, and SetWizardButtons chooses which shows. In a width of
        // 330 without Help, with buttons of 75 and gaps of 6, Cancel is at 249, Next at 168 and
        // Back at 93, touching Next.
        makeButton(ID_WIZNEXT, x, true);
        makeButton(ID_WIZFINISH, x, false)->hide();
        x -= bw;
        makeButton(ID_WIZBACK, x, false);
        if (!m_bHelp) {
            auto* help = makeButton(IDHELP, clientWidth - gap - bw, false);
            help->hide();
        }
    } else {
        const int ids[] = {IDHELP, ID_APPLY_NOW, IDCANCEL, IDOK};
        for (int id : ids) {
            if (id == IDHELP && !m_bHelp) {
                // The hidden button leaves x alone, so Apply takes the rightmost place.
                makeButton(IDHELP, x - bw, false)->hide();
                continue;
            }
            x -= bw;
            makeButton(id, x, id == IDOK);
            x -= gap;
        }
        // Nothing is modified yet; OnPageModified enables the button later.
        GetDlgItem(ID_APPLY_NOW)->setEnabled(false);
    }
    resize(clientWidth, y + bh + m_units.ToPixelsY(4) + (m_bWizard ? 0 : 0));
    ConnectControls(this);
    return true;
}

bool CPropertySheet::OnInitDialog()
{
    int start = m_nStartPage;
    // A start page out of range falls back to the first one.
    if (start < 0 || start >= m_pages.size())
        start = 0;
    if (!m_pages.isEmpty())
        SetActivePage(start);
    if (m_bWizard)
        SetWizardButtons(PSWIZB_NEXT | (m_pages.size() > 1 ? 0u : uint32_t(PSWIZB_FINISH)));
    return true;
}

QRect CPropertySheet::GetPageRect() const
{
    auto* tab = static_cast<CSheetTabControl*>(GetTabControl());
    if (!tab)
        return {};
    const QRect r = tab->geometry();
    if (m_bWizard)
        return r;
    // Takes off what CreateControls added around the page: a control 232 high with a bar of 24
    // leaves 232 - 24 - 8 = 200.
    return QRect(r.x() + kPageInset, r.y() + tab->BarHeight() + kPageInset, r.width() - 2 * kPageInset,
                 r.height() - tab->BarHeight() - 2 * kPageInset);
}

bool CPropertySheet::SetActivePage(int index)
{
    CPropertyPage* target = GetPage(index);
    if (!target)
        return false;
    if (index == m_nActive)
        return true;
    // Before the window exists there is nothing to show, so the index is kept for OnInitDialog.
    if (!IsCreated()) {
        m_nStartPage = index;
        return true;
    }
    CPropertyPage* current = GetActivePage();
    // The old page is asked before the new one is built, so a refusal changes nothing.
    if (current && !current->OnKillActive())
        return false;
    target->CreatePage(this);
    target->setGeometry(GetPageRect());
    // The old page is still shown and m_nActive still names it, so a refusal here needs no
    // undoing, though the new page stays created.
    if (!target->OnSetActive())
        return false;
    if (current)
        current->hide();
    m_nActive = index;
    target->show();
    target->raise();
    if (m_pTabBar && m_pTabBar->currentIndex() != index) {
        // Moving the bar emits currentChanged; the flag marks the move as the sheet's own.
        m_bSwitching = true;
        m_pTabBar->setCurrentIndex(index);
        m_bSwitching = false;
    }
    if (m_bWizard)
        FocusWizardPage(target);
    return true;
}

void CPropertySheet::FocusWizardPage(CPropertyPage* page)
{
    // The wizard's buttons come before the pages among the controls Tab
    // runs through: without this the first of them that is enabled, Cancel
    // on the first page, takes the focus, and with it Enter.
    if (QWidget* current = focusWidget(); current && page->isAncestorOf(current) && !current->isHidden())
        return;
    const auto controls = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        // isHidden rather than isVisible, since the first page is activated while the sheet may
        // not be on screen yet.
        if (control->isHidden() || !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus))
            continue;
        // In a group of radio buttons the chosen one takes the focus.
        if (auto* radio = qobject_cast<QRadioButton*>(control); radio && !radio->isChecked() && radio->group())
            if (QAbstractButton* chosen = radio->group()->checkedButton(); chosen && chosen->isEnabled())
                control = chosen;
        control->setFocus(Qt::TabFocusReason);
        return;
    }
    // A page without a control to focus hands the focus to whichever of Next and Finish is shown
    // and enabled.
    for (int id : {int(ID_WIZNEXT), int(ID_WIZFINISH)}) {
        QWidget* button = GetDlgItem(id);
        if (button && !button->isHidden() && button->isEnabled()) {
            button->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void CPropertySheet::SetWizardButtons(uint32_t flags)
{
    QWidget* back = GetDlgItem(ID_WIZBACK);
    QWidget* next = GetDlgItem(ID_WIZNEXT);
    auto* finish = GetDlgItemAs<QPushButton>(ID_WIZFINISH);
    if (!back || !next || !finish)
        return;
    back->setEnabled(flags & PSWIZB_BACK);
    // PSWIZB_DISABLEDFINISH also puts Finish in Next's place, but greyed. PSWIZB_BACK with
    // PSWIZB_FINISH gives Back and Finish enabled and Next hidden.
    const bool showFinish = flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    next->setVisible(!showFinish);
    next->setEnabled(flags & PSWIZB_NEXT);
    finish->setGeometry(next->geometry());
    finish->setVisible(showFinish);
    finish->setEnabled(flags & PSWIZB_FINISH);
    // The default moves with the button that shows, so that Enter does not go to the hidden one.
    finish->setDefault(showFinish);
    if (auto* n = qobject_cast<QPushButton*>(next))
        n->setDefault(!showFinish);
}

void CPropertySheet::OnPageModified()
{
    QWidget* apply = GetDlgItem(ID_APPLY_NOW);
    if (!apply)
        return;
    bool any = false;
    for (CPropertyPage* page : m_pages)
        any = any || (page->IsCreated() && page->IsModified());
    apply->setEnabled(any);
}

bool CPropertySheet::ApplyAll()
{
    CPropertyPage* current = GetActivePage();
    // Only the active page is checked here; the others passed OnKillActive when they were left.
    if (current && !current->OnKillActive())
        return false;
    for (int i = 0; i < m_pages.size(); ++i) {
        CPropertyPage* page = m_pages[i];
        // A page that was never opened has no controls and nothing to apply.
        if (!page->IsCreated())
            continue;
        if (!page->OnApply()) {
            // Pages before this one have already applied and are not rolled back; their modified
            // flags stay set, and false keeps OnOK from closing the sheet.
            SetActivePage(i);
            return false;
        }
    }
    // Runs before the flags are cleared, so it can still see which pages were modified.
    OnPagesApplied();
    for (CPropertyPage* page : m_pages)
        page->m_bModified = false;
    OnPageModified();
    return true;
}

void CPropertySheet::OnOK()
{
    // A wizard ends through Finish or Cancel, so OK does nothing in it.
    if (m_bWizard)
        return;
    if (ApplyAll())
        EndDialog(IDOK);
}

void CPropertySheet::OnApplyNow()
{
    if (!m_bWizard)
        ApplyAll();
}

void CPropertySheet::OnCancel()
{
    CPropertyPage* current = GetActivePage();
    // The active page can keep the sheet open; once it agrees, the created pages are reset before
    // the dialog ends.
    if (current && !current->OnQueryCancel())
        return;
    for (CPropertyPage* page : m_pages) {
        if (page->IsCreated())
            page->OnReset();
    }
    EndDialog(IDCANCEL);
}

int CPropertySheet::IndexOfTemplate(int templateId) const
{
    for (int i = 0; i < m_pages.size(); ++i) {
        if (int(m_pages[i]->GetTemplateId()) == templateId)
            return i;
    }
    // No page has index -1, so a caller that passes it on to SetActivePage stays where it is.
    return -1;
}

void CPropertySheet::OnWizardBack()
{
    CPropertyPage* current = GetActivePage();
    if (!current)
        return;
    const int r = current->OnWizardBack();
    if (r == -1)
        return;
    // The page's answer picks the target: -1 stays, 0 takes the neighbour, anything else is a
    // template id. From page 2, 0 leads to page 1; from page 0 it gives -1, which is refused.
    // Going back also passes OnKillActive, so invalid input can hold the page.
    SetActivePage(r == 0 ? m_nActive - 1 : IndexOfTemplate(r));
}

void CPropertySheet::OnWizardNext()
{
    CPropertyPage* current = GetActivePage();
    if (!current)
        return;
    const int r = current->OnWizardNext();
    if (r == -1)
        return;
    // Answers as in OnWizardBack; on the last page, 0 gives an index past the end and the wizard
    // stays.
    SetActivePage(r == 0 ? m_nActive + 1 : IndexOfTemplate(r));
}

void CPropertySheet::OnWizardFinish()
{
    CPropertyPage* current = GetActivePage();
    // Neither OnKillActive nor OnApply is called on this way out, so the active page's
    // OnWizardFinish is the one check before the end.
    if (current && !current->OnWizardFinish())
        return;
    EndDialog(ID_WIZFINISH);
}

bool CPropertySheet::OnCmdMsg(uint32_t id, int code, CCmdUI* ui)
{
    // The active page has the first say over commands.
    if (CPropertyPage* page = GetActivePage(); page && page->OnCmdMsg(id, code, ui))
        return true;
    // What the page leaves unhandled goes to the dialog, where the constructor mapped Apply and
    // the wizard's buttons.
    return CDialog::OnCmdMsg(id, code, ui);
}

} // namespace Tolvhus::Platform
