// The settings sheet with its seven pages.
#include "app/AppIds.h"
#include "app/ProgramSettings.h"
#include "app/SettingsCatalogPage.h"
#include "app/SettingsDatePage.h"
#include "app/SettingsDiagramPage.h"
#include "app/SettingsFlagsPage.h"
#include "app/SettingsLimitsPage.h"
#include "app/SettingsPlacePage.h"
#include "app/SettingsProgramPage.h"
#include "app/controls/Toolbars.h"
#include "foundation/Resources.h"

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

} // namespace

bool ShowProgramSettings(const QString& page)
{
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
        LoadProgramSettings();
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
