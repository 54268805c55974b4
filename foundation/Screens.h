// Monitors and their work areas, the status-bar font, and small questions
// put to a window (its text, its class, enabling it, offering it a command).
#pragma once

#include "platform/Gdi.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <span>


class QFont;
class QWidget;

namespace Tolvhus {

// The program-wide status-bar font (made on first use from the desktop's
// status-bar font); DeleteStatusFont at exit.
CFont& GetStatusFont();
void DeleteStatusFont();
// The same font as a QFont for widgets.
QFont GetStatusQFont();

// The work area of the screen that holds the point, or of the screen nearest
// to it when the point lies on none.
QRect GetWorkAreaAtPoint(QPoint point);
QRect GetWorkAreaOfWindow(QWidget* window);

// A screen as placing sees it: the whole of it and its work area.
struct ScreenArea {
    QRect geometry;
    QRect work;
};
// The rule of GetWorkAreaAtPoint over the given screens: the work area of the
// first screen that holds the point; when none does, that of the screen
// nearest to it; empty without screens.
QRect WorkAreaAtPoint(QPoint point, std::span<const ScreenArea> screens);

// Where the program puts a top-level window that it places itself (the
// almanac window, the calculator, the search window, the popups): the
// window's frame, title bar and borders included, lies inside the work area
// of one screen. A window placed at a point keeps to the screen of that point
// (GetWorkAreaAtPoint), so that a window opened on a second screen stays on
// it; a window placed without a point of its own goes to the main window's
// screen. A frame that reaches past an edge is moved back in; one larger than
// the work area is made as large as the work area, from its top-left corner.
QRect FitFrameToWorkArea(const QRect& frame, const QRect& work);
// The work area for a window placed without a point of its own: that of the
// main window's screen; without a main window, that of the screen nearest
// `point`.
QRect GetMainWindowWorkArea(QPoint point);
// The frame around the window's client area: the window's own once the
// window manager has framed it; before that, for a window with a frame, the
// main window's (the same window manager frames both); none for a frameless
// window.
QMargins GetFrameMargins(QWidget* window);
// The frame the window has, or will have when shown, at its place and size.
QRect GetFrameRect(QWidget* window);
// Places the window with its frame at `frame` (a rectangle in screen
// coordinates that holds the title bar and borders), fitted as above into the
// work area of the frame's centre (GetWorkAreaAtPoint): the client area is set
// inside it.
void PlaceWindowFrame(QWidget* window, const QRect& frame);
// The same, fitted into the work area `work`.
void PlaceWindowFrame(QWidget* window, const QRect& frame, const QRect& work);
// Keeps the window, for as long as it lives, no wider and no taller than the
// work area of its screen (the screen that holds its frame's centre), frame
// included: its maximum size is that work area less its frame
// (GetFrameMargins), set at once, before the window first shows, and again
// when the window moves to another screen, a work area changes or the window
// manager's frame becomes known. Neither a layout nor a font nor the window
// system can then make it larger, and what it holds shrinks or scrolls. Its
// place is left alone (the user may move it partly off the screen); moved
// onto a smaller screen, it shrinks to that screen's work area.
void KeepFrameWithinWorkArea(QWidget* window);
// Places the window, at its size, with its frame centred over the frame of
// `over` (when null, over the main window's) and on the screen of that centre;
// without either, or over itself, in the middle of the work area that
// GetMainWindowWorkArea gives for its centre.
void CentreWindowFrame(QWidget* window, QWidget* over);
QString GetWindowClassName(QWidget* window);
void EnableControl(QWidget* window, int enable);
// Offers the command (id and notification code) to the window when it is a
// command target; nothing for a null window.
void SendCommand(QWidget* window, uint32_t id, int code, intptr_t param);
// The text a control shows (edit, label, button, combo box), else the title.
QString GetWindowText(QWidget* window);
// The window's text read as a signed or unsigned decimal number.
int GetWindowTextInt(QWidget* window);
uint32_t GetWindowTextUInt(QWidget* window);

} // namespace Tolvhus
