// The settings page "Diagram": what the person boxes show, their colours and
// font, and how many generations the ancestor and descendant diagrams draw,
// with a one-box sample diagram. Every click puts its value into force
// program-wide at once and lays the sample out again; the generations take
// effect on OK. A cancelled sheet reloads everything.
#pragma once

#include "platform/PropertySheet.h"

#include <cstdint>

class QSlider;

namespace Tolvhus {

class CColorButton;
class CFontComboBox;
class CSampleDiagramWindow;

class CSettingsDiagramPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CSettingsDiagramPage();
    ~CSettingsDiagramPage() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    // Writes the ten show flags and the generations into the diagram
    // settings.
    void Apply();

    // The sample, or null while the diagrams layer offers none.
    CSampleDiagramWindow* GetSample() const { return m_pSample; }
    CFontComboBox* GetFontList() const { return m_pFont; }
    QSlider* GetSlider() const;

    bool m_bShowSymbols;
    bool m_bShowPlaces;
    bool m_bShowPhoto;
    bool m_bShowSex;
    bool m_bShowReferenceNo;
    bool m_bShowTitle;
    bool m_bShowCompactName;
    bool m_bShowOccupation;
    bool m_bShowAge;
    bool m_bShowCauseOfDeath;
    int32_t m_nMaxGenerations;

private:
    void OnEventControls();
    void ReadEventControls();
    void EnableEventControls();
    void OnShowFlag(uint32_t id);
    void OnBoxColor();
    void OnTextColor();
    void OnFontChange(int index);
    void LayoutSample();

    CColorButton* m_pTextColor = nullptr;
    CColorButton* m_pBoxColor = nullptr;
    CFontComboBox* m_pFont = nullptr;
    CSampleDiagramWindow* m_pSample = nullptr;
};

} // namespace Tolvhus
