// The settings page "Program": the tip of the day and what opens at
// start-up, the input help of the name, place and source fields, and the
// clearing of the recent-file list.
#pragma once

#include "platform/PropertySheet.h"

#include <cstdint>

namespace Tolvhus {

class CSettingsProgramPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    // Copies the program-wide values the page edits.
    CSettingsProgramPage();

    bool OnInitDialog() override;
    // Writes the page's values into the program-wide ones.
    void Apply();

    bool m_bShowTip;
    bool m_bAutoOpen;
    int32_t m_nAutoSelect;
    int32_t m_nInputSupport;

private:
    void OnAutoOpen();
    void OnAutoSelectChanged(int index);
    void OnClearRecentFiles();
};

} // namespace Tolvhus
