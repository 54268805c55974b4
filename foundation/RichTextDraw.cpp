#include "foundation/RichTextDraw.h"

#include "foundation/RichText.h"
#include "platform/TextMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Tolvhus {

bool GetRunFontDefaults(CDC* pDC, RunFontDefaultsType* defaults)
{
    LOGFONTW lf;
    if (pDC == nullptr || !pDC->GetCurrentLogFont(&lf))
        return false;
    int32_t size = 0;
    if (pDC->GetMapMode() == MM_TEXT) {
        const int dpi = pDC->GetDeviceCaps(LOGPIXELSY);
        const int32_t v = dpi != 0 ? static_cast<int32_t>(static_cast<int64_t>(lf.lfHeight) * 720 / dpi) : 0;
        size = ((std::abs(v) + 5) / 10) * 10;
    } else if (pDC->GetMapMode() == MM_TWIPS) {
        size = static_cast<int32_t>((1 - static_cast<int64_t>(lf.lfHeight)) / 2);
    }
    defaults->m_strFace = lf.GetFaceName();
    defaults->m_nSize = size;
    defaults->m_bBold = lf.lfWeight == FW_BOLD;
    defaults->m_bItalic = lf.lfItalic != 0;
    defaults->m_bUnderline = lf.lfUnderline != 0;
    return true;
}

CFont* SelectRunFont(CDC* pDC, CFontFactory* cache, const RunFontDefaultsType& d, const RunFontType& run)
{
    CFont* current = pDC->GetCurrentFont();
    if (current == nullptr)
        return nullptr;
    if (run.m_nSize == d.m_nSize && run.m_bBold == d.m_bBold && run.m_bItalic == d.m_bItalic &&
        run.m_bUnderline == d.m_bUnderline && run.m_strFace == d.m_strFace)
        return current;
    LOGFONTW lf;
    lf.lfHeight = -run.m_nSize;
    lf.lfWeight = run.m_bBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = run.m_bItalic ? 1 : 0;
    lf.lfUnderline = run.m_bUnderline ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.SetFaceName(run.m_strFace);
    CFont* font = cache->FindOrCreateFont(lf, pDC);
    pDC->SelectObject(font);
    return current;
}

void IncludePointInBounds(CRect* bounds, int32_t x, int32_t y)
{
    if (bounds->IsRectNull()) {
        bounds->left = std::numeric_limits<int32_t>::max();
        bounds->top = std::numeric_limits<int32_t>::min();
        bounds->right = std::numeric_limits<int32_t>::min();
        bounds->bottom = std::numeric_limits<int32_t>::max();
    }
    bounds->left = std::min(bounds->left, x);
    bounds->right = std::max(bounds->right, x);
    bounds->top = std::max(bounds->top, y);
    bounds->bottom = std::min(bounds->bottom, y);
    if (bounds->IsRectNull())
        bounds->top = 1;
}

namespace {

// The running sums of the text's advances, sums[k] for the first k UTF-16
// units (a surrogate pair counted on its first unit), and their scale: the
// width of every piece from a to b that keeps its pairs whole is what the
// context's extent gives, llround((sums[b] - sums[a]) * scale). So each
// character is measured once however many heads are tried.
double GetRunningSums(CDC* pDC, const QString& text, std::vector<int64_t>* sums)
{
    const qsizetype n = text.size();
    sums->assign(static_cast<size_t>(n) + 1, 0);
    LOGFONTW lf;
    if (!pDC->GetCurrentLogFont(&lf))
        return 0; // every extent is 0 then
    int64_t* out = sums->data();
    int64_t sum = 0;
    if (dynamic_cast<const Platform::CFontMeasurer*>(&pDC->GetTextMeasurer()) != nullptr) {
        // The fonts' own advances in design units, as the extent sums them.
        const auto font = Platform::CFontMeasurer::FontOf(lf);
        for (qsizetype i = 0; i < n; ++i) {
            char32_t c = text[i].unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                sum += font->GetGlyphAdvance(font->GetGlyphIndex(c));
                out[++i] = sum;
            } else {
                sum += font->GetGlyphAdvance(font->GetGlyphIndex(c));
            }
            out[i + 1] = sum;
        }
        return Platform::CFontMeasurer::GetEmSize(lf, *font) / font->GetUnitsPerEm();
    }
    // Another measurer (the fixed one of tests): each character's extent.
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype at = i;
        const bool pair = text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate();
        sum += pDC->GetTextExtent(QStringView(text).mid(at, pair ? 2 : 1)).cx;
        if (pair)
            out[++i] = sum;
        out[i + 1] = sum;
    }
    return 1.0;
}

int32_t WidthOfSums(int64_t sum, double scale)
{
    return static_cast<int32_t>(std::llround(static_cast<double>(sum) * scale));
}

struct LineBreaker {
    CDC* dc;
    int32_t left;
    int32_t right;
    int32_t& x;
    int32_t& y;
    CRect* bounds;
    std::vector<TextPieceType> pieces;
    int32_t h = 0; // the height of a line in the selected font

    void Place(QString s, int32_t width)
    {
        pieces.push_back({std::move(s), x, y});
        IncludePointInBounds(bounds, x, y);
        IncludePointInBounds(bounds, x + width, y - h);
        x += width;
    }

    void NewLine()
    {
        x = left;
        y -= h;
    }

    bool Fits(int32_t width) const { return static_cast<int64_t>(x) + width <= right; }
};

} // namespace

std::vector<TextPieceType> BreakTextLines(CDC* pDC, const QString& text, int32_t left, int32_t right, int32_t* px,
                                          int32_t* py, CRect* bounds, int32_t yStop)
{
    LineBreaker b{pDC, left, right, *px, *py, bounds, {}};
    b.h = pDC->GetTextExtent(QStringView()).cy;
    if (text.isEmpty()) {
        IncludePointInBounds(bounds, b.x, b.y);
        IncludePointInBounds(bounds, b.x, b.y - b.h);
        return {};
    }
    std::vector<int64_t> sums;
    const double scale = GetRunningSums(pDC, text, &sums);
    const qsizetype n = text.size();
    const auto width = [&](qsizetype from, qsizetype to) {
        return WidthOfSums(sums[static_cast<size_t>(to)] - sums[static_cast<size_t>(from)], scale);
    };
    // The end of the longest head from p that fits on the line, p when
    // none does. Heads grow with their end, so it is found by halving.
    const auto longestFit = [&](qsizetype p) {
        qsizetype lo = p;
        qsizetype hi = n + 1; // heads to [p, lo] fit, from hi on they do not
        if (!b.Fits(0))
            return p;
        while (hi - lo > 1) {
            const qsizetype mid = lo + (hi - lo) / 2;
            if (b.Fits(width(p, mid)))
                lo = mid;
            else
                hi = mid;
        }
        return lo;
    };
    const auto splitsPair = [&](qsizetype k) {
        return k > 0 && k < n && text[k - 1].isHighSurrogate() && text[k].isLowSurrogate();
    };
    qsizetype p = 0;
    while (p < n) {
        if (!b.pieces.empty() && b.pieces.back().m_nY < yStop)
            break;
        // 1. The whole rest fits on this line: the pen stays behind it.
        const int32_t whole = width(p, n);
        if (b.Fits(whole)) {
            b.Place(p == 0 ? text : text.mid(p), whole);
            break;
        }
        // 2. The longest head that ends before a blank (after its first
        //    character) and fits.
        const qsizetype fit = longestFit(p);
        qsizetype k = std::min(fit, n - 1);
        while (k > p && text[k] != u' ')
            --k;
        if (k > p) {
            b.Place(text.mid(p, k - p), width(p, k));
            p = k + 1;
            b.NewLine();
            continue;
        }
        // 3. A leading blank goes to the end of the line.
        if (text[p] == u' ') {
            ++p;
            b.NewLine();
            continue;
        }
        // 4. The line already holds text: continue on the next one.
        if (b.x > left) {
            b.NewLine();
            continue;
        }
        // 5. An empty line and a word too long for it: cut between
        //    characters at the longest head that fits (at least one
        //    character, a surrogate pair kept whole); a line too narrow for
        //    one character takes the whole rest.
        const qsizetype one = splitsPair(p + 1) ? p + 2 : p + 1;
        if (!b.Fits(width(p, one))) {
            b.Place(text.mid(p), whole);
            break;
        }
        qsizetype cut = std::max(fit, one);
        if (splitsPair(cut))
            --cut;
        b.Place(text.mid(p, cut - p), width(p, cut));
        p = cut;
        b.NewLine();
    }
    return std::move(b.pieces);
}

CStrings SplitTextWords(const QString& text)
{
    CStrings words;
    QString word;
    for (QChar c : text) {
        word += c;
        switch (c.unicode()) {
        case 9: case 10: case 11: case 13: case 32:
        case u'&': case u')': case u'+': case u'/': case u'?':
            words.Add(word);
            word.clear();
            break;
        default:
            break;
        }
    }
    if (!word.isEmpty())
        words.Add(word);
    return words;
}

// The members of the rich-text classes that draw --------------------------------

CFont* CTextAttributes::GetFont(CDC* pDC, CFontFactory* pCache) const
{
    return SelectAttributesFont(*this, pDC, pCache);
}

CArray<CTextItem::CPiece> CTextItem::BreakLines(CDC* pDC, int32_t left, int32_t right, int32_t& x, int32_t& y,
                                                CRect& bounds) const
{
    CArray<CPiece> result;
    for (const TextPieceType& p : BreakTextLines(pDC, m_strText, left, right, &x, &y, &bounds)) {
        CPiece piece;
        piece.m_strText = p.m_strText;
        piece.m_nX = p.m_nX;
        piece.m_nY = p.m_nY;
        result.Add(piece);
    }
    return result;
}

CStrings CTextItem::SplitWords() const
{
    return SplitTextWords(m_strText);
}

int CText::Draw(CDC* pDC, CFontFactory* pCache, const CRect& rect, uint32_t flags) const
{
    std::vector<DrawRunType<CTextAttributes>> runs;
    runs.reserve(GetCount());
    for (const CTextItem& item : GetItems())
        runs.push_back({&item, item.m_strText});
    return DrawTextRuns(pDC, pCache, runs, rect, flags);
}

} // namespace Tolvhus
