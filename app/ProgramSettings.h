// The program's own settings of the sections Startup, Program, Geometry and
// LinkPage, and the one sweep that loads and saves every program setting
// (these and the catalog, date, person and place sections of their owners).
// The values are program-wide; each starts as its default.
#pragma once

#include <QString>

#include <cstdint>

namespace Tolvhus {

// Startup
extern bool g_bAutoOpen;          // open the most recent archive at start-up
extern int32_t g_nAutoSelect;     // 0 main person, 1 current person, 2 first bookmark, 3 first row
extern bool g_bShowTip;           // tip of the day at start-up
extern int32_t g_nCurrentTipNo;   // the tip shown next
extern bool g_bShowToolbar;       // kept as read
// Program
extern int32_t g_nInputSupport;   // 2 completion, 1 list of names in use, 0 none
// Geometry
extern bool g_bFrameMaximized;
extern int32_t g_nFrameWidth;
extern int32_t g_nFrameHeight;
extern int32_t g_nFrameX;
extern int32_t g_nFrameY;
// LinkPage
extern QString g_strLinkPageDirectory;
extern int32_t g_nLinkPageView;   // 0-3

enum : int32_t {
    AutoSelectMainPerson = 0,
    AutoSelectCurrentPerson = 1,
    AutoSelectFirstBookmark = 2,
    AutoSelectFirstRow = 3,
};

// The stored values mapped to the ranges the program accepts: anything out
// of range becomes 0.
int32_t ToAutoSelect(int32_t value);
int32_t ToInputSupport(int32_t value);
int32_t ToLinkPageView(int32_t value);

// Reads every program setting from the registry (a missing or unreadable
// value of the sections Startup, Program and Geometry gives its default, one
// of the other sections keeps the value in memory) and makes
// Startup\CurrentDirectory the current folder when it names a usable one.
void LoadProgramSettings();
// Writes them all back, Startup\CurrentDirectory being the current folder.
void SaveProgramSettings();
// Every value of the sweep back to its default, the state before the first
// load.
void ResetProgramSettings();

// The settings sheet "Inställningar för Ovrelund", opened on the page of
// the name ("Startup", "Catalog", "Diagram", "Date", "Place", "Limits",
// "Flags"; any other name opens the first page). OK applies every page and
// saves all settings: true. Cancel puts back every value the pages changed
// or tried as the sheet found it, and leaves the others as they are: false.
bool ShowProgramSettings(const QString& page);

} // namespace Tolvhus
