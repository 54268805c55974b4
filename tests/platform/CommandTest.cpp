#include "platform/Command.h"
#include "tests/platform/WindowScripts.h"

#include <QAction>
#include <QEventLoop>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Tolvhus::Platform;

namespace {

// A frame with a view, a document and an application, each recording what it ran.
struct RouteFixture {
    CCmdTarget view, document, application;
    CFrameCommandRoute frame;
    QStringList log;
    bool hasFather = false; // the document's enabling rule for 32835

    RouteFixture()
    {
        frame.SetActiveView(&view);
        frame.SetDocument(&document);
        frame.SetApplication(&application);
        view.MapCommand(32820, [this] { log << QStringLiteral("view 32820"); });
        document.MapCommand(32820, [this] { log << QStringLiteral("document 32820"); });
        document.MapCommand(32835, [this] { log << QStringLiteral("document 32835"); });
        document.MapUpdateCommandUI(32835, [this](CCmdUI* ui) { ui->Enable(!hasFather); });
        document.MapCommand(32836, [this] { log << QStringLiteral("document 32836"); });
        frame.MapCommand(32810, [this] { log << QStringLiteral("frame 32810"); });
        application.MapCommand(32810, [this] { log << QStringLiteral("application 32810"); });
        application.MapCommand(57664, [this] { log << QStringLiteral("application 57664"); });
        application.MapCommandRange(32850, 32859, [this](uint32_t id) { log << QStringLiteral("history %1").arg(id); });
    }
};

} // namespace

TEST(Commands, RouteRunsViewDocumentFrameApplication)
{
    RouteFixture f;
    const struct {
        uint32_t id;
        const char* ranBy;
    } cases[] = {
        {32820, "view 32820"},        // the view comes before the document
        {32835, "document 32835"},
        {32810, "frame 32810"},       // the frame comes before the application
        {57664, "application 57664"},
        {32853, "history 32853"},     // ranges
    };
    for (const auto& c : cases) {
        f.log.clear();
        EXPECT_TRUE(ExecuteCommand(&f.frame, c.id)) << c.id;
        EXPECT_EQ(f.log, QStringList{QString::fromLatin1(c.ranBy)}) << c.id;
    }
    f.log.clear();
    EXPECT_FALSE(ExecuteCommand(&f.frame, 40000));
    f.frame.SetActiveView(nullptr);
    EXPECT_TRUE(ExecuteCommand(&f.frame, 32820));
    EXPECT_EQ(f.log, QStringList{QStringLiteral("document 32820")});
}

TEST(Commands, UpdateStateWithAndWithoutHandlers)
{
    RouteFixture f;
    f.hasFather = true;
    const struct {
        uint32_t id;
        bool disableIfNoHandler;
        bool enabled;
    } cases[] = {
        {32835, true, false},  // the update handler disables
        {32836, true, true},   // a handler without update handler: enabled
        {40000, true, false},  // nobody handles it
        {40000, false, true},  // ... but the caller keeps such commands
    };
    for (const auto& c : cases) {
        CCmdUI ui(c.id);
        ui.DoUpdate(&f.frame, c.disableIfNoHandler);
        EXPECT_EQ(ui.IsEnabled(), c.enabled) << c.id << " " << c.disableIfNoHandler;
    }
}

TEST(Commands, DisabledCommandIsRefusedFromMenuKeyAndToolbar)
{
    RouteFixture f;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QMenuBar(&window);
    auto* toolbar = new QToolBar(&window);
    auto* edit = new QLineEdit(&window);
    layout->addWidget(bar);
    layout->addWidget(toolbar);
    layout->addWidget(edit);
    CCommandActions actions(&window, &f.frame);
    actions.FillMenuBar(bar, *OvlTest::WindowScripts().FindMenu(120));
    actions.AddAccelerators(*OvlTest::WindowScripts().FindAccelerators(121));
    toolbar->addAction(actions.Action(32835));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The menu item carries the script's text; Qt shows the part after the tab as the key.
    EXPECT_EQ(actions.Action(32835)->text(), QStringLiteral("&Far...\tF"));

    // Enabled: all three ways run the command.
    actions.UpdateAll();
    actions.Action(32835)->trigger();
    QTest::keyClick(edit, Qt::Key_F);
    auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(actions.Action(32835)));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(f.log.count(QStringLiteral("document 32835")), 3);
    EXPECT_EQ(edit->text(), QString()); // the key went to the command, not the field

    // Now the rule disables it, but no refresh has happened yet: the action is
    // still enabled, and the command is refused all the same.
    f.hasFather = true;
    f.log.clear();
    ASSERT_TRUE(actions.Action(32835)->isEnabled());
    actions.Action(32835)->trigger();
    EXPECT_TRUE(f.log.isEmpty());
    // Running it refreshed the action; the key is still used up.
    EXPECT_FALSE(actions.Action(32835)->isEnabled());
    QTest::keyClick(edit, Qt::Key_F);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(f.log.isEmpty());
    EXPECT_EQ(edit->text(), QString());

    // Keys that are no accelerator reach the field.
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(edit->text(), QStringLiteral("x"));
    // Modifiers must match: Alt+Right is the history command, Right alone is not.
    f.log.clear();
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_TRUE(f.log.isEmpty());
}

TEST(Commands, StatesRefreshWhenTheLoopGoesIdleAndBeforeAMenuOpens)
{
    RouteFixture f;
    int checked = 1;
    QString text = QStringLiteral("Gör till &huvudperson");
    f.document.MapUpdateCommandUI(32836, [&](CCmdUI* ui) {
        ui->SetCheck(checked);
        ui->SetText(text);
    });
    QWidget window;
    auto* bar = new QMenuBar(&window);
    CCommandActions actions(&window, &f.frame);
    actions.FillMenuBar(bar, *OvlTest::WindowScripts().FindMenu(120));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QAction* father = actions.Action(32835);
    QAction* mother = actions.Action(32836);
    QAction* help = actions.Action(57667); // nobody handles help here

    // Without idle updates nothing changes by itself.
    f.hasFather = true;
    auto runIdle = [] {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    };
    runIdle();
    EXPECT_TRUE(father->isEnabled());

    actions.SetIdleUpdate(true);
    runIdle();
    EXPECT_FALSE(father->isEnabled());
    EXPECT_TRUE(mother->isChecked());
    EXPECT_EQ(mother->text(), QStringLiteral("Gör till &huvudperson"));
    EXPECT_FALSE(help->isEnabled());

    f.hasFather = false;
    checked = 0;
    text = QStringLiteral("Gör till inte längre &huvudperson");
    runIdle();
    EXPECT_TRUE(father->isEnabled());
    EXPECT_FALSE(mother->isChecked());
    EXPECT_EQ(mother->text(), text);

    // Opening a menu refreshes its items even without idle updates.
    actions.SetIdleUpdate(false);
    f.hasFather = true;
    QMenu* person = bar->actions().at(0)->menu();
    ASSERT_NE(person, nullptr);
    EXPECT_TRUE(father->isEnabled());
    emit person->aboutToShow();
    EXPECT_FALSE(father->isEnabled());
}

TEST(Commands, APartsKeysHoldWhereverInItTheFocusIsAndComeBeforeTheWindowsKeys)
{
    RouteFixture f;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* pane = new QWidget(&window);
    auto* paneLayout = new QVBoxLayout(pane);
    auto* inner = new QWidget(pane);
    auto* innerLayout = new QVBoxLayout(inner);
    auto* field = new QLineEdit(inner);
    innerLayout->addWidget(field);
    paneLayout->addWidget(inner);
    auto* other = new QLineEdit(&window);
    layout->addWidget(pane);
    layout->addWidget(other);
    CCommandActions actions(&window, &f.frame);
    actions.AddAccelerators(*OvlTest::WindowScripts().FindAccelerators(121)); // F: 32835
    const auto part = [&f](const char* name, std::initializer_list<Qt::Key> keys) {
        return [&f, name, keys = QList<Qt::Key>(keys)](int key, Qt::KeyboardModifiers modifiers) {
            if (modifiers != Qt::NoModifier || !keys.contains(Qt::Key(key)))
                return false;
            f.log << QStringLiteral("%1 %2").arg(QString::fromLatin1(name), QKeySequence(key).toString());
            return true;
        };
    };
    SetKeyScope(pane, part("pane", {Qt::Key_F, Qt::Key_Q}));
    SetKeyScope(inner, part("inner", {Qt::Key_Q}));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const struct {
        const char* where;
        QWidget* focus;
        Qt::Key key;
        const char* ran; // empty: the key reached the focus
    } cases[] = {
        {"field", field, Qt::Key_Q, "inner Q"},  // the innermost part first
        {"field", field, Qt::Key_F, "pane F"},   // the parts before the window's table
        {"inner", inner, Qt::Key_Q, "inner Q"},  // on the part itself
        {"pane", pane, Qt::Key_Q, "pane Q"},
        {"pane", pane, Qt::Key_F, "pane F"},
        {"other", other, Qt::Key_F, "document 32835"}, // outside the parts: the window's table
        {"other", other, Qt::Key_Q, ""},
        {"field", field, Qt::Key_X, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " " + QKeySequence(c.key).toString().toStdString());
        f.log.clear();
        auto* edit = qobject_cast<QLineEdit*>(c.focus);
        if (edit)
            edit->clear();
        QTest::keyClick(c.focus, c.key);
        EXPECT_EQ(f.log, *c.ran ? QStringList{QString::fromLatin1(c.ran)} : QStringList());
        if (edit)
            EXPECT_EQ(edit->text().isEmpty(), *c.ran != 0);
    }

    // A part that goes takes its keys along; an empty translator removes them.
    delete inner;
    f.log.clear();
    QTest::keyClick(pane, Qt::Key_Q);
    EXPECT_EQ(f.log, QStringList{QStringLiteral("pane Q")});
    SetKeyScope(pane, {});
    f.log.clear();
    QTest::keyClick(pane, Qt::Key_F);
    QTest::keyClick(pane, Qt::Key_Q);
    EXPECT_EQ(f.log, QStringList{QStringLiteral("document 32835")});
}

// An entry that gives a character matches that character's key however it
// was typed (with Shift or without, on the keypad or not), Ctrl and Alt as the
// entry says; a VIRTKEY entry matches its key with exactly its states.
TEST(Commands, AKeyMatchesACharacterEntryWhateverShiftAndAVirtualKeyEntryExactly)
{
    CResourceScripts s;
    s.ParseScript(QStringLiteral("keys.rc"), QStringLiteral("ACCELERATORS 1\n"
                                                            "BEGIN\n"
                                                            "    \"+\", 1\n"
                                                            "    \"-\", 2, CONTROL\n"
                                                            "    \"*\", 3, ALT\n"
                                                            "    VK_F5, 4, VIRTKEY\n"
                                                            "    VK_F5, 5, VIRTKEY, SHIFT\n"
                                                            "    \"X\", 6, VIRTKEY, CONTROL, SHIFT\n"
                                                            "    \"X\", 7, VIRTKEY, CONTROL\n"
                                                            "    VK_F6, 8, VIRTKEY, SHIFT\n"
                                                            "END\n"));
    ASSERT_TRUE(s.GetErrors().isEmpty()) << s.GetErrors().join(QLatin1Char('\n')).toStdString();
    const CAcceleratorTable* table = s.FindAccelerators(1);
    ASSERT_NE(table, nullptr);
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                                alt = Qt::AltModifier, keypad = Qt::KeypadModifier;
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        uint32_t command; // 0: none
    } cases[] = {
        {Qt::Key_Plus, none, 1},
        {Qt::Key_Plus, shift, 1},
        {Qt::Key_Plus, keypad, 1},
        {Qt::Key_Plus, shift | keypad, 1},
        {Qt::Key_Plus, ctrl, 0},
        {Qt::Key_Plus, alt | shift, 0},
        {Qt::Key_Minus, ctrl, 2},
        {Qt::Key_Minus, ctrl | shift, 2},
        {Qt::Key_Minus, ctrl | keypad, 2},
        {Qt::Key_Minus, none, 0},
        {Qt::Key_Minus, shift, 0},
        {Qt::Key_Asterisk, alt | shift, 3},
        {Qt::Key_Asterisk, ctrl | alt, 0},
        {Qt::Key_F5, none, 4},
        {Qt::Key_F5, shift, 5},
        {Qt::Key_F5, ctrl, 0},
        {Qt::Key_X, ctrl | shift, 6},
        {Qt::Key_X, ctrl, 7},
        {Qt::Key_X, none, 0},
        {Qt::Key_X, shift, 0},
        {Qt::Key_F6, shift, 8},
        {Qt::Key_F6, none, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.modifiers | c.key).toString().toStdString());
        EXPECT_EQ(FindAccelerator(table->m_entries, c.key, c.modifiers), c.command);
    }
}
