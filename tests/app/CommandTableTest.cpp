// The command table: a command is enabled only with a handler, its rule and
// the handler's own condition; the rule is asked once per command however
// it arrives; a failing handler reaches the user once, as a message.
#include "app/CommandTable.h"
#include "foundation/Exception.h"
#include "foundation/Worker.h"
#include "platform/Command.h"
#include "tests/app/AppTestSupport.h"

#include <new>
#include <stdexcept>

using namespace Tolvhus;
using namespace AppTest;

namespace {

// Ids no resource uses.
constexpr uint32_t kFirst = 61001;
constexpr uint32_t kSecond = 61002;

class CommandTable : public ::testing::Test {
protected:
    void SetUp() override { Platform::SetMainWindow(&owner); } // the owner of the messages
    void TearDown() override
    {
        Platform::SetMainWindow(nullptr);
        table.UnregisterAll(this);
        table.SetRule(kFirst, {});
        table.SetRule(kSecond, {});
        g_bJobRunning = false;
    }
    void Add(uint32_t id, std::function<void()> run, CCommandTable::Rule available = {})
    {
        table.Register(id, std::move(run), std::move(available), {}, this);
    }
    bool Enabled(Platform::CCmdTarget* target, uint32_t id)
    {
        Platform::CCmdUI ui(id);
        ui.DoUpdate(target, true);
        return ui.IsEnabled();
    }

    CCommandTable& table = GetCommandTable();
    QWidget owner;
};

} // namespace

TEST_F(CommandTable, EnabledOnlyWithHandlerRuleConditionAndNoJob)
{
    bool rule = true;
    bool condition = true;
    int runs = 0;
    // A rule alone: the command is known and refused.
    table.SetRule(kFirst, [&] { return rule; });
    EXPECT_FALSE(Enabled(&table, kFirst));
    EXPECT_FALSE(Platform::ExecuteCommand(&table, kFirst));
    EXPECT_TRUE(table.OnCmdMsg(kFirst, Platform::CN_COMMAND, nullptr)) << "a known command is used up";

    Add(kFirst, [&] { ++runs; }, [&] { return condition; });
    struct Case {
        const char* state;
        bool rule, condition, job, enabled;
    };
    const Case cases[] = {
        {"all hold", true, true, false, true},
        {"the rule says no", false, true, false, false},
        {"the handler's condition says no", true, false, false, false},
        {"a job runs", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        rule = c.rule;
        condition = c.condition;
        g_bJobRunning = c.job;
        runs = 0;
        EXPECT_EQ(Enabled(&table, kFirst), c.enabled);
        EXPECT_EQ(table.IsEnabled(kFirst), c.enabled);
        // Every way in: the route's execution, a direct command, Execute.
        EXPECT_EQ(Platform::ExecuteCommand(&table, kFirst), c.enabled);
        table.OnCmdMsg(kFirst, Platform::CN_COMMAND, nullptr);
        EXPECT_EQ(table.Execute(kFirst), c.enabled);
        EXPECT_EQ(runs, c.enabled ? 3 : 0);
    }
    g_bJobRunning = false;

    // Unregistered again, and a command nobody registered: disabled.
    table.Unregister(kFirst, this);
    table.SetRule(kFirst, {});
    EXPECT_FALSE(table.OnCmdMsg(kFirst, Platform::CN_UPDATE_COMMAND_UI, nullptr));
    EXPECT_FALSE(Enabled(&table, kSecond));
    EXPECT_FALSE(table.Execute(kSecond));
}

TEST_F(CommandTable, TheRuleIsAskedOncePerCommand)
{
    int asked = 0;
    int runs = 0;
    table.SetRule(kFirst, [&] { return ++asked, true; });
    Add(kFirst, [&] { ++runs; });
    ASSERT_TRUE(Platform::ExecuteCommand(&table, kFirst));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(runs, 1);
    // A direct command asks for itself.
    asked = 0;
    table.OnCmdMsg(kFirst, Platform::CN_COMMAND, nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(runs, 2);
    // Another target's state is no answer of the table's.
    asked = 0;
    Platform::CCmdUI foreign(kFirst);
    foreign.Enable(true);
    table.OnCmdMsg(kFirst, Platform::CN_COMMAND, &foreign);
    EXPECT_EQ(asked, 1);
}

TEST_F(CommandTable, AFailingHandlerIsShownOnceAndTheTableGoesOn)
{
    struct Case {
        const char* kind;
        std::function<void()> fail;
        QString message;
    };
    const Case cases[] = {
        {"the program's own", [] { throw CException(5, QStringLiteral("Trasig"), CaptureStackTrace()); },
         QStringLiteral("Trasig")},
        {"no memory", [] { throw std::bad_alloc(); },
         QStringLiteral("Slut på minnet.\n\nStäng andra aktiva program och prova igen.\nFår du trots detta samma fel "
                        "igen måste du starta om datorn.")},
        {"any other", [] { throw std::runtime_error("x"); }, QStringLiteral("Unknown exception")},
    };
    int afterwards = 0;
    Add(kSecond, [&] { ++afterwards; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        BoxScript boxes;
        Add(kFirst, c.fail);
        EXPECT_FALSE(table.Execute(kFirst));
        EXPECT_NO_THROW(Platform::ExecuteCommand(&table, kFirst));
        EXPECT_EQ(boxes.Texts(), QStringList({c.message, c.message}));
        EXPECT_TRUE(table.Execute(kSecond));
    }
    EXPECT_EQ(afterwards, 3);
}
