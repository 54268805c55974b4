/*
 * Puts the list of reports and its toolbar on a tab page and prints the selected report. Keys,
 * buttons and signals from the list end in commands: new, delete, properties and save as are run
 * by the inner dialog on its list, while print and preview are passed on to the main frame or the
 * tab view. Printing has a fixed order: CanPrint or CanPreview picks the report and builds its
 * layout, and the printing methods after it work on that same report, also if the selection has
 * changed since.
 */
#include "reports/TabPageReports.h"

#include "app/MainFrame.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/Registry.h"
#include "foundation/Resources.h"
#include "foundation/WaitCursor.h"
#include "platform/Dialog.h"
#include "platform/PlatformIds.h"
#include "platform/DialogScript.h"
#include "platform/PrintInfo.h"
#include "platform/ResourceScript.h"
#include "reports/Report.h"
#include "reports/ReportIds.h"
#include "reports/ReportList.h"

#include <QHeaderView>
#include <QTreeView>

namespace Tolvhus {

namespace {

const QString kListSection = QStringLiteral("ReportList");

// Commands, icons and the tips in OnInitDialog are matched by position, so a new button needs an
// entry at the same place in all three.
const QList<uint32_t> kToolbarCommands = {ID_REPORT_NEW,   ID_REPORT_DELETE,           ID_REPORT_PROPERTIES,
                                          Platform::ID_FILE_PRINT, Platform::ID_FILE_PRINT_PREVIEW, ID_REPORT_SAVE_AS};
const QList<uint32_t> kToolbarIcons = {IDI_REPORT_NEW,   IDI_REPORT_DELETE,  IDI_REPORT_PROPERTIES,
                                       IDI_REPORT_PRINT, IDI_REPORT_PREVIEW, IDI_REPORT_SAVE_AS};

} // namespace

// The page's controls from template 493: the list and the toolbar's place.
class CReportsPageDialog : public Platform::CDialog {
public:
    CReportsPageDialog(CTabPageReports* page) : CDialog(IDD_REPORT_PAGE, page), m_pPage(page)
    {
        // Makes it an ordinary child widget inside the page instead of a window of its own.
        setWindowFlags(Qt::Widget);
        SubclassControl(int(IDC_REPORT_LIST), &m_pList);
        MapCommand(ID_REPORT_NEW, [this] { RunGuarded([this] { m_pList->NewReport(); }); });
        MapCommand(ID_REPORT_DELETE, [this] { RunGuarded([this] { m_pList->OnDelete(); }); });
        MapCommand(ID_REPORT_PROPERTIES, [this] { RunGuarded([this] { m_pList->OnProperties(); }); });
        MapCommand(ID_REPORT_SAVE_AS, [this] { RunGuarded([this] { m_pList->OnSaveAs(); }); });
        // These need a selected report. RunCommand asks the same update handlers, so the rule also
        // holds for keys.
        for (uint32_t id : {ID_REPORT_DELETE, ID_REPORT_PROPERTIES, ID_REPORT_SAVE_AS})
            MapUpdateCommandUI(id, [this](Platform::CCmdUI* ui) { ui->Enable(m_pList && m_pList->GetSelectedReport()); });
        // Print and preview are enabled even with nothing selected; Prepare deals with that case.
        for (uint32_t id : {Platform::ID_FILE_PRINT, Platform::ID_FILE_PRINT_PREVIEW}) {
            MapCommand(id, [this, id] { m_pPage->RunCommand(id); });
            MapUpdateCommandUI(id, [](Platform::CCmdUI* ui) { ui->Enable(true); });
        }
    }

    CReportListControl* m_pList = nullptr;
    CDialogToolbar* m_pToolbar = nullptr;

protected:
    // The page grows with the tab view.
    bool IsResizable() const override { return true; }

    // Restores the column widths, loads the reports and builds the toolbar, in that order; the
    // closing OnSize places list and toolbar once both are there.
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        CWaitCursor wait;
        if (!m_pList)
            return true;
        QTreeView* details = m_pList->GetDetailsView();
        // Column 1 fills the list less 204 pixels until a width is stored.
        const int32_t column1 = RegReadInt(kListSection, MakeStringType(u"Column1"), -1);
        // A negative width means none is stored. Then OnSize keeps fitting column 1 to the list
        // until a column is resized.
        m_bColumn1Default = column1 < 0;
        details->header()->blockSignals(true);
        details->setColumnWidth(0, RegReadInt(kListSection, MakeStringType(u"Column0"), 200));
        details->setColumnWidth(1, m_bColumn1Default ? std::max(0, m_pList->width() - 204) : column1);
        details->header()->blockSignals(false);
        // The first resize that is signalled ends the automatic width of column 1 and stores both
        // columns.
        connect(details->header(), &QHeaderView::sectionResized, this, [this, details] {
            m_bColumn1Default = false;
            RegWriteInt(kListSection, MakeStringType(u"Column0"), details->columnWidth(0));
            RegWriteInt(kListSection, MakeStringType(u"Column1"), details->columnWidth(1));
        });
        LoadReports();
        m_pToolbar = new CDialogToolbar(this);
        m_pToolbar->CreateHorizontal(this, CDialogToolbar::CornerBottomRight, kToolbarIcons, kToolbarIcons,
                                     kToolbarCommands);
        const uint32_t tips[] = {IDS_REPORT_TIP_NEW,   IDS_REPORT_TIP_DELETE,  IDS_REPORT_TIP_PROPERTIES,
                                 IDS_REPORT_TIP_PRINT, IDS_REPORT_TIP_PREVIEW, IDS_REPORT_TIP_SAVE_AS};
        for (int i = 0; i < kToolbarCommands.size(); ++i)
            m_pToolbar->SetToolTip(kToolbarCommands[i], LoadResString(tips[i]));
        m_pToolbar->Reposition(GetDlgItem(int(IDC_REPORT_TOOLBAR_PLACE)));
        OnSize(width(), height());
        return true;
    }

    void OnSize(int cx, int cy) override
    {
        if (!m_pList)
            return;
        const int i = GetIconHeight(1);
        // Without a toolbar the list starts at 3. With icons 24 high the toolbar is 36 high from y
        // = 2; Qt's bottom() is 37, so bottom becomes 38 and the list starts at 39.
        int bottom = 2;
        if (m_pToolbar) {
            const int width = m_pToolbar->sizeHint().width();
            m_pToolbar->setGeometry(cx - 20 - width, 2, width, i + i / 2);
            bottom = m_pToolbar->geometry().bottom() + 1;
        }
        // Margins of 20 at the left, right and bottom; the sizes stop at 0 when the page is
        // smaller than that.
        m_pList->setGeometry(20, bottom + 1, std::max(0, cx - 40), std::max(0, cy - 20 - (bottom + 1)));
        if (m_bColumn1Default) {
            QTreeView* details = m_pList->GetDetailsView();
            // Without the block sectionResized would take this for a resize by the user, clear
            // m_bColumn1Default and store the width.
            details->header()->blockSignals(true);
            details->setColumnWidth(1, std::max(0, m_pList->width() - 204));
            details->header()->blockSignals(false);
        }
    }

private:
    // The saved reports, then a default report of every installed kind that
    // has none; the first by name selected.
    void LoadReports()
    {
        // Set by the first step for each kind with a saved report, read by the second to find the
        // kinds that need a default.
        bool seen[CReport::TypeCount] = {};
        RunGuarded([&] {
            const CStrings names = RegEnumSubkeys(QStringLiteral("Reports"));
            for (int64_t n = 0; n < int64_t(names.GetCount()); ++n) {
                const QString name = names.GetAt(n);
                if (name.size() > 100)
                    continue;
                const int32_t type = ToReportType(RegReadInt(QStringLiteral("Reports\\") + name,
                                                             MakeStringType(u"Type"), 0));
                // A report of a kind that is not installed stays as it is.
                CReport* report = CreateReport(type);
                if (report == nullptr)
                    continue;
                // Marked before the settings are read, so a failure there does not lead to a
                // default report of the same kind.
                seen[type] = true;
                // Owns the report until the list takes it over, so it is deleted if LoadSettings
                // throws.
                std::unique_ptr<CReport> owned(report);
                report->LoadSettings(name);
                m_pList->AddReport(owned.release());
            }
        });
        RunGuarded([&] {
            for (int32_t type = 0; type < CReport::TypeCount; ++type) {
                if (seen[type] || !IsReportKindInstalled(type))
                    continue;
                std::unique_ptr<CReport> report(CreateReport(type));
                report->SaveSettings();
                m_pList->AddReport(report.release());
            }
        });
        if (m_pList->GetItemCount() > 0)
            m_pList->SelectItem(0);
    }

    CTabPageReports* m_pPage;
    bool m_bColumn1Default = true;
};

CTabPageReports::CTabPageReports(QWidget* parent) : CTabPage(parent)
{
    // The dialog must be created before GetList is asked below, since it holds the list the
    // signals come from.
    m_pDialog = new CReportsPageDialog(this);
    m_pDialog->Create();
    m_pDialog->setGeometry(rect());
    // The page's keys hold wherever in the page the focus is: on the page
    // itself (as the tab view leaves it), the list or the toolbar.
    Platform::SetKeyScope(this, [this](int key, Qt::KeyboardModifiers modifiers) {
        // True for each key that has a command in the table, also when the command was disabled,
        // so such a key is reported as handled.
        return TranslateKey(key, modifiers) != 0;
    });
    if (CReportListControl* list = GetList()) {
        connect(list, &CReportListControl::activated, this, [this] { PassOn(Platform::ID_FILE_PRINT_PREVIEW); });
        connect(list, &CReportListControl::commandForPage, this, [this](uint32_t id) { RunCommand(id); });
        connect(list, &CReportListControl::selectionChanged, this, [this] { UpdateToolbar(); });
    }
    // The buttons follow the selection whenever the program goes idle.
    Platform::ConnectIdle(this, [this] { UpdateToolbar(); });
}

CTabPageReports::~CTabPageReports() = default;

CReportListControl* CTabPageReports::GetList() const
{
    return m_pDialog ? m_pDialog->m_pList : nullptr;
}

CDialogToolbar* CTabPageReports::GetToolbar() const
{
    return m_pDialog ? m_pDialog->m_pToolbar : nullptr;
}

void CTabPageReports::UpdateToolbar()
{
    if (CDialogToolbar* toolbar = GetToolbar())
        toolbar->OnIdleUpdateCmdUI(true);
}

void CTabPageReports::resizeEvent(QResizeEvent* event)
{
    CTabPage::resizeEvent(event);
    if (m_pDialog)
        m_pDialog->setGeometry(rect());
}

uint32_t CTabPageReports::TranslateKey(int key, Qt::KeyboardModifiers modifiers)
{
    const Platform::CAcceleratorTable* table = Platform::CResourceScripts::Instance().FindAccelerators(IDR_REPORT_KEYS);
    if (!table)
        return 0;
    // Qt reports Shift+Tab as Key_Backtab, while the table is searched for Tab with its modifiers.
    const uint32_t command =
        Platform::FindAccelerator(table->m_entries, key == Qt::Key_Backtab ? int(Qt::Key_Tab) : key, modifiers);
    if (command != 0)
        RunCommand(command);
    return command;
}

bool CTabPageReports::RunCommand(uint32_t id)
{
    switch (id) {
    case ID_REPORT_NEW:
    case ID_REPORT_DELETE:
    case ID_REPORT_PROPERTIES:
    case ID_REPORT_SAVE_AS: {
        // Commands also come from keys and from the list, which know nothing of the buttons'
        // state, so the update handler is asked first and a disabled command stops here.
        Platform::CCmdUI ui(id);
        ui.DoUpdate(m_pDialog, false);
        if (!ui.IsEnabled())
            return false;
        return m_pDialog->OnCmdMsg(id, Platform::CN_COMMAND, nullptr);
    }
    default: return PassOn(id);
    }
}

// Looks first for the main frame as the window, then for the nearest tab view among the parents.
// With the frame the result is true whatever became of the command; with neither it is false.
bool CTabPageReports::PassOn(uint32_t id)
{
    if (auto* frame = qobject_cast<CMainFrame*>(window())) {
        frame->GetActions().Execute(id);
        return true;
    }
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* view = qobject_cast<CTabView*>(w))
            return view->OnCmdMsg(id, Platform::CN_COMMAND, nullptr);
    return false;
}

// Printing --------------------------------------------------------------------

bool CTabPageReports::Prepare()
{
    CReportListControl* list = GetList();
    CReport* report = list ? list->GetSelectedReport() : nullptr;
    // Kept for the printing methods below. It is set even when null, so that they do not go on
    // with the report of an earlier printout.
    m_pPrinting = report;
    // With nothing selected the answer is still yes, and the printing methods then do nothing.
    if (report == nullptr)
        return true;
    // Stays false if the layout is not finished, and printing is refused.
    bool prepared = false;
    RunGuarded([&] { prepared = report->PrepareAndCreateLayout(); });
    return prepared;
}

bool CTabPageReports::CanPrint()
{
    return Prepare();
}

bool CTabPageReports::CanPreview()
{
    return Prepare();
}

bool CTabPageReports::OnPreparePrinting(Platform::CPrintInfo* info)
{
    if (m_pPrinting)
        m_pPrinting->OnPreparePrinting(info);
    return true;
}

void CTabPageReports::OnBeginPrinting(CDC* dc, Platform::CPrintInfo* info)
{
    if (m_pPrinting)
        m_pPrinting->OnBeginPrinting(dc, info);
}

void CTabPageReports::OnPrepareDC(CDC* dc, Platform::CPrintInfo* info)
{
    if (m_pPrinting)
        m_pPrinting->OnPrepareDC(dc, info);
}

void CTabPageReports::OnPrint(CDC* dc, Platform::CPrintInfo* info)
{
    if (m_pPrinting)
        m_pPrinting->OnPrint(dc, info);
}

// A null info counts as a printout, so the report's printing is ended then too.
void CTabPageReports::OnEndPrinting(CDC*, Platform::CPrintInfo* info)
{
    // The preview runs the whole loop again for every paint of its pages (a
    // page set-up from it): its layout stays until the next build. A
    // printout, also one from the preview window, ends with it.
    if (m_pPrinting && !(info && info->m_bPreview))
        m_pPrinting->OnEndPrinting();
}

// These commands do not apply to the list of reports, so each is disabled here.
void CTabPageReports::OnUpdateZoomIn(Platform::CCmdUI* ui) { ui->Enable(false); }
void CTabPageReports::OnUpdateZoomOut(Platform::CCmdUI* ui) { ui->Enable(false); }
void CTabPageReports::OnUpdateCopy(Platform::CCmdUI* ui) { ui->Enable(false); }
void CTabPageReports::OnUpdateSaveAs(Platform::CCmdUI* ui) { ui->Enable(false); }
void CTabPageReports::OnUpdateShowKinship(Platform::CCmdUI* ui) { ui->Enable(false); }
void CTabPageReports::OnUpdateShowEventsAndNotes(Platform::CCmdUI* ui) { ui->Enable(false); }
void CTabPageReports::OnUpdateShowPicture(Platform::CCmdUI* ui) { ui->Enable(false); }
void CTabPageReports::OnUpdateShowLinks(Platform::CCmdUI* ui) { ui->Enable(false); }
void CTabPageReports::OnUpdateShowStatistics(Platform::CCmdUI* ui) { ui->Enable(false); }
void CTabPageReports::OnUpdateShowToDo(Platform::CCmdUI* ui) { ui->Enable(false); }

} // namespace Tolvhus
