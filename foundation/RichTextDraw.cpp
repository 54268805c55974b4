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

// The running sums of a text's advances, measured on as far as the
// breaking needs: Sum(k) for the first k UTF-16 units (a surrogate pair
// counted on its first unit). The width of every piece from a to b that
// keeps its pairs whole is what the context's extent gives for it,
// llround((Sum(b) - Sum(a)) * scale). So each character is measured once,
// however many heads are tried, and never past the lines that are made.
class CRunningSums {
public:
    CRunningSums(CDC* pDC, const QString& text) : m_pDC(pDC), m_text(text), m_n(text.size())
    {
        m_sums.push_back(0);
        LOGFONTW lf;
        if (!pDC->GetCurrentLogFont(&lf)) {
            m_scale = 0; // every extent is 0 then
        } else if (dynamic_cast<const Platform::CFontMeasurer*>(&pDC->GetTextMeasurer()) != nullptr) {
            // The fonts' own advances in design units, as the extent sums them.
            m_font = Platform::CFontMeasurer::FontOf(lf);
            m_scale = Platform::CFontMeasurer::GetEmSize(lf, *m_font) / m_font->GetUnitsPerEm();
        }
    }

    qsizetype Measured() const { return m_nDone; }

    // Measures on to k at least (to the end of a pair that k splits).
    void MeasureTo(qsizetype k)
    {
        k = std::min(k, m_n);
        while (m_nDone < k) {
            const qsizetype i = m_nDone;
            const bool pair = m_text[i].isHighSurrogate() && i + 1 < m_n && m_text[i + 1].isLowSurrogate();
            if (m_font) {
                const char32_t c = pair ? QChar::surrogateToUcs4(m_text[i], m_text[i + 1]) : m_text[i].unicode();
                m_sum += m_font->GetGlyphAdvance(m_font->GetGlyphIndex(c));
            } else if (m_scale != 0) {
                // Another measurer (the fixed one of tests): each character's extent.
                m_sum += m_pDC->GetTextExtent(QStringView(m_text).mid(i, pair ? 2 : 1)).cx;
            }
            m_sums.push_back(m_sum);
            if (pair)
                m_sums.push_back(m_sum);
            m_nDone = i + (pair ? 2 : 1);
        }
    }

    // The width of the piece from a to b, both measured.
    int32_t Width(qsizetype a, qsizetype b) const
    {
        const int64_t sum = m_sums[static_cast<size_t>(b)] - m_sums[static_cast<size_t>(a)];
        return static_cast<int32_t>(std::llround(static_cast<double>(sum) * m_scale));
    }

private:
    CDC* m_pDC;
    const QString& m_text;
    qsizetype m_n;
    std::shared_ptr<const Platform::CFontData> m_font;
    double m_scale = 1.0;
    std::vector<int64_t> m_sums;
    qsizetype m_nDone = 0;
    int64_t m_sum = 0;
};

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
    CRunningSums sums(pDC, text);
    const qsizetype n = text.size();
    // Measures on from p to a head that does not fit or to the text's end;
    // answers whether the whole rest fits.
    const auto measureLine = [&](qsizetype p) {
        for (;;) {
            const qsizetype e = sums.Measured();
            if (e > p && !b.Fits(sums.Width(p, e)))
                return false;
            if (e == n)
                return true;
            sums.MeasureTo(e + 256);
        }
    };
    // The end of the longest head from p that fits on the line, p when
    // none does. Heads grow with their end, so it is found by halving up to
    // the measured end, which does not fit.
    const auto longestFit = [&](qsizetype p) {
        qsizetype lo = p;
        qsizetype hi = sums.Measured(); // heads to [p, lo] fit, from hi on they do not
        if (!b.Fits(0))
            return p;
        while (hi - lo > 1) {
            const qsizetype mid = lo + (hi - lo) / 2;
            if (b.Fits(sums.Width(p, mid)))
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
        if (measureLine(p)) {
            b.Place(p == 0 ? text : text.mid(p), sums.Width(p, n));
            break;
        }
        // 2. The longest head that ends before a blank (after its first
        //    character) and fits.
        const qsizetype fit = longestFit(p);
        qsizetype k = std::min(fit, n - 1);
        while (k > p && text[k] != u' ')
            --k;
        if (k > p) {
            b.Place(text.mid(p, k - p), sums.Width(p, k));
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
        if (!b.Fits(sums.Width(p, one))) {
            sums.MeasureTo(n);
            b.Place(text.mid(p), sums.Width(p, n));
            break;
        }
        qsizetype cut = std::max(fit, one);
        if (splitsPair(cut))
            --cut;
        b.Place(text.mid(p, cut - p), sums.Width(p, cut));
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
