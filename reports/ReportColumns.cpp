/*
 * Keeps an ordered set of table columns, stores it in the registry, turns it into a table with a
 * title row, and lets a settings page edit it. A column's position in m_columns is its print
 * order, while its title is found through its type, so reordering moves only the records. The page
 * holds its own copy of the set and writes each change to it at once; its check list shows one row
 * per position, so a list row can be used directly as a position. After a move the list is filled
 * again from the set and the selection restored. Load expects AddColumn to have been called for
 * the columns first.
 */
#include "reports/ReportColumns.h"

#include "app/SettingsPageHelpers.h"
#include "app/controls/EditControls.h"
#include "app/controls/SimpleCheckListBox.h"
#include "foundation/Registry.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "platform/DataExchange.h"
#include "reports/ReportIds.h"

#include <QLabel>
#include <QListWidget>

#include <utility>

namespace Tolvhus {

// The column set ------------------------------------------------------------

CReportColumns::CReportColumns()
{
    // AddColumn assigns titles by index, which needs the twenty entries to exist beforehand.
    for (int32_t i = 0; i < MaxColumns; ++i)
        m_titles.append(QString());
}

void CReportColumns::AddColumn(int32_t type, const QString& title, bool include, bool multiline, bool autoWidth,
                               int32_t fixedWidth)
{
    if (m_nCount >= MaxColumns)
        return;
    // The next free position is the current count, so columns keep the order in which they are
    // added.
    ColumnType& column = m_columns[size_t(m_nCount++)];
    column.m_nType = type;
    column.m_bInclude = include ? 1 : 0;
    column.m_bMultiline = multiline ? 1 : 0;
    column.m_bAutoWidth = autoWidth ? 1 : 0;
    column.m_nFixedWidth = fixedWidth;
    // Indexed by type and not by position: the title still belongs to its column after MoveUp,
    // MoveDown or Load has changed the order.
    m_titles[type >= 0 && type < MaxColumns ? type : 0] = title;
}

// Valid checks against the twenty slots, not against m_nCount. A position from m_nCount to 19
// therefore reads an unused record, which gives type 0 here; callers loop up to GetCount() to stay
// among the real columns.
int32_t CReportColumns::GetType(int32_t position) const
{
    return Valid(position) ? m_columns[size_t(position)].m_nType : 0;
}

bool CReportColumns::GetInclude(int32_t position) const
{
    return Valid(position) && m_columns[size_t(position)].m_bInclude != 0;
}

bool CReportColumns::GetMultiline(int32_t position) const
{
    return Valid(position) && m_columns[size_t(position)].m_bMultiline != 0;
}

bool CReportColumns::GetAutoWidth(int32_t position) const
{
    return Valid(position) && m_columns[size_t(position)].m_bAutoWidth != 0;
}

int32_t CReportColumns::GetFixedWidth(int32_t position) const
{
    return Valid(position) ? m_columns[size_t(position)].m_nFixedWidth : 0;
}

QString CReportColumns::GetTitle(int32_t position) const
{
    if (!Valid(position))
        return QString();
    // Two steps: the position gives the type, and the type gives the title.
    const int32_t type = m_columns[size_t(position)].m_nType;
    return type >= 0 && type < MaxColumns ? m_titles[type] : QString();
}

void CReportColumns::SetInclude(int32_t position, bool on)
{
    if (Valid(position))
        m_columns[size_t(position)].m_bInclude = on ? 1 : 0;
}

void CReportColumns::SetMultiline(int32_t position, bool on)
{
    if (Valid(position))
        m_columns[size_t(position)].m_bMultiline = on ? 1 : 0;
}

void CReportColumns::SetAutoWidth(int32_t position, bool on)
{
    if (Valid(position))
        m_columns[size_t(position)].m_bAutoWidth = on ? 1 : 0;
}

void CReportColumns::SetFixedWidth(int32_t position, int32_t mm)
{
    if (Valid(position))
        m_columns[size_t(position)].m_nFixedWidth = mm;
}

// Exchanges whole records, so inclusion, wrapping and width travel with the column. Position 0 has
// nothing above it and stays.
void CReportColumns::MoveUp(int32_t position)
{
    if (position >= 1 && position < MaxColumns)
        std::swap(m_columns[size_t(position)], m_columns[size_t(position - 1)]);
}

void CReportColumns::MoveDown(int32_t position)
{
    // The test against m_nCount keeps the last column from trading places with an unused record,
    // which would push it outside the set.
    if (position >= 0 && position < MaxColumns - 1 && position + 1 < m_nCount)
        std::swap(m_columns[size_t(position)], m_columns[size_t(position + 1)]);
}

namespace {

// Each position has a section of its own, for example Reports\X\Column3 for position 3 of identity
// X.
QString ColumnSection(const QString& identity, int32_t n)
{
    return QStringLiteral("Reports\\") + identity + QStringLiteral("\\Column") + QString::number(n);
}

} // namespace

// Works through the positions in order and lets records trade places, so no column is lost or
// doubled even if a stored type occurs twice. With types 0, 1, 2 in the set and type 2 stored for
// position 0, the record of type 0 moves to position 2 and the stored one takes position 0.
void CReportColumns::Load(const QString& identity)
{
    for (int32_t n = 0; n < m_nCount; ++n) {
        const QString section = ColumnSection(identity, n);
        ColumnType read;
        // A value absent from the registry gets the default given here; for the type that is the
        // position number itself.
        read.m_nType = RegReadInt(section, MakeStringType(u"Type"), n);
        read.m_bInclude = RegReadBool(section, MakeStringType(u"Include"), false) ? 1 : 0;
        read.m_bMultiline = RegReadBool(section, MakeStringType(u"Multiline"), true) ? 1 : 0;
        read.m_bAutoWidth = RegReadBool(section, MakeStringType(u"AutoWidth"), true) ? 1 : 0;
        read.m_nFixedWidth = RegReadInt(section, MakeStringType(u"FixedWidth"), 50);
        // The column of the stored type moves here; the one it displaces
        // takes its place. A type the report no longer has is ignored.
        for (int32_t i = 0; i < m_nCount; ++i) {
            if (m_columns[size_t(i)].m_nType == read.m_nType) {
                // The displaced record must be copied out before position n is overwritten. When
                // the column already stands at n, this copies it onto itself and the next line
                // brings in the stored values.
                m_columns[size_t(i)] = m_columns[size_t(n)];
                m_columns[size_t(n)] = read;
                break;
            }
        }
    }
}

void CReportColumns::Save(const QString& identity) const
{
    RegWriteInt(QStringLiteral("Reports\\") + identity, MakeStringType(u"ColumnCount"), m_nCount);
    // The order is saved by writing each position's type into that position's section; Load finds
    // the column again by that type.
    for (int32_t n = 0; n < m_nCount; ++n) {
        const QString section = ColumnSection(identity, n);
        const ColumnType& column = m_columns[size_t(n)];
        RegWriteInt(section, MakeStringType(u"Type"), column.m_nType);
        RegWriteBool(section, MakeStringType(u"Include"), column.m_bInclude != 0);
        RegWriteBool(section, MakeStringType(u"Multiline"), column.m_bMultiline != 0);
        RegWriteBool(section, MakeStringType(u"AutoWidth"), column.m_bAutoWidth != 0);
        RegWriteInt(section, MakeStringType(u"FixedWidth"), column.m_nFixedWidth);
    }
}

// The page ------------------------------------------------------------------

using namespace SettingsPages;

// Links the list and width controls to their members and gives each button a handler that changes
// m_columns directly. The handlers do nothing when Selected() returns -1.
CReportSettingsCatalogColumnsPage::CReportSettingsCatalogColumnsPage() : CPropertyPage(IDD_REPORT_COLUMNS)
{
    SubclassControl(int(IDC_REPORT_COLUMN_LIST), &m_pList);
    SubclassControl(int(IDC_REPORT_COLUMN_WIDTH), &m_pWidth);
    MapCommand(IDC_REPORT_COLUMN_AUTO, [this] {
        const int32_t p = Selected();
        if (p < 0)
            return;
        m_columns.SetAutoWidth(p, true);
        // A width has no effect on an automatic column, so the field is closed; the stored width
        // is kept and returns when the fixed choice is made.
        Enable(this, IDC_REPORT_COLUMN_WIDTH, false);
    });
    MapCommand(IDC_REPORT_COLUMN_FIXED, [this] {
        const int32_t p = Selected();
        if (p < 0)
            return;
        m_columns.SetAutoWidth(p, false);
        Enable(this, IDC_REPORT_COLUMN_WIDTH, true);
    });
    MapCommand(IDC_REPORT_COLUMN_MULTILINE, [this] {
        const int32_t p = Selected();
        if (p >= 0)
            m_columns.SetMultiline(p, IsChecked(this, IDC_REPORT_COLUMN_MULTILINE));
    });
    MapCommand(IDC_REPORT_COLUMN_UP, [this] { OnMoveUp(); });
    MapCommand(IDC_REPORT_COLUMN_DOWN, [this] { OnMoveDown(); });
}

void CReportSettingsCatalogColumnsPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    // Only for validation: the values are kept in the set as they change.
    Platform::DDX_Radio(pDX, int(IDC_REPORT_COLUMN_AUTO), m_nWidthRadio);
    // The range check belongs to the field exchanged just before it, so these two calls must stay
    // together in this order.
    Platform::DDX_Text(pDX, int(IDC_REPORT_COLUMN_WIDTH), m_nFixedWidth);
    Platform::DDV_MinMaxInt(pDX, m_nFixedWidth, 0, 300);
    Platform::DDX_Check(pDX, int(IDC_REPORT_COLUMN_MULTILINE), m_bMultiline);
}

// Connects the signals before the first fill, then selects the first row and refreshes the
// controls.
bool CReportSettingsCatalogColumnsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (auto* note = GetDlgItemAs<QLabel>(int(IDC_REPORT_COLUMN_SORT_NOTE)))
        note->setText(m_strSortNote);
    if (m_pList) {
        QObject::connect(m_pList, &QListWidget::currentRowChanged, this, [this] { OnSelectionChanged(); });
        QObject::connect(m_pList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
            // FillList sets check marks too, and those changes must not be taken for the user's.
            if (m_bFilling)
                return;
            const int32_t row = int32_t(m_pList->row(item));
            m_columns.SetInclude(row, m_pList->GetCheck(row) != 0);
            // The other controls show the selected row only, so a mark changed on another row
            // needs no refresh.
            if (row == Selected())
                OnSelectionChanged();
        });
    }
    if (m_pWidth) {
        m_pWidth->SetRange(0, 300);
        // The signal comes on Enter or when the field loses focus, so the width is stored once per
        // edit and not at each keystroke.
        QObject::connect(m_pWidth, &QLineEdit::editingFinished, this, [this] {
            const int32_t p = Selected();
            if (p >= 0)
                m_columns.SetFixedWidth(p, int32_t(m_pWidth->GetValue()));
        });
    }
    FillList();
    Select(0);
    // Called directly because the list signals only a change of row; with an empty list, for
    // example, Select does nothing and no signal would come.
    OnSelectionChanged();
    return true;
}

void CReportSettingsCatalogColumnsPage::FillList()
{
    if (!m_pList)
        return;
    m_bFilling = true;
    m_pList->ResetContent();
    for (int32_t n = 0; n < m_columns.GetCount(); ++n) {
        const int index = m_pList->AddString(m_columns.GetTitle(n));
        m_pList->SetCheck(index, m_columns.GetInclude(n) ? 1 : 0);
    }
    m_bFilling = false;
}

// Returns -1 both when no row is selected and when there is no list, so a result of 0 or more also
// proves that m_pList can be used.
int32_t CReportSettingsCatalogColumnsPage::Selected() const
{
    return m_pList ? int32_t(m_pList->currentRow()) : -1;
}

void CReportSettingsCatalogColumnsPage::Select(int32_t position)
{
    if (m_pList && position >= 0 && position < m_pList->GetCount())
        m_pList->setCurrentRow(position);
}

// Shows the selected column's values. An excluded column has its width and wrapping controls
// disabled, but it can still be moved.
void CReportSettingsCatalogColumnsPage::OnSelectionChanged()
{
    const int32_t p = Selected();
    if (p >= 0 && p < m_columns.GetCount()) {
        if (m_pWidth)
            m_pWidth->SetValue(m_columns.GetFixedWidth(p));
        const bool autoWidth = m_columns.GetAutoWidth(p);
        SetChecked(this, IDC_REPORT_COLUMN_AUTO, autoWidth);
        SetChecked(this, IDC_REPORT_COLUMN_FIXED, !autoWidth);
        SetChecked(this, IDC_REPORT_COLUMN_MULTILINE, m_columns.GetMultiline(p));
        // The mark in the list is taken over before the flag is read, so that the controls below
        // follow what the user sees.
        m_columns.SetInclude(p, m_pList->GetCheck(p) != 0);
        const bool included = m_columns.GetInclude(p);
        Enable(this, IDC_REPORT_COLUMN_AUTO, included);
        Enable(this, IDC_REPORT_COLUMN_FIXED, included);
        Enable(this, IDC_REPORT_COLUMN_MULTILINE, included);
        // The width can be edited only for an included column with a fixed width.
        Enable(this, IDC_REPORT_COLUMN_WIDTH, included && !autoWidth);
    }
    UpdateMoveButtons();
}

void CReportSettingsCatalogColumnsPage::UpdateMoveButtons()
{
    const int32_t p = Selected();
    const int32_t count = m_pList ? int32_t(m_pList->GetCount()) : 0;
    // The first row cannot go up and the last cannot go down: with 20 rows, row 19 disables the
    // down button.
    Enable(this, IDC_REPORT_COLUMN_UP, p != 0);
    Enable(this, IDC_REPORT_COLUMN_DOWN, p != count - 1);
}

void CReportSettingsCatalogColumnsPage::OnMoveUp()
{
    const int32_t p = Selected();
    // Covers both the first row and the -1 of no selection.
    if (p <= 0)
        return;
    m_columns.MoveUp(p);
    FillList();
    // The list has been filled anew, so the moved column is selected again at its new row;
    // repeated clicks keep moving the same column.
    Select(p - 1);
    UpdateMoveButtons();
}

void CReportSettingsCatalogColumnsPage::OnMoveDown()
{
    const int32_t p = Selected();
    // The test of p must come first: it is what guarantees a list before its count is read.
    if (p < 0 || p + 1 >= int32_t(m_pList->GetCount()))
        return;
    m_columns.MoveDown(p);
    FillList();
    Select(p + 1);
    UpdateMoveButtons();
}

std::unique_ptr<CLayoutTable> CReportColumns::NewTableWithTitles(int32_t cellPadding) const
{
    auto table = std::unique_ptr<CLayoutTable>(NewLayoutTable());
    table->m_bBorders = 1;
    table->m_nCellPadding = cellPadding;
    table->m_nWidth = -100;
    table->m_bHeaderRow = 1;
    // c advances only for included columns, so the table has no gaps. Code that fills the rows
    // must count in the same way.
    int32_t c = 0;
    for (int32_t n = 0; n < m_nCount; ++n) {
        if (!GetInclude(n))
            continue;
        CLayoutParagraph* title = NewLayoutParagraph(GetTitle(n));
        title->SetBold(true);
        table->AddElement(0, c, title);
        // An automatic column gets no width here. One inch is 25.4 mm or 1440 twips, hence the
        // factor 14400 / 254; 50 mm gives 720000 / 254 = 2834 after integer division. Multiplying
        // first keeps the precision.
        if (!GetAutoWidth(n))
            table->SetColumnWidth(uint32_t(c), GetFixedWidth(n) * 14400 / 254);
        ++c;
    }
    return table;
}

} // namespace Tolvhus
