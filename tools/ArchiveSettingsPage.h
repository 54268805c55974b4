// The base of the four archive settings pages: the icon and the separator
// line under the heading at the top of each page.
#pragma once

#include "platform/PropertySheet.h"

#include <cstdint>

namespace Tolvhus {

class CSunkenLine;

class CArchiveSettingsPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CArchiveSettingsPage(uint32_t templateId, uint32_t iconId);

protected:
    // Shows the page's icon; derived pages call it first.
    bool OnInitDialog() override;

private:
    uint32_t m_nIconId;
    CSunkenLine* m_pLine = nullptr;
};

} // namespace Tolvhus
