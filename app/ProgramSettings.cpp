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

bool g_bAutoOpen = false;
int32_t g_nAutoSelect = 0;
bool g_bShowTip = false;
int32_t g_nCurrentTipNo = 0;
bool g_bShowToolbar = false;
int32_t g_nInputSupport = 0;
bool g_bFrameMaximized = false;
int32_t g_nFrameWidth = 0;
int32_t g_nFrameHeight = 0;
int32_t g_nFrameX = 0;
int32_t g_nFrameY = 0;
QString g_strLinkPageDirectory;
int32_t g_nLinkPageView = 0;

namespace {

const QString kStartup = QStringLiteral("Startup");
const QString kProgram = QStringLiteral("Program");
const QString kGeometry = QStringLiteral("Geometry");
const QString kLinkPage = QStringLiteral("LinkPage");

} // namespace

int32_t ToAutoSelect(int32_t value)
{
    return value >= 1 && value <= 3 ? value : 0;
}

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
    const QString folder = RegReadString(kStartup, MakeStringType(u"CurrentDirectory"), QString());
    if (!folder.isEmpty())
        QDir::setCurrent(folder); // an unusable folder leaves the current one

    g_bAutoOpen = RegReadBool(kStartup, MakeStringType(u"AutoOpen"), true);
    g_nAutoSelect = ToAutoSelect(RegReadInt(kStartup, MakeStringType(u"AutoSelect"), 0));
    g_bShowTip = RegReadBool(kStartup, MakeStringType(u"ShowTip"), true);
    g_nCurrentTipNo = RegReadInt(kStartup, MakeStringType(u"CurrentTipNo"), 0);
    g_bShowToolbar = RegReadBool(kStartup, MakeStringType(u"ShowToolbar"), false);

    g_nInputSupport = ToInputSupport(RegReadInt(kProgram, MakeStringType(u"InputSupport"), 2));

    g_bFrameMaximized = RegReadBool(kGeometry, MakeStringType(u"FrameMaximized"), true);
    g_nFrameWidth = RegReadInt(kGeometry, MakeStringType(u"FrameWidth"), 800);
    g_nFrameHeight = RegReadInt(kGeometry, MakeStringType(u"FrameHeight"), 600);
    g_nFrameX = RegReadInt(kGeometry, MakeStringType(u"FrameX"), 0);
    g_nFrameY = RegReadInt(kGeometry, MakeStringType(u"FrameY"), 0);

    LoadCatalogSettings();
    LoadDiagramSettings();
    LoadDiagramFontSettings();
    LoadDateSettings();
    LoadPersonSettings();
    LoadPlaceSettings();

    // The links page's folder and view change outside the settings sheet and
    // wait for the save at exit: with nothing stored they keep what they are.
    g_strLinkPageDirectory = RegReadString(kLinkPage, MakeStringType(u"Directory"), g_strLinkPageDirectory);
    g_nLinkPageView = ToLinkPageView(RegReadInt(kLinkPage, MakeStringType(u"View"), g_nLinkPageView));
}

void SaveProgramSettings()
{
    RegWriteString(kStartup, MakeStringType(u"CurrentDirectory"), GetCurrentFolder());
    RegWriteBool(kStartup, MakeStringType(u"AutoOpen"), g_bAutoOpen);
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

void ResetProgramSettings()
{
    g_bAutoOpen = false;
    g_nAutoSelect = 0;
    g_bShowTip = false;
    g_nCurrentTipNo = 0;
    g_bShowToolbar = false;
    g_nInputSupport = 0;
    g_bFrameMaximized = false;
    g_nFrameWidth = g_nFrameHeight = g_nFrameX = g_nFrameY = 0;
    g_strLinkPageDirectory.clear();
    g_nLinkPageView = 0;
}

} // namespace Tolvhus
