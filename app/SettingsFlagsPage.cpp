/*
 * Keeps the visibility and colour of the mark in page members until Apply writes them to
 * g_bShowFlag0 and g_colorFlag0. Removing the marks bypasses Apply: OnRemoveMarks changes the
 * persons and the document straight away.
 */
#include "app/SettingsFlagsPage.h"

#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/SettingsPageHelpers.h"
#include "app/controls/Pickers.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "model/Person.h"
#include "model/PersonSettings.h"
#include "model/Persons.h"

namespace Tolvhus {

using namespace SettingsPages;

namespace {

// The flag bit of the latest import's colour mark.
constexpr uint8_t kImportMark = 0x01;

} // namespace

CSettingsFlagsPage::CSettingsFlagsPage()
    : CPropertyPage(IDD_SETTINGS_FLAGS), m_bShowFlag(g_bShowFlag0), m_color(g_colorFlag0)
{
    SubclassControl(int(IDC_SETTINGS_FLAG_COLOR), &m_pColor);
    MapCommand(IDC_SETTINGS_SHOW_FLAG, [this] { m_bShowFlag = IsChecked(this, IDC_SETTINGS_SHOW_FLAG); });
    MapCommand(IDC_SETTINGS_FLAG_COLOR, [this] {
        if (m_pColor)
            m_color = m_pColor->GetColor();
    });
    MapCommand(IDC_SETTINGS_REMOVE_MARKS, [this] { OnRemoveMarks(); });
}

CSettingsFlagsPage::~CSettingsFlagsPage() = default;

bool CSettingsFlagsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetChecked(this, IDC_SETTINGS_SHOW_FLAG, m_bShowFlag);
    if (m_pColor)
        m_pColor->SetColor(m_color);
    Enable(this, IDC_SETTINGS_REMOVE_MARKS, !IsReadOnly());
    return true;
}

void CSettingsFlagsPage::OnRemoveMarks()
{
    // Tested here as well as in OnInitDialog, because this public method can be called without the
    // button.
    if (IsReadOnly())
        return;
    RunGuarded([&] {
        // Answer 0 goes ahead; every other answer leaves the archive untouched.
        if (AskYesNoFor(this, LoadResString(IDS_ASK_REMOVE_MARKS), 1) != 0)
            return;
        if (CPersons* persons = GetPersons()) {
            for (uint32_t i = 0; i < persons->GetCount(); ++i) {
                CPerson* person = persons->GetAt(i);
                // Clears one bit and keeps the others: 0x05 becomes 0x04. The complement is
                // computed as an int, hence the cast back to eight bits.
                if (person)
                    person->SetFlags(uint8_t(person->GetFlags() & ~kImportMark));
            }
        }
        // Set once after the loop, even if no person carried the mark.
        if (CDoc* doc = GetDoc())
            doc->SetModifiedFlag();
    });
}

void CSettingsFlagsPage::Apply()
{
    g_bShowFlag0 = m_bShowFlag;
    g_colorFlag0 = m_color;
}

} // namespace Tolvhus
