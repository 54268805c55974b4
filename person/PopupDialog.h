// The base of the person popups: a small modal window at a screen point
// with a one-pixel frame, a slim caption strip with the title and a close
// button, a flat background, moved by dragging anywhere on it and sized to
// its content inside the work area of the monitor at the point.
#pragma once

#include "platform/Dialog.h"
#include "platform/Geometry.h"

#include <QColor>
#include <QRect>
#include <QSize>

namespace Tolvhus {

class CPopupDialog : public Platform::CDialog {
    Q_OBJECT
public:
    CPopupDialog(uint32_t templateId, QWidget* parent);
    ~CPopupDialog() override;

    // The colour of the client area and the frame; nothing is repainted.
    void SetBackgroundColor(COLORREF colour);
    QColor GetBackgroundColor() const { return m_background; }

    // Sizes the popup to the content and places it at the point, inside the
    // work area of the monitor nearest the point.
    void PlaceAt(int x, int y, int contentWidth, int contentHeight);
    // The smallest outer width at which the title can be read.
    int GetMinimumWidth() const;
    QSize ClientSizeFromWindowSize(int width, int height) const;
    // The client area in the window's coordinates.
    QRect GetClientRect() const;
    // Moves a control to a rectangle given in client coordinates.
    void MoveClientWindow(QWidget* control, const QRect& rect) const;

    void SetTitle(const QString& text);
    // The close button in the window's coordinates, and whether a screen
    // point lies on it.
    QRect GetCloseButtonRect() const;
    bool IsOverCloseButton(const QPoint& screenPoint) const;

    bool IsActive() const { return m_bActive; }
    bool IsCloseButtonHot() const { return m_bCloseHot; }
    bool IsCloseButtonPressed() const { return m_bClosePressed; }
    int GetBorderWidth() const { return m_nBorderWidth; }
    int GetBorderHeight() const { return m_nBorderHeight; }
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    int GetButtonWidth() const { return m_nButtonWidth; }

protected:
    bool OnInitDialog() override;
    bool IsResizable() const override { return true; }
    bool CreateControls() override;
    // Sizes are reported for the client area.
    void OnSize(int cx, int cy) final;
    virtual void OnClientSize(int cx, int cy)
    {
        Q_UNUSED(cx);
        Q_UNUSED(cy);
    }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Enter that no control takes ends the popup as OK.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RedrawCloseButton();

    QColor m_background;
    bool m_bActive = false;
    int m_nBorderWidth = 1;
    int m_nBorderHeight = 1;
    int m_nButtonWidth = 0;
    int m_nCaptionHeight = 0;
    bool m_bCloseHot = false;
    bool m_bClosePressed = false;
    bool m_bMoving = false;
    QPoint m_moveOffset;
};

} // namespace Tolvhus
