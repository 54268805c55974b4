/*
 * Holds the choice between two place display modes in a member, which the radio buttons change and
 * Apply writes to g_nPlaceDisplayMode.
 */
#include "app/SettingsPlacePage.h"

#include "app/AppIds.h"
#include "app/SettingsPageHelpers.h"
#include "foundation/TextHelpers.h"
#include "model/Place.h"

namespace Tolvhus {

using namespace SettingsPages;

CSettingsPlacePage::CSettingsPlacePage()
    : CPropertyPage(IDD_SETTINGS_PLACE), m_nPlaceDisplayMode(ToEnum0To1(g_nPlaceDisplayMode))
{
    MapCommand(IDC_SETTINGS_PLACE_AS_ENTERED, [this] { m_nPlaceDisplayMode = 0; });
    MapCommand(IDC_SETTINGS_PLACE_MIRRORED, [this] { m_nPlaceDisplayMode = 1; });
}

bool CSettingsPlacePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetChecked(this, m_nPlaceDisplayMode == 1 ? IDC_SETTINGS_PLACE_MIRRORED : IDC_SETTINGS_PLACE_AS_ENTERED, true);
    return true;
}

void CSettingsPlacePage::Apply()
{
    // Converted again because the member is public and can hold a number that no radio button gave
    // it.
    g_nPlaceDisplayMode = ToEnum0To1(m_nPlaceDisplayMode);
}

} // namespace Tolvhus
