// The archive check's page "Fler kontroller": the thirteen further checks as
// a check list. The marks reach the options when the page is left or the
// check runs.
#pragma once

#include "app/controls/ResizableDialog.h"

class QListWidget;

namespace Tolvhus {

struct CArchiveConsistencyOptions;

class CArchiveConsistencyCheckPage : public CResizablePropertyPage {
    Q_OBJECT
public:
    CArchiveConsistencyCheckPage();

    void SetOptions(CArchiveConsistencyOptions* options) { m_pOptions = options; }
    // Every item's mark into the flag its data names.
    void StoreChecks();
    QListWidget* GetList() const;

    bool OnInitDialog() override;
    bool OnKillActive() override;

private:
    CArchiveConsistencyOptions* m_pOptions = nullptr;
};

} // namespace Tolvhus
