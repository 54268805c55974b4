/*
 * Shows the user's reports in a list, runs the commands on them, and offers the dialog that picks
 * the kind of a new one. One item model feeds an icon view and a details view that share a
 * selection, and each row's first item carries the address of its CReport. The list owns those
 * reports: AddReport and NewReport hand them over, OnDelete and the destructor delete them. Rows
 * move when sorted, so the code holds on to report pointers and looks up the row when it needs it.
 * Commands that edit a report store its settings straight afterwards.
 */
#include "reports/ReportList.h"

#include "app/Doc.h"
#include "app/controls/ControlSupport.h"
#include "app/controls/ViewModes.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/MessageBox.h"
#include "foundation/Registry.h"
#include "foundation/Resources.h"
#include "foundation/Version.h"
#include "model/Submitter.h"
#include "platform/DialogScript.h"
#include "platform/ResourceScript.h"
#include "platform/Window.h"
#include "reports/Report.h"
#include "reports/ReportIds.h"

#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace Tolvhus {

namespace {

// Used for two different things: in the report list it holds a CReport address as quintptr, in the
// new-report dialog the kind as an int. The two models must not be mixed.
constexpr int kReportRole = Qt::UserRole + 1;
const QString kSection = QStringLiteral("ReportList");

// The kind's icon at the small and the large size.
QIcon KindIcon(int32_t type)
{
    // Type 0 and any value outside 1 to 14 take the first icon, so the index never leaves the
    // table of 15.
    const uint32_t id = IDI_REPORT_KINDS[type >= 1 && type <= 14 ? type : 0];
    QIcon icon = Controls::LoadIconOfClass(id, 3);
    const QIcon small = Controls::LoadIconOfClass(id, 1);
    // Adds the small pixmaps to the large icon, so one QIcon serves both sizes and the view draws
    // the one that fits.
    for (const QSize& size : small.availableSizes())
        icon.addPixmap(small.pixmap(size));
    return icon;
}

// The system's wide comparison without regard to case: A to Z as a to z,
// every other code unit as it is.
int CompareNoCase(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        // Folds only the 26 basic letters: K (75) becomes k (107), while Å and å stay different.
        if (x >= u'A' && x <= u'Z')
            x = char16_t(x + 32);
        if (y >= u'A' && y <= u'Z')
            y = char16_t(y + 32);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // Reached when one name begins with the other or both are equal; the shorter one sorts first,
    // so Report comes before Report(1).
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

CNewReportDialog::Chooser& ChooserHook()
{
    // One chooser for the whole program, created at first use and shared by SetChooser and
    // GetChooser. It is empty until set, and NewReport then shows the dialog.
    static CNewReportDialog::Chooser s_chooser;
    return s_chooser;
}

} // namespace

// The list ------------------------------------------------------------------

CReportListControl::CReportListControl(QWidget* parent) : QWidget(parent)
{
    Platform::SetWindowClass(this, QStringLiteral("SysListView32"));
    // The model is a child of this widget, but it knows the reports only as numbers and does not
    // delete them; the destructor has to.
    m_pModel = new QStandardItemModel(0, 2, this);
    m_pModel->setHorizontalHeaderLabels(
        {LoadResString(IDS_REPORT_COLUMN_REPORT), LoadResString(IDS_REPORT_COLUMN_DESCRIPTION)});
    m_pIcons = new QListView(this);
    m_pIcons->setModel(m_pModel);
    m_pIcons->setResizeMode(QListView::Adjust);
    m_pIcons->setWordWrap(true);
    m_pDetails = new QTreeView(this);
    m_pDetails->setModel(m_pModel);
    // Must follow setModel on both views, because Qt accepts only a selection model that works on
    // the view's own model. From here on a row chosen in one view is also chosen in the other, and
    // the selection signals need connecting only once.
    m_pDetails->setSelectionModel(m_pIcons->selectionModel());
    m_pDetails->setRootIsDecorated(false);
    m_pDetails->setItemsExpandable(false);
    m_pDetails->setUniformRowHeights(true);
    m_pDetails->header()->setSectionsMovable(false);
    m_pStack = new QStackedLayout(this);
    m_pStack->setContentsMargins(0, 0, 0, 0);
    m_pStack->addWidget(m_pIcons);
    m_pStack->addWidget(m_pDetails);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_pIcons),
                                    static_cast<QAbstractItemView*>(m_pDetails)}) {
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // For scroll areas Qt gives this position in viewport coordinates, so the viewport does
        // the mapping; the view itself would be off by its frame and header.
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& at) { ShowContextMenu(view->viewport()->mapToGlobal(at)); });
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
            if (index.isValid())
                emit activated();
        });
    }
    // Both the current row and the selection are watched, so one click can emit selectionChanged
    // twice. Receivers have to stand being called repeatedly.
    connect(m_pIcons->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { emit selectionChanged(); });
    connect(m_pIcons->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit selectionChanged(); });
    const int view = RegReadInt(kSection, MakeStringType(u"View"), 0);
    // A stored value outside 1 to 3 falls back to view 0, so a damaged setting cannot select a
    // mode that does not exist.
    m_nView = view >= 1 && view <= 3 ? view : 0;
    ApplyListViewMode(m_nView, m_pIcons, m_pDetails, m_pStack);
}

CReportListControl::~CReportListControl()
{
    // Runs while the model still exists: child objects are destroyed only after this body, in the
    // base destructor. Reports are freed here but not saved; the commands have done that already.
    for (int row = 0; row < GetItemCount(); ++row)
        delete GetReport(row);
    RegWriteInt(kSection, MakeStringType(u"View"), m_nView >= 0 && m_nView <= 3 ? m_nView : 0);
}

int CReportListControl::GetItemCount() const
{
    return m_pModel->rowCount();
}

CReport* CReportListControl::GetReport(int row) const
{
    const QStandardItem* item = m_pModel->item(row, 0);
    // Null for a row that does not exist, since the model returns no item there.
    return item ? reinterpret_cast<CReport*>(item->data(kReportRole).value<quintptr>()) : nullptr;
}

QString CReportListControl::GetItemText(int row, int column) const
{
    const QStandardItem* item = m_pModel->item(row, column);
    return item ? item->text() : QString();
}

// Compares addresses, not names, and gives -1 for a report that is not in the list.
int CReportListControl::RowOf(const CReport* report) const
{
    for (int row = 0; row < GetItemCount(); ++row)
        if (GetReport(row) == report)
            return row;
    return -1;
}

void CReportListControl::AddReport(CReport* report)
{
    // From here on the list owns the report. The row it ends up in depends on the sorting, so
    // callers should look it up with RowOf.
    if (report == nullptr)
        return;
    auto* name = new QStandardItem(KindIcon(report->GetType()), report->GetName());
    name->setData(QVariant::fromValue(reinterpret_cast<quintptr>(report)), kReportRole);
    m_pModel->appendRow({name, new QStandardItem(report->GetDescription())});
    Sort();
}

void CReportListControl::UpdateItem(int row)
{
    // Refreshes the two texts only; the row keeps its place, and a changed name affects the order
    // at the next Sort.
    if (CReport* report = GetReport(row)) {
        m_pModel->item(row, 0)->setText(report->GetName());
        m_pModel->item(row, 1)->setText(report->GetDescription());
    }
}

int CReportListControl::GetSelectedIndex() const
{
    const QModelIndexList rows = m_pIcons->selectionModel()->selectedRows(0);
    // Falls back to the current row when nothing is selected, so the commands can act on a row
    // that has only the focus. The result is -1 if there is neither.
    if (!rows.isEmpty())
        return rows.first().row();
    const QModelIndex current = m_pIcons->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

CReport* CReportListControl::GetSelectedReport() const
{
    const int row = GetSelectedIndex();
    return row < 0 ? nullptr : GetReport(row);
}

void CReportListControl::SelectItem(int row)
{
    // Also takes the -1 that RowOf returns for an unknown report, and then leaves the selection
    // alone.
    if (row < 0 || row >= GetItemCount())
        return;
    const QModelIndex index = m_pModel->index(row, 0);
    // Goes through the shared selection model, so the hidden view follows as well.
    m_pIcons->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    GetItemView()->scrollTo(index);
}

QAbstractItemView* CReportListControl::GetItemView() const
{
    // Three of the four modes are drawn by the icon view; only details uses the tree.
    return m_nView == ViewDetails ? static_cast<QAbstractItemView*>(m_pDetails)
                                  : static_cast<QAbstractItemView*>(m_pIcons);
}

void CReportListControl::SetView(int view)
{
    // An unknown mode becomes 0. The choice is written to the registry by the destructor, not
    // here.
    m_nView = view >= 0 && view <= 3 ? view : 0;
    ApplyListViewMode(m_nView, m_pIcons, m_pDetails, m_pStack);
    Sort();
}

void CReportListControl::Sort()
{
    // Remembered as a pointer, because taking the rows out clears the selection and sorting
    // changes the row numbers.
    CReport* selected = GetSelectedReport();
    std::vector<QList<QStandardItem*>> rows;
    // takeRow hands the items over without deleting them, so they belong to this vector until
    // appendRow gives them back. Leaving in between would leak them.
    while (m_pModel->rowCount() > 0)
        rows.push_back(m_pModel->takeRow(0));
    // Compares the names held by the reports, not the texts in the rows. Being stable, it keeps
    // reports whose names differ only in the case of A to Z in their previous order.
    std::stable_sort(rows.begin(), rows.end(), [](const QList<QStandardItem*>& a, const QList<QStandardItem*>& b) {
        auto name = [](const QList<QStandardItem*>& r) {
            return reinterpret_cast<CReport*>(r[0]->data(kReportRole).value<quintptr>())->GetName();
        };
        return CompareNoCase(name(a), name(b)) < 0;
    });
    for (auto& row : rows)
        m_pModel->appendRow(row);
    if (selected)
        SelectItem(RowOf(selected));
}

QString CReportListControl::MakeUniqueName(const QString& name) const
{
    // An exact comparison, unlike the one used for sorting: report and Report count as different
    // names.
    auto taken = [this](const QString& candidate) {
        for (int row = 0; row < GetItemCount(); ++row)
            if (CReport* r = GetReport(row); r && r->GetName() == candidate)
                return true;
        return false;
    };
    if (!taken(name))
        return name;
    // Tries Name(1), Name(2) and so on. With Name and Name(1) taken, the result is Name(2); a
    // finite list always leaves a number free.
    for (int n = 1;; ++n) {
        const QString candidate = name + u'(' + QString::number(n) + u')';
        if (!taken(candidate))
            return candidate;
    }
}

void CReportListControl::NewReport()
{
    // Negative means cancelled. Kind 0 is a real kind, so it cannot serve as the mark.
    int kind = -1;
    // A chooser that has been set replaces the modal run: it receives the dialog and its return
    // value is taken as the kind.
    if (const CNewReportDialog::Chooser& chooser = CNewReportDialog::GetChooser()) {
        CNewReportDialog dialog(this);
        kind = chooser(dialog);
    } else {
        CNewReportDialog dialog(this);
        if (dialog.DoModal() == Platform::IDOK)
            kind = dialog.GetKind();
    }
    if (kind < 0)
        return;
    CReport* report = CreateReport(kind);
    if (report == nullptr)
        return;
    // Found before the row is added, otherwise the new report would clash with its own name.
    const QString name = MakeUniqueName(report->GetName());
    auto* item = new QStandardItem(KindIcon(report->GetType()), name);
    item->setData(QVariant::fromValue(reinterpret_cast<quintptr>(report)), kReportRole);
    m_pModel->appendRow({item, new QStandardItem(report->GetDescription())});
    const int row = GetItemCount() - 1;
    SelectItem(row);
    // The report needs the name itself, since sorting and the search for a free name read it from
    // there and not from the row.
    report->SetName(name);
    // Saved also when the sheet is cancelled.
    report->EditProperties();
    report->SaveSettings();
    // The row is looked up again, because the one computed above would be wrong if the list had
    // been sorted while the properties were open.
    UpdateItem(RowOf(report));
    GetItemView()->scrollTo(m_pModel->index(RowOf(report), 0));
}

void CReportListControl::OnDelete()
{
    CReport* report = GetSelectedReport();
    if (report == nullptr)
        return;
    // 0 is Yes; No is the default answer.
    if (AskYesNoFor(this, LoadResString(IDS_REPORT_DELETE), 1) != 0)
        return;
    // The order matters: the settings are removed while the object can still do it, and the row
    // goes before the delete, because removing it changes the selection and listeners may then ask
    // for the selected report.
    report->DeleteSettings();
    m_pModel->removeRow(RowOf(report));
    delete report;
    // Sent once more after the delete, so that listeners end with the state that is left, also
    // when the list is now empty.
    emit selectionChanged();
}

void CReportListControl::OnProperties()
{
    CReport* report = GetSelectedReport();
    if (report == nullptr)
        return;
    report->EditProperties();
    // Saved whatever EditProperties returned, as with a new report.
    report->SaveSettings();
    UpdateItem(RowOf(report));
}

void CReportListControl::OnSaveAs()
{
    CReport* report = GetSelectedReport();
    CDoc* doc = GetDoc();
    // A document must be open, because the submitter's name is passed along with the product name.
    if (report == nullptr || doc == nullptr)
        return;
    report->SaveAs(GetProductNameAndVersion(), doc->GetSubmitter().GetName());
}

void CReportListControl::ShowContextMenu(const QPoint& global)
{
    const Platform::CMenuResource* resource = Platform::CResourceScripts::Instance().FindMenu(IDR_REPORT_MENU);
    if (resource == nullptr || resource->m_items.isEmpty())
        return;
    QMenu menu(this);
    // Second way to learn the choice: filled by the action's signal and used when exec returns no
    // action.
    uint32_t triggered = 0;
    // A named std::function rather than a plain lambda, because it calls itself for submenus. It
    // captures locals by reference and must not outlive this call.
    const std::function<void(QMenu*, const QList<Platform::CMenuItem>&)> fill =
        [&](QMenu* into, const QList<Platform::CMenuItem>& items) {
            for (const Platform::CMenuItem& item : items) {
                if (item.m_kind == Platform::CMenuItem::Separator) {
                    into->addSeparator();
                } else if (item.m_kind == Platform::CMenuItem::Popup) {
                    fill(into->addMenu(item.m_text), item.m_items);
                } else {
                    // The resource text carries the shortcut after a tab; only the part before it
                    // becomes the label.
                    QAction* action = into->addAction(item.m_text.section(u'\t', 0, 0));
                    const uint32_t id = item.m_nID;
                    action->setData(id);
                    connect(action, &QAction::triggered, &menu, [&triggered, id] { triggered = id; });
                    const bool needsReport = id == ID_REPORT_DELETE || id == ID_REPORT_PROPERTIES ||
                                             id == ID_REPORT_SAVE_AS;
                    // Decided as the menu is built, which suffices because the menu is made anew
                    // each time it opens.
                    action->setEnabled(!needsReport || GetSelectedReport() != nullptr);
                    if (id >= ID_REPORT_VIEW_LARGE && id <= ID_REPORT_VIEW_DETAILS) {
                        action->setCheckable(true);
                        // The ids run in mode order, so the list view gives 32946 - 32944 = 2 and
                        // is ticked when m_nView is 2.
                        action->setChecked(int(id - ID_REPORT_VIEW_LARGE) == m_nView);
                    }
                }
            }
        };
    fill(&menu, resource->m_items.first().m_items);
    // A null point, which is also (0, 0), stands for no mouse position; the menu then opens at the
    // top left of the visible view.
    const QPoint at = global.isNull() ? GetItemView()->viewport()->mapToGlobal(QPoint(0, 0)) : global;
    QAction* chosen = menu.exec(at);
    const uint32_t id = chosen != nullptr ? chosen->data().toUInt() : triggered;
    // Zero means the menu was closed without a choice.
    if (id == 0)
        return;
    RunGuarded([&] {
        switch (id) {
        case ID_REPORT_NEW: NewReport(); break;
        case ID_REPORT_DELETE: OnDelete(); break;
        case ID_REPORT_PROPERTIES: OnProperties(); break;
        case ID_REPORT_SAVE_AS: OnSaveAs(); break;
        case ID_REPORT_VIEW_LARGE:
        case ID_REPORT_VIEW_SMALL:
        case ID_REPORT_VIEW_LIST:
        case ID_REPORT_VIEW_DETAILS: SetView(int(id - ID_REPORT_VIEW_LARGE)); break;
        // Commands the list does not handle itself are passed on to whoever is connected to this
        // signal.
        default: emit commandForPage(id); break;
        }
    });
}

// The new-report dialog -------------------------------------------------------

CNewReportDialog::CNewReportDialog(QWidget* parent) : CResizableDialog(IDD_REPORT_NEW, parent)
{
    // Ties m_pList to the list control of the dialog; OnInitDialog still tests the pointer before
    // using it.
    SubclassControl(int(IDC_REPORT_LIST), &m_pList);
}

void CNewReportDialog::SetChooser(Chooser chooser)
{
    // Stays in force for every later dialog; setting an empty function brings the modal run back.
    ChooserHook() = std::move(chooser);
}

const CNewReportDialog::Chooser& CNewReportDialog::GetChooser()
{
    return ChooserHook();
}

bool CNewReportDialog::OnInitDialog()
{
    // The list grows with the dialog; OK and Cancel keep to its corner.
    AddAnchor(int(IDC_REPORT_LIST), CResizableLayout::AnchorStretch, CResizableLayout::AnchorStretch);
    AddAnchor(Platform::IDOK, CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    AddAnchor(Platform::IDCANCEL, CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    CResizableDialog::OnInitDialog();
    setWindowIcon(Controls::LoadIconOfClass(IDI_REPORT_TEMPLATES, 1));
    if (!m_pList)
        return true;
    m_pModel = new QStandardItemModel(m_pList);
    for (int32_t type = 0; type < CReport::TypeCount; ++type) {
        // Only the kinds that are installed.
        if (!IsReportKindInstalled(type))
            continue;
        auto* item = new QStandardItem(KindIcon(type), GetReportTypeName(type, 0));
        // Kinds that are not installed are left out, so a row number is not a kind; the kind has
        // to travel with the item.
        item->setData(type, kReportRole);
        item->setEditable(false);
        m_pModel->appendRow(item);
    }
    // Must come before the connection to selectionModel below, since setModel gives the view a new
    // selection model and a connection to the earlier one would be useless.
    m_pList->setModel(m_pModel);
    m_pList->setViewMode(QListView::IconMode);
    m_pList->setMovement(QListView::Static);
    m_pList->setResizeMode(QListView::Adjust);
    m_pList->setWordWrap(true);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int large = GetIconWidth(3);
    m_pList->setIconSize(QSize(large, large));
    m_pList->setGridSize(QSize(large * 3, large * 2 + 2 * m_pList->fontMetrics().height()));
    // Needed besides currentChanged, which stays silent when the row clicked is already the
    // current one.
    connect(m_pList, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        ChooseRow(index.row(), false);
    });
    // The template the arrow keys move to is the chosen one, for Enter and OK.
    connect(m_pList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ChooseRow(current.row(), false); });
    connect(m_pList, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        ChooseRow(index.row(), true);
    });
    if (m_pModel->rowCount() > 0) {
        // Preselects the first template, so Enter works at once. The explicit ChooseRow sets the
        // kind even if the row was current already and no signal came.
        m_pList->setCurrentIndex(m_pModel->index(0, 0));
        ChooseRow(0, false);
    }
    return true;
}

int CNewReportDialog::GetTemplateCount() const
{
    return m_pModel ? m_pModel->rowCount() : 0;
}

void CNewReportDialog::ChooseRow(int row, bool doubleClick)
{
    // An invalid index arrives here as row -1, for instance when the current item is lost, and
    // sets the kind to 0.
    if (!m_pModel || row < 0 || row >= m_pModel->rowCount()) {
        m_nKind = 0;
        return;
    }
    // Can call this method again through currentChanged; the inner call finds the row already
    // current, so it goes no deeper.
    m_pList->setCurrentIndex(m_pModel->index(row, 0));
    m_nKind = ToReportType(m_pModel->item(row)->data(kReportRole).toInt());
    // The kind is set first, because NewReport reads it as soon as the dialog has ended with IDOK.
    if (doubleClick)
        EndDialog(Platform::IDOK);
}

} // namespace Tolvhus
