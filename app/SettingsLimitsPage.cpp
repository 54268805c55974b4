/*
 * Ties the global limits to the edit fields by position: kLimits[i], IDC_SETTINGS_LIMITS[i] and
 * m_nLimits[i] belong together. The constructor copies the globals into the members,
 * DoDataExchange moves them between members and fields, and Apply writes them back.
 */
#include "app/SettingsLimitsPage.h"

#include "app/AppIds.h"
#include "model/PersonSettings.h"
#include "platform/DataExchange.h"

#include <algorithm>
#include <iterator>

namespace Tolvhus {

namespace {

// The person limits with the range a field accepts.
const struct {
    int32_t* value;
    uint32_t minimum;
    uint32_t maximum;
} kLimits[] = {
    {&g_nMaxMaleAge, 1, 200},
    {&g_nMaxFemaleAge, 1, 200},
    {&g_nMaxMaleAgeAtChristening, 1, 200},
    {&g_nMaxFemaleAgeAtChristening, 1, 200},
    {&g_nMinMaleAgeAtMarriage, 1, 200},
    {&g_nMinFemaleAgeAtMarriage, 1, 200},
    {&g_nMaxMaleAgeAtMarriage, 1, 200},
    {&g_nMaxFemaleAgeAtMarriage, 1, 200},
    {&g_nMaxAgeDifferenceBetweenPartners, 1, 200},
    {&g_nMinMaleAgeAtChildbirth, 1, 200},
    {&g_nMinFemaleAgeAtChildbirth, 1, 200},
    {&g_nMaxMaleAgeAtChildbirth, 1, 200},
    {&g_nMaxFemaleAgeAtChildbirth, 1, 200},
    {&g_nMinDaysBetweenChildbirths, 1, 500},
    {&g_nMaxDaysBetweenMultipleChildbirths, 0, 10},
    {&g_nMaxMaleDaysBetweenDeathAndBurial, 0, 10000},
    {&g_nMaxFemaleDaysBetweenDeathAndBurial, 0, 10000},
};
// These asserts compare the counts, not the order; a limit inserted in one list has to go to the
// same position in the other.
static_assert(std::size(kLimits) == CSettingsLimitsPage::LimitCount);
static_assert(std::size(IDC_SETTINGS_LIMITS) == CSettingsLimitsPage::LimitCount);

} // namespace

CSettingsLimitsPage::CSettingsLimitsPage() : CPropertyPage(IDD_SETTINGS_LIMITS)
{
    for (int i = 0; i < LimitCount; ++i)
        m_nLimits[i] = uint32_t(*kLimits[i].value);
}

void CSettingsLimitsPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    for (int i = 0; i < LimitCount; ++i) {
        Platform::DDX_Text(pDX, int(IDC_SETTINGS_LIMITS[i]), m_nLimits[i]);
        // Has to follow the transfer of the same field, as it tests the value just read into
        // m_nLimits[i].
        Platform::DDV_MinMaxUInt(pDX, m_nLimits[i], kLimits[i].minimum, kLimits[i].maximum);
    }
}

void CSettingsLimitsPage::Apply()
{
    // The cap keeps the signed conversion in range: 4294967295 is stored as 2147483647 instead of
    // turning negative.
    for (int i = 0; i < LimitCount; ++i)
        *kLimits[i].value = int32_t(std::min<uint32_t>(m_nLimits[i], INT32_MAX));
}

} // namespace Tolvhus
