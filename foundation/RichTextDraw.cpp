#include "foundation/RichTextDraw.h"

#include "foundation/RichText.h"

#include <algorithm>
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

struct LineBreaker {
    CDC* dc;
    int32_t left;
    int32_t right;
    int32_t& x;
    int32_t& y;
    CRect* bounds;
    std::vector<TextPieceType> pieces;
    int32_t h = 0; // height of the text measured last

    CSize Measure(const QString& s)
    {
        const CSize size = dc->GetTextExtent(s);
        h = size.cy;
        return size;
    }

    void Place(const QString& s, int32_t width)
    {
        pieces.push_back({s, x, y});
        IncludePointInBounds(bounds, x, y);
        IncludePointInBounds(bounds, x + width, y - h);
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
                                          int32_t* py, CRect* bounds)
{
    LineBreaker b{pDC, left, right, *px, *py, bounds, {}};
    if (text.isEmpty()) {
        const int32_t h0 = pDC->GetTextExtent(QStringLiteral("A")).cy;
        IncludePointInBounds(bounds, b.x, b.y);
        IncludePointInBounds(bounds, b.x, b.y - h0);
        return {};
    }
    QString s = text;
    while (!s.isEmpty()) {
        // 1. The whole rest fits on this line: the pen stays behind it.
        const CSize whole = b.Measure(s);
        if (b.Fits(whole.cx)) {
            b.Place(s, whole.cx);
            b.x += whole.cx;
            return std::move(b.pieces);
        }
        // 2. The longest head that ends before a blank (at k >= 1) and fits.
        //    Heads grow with k, so the blanks are searched by halving.
        std::vector<qsizetype> blanks;
        for (qsizetype k = 1; k < s.size(); ++k)
            if (s[k] == u' ')
                blanks.push_back(k);
        qsizetype lo = 0;
        qsizetype hi = static_cast<qsizetype>(blanks.size()); // blanks[0, lo) fit, [hi, n) do not
        while (lo < hi) {
            const qsizetype mid = (lo + hi) / 2;
            if (b.Fits(pDC->GetTextExtent(QStringView(s).left(blanks[static_cast<size_t>(mid)])).cx))
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo > 0) {
            const qsizetype k = blanks[static_cast<size_t>(lo - 1)];
            const QString head = s.left(k);
            const CSize size = b.Measure(head);
            b.Place(head, size.cx);
            b.x += size.cx;
            s = s.mid(k + 1);
            b.NewLine();
            continue;
        }
        // 3. A leading blank goes to the end of the line.
        if (s.startsWith(u' ')) {
            s.remove(0, 1);
            b.NewLine();
            continue;
        }
        // 4. The line already holds text: continue on the next one.
        if (b.x > left) {
            b.NewLine();
            continue;
        }
        // 5. An empty line and a word too long for it: cut between
        //    characters at the longest prefix that fits (at least one).
        qsizetype fitLo = 1;
        qsizetype fitHi = s.size(); // prefix of fitHi characters does not fit
        if (!b.Fits(pDC->GetTextExtent(QStringView(s).left(1)).cx)) {
            const CSize size = b.Measure(s);
            b.Place(s, size.cx);
            b.x += size.cx;
            return std::move(b.pieces);
        }
        while (fitHi - fitLo > 1) {
            const qsizetype mid = (fitLo + fitHi) / 2;
            if (b.Fits(pDC->GetTextExtent(QStringView(s).left(mid)).cx))
                fitLo = mid;
            else
                fitHi = mid;
        }
        const QString t = s.left(fitLo);
        const CSize size = b.Measure(t);
        b.Place(t, size.cx);
        b.x += size.cx;
        s = s.mid(fitLo);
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
