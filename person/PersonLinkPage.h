// CPersonLinkPage ("Länkar"): the person dialog's page of the person's
// document links in a CLinkListCtrl, with a toolbar, a context menu and keys
// for new, remove, edit, open, the view modes, copy and paste. It works on
// copies; OK or Apply replaces the links of the person dialog's working copy
// (PersonEdit) by them, after the person's pictures, which this page leaves
// alone. On its own the page commits a copy of its own.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "model/Collections.h"
#include "person/PersonDialogSupport.h"

#include <functional>

class QMenu;

namespace Tolvhus {

class CDialogToolbar;
class CLinkListCtrl;
class CMultimedia;
class CPerson;
class PersonEdit;

class CPersonLinkPage : public CResizablePropertyPage {
    Q_OBJECT
public:
    CPersonLinkPage();
    ~CPersonLinkPage() override;

    void SetPerson(CPerson* person) { m_pPerson = person; }
    // The person dialog's working copy.
    void SetEdit(PersonEdit* edit) { m_edit.Set(edit); }
    // One of the person's own links, selected first; or null.
    void SetStartLink(CMultimedia* link) { m_pStartLink = link; }

    CLinkListCtrl* GetList() const { return m_pList; }
    CDialogToolbar* GetToolbar() const { return m_pToolbar; }
    const CMultimedias& GetWorkingList() const { return m_links; }
    Platform::CCommandActions& Commands() { return *m_pActions; }
    bool Execute(uint32_t command) { return m_pActions->Execute(command); }
    // The context menu as the page shows it, filled and refreshed.
    void FillContextMenu(QMenu* menu);

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnQueryCancel() override;

protected:
    void OnSize(int cx, int cy) override;

private:
    void RunCommand(const std::function<bool()>& command);
    void OnNotify();
    void MarkModified();
    void ShowContextMenu(const QPoint& global);

    CPerson* m_pPerson = nullptr;
    PersonDialogs::CPageEdit m_edit;
    CMultimedia* m_pStartLink = nullptr;
    CMultimedias m_links;
    CLinkListCtrl* m_pList = nullptr;
    Platform::CCommandActions* m_pActions = nullptr;
    CDialogToolbar* m_pToolbar = nullptr;
};

} // namespace Tolvhus
