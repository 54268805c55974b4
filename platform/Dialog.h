// Dialogs made from the templates of the resource scripts. A dialog is a
// command target: its buttons send their control ids as commands, IDOK and
// IDCANCEL end it unless a handler takes them, and its accelerator tables and
// toolbars run through its own actions. A modal dialog that asks for it
// refreshes its command controls whenever its loop goes idle.
#pragma once

#include "platform/Command.h"
#include "platform/Window.h"

#include <QDialog>
#include <QHash>

#include <cstdint>
#include <functional>

namespace Tolvhus::Platform {

class CDataExchange;

class CDialog : public QDialog, public CCmdTarget {
    Q_OBJECT
public:
    explicit CDialog(uint32_t templateId, QWidget* parent = nullptr);
    ~CDialog() override;

    uint32_t GetTemplateId() const { return m_nTemplateId; }
    // Uses this template instead of the resource scripts' template of the id
    // (dialogs made in code, tests).
    void SetTemplate(const CDialogTemplate& tmpl) { m_ownTemplate = tmpl; m_bOwnTemplate = true; }
    // The template the dialog is made from; null when there is none.
    const CDialogTemplate* FindTemplate() const;

    // Builds the controls and runs OnInitDialog, once. False when the
    // template does not exist (the dialog is then empty).
    bool Create();
    bool IsCreated() const { return m_bCreated; }

    // Creates the dialog when needed and runs it modally; the result is the
    // value given to EndDialog (IDOK, IDCANCEL, ...).
    int DoModal();

    // Tests: while a slot is set, each dialog about to run modally is handed
    // to it first, before it is made; the slot may throw, standing for a
    // dialog that fails to open. Returns the previous slot.
    using ModalSlot = std::function<void(CDialog&)>;
    static ModalSlot SetModalSlot(ModalSlot slot);
    void EndDialog(int result);

    QWidget* GetDlgItem(int id) const { return Platform::GetDlgItem(this, id); }
    template <class T> T* GetDlgItemAs(int id) const { return Platform::GetDlgItemAs<T>(this, id); }

    // Makes the control of this id as a T (the program's own control class)
    // when the dialog is created; `*out` then points at it.
    template <class T> void SubclassControl(int id, T** out)
    {
        m_factories.insert(id, SubclassFactory(out));
    }

    const CDialogUnits& GetDialogUnits() const { return m_units; }

    // Sets each control that has an update handler in `target` enabled,
    // checked or captioned as the handler says.
    void UpdateDialogControls(CCmdTarget* target, bool disableIfNoHandler);

    // The dialog's own actions (toolbars, accelerators).
    CCommandActions& Commands() { return *m_pCommands; }
    // Adds an accelerator table of the resource scripts; false when it does not exist.
    bool LoadAccelerators(uint32_t id);

    // Calls OnKickIdle whenever the event loop goes idle while the dialog is shown.
    void SetKickIdle(bool on);

    // The control id of a command sent by a button, offered like a menu command.
    bool OnCmdMsg(uint32_t id, int code, CCmdUI* ui) override;

    // Runs the command of a control: asks the update handlers, then the handlers.
    bool SendCommand(uint32_t id);

    // Moves the members into the controls (false) or reads, parses and
    // checks the controls into the members (true) through DoDataExchange;
    // false when a check failed (its message was shown).
    bool UpdateData(bool saveAndValidate = true);

    void done(int result) override;
    void reject() override;
    void accept() override;

protected:
    // The exchange of the dialog's members with its controls (DataExchange.h).
    virtual void DoDataExchange(CDataExchange* pDX) { Q_UNUSED(pDX); }
    // The default loads the controls from the members.
    virtual bool OnInitDialog();
    // The default ends the dialog with IDOK when the controls' values pass
    // the exchange's checks.
    virtual void OnOK();
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    // The modal loop went idle; the default refreshes the dialog's actions.
    virtual void OnKickIdle();
    // The window ends (after a modal run or a close).
    virtual void OnDestroy() {}
    // The client area has a new size (also called once with the template's
    // size when the dialog is created, before OnInitDialog).
    virtual void OnSize(int cx, int cy)
    {
        Q_UNUSED(cx);
        Q_UNUSED(cy);
    }
    // Calls OnSize when the client size differs from the one last reported.
    void NotifySize();
    void resizeEvent(QResizeEvent* event) override;
    // Whether the user may resize the window; by default the template's
    // WS_THICKFRAME style decides.
    virtual bool IsResizable() const;
    // Builds the window's controls; the default builds the template.
    virtual bool CreateControls();
    // Connects the command controls (buttons) made from the template.
    void ConnectControls(QWidget* container);
    bool IsDestroyed() const { return m_bDestroyed; }

    CDialogUnits m_units;
    QHash<int, ControlFactory> m_factories;

private:
    uint32_t m_nTemplateId;
    CDialogTemplate m_ownTemplate;
    bool m_bOwnTemplate = false;
    CCommandActions* m_pCommands;
    bool m_bCreated = false;
    bool m_bDestroyed = false;
    bool m_bKickIdle = false;
    bool m_bInDone = false;
    QSize m_lastNotifiedSize{-1, -1};
};

} // namespace Tolvhus::Platform
