/*
 * Answers Windows-style requests for system colours, icon sizes and themed drawing from the Qt
 * palette and style, with fixed colours for list items. OpenThemeData gives out a handle only
 * while theming is on, and DrawThemeBackground does nothing without one, so the switch reaches
 * drawing through the handle. Both settings are globals used without a lock, which suits calls
 * from the GUI thread.
 */
#include "platform/Theme.h"

#include <QApplication>
#include <algorithm>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

namespace Tolvhus::Platform {

namespace {
bool g_bThemeActive = true;
int g_nIconMetric = 0; // 0: not set, read from the style
} // namespace

// The palette is read on each call, so a changed one takes effect at once. Grey text is the only
// entry from the disabled group, and an index not listed gives black.
QColor SystemColor(int index)
{
    const QPalette pal = QApplication::palette();
    switch (index) {
    case COLOR_WINDOW: return pal.color(QPalette::Active, QPalette::Base);
    case COLOR_WINDOWTEXT: return pal.color(QPalette::Active, QPalette::Text);
    case COLOR_HIGHLIGHT: return pal.color(QPalette::Active, QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT: return pal.color(QPalette::Active, QPalette::HighlightedText);
    case COLOR_BTNFACE: return pal.color(QPalette::Active, QPalette::Button);
    case COLOR_BTNSHADOW: return pal.color(QPalette::Active, QPalette::Dark);
    case COLOR_GRAYTEXT: return pal.color(QPalette::Disabled, QPalette::Text);
    case COLOR_MENU: return pal.color(QPalette::Active, QPalette::Window);
    case COLOR_MENUTEXT: return pal.color(QPalette::Active, QPalette::WindowText);
    case COLOR_WINDOWFRAME: return pal.color(QPalette::Active, QPalette::WindowText);
    case COLOR_3DDKSHADOW: return pal.color(QPalette::Active, QPalette::Shadow);
    case COLOR_INFOTEXT: return pal.color(QPalette::Active, QPalette::ToolTipText);
    case COLOR_INFOBK: return pal.color(QPalette::Active, QPalette::ToolTipBase);
    default: return QColor(Qt::black);
    }
}

int SystemSmallIconWidth()
{
    return SystemIconMetric() / 2;
}

// A positive metric that was set wins and is returned unscaled. Otherwise the size is worked out
// anew on each call: 32 pixels at 144 dots per inch give 48.
int SystemIconMetric()
{
    if (g_nIconMetric > 0)
        return g_nIconMetric;
    int edge = 32;
    int dpi = 96;
    // Only a QApplication has a widget style to ask; without one the defaults of 32 and 96 stand.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        edge = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            dpi = static_cast<int>(screen->logicalDotsPerInchY());
    }
    // The style gives the size at 96 dots per inch; the system metric grows
    // with the display's resolution.
    return std::max(1, edge * std::max(dpi, 1) / 96);
}

void SetSystemIconMetric(int pixels)
{
    // Zero or less stores 32 and not the "not set" value, so after a call the style is no longer
    // consulted.
    g_nIconMetric = pixels > 0 ? pixels : 32;
}

bool IsThemeActive()
{
    return g_bThemeActive;
}

void SetThemeActive(bool on)
{
    // Affects only later calls of OpenThemeData; a handle that is already open keeps drawing.
    g_bThemeActive = on;
}

HTHEME OpenThemeData(const QString& classList)
{
    if (!g_bThemeActive)
        return nullptr;
    auto theme = std::make_shared<CThemeData>();
    theme->m_classList = classList;
    return theme;
}

// An invalid colour means that the state has no background, and DrawThemeBackground then skips the
// item.
QColor ThemeListItemFill(int state)
{
    switch (state) {
    case LISS_HOT: return QColor(229, 243, 255);
    case LISS_SELECTED: return QColor(204, 232, 255);
    case LISS_SELECTEDNOTFOCUS: return QColor(217, 217, 217);
    case LISS_HOTSELECTED: return QColor(204, 232, 255);
    default: return QColor();
    }
}

// Must cover the same states as ThemeListItemFill, because the drawing code tests only the fill.
// Where both colours are equal, no separate frame shows.
QColor ThemeListItemBorder(int state)
{
    switch (state) {
    case LISS_HOT: return QColor(229, 243, 255);
    case LISS_SELECTED: return QColor(153, 209, 255);
    case LISS_SELECTEDNOTFOCUS: return QColor(217, 217, 217);
    case LISS_HOTSELECTED: return QColor(153, 209, 255);
    default: return QColor();
    }
}

void DrawThemeBackground(QPainter* painter, const HTHEME& theme, int part, int state, const QRect& rect,
                         const QRect& clip)
{
    if (!painter || !theme || rect.isEmpty())
        return;
    // Saved only after the early return, so that each save meets its restore and the caller's pen,
    // brush and clip survive.
    painter->save();
    // An empty clip means no further limit; any other narrows the one already set.
    if (!clip.isEmpty())
        painter->setClipRect(clip, Qt::IntersectClip);
    // Only the end of the class list is compared, so a prefixed name such as "Explorer::ListView"
    // matches too.
    if (theme->m_classList.endsWith(QLatin1String("LISTVIEW"), Qt::CaseInsensitive) && part == LVP_LISTITEM) {
        const QColor fill = ThemeListItemFill(state);
        if (fill.isValid()) {
            painter->setPen(ThemeListItemBorder(state));
            painter->setBrush(fill);
            // A one-pixel outline reaches one pixel past the given width and height, so both
            // shrink by 1: a width of 100 becomes 99 and covers pixels 0 to 99.
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
        }
    } else if (theme->m_classList.compare(QLatin1String("BUTTON"), Qt::CaseInsensitive) == 0 && part == BP_PUSHBUTTON) {
        QStyleOptionButton opt;
        opt.rect = rect;
        opt.state = QStyle::State_Enabled | QStyle::State_Raised;
        // Pressed and disabled replace the state flags, since a button cannot be raised and sunken
        // at once; hot only adds to them.
        if (state == PBS_PRESSED)
            opt.state = QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_On;
        else if (state == PBS_HOT)
            opt.state |= QStyle::State_MouseOver;
        else if (state == PBS_DISABLED)
            opt.state = QStyle::State_None;
        QApplication::style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, painter);
    }
    painter->restore();
}

// The result is invalid for every part and state, so callers must test it before use.
QColor GetThemeTextColor(const HTHEME& theme, int part, int state)
{
    Q_UNUSED(part);
    Q_UNUSED(state);
    Q_UNUSED(theme);
    // The list-view theme leaves the text colours to the system.
    return QColor();
}

} // namespace Tolvhus::Platform
