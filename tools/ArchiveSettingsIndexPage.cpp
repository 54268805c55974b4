/*
 * Moves the indexing choice between the members and the controls: OnInitDialog fills the buttons
 * and boxes from the members, and OnKillActive reads them back. In between, a click on a mode
 * button changes only which box is enabled, so the getters give the new values only after
 * OnKillActive has run.
 */
#include "tools/ArchiveSettingsIndexPage.h"

#include "app/Doc.h"
#include "tools/ToolIds.h"

#include <QAbstractButton>

namespace Tolvhus {

namespace {

// The position in the array is the mode: 0 none, 1 Hager, 2 Kekule.
constexpr uint32_t kModeButtons[] = {IDC_SETTINGS_INDEX_NONE, IDC_SETTINGS_INDEX_HAGER, IDC_SETTINGS_INDEX_KEKULE};

} // namespace

CArchiveSettingsIndexPage::CArchiveSettingsIndexPage() : CArchiveSettingsPage(IDD_SETTINGS_INDEX_PAGE, IDI_SETTINGS_INDEX)
{
    MapCommand(IDC_SETTINGS_INDEX_NONE, [this] { EnableBoxes(0); });
    MapCommand(IDC_SETTINGS_INDEX_HAGER, [this] { EnableBoxes(1); });
    MapCommand(IDC_SETTINGS_INDEX_KEKULE, [this] { EnableBoxes(2); });
}

bool CArchiveSettingsIndexPage::OnInitDialog()
{
    CArchiveSettingsPage::OnInitDialog();
    // While m_nMode still has its initial -1, no button is checked.
    for (int32_t mode = 0; mode < 3; ++mode)
        if (auto* button = GetDlgItemAs<QAbstractButton>(int(kModeButtons[mode])))
            button->setChecked(mode == m_nMode);
    if (auto* box = GetDlgItemAs<QAbstractButton>(int(IDC_SETTINGS_MAX_ONE)))
        box->setChecked(m_bMaxOne);
    if (auto* box = GetDlgItemAs<QAbstractButton>(int(IDC_SETTINGS_DELETE_NUMBERS)))
        box->setChecked(m_bDelete);
    // A read-only archive disables all five controls; EnableBoxes must not run then, as it would
    // enable one of the boxes again.
    if (IsReadOnly()) {
        for (uint32_t id : {IDC_SETTINGS_INDEX_NONE, IDC_SETTINGS_INDEX_HAGER, IDC_SETTINGS_INDEX_KEKULE,
                            IDC_SETTINGS_MAX_ONE, IDC_SETTINGS_DELETE_NUMBERS})
            if (QWidget* w = GetDlgItem(int(id)))
                w->setEnabled(false);
    } else {
        // GetIndexingMode turns the initial -1 into 0.
        EnableBoxes(GetIndexingMode());
    }
    return true;
}

void CArchiveSettingsIndexPage::EnableBoxes(int32_t mode)
{
    if (QWidget* box = GetDlgItem(int(IDC_SETTINGS_DELETE_NUMBERS)))
        box->setEnabled(mode == 0);
    if (QWidget* box = GetDlgItem(int(IDC_SETTINGS_MAX_ONE)))
        box->setEnabled(mode != 0);
}

bool CArchiveSettingsIndexPage::OnKillActive()
{
    // If no button is checked, m_nMode keeps its value.
    for (int32_t mode = 0; mode < 3; ++mode)
        if (auto* button = GetDlgItemAs<QAbstractButton>(int(kModeButtons[mode])); button && button->isChecked())
            m_nMode = mode;
    if (auto* box = GetDlgItemAs<QAbstractButton>(int(IDC_SETTINGS_MAX_ONE)))
        m_bMaxOne = box->isChecked();
    if (auto* box = GetDlgItemAs<QAbstractButton>(int(IDC_SETTINGS_DELETE_NUMBERS)))
        m_bDelete = box->isChecked();
    return true;
}

} // namespace Tolvhus
