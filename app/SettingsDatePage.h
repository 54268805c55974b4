// The settings page "Datum": the input format and the output format of
// dates, each with its leading-zeroes box and a live example (24 February
// 1832). A click puts the format into force program-wide at once; a
// cancelled sheet reloads it.
#pragma once

#include "dates/Date.h"
#include "platform/PropertySheet.h"

#include <cstdint>

namespace Tolvhus {

class CStaticTextCtrl;

class CSettingsDatePage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    enum : int32_t { InputRadioCount = 7, OutputRadioCount = 12 };

    CSettingsDatePage();
    ~CSettingsDatePage() override;

    // The format of a radio index of the groups, 0 outside them.
    static int32_t InputFormatFromRadio(int32_t index);
    static int32_t OutputFormatFromRadio(int32_t index);
    // The radio index of a format, 0 for a format the group does not have.
    static int32_t InputRadioFromFormat(int32_t format);
    static int32_t OutputRadioFromFormat(int32_t format);

    bool OnInitDialog() override;
    void Apply();
    void UpdateInputExample();
    void UpdateOutputExample();

    CStaticTextCtrl* GetInputExample() const { return m_pInputExample; }
    CStaticTextCtrl* GetOutputExample() const { return m_pOutputExample; }

    int32_t m_nInputRadio;
    bool m_bInputLeadingZeroes;
    int32_t m_nOutputRadio;
    bool m_bOutputLeadingZeroes;

private:
    void OnInputRadio(int32_t index);
    void OnOutputRadio(int32_t index);

    CStaticTextCtrl* m_pInputExample = nullptr;
    CStaticTextCtrl* m_pOutputExample = nullptr;
    CDate m_inputSample;
    CDate m_outputSample;
};

} // namespace Tolvhus
