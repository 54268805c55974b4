#include "app/controls/StaticRichEdit.h"

#include <QTextCursor>

namespace Tolvhus {

CStaticRichEdit::CStaticRichEdit(QWidget* parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    setOpenLinks(false);
    setUndoRedoEnabled(false);
    m_format.setFontWeight(QFont::Normal);
}

void CStaticRichEdit::AppendText(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text, m_format);
}

void CStaticRichEdit::AppendNewLines(int n)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    for (int i = 0; i < n; ++i)
        cursor.insertBlock();
}

QString CStaticRichEdit::GetText() const
{
    return toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace Tolvhus
