/*
 * Runs a dialog built from a template: it creates the controls, turns button clicks into commands
 * and decides when the window closes. Create builds and sizes the dialog first and then calls
 * OnInitDialog, which loads the members into the controls. Requests through accept(), or reject()
 * on a top-level dialog, go to done(), which sends OK or Cancel as a command instead of closing
 * directly. The default OnOK calls EndDialog only if saving the data succeeds, so a refused value
 * keeps the dialog open.
 */
#include "platform/Dialog.h"

#include "platform/DataExchange.h"
#include "platform/ResourceScript.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

#include <utility>

namespace Tolvhus::Platform {

CDialog::CDialog(uint32_t templateId, QWidget* parent)
    : QDialog(parent), m_nTemplateId(templateId), m_pCommands(new CCommandActions(this, this))
{
}

CDialog::~CDialog() = default;

const CDialogTemplate* CDialog::FindTemplate() const
{
    return m_bOwnTemplate ? &m_ownTemplate : CResourceScripts::Instance().FindDialog(m_nTemplateId);
}

bool CDialog::CreateControls()
{
    const CDialogTemplate* tmpl = FindTemplate();
    if (!tmpl)
        return false;
    ControlFactory factory = [this](const CDialogItem& item, QWidget* parent) -> QWidget* {
        auto it = m_factories.constFind(item.m_nID);
        return it == m_factories.constEnd() ? nullptr : it.value()(item, parent);
    };
    m_units = BuildDialogControls(*tmpl, this, factory);
    // Has to follow the building, since it connects only the buttons that exist by now.
    ConnectControls(this);
    return true;
}

// Covers direct children with a positive id. A second call for the same container would connect
// its buttons again and send each command twice.
void CDialog::ConnectControls(QWidget* container)
{
    const auto buttons = container->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    for (QAbstractButton* b : buttons) {
        const int id = GetDlgCtrlID(b);
        if (id <= 0)
            continue;
        connect(b, &QAbstractButton::clicked, this, [this, id] { SendCommand(uint32_t(id)); });
    }
}

bool CDialog::IsResizable() const
{
    return GetWindowStyle(this) & Style::WS_THICKFRAME;
}

bool CDialog::Create()
{
    if (m_bCreated)
        return true;
    // Set before the work, so a nested or later Create returns at once and OnInitDialog runs only
    // once from here.
    m_bCreated = true;
    const bool ok = CreateControls();
    if (!IsResizable())
        setFixedSize(size());
    // OnSize is thus called before OnInitDialog, when the controls do not yet hold the members'
    // values.
    NotifySize();
    OnInitDialog();
    return ok;
}

namespace {

CDialog::ModalSlot& ModalSlotOfTests()
{
    static CDialog::ModalSlot slot;
    return slot;
}

} // namespace

// Hands back the previous slot, so a caller can restore it afterwards.
CDialog::ModalSlot CDialog::SetModalSlot(ModalSlot slot)
{
    return std::exchange(ModalSlotOfTests(), std::move(slot));
}

int CDialog::DoModal()
{
    // The slot runs before Create, so it sees a dialog without controls unless it calls Create
    // itself; the call below then does nothing.
    if (const ModalSlot& slot = ModalSlotOfTests())
        slot(*this);
    Create();
    return exec();
}

void CDialog::EndDialog(int result)
{
    // Calls the base class explicitly, because the overridden done() would turn the result into a
    // command again. The flag below keeps OnDestroy to one call even if EndDialog is repeated.
    QDialog::done(result);
    if (!m_bDestroyed) {
        m_bDestroyed = true;
        OnDestroy();
    }
}

void CDialog::done(int result)
{
    // Window-manager closing and Escape arrive here through reject().
    if (m_bInDone) {
        EndDialog(result);
        return;
    }
    m_bInDone = true;
    if (result == IDCANCEL || result == QDialog::Rejected)
        SendCommand(IDCANCEL);
    else if (result == IDOK || result == QDialog::Accepted)
        SendCommand(IDOK);
    else
        EndDialog(result);
    m_bInDone = false;
}

void CDialog::reject()
{
    // Esc in a dialog placed inside another window (a tab page, a page of a
    // larger dialog) is meant for that window, not for the part it is in.
    if (!isWindow()) {
        if (auto* outer = qobject_cast<QDialog*>(window()))
            outer->reject();
        return;
    }
    done(IDCANCEL);
}

void CDialog::accept()
{
    done(IDOK);
}

bool CDialog::OnCmdMsg(uint32_t id, int code, CCmdUI* ui)
{
    if (DispatchOwnCmdMsg(id, code, ui))
        return true;
    // An update query for OK or Cancel without a handler counts as unhandled; UpdateDialogControls
    // therefore exempts both from disabling. Other codes get true for them, but only CN_COMMAND
    // runs OnOK or OnCancel.
    if (code == CN_UPDATE_COMMAND_UI)
        return false;
    if (id == uint32_t(IDOK) || id == uint32_t(IDCANCEL)) {
        if (code == CN_COMMAND) {
            // The old value is restored rather than cleared, because done() may have set the flag
            // already and still be on the stack.
            const bool wasInDone = m_bInDone;
            m_bInDone = true;
            if (id == uint32_t(IDOK))
                OnOK();
            else
                OnCancel();
            m_bInDone = wasInDone;
        }
        return true;
    }
    return false;
}

bool CDialog::UpdateData(bool saveAndValidate)
{
    return RunDataExchange(this, saveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

bool CDialog::SendCommand(uint32_t id)
{
    return ExecuteCommand(this, id);
}

void CDialog::UpdateDialogControls(CCmdTarget* target, bool disableIfNoHandler)
{
    const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        const int id = GetDlgCtrlID(child);
        if (id <= 0)
            continue;
        // Only command controls take part: push buttons, check boxes and radio buttons.
        if (!qobject_cast<QAbstractButton*>(child))
            continue;
        CCmdUI ui{uint32_t(id)};
        // Buttons without any handler keep their state unless asked otherwise.
        const bool handled = target && target->OnCmdMsg(uint32_t(id), CN_UPDATE_COMMAND_UI, &ui);
        if (!handled) {
            if (!disableIfNoHandler || qobject_cast<QCheckBox*>(child) || qobject_cast<QRadioButton*>(child))
                continue;
            // A button whose command answers the probe keeps its state, although nothing answered
            // the update query.
            if (target && target->OnCmdMsg(uint32_t(id), CN_PROBE, nullptr))
                continue;
            if (id == IDOK || id == IDCANCEL)
                continue;
            ui.Enable(false);
        }
        ApplyCmdUI(ui, child);
    }
}

bool CDialog::LoadAccelerators(uint32_t id)
{
    const CAcceleratorTable* table = CResourceScripts::Instance().FindAccelerators(id);
    if (!table)
        return false;
    m_pCommands->AddAccelerators(*table);
    return true;
}

void CDialog::NotifySize()
{
    if (size() == m_lastNotifiedSize)
        return;
    // Recorded before OnSize runs, so a nested notification for the same size stops at the test
    // above.
    m_lastNotifiedSize = size();
    OnSize(width(), height());
}

void CDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Resizes before Create are not passed on; Create reports the size itself.
    if (m_bCreated)
        NotifySize();
}

void CDialog::SetKickIdle(bool on)
{
    if (on == m_bKickIdle)
        return;
    m_bKickIdle = on;
    if (on) {
        ConnectIdle(this, [this] {
            // The flag is tested on each idle call, so switching it off takes effect without
            // disconnecting.
            if (m_bKickIdle && isVisible())
                OnKickIdle();
        });
    }
}

void CDialog::OnKickIdle()
{
    m_pCommands->UpdateAll(true);
}

} // namespace Tolvhus::Platform
