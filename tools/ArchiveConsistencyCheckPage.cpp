/*
 * Fills a list with one checkable row per consistency flag and copies the marks back to the
 * options. SetOptions has to come before OnInitDialog, since the rows are made only there and only
 * when options are at hand. The page keeps a bare pointer, so the options must outlive it. Each
 * row carries its flag's index, which ties filling and storing together.
 */
#include "tools/ArchiveConsistencyCheckPage.h"

#include "foundation/Resources.h"
#include "tools/ArchiveConsistencyOptions.h"
#include "tools/ToolIds.h"

#include <QListWidget>

namespace Tolvhus {

namespace {

// The list's texts in the order of the flags.
const uint32_t kItemTexts[ConsistencyCheckFlagCount] = {
    IDS_CHECK_ITEM_DATES,
    IDS_CHECK_ITEM_EVENTS_BEFORE_BIRTH,
    IDS_CHECK_ITEM_STANDARD_BEFORE_DEATH,
    IDS_CHECK_ITEM_STANDARD_AFTER_DEATH,
    IDS_CHECK_ITEM_OWN_AFTER_DEATH,
    IDS_CHECK_ITEM_BIRTH_AFTER_PARENT_DEATH,
    IDS_CHECK_ITEM_EVENT_BEFORE_PARENT_BIRTH,
    IDS_CHECK_ITEM_INCEST,
    IDS_CHECK_ITEM_RELATIONS,
    IDS_CHECK_ITEM_AMONG_ANCESTORS,
    IDS_CHECK_ITEM_FILES,
    IDS_CHECK_ITEM_SWEDISH_DATES,
    IDS_CHECK_ITEM_RELATIONS_TO_MAIN,
};

} // namespace

CArchiveConsistencyCheckPage::CArchiveConsistencyCheckPage() : CResizablePropertyPage(IDD_CHECK_MORE_PAGE) {}

QListWidget* CArchiveConsistencyCheckPage::GetList() const
{
    return GetDlgItemAs<QListWidget>(int(IDC_CHECK_LIST));
}

bool CArchiveConsistencyCheckPage::OnInitDialog()
{
    QListWidget* list = GetList();
    if (m_pOptions && list) {
        list->setSortingEnabled(false);
        for (int i = 0; i < ConsistencyCheckFlagCount; ++i) {
            auto* item = new QListWidgetItem(LoadResString(kItemTexts[i]), list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(m_pOptions->m_bChecks[i] ? Qt::Checked : Qt::Unchecked);
            // StoreChecks goes by this index and not by the row number, so a row could move
            // without its mark landing on another flag.
            item->setData(Qt::UserRole, i);
        }
    }
    AddAnchor(int(IDC_CHECK_LIST), CResizableLayout::AnchorStretch, CResizableLayout::AnchorStretch);
    return true;
}

void CArchiveConsistencyCheckPage::StoreChecks()
{
    QListWidget* list = GetList();
    // Without options the list was never filled, and there is nothing to write to.
    if (!m_pOptions || !list)
        return;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        const int flag = item->data(Qt::UserRole).toInt();
        // An index outside this range would write past the end of m_bChecks.
        if (flag >= 0 && flag < ConsistencyCheckFlagCount)
            m_pOptions->m_bChecks[flag] = item->checkState() == Qt::Checked;
    }
}

bool CArchiveConsistencyCheckPage::OnKillActive()
{
    StoreChecks();
    return true;
}

} // namespace Tolvhus
