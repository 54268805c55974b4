/*
 * Paints a separator from two palette lines, so that it follows the colour scheme.
 */
#include "app/controls/SunkenLine.h"

#include "platform/Window.h"

#include <QPainter>

namespace Tolvhus {

CSunkenLine::CSunkenLine(QWidget* parent) : QWidget(parent)
{
    Platform::SetWindowClass(this, QStringLiteral("Static"));
}

void CSunkenLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    // bottom() is top + height - 1, hence the + 1: a height of 10 puts the lines at 5 and 6.
    const int y = r.top() + (r.bottom() + 1 - r.top()) / 2;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r.left(), y, r.right(), y);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.left(), y + 1, r.right(), y + 1);
}

} // namespace Tolvhus
