/*
 * Paints list rows, combo entries and button faces from a theme handle opened for one window, and
 * falls back to system colours and the Qt style when no handle is open. An Open call picks the
 * theme class, which decides what the part numbers in the drawing calls mean, so row drawing and
 * button drawing need different opens. The item methods take the four draw states and translate
 * them into theme states here, while DrawBackground and DrawText pass the caller's theme numbers
 * straight on. Rich text is drawn and measured by one shared routine, which keeps the measured
 * layout and the drawn one in step.
 */
#include "app/controls/ListViewTheme.h"

#include "foundation/FontCache.h"
#include "foundation/RichText.h"
#include "foundation/RichTextDraw.h"
#include "platform/PainterDC.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace Tolvhus {

using namespace Platform;

namespace {

// Theme state and system colour of a draw state's text.
void TextStateOf(int state, int& themeState, QColor& colour)
{
    switch (state) {
    case DrawStateNormal: themeState = LISS_NORMAL; colour = SystemColor(COLOR_WINDOWTEXT); break;
    case DrawStateDisabled: themeState = LISS_DISABLED; colour = SystemColor(COLOR_GRAYTEXT); break;
    case DrawStateSelectedFocus: themeState = LISS_SELECTED; colour = SystemColor(COLOR_HIGHLIGHTTEXT); break;
    case DrawStateSelectedNoFocus:
        themeState = LISS_SELECTEDNOTFOCUS;
        colour = SystemColor(COLOR_HIGHLIGHTTEXT);
        break;
    default: themeState = LISS_NORMAL; colour = QColor(Qt::black); break;
    }
}

// The colour of an item's text in a draw state: the theme's text colour
// (the system's when the theme has none), or without a theme the system's.
QColor ItemTextColour(Platform::HTHEME theme, int state)
{
    // The colour set by TextStateOf counts only without a theme. With a theme only its state is
    // used, and a selected item for which the theme names no colour gets the window text colour,
    // not the highlight text colour.
    int themeState = 0;
    QColor colour;
    TextStateOf(state, themeState, colour);
    if (!theme)
        return colour;
    const QColor themed = GetThemeTextColor(theme, LVP_LISTITEM, themeState);
    return themed.isValid() ? themed : SystemColor(themeState == LISS_DISABLED ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
}

// Single line, vertically centred, no mnemonic, an ellipsis at the end when too long.
void DrawSingleLine(QPainter* dc, const QString& text, const QRect& rect, const QColor& colour)
{
    const QFontMetrics fm(dc->font());
    // Elided with the painter's current font, so the caller sets the font before. The qMax keeps a
    // rectangle of negative width from reaching the font metrics.
    const QString shown = fm.elidedText(text, Qt::ElideRight, qMax(0, rect.width()));
    dc->save();
    dc->setPen(colour);
    // Intersecting keeps a clip the caller has set already; a plain replacement could let the text
    // paint outside it.
    dc->setClipRect(rect, Qt::IntersectClip);
    dc->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    dc->restore();
}

} // namespace

void CListViewTheme::OpenTheme(QWidget* window, const QString& classList)
{
    // A null window returns before Close, so a theme opened earlier stays open with its window.
    if (!window)
        return;
    Close();
    m_pWindow = window;
    m_theme = OpenThemeData(classList);
}

void CListViewTheme::Open(QWidget* window)
{
    OpenTheme(window, QStringLiteral("EXPLORER::LISTVIEW"));
}

void CListViewTheme::OpenClass(QWidget* window, const QString& classList)
{
    OpenTheme(window, classList);
}

void CListViewTheme::OpenButton(QWidget* colourButton)
{
    OpenTheme(colourButton, QStringLiteral("BUTTON"));
}

int CListViewTheme::Close()
{
    // The window is forgotten even when no theme was open; the result speaks of the theme alone.
    m_pWindow = nullptr;
    if (!m_theme)
        return 0;
    m_theme.reset();
    return 1;
}

// With a theme only the two selected states paint anything, so the caller fills the background
// first. Without one the normal state is filled too, and the disabled state still leaves the cell
// as it is.
void CListViewTheme::DrawItemBackground(QPainter* dc, int columnCount, int column, int state, const QRect& cell) const
{
    if (!dc)
        return;
    if (!m_theme) {
        switch (state) {
        case DrawStateNormal: dc->fillRect(cell, SystemColor(COLOR_WINDOW)); break;
        case DrawStateSelectedFocus: {
            dc->fillRect(cell, SystemColor(COLOR_HIGHLIGHT));
            QStyleOptionFocusRect opt;
            opt.rect = cell;
            opt.backgroundColor = SystemColor(COLOR_HIGHLIGHT);
            opt.state = QStyle::State_FocusAtBorder;
            opt.palette = QApplication::palette();
            QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, dc);
            break;
        }
        case DrawStateSelectedNoFocus: dc->fillRect(cell, SystemColor(COLOR_HIGHLIGHT)); break;
        default: break;
        }
        return;
    }
    int themeState = 0;
    if (state == DrawStateSelectedFocus)
        themeState = LISS_SELECTED;
    else if (state == DrawStateSelectedNoFocus)
        themeState = LISS_SELECTEDNOTFOCUS;
    else
        return;
    // Cells of one row join into one band: inner cells reach 4 pixels past
    // their edges, which the clip cuts off.
    QRect band = cell;
    // In a row of three columns the first cell grows to the right, the middle one to both sides
    // and the last one to the left. The outer ends of the row keep their place, so the theme's
    // border shows there and not between cells. A single column stays as it is.
    if (columnCount > 1) {
        if (column != 0)
            band.setLeft(band.left() - 4);
        if (column != columnCount - 1)
            band.setRight(band.right() + 4);
    }
    DrawThemeBackground(dc, m_theme, LVP_LISTITEM, themeState, band, cell);
}

// Gives callers that draw for themselves the colour of a state. With a theme, the system colour
// steps in only when the theme returns an invalid one; an unknown state gets the window text
// colour either way.
QColor CListViewTheme::GetTextColor(int state) const
{
    if (m_theme) {
        int themeState = LISS_NORMAL;
        QColor fallback = SystemColor(COLOR_WINDOWTEXT);
        switch (state) {
        case DrawStateNormal: themeState = LISS_NORMAL; break;
        case DrawStateDisabled: themeState = LISS_NORMAL; fallback = SystemColor(COLOR_GRAYTEXT); break;
        case DrawStateSelectedFocus: themeState = LISS_SELECTED; break;
        case DrawStateSelectedNoFocus: themeState = LISS_SELECTEDNOTFOCUS; break;
        default: return SystemColor(COLOR_WINDOWTEXT);
        }
        const QColor c = GetThemeTextColor(m_theme, LVP_LISTITEM, themeState);
        return c.isValid() ? c : fallback;
    }
    switch (state) {
    case DrawStateDisabled: return SystemColor(COLOR_GRAYTEXT);
    case DrawStateSelectedFocus:
    case DrawStateSelectedNoFocus: return SystemColor(COLOR_HIGHLIGHTTEXT);
    default: return SystemColor(COLOR_WINDOWTEXT);
    }
}

void CListViewTheme::DrawItemText(QPainter* dc, int state, const QString& text, const QRect& rect) const
{
    if (!dc)
        return;
    // The explorer theme draws item text in the system's text colours.
    const QColor colour = ItemTextColour(m_theme, state);
    // Without a theme the text starts a third of a small icon further right, 5 pixels for an icon
    // 16 wide. RunRichText applies the same margin, so plain and rich items line up.
    DrawSingleLine(dc, text, m_theme ? rect : rect.adjusted(SystemSmallIconWidth() / 3, 0, 0, 0), colour);
}

// Walks the runs with a moving left edge: each run is measured after it is drawn, and its width
// shifts the next one. The result is a position, not a width, as it includes rect.left() and the
// margin. The painter must not be null; DrawRichText checks that.
int CListViewTheme::RunRichText(QPainter* dc, int state, const CText& text, const QRect& rect, bool draw) const
{
    const QColor colour = ItemTextColour(m_theme, state);
    int left = rect.left() + (m_theme ? 0 : SystemSmallIconWidth() / 3);
    dc->save();
    {
        // The painter's font is the context's current font, which runs that
        // set nothing inherit.
        CFont base;
        CPainterDC pdc(dc);
        const QFont f = dc->font();
        // The size in tenths of a point. A font set in pixels has no point size and is converted
        // at 96 dots per inch: 12 pixels give 12 * 72 * 10 / 96 = 90, the same as 9 points.
        const int tenths = f.pointSizeF() > 0 ? qRound(f.pointSizeF() * 10)
                                              : qRound(f.pixelSize() * 72.0 * 10 / 96.0);
        base.CreatePointFont(tenths, f.family(), &pdc);
        CFont* before = pdc.SelectObject(&base);
        pdc.SetBkMode(TRANSPARENT);
        pdc.SetTextColor(RGB(colour.red(), colour.green(), colour.blue()));
        CFontFactory cache;
        const uint32_t flags = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
        // Drawing stops at the first run that would begin beyond the right edge. Measuring goes
        // through all runs, since the whole width is wanted.
        for (uint32_t i = 0; i < text.GetCount() && (!draw || left <= rect.right()); ++i) {
            const CTextItem& run = text.GetItems().GetAt(i);
            CFont* previous = SelectAttributesFont(run, &pdc, &cache);
            if (draw) {
                // The right edge is left plus width because CRect excludes its right edge while
                // QRect::right() is the last pixel inside: for 0 and width 100 that is 100 against
                // 99.
                CRect r(left, rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
                pdc.DrawText(run.GetText(), &r, flags);
            }
            // When measuring, the rectangle is about a million pixels wide, so that no run is
            // shortened by the ellipsis flag.
            CRect measured(left, rect.top(), draw ? rect.left() + rect.width() : left + (1 << 20),
                           rect.top() + rect.height());
            pdc.DrawText(run.GetText(), &measured, flags | DT_CALCRECT);
            left += measured.right - measured.left;
            // Puts the base font back, so that the next run starts from it and not from this run's
            // attributes, and no font of the local cache stays selected when the cache is
            // destroyed.
            if (previous)
                pdc.SelectObject(previous);
        }
        if (before)
            pdc.SelectObject(before);
    }
    // Comes after the inner block, so the device context is gone before the painter gets its old
    // state back.
    dc->restore();
    return left;
}

void CListViewTheme::DrawRichText(QPainter* dc, int state, const CText& text, const QRect& rect) const
{
    if (dc)
        RunRichText(dc, state, text, rect, true);
}

int CListViewTheme::MeasureRichText(const QFont& font, const CText& text) const
{
    // The runs are measured as DrawRichText lays them out, on a scratch
    // picture in the list's font.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    // Nothing is drawn, so one pixel is enough. The image is declared before the painter and
    // therefore outlives it.
    QPainter dc(&scratch);
    dc.setFont(font);
    // The rectangle starts at 0, which makes the right edge returned equal to the width. The state
    // affects the colour alone, so any would measure the same.
    return RunRichText(&dc, 0, text, QRect(0, 0, 1 << 20, 64), false);
}

// Selected with focus means pressed here and selected without focus means hot. The disabled state
// and unknown ones draw nothing, with or without a theme. The part number belongs to the class
// that OpenButton opens.
void CListViewTheme::DrawButtonFace(QPainter* dc, int state, const QRect& rect) const
{
    if (!dc)
        return;
    if (m_theme) {
        int buttonState = 0;
        switch (state) {
        case DrawStateNormal: buttonState = PBS_NORMAL; break;
        case DrawStateSelectedFocus: buttonState = PBS_PRESSED; break;
        case DrawStateSelectedNoFocus: buttonState = PBS_HOT; break;
        default: return;
        }
        DrawThemeBackground(dc, m_theme, BP_PUSHBUTTON, buttonState, rect);
        return;
    }
    if (state != DrawStateNormal && state != DrawStateSelectedFocus && state != DrawStateSelectedNoFocus)
        return;
    qDrawWinButton(dc, rect, QApplication::palette(), state == DrawStateSelectedFocus);
}

void CListViewTheme::DrawBackground(QPainter* dc, int part, int state, const QRect& rect) const
{
    if (m_theme)
        DrawThemeBackground(dc, m_theme, part, state, rect);
}

// Takes part and state as the theme's own numbers, not as draw states. Draws nothing without a
// theme, and unlike DrawItemText it does not shorten a long text with an ellipsis.
void CListViewTheme::DrawText(QPainter* dc, int part, int state, const QString& text, int flags, const QRect& rect) const
{
    if (!m_theme || !dc)
        return;
    Q_UNUSED(flags);
    const QColor c = GetThemeTextColor(m_theme, part, state);
    dc->save();
    dc->setPen(c.isValid() ? c : SystemColor(state == LISS_DISABLED ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    dc->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    dc->restore();
}

} // namespace Tolvhus
