/*
 * Edits the two texts of a note, general and confidential, in two edits of which one is visible,
 * with a self-drawn row of slanted tabs below them. The edits are siblings of the tab bar and lie
 * over its upper part, so they must be placed again whenever it moves or changes size. They are
 * made only once the control has its id: before that SetNote has no effect and GetNote returns a
 * fresh note.
 */
#include "person/NoteEdit.h"

#include "app/controls/EditControls.h"
#include "foundation/Resources.h"
#include "model/Note.h"
#include "person/PersonIds.h"
#include "platform/DialogScript.h"
#include "platform/Theme.h"
#include "platform/Window.h"

#include <QApplication>
#include <QDynamicPropertyChangeEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace Tolvhus {

namespace {

// The edge of a sunken edit frame (SM_CXEDGE, SM_CYEDGE).
constexpr int kEdge = 2;

// Expects bare "\n" line ends, since a "\r\n" in the text would come out as "\r\r\n".
QString PlainToNote(QString text)
{
    // The edits keep "\n" line ends; notes keep "\r\n".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString NoteToPlain(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

CNoteEdit::CNoteEdit(QWidget* parent) : QTabBar(parent)
{
    Platform::SetWindowClass(this, QStringLiteral("SysTabControl32"));
    setShape(QTabBar::RoundedSouth);
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
    const QString pad(4, u' ');
    addTab(pad + LoadResString(IDS_NOTE_GENERAL) + pad);
    addTab(pad + LoadResString(IDS_NOTE_CONFIDENTIAL) + pad);
    // Connected after the tabs are added, because adding the first one already makes it current.
    connect(this, &QTabBar::currentChanged, this, &CNoteEdit::OnSelChange);
}

CNoteEdit::~CNoteEdit() = default;

// Any dynamic property raises this event, so the id is tested as well; the test on m_pGeneral
// keeps the edits from being made twice.
bool CNoteEdit::event(QEvent* event)
{
    // The dialog gives the control its id after making it: then the edits
    // are made with the ids that follow.
    if (event->type() == QEvent::DynamicPropertyChange && !m_pGeneral && Platform::GetDlgCtrlID(this) > 0)
        Attach();
    return QTabBar::event(event);
}

void CNoteEdit::Attach()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    m_normalFont = font();
    m_boldFont = font();
    m_boldFont.setBold(true);
    const int id = Platform::GetDlgCtrlID(this);
    // Children of the parent and not of this control, so Qt deletes them together with the parent.
    m_pGeneral = new CEdit2(parent);
    m_pConfidential = new CEdit2(parent);
    for (auto [edit, offset] : {std::pair{m_pGeneral, 1}, std::pair{m_pConfidential, 2}}) {
        // With id 100 the general edit gets 101 and the confidential one 102; the dialog must
        // leave those two free.
        Platform::SetDlgCtrlID(edit, id + offset);
        using namespace Platform::Style;
        Platform::SetWindowStyle(edit, WS_CHILD | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN);
        edit->setFont(font());
        // The Tab key types a tab character in the text and does not move the focus.
        edit->setTabChangesFocus(false);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    }
    QWidget::setTabOrder(this, m_pGeneral);
    QWidget::setTabOrder(m_pGeneral, m_pConfidential);
    m_pConfidential->hide();
    PlaceEdits();
}

void CNoteEdit::SetNote(const CNote& note)
{
    if (!m_pGeneral)
        return;
    m_pGeneral->setPlainText(NoteToPlain(note.GetText(NotePublic)));
    m_pConfidential->setPlainText(NoteToPlain(note.GetText(NoteConfidential)));
}

CNote CNoteEdit::GetNote() const
{
    CNote note;
    if (m_pGeneral) {
        note.SetText(NotePublic, PlainToNote(m_pGeneral->toPlainText()));
        note.SetText(NoteConfidential, PlainToNote(m_pConfidential->toPlainText()));
    }
    return note;
}

void CNoteEdit::SetReadOnly()
{
    for (CEdit2* edit : {m_pGeneral, m_pConfidential}) {
        if (!edit)
            continue;
        edit->setReadOnly(true);
        // Has to follow setReadOnly, which sets the interaction flags itself; this adds selecting
        // by keyboard, so the text can still be copied.
        edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
}

void CNoteEdit::OnSelChange(int index)
{
    if (!m_pGeneral)
        return;
    // Any index other than 1, also the -1 of no current tab, shows the general text.
    CEdit2* shown = index == 1 ? m_pConfidential : m_pGeneral;
    CEdit2* hidden = index == 1 ? m_pGeneral : m_pConfidential;
    hidden->hide();
    shown->show();
    shown->setFocus(Qt::TabFocusReason);
    shown->update();
    update();
}

// Measured with the bold font whichever tab is selected, as is the width, so that the tabs do not
// shift when the selection changes.
int CNoteEdit::GetTabRowHeight() const
{
    return QFontMetrics(m_boldFont).height() + 8;
}

QSize CNoteEdit::tabSizeHint(int index) const
{
    return {QFontMetrics(m_boldFont).horizontalAdvance(tabText(index)) + 8, GetTabRowHeight()};
}

// Lays the tabs out from x = 2 along the lower edge. With a control 200 high, a row of 24 and a
// first tab 80 wide, tab 1 starts at x = 82, y = 176 and is 22 high. Painting and mouse handling
// both use this and not the layout of QTabBar.
QRect CNoteEdit::GetTabRect(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const int row = GetTabRowHeight();
    int left = 2;
    for (int i = 0; i < index; ++i)
        left += tabSizeHint(i).width();
    return QRect(left, height() - row, tabSizeHint(index).width(), row - 2);
}

QPolygon CNoteEdit::GetTabOutline(const QRect& tab)
{
    // Wide along the edit above it, narrow at its lower edge.
    const int slant = GetSlant(tab.bottom() - tab.top());
    QPolygon outline;
    outline << QPoint(tab.left() - slant, tab.top()) << QPoint(tab.left() + slant, tab.bottom())
            << QPoint(tab.right() - slant, tab.bottom()) << QPoint(tab.right() + slant, tab.top());
    return outline;
}

// The selected tab comes last, because the slanted sides reach outside the tab rectangles and
// neighbours overlap; it must lie on top.
QList<int> CNoteEdit::GetPaintOrder() const
{
    QList<int> order;
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex())
            order << i;
    if (currentIndex() >= 0)
        order << currentIndex();
    return order;
}

QRect CNoteEdit::GetEditRect() const
{
    // geometry() is in the parent's coordinates, as the sibling edits need. A control at (10, 10)
    // of 300 by 200 with a tab row of 24 gives the edits (12, 12) and 296 by 172.
    QRect r = geometry();
    r.setBottom(r.bottom() - GetTabRowHeight());
    return r.adjusted(kEdge, kEdge, -kEdge, -kEdge);
}

void CNoteEdit::PlaceEdits()
{
    if (!m_pGeneral)
        return;
    const QRect r = GetEditRect();
    m_pGeneral->setGeometry(r);
    m_pConfidential->setGeometry(r);
}

void CNoteEdit::resizeEvent(QResizeEvent* event)
{
    QTabBar::resizeEvent(event);
    PlaceEdits();
}

void CNoteEdit::moveEvent(QMoveEvent* event)
{
    QTabBar::moveEvent(event);
    PlaceEdits();
}

// Does not call the base class, whose own tab layout differs from the one drawn here. Where two
// tabs overlap the lower index wins, and a press beside the tabs is accepted without effect.
void CNoteEdit::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    for (int i = 0; i < count(); ++i) {
        if (GetTabOutline(GetTabRect(i)).containsPoint(at, Qt::OddEvenFill) || GetTabRect(i).contains(at)) {
            setCurrentIndex(i);
            event->accept();
            return;
        }
    }
    event->accept();
}

void CNoteEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect client = rect().adjusted(0, 0, 0, -GetTabRowHeight());
    if (Platform::IsThemeActive()) {
        // The edit frame around the texts.
        painter.fillRect(client, palette().color(QPalette::Base));
        painter.setPen(palette().color(QPalette::Mid));
        // A one pixel pen draws the right and bottom edges one pixel outside the rectangle, hence
        // the reduction.
        painter.drawRect(client.adjusted(0, 0, -1, -1));
    }
    for (int index : GetPaintOrder())
        DrawTab(painter, index);
}

void CNoteEdit::DrawTab(QPainter& painter, int index) const
{
    const bool selected = index == currentIndex();
    QRect tab = GetTabRect(index);
    // Unselected tabs start two pixels lower, which sets the selected one apart.
    if (!selected)
        tab.setTop(tab.top() + 2);
    // The outline reaches to the left of the rectangle by the slant, so the first tab is drawn
    // further in, from x = 6. Only the drawing shifts, not the area that takes clicks.
    if (index == 0)
        tab.setLeft(tab.left() + 4);
    // Taken after the shifts above, from the same rectangle as the outline, so that the edge lines
    // meet the filled shape.
    const int slant = GetSlant(tab.bottom() - tab.top());
    const QPolygon outline = GetTabOutline(tab);
    const QPalette& pal = palette();
    painter.setPen(Qt::NoPen);
    painter.setBrush(selected ? pal.color(QPalette::Base) : pal.color(QPalette::Button));
    painter.drawPolygon(outline);
    painter.setFont(GetTabFont(index));
    painter.setPen(pal.color(QPalette::ButtonText));
    painter.drawText(tab, Qt::AlignCenter | Qt::TextSingleLine, tabText(index).left(100));
    painter.setBrush(Qt::NoBrush);
    // The sides and the lower edge get lines but the top does not, so the tab runs into the edit
    // above it.
    painter.setPen(pal.color(QPalette::Shadow));
    painter.drawLine(tab.left() - slant, tab.top(), tab.left() + slant, tab.bottom());
    painter.drawLine(tab.right() - slant, tab.bottom(), tab.right() + slant, tab.top());
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawLine(tab.left() + slant, tab.bottom(), tab.right() - slant, tab.bottom());
    if (!selected)
        painter.drawLine(tab.right() - slant - 1, tab.bottom(), tab.right() + slant - 1, tab.top());
}

} // namespace Tolvhus
