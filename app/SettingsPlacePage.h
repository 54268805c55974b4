// The settings page "Platser": place names shown as entered or with their
// comma-separated parts in reverse order.
#pragma once

#include "platform/PropertySheet.h"

#include <cstdint>

namespace Tolvhus {

class CSettingsPlacePage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CSettingsPlacePage();

    bool OnInitDialog() override;
    void Apply();

    // 0 as entered, 1 mirrored.
    int32_t m_nPlaceDisplayMode;
};

} // namespace Tolvhus
