/*
 * Shows one borrowed picture scaled into the control. GetFittedRect is the single source for where
 * the picture lies: painting, the click test and the tooltip all ask it, so they agree at any
 * control size. A click passes the picture to the popup hooks, if some are installed.
 */
#include "person/PhotoCtrl.h"

#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Resources.h"
#include "foundation/WaitCursor.h"
#include "model/Collections.h"
#include "model/Multimedia.h"
#include "model/PersonPopupHooks.h"
#include "person/PersonIds.h"
#include "platform/PainterDC.h"
#include "platform/Window.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace Tolvhus {

CPhotoCtrl::CPhotoCtrl(QWidget* parent) : QWidget(parent)
{
    Platform::SetWindowClass(this, QStringLiteral("Static"));
}

CPhotoCtrl::~CPhotoCtrl()
{
    // Just the pointer is dropped; no call is made on the picture, which belongs to someone else.
    m_pPicture = nullptr;
}

void CPhotoCtrl::SetMultimedia(CMultimedia* picture)
{
    // The outgoing picture is called through the old pointer, so it must still be alive when
    // another one, or null, is set.
    if (m_pPicture)
        m_pPicture->FreePicture();
    m_pPicture = picture;
    update();
}

QRect CPhotoCtrl::GetFittedRect() const
{
    if (!m_pPicture)
        return {};
    const CRect fit = m_pPicture->GetFitRect(CRect(0, 0, width(), height()));
    return QRect(fit.left, fit.top, fit.Width(), fit.Height());
}

void CPhotoCtrl::paintEvent(QPaintEvent*)
{
    if (!m_pPicture)
        return;
    CWaitCursor wait;
    const QRect fit = GetFittedRect();
    QPainter painter(this);
    {
        CPainterDC dc(&painter);
        // QRect's right() and bottom() name the last pixel inside, CRect the edge beyond it: left
        // 10 and width 100 give right() 109, passed on as 110.
        m_pPicture->Draw(&dc, CRect(fit.left(), fit.top(), fit.right() + 1, fit.bottom() + 1));
    }
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the size is
    // reduced to keep the frame on the picture's outermost pixels.
    painter.drawRect(fit.adjusted(0, 0, -1, -1));
}

void CPhotoCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_pPicture && GetFittedRect().contains(at)) {
        RunGuarded([&] {
            if (CPersonPopupHooks* popups = GetPersonPopupHooks()) {
                CMultimedias single;
                single.Add(m_pPicture);
                const QPoint global = mapToGlobal(at);
                popups->ShowPhotos(global.x(), global.y(), single);
            }
        });
    }
    // The base class ignores the press, so it also travels on to the parent widget.
    QWidget::mousePressEvent(event);
}

void CPhotoCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

bool CPhotoCtrl::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (m_pPicture && GetFittedRect().contains(help->pos()))
            QToolTip::showText(help->globalPos(), LoadResString(IDS_TIP_PHOTO), this, GetFittedRect());
        else
            QToolTip::hideText();
        return true;
    }
    // The fitted rectangle depends on the control's size, so the whole control is painted again.
    if (event->type() == QEvent::Resize)
        update();
    return QWidget::event(event);
}

} // namespace Tolvhus
