/*
 * Paints one person as a list cell: DrawPersonCell lays down the theme background, the colour-mark
 * fill, the symbols and the name, in that order because a later fill would cover what is under it.
 * A running x coordinate links the steps: DrawPersonSlots returns where the symbols end, and the
 * text starts a gap further on.
 */
#include "app/PersonCell.h"

#include "app/AppIds.h"
#include "app/CatalogListCtrl.h"
#include "app/Doc.h"
#include "app/controls/ListViewTheme.h"
#include "foundation/Icons.h"
#include "model/Person.h"
#include "model/PersonNames.h"
#include "model/PersonSettings.h"

#include <QPainter>

namespace Tolvhus {

namespace {
// No requirement on the quality of the sources behind the dates.
constexpr int32_t kAnyQuality = 4;
} // namespace

CPersonCellSlots CatalogPersonCellSlots()
{
    return {g_bCatalogShowBookmark, g_bCatalogShowRelation, g_bCatalogShowSex};
}

// A person marked both ancestor and descendant gets the ancestor's icon, since that mark is tested
// first. The marks count even when mainPerson is null.
uint32_t RelationIconOf(const CPerson& person, const CPerson* mainPerson)
{
    if (mainPerson == &person)
        return IDI_MAIN_OR_DESCENDANT;
    if (person.HasMark(CPerson::MarkAncestorOfMain))
        return IDI_ANCESTOR;
    if (person.HasMark(CPerson::MarkDescendantOfMain))
        return IDI_MAIN_OR_DESCENDANT;
    return 0;
}

uint32_t SexIconOf(const CPerson& person)
{
    return person.GetSex() == CPerson::Woman ? IDI_WOMAN : IDI_MAN;
}

bool HasColourMarkFill(const CPerson& person, int drawState)
{
    return drawState == DrawStateNormal && IsPersonFlagShown(1) && (person.GetFlags() & CPerson::FlagColour);
}

QColor PersonMarkColour()
{
    // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    const uint32_t c = GetPersonMarkColor(1);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

int DrawPersonSlots(QPainter* painter, const CPerson& person, const CPersonCellSlots& cellSlots, int left, int top,
                    const CPerson* mainPerson)
{
    const int w = GetIconWidth(1);
    const int h = GetIconHeight(1);
    auto slot = [&](bool shown, uint32_t icon) {
        if (!shown)
            return;
        if (icon)
            LoadIconOfClass(icon, 1).paint(painter, QRect(left, top, w, h));
        // Moves on even for icon 0, so names line up between rows with and without a symbol.
        left += w;
    };
    slot(cellSlots.m_bBookmark, IsBookmarked(&person) ? IDI_BOOKMARK : 0u);
    slot(cellSlots.m_bRelation, RelationIconOf(person, mainPerson));
    slot(cellSlots.m_bSex, SexIconOf(person));
    return left;
}

int DrawPersonCell(QPainter* painter, const CListViewTheme& theme, const CPerson& person, const QRect& cell,
                   int drawState, const CPersonCellSlots& cellSlots, const CPerson* mainPerson, int columnCount, int column,
                   int gapDivisor)
{
    theme.DrawItemBackground(painter, columnCount, column, drawState, cell);
    if (HasColourMarkFill(person, drawState))
        painter->fillRect(cell, PersonMarkColour());
    int x = DrawPersonSlots(painter, person, cellSlots, cell.left(), cell.top(), mainPerson);
    // A divisor of 0 or less counts as 1, which avoids a division by zero.
    x += GetIconWidth(1) / std::max(1, gapDivisor);
    // QRect::right() is left + width - 1, hence the + 1: a cell from 0 to 199 with x at 52 leaves
    // 148 pixels.
    theme.DrawRichText(painter, drawState, GetListNameWithDates(person, kAnyQuality),
                       QRect(x, cell.top(), std::max(0, cell.right() - x + 1), cell.height()));
    return x;
}

} // namespace Tolvhus
