/*
 * Runs a list dialog in which taking out a row marks its record for deletion. Opening it sorts the
 * candidates and makes one row for each, with the record's pointer as item data; the remove
 * commands hand that data back to MarkRecord and then drop the row. The rows are filled once, so
 * candidates must be added before the dialog opens and must outlive it.
 */
#include "tools/UnusedRecordsDialog.h"

#include "app/controls/ListControls.h"
#include "foundation/Icons.h"
#include "tools/ArchiveMaintenancePlacesAndSourcesPage.h"
#include "tools/ToolIds.h"

#include <QKeyEvent>

namespace Tolvhus {

CUnusedRecordsDialog::CUnusedRecordsDialog(uint32_t templateId, int listId, uint32_t iconId, QWidget* parent)
    : CResizableDialog(templateId, parent), m_nListId(listId), m_nIconId(iconId)
{
    SubclassControl(listId, &m_pList);
    MapCommand(IDC_UNUSED_REMOVE, [this] { OnRemove(); });
    MapCommand(IDC_UNUSED_REMOVE_ALL, [this] { OnRemoveAll(); });
}

CUnusedRecordsDialog::~CUnusedRecordsDialog() = default;

int32_t CUnusedRecordsDialog::RemovalMark()
{
    // The bit comes from the maintenance page's own constant, so there is one definition to
    // change.
    return CArchiveMaintenancePlacesAndSourcesPage::RemovalMark;
}

bool CUnusedRecordsDialog::OnInitDialog()
{
    AddAnchor(m_nListId, 2, 2);
    AddAnchor(IDC_UNUSED_REMOVE, 0, 1);
    AddAnchor(IDC_UNUSED_REMOVE_ALL, 0, 1);
    AddAnchor(Platform::IDOK, 1, 1);
    AddAnchor(Platform::IDCANCEL, 1, 1);
    CResizableDialog::OnInitDialog();
    const QIcon icon = LoadIconOfClass(m_nIconId, 0);
    setWindowIcon(icon);
    if (m_pList) {
        m_pList->SetImageList({icon});
        m_pList->ResetSingleColumn();
        m_pList->setHeaderHidden(true);
        m_pList->installEventFilter(this);
        // Sorting comes before the loop, because text and data are both fetched by index and must
        // name the same record.
        SortCandidates();
        for (uint32_t i = 0; i < GetCandidateCount(); ++i) {
            const int row = m_pList->InsertItem(int(i), GetCandidateText(i), 0);
            m_pList->SetItemData(row, GetCandidateData(i));
        }
        if (m_pList->GetItemCount() > 0)
            m_pList->SelectItem(0);
    }
    m_bChanged = false;
    UpdateButtons();
    return true;
}

void CUnusedRecordsDialog::UpdateButtons()
{
    const bool rows = m_pList && m_pList->GetItemCount() > 0;
    if (QWidget* w = GetDlgItem(int(IDC_UNUSED_REMOVE)))
        w->setEnabled(rows);
    if (QWidget* w = GetDlgItem(int(IDC_UNUSED_REMOVE_ALL)))
        w->setEnabled(rows);
    // OK stays disabled until at least one row has been taken out.
    if (QWidget* w = GetDlgItem(Platform::IDOK))
        w->setEnabled(m_bChanged);
}

void CUnusedRecordsDialog::OnRemove()
{
    int row = 0;
    if (m_pList && m_pList->GetSelectedItem(row)) {
        MarkRecord(m_pList->GetItemData(row));
        delete m_pList->takeTopLevelItem(row);
        m_bChanged = true;
        // The selection moves to the row above, so from row 3 to row 2; after row 0 the new first
        // row is selected.
        if (m_pList->GetItemCount() > 0)
            m_pList->SelectItem(row > 0 ? row - 1 : 0);
    }
    UpdateButtons();
}

void CUnusedRecordsDialog::OnRemoveAll()
{
    if (m_pList) {
        // The rows stay in place while they are read and are cleared afterwards, so the indexes
        // hold throughout.
        for (int row = 0; row < m_pList->GetItemCount(); ++row) {
            MarkRecord(m_pList->GetItemData(row));
            m_bChanged = true;
        }
        m_pList->clear();
    }
    UpdateButtons();
}

bool CUnusedRecordsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        OnRemove();
        return true;
    }
    return CResizableDialog::eventFilter(watched, event);
}

} // namespace Tolvhus
