// The sheet "Underhåll av arkivet": the names page and the places-and-sources
// page, whose buttons act at once. The sheet has neither OK nor Cancel; its
// only button, "Stäng", closes it.
#pragma once

#include "platform/PropertySheet.h"

namespace Tolvhus {

class CArchiveMaintenanceDialog : public Platform::CPropertySheet {
    Q_OBJECT
public:
    explicit CArchiveMaintenanceDialog(QWidget* parent = nullptr);

    // Adds the two pages, runs the sheet and takes the pages out again.
    int DoModal();

protected:
    bool OnInitDialog() override;
    void OnApplyNow() override;
};

} // namespace Tolvhus
