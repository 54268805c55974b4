/*
 * Builds a list widget in which each row has a check box, one icon shared by the rows, and a text.
 * The widget's own items hold the text, the check state and a caller's number. To paint a row, the
 * delegate lets the style place and draw the box, then hands the remaining rectangle back to the
 * list's DrawItem. That drawing relies on the theme opened in the constructor and closed in the
 * destructor. The menu commands and the double-click both end in SetCheck.
 */
#include "app/controls/SimpleCheckListBox.h"

#include "app/controls/ControlIds.h"
#include "app/controls/ControlSupport.h"
#include "platform/ResourceScript.h"
#include "platform/Window.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace Tolvhus {

namespace {

constexpr int kDataRole = Qt::UserRole;

// The check box where the style places it; the rest of the row is the
// list's own drawing.
class CCheckListDelegate : public QStyledItemDelegate {
public:
    explicit CCheckListDelegate(CSimpleCheckListBox* list) : QStyledItemDelegate(list), m_pList(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        // Copies the item's check state and features into the option; without it the style would
        // not know that the row has a check box to place.
        initStyleOption(&opt, index);
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (!style)
            return;
        const QRect check = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
        // Clears the strip from the row's left edge through the last pixel of the box. With the
        // row at 0 and the box covering 3 to 15, the strip is 16 pixels wide.
        painter->fillRect(QRect(opt.rect.left(), opt.rect.top(), check.right() + 1 - opt.rect.left(), opt.rect.height()),
                          opt.palette.base());
        QStyleOptionViewItem box = opt;
        box.rect = check;
        box.state &= ~QStyle::State_HasFocus;
        // The style's primitive reads the on and off flags, not the option's checkState, so the
        // state is translated here.
        box.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
        QRect rest = opt.rect;
        // Repeats the gap left of the box on its right side: a box covering 3 to 15 in a row
        // starting at 0 gives 15 + 1 + 3 = 19.
        rest.setLeft(check.right() + 1 + check.left() - opt.rect.left());
        m_pList->DrawItem(painter, index.row(), rest);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The row height is the small icon's alone, whatever the font; the width still comes from
        // the text.
        s.setHeight(Controls::SmallIconSize());
        return s;
    }

private:
    CSimpleCheckListBox* m_pList;
};

} // namespace

CSimpleCheckListBox::CSimpleCheckListBox(QWidget* parent) : QListWidget(parent)
{
    Platform::SetWindowClass(this, QStringLiteral("ListBox"));
    m_theme.Open(this);
    setItemDelegate(new CCheckListDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

CSimpleCheckListBox::~CSimpleCheckListBox()
{
    m_theme.CloseHandle();
}

void CSimpleCheckListBox::SetIcon(const QIcon& icon)
{
    // The row height does not depend on the icon, so a repaint is enough and no new layout is
    // needed.
    m_icon = icon;
    viewport()->update();
}

int CSimpleCheckListBox::AddString(const QString& text)
{
    // Constructing the item with the list as its parent appends it, which is why the new index is
    // count() - 1.
    auto* entry = new QListWidgetItem(text, this);
    entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // An item has no check box until it has a check state, so the unchecked state must be set
    // explicitly.
    entry->setCheckState(Qt::Unchecked);
    return count() - 1;
}

QString CSimpleCheckListBox::GetText(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

quintptr CSimpleCheckListBox::GetItemData(int index) const
{
    const QListWidgetItem* entry = item(index);
    // An item whose data was never set also reads 0, as an empty variant converts to 0.
    return entry ? entry->data(kDataRole).value<quintptr>() : 0;
}

void CSimpleCheckListBox::SetItemData(int index, quintptr data)
{
    if (QListWidgetItem* entry = item(index))
        entry->setData(kDataRole, QVariant::fromValue(data));
}

int CSimpleCheckListBox::GetCheck(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry && entry->checkState() == Qt::Checked ? 1 : 0;
}

void CSimpleCheckListBox::SetCheck(int index, int check)
{
    if (QListWidgetItem* entry = item(index))
        entry->setCheckState(check ? Qt::Checked : Qt::Unchecked);
}

void CSimpleCheckListBox::SetCheckAll(bool check)
{
    for (int i = 0; i < count(); ++i)
        SetCheck(i, check ? 1 : 0);
}

int CSimpleCheckListBox::GetItemDrawState(int index) const
{
    const QListWidgetItem* entry = item(index);
    // Disabled wins over selected. An index without an item reads as normal while the list is
    // enabled.
    if (!isEnabled() || (entry && !(entry->flags() & Qt::ItemIsEnabled)))
        return DrawStateDisabled;
    // A selected row gets the focused look whether or not the list has the focus.
    if (entry && entry->isSelected())
        return DrawStateSelectedFocus;
    return DrawStateNormal;
}

void CSimpleCheckListBox::DrawItem(QPainter* painter, int index, const QRect& rect) const
{
    if (index < 0 || index >= count() || rect.isEmpty())
        return;
    const int state = GetItemDrawState(index);
    painter->fillRect(rect, palette().color(QPalette::Base));
    m_theme.DrawItemBackground(painter, 1, 0, state, rect);
    QRect text = rect;
    const int size = Controls::SmallIconSize();
    if (!m_icon.isNull()) {
        m_icon.paint(painter, QRect(rect.topLeft(), QSize(size, size)));
        text.setLeft(text.left() + size);
    }
    // The text starts an eighth of the icon size further in, with or without an icon. With a size
    // of 16 that is 18 pixels from the left edge with an icon and 2 without.
    text.setLeft(text.left() + size / 8);
    m_theme.DrawItemText(painter, state, GetText(index), text);
}

void CSimpleCheckListBox::FillContextMenu(QMenu* menu)
{
    const Platform::CMenuResource* resource = Platform::CResourceScripts::Instance().FindMenu(IDR_CHECK_LIST_MENU);
    if (!resource || resource->m_items.isEmpty())
        return;
    // Takes the entries of the resource's first popup; kinds other than separators and commands
    // are skipped.
    for (const Platform::CMenuItem& entry : resource->m_items.first().m_items) {
        if (entry.m_kind == Platform::CMenuItem::Separator) {
            menu->addSeparator();
            continue;
        }
        if (entry.m_kind != Platform::CMenuItem::Command)
            continue;
        QAction* action = menu->addAction(entry.m_text);
        // The id is captured by value, so the handler does not depend on the resource entry.
        const uint32_t id = entry.m_nID;
        connect(action, &QAction::triggered, this, [this, id] {
            if (id == ID_CHECK_ALL)
                OnCheckAll();
            else if (id == ID_UNCHECK_ALL)
                OnUncheckAll();
        });
    }
}

QPoint CSimpleCheckListBox::GetContextMenuPosition(const QPoint& mouse, bool fromKeyboard) const
{
    return fromKeyboard ? mapToGlobal(QPoint(0, 0)) : mouse;
}

void CSimpleCheckListBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    FillContextMenu(&menu);
    // Accepted even when no menu opens, so the request does not travel on to the parent widget.
    event->accept();
    if (menu.isEmpty())
        return;
    menu.exec(GetContextMenuPosition(event->globalPos(), event->reason() == QContextMenuEvent::Keyboard));
}

void CSimpleCheckListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The list handles the double-click alone: the current item toggles and
    // no double-click signal goes out.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Works on the current row rather than on the mouse position; the press before a double-click
    // on a row has already made that row current.
    const int index = currentRow();
    if (index >= 0)
        SetCheck(index, GetCheck(index) ? 0 : 1);
}

} // namespace Tolvhus
