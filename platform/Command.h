// Commands by their numeric ids. Every command target has a table of command
// handlers and one of update handlers; a route of targets (active view,
// document, frame, application) decides who handles a command. Menus,
// toolbars and accelerators reach the route through QActions keyed by the
// command id. Before a command runs, its update handlers are asked, and a
// command they disable is refused, whether it comes from a menu, a key or a
// toolbar button. Enabled and checked states are refreshed when the event
// loop goes idle and before a menu opens.
#pragma once

#include "platform/DialogScript.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace Tolvhus::Platform {

class CCmdTarget;

// What a target is asked for a command.
enum CommandCode : int {
    CN_COMMAND = 0,            // carry the command out
    CN_UPDATE_COMMAND_UI = -1, // run its update handler on the CCmdUI
    CN_PROBE = -2,             // only say whether a command handler exists
};

// The state an update handler gives a command: enabled, checked (0, 1, 2 for
// indeterminate; -1 untouched) and optionally a new text.
class CCmdUI {
public:
    explicit CCmdUI(uint32_t id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    uint32_t m_nID;

    void Enable(bool on = true)
    {
        m_bEnabled = on;
        m_bEnableChanged = true;
    }
    void SetCheck(int check = 1) { m_nCheck = check; }
    void SetRadio(bool on = true) { m_nCheck = on ? 1 : 0; }
    void SetText(const QString& text)
    {
        m_text = text;
        m_bTextSet = true;
    }

    bool IsEnabled() const { return m_bEnabled; }
    bool WasEnableChanged() const { return m_bEnableChanged; }
    int GetCheck() const { return m_nCheck; }
    bool IsTextSet() const { return m_bTextSet; }
    const QString& GetText() const { return m_text; }

    // Asks the route for the command's state. When no update handler
    // answers, the command is enabled if some target handles it, and
    // disabled when `disableIfNoHandler` is set and nobody does.
    void DoUpdate(CCmdTarget* target, bool disableIfNoHandler);

private:
    bool m_bEnabled = true;
    bool m_bEnableChanged = false;
    int m_nCheck = -1;
    bool m_bTextSet = false;
    QString m_text;
};

class CCmdTarget {
public:
    using Handler = std::function<void()>;
    using RangeHandler = std::function<void(uint32_t)>;
    using UpdateHandler = std::function<void(CCmdUI*)>;

    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Offers a command to this target (and, in overrides, to the targets it
    // routes to); true when some target handled it.
    virtual bool OnCmdMsg(uint32_t id, int code, CCmdUI* ui);

    // The handler tables.
    void MapCommand(uint32_t id, Handler handler);
    void MapCommandRange(uint32_t first, uint32_t last, RangeHandler handler);
    void MapUpdateCommandUI(uint32_t id, UpdateHandler handler);
    void MapUpdateCommandUIRange(uint32_t first, uint32_t last, UpdateHandler handler);

protected:
    // Looks up this target's own tables only.
    bool DispatchOwnCmdMsg(uint32_t id, int code, CCmdUI* ui);

private:
    struct RangeEntry {
        uint32_t first;
        uint32_t last;
        RangeHandler handler;
    };
    struct UpdateRangeEntry {
        uint32_t first;
        uint32_t last;
        UpdateHandler handler;
    };
    QHash<uint32_t, Handler> m_commands;
    QList<RangeEntry> m_commandRanges;
    QHash<uint32_t, UpdateHandler> m_updates;
    QList<UpdateRangeEntry> m_updateRanges;
};

// Asks the update handlers first and carries the command out only when they
// leave it enabled. Returns whether it was carried out.
bool ExecuteCommand(CCmdTarget* route, uint32_t id);

// The route of a frame: the active view, the document, the frame's own
// tables and the application, in this order.
class CFrameCommandRoute : public CCmdTarget {
public:
    void SetActiveView(CCmdTarget* view) { m_pActiveView = view; }
    void SetDocument(CCmdTarget* doc) { m_pDocument = doc; }
    void SetApplication(CCmdTarget* app) { m_pApplication = app; }
    CCmdTarget* GetActiveView() const { return m_pActiveView; }

    bool OnCmdMsg(uint32_t id, int code, CCmdUI* ui) override;

private:
    CCmdTarget* m_pActiveView = nullptr;
    CCmdTarget* m_pDocument = nullptr;
    CCmdTarget* m_pApplication = nullptr;
};

// The command of the first entry that a key press matches; 0 when none does.
// A VIRTKEY entry matches its key with the states of Ctrl, Shift and Alt that
// it gives; an entry that gives a character matches the key of that character
// with the states of Ctrl and Alt that it gives, whatever the state of Shift.
// Whether the key is on the keypad does not matter to either kind.
uint32_t FindAccelerator(const QList<CAccelerator>& entries, int key, Qt::KeyboardModifiers modifiers);

// The keys of a part of a window (a pane, a tab page). While the focus is on
// the part or on anything inside it, the window's actions that translate keys
// (CCommandActions::AddAccelerators) offer each key press to the part's
// translator, then to the translators of the parts around it, the innermost
// first, and only then to the window's own table. So the part's keys hold
// wherever in it the focus rests: on the part itself, on any of its
// controls, or wherever a closed dialog hands the focus back. A translator
// answers whether the key was one of its keys (the key is then used up). The
// part keeps its translator until it goes; an empty one removes it.
using KeyTranslator = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;
void SetKeyScope(QWidget* part, KeyTranslator translate);

// The actions of one window (main frame or dialog): one QAction per command
// id, shared by its menus, toolbars and accelerators.
class CCommandActions : public QObject {
    Q_OBJECT
public:
    CCommandActions(QWidget* owner, CCmdTarget* route);
    ~CCommandActions() override;

    void SetRoute(CCmdTarget* route) { m_pRoute = route; }
    CCmdTarget* GetRoute() const { return m_pRoute; }

    // The action of a command, made on first use; triggering it executes the command.
    QAction* Action(uint32_t id);
    QAction* FindAction(uint32_t id) const { return m_actions.value(id); }
    bool Execute(uint32_t id);

    // Runs the update handlers of one command or of all actions.
    void UpdateAction(uint32_t id, bool disableIfNoHandler = true);
    void UpdateAll(bool disableIfNoHandler = true);

    // Menus from a menu resource; the items' update handlers run before a
    // popup opens.
    void FillMenuBar(QMenuBar* bar, const CMenuResource& menu);
    void FillMenu(QMenu* menu, const QList<CMenuItem>& items);

    // The keys of an accelerator table. They are translated before the
    // focused control sees them, for every widget of the owner's window,
    // after the keys of the parts the focus is in (SetKeyScope).
    void AddAccelerators(const CAcceleratorTable& table);
    // Translates a key press; true when it matched an accelerator (the key is
    // then used up, even when the command was refused).
    bool TranslateAccelerator(int key, Qt::KeyboardModifiers modifiers);
    // While the gate answers false no key is translated (a window whose
    // in-place editor needs every key sets one); empty: always translated.
    void SetAcceleratorGate(std::function<bool()> gate) { m_acceleratorGate = std::move(gate); }

    // Whether all actions are refreshed whenever the event loop goes idle.
    void SetIdleUpdate(bool on);
    bool IsIdleUpdate() const { return m_bIdleUpdate; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnIdle();
    // A key press on `focus`: the keys of the parts it is in, then the table.
    bool TranslateKeyPress(QWidget* focus, int key, Qt::KeyboardModifiers modifiers);

    QPointer<QWidget> m_pOwner;
    CCmdTarget* m_pRoute;
    QHash<uint32_t, QAction*> m_actions;
    QList<CAccelerator> m_accelerators;
    std::function<bool()> m_acceleratorGate;
    bool m_bIdleUpdate = false;
    bool m_bFilterInstalled = false;
    bool m_bInUpdate = false;
};

// Applies an update handler's state to an action / a control.
void ApplyCmdUI(const CCmdUI& ui, QAction* action);
void ApplyCmdUI(const CCmdUI& ui, QWidget* control);

// Connects a slot that runs whenever the event loop of the user-interface
// thread goes idle (about to wait for events).
QMetaObject::Connection ConnectIdle(QObject* context, std::function<void()> slot);

} // namespace Tolvhus::Platform
