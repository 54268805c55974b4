/*
 * Edits copies of four program-wide values: the constructor takes them, the handlers change them
 * and Apply writes them back. Clearing the recent-file list is the exception, as it acts on the
 * application at once and does not wait for Apply.
 */
#include "app/SettingsProgramPage.h"

#include "app/AppIds.h"
#include "app/Application.h"
#include "app/ProgramSettings.h"
#include "app/SettingsPageHelpers.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"

#include <QComboBox>

namespace Tolvhus {

using namespace SettingsPages;

namespace {

// The start person choices with their numbers.
const char* const kAutoSelectTexts[] = {
    "Huvudpersonen",
    "Aktuell person då släktarkivet senast sparades",
    "Första bokmärkta personen",
    "Första personen i bokstavsordning",
};

} // namespace

CSettingsProgramPage::CSettingsProgramPage()
    : CPropertyPage(IDD_SETTINGS_PROGRAM),
      m_bShowTip(g_bShowTip),
      m_bAutoOpen(g_bAutoOpen),
      m_nAutoSelect(g_nAutoSelect),
      m_nInputSupport(g_nInputSupport)
{
    MapCommand(IDC_SETTINGS_SHOW_TIP, [this] { m_bShowTip = IsChecked(this, IDC_SETTINGS_SHOW_TIP); });
    MapCommand(IDC_SETTINGS_AUTO_OPEN, [this] { OnAutoOpen(); });
    MapCommand(IDC_SETTINGS_INPUT_COMPLETION, [this] { m_nInputSupport = 2; });
    MapCommand(IDC_SETTINGS_INPUT_LIST, [this] { m_nInputSupport = 1; });
    MapCommand(IDC_SETTINGS_INPUT_NONE, [this] { m_nInputSupport = 0; });
    MapCommand(IDC_SETTINGS_CLEAR_RECENT, [this] { OnClearRecentFiles(); });
}

bool CSettingsProgramPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetChecked(this, IDC_SETTINGS_SHOW_TIP, m_bShowTip);
    SetChecked(this, IDC_SETTINGS_AUTO_OPEN, m_bAutoOpen);
    if (auto* list = GetDlgItemAs<QComboBox>(int(IDC_SETTINGS_AUTO_SELECT))) {
        list->clear();
        // Each entry carries its number as item data, so the stored choice is found by number and
        // not by its place in the list.
        for (int32_t n = 0; n < 4; ++n)
            list->addItem(QString::fromUtf8(kAutoSelectTexts[n]), n);
        list->setCurrentIndex(list->findData(ToAutoSelect(m_nAutoSelect)));
        // Connected after the list is filled and selected, so that setting up does not call
        // OnAutoSelectChanged.
        connect(list, &QComboBox::currentIndexChanged, this, [this](int index) { OnAutoSelectChanged(index); });
    }
    // 2 is completion and 1 the list; any other number shows as no input help.
    const uint32_t radio = m_nInputSupport == 2   ? IDC_SETTINGS_INPUT_COMPLETION
                           : m_nInputSupport == 1 ? IDC_SETTINGS_INPUT_LIST
                                                  : IDC_SETTINGS_INPUT_NONE;
    SetChecked(this, radio, true);
    Enable(this, IDC_SETTINGS_AUTO_SELECT, m_bAutoOpen);
    return true;
}

void CSettingsProgramPage::OnAutoOpen()
{
    m_bAutoOpen = IsChecked(this, IDC_SETTINGS_AUTO_OPEN);
    // The start person matters only when an archive is opened automatically; the choice itself is
    // kept while the list is disabled.
    Enable(this, IDC_SETTINGS_AUTO_SELECT, m_bAutoOpen);
}

void CSettingsProgramPage::OnAutoSelectChanged(int index)
{
    // Index -1 means no selection. Its item data would read as 0 and silently pick the first
    // choice, so it is ignored.
    if (auto* list = GetDlgItemAs<QComboBox>(int(IDC_SETTINGS_AUTO_SELECT)); list && index >= 0)
        m_nAutoSelect = ToAutoSelect(list->itemData(index).toInt());
}

void CSettingsProgramPage::OnClearRecentFiles()
{
    RunGuarded([&] {
        if (CApplication* app = CApplication::Instance())
            app->ClearRecentFileList();
    });
}

void CSettingsProgramPage::Apply()
{
    g_bShowTip = m_bShowTip;
    g_bAutoOpen = m_bAutoOpen;
    // The numbers pass through the conversions because the members are public and can be set to
    // values the controls do not offer.
    g_nAutoSelect = ToAutoSelect(m_nAutoSelect);
    g_nInputSupport = ToInputSupport(m_nInputSupport);
}

} // namespace Tolvhus
