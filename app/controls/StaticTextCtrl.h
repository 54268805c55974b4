// A static text with its own colour, background and font, the font made
// from the system's status-bar font and scaled on request.
#pragma once

#include <QColor>
#include <QLabel>

namespace Tolvhus {

class CStaticTextCtrl : public QLabel {
    Q_OBJECT
public:
    explicit CStaticTextCtrl(QWidget* parent = nullptr);

    void SetTextColor(const QColor& colour);
    // A solid background; without one the parent shows through.
    void SetBackgroundColor(const QColor& colour);
    // The system font's height times the factor.
    void SetFontScale(double factor);
    void SetBold(bool on);
};

} // namespace Tolvhus
