/*
 * Command messages travel along a chain of targets, and menus, buttons and keys feed them in
 * through shared actions. A trigger or a matching key ends in ExecuteCommand, which sends an
 * update message along the route, stops if the state comes back disabled, and then sends the
 * command itself. A refresh takes the same route: CCmdUI::DoUpdate fills a state and ApplyCmdUI
 * copies it to the action. Key scopes sit in one table shared by the windows, while actions and
 * accelerators belong to one CCommandActions.
 */
#include "platform/Command.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QWidget>

namespace Tolvhus::Platform {

void CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler)
{
    if (!target)
        return;
    // An update handler that answers has the last word, even if it does not call Enable; the probe
    // below is then skipped.
    if (target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this))
        return;
    // No update handler: the command is available exactly when someone handles it.
    const bool handled = target->OnCmdMsg(m_nID, CN_PROBE, nullptr);
    // With no handler and disableIfNoHandler unset neither branch runs, so WasEnableChanged stays
    // false and ApplyCmdUI keeps the enabled state as it was.
    if (handled)
        Enable(true);
    else if (disableIfNoHandler)
        Enable(false);
}

bool CCmdTarget::OnCmdMsg(uint32_t id, int code, CCmdUI* ui)
{
    return DispatchOwnCmdMsg(id, code, ui);
}

void CCmdTarget::MapCommand(uint32_t id, Handler handler)
{
    m_commands.insert(id, std::move(handler));
}

void CCmdTarget::MapCommandRange(uint32_t first, uint32_t last, RangeHandler handler)
{
    // Ranges keep the order they are added in and may overlap: with 100-199 added before 150-160,
    // id 155 goes to the first. A handler mapped to the single id beats both.
    m_commandRanges.append({first, last, std::move(handler)});
}

void CCmdTarget::MapUpdateCommandUI(uint32_t id, UpdateHandler handler)
{
    m_updates.insert(id, std::move(handler));
}

void CCmdTarget::MapUpdateCommandUIRange(uint32_t first, uint32_t last, UpdateHandler handler)
{
    m_updateRanges.append({first, last, std::move(handler)});
}

// Single ids are looked up before ranges, whose bounds are inclusive. The result says whether an
// entry was found, not what its handler achieved.
bool CCmdTarget::DispatchOwnCmdMsg(uint32_t id, int code, CCmdUI* ui)
{
    if (code == CN_UPDATE_COMMAND_UI) {
        if (!ui)
            return false;
        auto it = m_updates.constFind(id);
        if (it != m_updates.constEnd()) {
            const UpdateHandler handler = it.value(); // the handler may change the tables
            handler(ui);
            return true;
        }
        for (const UpdateRangeEntry& e : m_updateRanges) {
            if (id >= e.first && id <= e.last) {
                const UpdateHandler handler = e.handler;
                handler(ui);
                return true;
            }
        }
        return false;
    }
    auto it = m_commands.constFind(id);
    if (it != m_commands.constEnd()) {
        // CN_PROBE gets the same answer without running the handler, which lets DoUpdate ask on
        // each refresh.
        if (code == CN_COMMAND) {
            const Handler handler = it.value();
            handler();
        }
        return true;
    }
    for (const RangeEntry& e : m_commandRanges) {
        if (id >= e.first && id <= e.last) {
            if (code == CN_COMMAND) {
                // A handler that maps another range may move the list's storage under e, hence the
                // copy. The loop ends right after the call.
                const RangeHandler handler = e.handler;
                handler(id);
            }
            return true;
        }
    }
    return false;
}

bool ExecuteCommand(CCmdTarget* route, uint32_t id)
{
    if (!route)
        return false;
    CCmdUI state(id);
    // The state starts enabled, so a command without an update handler passes. The result is
    // ignored because only the state counts.
    route->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state);
    if (!state.IsEnabled())
        return false;
    // The command comes with the state the route gave, so that the target
    // that answered need not ask its rule again.
    return route->OnCmdMsg(id, CN_COMMAND, &state);
}

// The first target that answers ends the search, so a view can take over an id the document also
// maps. Each message makes its own pass: a view may decide the state while the document carries
// the command out. The targets are not owned and must be reset before they go.
bool CFrameCommandRoute::OnCmdMsg(uint32_t id, int code, CCmdUI* ui)
{
    if (m_pActiveView && m_pActiveView->OnCmdMsg(id, code, ui))
        return true;
    if (m_pDocument && m_pDocument->OnCmdMsg(id, code, ui))
        return true;
    if (DispatchOwnCmdMsg(id, code, ui))
        return true;
    return m_pApplication && m_pApplication->OnCmdMsg(id, code, ui);
}

void ApplyCmdUI(const CCmdUI& ui, QAction* action)
{
    if (!action)
        return;
    if (ui.WasEnableChanged())
        action->setEnabled(ui.IsEnabled());
    if (ui.GetCheck() >= 0) {
        // The action must be checkable before setChecked can show a mark. A state of 0 does not
        // make it so, and 2 is shown as plain checked.
        if (!action->isCheckable() && ui.GetCheck() != 0)
            action->setCheckable(true);
        action->setChecked(ui.GetCheck() != 0);
    }
    if (ui.IsTextSet() && action->text() != ui.GetText())
        action->setText(ui.GetText());
}

void ApplyCmdUI(const CCmdUI& ui, QWidget* control)
{
    if (!control)
        return;
    if (ui.WasEnableChanged() && control->isEnabled() != ui.IsEnabled())
        control->setEnabled(ui.IsEnabled());
    // A button, unlike an action, is not made checkable here: a check state for a plain push
    // button is dropped.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (ui.GetCheck() >= 0 && button->isCheckable())
            button->setChecked(ui.GetCheck() != 0);
        if (ui.IsTextSet() && button->text() != ui.GetText())
            button->setText(ui.GetText());
    }
}

QMetaObject::Connection ConnectIdle(QObject* context, std::function<void()> slot)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(qApp ? qApp->thread() : nullptr);
    if (!dispatcher)
        return {};
    // The connection ends when the context is destroyed, so the slot may capture the context.
    return QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, context, std::move(slot));
}

CCommandActions::CCommandActions(QWidget* owner, CCmdTarget* route)
    : QObject(owner), m_pOwner(owner), m_pRoute(route)
{
}

CCommandActions::~CCommandActions()
{
    if (m_bFilterInstalled && qApp)
        qApp->removeEventFilter(this);
}

QAction* CCommandActions::Action(uint32_t id)
{
    if (QAction* a = m_actions.value(id))
        return a;
    auto* a = new QAction(this);
    a->setData(id);
    // Only the id is captured, so a route set later with SetRoute also serves actions already
    // placed in menus.
    connect(a, &QAction::triggered, this, [this, id] { Execute(id); });
    m_actions.insert(id, a);
    return a;
}

bool CCommandActions::Execute(uint32_t id)
{
    const bool done = ExecuteCommand(m_pRoute, id);
    // The states may have changed; refresh the action that ran at once.
    if (m_actions.contains(id))
        UpdateAction(id);
    return done;
}

void CCommandActions::UpdateAction(uint32_t id, bool disableIfNoHandler)
{
    QAction* a = m_actions.value(id);
    if (!a || !m_pRoute)
        return;
    CCmdUI ui(id);
    ui.DoUpdate(m_pRoute, disableIfNoHandler);
    ApplyCmdUI(ui, a);
}

void CCommandActions::UpdateAll(bool disableIfNoHandler)
{
    // An update handler may lead back here, for instance by running an event loop that goes idle;
    // the inner call then does nothing.
    if (m_bInUpdate)
        return;
    m_bInUpdate = true;
    // The keys are copied because an update handler that calls Action can add to m_actions during
    // the loop.
    const QList<uint32_t> ids = m_actions.keys();
    for (uint32_t id : ids)
        UpdateAction(id, disableIfNoHandler);
    m_bInUpdate = false;
}

void CCommandActions::FillMenu(QMenu* menu, const QList<CMenuItem>& items)
{
    QList<uint32_t> ids;
    for (const CMenuItem& item : items) {
        switch (item.m_kind) {
        case CMenuItem::Separator:
            menu->addSeparator();
            break;
        case CMenuItem::Popup: {
            QMenu* sub = menu->addMenu(item.m_text);
            FillMenu(sub, item.m_items);
            break;
        }
        case CMenuItem::Command: {
            QAction* a = Action(item.m_nID);
            if (a->text().isEmpty())
                a->setText(item.m_text);
            menu->addAction(a);
            ids << item.m_nID;
            break;
        }
        }
    }
    // ids holds the direct commands of this menu. The recursive call gave each submenu its own
    // connection, so its items are refreshed when it opens.
    connect(menu, &QMenu::aboutToShow, this, [this, ids] {
        for (uint32_t id : ids)
            UpdateAction(id, true);
    });
}

void CCommandActions::FillMenuBar(QMenuBar* bar, const CMenuResource& menu)
{
    for (const CMenuItem& item : menu.m_items) {
        if (item.m_kind == CMenuItem::Popup) {
            QMenu* sub = bar->addMenu(item.m_text);
            FillMenu(sub, item.m_items);
        } else if (item.m_kind == CMenuItem::Command) {
            QAction* a = Action(item.m_nID);
            if (a->text().isEmpty())
                a->setText(item.m_text);
            bar->addAction(a);
        }
    }
}

void CCommandActions::AddAccelerators(const CAcceleratorTable& table)
{
    // Tables add up, and FindAccelerator takes the first match, so an earlier table wins over a
    // later one for the same key.
    m_accelerators << table.m_entries;
    if (!m_bFilterInstalled && qApp) {
        qApp->installEventFilter(this);
        m_bFilterInstalled = true;
    }
}

uint32_t FindAccelerator(const QList<CAccelerator>& entries, int key, Qt::KeyboardModifiers modifiers)
{
    const bool control = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool alt = modifiers & Qt::AltModifier;
    for (const CAccelerator& a : entries) {
        // A layout types a character on a shifted key or on an unshifted
        // one: an entry that gives a character leaves Shift out.
        const bool shiftMatches = !a.m_bVirtKey || a.m_bShift == shift;
        // For example, where a slash is typed as Shift+7, Qt reports the slash key with Shift
        // held: a character entry for it matches, a virtual-key entry only if it asks for Shift.
        if (a.m_nKey == key && a.m_bControl == control && shiftMatches && a.m_bAlt == alt)
            return a.m_nCommand;
    }
    return 0;
}

namespace {

QHash<const QWidget*, KeyTranslator>& PartKeys()
{
    static QHash<const QWidget*, KeyTranslator> parts;
    return parts;
}

} // namespace

void SetKeyScope(QWidget* part, KeyTranslator translate)
{
    if (!part)
        return;
    QHash<const QWidget*, KeyTranslator>& parts = PartKeys();
    if (!translate) {
        parts.remove(part);
        return;
    }
    // The table is keyed by address, so the entry must go with the widget, or a new widget at that
    // address would inherit its keys.
    if (!parts.contains(part))
        QObject::connect(part, &QObject::destroyed, [part] { PartKeys().remove(part); });
    parts.insert(part, std::move(translate));
}

bool CCommandActions::TranslateAccelerator(int key, Qt::KeyboardModifiers modifiers)
{
    if (m_acceleratorGate && !m_acceleratorGate())
        return false;
    const uint32_t command = FindAccelerator(m_accelerators, key, modifiers);
    if (command == 0)
        return false;
    Execute(command);
    return true;
}

bool CCommandActions::TranslateKeyPress(QWidget* focus, int key, Qt::KeyboardModifiers modifiers)
{
    if (m_acceleratorGate && !m_acceleratorGate())
        return false;
    // The climb includes the window itself and stops there, so keys pressed in a dialog do not
    // reach the scopes of the window behind it.
    for (QWidget* w = focus; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        // A copy: the command may end the part.
        const KeyTranslator translate = PartKeys().value(w);
        if (translate && translate(key, modifiers))
            return true;
    }
    return TranslateAccelerator(key, modifiers);
}

bool CCommandActions::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees events of all objects in the application's thread, so the type checks must
    // come before the unchecked casts.
    if (event->type() == QEvent::KeyPress && m_pOwner && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->window() == m_pOwner->window() && m_pOwner->isVisible()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (TranslateKeyPress(w, key->key(), key->modifiers()))
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CCommandActions::SetIdleUpdate(bool on)
{
    if (on == m_bIdleUpdate)
        return;
    m_bIdleUpdate = on;
    if (on)
        ConnectIdle(this, [this] { OnIdle(); });
    else if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(qApp ? qApp->thread() : nullptr))
        disconnect(d, &QAbstractEventDispatcher::aboutToBlock, this, nullptr);
}

void CCommandActions::OnIdle()
{
    // A hidden window skips the work and catches up at the first idle after it is shown.
    if (m_bIdleUpdate && m_pOwner && m_pOwner->isVisible())
        UpdateAll(true);
}

} // namespace Tolvhus::Platform
