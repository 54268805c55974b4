/*
 * Types, clicks and sets text into a numeric field, a plain-text editor and a date field, then
 * checks what each accepts, what it shows once the focus has left and which value it gives back.
 * Rules that need no focus are tried on a bare control from tables of cases. Where focus matters,
 * a FieldWindow supplies a real window and a second field to move to, and the test stops at once
 * if that window did not become active. The date field parses its text when it paints, so its
 * colour is read after a forced paint.
 */
#include "app/controls/EditControls.h"
#include "foundation/Language.h"
#include "platform/Theme.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Tolvhus::Platform;

namespace {

// A window with the field under test and a second field to take the focus.
template <class T> struct FieldWindow {
    QWidget window;
    // Both fields are children of window and are deleted with it.
    T* field;
    QLineEdit* other;
    // Focus changes reach the fields as events only while the window is active, so the tests
    // assert this before anything else.
    bool m_bActive = false;
    FieldWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        field = new T(&window);
        other = new QLineEdit(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        // Waits before giving the focus, so that the field under test receives it in an active
        // window.
        m_bActive = QTest::qWaitForWindowActive(&window);
        field->setFocus();
    }
};

} // namespace

// Asks whether a key would be taken, judging the text that would result, without typing it. "1000"
// with a 1 at the end would be 10001, above 10000, and is refused.
TEST(NumericEdit, RefusesWhatLeavesTheRange)
{
    const struct {
        int32_t min, max;
        const char* text;
        int selStart, selEnd;
        char16_t key;
        bool accepted;
    } cases[] = {
        {0, 10000, "", 0, 0, u'-', false},          // no minus when the minimum is not negative
        {INT32_MIN, INT32_MAX, "", 0, 0, u'-', true}, // the default range takes it
        {-100, 100, "5", 1, 1, u'-', false},        // a minus only at the start
        {0, 10000, "1000", 4, 4, u'0', true},       // 10000
        {0, 10000, "1000", 4, 4, u'1', false},      // 10001
        {0, 10000, "1000", 0, 4, u'7', true},       // replaces the selection
        {0, 10000, "12", 2, 2, u'x', false},        // no letters
        {0, 10000, "12", 2, 2, u' ', false},
        {10, 100, "50", 2, 2, u'\b', true},         // backspace: "50" up to the caret is in range
        {10, 100, "50", 1, 1, u'\b', false},        // "5" up to the caret is below it
        {0, 10000, "429496729", 9, 9, u'7', false}, // 4294967297 does not wrap round to 1
        {INT32_MIN, INT32_MAX, "214748364", 9, 9, u'8', false}, // 2147483648 is beyond 32 bits
    };
    for (const auto& c : cases) {
        CNumericEdit edit;
        edit.SetRange(c.min, c.max);
        edit.setText(QString::fromUtf8(c.text));
        edit.setSelection(c.selStart, c.selEnd - c.selStart);
        // Equal ends mean a caret with nothing selected, so the caret is placed by itself.
        if (c.selStart == c.selEnd)
            edit.setCursorPosition(c.selStart);
        EXPECT_EQ(edit.AcceptsChar(QChar(c.key)), c.accepted) << c.text << " + " << int(c.key);
    }
}

TEST(NumericEdit, TypingAndLeaving)
{
    FieldWindow<CNumericEdit> w;
    ASSERT_TRUE(w.m_bActive);
    w.field->SetRange(0, 10000);
    // The minus is refused because the minimum is 0, and x because it is no digit. 1, 0, 0 and 0
    // are taken, and the last 1 would make 10001, so "1000" remains.
    QTest::keyClicks(w.field, QStringLiteral("-10x001"));
    EXPECT_EQ(w.field->text(), QStringLiteral("1000"));
    w.field->setText(QStringLiteral("007"));
    w.other->setFocus();
    EXPECT_EQ(w.field->text(), QStringLiteral("7"));

    // setText goes past the key check, so the field can hold anything when it is left. The text is
    // then rewritten as the number it starts with, but not forced into the range: 20000 stays
    // although the maximum is 10000.
    const struct {
        const char* before;
        const char* after;
    } leaving[] = {{"20000", "20000"}, {"", "0"}, {"  42", "42"}, {"-0", "0"}, {"12ab", "12"}};
    for (const auto& c : leaving) {
        // The focus must come back in each round, or there would be nothing to leave.
        w.field->setFocus();
        w.field->setText(QString::fromUtf8(c.before));
        w.other->setFocus();
        EXPECT_EQ(w.field->text(), QString::fromUtf8(c.after)) << c.before;
    }

    // Leading blanks are skipped and reading stops at the first character that is no digit. A
    // negative number reads as 0, and the largest unsigned 32-bit value comes through whole.
    const struct {
        const char* text;
        uint32_t value;
    } values[] = {{" \t42abc", 42}, {"-5", 0}, {"4294967295", 4294967295u}, {"", 0}};
    for (const auto& c : values) {
        w.field->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(w.field->GetValue(), c.value) << c.text;
    }
    // The signed and unsigned forms are separate: -12 keeps its sign, and 4000000000 does not turn
    // negative. Neither is held to the range of 0 to 10000.
    w.field->SetValue(int32_t(-12));
    EXPECT_EQ(w.field->text(), QStringLiteral("-12"));
    w.field->SetValue(uint32_t(4000000000u));
    EXPECT_EQ(w.field->text(), QStringLiteral("4000000000"));
}

TEST(Edit2, SelectionComesBackWithTheFocus)
{
    FieldWindow<CEdit2> w;
    ASSERT_TRUE(w.m_bActive);
    w.field->setPlainText(QStringLiteral("Född i Uppsala, döpt i domkyrkan."));
    // Positions 5 to 9 cover "i Up", the end being the place after the last selected character.
    SetPlainTextSelection(w.field, 5, 9);
    w.other->setFocus();
    EXPECT_EQ(w.field->GetRememberedStart(), 5);
    EXPECT_EQ(w.field->GetRememberedEnd(), 9);
    w.field->setTextCursor(QTextCursor(w.field->document())); // anything may move the caret meanwhile
    // The remembered selection wins over the caret that was moved to the start while the focus was
    // elsewhere.
    w.field->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.field->textCursor().selectionStart(), 5);
    EXPECT_EQ(w.field->textCursor().selectionEnd(), 9);

    QTest::keyClick(w.field, Qt::Key_A, Qt::ControlModifier);
    // The two texts can be compared directly because there is a single paragraph. Qt joins
    // paragraphs with a different character in each of them.
    EXPECT_EQ(w.field->textCursor().selectedText(), w.field->toPlainText());
}

TEST(Edit2, FirstFocusStartsAtTheBeginningOrWhereTheClickWas)
{
    // The numeric field takes the first focus, so the two editors added below have not had it yet.
    FieldWindow<CNumericEdit> w;
    ASSERT_TRUE(w.m_bActive);
    auto* tabbed = new CEdit2(&w.window);
    auto* clicked = new CEdit2(&w.window);
    // The editors are not in the layout and come after the window was shown, so they are placed
    // and shown by hand.
    tabbed->setGeometry(0, 100, 200, 60);
    clicked->setGeometry(0, 170, 200, 60);
    tabbed->show();
    clicked->show();
    tabbed->setPlainText(QStringLiteral("abcdef"));
    clicked->setPlainText(QStringLiteral("abcdef"));
    // -1 marks an editor that has not yet had the focus and so has nothing to restore.
    EXPECT_EQ(tabbed->GetRememberedStart(), -1);
    tabbed->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(tabbed->GetRememberedStart(), 0);
    EXPECT_EQ(tabbed->textCursor().position(), 0);

    // A separate cursor, used to find where position 3 lies. It does not move the editor's own
    // caret.
    QTextCursor c(clicked->document());
    c.setPosition(3);
    const QPoint at = clicked->cursorRect(c).center();
    // cursorRect counts from the viewport, so the click is sent there. The focus it brings must
    // not put the caret back at 0.
    QTest::mouseClick(clicked->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(clicked->hasFocus());
    EXPECT_EQ(clicked->GetRememberedStart(), 3);
    EXPECT_EQ(clicked->textCursor().position(), 3);
}

namespace {

// Gives the colour for the present text. grab() renders the field even when it is not on screen,
// so this also works for an edit without a window.
QColor PaintedColour(CDateEdit* edit)
{
    edit->grab(); // paints, which parses
    return edit->GetTextColour();
}

} // namespace

TEST(DateEdit, TextThatIsNoDateIsDarkRedAndGetDateKeepsTheLastValid)
{
    FieldWindow<CDateEdit> w;
    ASSERT_TRUE(w.m_bActive);
    CDateEdit* e = w.field;
    EXPECT_EQ(PaintedColour(e), SystemColor(COLOR_WINDOWTEXT)); // empty is valid
    EXPECT_TRUE(e->IsValid());
    EXPECT_TRUE(e->GetDate().IsEmpty());

    QTest::keyClicks(e, QStringLiteral("1950-5-12"));
    EXPECT_EQ(PaintedColour(e), SystemColor(COLOR_WINDOWTEXT));
    QTest::keyClicks(e, QStringLiteral("x"));
    EXPECT_EQ(PaintedColour(e), CDateEdit::InvalidColour());
    EXPECT_EQ(CDateEdit::InvalidColour(), QColor(163, 21, 21));
    EXPECT_FALSE(e->IsValid());
    // The last valid text's date, not an empty one.
    const CDate last = e->GetDate();
    EXPECT_EQ(last.GetKind(), 1);
    EXPECT_EQ(last.FormatForInput(CLanguage()), QStringLiteral("1950-05-12"));

    // An invalid text stays as typed when the field is left.
    w.other->setFocus();
    EXPECT_EQ(e->text(), QStringLiteral("1950-5-12x"));

    // A valid one is rewritten in the input format.
    e->setFocus();
    // The caret is still behind the x, so one Backspace brings back the valid text.
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(PaintedColour(e), SystemColor(COLOR_WINDOWTEXT));
    w.other->setFocus();
    EXPECT_EQ(e->text(), QStringLiteral("1950-05-12"));
}

TEST(DateEdit, ExactOnlyRefusesRangesAndApproximateDates)
{
    const struct {
        const char* text;
        bool exactOnly;
        bool valid;
    } cases[] = {
        {"omkring 1950", false, true},         {"omkring 1950", true, false},
        {"från 1950 till 1960", false, true},  {"från 1950 till 1960", true, false},
        {"1950-05-12", true, true},            {"", true, true},
        {"abc", false, false},
    };
    for (const auto& c : cases) {
        CDateEdit e;
        // The same text can be valid or not depending on this flag: "omkring 1950" passes without
        // it and fails with it, while an empty field passes even with it.
        e.SetExactOnly(c.exactOnly);
        e.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(e.IsValid(), c.valid) << c.text << " " << c.exactOnly;
        EXPECT_EQ(PaintedColour(&e), c.valid ? SystemColor(COLOR_WINDOWTEXT) : CDateEdit::InvalidColour()) << c.text;
    }
}

TEST(DateEdit, SetDateAndGreyReadOnlyText)
{
    CDateEdit e;
    CDate d;
    // Parsed from a month with one digit. The field shows the date in its input format, with the
    // month as 05.
    ASSERT_TRUE(d.Parse(QStringLiteral("före 1950-5-12")));
    e.SetDate(d);
    EXPECT_EQ(e.text(), QStringLiteral("före 1950-05-12"));
    EXPECT_EQ(e.GetDate().GetKind(), d.GetKind());
    e.setReadOnly(true);
    e.setText(QStringLiteral("abc"));
    // "abc" is no date and would be dark red in a field that can be edited, but grey for read-only
    // comes first.
    EXPECT_EQ(PaintedColour(&e), SystemColor(COLOR_GRAYTEXT));
}
