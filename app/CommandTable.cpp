#include "app/CommandTable.h"

#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Worker.h"

namespace Tolvhus {

CCommandTable& CCommandTable::Instance()
{
    static CCommandTable table;
    return table;
}

void CCommandTable::SetRule(uint32_t id, Rule rule, const QString& text)
{
    if (!rule && text.isEmpty())
        m_rules.remove(id);
    else
        m_rules.insert(id, CRule{std::move(rule), text});
}

void CCommandTable::Register(uint32_t id, Handler run, Rule available, Update update, const void* owner)
{
    m_entries.insert(id, CEntry{std::move(run), std::move(available), std::move(update), owner});
}

void CCommandTable::Unregister(uint32_t id, const void* owner)
{
    auto it = m_entries.find(id);
    if (it != m_entries.end() && it->m_pOwner == owner)
        m_entries.erase(it);
}

void CCommandTable::UnregisterAll(const void* owner)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->m_pOwner == owner)
            it = m_entries.erase(it);
        else
            ++it;
    }
}

bool CCommandTable::IsEnabled(uint32_t id, const CEntry& entry) const
{
    // While a job changes the archive behind its progress dialog no rule
    // reads a record.
    if (g_bJobRunning.load())
        return false;
    auto rule = m_rules.constFind(id);
    if (rule != m_rules.constEnd() && rule->m_rule && !rule->m_rule())
        return false;
    return !entry.m_available || entry.m_available();
}

bool CCommandTable::IsEnabled(uint32_t id) const
{
    auto it = m_entries.constFind(id);
    return it != m_entries.constEnd() && IsEnabled(id, *it);
}

bool CCommandTable::Run(uint32_t id, const CEntry& entry)
{
    if (m_runObserver)
        m_runObserver(id);
    // A copy: the handler may register or unregister commands.
    const Handler run = entry.m_run;
    return RunGuarded(run);
}

bool CCommandTable::Execute(uint32_t id)
{
    auto it = m_entries.constFind(id);
    if (it == m_entries.constEnd() || !IsEnabled(id, *it))
        return false;
    return Run(id, *it);
}

bool CCommandTable::OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui)
{
    // The state this table gave last, when it is the one the command comes
    // with (platform ExecuteCommand asks the route, then offers the command
    // with the answer): the rule need not be asked again. Any other call
    // forgets it.
    const bool answered = code == Platform::CN_COMMAND && ui && ui == m_pAnswered && id == m_nAnsweredId;
    m_pAnswered = nullptr;
    auto it = m_entries.constFind(id);
    switch (code) {
    case Platform::CN_UPDATE_COMMAND_UI: {
        auto rule = m_rules.constFind(id);
        if (it == m_entries.constEnd() && rule == m_rules.constEnd())
            return false;
        if (!ui)
            return true;
        // A command with a rule but no handler is known and disabled. The
        // entry's update sets the check and the text; it may narrow the
        // enabled state, never widen it.
        const bool enabled = it != m_entries.constEnd() && IsEnabled(id, *it);
        if (rule != m_rules.constEnd() && !rule->m_strText.isEmpty())
            ui->SetText(rule->m_strText);
        if (it != m_entries.constEnd() && it->m_update) {
            const Update update = it->m_update;
            update(ui);
        }
        const bool narrowed = ui->WasEnableChanged() && !ui->IsEnabled();
        ui->Enable(enabled && !narrowed);
        m_pAnswered = ui;
        m_nAnsweredId = id;
        return true;
    }
    case Platform::CN_PROBE:
        return it != m_entries.constEnd() || m_rules.contains(id);
    case Platform::CN_COMMAND:
        if (it == m_entries.constEnd())
            return m_rules.contains(id); // known, refused
        if (answered) {
            if (ui->IsEnabled())
                Run(id, *it);
            return true;
        }
        Execute(id);
        return true;
    default:
        return false;
    }
}

} // namespace Tolvhus
