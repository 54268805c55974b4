// CTipDialog ("Dagens Tips"): one usage tip at a time, stepped through with
// two buttons, and the choice whether the dialog opens at start-up.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "foundation/Strings.h"

#include <cstdint>

namespace Tolvhus {

class CDialogToolbar;
class CStaticRichEdit;

// The tips of a UTF-16LE text: one per line (CR LF), empty lines skipped,
// a last line without a line end counted too; a leading byte-order mark is
// skipped.
CStrings SplitTips(const uint8_t* data, uint32_t size);

// Whether the tip opens after start-up (Startup\ShowTip).
bool IsTipShownAtStartup();

class CTipDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CTipDialog(QWidget* parent = nullptr);
    ~CTipDialog() override;

    // Reads the tips anew from the program's tips text.
    virtual void LoadTips();
    // Writes tip `index` with its heading; an index outside the tips throws.
    void ShowTip(int index);
    void OnNextTip();
    void OnPreviousTip();

    const CStrings& GetTips() const { return m_tips; }
    int GetTipIndex() const { return m_nTip; }
    CStaticRichEdit* GetTextCtrl() const { return m_pText; }
    CDialogToolbar* GetToolbar() const { return m_pToolbar; }

protected:
    void SetTips(const CStrings& tips) { m_tips = tips; }
    bool OnInitDialog() override;
    void OnOK() override;
    void OnKickIdle() override;
    void OnSize(int cx, int cy) override;

private:
    CStaticRichEdit* m_pText = nullptr;
    CDialogToolbar* m_pToolbar = nullptr;
    CStrings m_tips;
    int m_nTip = 0;
};

} // namespace Tolvhus
