/*
 * Provides a frameless popup that paints its own frame, caption and close button and handles the
 * mouse on them itself. The outer size is the client size plus two borders and the caption; the
 * geometry methods convert between the two, so derived popups work in client coordinates alone.
 * PlaceAt goes from content size to window, while OnSize goes the other way and reports to
 * OnClientSize. The mouse and activation handlers only set flags and ask for a repaint of the part
 * concerned, and paintEvent turns the flags into what is seen.
 */
#include "person/PopupDialog.h"

#include "foundation/Screens.h"
#include "platform/Theme.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace Tolvhus {

namespace {

QColor ToColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

} // namespace

// Button width and caption height both come from the small icon width, which makes the close
// button square and ties both to the system's metrics.
CPopupDialog::CPopupDialog(uint32_t templateId, QWidget* parent)
    : Platform::CDialog(templateId, parent), m_background(Platform::SystemColor(Platform::COLOR_WINDOW)),
      m_nButtonWidth(Platform::SystemSmallIconWidth()), m_nCaptionHeight(Platform::SystemSmallIconWidth())
{
    // The popup paints its own frame and caption.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Without tracking, move events come only while a button is held, and the close button would
    // not light up under the pointer.
    setMouseTracking(true);
}

CPopupDialog::~CPopupDialog() = default;

bool CPopupDialog::CreateControls()
{
    const bool ok = Platform::CDialog::CreateControls();
    // The template's positions are in the client area, below the caption.
    const QPoint origin = GetClientRect().topLeft();
    // Only direct children are moved, since deeper ones follow their parents. With a border of 1
    // and a caption of 16 the client area starts at (1, 17), so a control at (5, 5) goes to (6,
    // 22).
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->move(child->pos() + origin);
    return ok;
}

bool CPopupDialog::OnInitDialog()
{
    Platform::CDialog::OnInitDialog();
    return true;
}

void CPopupDialog::SetBackgroundColor(COLORREF colour)
{
    m_background = ToColor(colour);
    // Static and edit children show the popup's colour behind their text.
    QPalette p = palette();
    p.setColor(QPalette::Window, m_background);
    p.setColor(QPalette::Base, m_background);
    setPalette(p);
}

QRect CPopupDialog::GetClientRect() const
{
    const QSize client = ClientSizeFromWindowSize(width(), height());
    return QRect(m_nBorderWidth, m_nBorderHeight + m_nCaptionHeight, std::max(0, client.width()),
                 std::max(0, client.height()));
}

QSize CPopupDialog::ClientSizeFromWindowSize(int width, int height) const
{
    // With a border of 1 and a caption of 16, a window of 202 by 118 has a client area of 200 by
    // 100. A very small window gives negative numbers, which GetClientRect and OnSize raise to 0.
    return QSize(width - 2 * m_nBorderWidth, height - 2 * m_nBorderHeight - m_nCaptionHeight);
}

void CPopupDialog::MoveClientWindow(QWidget* control, const QRect& rect) const
{
    if (control)
        control->setGeometry(rect.translated(GetClientRect().topLeft()));
}

int CPopupDialog::GetMinimumWidth() const
{
    const QFontMetrics metrics(font());
    // The width of the caption's parts: both borders, the close button and the title with a space
    // on each side. The title must therefore be set before PlaceAt for it to count.
    return m_nButtonWidth + 2 * m_nBorderWidth
           + metrics.horizontalAdvance(QLatin1Char(' ') + windowTitle() + QLatin1Char(' '));
}

void CPopupDialog::PlaceAt(int x, int y, int contentWidth, int contentHeight)
{
    // Content 100 wide with a border of 1 makes 102, raised to the minimum if the title needs
    // more. The content may thus get a wider client area than it asked for; OnClientSize tells the
    // real one.
    int width = contentWidth + 2 * m_nBorderWidth;
    const int minimum = GetMinimumWidth();
    if (uint32_t(width) < uint32_t(minimum))
        width = minimum;
    const int height = contentHeight + 2 * m_nBorderHeight + m_nCaptionHeight;

    // The popup draws its own frame: its window is all of it.
    setGeometry(FitFrameToWorkArea(QRect(x, y, width, height), GetWorkAreaAtPoint(QPoint(x, y))));
    NotifySize();
    update();
}

void CPopupDialog::OnSize(int cx, int cy)
{
    const QSize client = ClientSizeFromWindowSize(cx, cy);
    OnClientSize(std::max(0, client.width()), std::max(0, client.height()));
}

void CPopupDialog::SetTitle(const QString& text)
{
    setWindowTitle(text);
    // Only the top border and the caption show the title, so the rest is not repainted.
    update(0, 0, width(), m_nBorderHeight + m_nCaptionHeight);
}

QRect CPopupDialog::GetCloseButtonRect() const
{
    // The right end of the caption, inside the border: in a window 202 wide with a border of 1 and
    // a button of 16 it starts at x 185.
    return QRect(width() - m_nBorderWidth - m_nButtonWidth, m_nBorderHeight, m_nButtonWidth, m_nCaptionHeight);
}

bool CPopupDialog::IsOverCloseButton(const QPoint& screenPoint) const
{
    // The popup is a top-level window without a system frame, so the corner of its geometry is its
    // position on the screen.
    return GetCloseButtonRect().translated(geometry().topLeft()).contains(screenPoint);
}

void CPopupDialog::RedrawCloseButton()
{
    update(GetCloseButtonRect());
}

void CPopupDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width(), h = height();
    painter.fillRect(GetClientRect(), m_background);
    const QColor menu = Platform::SystemColor(Platform::COLOR_MENU);
    painter.fillRect(QRect(m_nBorderWidth, m_nBorderHeight, w - 2 * m_nBorderWidth, m_nCaptionHeight), menu);
    painter.fillRect(QRect(0, 0, w, m_nBorderHeight), m_background);
    painter.fillRect(QRect(0, 0, m_nBorderWidth, h), m_background);
    painter.fillRect(QRect(w - m_nBorderWidth, 0, m_nBorderWidth, h), m_background);
    painter.fillRect(QRect(0, h - m_nBorderHeight, w, m_nBorderHeight), m_background);
    painter.setPen(QPen(Platform::SystemColor(Platform::COLOR_3DDKSHADOW), 1));
    painter.setBrush(Qt::NoBrush);
    // Drawn after the fills so that it stays visible. With borders of one pixel the dark line
    // covers the border strips entirely.
    painter.drawRect(QRect(0, 0, w - 1, h - 1));
    if (!m_bActive)
        return;

    // The title and the close button only while the popup is active.
    const QColor text = Platform::SystemColor(Platform::COLOR_MENUTEXT);
    painter.setFont(font());
    painter.setPen(text);
    const QRect titleRect(m_nBorderWidth, m_nBorderHeight, w - 2 * m_nBorderWidth - m_nButtonWidth, m_nCaptionHeight);
    painter.drawText(titleRect, Qt::AlignCenter | Qt::TextSingleLine, windowTitle());

    const QRect button = GetCloseButtonRect();
    // Pressed goes before hot when both flags are set. The cross below also moves one pixel down
    // and right while pressed.
    if (m_bClosePressed)
        painter.fillRect(button.adjusted(1, 1, -1, -1), menu.darker(140));
    else if (m_bCloseHot)
        painter.fillRect(button.adjusted(1, 1, -1, -1), menu.darker(115));
    // A quarter of the button, but at least 3 pixels: a button of 16 gets 4, one of 8 gets 3
    // instead of 2.
    const int inset = std::max(3, button.width() / 4);
    const QRect cross = button.adjusted(inset, inset, -inset, -inset).translated(m_bClosePressed ? 1 : 0,
                                                                                 m_bClosePressed ? 1 : 0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(text, 1.5));
    // QRect's corners are the last pixels inside, so one is added at the right and at the bottom
    // to make the two strokes symmetrical.
    painter.drawLine(cross.topLeft(), cross.bottomRight() + QPoint(1, 1));
    painter.drawLine(cross.topRight() + QPoint(1, 0), cross.bottomLeft() + QPoint(0, 1));
}

void CPopupDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint global = event->globalPosition().toPoint();
        if (IsOverCloseButton(global)) {
            // The press only marks the button; closing waits for the release.
            m_bClosePressed = true;
        } else {
            m_bClosePressed = false;
            // Any free part of the popup moves it.
            m_bMoving = true;
            // Keeping this offset holds the grabbed point under the pointer: with the popup at
            // (100, 100) and a press at (130, 110) it is (30, 10), and a pointer at (200, 200)
            // then puts the popup at (170, 190).
            m_moveOffset = global - pos();
        }
        RedrawCloseButton();
        event->accept();
        return;
    }
    Platform::CDialog::mousePressEvent(event);
}

void CPopupDialog::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (m_bMoving) {
        move(global - m_moveOffset);
        return;
    }
    if (!m_bClosePressed) {
        const bool hot = IsOverCloseButton(global);
        // A repaint is asked for only when the pointer enters or leaves the button, not at every
        // move.
        if (hot != m_bCloseHot) {
            m_bCloseHot = hot;
            RedrawCloseButton();
        }
    }
    Platform::CDialog::mouseMoveEvent(event);
}

void CPopupDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_bMoving = false;
        if (m_bClosePressed) {
            m_bClosePressed = false;
            RedrawCloseButton();
            // What counts is that the press began on the button and the release is inside the
            // popup. A release outside it only takes back the pressed look.
            if (rect().contains(event->position().toPoint()))
                OnOK();
        }
        event->accept();
        return;
    }
    Platform::CDialog::mouseReleaseEvent(event);
}

void CPopupDialog::leaveEvent(QEvent* event)
{
    // No more moves arrive once the pointer has left the popup, so the highlight has to be removed
    // here.
    if (m_bCloseHot || m_bClosePressed) {
        m_bCloseHot = false;
        m_bClosePressed = false;
        RedrawCloseButton();
    }
    Platform::CDialog::leaveEvent(event);
}

void CPopupDialog::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        accept();
        return;
    }
    Platform::CDialog::keyPressEvent(event);
}

void CPopupDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        // paintEvent leaves out the title and the close button while this is false, so the caption
        // is repainted at each change.
        m_bActive = isActiveWindow();
        update(0, 0, width(), m_nBorderHeight + m_nCaptionHeight);
    }
    Platform::CDialog::changeEvent(event);
}

} // namespace Tolvhus
