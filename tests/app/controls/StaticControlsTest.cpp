#include "app/controls/StaticRichEdit.h"
#include "app/controls/StaticTextCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>

using namespace Tolvhus;

TEST(StaticRichEdit, LinesEndOnlyWhenSomethingFollows)
{
    CStaticRichEdit edit;
    edit.AppendLine(QStringLiteral("a"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("a"));
    edit.AppendText(QStringLiteral("b"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("a\r\nb"));
    edit.AppendLine(QStringLiteral("c"));
    edit.AppendNewLines(2); // the pending break stays pending
    edit.AppendText(QStringLiteral("d"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("a\r\nbc\r\n\r\n\r\nd"));
    EXPECT_EQ(edit.document()->blockCount(), 5);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("a\nbc\n\n\nd"));
    edit.AppendLine(QStringLiteral("e"));
    edit.ClearAll();
    edit.AppendText(QStringLiteral("f"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("f"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("f"));
    EXPECT_TRUE(edit.isReadOnly());
}

TEST(StaticRichEdit, FormatsApplyToTheTextWrittenAfterThem)
{
    CStaticRichEdit edit;
    edit.AppendText(QStringLiteral("plain"));
    edit.SetBold(true);
    edit.SetFontSize(14);
    edit.SetTextColor(QColor(163, 21, 21));
    edit.SetAlignment(2);
    edit.AppendLine(QString());
    edit.AppendText(QStringLiteral("bold"));

    QTextCursor plain(edit.document()->findBlockByNumber(0));
    plain.movePosition(QTextCursor::NextCharacter);
    EXPECT_NE(plain.charFormat().fontWeight(), QFont::Bold);
    const QTextBlock second = edit.document()->findBlockByNumber(1);
    QTextCursor bold(second);
    bold.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(bold.charFormat().fontPointSize(), 14);
    EXPECT_EQ(bold.charFormat().foreground().color(), QColor(163, 21, 21));
    EXPECT_EQ(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST(StaticTextCtrl, FontScaleMultipliesTheSystemFont)
{
    CStaticTextCtrl text;
    const QFont base = QApplication::font("QStatusBar");
    text.SetFontScale(3);
    if (base.pointSizeF() > 0)
        EXPECT_DOUBLE_EQ(text.font().pointSizeF(), base.pointSizeF() * 3);
    else
        EXPECT_EQ(text.font().pixelSize(), base.pixelSize() * 3);
    text.SetTextColor(QColor(1, 2, 3));
    EXPECT_EQ(text.palette().color(QPalette::WindowText), QColor(1, 2, 3));
    text.SetBackgroundColor(QColor(4, 5, 6));
    EXPECT_TRUE(text.autoFillBackground());
}
