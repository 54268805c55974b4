// CPhotoCtrl: one picture fitted into a static control: drawn at its natural
// size when it fits, else scaled down in proportion, centred, with a grey
// one-pixel frame. A click on the picture opens the pictures popup on it; the
// tooltip shows only over the picture.
#pragma once

#include "platform/Geometry.h"

#include <QWidget>

namespace Tolvhus {

class CMultimedia;

class CPhotoCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CPhotoCtrl(QWidget* parent = nullptr);
    ~CPhotoCtrl() override;

    // Shows the picture (or none); the previous one's cached bitmap is freed.
    // The control does not own the picture.
    void SetMultimedia(CMultimedia* picture);
    CMultimedia* GetMultimedia() const { return m_pPicture; }
    // Where the picture is drawn in the control; empty without a picture.
    QRect GetFittedRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    CMultimedia* m_pPicture = nullptr;
};

} // namespace Tolvhus
