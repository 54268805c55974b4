// A static control that shows one picture of the archive stretched to the
// control with a thin frame. The owner sets the record and keeps it.
#pragma once

#include <QWidget>

namespace Tolvhus {

class CMultimedia;

class CStaticPhotoCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CStaticPhotoCtrl(QWidget* parent = nullptr);
    ~CStaticPhotoCtrl() override;

    // Null shows nothing.
    void SetPhoto(CMultimedia* picture);
    CMultimedia* GetPhoto() const { return m_pPicture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CMultimedia* m_pPicture = nullptr;
};

} // namespace Tolvhus
