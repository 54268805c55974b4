// "Systeminformation": the system information report in a resizable dialog,
// in a fixed-pitch font on the window's ground, lines not wrapped, with
// "Kopiera" to put the whole text on the clipboard.
#pragma once

#include "app/controls/ResizableDialog.h"

class QPlainTextEdit;

namespace Tolvhus {

class CSystemInfoDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CSystemInfoDialog(QWidget* parent = nullptr);

    QPlainTextEdit* GetReportField() const;
    void OnCopy();

protected:
    bool OnInitDialog() override;
};

} // namespace Tolvhus
