// How the drawing visitors (printer and PDF generator) walk a laid-out table:
// one place for where each cell and each element in a cell goes, so that the
// page on paper and the page in a PDF file agree. Coordinates are twips with
// y growing upwards; the pen is a cell's or element's top-left corner.
#pragma once

#include <cstdint>
#include <functional>

namespace Tolvhus {

class CLayoutTable;
class CLayoutTableCell;
class CLayoutVisitor;

// The lines a bordered table draws around one cell: the left line only in the
// first column and the top line only in the first row, the right and bottom
// lines always, so that neighbours share their lines.
struct CTableCellBorder {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool firstRow = false;
    bool firstColumn = false;
};

// Visits every cell of the table with the pen at the cell's corner, after
// `border` drew its lines when the table has borders. A row without a height
// takes its tallest cell's. The pen is put back to (x, y) afterwards. The
// visitor only reads the cells: a packed row's cells are made for the visit
// and let go after it.
void DrawTableCells(CLayoutTable& table, CLayoutVisitor& visitor, int32_t& x, int32_t& y,
                    const std::function<void(const CTableCellBorder&)>& border);

// Visits the elements of a cell one below the other inside its padding,
// aligned as the cell says; an element wider than the cell starts at the
// left padding. The pen is put back to (x, y) afterwards.
void DrawTableCellElements(CLayoutTableCell& cell, CLayoutVisitor& visitor, int32_t& x, int32_t& y);

} // namespace Tolvhus
