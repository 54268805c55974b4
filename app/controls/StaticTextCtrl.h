// A static text with its own colour, background and font, the font made
// from the system's status-bar font and changed on request.
#pragma once

#include "platform/Gdi.h"

#include <QColor>
#include <QLabel>

namespace Tolvhus {

class CStaticTextCtrl : public QLabel {
    Q_OBJECT
public:
    explicit CStaticTextCtrl(QWidget* parent = nullptr);

    void SetTextColor(COLORREF colour);
    void SetTextColor(const QColor& colour);
    // A solid background; without one the parent shows through.
    void SetBackgroundColor(COLORREF colour);
    void SetBackgroundColor(const QColor& colour);

    // Font setters: each changes the font description and makes the font
    // again from it.
    void SetBold(bool on);
    // The system font's height times the factor, truncated toward zero.
    void SetFontScale(double factor);
    // At most 31 characters of the face are kept.
    void SetFontName(const QString& face);
    void SetUnderline(bool on);

    // Sets the text and has the parent paint its background again behind it.
    void SetText(const QString& text);

    // The font description as it stands (the height as the system's
    // negative character height in pixels).
    const LOGFONTW& GetLogFont() const { return m_logFont; }

private:
    void MakeFont();

    LOGFONTW m_logFont;
    int32_t m_nBaseHeight = 0;
};

} // namespace Tolvhus
