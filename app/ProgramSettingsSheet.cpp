// The settings sheet with its seven pages.
#include "app/AppIds.h"
#include "app/CatalogListCtrl.h"
#include "app/DiagramSettings.h"
#include "app/ProgramSettings.h"
#include "app/SettingsCatalogPage.h"
#include "app/SettingsDatePage.h"
#include "app/SettingsDiagramPage.h"
#include "app/SettingsFlagsPage.h"
#include "app/SettingsLimitsPage.h"
#include "app/SettingsPlacePage.h"
#include "app/SettingsProgramPage.h"
#include "app/controls/Toolbars.h"
#include "dates/Date.h"
#include "foundation/Resources.h"
#include "model/Place.h"
#include "model/PersonSettings.h"

#include <iterator>

namespace Tolvhus {

namespace {

int StartPageOf(const QString& name)
{
    static const char16_t* const kNames[] = {u"Startup", u"Catalog", u"Diagram", u"Date",
                                              u"Place",   u"Limits",  u"Flags"};
    for (int i = 0; i < int(std::size(kNames)); ++i) {
        if (name == QStringView(kNames[i]))
            return i;
    }
    return 0;
}

// Every value the pages change, or try while the user clicks, as the sheet
// found them. Cancel puts back exactly these: what the rest of the program
// changed since the last save (the tip of the day, the links page, the
// zoom, the window, the current folder) stays for the save at exit.
class CFoundValues {
public:
    void PutBack() const
    {
        g_bShowTip = m_bShowTip;
        g_bAutoOpen = m_bAutoOpen;
        g_nAutoSelect = m_nAutoSelect;
        g_nInputSupport = m_nInputSupport;
        g_bCatalogShowBookmark = m_bCatalogShowBookmark;
        g_bCatalogShowRelation = m_bCatalogShowRelation;
        g_bCatalogShowSex = m_bCatalogShowSex;
        g_diagramSettings = m_diagram;
        g_nDateInputFormat = m_nDateInputFormat;
        g_bDateLeadingZeroes = m_bDateLeadingZeroes;
        g_nDateOutputFormat = m_nDateOutputFormat;
        g_bDateOutputLeadingZeroes = m_bDateOutputLeadingZeroes;
        g_nPlaceDisplayMode = m_nPlaceDisplayMode;
        PutBackPersonSettings(m_person);
    }

private:
    bool m_bShowTip = g_bShowTip;
    bool m_bAutoOpen = g_bAutoOpen;
    int32_t m_nAutoSelect = g_nAutoSelect;
    int32_t m_nInputSupport = g_nInputSupport;
    bool m_bCatalogShowBookmark = g_bCatalogShowBookmark;
    bool m_bCatalogShowRelation = g_bCatalogShowRelation;
    bool m_bCatalogShowSex = g_bCatalogShowSex;
    // The sheet is modal: nothing zooms while it is open.
    DiagramSettingsType m_diagram = g_diagramSettings;
    int32_t m_nDateInputFormat = g_nDateInputFormat;
    bool m_bDateLeadingZeroes = g_bDateLeadingZeroes;
    int32_t m_nDateOutputFormat = g_nDateOutputFormat;
    bool m_bDateOutputLeadingZeroes = g_bDateOutputLeadingZeroes;
    int32_t m_nPlaceDisplayMode = g_nPlaceDisplayMode;
    // The naming, the limits and the colour mark.
    PersonSettingsValues m_person = GetPersonSettingsValues();
};

} // namespace

bool ShowProgramSettings(const QString& page)
{
    const CFoundValues found;
    // The pages outlive the sheet that shows them.
    CSettingsProgramPage program;
    CSettingsCatalogPage catalog;
    CSettingsDiagramPage diagram;
    CSettingsDatePage date;
    CSettingsPlacePage place;
    CSettingsLimitsPage limits;
    CSettingsFlagsPage flags;
    CSimplePropertySheet sheet(LoadResString(IDS_PROGRAM_SETTINGS), IDI_PROGRAM_SETTINGS, nullptr,
                               StartPageOf(page));
    for (Platform::CPropertyPage* p : std::initializer_list<Platform::CPropertyPage*>{
             &program, &catalog, &diagram, &date, &place, &limits, &flags})
        sheet.AddPage(p);
    if (sheet.DoModal() != Platform::IDOK) {
        found.PutBack();
        return false;
    }
    program.Apply();
    catalog.Apply();
    diagram.Apply();
    date.Apply();
    place.Apply();
    limits.Apply();
    flags.Apply();
    SaveProgramSettings();
    return true;
}

} // namespace Tolvhus
