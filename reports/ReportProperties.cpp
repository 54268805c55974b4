// The report properties sheet as the kinds show it.
#include "reports/Report.h"

#include "app/controls/Toolbars.h"
#include "foundation/Language.h"
#include "foundation/Resources.h"
#include "reports/ReportIds.h"
#include "reports/ReportKinds.h"
#include "reports/ReportSettingsPages.h"

namespace Tolvhus {

// Shows the shared pages followed by the report's own, and blocks until the sheet is closed. The
// caller fills its own pages first and must keep them alive during the call. Only OK changes the
// report, with the shared values stored before the caller's; anything else gives false and changes
// nothing.
bool CReport::RunPropertiesSheet(bool personFilterPage, bool languageEnabled, int32_t language,
                                 const std::vector<Platform::CPropertyPage*>& ownPages,
                                 const std::function<void()>& storeOwn)
{
    // The range test guards the array index; a type outside it gets icon 0.
    const uint32_t icon = m_nType >= 0 && m_nType < TypeCount ? IDI_REPORT_KINDS[m_nType] : 0;
    CSimplePropertySheet sheet(LoadResString(IDS_REPORT_PROPERTIES), icon, nullptr);
    CReportSettingsGeneralPage general;
    CReportSettingsMarginsPage margins;
    CReportSettingsPersonFilterPage filter;
    sheet.AddPage(&general);
    sheet.AddPage(&margins);
    if (personFilterPage)
        sheet.AddPage(&filter);
    for (Platform::CPropertyPage* page : ownPages)
        sheet.AddPage(page);

    general.SetType(m_nType);
    general.SetName(m_strName);
    general.SetDescription(m_strDescription);
    general.SetOrientation(m_nOrientation);
    general.SetFontFace(m_strFontFace);
    general.SetFontSize(m_nFontSize);
    general.SetBold(m_bBold != 0);
    general.SetItalic(m_bItalic != 0);
    // The language comes from the parameter and not from m_nLanguage, so a kind can show another
    // one than it has stored.
    general.SetLanguage(language);
    general.SetLanguageEnabled(languageEnabled);
    margins.SetLeftMargin(m_nLeftMargin);
    margins.SetRightMargin(m_nRightMargin);
    margins.SetTopMargin(m_nTopMargin);
    margins.SetBottomMargin(m_nBottomMargin);
    filter.SetPersonFilter(m_nPersonFilter);
    filter.SetAncestorsFamilies(m_bAncestorsFamilies != 0);
    filter.SetAncestorsDescendants(m_bAncestorsDescendants != 0);
    filter.SetDescendantsSpouses(m_bDescendantsSpouses != 0);

    if (sheet.DoModal() != Platform::IDOK)
        return false;
    m_strName = general.GetName();
    m_strDescription = general.GetDescription();
    m_nOrientation = general.GetOrientation();
    m_strFontFace = general.GetFontFace();
    m_nFontSize = general.GetFontSize();
    m_bBold = general.GetBold() ? 1 : 0;
    m_bItalic = general.GetItalic() ? 1 : 0;
    // The page holds 0 for the interface language until a language is chosen.
    m_nLanguage = general.GetLanguage() != 0 ? general.GetLanguage() : language;
    m_nLeftMargin = margins.GetLeftMargin();
    m_nRightMargin = margins.GetRightMargin();
    m_nTopMargin = margins.GetTopMargin();
    m_nBottomMargin = margins.GetBottomMargin();
    // The filter page is filled even when it isn't shown, but only a shown page may write to the
    // report.
    if (personFilterPage) {
        m_nPersonFilter = filter.GetPersonFilter();
        m_bAncestorsFamilies = filter.GetAncestorsFamilies() ? 1 : 0;
        m_bAncestorsDescendants = filter.GetAncestorsDescendants() ? 1 : 0;
        m_bDescendantsSpouses = filter.GetDescendantsSpouses() ? 1 : 0;
    }
    // A kind without pages of its own passes an empty function, and calling that would throw.
    if (storeOwn)
        storeOwn();
    return true;
}

// There are no own pages and nothing more to store. After OK the report's language is the
// interface language.
bool CReportToDo::EditProperties()
{
    // The language box shows the interface language and cannot be changed.
    return RunPropertiesSheet(true, false, g_nProgramLanguage, {}, {});
}

bool CReportBirthdays::EditProperties()
{
    CReportSettingsBirthdaysContentsPage contents;
    contents.SetShowOnlyLivingPersons(m_bShowOnlyLivingPersons != 0);
    contents.SetShowOnlyEven10Years(m_bShowOnlyEven10Years != 0);
    // The lambda refers to the page on this stack frame, which is fine because it runs before the
    // call returns. It is skipped on Cancel, so both flags then keep their values.
    return RunPropertiesSheet(true, true, m_nLanguage, {&contents}, [&] {
        m_bShowOnlyLivingPersons = contents.GetShowOnlyLivingPersons() ? 1 : 0;
        m_bShowOnlyEven10Years = contents.GetShowOnlyEven10Years() ? 1 : 0;
    });
}

} // namespace Tolvhus
