/*
 * Paints a borrowed picture record over the whole control and a one-pixel frame on top; SetPhoto
 * stores the pointer and asks for a repaint.
 */
#include "app/controls/StaticPhotoCtrl.h"

#include "model/Multimedia.h"
#include "platform/PainterDC.h"
#include "platform/Theme.h"
#include "platform/Window.h"

#include <QPainter>

namespace Tolvhus {

CStaticPhotoCtrl::CStaticPhotoCtrl(QWidget* parent) : QWidget(parent)
{
    Platform::SetWindowClass(this, QStringLiteral("Static"));
    // The picture covers the control; nothing is erased beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CStaticPhotoCtrl::~CStaticPhotoCtrl()
{
    m_pPicture = nullptr;
}

void CStaticPhotoCtrl::SetPhoto(CMultimedia* picture)
{
    m_pPicture = picture;
    update();
}

void CStaticPhotoCtrl::paintEvent(QPaintEvent*)
{
    if (!m_pPicture)
        return;
    QPainter painter(this);
    {
        // The scope ends this wrapper before the painter is used directly again for the frame.
        CPainterDC dc(&painter);
        m_pPicture->Draw(&dc, CRect(0, 0, width(), height()));
    }
    painter.setPen(QPen(Platform::SystemColor(Platform::COLOR_WINDOWFRAME), 1));
    painter.setBrush(Qt::NoBrush);
    // Qt's outline reaches one pixel past the rectangle's size, so it is shrunk to keep the right
    // and bottom lines visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace Tolvhus
