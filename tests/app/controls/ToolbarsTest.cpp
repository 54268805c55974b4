/*
 * Checks the toolbar that sits inside a dialog, the property sheet and wizard with fixed Swedish
 * captions, and the note editor. Dialogs and pages take their layout from the test window
 * templates, which are set before Create() builds the controls. A toolbar is made afterwards from
 * three parallel lists and then placed against a control of the dialog. Its buttons get their
 * state from the dialog's command and update handlers, either by an explicit call or when the
 * event loop goes idle.
 */
#include "app/controls/EditControls.h"
#include "app/controls/Toolbars.h"
#include "foundation/Resources.h"
#include "platform/ResourceScript.h"
#include "platform/Theme.h"
#include "tests/common/TestSupport.h"

#include <QAction>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "tests/platform/WindowScripts.h"

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Tolvhus::Platform;

namespace {

const CDialogTemplate& Template(uint32_t id)
{
    return OvlTest::WindowTemplate(id);
}

// Parallel lists: the same index gives a button's normal icon, disabled icon and command, so they
// must have equal length and order.
const QList<uint32_t> kNormal{790, 792, 784}, kDisabled{791, 793, 785}, kCommands{33134, 33136, 33107};

// The three commands cover the three cases: 33134 has a handler and an update handler that follows
// m_bCanMoveUp, 33136 has an empty handler and no update handler, and 33107 has neither. m_nUp
// counts how often the first one really ran.
class CListDialog : public CDialog {
public:
    CListDialog() : CDialog(130)
    {
        SetTemplate(Template(130));
        MapCommand(33134, [this] { ++m_nUp; });
        MapUpdateCommandUI(33134, [this](CCmdUI* ui) { ui->Enable(m_bCanMoveUp); });
        MapCommand(33136, [] {});
        // 33107 has no handler in this dialog.
    }
    CDialogToolbar m_toolbar;
    bool m_bCanMoveUp = true;
    int m_nUp = 0;
};

// The icon metric is shared by the whole process. The destructor sets 32 rather than the value
// found earlier, so scopes should not be nested.
struct MetricScope {
    explicit MetricScope(int metric) { SetSystemIconMetric(metric); }
    ~MetricScope() { SetSystemIconMetric(32); }
};

} // namespace

// Bit 0 of the corner number selects the right edge and bit 1 the bottom edge: 0 is top left, 1
// top right, 2 bottom left and 3 bottom right. With 7, the one value above 3 tried here, the bar
// takes the whole rectangle of its reference.
TEST(DialogToolbar, PlacedAtTheCornersOfItsReference)
{
    const struct {
        bool horizontal;
        int corner;
    } cases[] = {{true, 3}, {true, 0}, {true, 1}, {true, 2}, {false, 0}, {false, 3}, {true, 7}};
    for (const auto& c : cases) {
        CListDialog dlg;
        dlg.Create();
        ASSERT_TRUE(c.horizontal ? dlg.m_toolbar.CreateHorizontal(&dlg, c.corner, kNormal, kDisabled, kCommands)
                                 : dlg.m_toolbar.CreateVertical(&dlg, c.corner, kNormal, kDisabled, kCommands));
        QWidget* reference = dlg.GetDlgItem(1302);
        dlg.m_toolbar.Reposition(reference);
        const QRect ref = reference->geometry();
        const QRect bar = dlg.m_toolbar.geometry();
        const QSize button = dlg.m_toolbar.GetButtonSize();
        if (c.corner > 3) {
            EXPECT_EQ(bar, ref);
            continue;
        }
        EXPECT_EQ(bar.size(), c.horizontal ? QSize(3 * button.width(), button.height())
                                           : QSize(button.width(), 3 * button.height()));
        const bool right = c.corner == 1 || c.corner == 3, bottom = c.corner >= 2;
        // The bar lies inside the reference with its edges flush. QRect's right() and bottom() are
        // the last pixel inside, so they can be compared directly.
        EXPECT_EQ(right ? bar.right() : bar.left(), right ? ref.right() : ref.left()) << c.corner;
        EXPECT_EQ(bottom ? bar.bottom() : bar.top(), bottom ? ref.bottom() : ref.top()) << c.corner;
    }
}

// Images are half the icon metric, and a button adds 7 pixels in width and 6 in height. A metric
// of 40 gives a 20 pixel image and a button of 27 by 26.
TEST(DialogToolbar, ButtonsGrowWithTheIconMetric)
{
    const struct {
        int metric;
        int image;
    } cases[] = {{32, 16}, {40, 20}, {48, 24}, {64, 32}};
    for (const auto& c : cases) {
        // The metric must be set before the toolbar is created, and it stays in force until the
        // dialog has been destroyed, as locals go in reverse order.
        MetricScope scope(c.metric);
        CListDialog dlg;
        dlg.Create();
        ASSERT_TRUE(dlg.m_toolbar.CreateHorizontal(&dlg, 0, kNormal, kDisabled, kCommands));
        EXPECT_EQ(dlg.m_toolbar.GetImageSize(), QSize(c.image, c.image));
        EXPECT_EQ(dlg.m_toolbar.GetButtonSize(), QSize(c.image + 7, c.image + 6));
        EXPECT_EQ(dlg.m_toolbar.GetButton(0)->size(), QSize(c.image + 7, c.image + 6));
    }
}

TEST(DialogToolbar, ListsOfDifferentLengthsMakeNoToolbar)
{
    CListDialog dlg;
    dlg.Create();
    // Three normal icons against two disabled ones: creation fails before any action is added, and
    // Reposition() then leaves the geometry alone. The same object can still be created with
    // proper lists afterwards.
    EXPECT_FALSE(dlg.m_toolbar.CreateVertical(&dlg, 0, kNormal, {791, 793}, kCommands));
    EXPECT_FALSE(dlg.m_toolbar.IsCreated());
    EXPECT_TRUE(dlg.m_toolbar.actions().isEmpty());
    const QRect before = dlg.m_toolbar.geometry();
    dlg.m_toolbar.Reposition(dlg.GetDlgItem(1302));
    EXPECT_EQ(dlg.m_toolbar.geometry(), before);
    // Missing icon resources leave their slots empty.
    ASSERT_TRUE(dlg.m_toolbar.CreateVertical(&dlg, 0, kNormal, kDisabled, kCommands));
    EXPECT_EQ(dlg.m_toolbar.GetNormalImages().size(), 3);
}

TEST(DialogToolbar, TooltipsPerCommand)
{
    CListDialog dlg;
    dlg.Create();
    ASSERT_TRUE(dlg.m_toolbar.CreateVertical(&dlg, 0, kNormal, kDisabled, kCommands));
    dlg.m_toolbar.SetToolTip(33134, QStringLiteral("Flytta upp"));
    // The text is treated as a format: %d becomes the command id and %% a single percent sign. The
    // 100 characters set below come back cut to 79.
    dlg.m_toolbar.SetToolTip(33136, QStringLiteral("Kommando %d (100%%)"));
    dlg.m_toolbar.SetToolTip(33107, QString(100, u'x'));
    const struct {
        uint32_t id;
        bool handled;
        QString text;
    } cases[] = {
        {33134, true, QStringLiteral("Flytta upp")},
        {33136, true, QStringLiteral("Kommando 33136 (100%)")},
        {33107, true, QString(79, u'x')},
        {33057, false, QString()},
    };
    for (const auto& c : cases) {
        // Starts as true so that the unknown command 33057 has to clear it. The last check starts
        // from false, to show that a known command sets it.
        bool handled = true;
        EXPECT_EQ(dlg.m_toolbar.GetToolTipText(c.id, handled), c.text) << c.id;
        EXPECT_EQ(handled, c.handled) << c.id;
    }
    // A second text for the same command replaces the first.
    dlg.m_toolbar.SetToolTip(33134, QStringLiteral("Flytta upp igen"));
    bool handled = false;
    EXPECT_EQ(dlg.m_toolbar.GetToolTipText(33134, handled), QStringLiteral("Flytta upp igen"));
}

TEST(DialogToolbar, ButtonsFollowTheDialogsUpdateHandlers)
{
    CListDialog dlg;
    dlg.Create();
    ASSERT_TRUE(dlg.m_toolbar.CreateVertical(&dlg, 0, kNormal, kDisabled, kCommands));
    dlg.m_toolbar.Reposition(dlg.GetDlgItem(1302));
    dlg.show();
    // The click further down needs a window that is actually on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto* up = dlg.m_toolbar.GetButton(0);
    auto* remove = dlg.m_toolbar.GetButton(2);

    dlg.m_toolbar.OnIdleUpdateCmdUI(true);
    EXPECT_TRUE(up->isEnabled());
    EXPECT_FALSE(remove->isEnabled()); // no handler
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(dlg.m_nUp, 1);

    // The dialog asks for idle updates: its loop going idle refreshes the buttons.
    dlg.SetKickIdle(true);
    dlg.m_bCanMoveUp = false;
    // The loop runs for 20 ms so that it becomes idle at least once; the refresh happens then,
    // with no call to OnIdleUpdateCmdUI() from the test.
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(up->isEnabled());
    // A stale button is refused all the same.
    dlg.m_bCanMoveUp = true;
    // Makes the button look enabled while the flag, cleared next, forbids the command. The trigger
    // must then ask the update handler again and run nothing, so the count stays at 1.
    up->setEnabled(true);
    dlg.m_bCanMoveUp = false;
    dlg.Commands().Action(33134)->trigger();
    EXPECT_EQ(dlg.m_nUp, 1);
}

namespace {

class CPlainPage : public CPropertyPage {
public:
    explicit CPlainPage(uint32_t id) : CPropertyPage(id) { SetTemplate(Template(id)); }
};

} // namespace

TEST(SimpleSheets, SwedishButtonsWhateverTheSystemLanguage)
{
    // Qt's own captions stay English here, whatever the system's language:
    // the test installs no catalogs.
    ASSERT_EQ(CPropertySheet::SystemButtonText(IDCANCEL), QStringLiteral("Cancel"));

    // Declared before the sheet, so the page is destroyed after the sheet that was given its
    // address.
    CPlainPage page(110);
    CSimplePropertySheet sheet(QStringLiteral("Inställningar"), 829);
    sheet.SetHelpButton(true);
    sheet.SetOkDisabled();
    sheet.AddPage(&page);
    sheet.Create();
    // A simple sheet has no Apply button, and GetDlgItem() answers null for it.
    EXPECT_EQ(sheet.GetDlgItem(ID_APPLY_NOW), nullptr);
    EXPECT_EQ(sheet.GetDlgItemAs<QPushButton>(IDCANCEL)->text(), QStringLiteral("Avbryt"));
    EXPECT_EQ(sheet.GetDlgItemAs<QPushButton>(IDHELP)->text(), QStringLiteral("Hjälp"));
    EXPECT_FALSE(sheet.GetDlgItem(IDOK)->isEnabled());

    CPlainPage first(110), second(111);
    CSimpleWizard wizard(QStringLiteral("Exportera"));
    // Wizard mode and the pages are set before Create(), which builds the buttons examined below.
    wizard.SetWizardMode();
    wizard.AddPage(&first);
    wizard.AddPage(&second);
    wizard.Create();
    EXPECT_EQ(wizard.GetDlgItemAs<QPushButton>(ID_WIZBACK)->text(), QStringLiteral("< Föreg"));
    EXPECT_EQ(wizard.GetDlgItemAs<QPushButton>(ID_WIZNEXT)->text(), QStringLiteral("Nästa >"));
    EXPECT_EQ(wizard.GetDlgItemAs<QPushButton>(IDCANCEL)->text(), QStringLiteral("Avbryt"));
    EXPECT_EQ(wizard.GetDlgItemAs<QPushButton>(IDHELP)->text(), QStringLiteral("Hjälp"));
    EXPECT_EQ(wizard.GetDlgItemAs<QPushButton>(ID_WIZFINISH)->text(), QStringLiteral("Slutför"));
}

// The editor remembers its selection when it loses the focus and puts it back when the focus
// returns, even if the cursor was moved in between.
TEST(SimpleNoteEdit, KeepsItsSelectionAndColours)
{
    QWidget window;
    auto* note = new CSimpleNoteEdit(&window);
    auto* other = new QLineEdit(&window);
    note->setGeometry(0, 0, 200, 100);
    other->setGeometry(0, 110, 200, 24);
    window.show();
    window.activateWindow();
    // Focus changes only take effect in the active window, so the test can't go on without it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(note->GetRememberedStart(), 0);
    note->setPlainText(QStringLiteral("Anteckning om gården i Lund."));
    note->setFocus();
    SetPlainTextSelection(note, 5, 9);
    other->setFocus();
    // Puts a cursor without selection at the start while the other field has the focus. Positions
    // 5 to 9 can then only come from the remembered selection.
    note->setTextCursor(QTextCursor(note->document()));
    note->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(note->textCursor().selectionStart(), 5);
    EXPECT_EQ(note->textCursor().selectionEnd(), 9);

    QTest::keyClick(note, Qt::Key_A, Qt::ControlModifier);
    // selectedText() marks paragraph ends with U+2029, so this comparison holds only because the
    // note is a single paragraph.
    EXPECT_EQ(note->textCursor().selectedText(), note->toPlainText());

    // A new background colour shows at the next paint; the text keeps its colour.
    const QColor yellow(255, 255, 200);
    note->SetBackgroundColor(yellow);
    // grab() forces a paint. The pixel is taken 5 in from the bottom right corner, where this
    // short text doesn't reach.
    const QImage img = note->viewport()->grab().toImage();
    EXPECT_EQ(QColor(img.pixel(img.width() - 5, img.height() - 5)), yellow);
    EXPECT_EQ(note->palette().color(QPalette::Text), SystemColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(note->GetTextColor(), SystemColor(COLOR_WINDOWTEXT));
}

TEST(SimpleNoteEdit, NoteTextRoundTrip)
{
    CSimpleNoteEdit edit;
    // On the way into the note the tab becomes a space, LF becomes CR LF and the two trailing line
    // breaks are dropped. The editor's text goes into text 0, and text 1 stays empty.
    edit.setPlainText(QStringLiteral("rad ett\tmed tab\nrad två\n\n"));
    const CNote note = edit.GetNote();
    EXPECT_EQ(note.GetText(0), QStringLiteral("rad ett med tab\r\nrad två"));
    EXPECT_EQ(note.GetText(1), QString());

    CNote other;
    other.SetText(0, QStringLiteral("a\r\nb"));
    // Only text 0 is shown; text 1 must not appear in the editor.
    other.SetText(1, QStringLiteral("hemligt"));
    edit.SetNote(other);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("a\nb"));
}
