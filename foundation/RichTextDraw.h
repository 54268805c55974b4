// Rich text on a device context: choosing and selecting the font of a run,
// breaking a run's text into pieces between a left and a right limit,
// splitting text into words for width estimates, and drawing runs on one
// line with alignment. The rich-text classes call these with their own
// attributes and runs; the functions work in the logical units of the
// context (line breaking moves down by lowering y, as in MM_TWIPS).
#pragma once

#include "foundation/FontCache.h"
#include "foundation/Strings.h"
#include "platform/DC.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <vector>

namespace Tolvhus {

// What the current font of a context gives a run that sets nothing.
struct RunFontDefaultsType {
    QString m_strFace;
    int32_t m_nSize = 0; // tenths of a point
    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bUnderline = false;
};

// The effective font attributes of a run.
struct RunFontType {
    QString m_strFace;
    int32_t m_nSize = 0;
    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bUnderline = false;
};

// The defaults that the context's current font gives; false (and nothing
// filled) when the context has no current font.
bool GetRunFontDefaults(CDC* pDC, RunFontDefaultsType* defaults);

// Selects the font for the run's effective attributes, from the cache;
// nothing when they equal the defaults. Returns the font that was current.
CFont* SelectRunFont(CDC* pDC, CFontFactory* cache, const RunFontDefaultsType& defaults, const RunFontType& run);

// The whole font selection for any attribute set with the getters of the
// text attributes (GetFontFace, GetFontSize, GetBold, GetItalic,
// GetUnderline, each taking its default). Null when the context has no
// current font.
template <class Attributes>
CFont* SelectAttributesFont(const Attributes& attributes, CDC* pDC, CFontFactory* cache)
{
    RunFontDefaultsType d;
    if (!GetRunFontDefaults(pDC, &d))
        return nullptr;
    RunFontType run;
    run.m_strFace = attributes.GetFontFace(d.m_strFace);
    run.m_nSize = attributes.GetFontSize(d.m_nSize);
    run.m_bBold = attributes.GetBold(d.m_bBold);
    run.m_bItalic = attributes.GetItalic(d.m_bItalic);
    run.m_bUnderline = attributes.GetUnderline(d.m_bUnderline);
    return SelectRunFont(pDC, cache, d, run);
}

// One placed piece of a run: its text and the left and top of its place.
struct TextPieceType {
    QString m_strText;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    bool IsEmpty() const { return m_strText.isEmpty(); }
};

// Widens a bounding rectangle (left, top = greatest y, right, bottom = least
// y; all zero = empty) by a point.
void IncludePointInBounds(CRect* bounds, int32_t x, int32_t y);

// Breaks the text into pieces from the pen (x, y) between left and right in
// the selected font; x, y and the bounds carry on from run to run. A line
// ends after the last blank that fits, the blank left out; a word longer
// than a line of its own is cut between characters (a surrogate pair kept
// whole). The cost grows with the text's length. With yStop, the breaking
// ends once a piece stands on a line below it (y < yStop), leaving the rest
// of the text unbroken and x, y and the bounds where they are then.
std::vector<TextPieceType> BreakTextLines(CDC* pDC, const QString& text, int32_t left, int32_t right, int32_t* x,
                                          int32_t* y, CRect* bounds,
                                          int32_t yStop = std::numeric_limits<int32_t>::min());

// The words of a text, each with the break character that ends it.
CStrings SplitTextWords(const QString& text);

// One run to draw: its attributes (for the font) and its text.
template <class Attributes>
struct DrawRunType {
    const Attributes* m_pAttributes;
    QString m_strText;
};

// Draws the runs on one line inside the rectangle; flags 2 right, 2|4
// centre, 8 bottom. Returns the tallest run's height in MM_TEXT, else 0.
template <class Attributes>
int DrawTextRuns(CDC* pDC, CFontFactory* cache, const std::vector<DrawRunType<Attributes>>& runs, CRect rect,
                 uint32_t flags)
{
    CFont* remembered = pDC->GetCurrentFont();
    if (!runs.empty())
        SelectAttributesFont(*runs.front().m_pAttributes, pDC, cache);
    QString joined;
    for (const auto& run : runs)
        joined += run.m_strText;
    const CSize whole = pDC->GetTextExtent(joined);
    if ((flags & 2) && (flags & 4))
        rect.left = rect.left + (rect.right - whole.cx - rect.left) / 2;
    else if (flags & 2)
        rect.left = rect.right - whole.cx;
    if (flags & 8) {
        if (pDC->GetMapMode() == MM_TEXT)
            rect.top = rect.bottom - whole.cy;
        else if (pDC->GetMapMode() == MM_TWIPS)
            rect.top = rect.bottom + whole.cy;
    }
    int tallest = 0;
    for (const auto& run : runs) {
        SelectAttributesFont(*run.m_pAttributes, pDC, cache);
        pDC->ExtTextOut(rect.left, rect.top, ETO_CLIPPED, &rect, run.m_strText);
        const CSize size = pDC->GetTextExtent(run.m_strText);
        rect.left += size.cx;
        tallest = std::max(tallest, static_cast<int>(size.cy));
    }
    if (remembered != nullptr)
        pDC->SelectObject(remembered);
    return pDC->GetMapMode() == MM_TEXT ? tallest : 0;
}

} // namespace Tolvhus
