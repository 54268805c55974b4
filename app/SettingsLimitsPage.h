// The settings page "Åldersgränser": the seventeen plausibility limits that
// the checks of person data use. Each field is checked as a whole number in
// its range when the page is left (another tab or OK); a wrong one keeps
// the page with the focus in the field.
#pragma once

#include "platform/PropertySheet.h"

#include <cstdint>

namespace Tolvhus {

class CSettingsLimitsPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    enum : int { LimitCount = 17 };

    CSettingsLimitsPage();

    void Apply();

    // The limits in the order of the person settings.
    uint32_t m_nLimits[LimitCount];

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;
};

} // namespace Tolvhus
