/*
 * Keeps a linear list of visited persons with a position in it, and mirrors a window of that list
 * into a menu. Add writes after the position and cuts what lies ahead, while GoNext, GoPrevious
 * and GoToMenuEntry just move the position. UpdateMenu stores the window it shows in m_menuMap,
 * and GoToMenuEntry reads that map back, so a menu choice means the entries as last shown. The
 * list holds bare pointers, so a person has to be taken out with Remove before it is deleted.
 */
#include "app/BrowseHistory.h"

#include "model/Person.h"
#include "platform/Command.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace Tolvhus {

void CBrowseHistory::Add(CPerson* person)
{
    if (m_entries.empty()) {
        m_nPosition = 0;
        m_entries.push_back(person);
        return;
    }
    // Adding the person already at the position changes nothing. The entries ahead therefore
    // survive when a step back makes that same person current and it is added again.
    if (m_nPosition < m_entries.size() && m_entries[m_nPosition] == person)
        return;
    if (m_nPosition >= m_entries.size())
        m_nPosition = static_cast<uint32_t>(m_entries.size() - 1);
    m_entries.resize(m_nPosition + 1); // drops the entries ahead
    // A full list loses its oldest entry: with 100 entries and the position at 99, one is erased,
    // the position becomes 99 again and the new person is entry 99.
    if (m_entries.size() == MaxEntries)
        m_entries.erase(m_entries.begin());
    m_nPosition = static_cast<uint32_t>(m_entries.size());
    m_entries.push_back(person);
}

bool CBrowseHistory::CanGoNext() const
{
    return !m_entries.empty() && m_nPosition + 1 < m_entries.size();
}

bool CBrowseHistory::CanGoPrevious() const
{
    return !m_entries.empty() && m_nPosition > 0;
}

CPerson* CBrowseHistory::GoNext()
{
    if (!CanGoNext())
        return nullptr;
    return m_entries[++m_nPosition];
}

CPerson* CBrowseHistory::GoPrevious()
{
    if (!CanGoPrevious())
        return nullptr;
    return m_entries[--m_nPosition];
}

CPerson* CBrowseHistory::GoToMenuEntry(uint32_t k)
{
    // A k past the map means its last entry; with an empty map the index falls back to 0.
    if (!m_menuMap.empty() && k >= m_menuMap.size())
        k = static_cast<uint32_t>(m_menuMap.size() - 1);
    uint32_t index = k < m_menuMap.size() ? m_menuMap[k] : 0;
    if (m_entries.empty()) {
        m_nPosition = 0;
        return nullptr;
    }
    // The history may have shrunk since the map was stored, so the index is checked against the
    // entries as well.
    if (index >= m_entries.size())
        index = static_cast<uint32_t>(m_entries.size() - 1);
    m_nPosition = index;
    return m_entries[index];
}

void CBrowseHistory::Remove(const CPerson* person)
{
    const auto before = m_entries.size();
    std::erase(m_entries, person);
    // Once something was removed the old position may point elsewhere, so it moves to the newest
    // entry: A, B, A, C without A leaves B, C and position 1.
    if (m_entries.size() != before)
        m_nPosition = m_entries.empty() ? 0 : static_cast<uint32_t>(m_entries.size() - 1);
}

void CBrowseHistory::Clear()
{
    m_entries.clear();
    m_nPosition = 0;
}

std::vector<uint32_t> CBrowseHistory::GetMenuWindow() const
{
    std::vector<uint32_t> window;
    if (m_entries.empty() || m_nMenuEntries == 0)
        return window;
    const uint32_t span = m_nMenuEntries - 1;
    const uint32_t half = m_nMenuEntries / 2;
    // With 10 menu entries, span is 9 and half is 5. Position 50 of 100 gives 45 to 54; position
    // 99 gives last 99, and first is pulled back to 90 so that the window stays full.
    const uint32_t start = m_nPosition < half ? 0 : m_nPosition - half;
    const uint32_t lastIndex = static_cast<uint32_t>(m_entries.size() - 1);
    const uint32_t last = std::min(start + span, lastIndex);
    const uint32_t first = last < span ? 0 : last - span;
    for (uint32_t i = first; i <= last; ++i)
        window.push_back(i);
    return window;
}

void CBrowseHistory::UpdateMenu(Platform::CCmdUI* ui, QMenu* menu, Platform::CCommandActions* actions)
{
    QAction* placeholder = (menu != nullptr && actions != nullptr) ? actions->Action(FirstMenuCommand) : nullptr;
    // The text is saved before the first history entry overwrites it, because the placeholder's
    // action doubles as entry 0.
    if (placeholder != nullptr && m_strSavedText.isEmpty())
        m_strSavedText = placeholder->text();

    auto removeEntries = [&](uint32_t from, uint32_t to) {
        for (uint32_t id = from; id <= to; ++id)
            if (QAction* action = actions->FindAction(id))
                menu->removeAction(action);
    };

    if (m_entries.empty()) {
        m_menuMap.clear();
        if (placeholder != nullptr) {
            if (!m_strSavedText.isEmpty())
                placeholder->setText(m_strSavedText);
            placeholder->setCheckable(false);
            placeholder->setChecked(false);
            removeEntries(FirstMenuCommand + 1, FirstMenuCommand + m_nMenuEntries);
        }
        if (ui != nullptr) {
            ui->SetCheck(0);
            ui->Enable(false);
        }
        return;
    }

    const std::vector<uint32_t> window = GetMenuWindow();
    m_menuMap = window;
    if (placeholder == nullptr) {
        if (ui != nullptr)
            ui->Enable(true);
        return;
    }

    // The entries take the placeholder's place: insert them before the item
    // that follows the old entries, then drop the old ones.
    QAction* before = nullptr;
    {
        const QList<QAction*> items = menu->actions();
        qsizetype at = items.indexOf(placeholder);
        // Skips the placeholder and the old entries after it. If nothing else follows, before
        // stays null and insertAction appends at the end.
        for (qsizetype i = at < 0 ? items.size() : at; i < items.size(); ++i) {
            QAction* item = items[i];
            bool isEntry = false;
            for (uint32_t id = FirstMenuCommand; id < FirstMenuCommand + m_nMenuEntries; ++id)
                isEntry = isEntry || actions->FindAction(id) == item;
            if (!isEntry) {
                before = item;
                break;
            }
        }
    }
    removeEntries(FirstMenuCommand, FirstMenuCommand + m_nMenuEntries - 1);
    for (uint32_t k = 0; k < window.size(); ++k) {
        const uint32_t i = window[k];
        QAction* action = actions->Action(FirstMenuCommand + k);
        CPerson* person = m_entries[i];
        // The trailing tab gives the label an empty shortcut column, so Qt adds no shortcut text
        // of its own.
        action->setText((person != nullptr ? person->GetDisplayNameWithDates(4).ToString() : QString()) + u'\t');
        action->setCheckable(true);
        action->setChecked(i == m_nPosition);
        action->setEnabled(true);
        menu->insertAction(before, action);
    }
    if (ui != nullptr)
        ui->Enable(true);
}

} // namespace Tolvhus
