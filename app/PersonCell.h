// How a person is drawn in every list and combo box of the program, as the
// catalog draws it: the colour-mark fill, then the bookmark, relation and sex
// symbols in cellSlots one small icon wide (a shown slot takes its width whether
// or not it has a symbol for the person), then the name with life dates.
#pragma once

#include <QColor>
#include <QRect>

#include <cstdint>

class QPainter;

namespace Tolvhus {

class CListViewTheme;
class CPerson;

// Which symbol cellSlots a list shows.
struct CPersonCellSlots {
    bool m_bBookmark = false;
    bool m_bRelation = false;
    bool m_bSex = false;
};

// The cellSlots as the catalog settings (Catalog\Bookmark,
// ShowRelationToMainPerson, Sex) show them.
CPersonCellSlots CatalogPersonCellSlots();

// The relation symbol: the main person's for the main person, else the
// ancestor's for an ancestor of the main person, else the main person's for
// a descendant; 0 for none.
uint32_t RelationIconOf(const CPerson& person, const CPerson* mainPerson);
// The sex symbol: the woman's for a woman, the man's otherwise.
uint32_t SexIconOf(const CPerson& person);

// Whether the cell gets the colour-mark fill: the mark is shown, the person
// carries it and the row is drawn in the normal state (never when selected).
bool HasColourMarkFill(const CPerson& person, int drawState);
QColor PersonMarkColour();

// Draws the symbols of the shown cellSlots from `left` at the cell's top and
// returns the left edge after them.
int DrawPersonSlots(QPainter* painter, const CPerson& person, const CPersonCellSlots& cellSlots, int left, int top,
                    const CPerson* mainPerson);

// A whole person cell of a list: the themed background (columnCount and
// column for the themed band), the colour-mark fill, the cellSlots, a gap of
// the icon width divided by `gapDivisor`, and the display name with dates
// as rich text in the draw state. Returns the left edge of the text.
int DrawPersonCell(QPainter* painter, const CListViewTheme& theme, const CPerson& person, const QRect& cell,
                   int drawState, const CPersonCellSlots& cellSlots, const CPerson* mainPerson, int columnCount = 1,
                   int column = 0, int gapDivisor = 4);

} // namespace Tolvhus
