// A table in a page-layout document: rows of cells (a slot may be empty
// until the cell is asked for) and a width per column. Measurement turns
// every column width into an absolute one and fixes the row heights, so a
// table is measured for one page width only.
//
// A long table keeps its finished rows packed: a row whose cells hold only
// paragraphs can give up its cell, paragraph and run objects for one block
// of their sizes and texts, with the attributes shared by the table's rows.
// The cells come back when they are asked for (GetCell) and, for the time
// of a pass, while a COpen of the row lives.
#pragma once

#include "foundation/Array.h"
#include "foundation/RichText.h"
#include "foundation/StringType.h"
#include "layout/LayoutElement.h"

#include <QString>

#include <memory>

namespace Tolvhus {

class CLayoutTableCell;
class CLayoutCellFormats;

// A column's width: above 0 absolute, below 0 a percentage of the width
// available to the table (-100 the full width), 0 automatic.
struct CLayoutTableColumn {
    int32_t m_nWidth;
};

class CLayoutTableRow {
    struct CPackedRow;

public:
    // Kept together, height 0 (the tallest cell's), no cells.
    CLayoutTableRow();
    CLayoutTableRow(const CLayoutTableRow&) = delete;
    CLayoutTableRow& operator=(const CLayoutTableRow&) = delete;
    ~CLayoutTableRow();

    // Gives a new row n empty slots (a packed row is unpacked first).
    void SetCellCount(uint32_t n);
    // Cell i; a packed row is unpacked first, for good.
    CLayoutTableCell* GetCell(int64_t i)
    {
        Unpack();
        return m_cells.GetAt(i);
    }
    uint32_t GetCellCount() const;
    // The greatest stored height of the row's cells.
    int32_t GetTallestCell() const;
    // Gives every cell the row's height.
    void GiveCellsRowHeight();

    // Packs the cells into one block when each of them holds only
    // paragraphs (and each paragraph and run has its cell and paragraph as
    // its parent); the cell, paragraph and run objects go. Their attributes
    // and settings come from the shared formats, which get what is new.
    // False (and nothing changed) when the row cannot be packed.
    bool Pack(const std::shared_ptr<CLayoutCellFormats>& formats);
    // Makes the cells of a packed row again, equal to those packed.
    void Unpack();
    bool IsPacked() const { return m_pPacked != nullptr; }

    // A packed row's cells for the time of a pass: made when it begins and
    // packed again (as they are then) when it ends, into the same block when
    // it still holds them. A pass that only reads them (drawing, writing a
    // file) lets them go and the row keeps its block as it was. Nothing for
    // a row that is not packed, nor for a null row.
    class COpen {
    public:
        enum Use { Change, Read };
        explicit COpen(CLayoutTableRow* pRow, Use use = Change);
        ~COpen();
        COpen(const COpen&) = delete;
        COpen& operator=(const COpen&) = delete;

    private:
        CLayoutTableRow* m_pRow;
        bool m_bPacked;
        Use m_use;
        CPackedRow* m_pBlock = nullptr;
    };
    // The row's height, first set to the tallest cell's when it is 0.
    int32_t FixHeight();
    // Keeps what fits in the height in each cell and returns a new row with
    // the rest; null when the row is kept together or cannot be cut.
    CLayoutTableRow* Split(CDC* pDC, CFontFactory* pCache, int32_t nHeight);

    int32_t m_nHeight = 0;
    uint8_t m_bKeepTogether = 1;
    // Owned; a slot may be null. Empty while the row is packed.
    CPointerArray<CLayoutTableCell> m_cells;

private:
    // Makes the cells of a packed row and answers its block, for the caller
    // to free or to pack into again.
    CPackedRow* MakeCells();
    // Packs into the block when it is large enough, else into a new one;
    // the block is freed when not used.
    bool PackInto(const std::shared_ptr<CLayoutCellFormats>& formats, CPackedRow* pBlock);
    // A packed row's cells and the size of each, for reading or changing
    // the sizes in place.
    template <class F>
    void ForEachPackedCell(F f) const;

    CPackedRow* m_pPacked = nullptr;
    std::shared_ptr<CLayoutCellFormats> m_pFormats;
};

class CLayoutTable : public CLayoutElement {
public:
    CLayoutTable();
    ~CLayoutTable() override;

    void Accept(CLayoutVisitor* pVisitor) override;
    bool IsEmpty() const override;
    LayoutRangeType GetWidthRange(CDC* pDC, CFontFactory* pCache, int32_t nWidth) override;
    // Distributes the width over the columns, never more than the
    // available width, measures every cell at its column's width and fixes
    // the row heights. Each automatic column gets its longest word where
    // the width allows; spare width goes to the columns that show something
    // below their header.
    CSize GetSize(CDC* pDC, CFontFactory* pCache, CSize available, CSize page) override;
    // Cuts between rows, or inside the first row that does not fit; the rest
    // becomes a new table with the same padding and flags.
    CLayoutElement* Split(CDC* pDC, CFontFactory* pCache, int32_t nHeight, bool bFirstOnPage) override;

    // The cell at the address, made (with the table's padding at the left
    // and right) when the row has none there; null when the row does not
    // exist.
    CLayoutTableCell* GetCell(int32_t nRow, int32_t nColumn);
    // Packs the row (see CLayoutTableRow::Pack) with the formats the table's
    // rows share; for a report that has written the row and will not come
    // back to its cells. Nothing for a row that does not exist.
    void PackRow(int32_t nRow);
    // Puts the element into the cell at the address, growing the table as
    // needed; the table owns the element from then on. Null is ignored; an
    // element given a negative address is deleted.
    void AddElement(int32_t nRow, int32_t nColumn, CLayoutElement* pElement);
    // A paragraph of the text (a blank line for an empty text) into the cell.
    void AddText(int32_t nRow, int32_t nColumn, StringType<char16_t> text);
    void AddText(int32_t nRow, int32_t nColumn, const QString& strText);
    void AddText(int32_t nRow, int32_t nColumn, const CText& text);

    uint32_t GetRowCount() const { return m_rows.GetCount() - m_nFirstRow; }
    // Row i; null when there is none.
    CLayoutTableRow* GetRow(int64_t i) const { return i < 0 ? nullptr : m_rows.GetAt(m_nFirstRow + i); }
    uint32_t GetColumnCount() const { return m_columns.GetCount(); }
    int32_t GetColumnWidth(int64_t i) const { return m_columns.GetAt(i).m_nWidth; }
    void SetColumnWidth(uint32_t i, int32_t nWidth);

    int32_t m_nCellPadding = 0;
    // The first row is a header row.
    uint8_t m_bHeaderRow = 0;
    CArray<CLayoutTableColumn> m_columns;

private:
    // The table's rows (owned) are those from m_nFirstRow on. The slots
    // before them are null: a table cut across pages hands its list on to
    // the part below the page, so that each page costs its own rows and not
    // those of the rest of the table.
    CPointerArray<CLayoutTableRow> m_rows;
    uint32_t m_nFirstRow = 0;
    std::shared_ptr<CLayoutCellFormats> m_pFormats;
    // The first m_nPaddedRows rows have at least m_nPaddedSlots slots.
    uint32_t m_nPaddedSlots = 0;
    uint32_t m_nPaddedRows = 0;
};

CLayoutTable* NewLayoutTable();
CLayoutTableRow* NewLayoutTableRow();

} // namespace Tolvhus
