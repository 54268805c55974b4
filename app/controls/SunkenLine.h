// CSunkenLine: an etched horizontal separator, a shadow line with a
// highlight line below it across the middle of the control.
#pragma once

#include <QWidget>

namespace Tolvhus {

class CSunkenLine : public QWidget {
    Q_OBJECT
public:
    explicit CSunkenLine(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Tolvhus
