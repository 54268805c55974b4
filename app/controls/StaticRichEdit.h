// CStaticRichEdit: a read-only rich-text field written like a printer:
// text goes at the end in the current format (bold, underline).
#pragma once

#include <QTextBrowser>

namespace Tolvhus {

class CStaticRichEdit : public QTextBrowser {
    Q_OBJECT
public:
    explicit CStaticRichEdit(QWidget* parent = nullptr);

    // Writes the text at the end with the current format.
    void AppendText(const QString& text);
    // Inserts n line breaks at the end.
    void AppendNewLines(int n);
    void SetBold(bool on) { m_format.setFontWeight(on ? QFont::Bold : QFont::Normal); }
    void SetUnderline(bool on) { m_format.setFontUnderline(on); }
    // The whole text, line breaks as "\r\n".
    QString GetText() const;

private:
    QTextCharFormat m_format;
};

} // namespace Tolvhus
