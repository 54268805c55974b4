/*
 * Lets the user choose the formats for typing and for showing dates, each with a sample date. The
 * formats' numbers do not follow the order of the radio buttons, so two tables turn a button's
 * index into a format and back. The constructor takes the indexes and zero flags from the globals,
 * and a click changes both member and global before the example is redrawn. Apply() writes the
 * members once more; a cancelled sheet has to restore the globals.
 */
#include "app/SettingsDatePage.h"

#include "app/AppIds.h"
#include "app/SettingsPageHelpers.h"
#include "app/controls/StaticTextCtrl.h"
#include "foundation/Language.h"

#include <iterator>

namespace Tolvhus {

using namespace SettingsPages;

namespace {

// The position is the radio button and the value the format: button 1 stands for format 5, and
// format 1 belongs to button 2. A format may occur only once, or IndexOf() would find just the
// first.
constexpr int32_t kInputFormats[] = {0, 5, 1, 6, 2, 4, 3};
constexpr int32_t kOutputFormats[] = {0, 10, 1, 11, 2, 4, 3, 6, 7, 5, 8, 9};
// A table longer or shorter than its row of buttons stops the build, since the two are indexed
// with the same number.
static_assert(std::size(kInputFormats) == std::size(IDC_SETTINGS_INPUT_FORMATS));
static_assert(std::size(kOutputFormats) == std::size(IDC_SETTINGS_OUTPUT_FORMATS));

// The formats without separators, whose leading zeroes cannot be left out.
constexpr int32_t kInputFormatDigitsOnly = 6;
constexpr int32_t kOutputFormatDigitsOnly = 11;

template <size_t N> int32_t FormatOf(const int32_t (&formats)[N], int32_t index)
{
    return index >= 0 && index < int32_t(N) ? formats[index] : 0;
}

// An unknown format gives button 0, so OnInitDialog() can index the control tables with the result
// unchecked. Both tables start with format 0, which is also what FormatOf() gives for a bad index.
template <size_t N> int32_t IndexOf(const int32_t (&formats)[N], int32_t format)
{
    for (size_t i = 0; i < N; ++i) {
        if (formats[i] == format)
            return int32_t(i);
    }
    return 0;
}

} // namespace

CSettingsDatePage::CSettingsDatePage()
    : CPropertyPage(IDD_SETTINGS_DATE),
      m_nInputRadio(InputRadioFromFormat(g_nDateInputFormat)),
      m_bInputLeadingZeroes(g_bDateLeadingZeroes),
      m_nOutputRadio(OutputRadioFromFormat(g_nDateOutputFormat)),
      m_bOutputLeadingZeroes(g_bDateOutputLeadingZeroes)
{
    SubclassControl(int(IDC_SETTINGS_INPUT_EXAMPLE), &m_pInputExample);
    SubclassControl(int(IDC_SETTINGS_OUTPUT_EXAMPLE), &m_pOutputExample);
    // The index is captured by value, since the loop variable is gone when the click comes.
    for (int32_t i = 0; i < InputRadioCount; ++i)
        MapCommand(IDC_SETTINGS_INPUT_FORMATS[i], [this, i] { OnInputRadio(i); });
    for (int32_t i = 0; i < OutputRadioCount; ++i)
        MapCommand(IDC_SETTINGS_OUTPUT_FORMATS[i], [this, i] { OnOutputRadio(i); });
    MapCommand(IDC_SETTINGS_INPUT_ZEROES, [this] {
        m_bInputLeadingZeroes = IsChecked(this, IDC_SETTINGS_INPUT_ZEROES);
        // The global is set before the refresh, since UpdateInputExample() hands FormatForInput()
        // neither format nor zero flag.
        g_bDateLeadingZeroes = m_bInputLeadingZeroes;
        UpdateInputExample();
    });
    MapCommand(IDC_SETTINGS_OUTPUT_ZEROES, [this] {
        m_bOutputLeadingZeroes = IsChecked(this, IDC_SETTINGS_OUTPUT_ZEROES);
        g_bDateOutputLeadingZeroes = m_bOutputLeadingZeroes;
        UpdateOutputExample();
    });
}

CSettingsDatePage::~CSettingsDatePage() = default;

int32_t CSettingsDatePage::InputFormatFromRadio(int32_t index)
{
    return FormatOf(kInputFormats, index);
}

int32_t CSettingsDatePage::OutputFormatFromRadio(int32_t index)
{
    return FormatOf(kOutputFormats, index);
}

int32_t CSettingsDatePage::InputRadioFromFormat(int32_t format)
{
    return IndexOf(kInputFormats, format);
}

int32_t CSettingsDatePage::OutputRadioFromFormat(int32_t format)
{
    return IndexOf(kOutputFormats, format);
}

bool CSettingsDatePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The month has one digit, so leading zeroes can make a difference in the example.
    m_inputSample.SetExact(1832, 2, 24);
    m_outputSample.SetExact(1832, 2, 24);
    for (CStaticTextCtrl* example : {m_pInputExample, m_pOutputExample}) {
        if (example) {
            example->SetFontScale(1.3);
            example->SetBold(true);
        }
    }
    for (int32_t i = 0; i < InputRadioCount; ++i) {
        if (QAbstractButton* radio = Button(this, IDC_SETTINGS_INPUT_FORMATS[i]))
            radio->setText(GetDateInputFormatName(kInputFormats[i]));
    }
    for (int32_t i = 0; i < OutputRadioCount; ++i) {
        if (QAbstractButton* radio = Button(this, IDC_SETTINGS_OUTPUT_FORMATS[i]))
            radio->setText(GetDateOutputFormatName(kOutputFormats[i]));
    }
    SetChecked(this, IDC_SETTINGS_INPUT_FORMATS[m_nInputRadio], true);
    SetChecked(this, IDC_SETTINGS_OUTPUT_FORMATS[m_nOutputRadio], true);
    SetChecked(this, IDC_SETTINGS_INPUT_ZEROES, m_bInputLeadingZeroes);
    SetChecked(this, IDC_SETTINGS_OUTPUT_ZEROES, m_bOutputLeadingZeroes);
    UpdateInputExample();
    UpdateOutputExample();
    return true;
}

void CSettingsDatePage::OnInputRadio(int32_t index)
{
    m_nInputRadio = index;
    g_nDateInputFormat = InputFormatFromRadio(index);
    UpdateInputExample();
}

void CSettingsDatePage::OnOutputRadio(int32_t index)
{
    m_nOutputRadio = index;
    g_nDateOutputFormat = OutputFormatFromRadio(index);
    UpdateOutputExample();
}

void CSettingsDatePage::UpdateInputExample()
{
    if (m_pInputExample)
        m_pInputExample->setText(QStringLiteral("  ") + m_inputSample.FormatForInput(CLanguage(0)));
    // Tests the global, so callers must have set it first. Button 3 gives format 6 and disables
    // the box, but m_bInputLeadingZeroes keeps its value for when another format is chosen.
    Enable(this, IDC_SETTINGS_INPUT_ZEROES, g_nDateInputFormat != kInputFormatDigitsOnly);
}

void CSettingsDatePage::UpdateOutputExample()
{
    if (m_pOutputExample)
        m_pOutputExample->setText(QStringLiteral("  ") + m_outputSample.Format(CLanguage(0)));
    // Here too it is button 3 that disables the box, though its format is 11.
    Enable(this, IDC_SETTINGS_OUTPUT_ZEROES, g_nDateOutputFormat != kOutputFormatDigitsOnly);
}

void CSettingsDatePage::Apply()
{
    g_nDateInputFormat = InputFormatFromRadio(m_nInputRadio);
    g_bDateLeadingZeroes = m_bInputLeadingZeroes;
    g_nDateOutputFormat = OutputFormatFromRadio(m_nOutputRadio);
    g_bDateOutputLeadingZeroes = m_bOutputLeadingZeroes;
}

} // namespace Tolvhus
