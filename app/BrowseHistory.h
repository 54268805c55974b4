// The history of the persons that were made current, oldest first, for
// stepping back and forward and for the entries of the Person > "Gå till"
// menu. Like a browser's history, going somewhere new after stepping back
// drops the entries ahead. The history refers to persons; it owns none.
#pragma once

#include "app/AppIds.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

class QMenu;

namespace Tolvhus {

namespace Platform {
class CCmdUI;
class CCommandActions;
} // namespace Platform

class CPerson;

class CBrowseHistory {
public:
    static constexpr uint32_t MaxEntries = 100;
    // The placeholder item ("Personlista") and the first history entry.
    static constexpr uint32_t FirstMenuCommand = ID_HISTORY_FIRST;

    explicit CBrowseHistory(uint32_t menuEntries = 10) : m_nMenuEntries(menuEntries) {}

    // Records a person that has become current.
    void Add(CPerson* person);
    bool CanGoNext() const;
    bool CanGoPrevious() const;
    // The next / previous entry's person (the position moves), or null when
    // there is none (nothing changes).
    CPerson* GoNext();
    CPerson* GoPrevious();
    // The person that menu entry k (0 to 9) shows; its history index becomes
    // the position.
    CPerson* GoToMenuEntry(uint32_t k);
    // Removes every entry of the person.
    void Remove(const CPerson* person);
    void Clear();

    // The window of at most `menuEntries` history indices shown in the menu
    // around the position, first to last; empty for an empty history.
    std::vector<uint32_t> GetMenuWindow() const;

    // The update handler of command 32850: rebuilds the menu entries. The
    // menu and the actions are null when the update does not concern a menu
    // (a toolbar, an accelerator); each entry shows the person's name with
    // life dates.
    void UpdateMenu(Platform::CCmdUI* ui, QMenu* menu, Platform::CCommandActions* actions);

    uint32_t GetCount() const { return static_cast<uint32_t>(m_entries.size()); }
    uint32_t GetPosition() const { return m_nPosition; }
    CPerson* GetAt(uint32_t i) const { return i < m_entries.size() ? m_entries[i] : nullptr; }
    const std::vector<uint32_t>& GetMenuMap() const { return m_menuMap; }
    const QString& GetSavedPlaceholderText() const { return m_strSavedText; }

private:
    QString m_strSavedText;
    std::vector<CPerson*> m_entries;
    std::vector<uint32_t> m_menuMap;
    uint32_t m_nPosition = 0;
    uint32_t m_nMenuEntries;
};

} // namespace Tolvhus
