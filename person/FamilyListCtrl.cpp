/*
 * Lists a person's families as rows painted by hand: an item holds a placeholder text and the
 * address of its CFamily, and the delegate sends top-level cells to DrawCell, which looks the
 * partner up anew at every paint. SetPerson has to come before AddFamily, because it clears the
 * rows and supplies the person whose partner is looked up. The list does not own the families;
 * removing a row leaves the family alone.
 */
#include "person/FamilyListCtrl.h"

#include "app/CatalogListCtrl.h"
#include "app/PersonCell.h"
#include "foundation/Icons.h"
#include "model/Family.h"
#include "model/Person.h"

#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace Tolvhus {

namespace {

constexpr int32_t kAnyQuality = 4;

class CFamilyListDelegate : public QStyledItemDelegate {
public:
    explicit CFamilyListDelegate(CFamilyListCtrl* list) : QStyledItemDelegate(list), m_pList(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!index.parent().isValid() && !option.rect.isEmpty())
            m_pList->DrawCell(painter, index.row(), index.column(), option.rect);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The row is as high as the taller of text and icon plus two pixels: a 13 pixel font
        // beside a 16 pixel icon gives 18.
        return {option.rect.width(), std::max(option.fontMetrics.height() + 2, GetIconHeight(1) + 2)};
    }

private:
    CFamilyListCtrl* m_pList;
};

} // namespace

CFamilyListCtrl::CFamilyListCtrl(QWidget* parent) : CSingleSelectionListCtrl(parent)
{
    m_theme.Open(this);
    setItemDelegate(new CFamilyListDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CFamilyListCtrl::~CFamilyListCtrl()
{
    m_theme.CloseHandle();
}

void CFamilyListCtrl::SetPerson(CPerson* person)
{
    m_pPerson = person;
    clear();
    setColumnCount(1);
    setHeaderLabels({QStringLiteral("Familjer")});
    headerItem()->setTextAlignment(0, Qt::AlignLeft);
    setColumnWidth(0, viewport()->width());
}

void CFamilyListCtrl::AddFamily(CFamily* family)
{
    auto* item = new QTreeWidgetItem(QStringList{QStringLiteral("...")});
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(family)));
    addTopLevelItem(item);
    setColumnWidth(0, viewport()->width());
}

void CFamilyListCtrl::RemoveFamily(CFamily* family)
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (GetFamilyAt(i) == family) {
            // takeTopLevelItem hands the item to the caller, so it is deleted here. The later rows
            // move up by one, which does no harm because the loop ends at the first match.
            delete takeTopLevelItem(i);
            return;
        }
    }
}

CFamily* CFamilyListCtrl::GetFamilyAt(int row) const
{
    return reinterpret_cast<CFamily*>(GetItemData(row));
}

CFamily* CFamilyListCtrl::GetSelectedFamily() const
{
    return reinterpret_cast<CFamily*>(GetSelectedItemData());
}

CPerson* CFamilyListCtrl::GetShownPartner(int row) const
{
    return m_pPerson ? m_pPerson->GetOtherPartner(GetFamilyAt(row)) : nullptr;
}

void CFamilyListCtrl::DrawCell(QPainter* painter, int row, int column, const QRect& cell) const
{
    const int state = GetItemDrawState(row);
    m_theme.DrawItemBackground(painter, 1, column, state, cell);
    const CPerson* partner = column == 0 ? GetShownPartner(row) : nullptr;
    if (!partner)
        return;
    if (HasColourMarkFill(*partner, state))
        painter->fillRect(cell, PersonMarkColour());
    int x = cell.left();
    const int w = GetIconWidth(1);
    if (g_bCatalogShowSex) {
        LoadIconOfClass(SexIconOf(*partner), 1).paint(painter, QRect(x, cell.top(), w, GetIconHeight(1)));
        x += w;
    }
    x += w / 8;
    // QRect::right() is left + width - 1, hence the + 1: a cell from 0 to 99 with x at 18 leaves
    // 82 pixels. max keeps the width from going negative in a column narrower than the icon.
    m_theme.DrawRichText(painter, state, partner->GetDisplayNameWithDates(kAnyQuality),
                         QRect(x, cell.top(), std::max(0, cell.right() - x + 1), cell.height()));
}

void CFamilyListCtrl::resizeEvent(QResizeEvent* event)
{
    CSingleSelectionListCtrl::resizeEvent(event);
    if (columnCount() == 1)
        setColumnWidth(0, viewport()->width() - 2);
}

} // namespace Tolvhus
