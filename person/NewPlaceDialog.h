// CNewPlaceDialog ("Ny plats") and CNewSourceDialog ("Ny källa"): ask for
// the name of a new place or source. OK stays disabled until the name is
// edited; a blank name is refused with "Fältet får inte vara tomt.".
#pragma once

#include "app/controls/ResizableDialog.h"

#include <QString>

namespace Tolvhus {

class CNewNameDialog : public CResizableDialog {
    Q_OBJECT
public:
    // After IDOK: the name, trimmed and not empty.
    QString m_strText;

protected:
    CNewNameDialog(uint32_t templateId, uint32_t iconId, int maxLength, QWidget* parent);
    bool OnInitDialog() override;
    void OnOK() override;

private:
    uint32_t m_nIconId;
    int m_nMaxLength;
};

class CNewPlaceDialog : public CNewNameDialog {
    Q_OBJECT
public:
    explicit CNewPlaceDialog(QWidget* parent = nullptr);
};

class CNewSourceDialog : public CNewNameDialog {
    Q_OBJECT
public:
    // The longest source name.
    static constexpr int kMaxLength = 248;
    explicit CNewSourceDialog(QWidget* parent = nullptr);
};

} // namespace Tolvhus
