// CPersonEventPage ("Händelser"): the events page of the person dialog. It
// shows every event that concerns the person, its own and those of the
// families in which it is a partner, edits copies of them in a working list,
// and writes the working list into the person dialog's working copy of the
// person (PersonEdit) on OK or Apply; the dialog commits the copy. The page
// keeps beside each copy of a family event the family it came from, so that
// every family gets its own events back, also when several families lack
// the other partner. On its own (without the dialog's copy) the page keeps a
// copy of its own and commits it at its OK or Apply.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "model/Collections.h"
#include "person/EventListCtrl.h"
#include "person/PersonDialogSupport.h"

#include <functional>

namespace Tolvhus {

class CDialogToolbar;
class CFamilies;
class CPerson;
class PersonEdit;

// What the page tells the dialog around it: that the person changed, that
// the page applied its changes, and whether the dialog may be cancelled.
class CPersonPageHost {
public:
    virtual ~CPersonPageHost() = default;
    virtual void SetPersonModified(bool modified) = 0;
    virtual void OnPageApplied() = 0;
    virtual bool QueryCancel() = 0;
};

class CPersonEventPage : public CResizablePropertyPage {
    Q_OBJECT
public:
    CPersonEventPage();
    ~CPersonEventPage() override;

    // Set before the page's window is made.
    void SetPerson(CPerson* person) { m_pPerson = person; }
    // The dialog's working copy, which lists every family of the person with
    // or without a partner as the general page keeps them.
    void SetEdit(PersonEdit* edit) { m_edit.Set(edit); }
    // A list of the person's families to use instead of the copy's.
    void SetFamilies(CFamilies* families) { m_pFamilies = families; }
    void SetSelectedEvent(CEvent* event) { m_pSelectedEvent = event; }
    // The dialog the page belongs to (else the sheet when it is one).
    void SetHost(CPersonPageHost* host) { m_pHost = host; }

    CEventListCtrl* GetList() const { return m_pList; }
    CDialogToolbar* GetToolbar() const { return m_pToolbar; }
    const CEvents& GetWorkingEvents() const { return m_events; }
    Platform::CCommandActions& Commands() { return *m_pActions; }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    bool OnQueryCancel() override;

    // Runs a page command through its enabling rule, as a key, the menu or
    // the toolbar does; false when it was refused.
    bool Execute(uint32_t command) { return m_pActions->Execute(command); }
    // The context menu as the page shows it, filled and refreshed.
    void FillContextMenu(QMenu* menu);

protected:
    void OnSize(int cx, int cy) override;

private:
    void RunCommand(const std::function<bool()>& command);
    void MarkModified();
    void ShowContextMenu(const QPoint& global);
    CFamilies* Families() const;
    CFamily* FamilyOf(const CEvent* event) const;
    bool IsListedFamily(const CFamily* family) const;

    bool m_bFirstActivation = true;
    CPerson* m_pPerson = nullptr;
    CFamilies* m_pFamilies = nullptr;
    mutable PersonDialogs::CPageEdit m_edit;
    CEvent* m_pSelectedEvent = nullptr;
    CPersonPageHost* m_pHost = nullptr;
    CEventListCtrl* m_pList = nullptr;
    Platform::CCommandActions* m_pActions = nullptr;
    CEvents m_events;
    EventOrigins m_origins;
    CDialogToolbar* m_pToolbar = nullptr;
};

} // namespace Tolvhus
