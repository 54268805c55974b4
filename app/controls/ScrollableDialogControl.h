// A child dialog whose content is taller than the dialog and scrolls
// vertically: by its scroll bar, by the mouse wheel and by dragging the
// dialog's free surface. The owner places the controls in the dialog, sets
// the content rectangle and then sizes the dialog.
#pragma once

#include "platform/Dialog.h"
#include "platform/Geometry.h"

#include <QColor>
#include <QRect>

class QScrollBar;

namespace Tolvhus {

class CScrollableDialogControl : public Platform::CDialog {
    Q_OBJECT
public:
    // Scroll requests with the meaning of the system's scroll-bar codes.
    enum ScrollCode : int {
        SB_LINEUP = 0,
        SB_LINEDOWN = 1,
        SB_PAGEUP = 2,
        SB_PAGEDOWN = 3,
        SB_THUMBPOSITION = 4,
        SB_THUMBTRACK = 5,
    };

    // Makes the dialog inside the parent.
    explicit CScrollableDialogControl(QWidget* parent);

    // The content's rectangle; its height is the height to scroll through.
    // The scroll range follows at the next resize, so set it before sizing.
    void SetContentRect(const QRect& rect) { m_rcContent = rect; }
    QRect GetContentRect() const { return m_rcContent; }
    void SetBackgroundColor(COLORREF colour);
    // Moves and sizes the dialog; the scroll range follows at once, shown
    // or not, also when the size stays.
    void MoveWindow(const QRect& rect);

    // Pixels the content is scrolled up, and the most it can be.
    int GetScrollPos() const { return m_nScrollPos; }
    int GetMaxScrollPos() const;
    // The step of a line (and of a wheel notch) and of a page.
    int GetLineStep() const;
    int GetPageStep() const;
    QScrollBar* GetScrollBar() const { return m_pScrollBar; }

    // A scroll request; thumb codes move to the position given.
    void OnVScroll(int code, int thumbPosition = 0);

protected:
    bool OnInitDialog() override;
    bool IsResizable() const override { return true; }
    void OnSize(int cx, int cy) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Keys the controls leave alone (Esc, Enter) go to the dialog around.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ScrollTo(int position);
    void OnScrollBarAction(int action);

    QRect m_rcContent;
    QColor m_background;
    bool m_bDragging = false;
    int m_nLastX = 0;
    int m_nLastY = 0;
    int m_nScrollPos = 0;
    int m_nClientHeight = 0;
    QScrollBar* m_pScrollBar = nullptr;
};

} // namespace Tolvhus
