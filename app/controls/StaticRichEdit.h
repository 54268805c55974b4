// A read-only rich-text display that the program writes like a printer: set
// the format, then append text and lines. A line is ended only when
// something follows it. Links are not followed.
#pragma once

#include "platform/Geometry.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QTextBrowser>
#include <QVector>

#include <cstdint>

class QMenu;

namespace Tolvhus {

class CStaticRichEdit : public QTextBrowser {
    Q_OBJECT
public:
    // The colour value that stands for the automatic text colour.
    static constexpr COLORREF kAutoColor = 0x7B7B7B;
    static constexpr int kMaxTabStops = 32;

    explicit CStaticRichEdit(QWidget* parent = nullptr);

    // Formats of the text appended afterwards.
    void SetBold(bool on) { m_bBold = on; }
    void SetItalic(bool on) { m_bItalic = on; }
    void SetUnderline(bool on) { m_bUnderline = on; }
    void SetTextColor(COLORREF colour) { m_textColour = colour; }
    void SetTextColor(const QColor& colour) { m_textColour = RGB(colour.red(), colour.green(), colour.blue()); }
    void ResetTextColor() { m_textColour = kAutoColor; }
    void SetFontSize(int points) { m_nFontSize = points; }
    void ResetFontSize() { m_nFontSize = 0; }
    void SetFontName(const QString& face) { m_fontName = face.left(31); }
    void ResetFontName() { m_fontName.clear(); }
    // Paragraph formats of the paragraphs appended afterwards; alignment 0
    // left, 1 centre, 2 right; indents in points.
    void SetAlignment(int alignment) { m_nAlignment = alignment; }
    void SetLeftIndent(int points) { m_nLeftIndent = points; }
    void SetRightIndent(int points) { m_nRightIndent = points; }
    // Tab stops in twips; bits 24 to 27 of a position carry its alignment
    // (0 left, 2 right). At most 32 stops are kept.
    void SetTabStop(int position) { SetTabStops(1, &position); }
    void SetTabStops(int count, const int* positions);

    // Writes a pending line break, then the text in the current formats.
    void AppendText(const QString& text);
    // AppendText, then a line break becomes pending.
    void AppendLine(const QString& text);
    void AppendLine(const char16_t* text, int length);
    // Inserts count line breaks at once; a pending one stays pending.
    void AppendNewLines(int count);
    // Empties the display and forgets a pending line break.
    void ClearAll();

    // The whole text, lines ended by CR LF.
    QString GetText() const;

    // The colour behind the text.
    void SetBackgroundColor(COLORREF colour);
    // The rectangle, in the control's coordinates, that the text is laid out
    // in; the rest of the control stays empty.
    void SetFormatRect(const QRect& rect);

    // The context menu of the control at that moment: copy (enabled only
    // with a selection) and select all; a chosen item is sent to the parent
    // window as its command. The caller owns the menu.
    QMenu* CreateContextMenu();

signals:
    // The size the text needs (in pixels, without the control's margins):
    // sent whenever the laid-out text changes size. A control that does not
    // wrap asks for the width of its longest line.
    void RequestResize(const QRect& needed);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Insert(const QString& text);
    void OnDocumentSizeChanged();

    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bStrikeout = false; // never switched on
    bool m_bUnderline = false;
    COLORREF m_textColour = kAutoColor;
    int m_nFontSize = 0; // 0: the control's default size
    QString m_fontName;  // empty: the control's default face
    int m_nLeftIndent = 0;
    int m_nRightIndent = 0;
    int m_nAlignment = 0;
    QVector<int> m_tabStops;
    bool m_bLineBreakPending = false;
    QSize m_lastRequest{-1, -1};
};

} // namespace Tolvhus
