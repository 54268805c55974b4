#include "app/controls/StaticTextCtrl.h"

#include <QApplication>

namespace Tolvhus {

CStaticTextCtrl::CStaticTextCtrl(QWidget* parent) : QLabel(parent)
{
    setFont(QApplication::font("QStatusBar"));
}

void CStaticTextCtrl::SetTextColor(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void CStaticTextCtrl::SetBackgroundColor(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    setAutoFillBackground(true);
}

void CStaticTextCtrl::SetFontScale(double factor)
{
    QFont f = QApplication::font("QStatusBar");
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * factor);
    else
        f.setPixelSize(qRound(f.pixelSize() * factor));
    f.setBold(font().bold());
    setFont(f);
}

void CStaticTextCtrl::SetBold(bool on)
{
    QFont f = font();
    f.setBold(on);
    setFont(f);
}

} // namespace Tolvhus
