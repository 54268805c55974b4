// Edits that a template marks digits only (ES_NUMBER): what the user types,
// pastes, drops or composes, and what the program writes into them.
#include "platform/DataExchange.h"
#include "platform/DigitsOnly.h"
#include "platform/MessageBoxService.h"
#include "platform/ResourceScript.h"
#include "platform/Window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Tolvhus::Platform;

namespace {

// A field marked digits only, a plain field, and a button whose style has
// the same bit as ES_NUMBER (BS_MULTILINE).
const CDialogTemplate& FieldsTemplate()
{
    // Parsed once, on the first call, and kept until the program ends, because the function
    // returns a reference to a template inside it.
    static const CResourceScripts scripts = [] {
        CResourceScripts s;
        s.ParseScript(QStringLiteral("digits"), QStringLiteral(R"(
DIALOG 901, 0, 0, 200, 100
STYLE DS_CONTROL | WS_CHILD
FONT 8, "MS Shell Dlg 2"
BEGIN
    EDITTEXT 40, 7, 7, 50, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP
    EDITTEXT 41, 7, 25, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP
    CONTROL "Knapp", 42, "Button", BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP, 7, 43, 50, 14
END
)"));
        // EXPECT is needed here: ASSERT returns without a value, which does not compile in a
        // lambda that returns the scripts.
        EXPECT_TRUE(s.GetErrors().isEmpty()) << s.GetErrors().join(u'\n').toStdString();
        return s;
    }();
    // If dialog 901 is not found, the empty template builds no edits, and the ASSERT in SetUp
    // reports it instead of a null pointer being followed.
    static const CDialogTemplate none;
    const CDialogTemplate* t = scripts.FindDialog(901);
    return t ? *t : none;
}

// GoogleTest makes a new fixture for every test, so each one starts with newly built controls. The
// clipboard, however, belongs to the whole application and is cleared before and after.
class DigitsOnly : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildDialogControls(FieldsTemplate(), &window, {});
        digits = GetDlgItemAs<QLineEdit>(&window, 40);
        plain = GetDlgItemAs<QLineEdit>(&window, 41);
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers without checking them.
        ASSERT_TRUE(digits && plain);
        window.show();
        QApplication::clipboard()->clear();
    }
    void TearDown() override { QApplication::clipboard()->clear(); }

    // The edit's text after `act`, which starts from `start` with the
    // caret at the end.
    static QString After(QLineEdit* edit, const QString& start, const std::function<void(QLineEdit*)>& act)
    {
        // The start text is set by the program, which the digits-only rule does not touch, so it
        // may hold anything, "-5" for example.
        edit->setText(start);
        edit->setFocus();
        edit->end(false);
        act(edit);
        return edit->text();
    }

    // The window owns the built controls; the two pointers below are only borrowed from it and
    // stay valid as long as the fixture.
    QWidget window;
    QLineEdit* digits = nullptr;
    QLineEdit* plain = nullptr;
};

} // namespace

TEST_F(DigitsOnly, OnlyTheEditsThatTheTemplateMarksTakeOnlyDigits)
{
    EXPECT_TRUE(IsDigitsOnly(digits));
    EXPECT_FALSE(IsDigitsOnly(plain));
    EXPECT_FALSE(IsDigitsOnly(GetDlgItem(&window, 42))) << "a button with the same style bit";
    EXPECT_TRUE(GetDlgItemAs<QPushButton>(&window, 42) != nullptr);

    // Every one-line edit of every dialog of the program that its template
    // marks so, and no other.
    const auto& dialogs = CResourceScripts::Instance().GetWindowResources().m_dialogs;
    // Without this, an empty set of dialogs would let the loop pass without checking one edit.
    ASSERT_FALSE(dialogs.isEmpty());
    int marked = 0;
    for (auto it = dialogs.constBegin(); it != dialogs.constEnd(); ++it) {
        QWidget built;
        BuildDialogControls(it.value(), &built, {});
        for (const CDialogItem& item : it.value().m_items) {
            // Window class names ignore case in Windows. Items with an id of 0 or less, such as
            // -1, are skipped because the lookup below needs an id of their own.
            if (item.m_class.compare(QLatin1String("Edit"), Qt::CaseInsensitive) != 0 || item.m_nID <= 0)
                continue;
            // The lookup gives null for an edit that was not built as a QLineEdit; such edits are
            // outside this check.
            auto* edit = GetDlgItemAs<QLineEdit>(&built, item.m_nID);
            if (!edit)
                continue;
            const bool number = item.m_nStyle & Style::ES_NUMBER;
            marked += number ? 1 : 0;
            EXPECT_EQ(IsDigitsOnly(edit), number) << "dialog " << it.key() << " edit " << item.m_nID;
        }
    }
    // Guards the loop itself: if the style bit were lost in parsing, both sides of the comparison
    // above would be false for every edit and still agree.
    EXPECT_GT(marked, 40) << "the report margins, limits, generations, widths";
}

TEST_F(DigitsOnly, TypedCharactersOtherThanDigitsAreRefused)
{
    struct Case {
        const char* what;
        QString start;
        std::function<void(QLineEdit*)> act;
        QString digitsText; // what the digits-only edit holds after it
        QString plainText;  // and what a plain edit holds
    };
    // The text is captured by value because the returned function runs long after this call's
    // parameter is gone.
    const auto type = [](const QString& text) { return [text](QLineEdit* e) { QTest::keyClicks(e, text); }; };
    // Characters that no key of QTest types, as a keyboard layout gives them.
    const auto typeRaw = [](const QString& text) {
        return [text](QLineEdit* e) {
            for (QChar c : text) {
                // Key code 0 with only a text attached, so the edit can judge the press by its
                // character alone.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(e, &press);
            }
        };
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [k, m](QLineEdit* e) { QTest::keyClick(e, k, m); };
    };
    // Typing is judged character by character: "2abc7" loses its letters but keeps both digits.
    // The Arabic-Indic digit in the third case is a digit to Unicode, yet it is refused, so only 0
    // to 9 count. The editing keys must work the same in both edits.
    const Case cases[] = {
        {"letters between digits", QString(), type(u"2abc7"_qs), u"27"_qs, u"2abc7"_qs},
        {"a sign, a blank, a point", QString(), type(u"-1 2.5+"_qs), u"125"_qs, u"-1 2.5+"_qs},
        {"a letter outside ASCII", u"1"_qs, typeRaw(u"é٣"_qs), u"1"_qs, u"1é٣"_qs},
        {"Backspace", u"123"_qs, key(Qt::Key_Backspace), u"12"_qs, u"12"_qs},
        {"Home then a digit", u"23"_qs, [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_Home);
             QTest::keyClicks(e, u"1"_qs);
         },
         u"123"_qs, u"123"_qs},
        {"Ctrl+A then a digit replaces all", u"1234"_qs, [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(e, u"9"_qs);
         },
         u"9"_qs, u"9"_qs},
        {"a digit of the keypad", u"1"_qs, key(Qt::Key_5, Qt::KeypadModifier), u"15"_qs, u"15"_qs},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(After(digits, c.start, c.act), c.digitsText) << c.what;
        // The plain edit is the control: it shows that the keys really arrived, so a missing
        // character in the other edit was refused and not lost.
        EXPECT_EQ(After(plain, c.start, c.act), c.plainText) << c.what;
    }
}

TEST_F(DigitsOnly, APasteOfAnythingButDigitsIsRefused)
{
    const auto pasteKeys = [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier); };
    const auto pasteMenu = [](QLineEdit* e) {
        // The edit's own menu, and its Paste.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), e->mapToGlobal(QPoint(2, 2)));
        // The edit opens its menu without waiting for a choice, so the call returns and the menu
        // can be found as the active popup.
        QApplication::sendEvent(e, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // Its Paste item, whatever language the menu speaks: the item that
        // Ctrl+V names.
        const QString keys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().endsWith(u'\t' + keys))
                paste = action;
        // An ASSERT in here leaves only this lambda; After still goes on to compare the text.
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        // Closed so that the next round finds its own menu as the active popup.
        menu->close();
    };
    struct Case {
        QString clipboard;
        bool taken;
    };
    // Unlike typing, a paste is taken or refused as a whole: "456" turns "12" into "12456", while
    // "4a" leaves "12" and does not add the 4.
    for (const Case& c : {Case{u"456"_qs, true}, Case{u"4a"_qs, false}, Case{u" 45"_qs, false}, Case{u"-4"_qs, false},
                          Case{u"4\n5"_qs, false}}) {
        for (const auto& paste : {std::function<void(QLineEdit*)>(pasteKeys), std::function<void(QLineEdit*)>(pasteMenu)}) {
            SCOPED_TRACE(c.clipboard.toStdString());
            QApplication::clipboard()->setText(c.clipboard);
            EXPECT_EQ(After(digits, u"12"_qs, paste), c.taken ? u"12"_qs + c.clipboard : u"12"_qs);
            // Only a change is asked for, not an exact text, which is enough to prove that the
            // paste reached the edit.
            EXPECT_NE(After(plain, u"12"_qs, paste), u"12"_qs) << "a plain edit takes it";
        }
    }
}

TEST_F(DigitsOnly, ADropOrAComposedTextOfAnythingButDigitsIsRefused)
{
    for (const QString& text : {u"78"_qs, u"7b"_qs}) {
        SCOPED_TRACE(text.toStdString());
        const bool taken = text == u"78"_qs;
        // The drag and drop events only point to this data, so it has to outlive both of them.
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(digits, &enter);
        // The refusal already shows when the drag enters, before anything is dropped; the drop is
        // then sent regardless and must be refused by itself.
        EXPECT_EQ(enter.isAccepted(), taken);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        digits->setText(u"1"_qs);
        QApplication::sendEvent(digits, &drop);
        EXPECT_EQ(drop.isAccepted(), taken);
        // The drop goes in at the point (2, 2), not at the caret, so the test asks only whether
        // the text is there and not where.
        EXPECT_EQ(digits->text().contains(text), taken) << digits->text().toStdString();

        digits->setText(u"1"_qs);
        digits->end(false);
        QInputMethodEvent composed;
        composed.setCommitString(text);
        QApplication::sendEvent(digits, &composed);
        // Committed text goes in at the caret, which stands at the end, so here the result is
        // exact: "178" for "78", and still "1" for "7b".
        EXPECT_EQ(digits->text(), taken ? u"1"_qs + text : u"1"_qs);
    }
}

TEST_F(DigitsOnly, WhatTheProgramWritesIsNeverRefused)
{
    // A value of a signed member, as the data exchange writes it, and texts
    // set directly: the edit shows them, and the user's digits go on them.
    QStringList boxes;
    // Answers a message box at once by clicking its first button, so that an unexpected one is
    // recorded instead of holding up the test.
    CMessageBoxService::SetResponder([&](QMessageBox& box) {
        boxes << box.text();
        box.buttons().front()->click();
    });
    int32_t value = -5;
    // With false the exchange writes the member into the edit; with true, further down, it reads
    // the edit back into the member.
    ASSERT_TRUE(RunDataExchange(&window, false, [&](CDataExchange* dx) { DDX_Text(dx, 40, value); }));
    EXPECT_EQ(digits->text(), u"-5"_qs);
    // Only the new characters are judged, not the resulting text: the 3 is added behind the
    // existing sign and the x is dropped.
    EXPECT_EQ(After(digits, digits->text(), [](QLineEdit* e) { QTest::keyClicks(e, u"3x"_qs); }), u"-53"_qs);
    ASSERT_TRUE(RunDataExchange(&window, true, [&](CDataExchange* dx) { DDX_Text(dx, 40, value); }));
    EXPECT_EQ(value, -53);
    for (const QString& text : {QString(), u"tio"_qs, u" 7 "_qs}) {
        digits->setText(text);
        EXPECT_EQ(digits->text(), text);
    }
    digits->clear();
    // QLineEdit::insert checks its result against a validator if one is set, so a digits-only
    // validator on the edit would fail here. The rule has to act on the user's input instead.
    digits->insert(u"1a"_qs);
    EXPECT_EQ(digits->text(), u"1a"_qs) << "the program's own insert";
    // The responder refers to the local list of boxes, so it must be removed before that list goes
    // away.
    CMessageBoxService::SetResponder(nullptr);
    // An empty list shows that reading "-53" back raised no complaint to the user.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}
