// Monitors and their work areas, the status-bar font, and small questions
// put to a window (its text, its class, enabling it, offering it a command).
#pragma once

#include "platform/Gdi.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>


class QFont;
class QWidget;

namespace Tolvhus {

// The program-wide status-bar font (made on first use from the desktop's
// status-bar font); DeleteStatusFont at exit.
CFont& GetStatusFont();
void DeleteStatusFont();
// The same font as a QFont for widgets.
QFont GetStatusQFont();

QRect GetWorkAreaAtPoint(QPoint point);
QRect GetWorkAreaOfWindow(QWidget* window);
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
