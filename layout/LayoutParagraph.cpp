#include "layout/LayoutParagraph.h"

#include "foundation/RichTextDraw.h"
#include "layout/LayoutVisitor.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Tolvhus {

namespace {

// A piece of a run after line breaking: where its text lies in the run's
// text, the distance of its line's top below the paragraph's top, and the
// height of its own text.
struct PlacedPieceType {
    uint32_t m_nRun = 0;
    qsizetype m_nBegin = 0;
    qsizetype m_nEnd = 0;
    int32_t m_nTop = 0;
    int32_t m_nHeight = 0;
};

struct LaidOutTextType {
    std::vector<PlacedPieceType> m_pieces;
    CRect m_bounds;
    int32_t m_nBlank = 0; // the blank width in the last run's font
};

int32_t BlankWidth(CDC* pDC)
{
    return pDC->GetTextExtent(QStringView(u" ")).cx;
}

// The paragraph's top while it is laid out. Not 0: a bounding rectangle
// whose first point is (0, 0) would still read as empty (all zero), and the
// line breaker would mark it by moving its top.
constexpr int32_t TopOfText = 1;

// Lays the runs out one after another from the paragraph's top left with
// lines between 0 and the limit, each run in its own font, sharing the pen
// so that they flow on the same lines. With a depth, the lines end with the
// first piece whose top lies below it: a cut needs no lines further down.
LaidOutTextType LayOutRuns(const CText& text, CDC* pDC, CFontFactory* pCache, int32_t nLimit, bool bPieces,
                           int64_t nDepth = std::numeric_limits<int32_t>::max())
{
    LaidOutTextType out;
    int32_t x = 0;
    int32_t y = TopOfText;
    const int32_t yStop = static_cast<int32_t>(
        std::clamp<int64_t>(TopOfText - nDepth, std::numeric_limits<int32_t>::min(), TopOfText));
    const CArray<CTextItem>& runs = text.GetItems();
    for (uint32_t r = 0; r < runs.GetCount(); ++r) {
        const CTextItem& run = runs.GetAt(r);
        run.GetFont(pDC, pCache);
        out.m_nBlank = BlankWidth(pDC);
        const std::vector<TextPieceType> pieces =
            BreakTextLines(pDC, run.m_strText, 0, nLimit, &x, &y, &out.m_bounds, yStop);
        const bool bDeepEnough = !pieces.empty() && pieces.back().m_nY < yStop;
        if (!bPieces) {
            if (bDeepEnough)
                break;
            continue;
        }
        qsizetype at = 0;
        for (const TextPieceType& piece : pieces) {
            // Pieces are the text in order with the blanks at the breaks
            // left out, so each is found at or just after the last one's end.
            qsizetype begin = run.m_strText.indexOf(piece.m_strText, at);
            if (begin < 0)
                begin = at;
            PlacedPieceType placed;
            placed.m_nRun = r;
            placed.m_nBegin = begin;
            placed.m_nEnd = begin + piece.m_strText.size();
            placed.m_nTop = TopOfText - piece.m_nY;
            placed.m_nHeight = pDC->GetTextExtent(piece.m_strText).cy;
            out.m_pieces.push_back(placed);
            at = placed.m_nEnd;
        }
        if (bDeepEnough)
            break;
    }
    return out;
}

// The run with another text and the paragraph as its parent.
CTextItem RunWithText(const CTextItem& run, const QString& strText)
{
    CTextItem part(run);
    part.m_strText = strText;
    return part;
}

} // namespace

CLayoutParagraph::CLayoutParagraph()
{
    m_bKeepTogether = 1;
}

CLayoutParagraph::CLayoutParagraph(const CLayoutParagraph& other)
    : CLayoutElement(other), m_text(other.m_text), m_bSplittable(other.m_bSplittable)
{
    for (uint32_t i = 0; i < m_text.GetCount(); ++i)
        m_text.ItemAt(i).SetParent(this);
}

CLayoutParagraph::~CLayoutParagraph() = default;

void CLayoutParagraph::Accept(CLayoutVisitor* pVisitor)
{
    if (pVisitor != nullptr)
        pVisitor->VisitParagraph(this);
}

bool CLayoutParagraph::IsEmpty() const
{
    return m_text.IsEmpty();
}

void CLayoutParagraph::AppendRun(const CTextItem& run)
{
    CTextItem copy(run);
    copy.SetParent(this);
    m_text.AppendItem(copy);
}

LayoutRangeType CLayoutParagraph::GetWidthRange(CDC* pDC, CFontFactory* pCache, int32_t nWidth)
{
    const CArray<CTextItem>& runs = m_text.GetItems();
    if (runs.IsEmpty())
        return {};
    int32_t blank = 0;
    int64_t widest = 0;
    int64_t sum = 0;
    for (uint32_t r = 0; r < runs.GetCount(); ++r) {
        const CTextItem& run = runs.GetAt(r);
        run.GetFont(pDC, pCache);
        if (r == 0)
            blank = BlankWidth(pDC);
        if (m_bSplittable) {
            const CStrings words = run.SplitWords();
            for (int32_t w = 0; w < words.GetCount(); ++w) {
                const int32_t cx = pDC->GetTextExtent(words.GetAt(w)).cx;
                widest = std::max<int64_t>(widest, cx);
                sum += cx;
            }
        } else {
            sum += pDC->GetTextExtent(run.m_strText).cx;
        }
    }
    const int64_t all = sum + 2 * int64_t(blank);
    LayoutRangeType range;
    range.m_nMin = static_cast<int32_t>(m_bSplittable ? widest + 2 * int64_t(blank) : all);
    range.m_nMax = static_cast<int32_t>(std::min<int64_t>(nWidth, all));
    return range;
}

CSize CLayoutParagraph::GetSize(CDC* pDC, CFontFactory* pCache, CSize available, CSize page)
{
    const CArray<CTextItem>& runs = m_text.GetItems();
    if (runs.IsEmpty()) {
        // A blank line in the paragraph's own font.
        GetFont(pDC, pCache);
        return {0, pDC->GetTextExtent(QStringView(u"A")).cy};
    }
    if (!m_bSplittable) {
        int64_t width = 0;
        int32_t height = 0;
        int32_t blank = 0;
        for (uint32_t r = 0; r < runs.GetCount(); ++r) {
            const CTextItem& run = runs.GetAt(r);
            run.GetFont(pDC, pCache);
            if (r == 0)
                blank = BlankWidth(pDC);
            const CSize extent = pDC->GetTextExtent(run.m_strText);
            width += extent.cx;
            height = std::max(height, extent.cy);
        }
        return {static_cast<int32_t>(width + 2 * int64_t(blank)), height};
    }
    const int32_t limit = (m_nWidth != 0 && m_nWidth < available.cx) ? m_nWidth : available.cx;
    const LaidOutTextType laid = LayOutRuns(m_text, pDC, pCache, limit, false);
    const int32_t height = laid.m_bounds.top - laid.m_bounds.bottom;
    // A paragraph taller than the page cannot be kept together: measuring
    // takes that away, and it is cut at its lines, so that none of its text
    // is lost below a page's bottom.
    if (page.cy > 0 && height > page.cy)
        m_bKeepTogether = 0;
    return {laid.m_bounds.right - laid.m_bounds.left + 2 * laid.m_nBlank, height};
}

int32_t CLayoutParagraph::GetSplitHeight(CDC* pDC, CFontFactory* pCache, int32_t nHeight)
{
    if (m_bKeepTogether || m_text.GetCount() == 0 || !m_bSplittable)
        return 0;
    const LaidOutTextType laid = LayOutRuns(m_text, pDC, pCache, m_nWidth, true, nHeight);
    int32_t result = 0;
    for (const PlacedPieceType& piece : laid.m_pieces) {
        if (piece.m_nTop > nHeight)
            break;
        result = std::max(result, piece.m_nTop);
    }
    return result;
}

CLayoutElement* CLayoutParagraph::Split(CDC* pDC, CFontFactory* pCache, int32_t nHeight, bool)
{
    if (m_bKeepTogether || m_text.GetCount() == 0 || !m_bSplittable || nHeight <= 0)
        return nullptr;
    const LaidOutTextType laid = LayOutRuns(m_text, pDC, pCache, m_nWidth, true, nHeight);

    // The first piece that does not fit marks the cut at its line's top. The
    // whole of that line moves, so that nothing stays below the cut; a cut
    // at the top would leave nothing behind and is no cut at all.
    int32_t cut = -1;
    for (const PlacedPieceType& piece : laid.m_pieces) {
        if (static_cast<int64_t>(piece.m_nTop) + piece.m_nHeight > nHeight) {
            cut = piece.m_nTop;
            break;
        }
    }
    if (cut <= 0)
        return nullptr;
    std::size_t first = 0;
    while (laid.m_pieces[first].m_nTop < cut)
        ++first;
    const PlacedPieceType& at = laid.m_pieces[first];
    qsizetype keptEnd = 0; // the end of the cut run's text that stays
    for (std::size_t i = 0; i < first; ++i) {
        if (laid.m_pieces[i].m_nRun == at.m_nRun)
            keptEnd = laid.m_pieces[i].m_nEnd;
    }

    // When the cut run's text is this paragraph's alone, the rest shares it
    // and drops the head that stays once this paragraph has let go of it:
    // dropping a string's head costs nothing, so a long text cut page by
    // page is not copied once a page.
    const bool bOwnText = m_text.ItemAt(at.m_nRun).m_strText.isDetached();
    CLayoutParagraph* pRest = NewLayoutObject<CLayoutParagraph>(*this);
    CText kept;
    try {
        pRest->m_text.RemoveAll();
        const CArray<CTextItem>& runs = m_text.GetItems();
        for (uint32_t r = 0; r < runs.GetCount(); ++r) {
            const CTextItem& run = runs.GetAt(r);
            if (r < at.m_nRun) {
                kept.AppendItem(run);
            } else if (r > at.m_nRun) {
                pRest->AppendRun(run);
            } else {
                if (keptEnd > 0)
                    kept.AppendItem(RunWithText(run, run.m_strText.left(keptEnd)));
                pRest->AppendRun(bOwnText ? run : RunWithText(run, run.m_strText.mid(at.m_nBegin)));
            }
        }
    } catch (...) {
        delete pRest;
        throw;
    }
    m_text.MoveFrom(kept);
    if (bOwnText)
        pRest->m_text.ItemAt(0).m_strText.remove(0, at.m_nBegin);
    pRest->m_nHeight = m_nHeight - cut;
    m_nHeight = cut;
    return pRest;
}

// Factories --------------------------------------------------------------------

CLayoutParagraph* NewLayoutParagraph()
{
    return NewLayoutObject<CLayoutParagraph>();
}

CLayoutParagraph* NewLayoutParagraph(StringType<char16_t> text)
{
    CLayoutParagraph* p = NewLayoutParagraph();
    if (text.GetLength() > 0) {
        try {
            p->AppendRun(CTextItem(text));
        } catch (...) {
            delete p;
            throw;
        }
    }
    return p;
}

CLayoutParagraph* NewLayoutParagraph(const QString& strText)
{
    CLayoutParagraph* p = NewLayoutParagraph();
    if (!strText.isEmpty()) {
        try {
            p->AppendRun(CTextItem(strText));
        } catch (...) {
            delete p;
            throw;
        }
    }
    return p;
}

CLayoutParagraph* NewLayoutParagraph(const CText& text)
{
    CLayoutParagraph* p = NewLayoutParagraph();
    try {
        for (const CTextItem& run : text.GetItems())
            p->AppendRun(run);
    } catch (...) {
        delete p;
        throw;
    }
    return p;
}

CLayoutParagraph* NewBoldLayoutParagraph(StringType<char16_t> text)
{
    CLayoutParagraph* p = NewLayoutParagraph(text);
    p->SetBold(true);
    return p;
}

CLayoutParagraph* NewBoldLayoutParagraph(const QString& strText)
{
    CLayoutParagraph* p = NewLayoutParagraph(strText);
    p->SetBold(true);
    return p;
}

} // namespace Tolvhus
