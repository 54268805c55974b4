#include "app/controls/StaticRichEdit.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

namespace Tolvhus {

CStaticRichEdit::CStaticRichEdit(QWidget* parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    setOpenLinks(false);
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
}

void CStaticRichEdit::Insert(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);

    QTextBlockFormat block = cursor.blockFormat();
    block.setAlignment(m_nAlignment == 1 ? Qt::AlignHCenter : m_nAlignment == 2 ? Qt::AlignRight : Qt::AlignLeft);
    block.setLeftMargin(m_nLeftIndent * logicalDpiX() / 72.0);
    block.setRightMargin(m_nRightIndent * logicalDpiX() / 72.0);
    if (m_nTabStop > 0)
        block.setTabPositions({QTextOption::Tab(m_nTabStop / 20.0 * logicalDpiX() / 72.0, QTextOption::LeftTab)});
    cursor.setBlockFormat(block);

    QTextCharFormat format;
    format.setFontWeight(m_bBold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(m_bItalic);
    format.setFontUnderline(m_bUnderline);
    format.setForeground(m_textColour.isValid() ? QBrush(m_textColour) : palette().brush(QPalette::Text));
    format.setFontPointSize(m_nFontSize > 0 ? m_nFontSize : font().pointSizeF());
    format.setFontFamilies({m_fontName.isEmpty() ? font().family() : m_fontName});

    // Each CR LF (or lone line feed) starts a paragraph with the same formats.
    const QStringList lines = QString(text).remove(u'\r').split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            cursor.insertBlock(block, format);
        }
        cursor.insertText(lines[i], format);
    }
}

void CStaticRichEdit::AppendText(const QString& text)
{
    if (m_bLineBreakPending) {
        m_bLineBreakPending = false;
        Insert(QStringLiteral("\r\n"));
    }
    Insert(text);
}

void CStaticRichEdit::AppendLine(const QString& text)
{
    AppendText(text);
    m_bLineBreakPending = true;
}

void CStaticRichEdit::AppendNewLines(int count)
{
    if (count > 0)
        Insert(QStringLiteral("\r\n").repeated(count));
}

void CStaticRichEdit::ClearAll()
{
    clear();
    m_bLineBreakPending = false;
}

QString CStaticRichEdit::GetText() const
{
    return toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace Tolvhus
