// The page "Referensnr" of the archive settings: how reference numbers are
// assigned (none, Hager, Kekule), at most one per person, and whether the
// existing ones are deleted when there is no indexing.
#pragma once

#include "tools/ArchiveSettingsPage.h"

#include <cstdint>

namespace Tolvhus {

class CArchiveSettingsIndexPage : public CArchiveSettingsPage {
    Q_OBJECT
public:
    CArchiveSettingsIndexPage();

    // 1 (Hager) and 2 (Kekule) are kept; any other value means none (0).
    void SetIndexingMode(int32_t mode) { m_nMode = (mode == 1 || mode == 2) ? mode : 0; }
    int32_t GetIndexingMode() const { return (m_nMode == 1 || m_nMode == 2) ? m_nMode : 0; }
    void SetMaxOneIndex(bool on) { m_bMaxOne = on; }
    bool GetMaxOneIndex() const { return m_bMaxOne; }
    bool IsDeleteReferenceNumbers() const { return m_bDelete; }

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;

private:
    // The delete box goes with no indexing, the one-per-person box with
    // Hager and Kekule; a disabled box keeps its tick.
    void EnableBoxes(int32_t mode);

    int32_t m_nMode = -1;
    bool m_bMaxOne = false;
    bool m_bDelete = false;
};

} // namespace Tolvhus
