// The archive check's page "Ålderskontroller": the switch of all age checks
// and a row per limit with its switch and the men's and women's values. The
// values reach the options as soon as a switch is clicked or an edit loses
// the focus; a value that is no number or out of its range is reported and
// the focus goes back to it.
#pragma once

#include "app/controls/ResizableDialog.h"

namespace Tolvhus {

class CNumericEdit;
struct CArchiveConsistencyOptions;

class CArchiveConsistencyLimitsPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CArchiveConsistencyLimitsPage();
    ~CArchiveConsistencyLimitsPage() override;

    void SetOptions(CArchiveConsistencyOptions* options) { m_pOptions = options; }

    // Enables the row switches while the age checks are on, and each row's
    // edits while both switches are on.
    void UpdateControls();
    // Stores the switches and values into the options in the table's order;
    // false (after the message) at the first value that fails.
    bool StoreValues();

    bool OnInitDialog() override;
    bool OnKillActive() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnPerformChecks();
    void OnCheckBoxClicked();
    void OnEditKillFocus();

    CArchiveConsistencyOptions* m_pOptions = nullptr;
    // The sixteen value fields in the table's order.
    CNumericEdit* m_pEdits[16] = {};
    bool m_bStoring = false;
};

} // namespace Tolvhus
