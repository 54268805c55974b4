/*
 * Scrolls a tall dialog by moving its child controls up and down inside it. The scroll bar and the
 * wheel are turned into OnVScroll requests, which limit the target and pass it to ScrollTo;
 * dragging the surface limits its own target and calls ScrollTo directly. m_nScrollPos holds the
 * current offset, and the bar is made to follow it. The range is the content height less the
 * client height, and OnSize sets it on the bar.
 */
#include "app/controls/ScrollableDialogControl.h"

#include "app/controls/ControlIds.h"
#include "platform/Theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace Tolvhus {

CScrollableDialogControl::CScrollableDialogControl(QWidget* parent)
    : Platform::CDialog(IDD_SCROLLABLE_DIALOG_CONTROL, parent),
      m_background(Platform::SystemColor(Platform::COLOR_WINDOW))
{
    // A child of the parent's surface, not a window of its own.
    setWindowFlags(Qt::Widget);
    // OnSize and ScrollTo use the bar without a null check, so it is made before Create().
    m_pScrollBar = new QScrollBar(Qt::Vertical, this);
    m_pScrollBar->setRange(0, 0);
    m_pScrollBar->hide();
    // actionTriggered comes from slider actions and not from setValue(), so updating the bar from
    // the code does not lead back here.
    connect(m_pScrollBar, &QScrollBar::actionTriggered, this, &CScrollableDialogControl::OnScrollBarAction);
    // Called from the constructor, so virtual calls made during creation reach this class's
    // overrides, not those of a class derived from it.
    Create();
    show();
}

bool CScrollableDialogControl::OnInitDialog()
{
    Platform::CDialog::OnInitDialog();
    // Until the owner sets a content rectangle, the content is as high as the dialog itself, which
    // leaves nothing to scroll at that size.
    m_rcContent = geometry();
    m_nScrollPos = 0;
    return true;
}

void CScrollableDialogControl::SetBackgroundColor(COLORREF colour)
{
    m_background = QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    update();
}

void CScrollableDialogControl::MoveWindow(const QRect& rect)
{
    setGeometry(rect);
    // setGeometry() sends no immediate resize event to a hidden widget, and none when the size is
    // unchanged, so the range is worked out here directly.
    OnSize(width(), height());
}

int CScrollableDialogControl::GetMaxScrollPos() const
{
    // Content 500 high in a client area of 200 gives 300; content that fits gives 0.
    return std::max(0, m_rcContent.height() - m_nClientHeight);
}

int CScrollableDialogControl::GetLineStep() const
{
    // A range of 300 gives 15. Quotients below 6 become 5, so short content, even with a quotient
    // of 0, still moves.
    const int step = GetMaxScrollPos() / 20;
    return step < 6 ? 5 : step;
}

int CScrollableDialogControl::GetPageStep() const
{
    // Twice the line step for longer content: a range of 300 gives 30.
    const int step = GetMaxScrollPos() / 10;
    return step < 6 ? 5 : step;
}

void CScrollableDialogControl::OnSize(int cx, int cy)
{
    // Stored first because GetMaxScrollPos() reads it.
    m_nClientHeight = cy;
    const int range = GetMaxScrollPos();
    // A new size starts again at the top of the content.
    ScrollTo(0);
    m_pScrollBar->setRange(0, range);
    // This sets the length of the bar's thumb; the distance of a page scroll comes from
    // GetPageStep(). At least 1, also for a height of 0.
    m_pScrollBar->setPageStep(std::max(1, cy));
    m_pScrollBar->setValue(0);
    const int barWidth = m_pScrollBar->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_pScrollBar->setGeometry(cx - barWidth, 0, barWidth, cy);
    m_pScrollBar->setVisible(range > 0);
    // Controls added after the bar would otherwise lie on top of it.
    m_pScrollBar->raise();
}

void CScrollableDialogControl::ScrollTo(int position)
{
    // Callers pass a position already within range; it is not checked here. The children move by
    // the difference, so a control added while scrolled must be placed in the shifted coordinates.
    const int delta = position - m_nScrollPos;
    if (delta == 0)
        return;
    m_nScrollPos = position;
    // The content moves the opposite way; the scroll bar stays.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Direct children are enough, as deeper ones move along with their parents. Going from 0
        // to 40 takes a child from y 100 to y 60.
        if (child != m_pScrollBar)
            child->move(child->pos() - QPoint(0, delta));
    }
    if (m_pScrollBar->value() != position) {
        // Listeners on the bar get no valueChanged for a position set from here.
        const QSignalBlocker block(m_pScrollBar);
        m_pScrollBar->setValue(position);
    }
    update();
}

void CScrollableDialogControl::OnVScroll(int code, int thumbPosition)
{
    const int range = GetMaxScrollPos();
    switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
        // The last step is cut short at the top: from 10 with a step of 15 the target is 0, not
        // -5.
        if (m_nScrollPos > 0)
            ScrollTo(std::max(0, m_nScrollPos - (code == SB_LINEUP ? GetLineStep() : GetPageStep())));
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        if (m_nScrollPos < range)
            ScrollTo(std::min(range, m_nScrollPos + (code == SB_LINEDOWN ? GetLineStep() : GetPageStep())));
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // With a range of 300 a request for 350 ends at 300.
        ScrollTo(std::clamp(thumbPosition, 0, range));
        break;
    default:
        break;
    }
}

void CScrollableDialogControl::OnScrollBarAction(int action)
{
    // The bar emits this signal before it adopts its slider position as its value, so the position
    // written at the end is the one it keeps.
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        OnVScroll(SB_LINEUP);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        OnVScroll(SB_LINEDOWN);
        break;
    case QAbstractSlider::SliderPageStepSub:
        OnVScroll(SB_PAGEUP);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        OnVScroll(SB_PAGEDOWN);
        break;
    case QAbstractSlider::SliderMove:
        // The slider position is already the dragged one, while value() still holds the old one.
        OnVScroll(SB_THUMBTRACK, m_pScrollBar->sliderPosition());
        break;
    case QAbstractSlider::SliderToMinimum:
        OnVScroll(SB_THUMBPOSITION, 0);
        break;
    case QAbstractSlider::SliderToMaximum:
        OnVScroll(SB_THUMBPOSITION, GetMaxScrollPos());
        break;
    default:
        // Other actions leave the bar's position untouched.
        return;
    }
    // The bar shows where the content is, not where its own step would be.
    m_pScrollBar->setSliderPosition(m_nScrollPos);
}

void CScrollableDialogControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

void CScrollableDialogControl::wheelEvent(QWheelEvent* event)
{
    // One line per message, whatever the distance the wheel turned.
    const int delta = event->angleDelta().y();
    if (delta < 0)
        OnVScroll(SB_LINEDOWN);
    else if (delta > 0)
        OnVScroll(SB_LINEUP);
    // Accepted even at either end of the content, so the wheel does not go on to scroll a
    // surrounding window.
    event->accept();
}

void CScrollableDialogControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_bDragging = true;
        m_nLastX = event->position().toPoint().x();
        m_nLastY = event->position().toPoint().y();
    }
    Platform::CDialog::mousePressEvent(event);
}

void CScrollableDialogControl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDragging) {
        const QPoint at = event->position().toPoint();
        // The content follows the pointer: at position 100, moving from y 80 up to y 60 gives 120.
        const int position = std::clamp(m_nScrollPos + m_nLastY - at.y(), 0, GetMaxScrollPos());
        m_nLastX = at.x();
        // Updated even when the position was limited, so turning back at an end scrolls at once.
        m_nLastY = at.y();
        ScrollTo(position);
    }
    Platform::CDialog::mouseMoveEvent(event);
}

void CScrollableDialogControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bDragging = false;
    Platform::CDialog::mouseReleaseEvent(event);
}

void CScrollableDialogControl::focusOutEvent(QFocusEvent* event)
{
    // The button's release may go to another window once the focus is lost, so the drag ends here.
    m_bDragging = false;
    Platform::CDialog::focusOutEvent(event);
}

void CScrollableDialogControl::keyPressEvent(QKeyEvent* event)
{
    // Goes straight to QWidget, past CDialog's own key handling; QWidget ignores the key, which
    // lets it travel on to the parent.
    QWidget::keyPressEvent(event);
}

} // namespace Tolvhus
