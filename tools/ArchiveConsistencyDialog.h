// The sheet "Kontrollera arkivet": the result page, the age limits and the
// further checks over one options record, loaded when the sheet opens and
// saved when it closes, whichever button closed it.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "tools/ArchiveConsistencyOptions.h"

#include <memory>

namespace Tolvhus {

class CArchiveConsistencyCheckPage;
class CArchiveConsistencyLimitsPage;
class CArchiveConsistencyResultPage;

// The pages and the options outlive the sheet's own clean-up, which still
// looks at its pages: they live in a base made before the sheet's.
struct CArchiveConsistencyDialogParts {
    CArchiveConsistencyOptions m_options;
    std::unique_ptr<CArchiveConsistencyResultPage> m_pResult;
    std::unique_ptr<CArchiveConsistencyLimitsPage> m_pLimits;
    std::unique_ptr<CArchiveConsistencyCheckPage> m_pChecks;

    CArchiveConsistencyDialogParts();
    ~CArchiveConsistencyDialogParts();
};

class CArchiveConsistencyDialog : private CArchiveConsistencyDialogParts, public CResizablePropertySheet {
public:
    using OptionsType = CArchiveConsistencyOptions;

    explicit CArchiveConsistencyDialog(QWidget* parent = nullptr);
    ~CArchiveConsistencyDialog() override;

    // Loads the options and adds the three pages (DoModal does it first).
    void PreparePages();
    // Loads the options, runs the sheet and saves the options.
    int DoModal();

    OptionsType& GetOptions() { return m_options; }
    CArchiveConsistencyResultPage* GetResultPage() const { return m_pResult.get(); }
    CArchiveConsistencyLimitsPage* GetLimitsPage() const { return m_pLimits.get(); }
    CArchiveConsistencyCheckPage* GetCheckPage() const { return m_pChecks.get(); }

protected:
    bool OnInitDialog() override;
    void OnApplyNow() override;
};

} // namespace Tolvhus
