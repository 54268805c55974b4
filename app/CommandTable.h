// The main window's commands in one table: per command id an enabling rule,
// a handler and, where the menu item shows more than its enabled state, an
// update that sets its check mark or text.
//
// Two sides fill an entry. The document sets the rules over the archive's
// state (DocRules.cpp); the folder that carries a command out registers its
// handler, from its installer (gedcom/, tools/, diagrams/, reports/, web/)
// or from the object that owns the handler while it lives (the document,
// the main frame, the application). A handler may bring a further condition
// of its own (`available`: its window exists, a setting allows it).
//
// A command is enabled exactly when no job runs, a handler is registered,
// and the rule and the handler's condition both hold; a command nobody
// registered is disabled. Execute asks once and runs the handler behind the
// program's one guard (RunGuarded), so a failure reaches the user as a
// message and never the event loop. The table sits in the command route at
// the document's place, before the document's and the frame's own tables.
#pragma once

#include "platform/Command.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>

namespace Tolvhus {

class CCommandTable : public Platform::CCmdTarget {
public:
    using Rule = std::function<bool()>;
    using Handler = std::function<void()>;
    using Update = std::function<void(Platform::CCmdUI*)>;

    // The program's table.
    static CCommandTable& Instance();

    // The document's rule of a command, with the text its menu item takes
    // when the rule is asked (empty: the item keeps its text). No rule and
    // no text remove the command's rule.
    void SetRule(uint32_t id, Rule rule, const QString& text = QString());
    bool HasRule(uint32_t id) const { return m_rules.contains(id); }

    // Registers the handler of a command, with the handler's own condition
    // and update (both optional); a later registration replaces an earlier
    // one. `owner` names who registered it, so that Unregister removes only
    // its own entry (an owner that goes away before the program ends must
    // unregister; installers register for the whole run and pass null).
    void Register(uint32_t id, Handler run, Rule available = {}, Update update = {}, const void* owner = nullptr);
    // Removes the handler of the command when `owner` registered it.
    void Unregister(uint32_t id, const void* owner);
    // Removes every handler the owner registered.
    void UnregisterAll(const void* owner);

    bool IsRegistered(uint32_t id) const { return m_entries.contains(id); }
    // The ids with a registered handler.
    QList<uint32_t> GetRegisteredIds() const { return m_entries.keys(); }

    // Whether the command may run now (see above).
    bool IsEnabled(uint32_t id) const;
    // Asks the rule once and runs the handler behind the guard; false when
    // the command was refused (also when its handler failed).
    bool Execute(uint32_t id);

    // As a command target: the update sets the enabled state (and the text
    // and check of the entry), a probe answers whether the command is
    // known, and a command runs as Execute does. A command that comes with
    // the state this table's update has just given (platform ExecuteCommand)
    // is not asked again.
    bool OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui) override;

    // A test slot: told the id of every handler about to run.
    void SetRunObserver(std::function<void(uint32_t id)> observer) { m_runObserver = std::move(observer); }

private:
    struct CRule {
        Rule m_rule;
        QString m_strText;
    };
    struct CEntry {
        Handler m_run;
        Rule m_available;
        Update m_update;
        const void* m_pOwner = nullptr;
    };
    bool IsEnabled(uint32_t id, const CEntry& entry) const;
    bool Run(uint32_t id, const CEntry& entry);

    QHash<uint32_t, CRule> m_rules;
    QHash<uint32_t, CEntry> m_entries;
    // The state of the update this table answered last.
    const Platform::CCmdUI* m_pAnswered = nullptr;
    uint32_t m_nAnsweredId = 0;
    std::function<void(uint32_t id)> m_runObserver;
};

// Shorthand for the program's table.
inline CCommandTable& GetCommandTable()
{
    return CCommandTable::Instance();
}

} // namespace Tolvhus
