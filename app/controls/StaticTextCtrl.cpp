/*
 * Shows a label whose colours and font callers change one property at a time. Each font setter
 * alters one field of the kept description m_logFont and then calls MakeFont, which builds a whole
 * new QFont from it, so earlier choices survive later ones. Colours go through the widget's
 * palette and leave the font alone.
 */
#include "app/controls/StaticTextCtrl.h"

#include "foundation/Screens.h"

#include <QFont>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Tolvhus {

CStaticTextCtrl::CStaticTextCtrl(QWidget* parent) : QLabel(parent)
{
    m_logFont = GetStatusFont().GetLogFontRef();
    m_nBaseHeight = m_logFont.lfHeight;
    setFont(GetStatusQFont());
}

void CStaticTextCtrl::SetTextColor(COLORREF colour)
{
    SetTextColor(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
}

void CStaticTextCtrl::SetTextColor(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void CStaticTextCtrl::SetBackgroundColor(COLORREF colour)
{
    SetBackgroundColor(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
}

void CStaticTextCtrl::SetBackgroundColor(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    // A label does not fill its background by default; without this the colour set above would not
    // show.
    setAutoFillBackground(true);
}

void CStaticTextCtrl::SetBold(bool on)
{
    m_logFont.lfWeight = on ? FW_BOLD : FW_NORMAL;
    MakeFont();
}

void CStaticTextCtrl::SetFontScale(double factor)
{
    // Scaled from the height stored at construction, so repeated calls do not compound: with a
    // base of -12, a factor of 1.5 gives -18 and a later 1.0 gives -12 again.
    m_logFont.lfHeight = static_cast<int32_t>(std::trunc(m_nBaseHeight * factor));
    MakeFont();
}

void CStaticTextCtrl::SetFontName(const QString& face)
{
    m_logFont.SetFaceName(face);
    MakeFont();
}

void CStaticTextCtrl::SetUnderline(bool on)
{
    m_logFont.lfUnderline = on ? 1 : 0;
    MakeFont();
}

void CStaticTextCtrl::MakeFont()
{
    QFont f(m_logFont.GetFaceName());
    // A negative height is the character height, a positive one the cell
    // height; pixels either way on the screen.
    f.setPixelSize(std::max(1, std::abs(m_logFont.lfHeight)));
    // Weights between normal and bold, such as semibold, come out as normal.
    f.setWeight(m_logFont.lfWeight >= FW_BOLD ? QFont::Bold : QFont::Normal);
    f.setItalic(m_logFont.lfItalic != 0);
    f.setUnderline(m_logFont.lfUnderline != 0);
    setFont(f);
}

void CStaticTextCtrl::SetText(const QString& text)
{
    setText(text);
    if (QWidget* parent = parentWidget())
        parent->update(geometry());
    update();
}

} // namespace Tolvhus
