// Visual styles: the stand-in of the system's themes for the program's own
// drawing of list rows, combo items and buttons. Visual styles are on unless
// switched off (the classic look in system colours then applies).
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <memory>

class QPainter;

namespace Tolvhus::Platform {

// System colour indexes, with the meaning of the Windows ones.
enum : int {
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_3DDKSHADOW = 21,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
};

// The colour of a system colour index, from the application's palette.
QColor SystemColor(int index);

// The small icon edge of the system (SM_CXSMICON) and the icon metric (SM_CXICON).
int SystemSmallIconWidth();
int SystemIconMetric();
void SetSystemIconMetric(int pixels); // for a display with large icons, and tests

// Whether visual styles are active (IsThemeActive).
bool IsThemeActive();
void SetThemeActive(bool on);

// An open theme of a class list such as "EXPLORER::LISTVIEW" or "BUTTON".
struct CThemeData {
    QString m_classList;
};
using HTHEME = std::shared_ptr<const CThemeData>;

// Null while visual styles are off.
HTHEME OpenThemeData(const QString& classList);

// Theme parts and states used by the program.
enum : int {
    LVP_LISTITEM = 1,
    LISS_NORMAL = 1,
    LISS_HOT = 2,
    LISS_SELECTED = 3,
    LISS_DISABLED = 4,
    LISS_SELECTEDNOTFOCUS = 5,
    LISS_HOTSELECTED = 6,
    BP_PUSHBUTTON = 1,
    PBS_NORMAL = 1,
    PBS_HOT = 2,
    PBS_PRESSED = 3,
    PBS_DISABLED = 4,
};

// Draws a part in a state inside `rect`, painting only inside `clip` (the
// whole rectangle when `clip` is empty).
void DrawThemeBackground(QPainter* painter, const HTHEME& theme, int part, int state, const QRect& rect,
                         const QRect& clip = QRect());
// The text colour a theme gives a part in a state (TMT_TEXTCOLOR); invalid
// when the theme gives none.
QColor GetThemeTextColor(const HTHEME& theme, int part, int state);

// The list-view theme's fill and border colours of a row state.
QColor ThemeListItemFill(int state);
QColor ThemeListItemBorder(int state);

} // namespace Tolvhus::Platform
