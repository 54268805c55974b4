// A read-only rich-text display that the program writes like a printer: set
// the format, then append text and lines. A line is ended only when
// something follows it. Links are not followed.
#pragma once

#include <QColor>
#include <QString>
#include <QTextBrowser>

#include <cstdint>

namespace Tolvhus {

class CStaticRichEdit : public QTextBrowser {
    Q_OBJECT
public:
    explicit CStaticRichEdit(QWidget* parent = nullptr);

    // Formats of the text appended afterwards.
    void SetBold(bool on) { m_bBold = on; }
    void SetItalic(bool on) { m_bItalic = on; }
    void SetUnderline(bool on) { m_bUnderline = on; }
    void SetTextColor(const QColor& colour) { m_textColour = colour; }
    void ResetTextColor() { m_textColour = QColor(); }
    void SetFontSize(int points) { m_nFontSize = points; }
    void ResetFontSize() { m_nFontSize = 0; }
    void SetFontName(const QString& face) { m_fontName = face; }
    void ResetFontName() { m_fontName.clear(); }
    // Paragraph formats of the paragraphs appended afterwards; alignment 0
    // left, 1 centre, 2 right; indents in points; the tab stop in twips.
    void SetAlignment(int alignment) { m_nAlignment = alignment; }
    void SetLeftIndent(int points) { m_nLeftIndent = points; }
    void SetRightIndent(int points) { m_nRightIndent = points; }
    void SetTabStop(int twips) { m_nTabStop = twips; }

    // Writes a pending line break, then the text in the current formats.
    void AppendText(const QString& text);
    // AppendText, then a line break becomes pending.
    void AppendLine(const QString& text);
    // Inserts count line breaks at once; a pending one stays pending.
    void AppendNewLines(int count);
    // Empties the display and forgets a pending line break.
    void ClearAll();

    // The whole text, lines ended by CR LF.
    QString GetText() const;

private:
    void Insert(const QString& text);

    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bUnderline = false;
    QColor m_textColour; // invalid: the automatic colour
    int m_nFontSize = 0; // 0: the control's default size
    QString m_fontName;  // empty: the control's default face
    int m_nAlignment = 0;
    int m_nLeftIndent = 0;
    int m_nRightIndent = 0;
    int m_nTabStop = 0;
    bool m_bLineBreakPending = false;
};

} // namespace Tolvhus
