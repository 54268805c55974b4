// The settings page "Färgmarkeringar": whether persons of the latest GEDCOM
// import show their colour mark, its colour, and removing the mark from
// every person of the archive at once.
#pragma once

#include "platform/Geometry.h"
#include "platform/PropertySheet.h"

namespace Tolvhus {

class CColorButton;

class CSettingsFlagsPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CSettingsFlagsPage();
    ~CSettingsFlagsPage() override;

    bool OnInitDialog() override;
    void Apply();
    // Asks, then clears the mark of every person and marks the archive
    // modified; this is not undone by Cancel.
    void OnRemoveMarks();

    bool m_bShowFlag;
    COLORREF m_color;

private:
    CColorButton* m_pColor = nullptr;
};

} // namespace Tolvhus
