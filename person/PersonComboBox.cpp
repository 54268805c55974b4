/*
 * Keeps a list of persons in the combo box's own item model: the item text is the text an entry is
 * sorted by, the item data is the person's pointer stored as an integer. Both the closed box and
 * the open list paint through DrawItem, the list by way of the delegate set in the constructor.
 * DrawItem takes the name afresh from the person, not from the item text. The persons are not
 * owned here but are dereferenced at every painting, so they must live as long as their entries.
 */
#include "person/PersonComboBox.h"

#include "app/Doc.h"
#include "app/CatalogListCtrl.h"
#include "app/PersonCell.h"
#include "app/controls/ListControls.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/Screens.h"
#include "model/Person.h"
#include "platform/Collation.h"
#include "platform/DialogScript.h"
#include "platform/Window.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <algorithm>

namespace Tolvhus {

namespace {

constexpr int32_t kAnyQuality = 4;

class CPersonComboDelegate : public QStyledItemDelegate {
public:
    explicit CPersonComboDelegate(CPersonComboBox* box) : QStyledItemDelegate(box), m_pBox(box) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool disabled = !(option.state & QStyle::State_Enabled) || !(index.flags() & Qt::ItemIsEnabled);
        const bool selected = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        // Disabled wins over selected, and a row under the mouse is drawn like the selected one.
        const int state = disabled ? DrawStateDisabled : selected ? DrawStateSelectedFocus : DrawStateNormal;
        m_pBox->DrawItem(painter, index.row(), option.rect, state, true);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The same height goes into the row count in AdjustDropDownHeight; if the two differed,
        // the computed rows would not fit the room.
        return {option.rect.width(), m_pBox->GetItemHeight()};
    }

private:
    CPersonComboBox* m_pBox;
};

} // namespace

CPersonComboBox::CPersonComboBox(QWidget* parent) : QComboBox(parent)
{
    Platform::SetWindowClass(this, QStringLiteral("ComboBox"));
    m_theme.Open(this);
    setItemDelegate(new CPersonComboDelegate(this));
    setInsertPolicy(QComboBox::NoInsert);
}

CPersonComboBox::~CPersonComboBox()
{
    m_theme.CloseHandle();
}

int CPersonComboBox::GetItemHeight() const
{
    return std::max(GetIconHeight(1), fontMetrics().height() + 2);
}

bool CPersonComboBox::IsSorted() const
{
    return Platform::GetWindowStyle(this) & Platform::Style::CBS_SORT;
}

int CPersonComboBox::AddPerson(CPerson* person)
{
    const QString text = person ? person->GetDisplayNameWithDates(kAnyQuality).ToString() : QString();
    int at = count();
    if (IsSorted()) {
        // The place among the texts; an empty text before every other.
        at = 0;
        // Equal texts are passed, so they stay in the order they were added. The second condition
        // stops an empty text at the first non-empty entry, whatever the collation says. With "",
        // "B", "D" in the box, "C" lands at 2 and another empty text at 1.
        while (at < count() && Platform::WcsColl(itemText(at), text) <= 0
               && !(text.isEmpty() && !itemText(at).isEmpty()))
            ++at;
    }
    insertItem(at, text, QVariant::fromValue(reinterpret_cast<quintptr>(person)));
    return at;
}

int CPersonComboBox::AddPlaceholder(CPerson* person)
{
    // Index 0 keeps a sorted box in order, because empty texts come first there. The name is still
    // painted, since DrawItem asks the person for it.
    insertItem(0, QString(), QVariant::fromValue(reinterpret_cast<quintptr>(person)));
    return 0;
}

CPerson* CPersonComboBox::GetItemPerson(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    // The empty entry holds 0 and so gives null, the same answer as an index out of range.
    return reinterpret_cast<CPerson*>(itemData(index).value<quintptr>());
}

CPerson* CPersonComboBox::GetSelectedPerson() const
{
    return GetItemPerson(currentIndex());
}

void CPersonComboBox::SelectPerson(const CPerson* person)
{
    for (int i = 0; i < count(); ++i) {
        // Pointers are compared, not texts: two persons of the same name stay apart, and null
        // finds the empty entry.
        if (GetItemPerson(i) == person) {
            setCurrentIndex(i);
            return;
        }
    }
}

void CPersonComboBox::AdjustDropDownHeight()
{
    const QRect area = GetWorkAreaOfWindow(this);
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    // The positions are relative to the top of the work area. QRect::bottom() is the last row
    // inside, hence the + 1: a box at 100 with height 24 has bottom() 123 and ends at 124.
    m_nDropDownRows = CAdvancedComboBox::DropDownRows(count(), GetItemHeight(), box.top() - area.top(),
                                                     box.bottom() + 1 - area.top(), area.height());
    setMaxVisibleItems(std::max(1, m_nDropDownRows));
}

void CPersonComboBox::showPopup()
{
    // The signal goes out before the rows are counted, so that entries added by a directly
    // connected slot are included in the height.
    emit DroppingDown();
    AdjustDropDownHeight();
    QComboBox::showPopup();
}

int CPersonComboBox::DrawItem(QPainter* painter, int index, const QRect& rect, int state, bool listPart) const
{
    if (index < 0 || index >= count())
        return -1;
    const CPerson* person = GetItemPerson(index);
    painter->save();
    if (person && HasColourMarkFill(*person, state)) {
        painter->fillRect(rect, PersonMarkColour());
    } else {
        painter->fillRect(rect, palette().color(QPalette::Base));
        m_theme.DrawItemBackground(painter, 1, 0, state, rect);
    }
    int x = rect.left();
    if (person) {
        RunGuarded([&] {
            painter->setFont(font());
            const int w = GetIconWidth(1);
            const int h = GetIconHeight(1);
            const int top = rect.top() + (rect.height() - h) / 2;
            // The bookmark's width is reserved for persons without a bookmark too, which keeps the
            // names in the list aligned.
            if (listPart && g_bCatalogShowBookmark) {
                if (IsBookmarked(person))
                    LoadIconOfClass(IDI_BOOKMARK, 1).paint(painter, QRect(x, top, w, h));
                x += w;
            }
            if (g_bCatalogShowSex) {
                LoadIconOfClass(SexIconOf(*person), 1).paint(painter, QRect(x, top, w, h));
                x += w;
            }
            x += w / 8;
            // The name gets what the icons left over: in a field from 0 to 99 with x at 34 that is
            // 66 pixels. In a field narrower than the icons the width stops at 0.
            m_theme.DrawRichText(painter, state, person->GetDisplayNameWithDates(kAnyQuality),
                                 QRect(x, rect.top(), std::max(0, rect.right() - x + 1), rect.height()));
        });
    }
    painter->restore();
    return x;
}

void CPersonComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style is left with frame and arrow; the content comes from DrawItem below.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int state = !isEnabled() ? DrawStateDisabled : hasFocus() ? DrawStateSelectedFocus : DrawStateNormal;
    DrawItem(&painter, currentIndex(), field, state, false);
}

} // namespace Tolvhus
