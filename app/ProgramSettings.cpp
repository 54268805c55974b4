/*
 * Holds the program-wide settings as plain globals and moves them between memory and the registry
 * in one sweep. LoadProgramSettings and SaveProgramSettings mirror each other: both use the same
 * section and value names and call the owners of the other sections in the same order. The To...
 * functions map the choice values into range on the way in and again on the way out.
 * ResetProgramSettings puts the globals back to the constants they were initialised with.
 */
#include "app/ProgramSettings.h"

#include "app/CatalogListCtrl.h"
#include "app/DiagramSettings.h"
#include "dates/Date.h"
#include "foundation/Registry.h"
#include "foundation/Paths.h"
#include "model/Place.h"
#include "model/PersonSettings.h"

#include <QDir>

namespace Tolvhus {

namespace {

// The defaults: each value before the first load and after a reset, and
// what a load gives for a value the store does not hold.
constexpr bool kDefaultAutoOpen = true;
constexpr int32_t kDefaultAutoSelect = AutoSelectMainPerson;
constexpr bool kDefaultShowTip = true;
constexpr int32_t kDefaultCurrentTipNo = 0;
constexpr bool kDefaultShowToolbar = false;
constexpr int32_t kDefaultInputSupport = 2;
constexpr bool kDefaultFrameMaximized = true;
constexpr int32_t kDefaultFrameWidth = 800;
constexpr int32_t kDefaultFrameHeight = 600;
constexpr int32_t kDefaultFrameX = 0;
constexpr int32_t kDefaultFrameY = 0;
constexpr int32_t kDefaultLinkPageView = 0;

// Load and save share these section names; a name changed on one side only would make the stored
// value unreachable.
const QString kStartup = QStringLiteral("Startup");
const QString kProgram = QStringLiteral("Program");
const QString kGeometry = QStringLiteral("Geometry");
const QString kLinkPage = QStringLiteral("LinkPage");

} // namespace

bool g_bAutoOpen = kDefaultAutoOpen;
int32_t g_nAutoSelect = kDefaultAutoSelect;
bool g_bShowTip = kDefaultShowTip;
int32_t g_nCurrentTipNo = kDefaultCurrentTipNo;
bool g_bShowToolbar = kDefaultShowToolbar;
int32_t g_nInputSupport = kDefaultInputSupport;
bool g_bFrameMaximized = kDefaultFrameMaximized;
int32_t g_nFrameWidth = kDefaultFrameWidth;
int32_t g_nFrameHeight = kDefaultFrameHeight;
int32_t g_nFrameX = kDefaultFrameX;
int32_t g_nFrameY = kDefaultFrameY;
QString g_strLinkPageDirectory;
int32_t g_nLinkPageView = kDefaultLinkPageView;

// 0 is both a valid choice and the fallback: 3 stays 3, while 4 and -1 become 0.
int32_t ToAutoSelect(int32_t value)
{
    return value >= 1 && value <= 3 ? value : 0;
}

// The fallback differs from the default: a missing value loads as 2, but a stored 5 becomes 0.
int32_t ToInputSupport(int32_t value)
{
    return value == 1 || value == 2 ? value : 0;
}

int32_t ToLinkPageView(int32_t value)
{
    return value >= 0 && value <= 3 ? value : 0;
}

void LoadProgramSettings()
{
    // An empty default stands for "nothing stored", and the current folder is then left alone.
    const QString folder = RegReadString(kStartup, MakeStringType(u"CurrentDirectory"), QString());
    if (!folder.isEmpty())
        QDir::setCurrent(folder); // an unusable folder leaves the current one

    g_bAutoOpen = RegReadBool(kStartup, MakeStringType(u"AutoOpen"), kDefaultAutoOpen);
    // The default goes through the range check too, so a new default must lie within the accepted
    // range.
    g_nAutoSelect = ToAutoSelect(RegReadInt(kStartup, MakeStringType(u"AutoSelect"), kDefaultAutoSelect));
    g_bShowTip = RegReadBool(kStartup, MakeStringType(u"ShowTip"), kDefaultShowTip);
    g_nCurrentTipNo = RegReadInt(kStartup, MakeStringType(u"CurrentTipNo"), kDefaultCurrentTipNo);
    g_bShowToolbar = RegReadBool(kStartup, MakeStringType(u"ShowToolbar"), kDefaultShowToolbar);

    g_nInputSupport = ToInputSupport(RegReadInt(kProgram, MakeStringType(u"InputSupport"), kDefaultInputSupport));

    // The placement is taken as stored, with no mapping at this point; CMainFrame::ClampToWorkArea
    // is what fits a placement into a work area.
    g_bFrameMaximized = RegReadBool(kGeometry, MakeStringType(u"FrameMaximized"), kDefaultFrameMaximized);
    g_nFrameWidth = RegReadInt(kGeometry, MakeStringType(u"FrameWidth"), kDefaultFrameWidth);
    g_nFrameHeight = RegReadInt(kGeometry, MakeStringType(u"FrameHeight"), kDefaultFrameHeight);
    g_nFrameX = RegReadInt(kGeometry, MakeStringType(u"FrameX"), kDefaultFrameX);
    g_nFrameY = RegReadInt(kGeometry, MakeStringType(u"FrameY"), kDefaultFrameY);

    // Each of these sections is read by its owner; a loader added here needs its partner in
    // SaveProgramSettings, or changes to its values are not written back.
    LoadCatalogSettings();
    LoadDiagramSettings();
    LoadDiagramFontSettings();
    LoadDateSettings();
    LoadPersonSettings();
    LoadPlaceSettings();

    // With nothing stored the links page's folder and view keep what they are.
    g_strLinkPageDirectory = RegReadString(kLinkPage, MakeStringType(u"Directory"), g_strLinkPageDirectory);
    // The value in memory serves as the default here, so a second load with nothing stored keeps,
    // say, view 2 instead of returning to 0.
    g_nLinkPageView = ToLinkPageView(RegReadInt(kLinkPage, MakeStringType(u"View"), g_nLinkPageView));
}

void SaveProgramSettings()
{
    // Writes the folder that is current now, not the one read at load; if the stored folder was
    // unusable, this replaces it.
    RegWriteString(kStartup, MakeStringType(u"CurrentDirectory"), GetCurrentFolder());
    RegWriteBool(kStartup, MakeStringType(u"AutoOpen"), g_bAutoOpen);
    // Mapped again because other code can assign the global directly; an out-of-range 9 is stored
    // as 0.
    RegWriteInt(kStartup, MakeStringType(u"AutoSelect"), ToAutoSelect(g_nAutoSelect));
    RegWriteBool(kStartup, MakeStringType(u"ShowTip"), g_bShowTip);
    RegWriteInt(kStartup, MakeStringType(u"CurrentTipNo"), g_nCurrentTipNo);
    RegWriteBool(kStartup, MakeStringType(u"ShowToolbar"), g_bShowToolbar);

    RegWriteInt(kProgram, MakeStringType(u"InputSupport"), ToInputSupport(g_nInputSupport));

    RegWriteBool(kGeometry, MakeStringType(u"FrameMaximized"), g_bFrameMaximized);
    RegWriteInt(kGeometry, MakeStringType(u"FrameWidth"), g_nFrameWidth);
    RegWriteInt(kGeometry, MakeStringType(u"FrameHeight"), g_nFrameHeight);
    RegWriteInt(kGeometry, MakeStringType(u"FrameX"), g_nFrameX);
    RegWriteInt(kGeometry, MakeStringType(u"FrameY"), g_nFrameY);

    SaveCatalogSettings();
    SaveDiagramSettings();
    SaveDiagramFontSettings();
    SaveDateSettings();
    SavePersonSettings();
    SavePlaceSettings();

    RegWriteString(kLinkPage, MakeStringType(u"Directory"), g_strLinkPageDirectory);
    RegWriteInt(kLinkPage, MakeStringType(u"View"), ToLinkPageView(g_nLinkPageView));
}

// The assignments here change memory only; the current folder stays as it is, and the stored
// values remain until the next save.
void ResetProgramSettings()
{
    g_bAutoOpen = kDefaultAutoOpen;
    g_nAutoSelect = kDefaultAutoSelect;
    g_bShowTip = kDefaultShowTip;
    g_nCurrentTipNo = kDefaultCurrentTipNo;
    g_bShowToolbar = kDefaultShowToolbar;
    g_nInputSupport = kDefaultInputSupport;
    g_bFrameMaximized = kDefaultFrameMaximized;
    g_nFrameWidth = kDefaultFrameWidth;
    g_nFrameHeight = kDefaultFrameHeight;
    g_nFrameX = kDefaultFrameX;
    g_nFrameY = kDefaultFrameY;
    // Needed before a reload: LoadProgramSettings falls back on the folder in memory, so an old
    // one would survive when none is stored.
    g_strLinkPageDirectory.clear();
    g_nLinkPageView = kDefaultLinkPageView;
    ResetCatalogSettings();
    // A freshly constructed object supplies the diagram defaults, so they are kept with the type
    // and not among the constants above.
    g_diagramSettings = DiagramSettingsType();
    ResetDateSettings();
    ResetPersonSettings();
    ResetPlaceSettings();
}

} // namespace Tolvhus
