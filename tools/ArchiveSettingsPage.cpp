/*
 * Gives the settings pages their common heading: the constructor keeps the icon's identifier and
 * binds the separator line, and OnInitDialog puts the icon into its label.
 */
#include "tools/ArchiveSettingsPage.h"

#include "app/controls/SunkenLine.h"
#include "foundation/Icons.h"
#include "tools/ToolIds.h"

#include <QLabel>

namespace Tolvhus {

CArchiveSettingsPage::CArchiveSettingsPage(uint32_t templateId, uint32_t iconId)
    : CPropertyPage(templateId), m_nIconId(iconId)
{
    SubclassControl(IDC_SETTINGS_LINE, &m_pLine);
}

bool CArchiveSettingsPage::OnInitDialog()
{
    if (auto* icon = GetDlgItemAs<QLabel>(int(IDC_SETTINGS_ICON)))
        icon->setPixmap(LoadIconOfClass(m_nIconId, 1).pixmap(GetIconWidth(1), GetIconHeight(1)));
    return true;
}

} // namespace Tolvhus
