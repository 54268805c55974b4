#include "layout/LayoutTable.h"

#include "foundation/Allocation.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTableCell.h"
#include "layout/LayoutVisitor.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Tolvhus {

// Packed rows ----------------------------------------------------------------------

// What a packed cell, paragraph or run has besides its size and text: its own
// attributes with their parent (a cell's table; null for a paragraph or run,
// whose parent is the cell or paragraph that holds it), its flags and, for a
// cell, its alignments and paddings.
struct CPackedFormat {
    CTextAttributes m_attributes;
    uint8_t m_bBorders = 0;
    uint8_t m_bKeepWithNext = 0;
    uint8_t m_bKeepTogether = 0;
    uint8_t m_bPageBreakBefore = 0;
    uint8_t m_bSplittable = 0;
    int32_t m_nHorzAlign = 0;
    int32_t m_nVertAlign = 0;
    int32_t m_nLeftPadding = 0;
    int32_t m_nRightPadding = 0;
    int32_t m_nTopPadding = 0;
    int32_t m_nBottomPadding = 0;

    static bool SameFlag(const CTextAttributes::FlagType& a, const CTextAttributes::FlagType& b)
    {
        return a.m_nValue == b.m_nValue && a.m_nIsSet == b.m_nIsSet;
    }

    bool operator==(const CPackedFormat& o) const
    {
        const CTextAttributes& a = m_attributes;
        const CTextAttributes& b = o.m_attributes;
        return a.m_nSize == b.m_nSize && SameFlag(a.m_bold, b.m_bold) && SameFlag(a.m_underline, b.m_underline) &&
               SameFlag(a.m_italic, b.m_italic) && SameFlag(a.m_link, b.m_link) &&
               SameFlag(a.m_superscript, b.m_superscript) && a.m_pParent == b.m_pParent &&
               a.m_strFace == b.m_strFace && m_bBorders == o.m_bBorders && m_bKeepWithNext == o.m_bKeepWithNext &&
               m_bKeepTogether == o.m_bKeepTogether && m_bPageBreakBefore == o.m_bPageBreakBefore &&
               m_bSplittable == o.m_bSplittable && m_nHorzAlign == o.m_nHorzAlign &&
               m_nVertAlign == o.m_nVertAlign && m_nLeftPadding == o.m_nLeftPadding &&
               m_nRightPadding == o.m_nRightPadding && m_nTopPadding == o.m_nTopPadding &&
               m_nBottomPadding == o.m_nBottomPadding;
    }
};

// The formats the packed rows of a table (and of the parts it is cut into)
// share. A table's cells come in a few formats; one with more than
// MaxFormats leaves its further rows unpacked, so that finding a format
// stays cheap.
class CLayoutCellFormats {
public:
    static constexpr uint32_t MaxFormats = 64;
    static constexpr uint32_t None = UINT32_MAX;

    // The number of the format, added when new; None when there is no room.
    uint32_t Find(const CPackedFormat& format)
    {
        for (uint32_t i = 0; i < m_formats.size(); ++i) {
            if (m_formats[i] == format)
                return i;
        }
        if (m_formats.size() >= MaxFormats)
            return None;
        m_formats.push_back(format);
        return static_cast<uint32_t>(m_formats.size() - 1);
    }

    const CPackedFormat& Get(uint32_t i) const { return m_formats[i]; }

private:
    std::vector<CPackedFormat> m_formats;
};

// One block: the header, then the words, then the texts' characters. Per
// slot: 0 for a slot without a cell, else the cell's format + 1, then its
// width, height and element count; per paragraph its format, width, height
// and run count; per run its format and text length.
struct CLayoutTableRow::CPackedRow {
    uint32_t m_nSlots = 0;
    uint32_t m_nWords = 0;
    uint32_t m_nChars = 0;
    uint32_t m_nBytes = 0; // the block's size

    uint32_t* Words() { return reinterpret_cast<uint32_t*>(this + 1); }
    const uint32_t* Words() const { return reinterpret_cast<const uint32_t*>(this + 1); }
    const char16_t* Chars() const { return reinterpret_cast<const char16_t*>(Words() + m_nWords); }
};

namespace {

CPackedFormat FormatOf(const CLayoutElement& element, const CTextAttributes* pParent)
{
    CPackedFormat f;
    f.m_attributes = element;
    f.m_attributes.SetParent(pParent);
    f.m_bBorders = element.m_bBorders;
    f.m_bKeepWithNext = element.m_bKeepWithNext;
    f.m_bKeepTogether = element.m_bKeepTogether;
    f.m_bPageBreakBefore = element.m_bPageBreakBefore;
    return f;
}

void ApplyFormat(CLayoutElement& element, const CPackedFormat& f, const CTextAttributes* pParent)
{
    static_cast<CTextAttributes&>(element) = f.m_attributes;
    element.SetParent(pParent);
    element.m_bBorders = f.m_bBorders;
    element.m_bKeepWithNext = f.m_bKeepWithNext;
    element.m_bKeepTogether = f.m_bKeepTogether;
    element.m_bPageBreakBefore = f.m_bPageBreakBefore;
}

uint32_t Word(int32_t n)
{
    return static_cast<uint32_t>(n);
}

int32_t Int(uint32_t w)
{
    return static_cast<int32_t>(w);
}

} // namespace

template <class F>
void CLayoutTableRow::ForEachPackedCell(F f) const
{
    uint32_t* w = m_pPacked->Words();
    for (uint32_t s = 0; s < m_pPacked->m_nSlots; ++s) {
        if (*w++ == 0)
            continue;
        f(w[0], w[1]); // width, height
        const uint32_t elements = w[2];
        w += 3;
        for (uint32_t e = 0; e < elements; ++e) {
            const uint32_t runs = w[3];
            w += 4 + 2 * runs;
        }
    }
}

bool CLayoutTableRow::Pack(const std::shared_ptr<CLayoutCellFormats>& formats)
{
    if (m_pPacked != nullptr || formats == nullptr)
        return m_pPacked != nullptr;
    return PackInto(formats, nullptr);
}

bool CLayoutTableRow::PackInto(const std::shared_ptr<CLayoutCellFormats>& formats, CPackedRow* pBlock)
{
    struct CSpare {
        CPackedRow* p;
        ~CSpare() { FreeMemory(p); }
    } spare{pBlock};
    // The words first, with every format found; nothing changes until the
    // whole row is known to pack.
    static thread_local std::vector<uint32_t> words;
    words.clear();
    uint64_t chars = 0;
    for (CLayoutTableCell* pCell : m_cells) {
        if (pCell == nullptr) {
            words.push_back(0);
            continue;
        }
        CPackedFormat cf = FormatOf(*pCell, pCell->GetParent());
        cf.m_nHorzAlign = pCell->m_nHorzAlign;
        cf.m_nVertAlign = pCell->m_nVertAlign;
        cf.m_nLeftPadding = pCell->m_nLeftPadding;
        cf.m_nRightPadding = pCell->m_nRightPadding;
        cf.m_nTopPadding = pCell->m_nTopPadding;
        cf.m_nBottomPadding = pCell->m_nBottomPadding;
        const uint32_t cellFormat = formats->Find(cf);
        if (cellFormat == CLayoutCellFormats::None)
            return false;
        words.insert(words.end(), {cellFormat + 1, Word(pCell->m_nWidth), Word(pCell->m_nHeight),
                                   pCell->m_elements.GetCount()});
        for (CLayoutElement* pElement : pCell->m_elements) {
            if (pElement == nullptr || typeid(*pElement) != typeid(CLayoutParagraph) ||
                pElement->GetParent() != pCell)
                return false;
            const auto* pParagraph = static_cast<const CLayoutParagraph*>(pElement);
            CPackedFormat pf = FormatOf(*pParagraph, nullptr);
            pf.m_bSplittable = pParagraph->m_bSplittable;
            const uint32_t paragraphFormat = formats->Find(pf);
            if (paragraphFormat == CLayoutCellFormats::None)
                return false;
            const CArray<CTextItem>& runs = pParagraph->m_text.GetItems();
            words.insert(words.end(), {paragraphFormat, Word(pParagraph->m_nWidth), Word(pParagraph->m_nHeight),
                                       runs.GetCount()});
            for (const CTextItem& run : runs) {
                if (run.GetParent() != pParagraph)
                    return false;
                CPackedFormat rf;
                rf.m_attributes = run;
                rf.m_attributes.SetParent(nullptr);
                const uint32_t runFormat = formats->Find(rf);
                if (runFormat == CLayoutCellFormats::None)
                    return false;
                words.push_back(runFormat);
                words.push_back(static_cast<uint32_t>(run.m_strText.size()));
                chars += static_cast<uint64_t>(run.m_strText.size());
            }
        }
    }
    const uint64_t bytes = sizeof(CPackedRow) + words.size() * sizeof(uint32_t) + chars * sizeof(char16_t);
    if (bytes > MaxAllocationBytes)
        return false;
    CPackedRow* pPacked = nullptr;
    if (spare.p != nullptr && spare.p->m_nBytes >= bytes) {
        pPacked = std::exchange(spare.p, nullptr);
    } else {
        pPacked = static_cast<CPackedRow*>(AllocateMemory(static_cast<std::size_t>(bytes)));
        pPacked->m_nBytes = static_cast<uint32_t>(bytes);
    }
    pPacked->m_nSlots = m_cells.GetCount();
    pPacked->m_nWords = static_cast<uint32_t>(words.size());
    pPacked->m_nChars = static_cast<uint32_t>(chars);
    if (!words.empty())
        std::memcpy(pPacked->Words(), words.data(), words.size() * sizeof(uint32_t));
    auto* pChars = const_cast<char16_t*>(pPacked->Chars());
    for (CLayoutTableCell* pCell : m_cells) {
        if (pCell == nullptr)
            continue;
        for (CLayoutElement* pElement : pCell->m_elements) {
            for (const CTextItem& run : static_cast<const CLayoutParagraph*>(pElement)->m_text.GetItems()) {
                const qsizetype n = run.m_strText.size();
                if (n > 0)
                    std::memcpy(pChars, run.m_strText.constData(), sizeof(char16_t) * std::size_t(n));
                pChars += n;
            }
        }
    }
    m_cells.DeleteAll();
    m_cells = CPointerArray<CLayoutTableCell>();
    m_pPacked = pPacked;
    m_pFormats = formats;
    return true;
}

void CLayoutTableRow::Unpack()
{
    if (m_pPacked != nullptr)
        FreeMemory(MakeCells());
}

CLayoutTableRow::CPackedRow* CLayoutTableRow::MakeCells()
{
    const CLayoutCellFormats& formats = *m_pFormats;
    const uint32_t* w = m_pPacked->Words();
    const char16_t* pChars = m_pPacked->Chars();
    CPointerArray<CLayoutTableCell> cells;
    try {
        cells.SetSize(m_pPacked->m_nSlots);
        for (uint32_t s = 0; s < m_pPacked->m_nSlots; ++s) {
            const uint32_t tag = *w++;
            if (tag == 0)
                continue;
            CLayoutTableCell* pCell = NewLayoutObject<CLayoutTableCell>();
            cells.SetAt(s, pCell);
            const CPackedFormat& cf = formats.Get(tag - 1);
            ApplyFormat(*pCell, cf, cf.m_attributes.GetParent());
            pCell->m_nHorzAlign = cf.m_nHorzAlign;
            pCell->m_nVertAlign = cf.m_nVertAlign;
            pCell->m_nLeftPadding = cf.m_nLeftPadding;
            pCell->m_nRightPadding = cf.m_nRightPadding;
            pCell->m_nTopPadding = cf.m_nTopPadding;
            pCell->m_nBottomPadding = cf.m_nBottomPadding;
            pCell->m_nWidth = Int(w[0]);
            pCell->m_nHeight = Int(w[1]);
            const uint32_t elements = w[2];
            w += 3;
            if (elements > 0)
                pCell->m_elements.Reserve(elements);
            for (uint32_t e = 0; e < elements; ++e) {
                CLayoutParagraph* pParagraph = NewLayoutObject<CLayoutParagraph>();
                pCell->AddElement(pParagraph);
                const CPackedFormat& pf = formats.Get(w[0]);
                ApplyFormat(*pParagraph, pf, pCell);
                pParagraph->m_bSplittable = pf.m_bSplittable;
                pParagraph->m_nWidth = Int(w[1]);
                pParagraph->m_nHeight = Int(w[2]);
                const uint32_t runs = w[3];
                w += 4;
                for (uint32_t r = 0; r < runs; ++r) {
                    CTextItem run;
                    static_cast<CTextAttributes&>(run) = formats.Get(w[0]).m_attributes;
                    run.SetParent(pParagraph);
                    const uint32_t n = w[1];
                    w += 2;
                    if (n > 0)
                        run.m_strText = QString(reinterpret_cast<const QChar*>(pChars), qsizetype(n));
                    pChars += n;
                    pParagraph->m_text.AddItem(run);
                }
            }
        }
    } catch (...) {
        cells.DeleteAll();
        throw;
    }
    m_cells = std::move(cells);
    return std::exchange(m_pPacked, nullptr);
}

CLayoutTableRow::COpen::COpen(CLayoutTableRow* pRow, Use use)
    : m_pRow(pRow), m_bPacked(pRow != nullptr && pRow->IsPacked()), m_use(use)
{
    if (m_bPacked)
        m_pBlock = m_pRow->MakeCells();
}

CLayoutTableRow::COpen::~COpen()
{
    if (!m_bPacked)
        return;
    // A row that can no longer be packed, or memory that has run out, leaves
    // the cells as they are; one packed again while open keeps its new block.
    if (m_pRow->m_pPacked != nullptr) {
        FreeMemory(m_pBlock);
        return;
    }
    if (m_use == Read) {
        m_pRow->m_cells.DeleteAll();
        m_pRow->m_cells = CPointerArray<CLayoutTableCell>();
        m_pRow->m_pPacked = m_pBlock;
        return;
    }
    try {
        m_pRow->PackInto(m_pRow->m_pFormats, m_pBlock);
    } catch (...) {
    }
}

// Rows ---------------------------------------------------------------------------

CLayoutTableRow::CLayoutTableRow() = default;

CLayoutTableRow::~CLayoutTableRow()
{
    m_cells.DeleteAll();
    FreeMemory(m_pPacked);
}

void CLayoutTableRow::SetCellCount(uint32_t n)
{
    Unpack();
    m_cells.SetSize(n);
}

uint32_t CLayoutTableRow::GetCellCount() const
{
    return m_pPacked != nullptr ? m_pPacked->m_nSlots : m_cells.GetCount();
}

int32_t CLayoutTableRow::GetTallestCell() const
{
    int32_t tallest = 0;
    if (m_pPacked != nullptr) {
        ForEachPackedCell([&](uint32_t, uint32_t h) { tallest = std::max(tallest, Int(h)); });
        return tallest;
    }
    for (CLayoutTableCell* pCell : m_cells) {
        if (pCell != nullptr)
            tallest = std::max(tallest, pCell->m_nHeight);
    }
    return tallest;
}

int32_t CLayoutTableRow::FixHeight()
{
    if (m_nHeight == 0)
        m_nHeight = GetTallestCell();
    return m_nHeight;
}

void CLayoutTableRow::GiveCellsRowHeight()
{
    if (m_pPacked != nullptr) {
        ForEachPackedCell([&](uint32_t, uint32_t& h) { h = Word(m_nHeight); });
        return;
    }
    for (CLayoutTableCell* pCell : m_cells) {
        if (pCell != nullptr)
            pCell->m_nHeight = m_nHeight;
    }
}


CLayoutTableRow* CLayoutTableRow::Split(CDC* pDC, CFontFactory* pCache, int32_t nHeight)
{
    if (m_bKeepTogether)
        return nullptr;
    Unpack();
    // The row keeps the tallest part that fits in any cell.
    int32_t f = 0;
    for (CLayoutTableCell* pCell : m_cells) {
        if (pCell == nullptr)
            continue;
        const int32_t fit = pCell->GetSplitHeight(pDC, pCache, nHeight);
        if (fit < 0)
            return nullptr;
        f = std::max(f, fit);
    }
    if (f == 0)
        return nullptr;

    CLayoutTableRow* pRest = NewLayoutTableRow();
    try {
        pRest->m_bKeepTogether = m_bKeepTogether;
        pRest->SetCellCount(m_cells.GetCount());
        for (uint32_t i = 0; i < m_cells.GetCount(); ++i) {
            CLayoutTableCell* pCell = m_cells.GetAt(i);
            if (pCell == nullptr)
                continue;
            CLayoutTableCell* pPart = pCell->SplitContent(pDC, pCache, f);
            if (pPart == nullptr) {
                // Not even the cell's paddings fit: all of it moves.
                pPart = NewLayoutObject<CLayoutTableCell>(*pCell);
                for (CLayoutElement* pElement : pCell->m_elements)
                    pPart->AddElement(pElement);
                pCell->m_elements.RemoveAll();
                pCell->m_nHeight = pCell->GetPaddingHeight();
                pPart->m_nHeight = pPart->GetPaddingHeight() + pPart->GetContentHeight();
            }
            pRest->m_cells.SetAt(i, pPart);
        }
    } catch (...) {
        delete pRest;
        throw;
    }
    // A cell whose own cut lies above the row's keeps less than the row, so
    // its rest may be taller than what the row gives up.
    pRest->m_nHeight = std::max(m_nHeight - f, pRest->GetTallestCell());
    m_nHeight = f;
    GiveCellsRowHeight();
    pRest->GiveCellsRowHeight();
    return pRest;
}

CLayoutTableRow* NewLayoutTableRow()
{
    return NewLayoutObject<CLayoutTableRow>();
}

// Table --------------------------------------------------------------------------

CLayoutTable::CLayoutTable() = default;

CLayoutTable::~CLayoutTable()
{
    m_rows.DeleteAll();
}

void CLayoutTable::Accept(CLayoutVisitor* pVisitor)
{
    if (pVisitor != nullptr)
        pVisitor->VisitTable(this);
}

bool CLayoutTable::IsEmpty() const
{
    return false;
}

void CLayoutTable::SetColumnWidth(uint32_t i, int32_t nWidth)
{
    while (m_columns.GetCount() <= i)
        m_columns.Add(CLayoutTableColumn{0});
    m_columns.GetAt(i).m_nWidth = nWidth;
}

CLayoutTableCell* CLayoutTable::GetCell(int32_t nRow, int32_t nColumn)
{
    CLayoutTableRow* pRow = GetRow(nRow);
    if (pRow == nullptr || nColumn < 0)
        return nullptr;
    pRow->Unpack();
    if (CLayoutTableCell* pCell = pRow->m_cells.GetAt(nColumn))
        return pCell;
    CLayoutTableCell* pCell = NewLayoutTableCell();
    pCell->m_nLeftPadding = m_nCellPadding;
    pCell->m_nRightPadding = m_nCellPadding;
    pCell->SetParent(this);
    try {
        pRow->m_cells.SetAtGrow(nColumn, pCell);
    } catch (...) {
        delete pCell;
        throw;
    }
    return pCell;
}

void CLayoutTable::PackRow(int32_t nRow)
{
    CLayoutTableRow* pRow = GetRow(nRow);
    if (pRow == nullptr)
        return;
    if (m_pFormats == nullptr)
        m_pFormats = std::make_shared<CLayoutCellFormats>();
    pRow->Pack(m_pFormats);
}

void CLayoutTable::AddElement(int32_t nRow, int32_t nColumn, CLayoutElement* pElement)
{
    if (pElement == nullptr)
        return;
    if (nRow < 0 || nColumn < 0) {
        delete pElement;
        return;
    }
    const uint32_t nSlots = static_cast<uint32_t>(nColumn) + 1;
    try {
        // Rows known to be wide enough are not visited again, so that
        // filling a long table row by row takes linear time.
        if (nSlots > m_nPaddedSlots) {
            m_nPaddedSlots = nSlots;
            m_nPaddedRows = 0;
        }
        for (uint32_t r = std::min(m_nPaddedRows, GetRowCount()); r < GetRowCount(); ++r) {
            CLayoutTableRow* pRow = GetRow(r);
            if (pRow->GetCellCount() < m_nPaddedSlots)
                pRow->SetCellCount(m_nPaddedSlots);
        }
        m_nPaddedRows = GetRowCount();
        // Rows added later take the first row's width.
        const uint32_t width = GetRowCount() == 0 ? nSlots : GetRow(0)->GetCellCount();
        while (GetRowCount() <= static_cast<uint32_t>(nRow)) {
            CLayoutTableRow* pRow = NewLayoutTableRow();
            try {
                pRow->SetCellCount(width);
                m_rows.Add(pRow);
            } catch (...) {
                delete pRow;
                throw;
            }
        }
        m_nPaddedRows = GetRowCount();
        while (m_columns.GetCount() < nSlots)
            m_columns.Add(CLayoutTableColumn{0});
        CLayoutTableCell* pCell = GetCell(nRow, nColumn);
        pCell->AddElement(pElement);
    } catch (...) {
        delete pElement;
        throw;
    }
}

void CLayoutTable::AddText(int32_t nRow, int32_t nColumn, StringType<char16_t> text)
{
    AddElement(nRow, nColumn, NewLayoutParagraph(text));
}

void CLayoutTable::AddText(int32_t nRow, int32_t nColumn, const QString& strText)
{
    AddElement(nRow, nColumn, NewLayoutParagraph(strText));
}

void CLayoutTable::AddText(int32_t nRow, int32_t nColumn, const CText& text)
{
    AddElement(nRow, nColumn, NewLayoutParagraph(text));
}

LayoutRangeType CLayoutTable::GetWidthRange(CDC* pDC, CFontFactory* pCache, int32_t nWidth)
{
    int64_t widestMin = 0;
    int64_t widestMax = 0;
    for (uint32_t r = 0; r < GetRowCount(); ++r) {
        CLayoutTableRow::COpen open(GetRow(r));
        const uint32_t nSlots = GetRow(r)->GetCellCount();
        int64_t sumMin = 0;
        int64_t sumMax = 0;
        for (uint32_t j = 0; j < nSlots; ++j) {
            const int32_t c = GetColumnWidth(j);
            if (c > 0) {
                sumMin += c;
                sumMax += c;
            } else if (c < 0) {
                const int64_t w = int64_t(c) * nWidth / -100;
                sumMin += w;
                sumMax += w;
            } else {
                const LayoutRangeType range = GetCell(int32_t(r), int32_t(j))->GetWidthRange(pDC, pCache, nWidth);
                sumMin += range.m_nMin;
                sumMax += range.m_nMax;
            }
        }
        widestMin = std::max(widestMin, sumMin);
        widestMax = std::max(widestMax, sumMax);
    }
    return {static_cast<int32_t>(widestMin), static_cast<int32_t>(widestMax)};
}

namespace {

// The widths of columns whose least widths do not fit in the target: the
// automatic columns give up width first, the widest of them first: they come
// down to one level while the narrower ones keep their longest word; when
// the other columns leave them no room, every column shrinks in proportion
// to its least width.
std::vector<int64_t> NarrowedWidths(const std::vector<int64_t>& minW, const std::vector<bool>& automatic,
                                    int64_t sumMin, int64_t T)
{
    const size_t n = minW.size();
    std::vector<int64_t> widths(minW);
    int64_t fixed = 0; // the columns that keep their width
    std::vector<int64_t> wide;
    for (size_t i = 0; i < n; ++i) {
        if (automatic[i])
            wide.push_back(minW[i]);
        else
            fixed += minW[i];
    }
    std::sort(wide.begin(), wide.end());
    // The level L at which the automatic columns, each min(its width, L),
    // fill what the others leave: the narrowest keep theirs while the rest
    // share what remains equally.
    int64_t room = T - fixed;
    int64_t level = -1;
    for (size_t k = 0; k < wide.size() && room >= 0; ++k) {
        const int64_t share = room / int64_t(wide.size() - k);
        if (share < wide[k]) {
            level = share;
            break;
        }
        room -= wide[k];
    }
    if (level > 0) {
        int64_t left = T - fixed;
        std::vector<size_t> lowered;
        for (size_t i = 0; i < n; ++i) {
            if (!automatic[i])
                continue;
            if (minW[i] > level) {
                widths[i] = level;
                lowered.push_back(i);
            }
            left -= widths[i];
        }
        // What the level's rounding left goes to the first lowered columns.
        for (size_t k = 0; left > 0 && k < lowered.size(); ++k, --left)
            ++widths[lowered[k]];
        return widths;
    }
    for (size_t i = 0; i < n; ++i)
        widths[i] = sumMin > 0 ? minW[i] * T / sumMin : 0;
    return widths;
}

} // namespace

CSize CLayoutTable::GetSize(CDC* pDC, CFontFactory* pCache, CSize available, CSize page)
{
    CLayoutTableRow* pFirst = GetRow(0);
    if (pFirst == nullptr || pFirst->GetCellCount() == 0)
        return {};
    const int64_t W = available.cx;
    const uint32_t n = m_columns.GetCount();
    const uint32_t rows = GetRowCount();

    // 1. Each column's narrowest width (its longest word) and widest width;
    //    a column wants no more than what the columns before it leave.
    std::vector<int64_t> minW(n, 0);
    std::vector<int64_t> maxW(n, 0);
    std::vector<bool> isAutomatic(n, false);
    std::vector<bool> hasContent(n, false); // a cell below the header shows something
    int64_t sumMin = 0;
    int64_t sumMax = 0;
    int64_t R = W; // the width the columns so far leave
    uint32_t automatic = 0;
    uint32_t withContent = 0;
    const uint32_t firstBody = m_bHeaderRow ? 1 : 0;
    // The automatic columns' cells, a row at a time so that a packed row is
    // opened once.
    for (uint32_t i = 0; i < n; ++i)
        isAutomatic[i] = GetColumnWidth(i) == 0;
    for (uint32_t r = 0; r < rows; ++r) {
        CLayoutTableRow::COpen open(GetRow(r));
        for (uint32_t i = 0; i < n; ++i) {
            if (!isAutomatic[i])
                continue;
            CLayoutTableCell* pCell = GetCell(int32_t(r), int32_t(i));
            const LayoutRangeType range = pCell->GetWidthRange(pDC, pCache, static_cast<int32_t>(W));
            minW[i] = std::max<int64_t>(minW[i], range.m_nMin);
            maxW[i] = std::max<int64_t>(maxW[i], range.m_nMax);
            if (!hasContent[i] && r >= firstBody && !pCell->IsEmpty())
                hasContent[i] = true;
        }
    }
    for (uint32_t i = 0; i < n; ++i) {
        const int32_t c = GetColumnWidth(i);
        if (c == 0) {
            ++automatic;
            withContent += hasContent[i] ? 1 : 0;
            maxW[i] = std::max(std::min(maxW[i], R), minW[i]);
        } else if (c < 0) {
            minW[i] = maxW[i] = int64_t(c) * W / -100;
        } else {
            minW[i] = maxW[i] = c;
        }
        sumMin += minW[i];
        sumMax += maxW[i];
        R -= minW[i];
        if (R < 1)
            R = W / n;
    }

    // 2. The table's width, never more than the width available.
    const int64_t t = m_nWidth;
    int64_t T = t == 0 ? std::min(W, sumMax) : t < 0 ? t * W / -100 : t;
    T = std::min(std::max(T, sumMin), std::max<int64_t>(W, 0));

    // 3. The columns' widths, absolute from now on. Spare width goes to the
    //    automatic columns that show something below their header (to every
    //    automatic column when none does); a column of empty cells stays as
    //    wide as its header.
    std::vector<int64_t> widths(n, 0);
    if (sumMin > T) {
        widths = NarrowedWidths(minW, isAutomatic, sumMin, T);
    } else {
        const uint32_t sharing = withContent > 0 ? withContent : automatic;
        for (uint32_t i = 0; i < n; ++i) {
            int64_t w;
            if (sumMax < T) {
                if (automatic == 0)
                    w = maxW[i] + (T - sumMax) / n;
                else if (isAutomatic[i] && (withContent == 0 || hasContent[i]))
                    w = maxW[i] + (T - sumMax) / sharing;
                else
                    w = maxW[i];
            } else if (T == sumMin || sumMax == sumMin) {
                w = minW[i];
            } else {
                w = minW[i] + static_cast<int64_t>(double(maxW[i] - minW[i]) * double(T - sumMin) /
                                                   double(sumMax - sumMin));
            }
            widths[i] = w;
        }
    }
    for (uint32_t i = 0; i < n; ++i)
        m_columns.GetAt(i).m_nWidth = static_cast<int32_t>(widths[i]);

    // 4. Every cell at its column's width: first its content height, then
    //    each element measured for that height and stored. 5. Row heights,
    //    fixed once. A row at a time, so that a packed row is opened once.
    int64_t height = 0;
    int64_t width = 0;
    for (uint32_t r = 0; r < rows; ++r) {
        CLayoutTableRow* pRow = GetRow(r);
        CLayoutTableRow::COpen open(pRow);
        for (uint32_t i = 0; i < n; ++i) {
            const int32_t cw = GetColumnWidth(i);
            CLayoutTableCell* pCell = GetCell(int32_t(r), int32_t(i));
            const int32_t innerWidth = std::max(0, cw - pCell->GetPaddingWidth());
            const CSize inner(innerWidth, std::max(0, page.cy - pCell->GetPaddingHeight()));
            // Within the cell's paddings a page holds less: what is taller
            // than that is cut at its lines like the row.
            const CSize cellPage(page.cx, page.cy > 0 ? inner.cy : 0);
            int32_t s = 0;
            for (CLayoutElement* pElement : pCell->m_elements) {
                if (pElement != nullptr)
                    s += pElement->GetSize(pDC, pCache, inner, cellPage).cy;
            }
            pCell->m_nWidth = cw;
            pCell->m_nHeight = pCell->GetPaddingHeight() + s;
            for (CLayoutElement* pElement : pCell->m_elements) {
                if (pElement == nullptr)
                    continue;
                const CSize size = pElement->GetSize(pDC, pCache, CSize(innerWidth, s), cellPage);
                pElement->m_nWidth = size.cx;
                pElement->m_nHeight = size.cy;
            }
        }
        // A row whose cells are taller than the page cannot be kept
        // together: measuring takes that away, and the row is cut at its
        // cells' lines, so that none of its text is lost below a page's
        // bottom.
        if (page.cy > 0 && pRow->GetTallestCell() > page.cy)
            pRow->m_bKeepTogether = 0;
        pRow->FixHeight();
        pRow->GiveCellsRowHeight();
        height += pRow->m_nHeight;
        if (r + 1 == rows) {
            for (CLayoutTableCell* pCell : pRow->m_cells) {
                if (pCell != nullptr)
                    width += pCell->m_nWidth;
            }
        }
    }
    return {static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

CLayoutElement* CLayoutTable::Split(CDC* pDC, CFontFactory* pCache, int32_t nHeight, bool bFirstOnPage)
{
    if (m_bKeepTogether || nHeight <= 0)
        return nullptr;
    // The first row that does not fit.
    const uint32_t count = GetRowCount();
    int64_t above = 0;
    uint32_t r = 0;
    int32_t h = 0;
    for (; r < count; ++r) {
        h = GetRow(r)->FixHeight();
        if (above + h > nHeight)
            break;
        above += h;
    }
    if (r == count)
        return nullptr;

    // The table's height is the sum of its rows' (measurement and every
    // split keep it so): the rows below the page are not visited to sum
    // them again, which on a long table would touch every row once a page.
    int64_t total = m_nHeight;
    CLayoutTableRow* pRow = GetRow(r);
    uint32_t firstMoved = r; // the first of the rows that move whole
    CLayoutTableRow* pPart = pRow->Split(pDC, pCache, static_cast<int32_t>(nHeight - above));
    if (pPart != nullptr) {
        firstMoved = r + 1;
        total += int64_t(pRow->m_nHeight) + pPart->m_nHeight - h;
    } else if (r == 0 && bFirstOnPage) {
        // Taller than the page and not to be cut: it stays, cut off at the
        // page's bottom.
        pRow->m_nHeight = nHeight;
        pRow->GiveCellsRowHeight();
        firstMoved = 1;
        total += int64_t(nHeight) - h;
    }

    int64_t kept = 0;
    for (uint32_t i = 0; i < firstMoved && i < count; ++i)
        kept += GetRow(i)->m_nHeight;
    // A table that would keep nothing is not cut; one that gives up nothing
    // has only been cut off at the bottom.
    if (firstMoved == 0)
        return nullptr;
    if (firstMoved >= count && pPart == nullptr) {
        m_nHeight = static_cast<int32_t>(kept);
        return nullptr;
    }

    CLayoutTable* pRest = nullptr;
    // The part left on the page gets a list of exactly its rows, so that it
    // keeps no room for the rows below it; the rest takes the table's list
    // as it is, its rows starting further on, so that no page copies the
    // rows below it.
    CPointerArray<CLayoutTableRow> keptRows;
    try {
        pRest = NewLayoutTable();
        keptRows.Reserve(firstMoved);
    } catch (...) {
        delete pRest;
        delete pPart;
        throw;
    }
    for (uint32_t i = 0; i < firstMoved; ++i)
        keptRows.Add(GetRow(i));
    static_cast<CTextAttributes&>(*pRest) = static_cast<const CTextAttributes&>(*this);
    pRest->m_pFormats = m_pFormats;
    pRest->m_nCellPadding = m_nCellPadding;
    pRest->m_bHeaderRow = m_bHeaderRow;
    pRest->m_bKeepTogether = m_bKeepTogether;
    pRest->m_bBorders = m_bBorders;
    pRest->m_nWidth = m_nWidth;
    int64_t moved = total - kept;
    if (m_nHeight == 0) { // not measured as a whole: the rows tell
        moved = pPart != nullptr ? pPart->m_nHeight : 0;
        for (uint32_t i = firstMoved; i < count; ++i)
            moved += GetRow(i)->m_nHeight;
    }
    // The rows that stay leave the list; a cut row's remainder takes the
    // cut row's slot, right before the rows that move whole.
    const uint32_t restFirst = m_nFirstRow + firstMoved - (pPart != nullptr ? 1 : 0);
    for (uint32_t i = m_nFirstRow; i < m_nFirstRow + firstMoved; ++i)
        m_rows.SetAt(i, nullptr);
    if (pPart != nullptr)
        m_rows.SetAt(restFirst, pPart);
    pRest->m_rows = std::move(m_rows);
    pRest->m_nFirstRow = restFirst;
    m_rows = std::move(keptRows);
    m_nFirstRow = 0;
    pRest->m_nHeight = static_cast<int32_t>(moved);
    m_nHeight = static_cast<int32_t>(kept);
    return pRest;
}

CLayoutTable* NewLayoutTable()
{
    return NewLayoutObject<CLayoutTable>();
}

} // namespace Tolvhus
