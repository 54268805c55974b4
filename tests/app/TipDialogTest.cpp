// The tip of the day: the tips text and its splitting, the keys the tips
// name, the tip shown at each opening, stepping and the start-up setting.
#include "app/AppIds.h"
#include "app/ProgramSettings.h"
#include "app/TipDialog.h"
#include "app/controls/StaticRichEdit.h"
#include "foundation/Exception.h"
#include "foundation/Icons.h"
#include "foundation/ResourceData.h"
#include "platform/MessageBoxService.h"
#include "platform/ResourceScript.h"
#include "tests/common/TestSupport.h"
#include "tests/common/WindowChecks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>

using namespace Tolvhus;

namespace {

// Views the array's own buffer as the unsigned bytes SplitTips takes, without copying it. The
// length goes along because UTF-16 text is full of zero bytes, so no terminator could mark the
// end.
CStrings Split(const QByteArray& bytes)
{
    return SplitTips(reinterpret_cast<const uint8_t*>(bytes.constData()), uint32_t(bytes.size()));
}

// Builds bytes in the form of the tips resource: UTF-16 text behind the mark FF FE, which is left
// out when mark is false.
QByteArray Text(const QString& text, bool mark = true)
{
    return (mark ? QByteArray("\xff\xfe", 2) : QByteArray()) + OvlTest::Utf16(text, false);
}

// A dialog whose tips are given by the test.
class CGivenTipsDialog : public CTipDialog {
public:
    explicit CGivenTipsDialog(QStringList tips) : m_given(std::move(tips)) {}
    // Read when the tips are loaded, so a test sets it after construction and before Create().
    bool fail = false;

protected:
    // Sends the given tips through the same splitting as real resource bytes: "A" and "B" become
    // "A", CR LF, "B", CR LF behind a byte-order mark. An empty list leaves the mark alone, which
    // splits into no tips.
    void LoadTips() override
    {
        // The text "tips" is what later turns up in the fixture's list of message boxes.
        if (fail)
            throw CException(CException::InvalidFormat, QStringLiteral("tips"), CaptureStackTrace());
        QString text;
        for (const QString& tip : m_given)
            text += tip + QStringLiteral("\r\n");
        const QByteArray bytes = Text(text);
        SetTips(Split(bytes));
    }

private:
    QStringList m_given;
};

// What the tests compare of one paragraph of the tip. The alignment is kept as a plain int so that
// it can be compared with a Qt alignment value cast the same way.
struct BlockFormat {
    QString text;
    int alignment;
    double points;
    bool bold;
};

BlockFormat Block(const CStaticRichEdit* edit, int number)
{
    const QTextBlock block = edit->document()->findBlockByNumber(number);
    QTextCursor cursor(block);
    // A cursor reports the format of the character before it, so one step right gives that of the
    // paragraph's first character. In an empty paragraph the step lands in the next one, and then
    // just the text of the result means anything.
    cursor.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat format = cursor.charFormat();
    // The mask drops the vertical bits, which would otherwise spoil a comparison with a purely
    // horizontal value.
    return {block.text(), int(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask), format.fontPointSize(),
            format.fontWeight() == QFont::Bold};
}

// Sets the two global settings to known values around each test and answers message boxes in the
// user's place, so that an error box cannot hold up the run.
class TipFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_bShowTip = true;
        g_nCurrentTipNo = 0;
        Platform::SetMainWindow(&mainWindow); // the owner of error boxes
        // The responder notes the text and rejects the box at once. It captures this, so it must
        // not outlive the fixture.
        Platform::CMessageBoxService::SetResponder([this](QMessageBox& box) {
            boxes << box.text();
            box.reject();
        });
    }
    void TearDown() override
    {
        // Both the responder and the main window point into this fixture, so they are withdrawn
        // before its members are destroyed.
        Platform::CMessageBoxService::SetResponder({});
        Platform::SetMainWindow(nullptr);
        g_bShowTip = false;
        g_nCurrentTipNo = 0;
    }
    QWidget mainWindow;
    // The texts of the boxes raised during the test, in order.
    QStringList boxes;
};

} // namespace

// Each row gives raw bytes and the tips expected from them. In the first, "Ett", an empty line and
// "Två" give two tips, not three.
TEST(TipText, LinesBecomeTipsAndEmptyLinesNever)
{
    const struct {
        QByteArray bytes;
        QStringList tips;
    } cases[] = {
        {Text(u"Ett\r\n\r\nTvå\r\n"_qs), {u"Ett"_qs, u"Två"_qs}},
        {Text(u"Ett\r\nTvå"_qs), {u"Ett"_qs, u"Två"_qs}},      // a last line without a line end
        {Text(u"\r\n\r\n\r\n"_qs), {}},
        {Text(u"a\rb\nc\r\n"_qs), {u"a\rb\nc"_qs}},           // only CR LF ends a line
        {Text(u"Ett"_qs, false), {u"Ett"_qs}},                 // no byte-order mark
        {Text(u"Ett"_qs) + QByteArray("\x41", 1), {u"Ett"_qs}}, // an odd last byte
        {QByteArray(), {}},
        {QByteArray("\xff\xfe", 2), {}},
    };
    for (const auto& c : cases) {
        // The bytes are shown in hex because an odd length or a missing mark would not be visible
        // as text.
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(Split(c.bytes).GetList(), c.tips);
    }
}

TEST(TipText, TheProgramHas21TipsAndEveryKeyTheyNameIsBound)
{
    uint32_t size = 0;
    const uint8_t* data = LoadResourceData(IDR_TIPS, MakeStringType(u"TEXT"), &size);
    ASSERT_NE(data, nullptr);
    const QByteArray raw(reinterpret_cast<const char*>(data), int(size));
    // The mark must be there in the resource, while the comparison of tips[0] below shows that it
    // does not end up in the first tip.
    ASSERT_TRUE(raw.startsWith("\xff\xfe"));
    const CStrings tips = SplitTips(data, size);
    ASSERT_EQ(tips.GetCount(), 21);
    EXPECT_EQ(tips[0], QStringLiteral("Genom att trycka på F1 kan du alltid få hjälp med den aktuella uppgiften."));

    // Every key a tip names is in one of the program's key tables.
    QList<Platform::CAccelerator> bound;
    // The tables are joined into one list, so a key counts as bound whichever table holds it.
    for (const Platform::CAcceleratorTable& table : Platform::CResourceScripts::Instance().GetWindowResources().m_accelerators)
        bound += table.m_entries;
    // The key names as the Swedish tips spell them. Function keys and letters are not listed,
    // since their codes are worked out below.
    const QHash<QString, int> named = {{u"Vänsterpil"_qs, Qt::Key_Left}, {u"Högerpil"_qs, Qt::Key_Right},
                                       {u"Home"_qs, Qt::Key_Home},       {u"Enter"_qs, Qt::Key_Return},
                                       {u"Delete"_qs, Qt::Key_Delete}};
    // The first branch wants at least one modifier with its plus sign before the key, so a lone
    // capital letter or the word "Home" in a sentence is not taken for a key. Function keys, Enter
    // and Delete also count when they stand alone.
    static const QRegularExpression key(
        QStringLiteral("\\b((?:(?:Ctrl|Alt|Skift)\\+)+(?:F\\d{1,2}|Vänsterpil|Högerpil|Home|[A-Z])|F\\d{1,2}|Enter|Delete)\\b"));
    int found = 0;
    for (const QString& tip : tips) {
        for (auto it = key.globalMatch(tip); it.hasNext();) {
            const QString text = it.next().captured(1);
            QStringList parts = text.split(u'+');
            // Taking the last part off leaves the modifiers: "Ctrl+Skift+F5" gives "F5" here, with
            // "Ctrl" and "Skift" left in parts.
            const QString last = parts.takeLast();
            Platform::CAccelerator wanted;
            wanted.m_bControl = parts.contains(u"Ctrl"_qs);
            wanted.m_bAlt = parts.contains(u"Alt"_qs);
            wanted.m_bShift = parts.contains(u"Skift"_qs);
            // Named keys are looked up first, because "Home" is also longer than one character and
            // would be read as a function key. "F12" gives Key_F1 + 12 - 1, which is Key_F12. For
            // a single capital letter Qt's key code equals the character code.
            if (named.contains(last))
                wanted.m_nKey = named.value(last);
            else if (last.size() > 1)
                wanted.m_nKey = Qt::Key_F1 + last.mid(1).toInt() - 1;
            else
                wanted.m_nKey = last[0].unicode();
            // All three modifiers must agree, the unset ones too, so a binding of Ctrl+F1 does not
            // serve a tip that names F1.
            const bool ok = std::any_of(bound.begin(), bound.end(), [&](const Platform::CAccelerator& a) {
                return a.m_nKey == wanted.m_nKey && a.m_bControl == wanted.m_bControl && a.m_bAlt == wanted.m_bAlt
                       && a.m_bShift == wanted.m_bShift;
            });
            EXPECT_TRUE(ok) << text.toStdString() << " in: " << tip.toStdString();
            ++found;
        }
    }
    EXPECT_GE(found, 20); // the keys above were found at all
}

// Storing the next number does not wrap: index 20, the last, stores 21, and the next opening finds
// 21 out of range and shows 0. Negative and far too large numbers start over in the same way.
TEST_F(TipFixture, EachOpeningShowsTheStoredTipAndStoresTheNext)
{
    const struct {
        int32_t stored;
        int shown;
        int32_t storedAfter;
    } cases[] = {{20, 20, 21}, {21, 0, 1}, {0, 0, 1}, {500, 0, 1}, {-3, 0, 1}, {7, 7, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Set before Create(), which reads the number and moves it on.
        g_nCurrentTipNo = c.stored;
        CTipDialog dialog;
        ASSERT_TRUE(dialog.Create());
        ASSERT_EQ(dialog.GetTips().GetCount(), 21);
        EXPECT_EQ(dialog.GetTipIndex(), c.shown);
        EXPECT_EQ(g_nCurrentTipNo, c.storedAfter);
        const CStaticRichEdit* text = dialog.GetTextCtrl();
        ASSERT_NE(text, nullptr);
        const BlockFormat heading = Block(text, 0);
        // The heading counts from 1, so index 20 reads "21 (21)".
        EXPECT_EQ(heading.text, QStringLiteral("%1 (21)").arg(c.shown + 1));
        EXPECT_EQ(heading.alignment, int(Qt::AlignRight));
        EXPECT_EQ(heading.points, 9);
        EXPECT_FALSE(heading.bold);
        const BlockFormat title = Block(text, 1);
        EXPECT_EQ(title.text, QStringLiteral("Visste du att..."));
        EXPECT_EQ(title.alignment, int(Qt::AlignHCenter));
        EXPECT_EQ(title.points, 11);
        EXPECT_TRUE(title.bold);
        // An empty paragraph parts the title from the tip, which makes the tip paragraph 3 and the
        // total four.
        EXPECT_EQ(Block(text, 2).text, QString());
        const BlockFormat tip = Block(text, 3);
        EXPECT_EQ(tip.text, dialog.GetTips()[c.shown]);
        EXPECT_EQ(tip.alignment, int(Qt::AlignHCenter));
        EXPECT_EQ(tip.points, 9);
        EXPECT_FALSE(tip.bold);
        EXPECT_EQ(text->document()->blockCount(), 4);
    }
}

// From index 20, Next goes to 0 and Previous back to 20, then to 19. The stored number stays at
// the 21 that the opening wrote, since stepping does not touch it.
TEST_F(TipFixture, SteppingWrapsAroundAndLeavesTheStoredNumber)
{
    SetUpIconTheme(); // as the program does at start-up: the tip's icon
    g_nCurrentTipNo = 20;
    CTipDialog dialog;
    ASSERT_TRUE(dialog.Create());
    ASSERT_EQ(g_nCurrentTipNo, 21);
    dialog.SendCommand(ID_TIP_NEXT);
    EXPECT_EQ(dialog.GetTipIndex(), 0);
    EXPECT_EQ(Block(dialog.GetTextCtrl(), 0).text, QStringLiteral("1 (21)"));
    dialog.SendCommand(ID_TIP_PREVIOUS);
    EXPECT_EQ(dialog.GetTipIndex(), 20);
    dialog.SendCommand(ID_TIP_PREVIOUS);
    EXPECT_EQ(dialog.GetTipIndex(), 19);
    EXPECT_EQ(g_nCurrentTipNo, 21);
    // Valid indexes run from 0 to 20, so 21, the count itself, is refused like -1. A refused call
    // leaves the shown tip at 19.
    EXPECT_THROW(dialog.ShowTip(21), CException);
    EXPECT_THROW(dialog.ShowTip(-1), CException);
    EXPECT_EQ(dialog.GetTipIndex(), 19);

    dialog.show();
    EXPECT_FALSE(OvlTest::SavedScreenshot(dialog, QStringLiteral("tip-of-the-day.png")).isEmpty());
}

// The third row unticks the box and leaves by Escape: the setting stays true, so a tick counts
// only once the dialog is closed with the button.
TEST_F(TipFixture, CloseStoresTheStartupChoiceAndEscapeKeepsIt)
{
    const struct {
        bool close; // "Stäng", else Escape
        bool ticked;
        bool stored;
    } cases[] = {{true, false, false}, {true, true, true}, {false, false, true}};
    for (const auto& c : cases) {
        // Set again in each round, because the first row leaves it false and the box is expected
        // to come up ticked.
        g_bShowTip = true;
        CTipDialog dialog;
        ASSERT_TRUE(dialog.Create());
        auto* box = dialog.GetDlgItemAs<QAbstractButton>(int(IDC_TIP_SHOW_AT_STARTUP));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(box->text(), QStringLiteral("&Visa tips vid uppstart"));
        box->setChecked(c.ticked);
        dialog.show();
        if (c.close)
            dialog.SendCommand(Platform::IDOK);
        else
            dialog.reject();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(g_bShowTip, c.stored);
        EXPECT_EQ(IsTipShownAtStartup(), c.stored);
    }
}

// Tries an empty list and then a loader that throws. Both must leave the same empty dialog.
TEST_F(TipFixture, WithoutTipsTheDialogOpensEmptyWithDeadButtons)
{
    for (bool failing : {false, true}) {
        // Starts away from 0 so that the reset to 0 can be seen.
        g_nCurrentTipNo = 4;
        CGivenTipsDialog dialog({});
        dialog.fail = failing;
        ASSERT_TRUE(dialog.Create());
        EXPECT_TRUE(dialog.GetTextCtrl()->GetText().isEmpty());
        EXPECT_EQ(g_nCurrentTipNo, 0);
        Platform::CCmdUI next(ID_TIP_NEXT);
        next.DoUpdate(&dialog, true);
        EXPECT_FALSE(next.IsEnabled());
        // Called directly, past the disabled buttons, so the handlers themselves have to cope with
        // an empty list.
        dialog.OnNextTip();
        dialog.OnPreviousTip();
        EXPECT_TRUE(dialog.GetTextCtrl()->GetText().isEmpty());
        // The check box still shows the setting.
        EXPECT_TRUE(dialog.GetDlgItemAs<QAbstractButton>(int(IDC_TIP_SHOW_AT_STARTUP))->isChecked());
    }
    // Two rounds but one box: having no tips is silent, and only the failed load is reported.
    EXPECT_EQ(boxes, QStringList{QStringLiteral("tips")});

    // With tips present the same class behaves normally: stored number 1 is the second of two
    // tips, shown as "2 (2)".
    CGivenTipsDialog two({QStringLiteral("A"), QStringLiteral("B")});
    g_nCurrentTipNo = 1;
    ASSERT_TRUE(two.Create());
    EXPECT_EQ(Block(two.GetTextCtrl(), 0).text, QStringLiteral("2 (2)"));
    EXPECT_EQ(Block(two.GetTextCtrl(), 3).text, QStringLiteral("B"));
}
