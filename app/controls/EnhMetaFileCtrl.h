// A static control that shows one of the program's vector pictures (wizard
// pages), scaled to the control with its proportions kept.
#pragma once

#include <QByteArray>
#include <QWidget>

#include <cstdint>

class QSvgRenderer;

namespace Tolvhus {

class CEnhMetaFileCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CEnhMetaFileCtrl(QWidget* parent = nullptr);
    ~CEnhMetaFileCtrl() override;

    // Loads and shows the picture resource of the id; false, with the
    // picture shown before left in place, when there is none or it cannot
    // be read.
    bool LoadMetaFile(uint32_t id);
    bool HasPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* m_pRenderer = nullptr;
};

} // namespace Tolvhus
