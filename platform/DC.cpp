/*
 * A drawing context keeps the mapping, the selected objects, the text settings and the clip, and
 * turns drawing calls into a few primitives that a backend overrides. Shapes and text reach the
 * primitives in logical coordinates, while the clip is held in device pixels. Text goes from
 * DrawText through DrawTextLine to ExtTextOut, which settles the alignment and calls DrawTextRun.
 * Widths come from the current measurer, so layout works without a backend. SaveDC and RestoreDC
 * stack the state, and a restore tells the backend about the clip.
 */
#include "platform/DC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Tolvhus {

// Stock objects and the shared measurer are set from the start, so text can be measured before
// anything is selected. Selected objects are plain pointers and are not freed here.
CDC::CDC()
    : m_pFont(GetStockFont()),
      m_pPen(GetStockPen(StockObject::BlackPen)),
      m_pBrush(GetStockBrush(StockObject::WhiteBrush)),
      m_pMeasurer(&Platform::CFontMeasurer::Instance())
{
}

CDC::~CDC() = default;

int CDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case HORZRES: return 1024;
    case VERTRES: return 768;
    case HORZSIZE: return 1024 * 254 / 960;
    case VERTSIZE: return 768 * 254 / 960;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case BITSPIXEL: return 32;
    default: return 0;
    }
}

// Coordinates ---------------------------------------------------------------

int CDC::SetMapMode(int mode)
{
    const int old = m_nMapMode;
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    m_nMapMode = mode;
    return old;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    const CPoint old = m_windowOrg;
    m_windowOrg = CPoint(x, y);
    return old;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    const CPoint old = m_viewportOrg;
    m_viewportOrg = CPoint(x, y);
    return old;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    const CSize old = GetWindowExt();
    // The other modes have fixed extents, so a new one is ignored there. Zero is refused because
    // the scale divides by the window extent and DPtoLP divides by the scale.
    if ((m_nMapMode == MM_ISOTROPIC || m_nMapMode == MM_ANISOTROPIC) && cx != 0 && cy != 0)
        m_windowExt = CSize(cx, cy);
    return old;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    const CSize old = GetViewportExt();
    if ((m_nMapMode == MM_ISOTROPIC || m_nMapMode == MM_ANISOTROPIC) && cx != 0 && cy != 0)
        m_viewportExt = CSize(cx, cy);
    return old;
}

CSize CDC::GetWindowExt() const
{
    // For the fixed metric and English modes this is the number of logical units in an inch, such
    // as 254 tenths of a millimetre or 1440 twips. GetViewportExt gives the matching pixels.
    switch (m_nMapMode) {
    case MM_TEXT: return {1, 1};
    case MM_LOMETRIC: return {254, 254};
    case MM_HIMETRIC: return {2540, 2540};
    case MM_LOENGLISH: return {100, 100};
    case MM_HIENGLISH: return {1000, 1000};
    case MM_TWIPS: return {1440, 1440};
    default: return m_windowExt;
    }
}

CSize CDC::GetViewportExt() const
{
    switch (m_nMapMode) {
    case MM_TEXT: return {1, 1};
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC: return m_viewportExt;
    // The negative height turns the y axis upward: in MM_LOMETRIC the y scale is -96 / 254, so
    // logical y 254 lands 96 pixels above the origin.
    default: return {GetDeviceCaps(LOGPIXELSX), -GetDeviceCaps(LOGPIXELSY)};
    }
}

double CDC::GetScaleX() const
{
    const CSize w = GetWindowExt();
    const CSize v = GetViewportExt();
    return static_cast<double>(v.cx) / w.cx;
}

double CDC::GetScaleY() const
{
    const CSize w = GetWindowExt();
    const CSize v = GetViewportExt();
    return static_cast<double>(v.cy) / w.cy;
}

// The window origin is taken off in logical units before scaling, and the viewport origin is added
// in pixels after it. The result is not rounded; LPtoDP does that.
void CDC::LogicalToDevice(double lx, double ly, double* dx, double* dy) const
{
    *dx = (lx - m_windowOrg.x) * GetScaleX() + m_viewportOrg.x;
    *dy = (ly - m_windowOrg.y) * GetScaleY() + m_viewportOrg.y;
}

void CDC::LPtoDP(CPoint* points, int count) const
{
    for (int i = 0; i < count; ++i) {
        double dx = 0;
        double dy = 0;
        LogicalToDevice(points[i].x, points[i].y, &dx, &dy);
        points[i] = CPoint(static_cast<int32_t>(std::lround(dx)), static_cast<int32_t>(std::lround(dy)));
    }
}

void CDC::DPtoLP(CPoint* points, int count) const
{
    const double sx = GetScaleX();
    const double sy = GetScaleY();
    for (int i = 0; i < count; ++i) {
        const double lx = (points[i].x - m_viewportOrg.x) / sx + m_windowOrg.x;
        const double ly = (points[i].y - m_viewportOrg.y) / sy + m_windowOrg.y;
        points[i] = CPoint(static_cast<int32_t>(std::lround(lx)), static_cast<int32_t>(std::lround(ly)));
    }
}

void CDC::LPtoDP(CRect* rect) const
{
    // The rectangle is read as two consecutive points, left-top and right-bottom, and CRect's
    // layout must keep to that. The corners are not sorted, so with y upward the order of top and
    // bottom turns round.
    LPtoDP(reinterpret_cast<CPoint*>(rect), 2);
}

void CDC::DPtoLP(CRect* rect) const
{
    DPtoLP(reinterpret_cast<CPoint*>(rect), 2);
}

void CDC::LPtoDP(CSize* size) const
{
    // A size has no position or direction, so the origins play no part and the sign of the scale
    // is dropped: 254 by 254 in MM_LOMETRIC is 96 by 96.
    size->cx = static_cast<int32_t>(std::lround(size->cx * std::abs(GetScaleX())));
    size->cy = static_cast<int32_t>(std::lround(size->cy * std::abs(GetScaleY())));
}

void CDC::DPtoLP(CSize* size) const
{
    size->cx = static_cast<int32_t>(std::lround(size->cx / std::abs(GetScaleX())));
    size->cy = static_cast<int32_t>(std::lround(size->cy / std::abs(GetScaleY())));
}

// Objects -------------------------------------------------------------------

namespace {

// Puts the object into its slot and returns the one it replaces; null
// selects nothing and returns null.
template <class T> T* SelectInto(T*& slot, T* object)
{
    if (object == nullptr)
        return nullptr;
    T* old = slot;
    slot = object;
    return old;
}

} // namespace

CFont* CDC::SelectObject(CFont* font)
{
    return SelectInto(m_pFont, font);
}

CPen* CDC::SelectObject(CPen* pen)
{
    return SelectInto(m_pPen, pen);
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return SelectInto(m_pBrush, brush);
}

CGdiObject* CDC::SelectStockObject(StockObject which)
{
    CGdiObject* object = GetStockObject(which);
    // The kind of the stock object picks the slot, and the object it replaces comes back. A null
    // pointer fails each cast and ends in the null below.
    if (auto* f = dynamic_cast<CFont*>(object))
        return SelectObject(f);
    if (auto* p = dynamic_cast<CPen*>(object))
        return SelectObject(p);
    if (auto* b = dynamic_cast<CBrush*>(object))
        return SelectObject(b);
    return nullptr;
}

bool CDC::GetCurrentLogFont(LOGFONTW* lf) const
{
    return m_pFont != nullptr && m_pFont->GetLogFont(lf);
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    const COLORREF old = m_textColor;
    m_textColor = color & 0xFFFFFF;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    const COLORREF old = m_bkColor;
    m_bkColor = color & 0xFFFFFF;
    return old;
}

int CDC::SetBkMode(int mode)
{
    const int old = m_nBkMode;
    if (mode == TRANSPARENT || mode == OPAQUE)
        m_nBkMode = mode;
    return old;
}

uint32_t CDC::SetTextAlign(uint32_t align)
{
    const uint32_t old = m_nTextAlign;
    m_nTextAlign = align;
    return old;
}

int CDC::SaveDC()
{
    // Pointers are saved, not the objects, so a selected object must stay alive while a saved
    // level may bring it back. The result is the level's number, counted from 1, as RestoreDC
    // takes it.
    m_saved.push_back(State{m_nMapMode, m_windowOrg, m_viewportOrg, m_windowExt, m_viewportExt, m_pFont,
                            m_pPen, m_pBrush, m_textColor, m_bkColor, m_nBkMode, m_nTextAlign,
                            m_bClip, m_clipDevice});
    return static_cast<int>(m_saved.size());
}

bool CDC::RestoreDC(int level)
{
    const int count = static_cast<int>(m_saved.size());
    // A negative level counts back from the newest: with three saved, -1 means level 3 and -3
    // means level 1. Zero or a level out of range fails and changes nothing. A restore also drops
    // the levels above its target.
    const int target = level < 0 ? count + level + 1 : level;
    if (target < 1 || target > count)
        return false;
    const State s = m_saved[static_cast<size_t>(target - 1)];
    m_saved.resize(static_cast<size_t>(target - 1));
    m_nMapMode = s.mapMode;
    m_windowOrg = s.windowOrg;
    m_viewportOrg = s.viewportOrg;
    m_windowExt = s.windowExt;
    m_viewportExt = s.viewportExt;
    m_pFont = s.font;
    m_pPen = s.pen;
    m_pBrush = s.brush;
    m_textColor = s.textColor;
    m_bkColor = s.bkColor;
    m_nBkMode = s.bkMode;
    m_nTextAlign = s.textAlign;
    m_bClip = s.clipped;
    m_clipDevice = s.clip;
    ClipChanged();
    return true;
}

// Clipping ------------------------------------------------------------------

namespace {
QRect DeviceRect(const CDC& dc, int l, int t, int r, int b)
{
    CPoint p[2] = {CPoint(l, t), CPoint(r, b)};
    dc.LPtoDP(p, 2);
    // The corners are sorted because a scale may be negative. This QRect constructor counts the
    // second corner as inside, hence the -1: device corners 0 and 10 give 0 to 9, a width of 10.
    // Equal corners give an empty rectangle.
    return QRect(QPoint(std::min(p[0].x, p[1].x), std::min(p[0].y, p[1].y)),
                 QPoint(std::max(p[0].x, p[1].x) - 1, std::max(p[0].y, p[1].y) - 1));
}
} // namespace

int CDC::GetClipBox(CRect* rect) const
{
    QRect area(0, 0, GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES));
    if (m_bClip)
        area = area.intersected(m_clipDevice);
    // Device corners back to logical ones: in a mode whose y axis points up
    // the top comes out greater than the bottom, as the system gives it.
    CPoint p[2] = {CPoint(area.left(), area.top()), CPoint(area.left() + area.width(), area.top() + area.height())};
    // With no clip and zero origins in MM_LOMETRIC, the 1024 by 768 area comes back with right
    // 2709 and bottom -2032.
    DPtoLP(p, 2);
    if (rect != nullptr)
        *rect = CRect(p[0].x, p[0].y, p[1].x, p[1].y);
    return area.isEmpty() ? 1 : 2; // NULLREGION, SIMPLEREGION
}

int CDC::IntersectClipRect(int l, int t, int r, int b)
{
    const QRect dev = DeviceRect(*this, l, t, r, b);
    // Held in device pixels, the clip does not move when the mapping changes later. The first call
    // has nothing to intersect with. An empty result still leaves m_bClip set, which means an
    // empty clip and not the absence of one.
    m_clipDevice = m_bClip ? m_clipDevice.intersected(dev) : dev;
    m_bClip = true;
    ClipChanged();
    return m_clipDevice.isEmpty() ? 1 : 2;
}

void CDC::SelectClipRgn(std::nullptr_t)
{
    m_bClip = false;
    m_clipDevice = QRect();
    ClipChanged();
}

// Shapes --------------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint old = m_currentPos;
    m_currentPos = CPoint(x, y);
    return old;
}

bool CDC::LineTo(int x, int y)
{
    const CPoint from = m_currentPos;
    m_currentPos = CPoint(x, y);
    DrawLine(from, m_currentPos);
    return true;
}

bool CDC::Rectangle(int l, int t, int r, int b)
{
    DrawRectangle(CRect(l, t, r, b));
    return true;
}

bool CDC::Ellipse(int l, int t, int r, int b)
{
    DrawEllipse(CRect(l, t, r, b));
    return true;
}

bool CDC::Polygon(const CPoint* points, int count)
{
    if (points == nullptr || count < 2)
        return false;
    DrawPolygon(points, count);
    return true;
}

bool CDC::Polyline(const CPoint* points, int count)
{
    if (points == nullptr || count < 2)
        return false;
    DrawPolyline(points, count);
    return true;
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color)
{
    // The fill colour stays behind as the background colour; a caller that needs the old one has
    // to save it first.
    SetBkColor(color);
    DrawFill(rect, CBrush(color));
}

void CDC::FillRect(const CRect& rect, CBrush* brush)
{
    if (brush != nullptr)
        DrawFill(rect, *brush);
}

// Text ----------------------------------------------------------------------

CSize CDC::GetTextExtent(QStringView text) const
{
    LOGFONTW lf;
    if (!GetCurrentLogFont(&lf))
        return {};
    return m_pMeasurer->GetTextExtent(lf, text);
}

bool CDC::GetOutlineTextMetrics(OUTLINETEXTMETRICW* otm) const
{
    LOGFONTW lf;
    if (otm == nullptr || !GetCurrentLogFont(&lf))
        return false;
    const auto font = Platform::CFontMeasurer::FontOf(lf);
    if (!font->HasTables())
        return false;
    *otm = font->GetOutlineMetrics(Platform::CFontMeasurer::GetEmSize(lf, *font), lf);
    return true;
}

std::shared_ptr<const Platform::CFontData> CDC::GetCurrentFontData() const
{
    LOGFONTW lf;
    if (!GetCurrentLogFont(&lf))
        return nullptr;
    return Platform::CFontMeasurer::FontOf(lf);
}

bool CDC::GetTextMetrics(TEXTMETRICW* tm) const
{
    LOGFONTW lf;
    if (tm == nullptr || !GetCurrentLogFont(&lf))
        return false;
    *tm = m_pMeasurer->GetTextMetrics(lf);
    return true;
}

void CDC::SetTextMeasurer(const Platform::ITextMeasurer* measurer)
{
    // Null goes back to the shared measurer, so the text methods need no check. The pointer is
    // kept, and the measurer must live as long as it is set.
    m_pMeasurer = measurer != nullptr ? measurer : &Platform::CFontMeasurer::Instance();
}

bool CDC::TextOut(int x, int y, const QString& text)
{
    return ExtTextOut(x, y, 0, nullptr, text, nullptr);
}

bool CDC::ExtTextOut(int x, int y, uint32_t options, const CRect* rect, const QString& text, const int* dx)
{
    LOGFONTW lf;
    GetCurrentLogFont(&lf);
    std::vector<double> advances;
    // Given spacings replace the measured advances, and dx must hold one entry for each UTF-16
    // unit of the text.
    if (dx != nullptr)
        advances.assign(dx, dx + text.size());
    else if (!text.isEmpty())
        advances = m_pMeasurer->GetCharAdvances(lf, text);
    double width = 0;
    for (double a : advances)
        width += a;
    const TEXTMETRICW tm = m_pMeasurer->GetTextMetrics(lf);

    // The reference point is where the alignment says; convert to the cell's
    // top-left. "Down" is the direction in which logical y grows on screen.
    const double down = GetScaleY() < 0 ? -1.0 : 1.0;
    double px = x;
    double py = y;
    if (m_nTextAlign & TA_UPDATECP) {
        px = m_currentPos.x;
        py = m_currentPos.y;
    }
    // TA_CENTER includes the bit of TA_RIGHT, so the field is masked and compared as a whole;
    // testing single bits would take centred text for right-aligned. TA_BASELINE and TA_BOTTOM
    // below work the same way.
    switch (m_nTextAlign & TA_CENTER) {
    case TA_RIGHT: px -= width; break;
    case TA_CENTER: px -= width / 2; break;
    default: break;
    }
    switch (m_nTextAlign & TA_BASELINE) {
    // With an ascent of 12 and the baseline at 100, the cell's top is at 88 when y grows downward
    // and at 112 when it grows upward.
    case TA_BASELINE: py -= down * tm.tmAscent; break;
    case TA_BOTTOM: py -= down * tm.tmHeight; break;
    default: break;
    }
    // The position advances by the run's width for left alignment, goes back by it for right, and
    // stays for centred text. px and py were taken from it before, so this run is not affected.
    if (m_nTextAlign & TA_UPDATECP) {
        int32_t nx = m_currentPos.x;
        if ((m_nTextAlign & TA_CENTER) == TA_LEFT)
            nx += static_cast<int32_t>(std::lround(width));
        else if ((m_nTextAlign & TA_CENTER) == TA_RIGHT)
            nx -= static_cast<int32_t>(std::lround(width));
        m_currentPos.x = nx;
    }
    const CRect* clip = (options & ETO_CLIPPED) && rect != nullptr ? rect : nullptr;
    const CRect* opaque = (options & ETO_OPAQUE) && rect != nullptr ? rect : nullptr;
    DrawTextRun(px, py, text, advances, clip, opaque);
    return true;
}

namespace {

struct TextLine {
    QString text;
    int32_t width = 0;
};

// Removes the mnemonic marks: "&&" stands for "&", a lone "&" is dropped.
QString StripPrefix(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'&') {
            if (i + 1 < s.size() && s[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

} // namespace

// The text passes through stages: marks and tabs, paragraphs, wrapping, dots, then measuring or
// drawing. The result is the height of all lines, even those outside the rectangle, and an empty
// text still counts as one line.
int CDC::DrawText(const QString& source, CRect* rect, uint32_t format)
{
    if (rect == nullptr)
        return 0;
    LOGFONTW lf;
    GetCurrentLogFont(&lf);
    const TEXTMETRICW tm = m_pMeasurer->GetTextMetrics(lf);
    const int32_t lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    auto width = [&](const QString& s) { return m_pMeasurer->GetTextExtent(lf, s).cx; };

    QString text = (format & DT_NOPREFIX) ? source : StripPrefix(source);
    if (format & DT_EXPANDTABS) {
        // Tab stops every eight average character widths, filled with blanks.
        const int32_t stop = std::max(1, tm.tmAveCharWidth * 8);
        const int32_t space = std::max(1, width(QStringLiteral(" ")));
        QString expanded;
        for (QChar c : text) {
            if (c == u'\t') {
                const int32_t w = width(expanded.mid(expanded.lastIndexOf(u'\n') + 1));
                // Text that ends exactly on a stop moves to the following one. With stops of 56, a
                // width of 60 and blanks of 4, next is 112 and (112 - 60 + 3) / 4 gives 13 blanks.
                const int32_t next = (w / stop + 1) * stop;
                expanded += QString(std::max(1, (next - w + space - 1) / space), u' ');
            } else {
                expanded += c;
            }
        }
        text = expanded;
    }

    // Split into paragraphs at CR, LF, CR LF or LF CR (single line: none).
    QStringList paragraphs;
    if (format & DT_SINGLELINE) {
        QString one = text;
        // Breaks go without a blank in their place, so "a", LF, "b" becomes "ab".
        one.remove(u'\r');
        one.remove(u'\n');
        paragraphs << one;
    } else {
        QString cur;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == u'\r' || c == u'\n') {
                paragraphs << cur;
                cur.clear();
                // Two different break characters count as one break and two equal ones as two: CR
                // LF CR LF ends two lines, and so does LF LF.
                if (i + 1 < text.size() && (text[i + 1] == u'\r' || text[i + 1] == u'\n') && text[i + 1] != c)
                    ++i;
                continue;
            }
            cur += c;
        }
        paragraphs << cur;
    }

    const int32_t boxWidth = std::abs(rect->right - rect->left);
    std::vector<TextLine> lines;
    for (const QString& para : paragraphs) {
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
            lines.push_back({para, width(para)});
            continue;
        }
        QString rest = para;
        if (rest.isEmpty()) {
            lines.push_back({QString(), 0});
            continue;
        }
        while (!rest.isEmpty()) {
            if (width(rest) <= boxWidth) {
                lines.push_back({rest, width(rest)});
                break;
            }
            // The longest head that ends before a blank and fits.
            qsizetype cut = -1;
            // Blanks are tried from the right, so the first fit is the longest. With room for 8
            // equally wide characters, "aaa bbb ccc" is cut at 7 and leaves "ccc" for the next
            // line.
            for (qsizetype k = rest.lastIndexOf(u' '); k > 0; k = rest.lastIndexOf(u' ', k - 1)) {
                QString head = rest.left(k);
                while (head.endsWith(u' '))
                    head.chop(1);
                if (!head.isEmpty() && width(head) <= boxWidth) {
                    cut = k;
                    break;
                }
                if (k == 0)
                    break;
            }
            if (cut < 0) {
                // No blank to break at: the word overflows, or is cut between
                // characters for an edit control.
                qsizetype end = rest.indexOf(u' ');
                if (end < 0)
                    end = rest.size();
                // If rest begins with a blank, end is 0 and the head comes out empty; the branch
                // further down then strips the blanks, so the loop still moves on.
                qsizetype take = end;
                if (format & DT_EDITCONTROL) {
                    // At least one character is taken however narrow the box is, or the loop would
                    // not end.
                    take = 1;
                    while (take < end && width(rest.left(take + 1)) <= boxWidth)
                        ++take;
                }
                cut = take;
            }
            QString head = rest.left(cut);
            while (head.endsWith(u' '))
                head.chop(1);
            if (head.isEmpty() && rest.startsWith(u' ')) {
                // Blanks that begin a line too narrow for what follows.
                while (rest.startsWith(u' '))
                    rest.remove(0, 1);
                continue;
            }
            lines.push_back({head, width(head)});
            rest = rest.mid(cut);
            // The blanks at a break belong to neither line: they add no width to the first and do
            // not indent the next.
            while (rest.startsWith(u' '))
                rest.remove(0, 1);
        }
    }

    if ((format & DT_END_ELLIPSIS) || (format & DT_WORD_ELLIPSIS) || (format & DT_PATH_ELLIPSIS)) {
        const QString dots = QStringLiteral("...");
        for (TextLine& line : lines) {
            if (line.width <= boxWidth)
                continue;
            QString t = line.text;
            // All three flags shorten the line from its end. In a box narrower than the dots the
            // text is used up and the dots alone remain.
            while (!t.isEmpty() && width(t + dots) > boxWidth)
                t.chop(1);
            line.text = t + dots;
            line.width = width(line.text);
        }
    }

    // y grows downward on the screen when the scale is positive.
    const int32_t down = GetScaleY() < 0 ? -1 : 1;
    const int32_t total = lineHeight * static_cast<int32_t>(lines.size());
    int32_t maxWidth = 0;
    for (const TextLine& line : lines)
        maxWidth = std::max(maxWidth, line.width);

    if (format & DT_CALCRECT) {
        // Left and top stay as they are, and nothing is drawn. With top 10 and two lines of 16,
        // bottom becomes 42, or -22 when y grows upward.
        rect->right = rect->left + maxWidth;
        rect->bottom = rect->top + down * total;
        return total;
    }

    int32_t y = rect->top;
    // Vertical placement applies to a single line only: a line of 16 centred in a box of 40 starts
    // 12 below the top.
    if (format & DT_SINGLELINE) {
        const int32_t boxHeight = std::abs(rect->bottom - rect->top);
        if (format & DT_VCENTER)
            y = rect->top + down * ((boxHeight - lineHeight) / 2);
        else if (format & DT_BOTTOM)
            y = rect->bottom - down * lineHeight;
    }
    const bool clipped = !(format & DT_NOCLIP);
    for (const TextLine& line : lines) {
        int32_t x = rect->left;
        // A centred line wider than the box sticks out on both sides: a width of 120 in a box of
        // 100 starts 10 to the left.
        if (format & DT_CENTER)
            x = rect->left + (boxWidth - line.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - line.width;
        DrawTextLine(x, y, line.text, *rect, clipped);
        y += down * lineHeight;
    }
    return total;
}

void CDC::DrawTextLine(int x, int y, const QString& text, const CRect& clip, bool clipped)
{
    if (text.isEmpty())
        return;
    const uint32_t align = m_nTextAlign;
    // x and y already name the top-left corner. The caller's alignment could shift the line again,
    // and TA_UPDATECP would ignore both values, so it is put aside for this call.
    m_nTextAlign = TA_LEFT | TA_TOP;
    ExtTextOut(x, y, clipped ? uint32_t(ETO_CLIPPED) : 0u, &clip, text, nullptr);
    m_nTextAlign = align;
}

// Pictures ------------------------------------------------------------------

bool CDC::StretchBlt(int x, int y, int cx, int cy, const QImage& source, int xSrc, int ySrc, int cxSrc,
                     int cySrc, uint32_t rop)
{
    if (source.isNull() || rop != SRCCOPY)
        return false;
    DrawImage(CRect(x, y, x + cx, y + cy), source, QRect(xSrc, ySrc, cxSrc, cySrc));
    return true;
}

bool CDC::BitBlt(int x, int y, int cx, int cy, const QImage& source, int xSrc, int ySrc, uint32_t rop)
{
    CSize size(cx, cy);
    // The source is counted in pixels, so the logical size is converted for an unscaled copy: a
    // width of 100 in MM_LOENGLISH takes 96 source pixels.
    LPtoDP(&size);
    return StretchBlt(x, y, cx, cy, source, xSrc, ySrc, size.cx, size.cy, rop);
}

void CDC::OnFontCreated(const LOGFONTW&) {}

// Backend primitives: the base class draws nothing.
void CDC::DrawLine(CPoint, CPoint) {}
void CDC::DrawRectangle(const CRect&) {}
void CDC::DrawEllipse(const CRect&) {}
void CDC::DrawPolygon(const CPoint*, int) {}
void CDC::DrawPolyline(const CPoint*, int) {}
void CDC::DrawFill(const CRect&, const CBrush&) {}
void CDC::DrawTextRun(double, double, const QString&, const std::vector<double>&, const CRect*, const CRect*) {}
void CDC::DrawImage(const CRect&, const QImage&, const QRect&) {}
// The clip methods and RestoreDC call this once m_bClip and m_clipDevice hold their new values, so
// an override can read them.
void CDC::ClipChanged() {}

} // namespace Tolvhus
