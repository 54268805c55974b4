// Drawing helpers that the almanac window's three lists share, on the screen
// and on the printer: fonts made and selected for one drawing, single-line
// texts in a colour, lines in the window-text colour, and lengths given in
// hundredths of a millimetre turned into a context's logical units.
#pragma once

#include "platform/DC.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace Tolvhus {

LOGFONTW MakeCalendarFont(const QString& face, int height, bool bold, bool italic);

// Selects a font for the rest of a drawing and restores the old one.
class CCalendarFontScope {
public:
    CCalendarFontScope(CDC* dc, const LOGFONTW& lf);
    // A font of the size in tenths of a point on the context.
    CCalendarFontScope(CDC* dc, int tenthsOfPoint, const QString& face, bool bold = false);
    ~CCalendarFontScope();
    CCalendarFontScope(const CCalendarFontScope&) = delete;
    CCalendarFontScope& operator=(const CCalendarFontScope&) = delete;

private:
    CDC* m_pDC;
    CFont m_font;
    CFont* m_pOld;
};

// A line in the window-text colour.
void DrawCalendarLine(CDC* dc, int x0, int y0, int x1, int y1, int width);

// One line of text in the rectangle, in the colour, without a prefix
// character; the old text colour is kept.
void DrawCalendarText(CDC* dc, const QString& text, int l, int t, int r, int b, uint32_t format, COLORREF colour);

class CSingleSelectionListCtrl;

// Draws every row of the list as the themed background of the row's draw
// state and then the function's drawing, in the window-text colour; the
// list draws nothing of its own.
using CalendarRowDrawing = std::function<void(CDC* dc, int row, const CRect& rect)>;
void SetCalendarRowDrawing(CSingleSelectionListCtrl* list, CalendarRowDrawing draw);

// A length in hundredths of a millimetre in the context's logical units.
int HimetricToLogical(CDC* dc, int himetric);

} // namespace Tolvhus
