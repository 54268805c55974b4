// CObjectDialog ("Objekt"): the objects tree at the left, the picture of a
// selected picture entry at the right, and below them the persons that use
// the selected object or text. From the list the user edits a person or
// makes it the current person. DoModal tells the document whether the
// archive was changed.
#pragma once

#include "app/controls/ResizableDialog.h"

class QTreeWidgetItem;

namespace Tolvhus {

class CDialogToolbar;
class CObjectTreeCtrl;
class CPersonListCtrl2;
class CPhotoCtrl;

class CObjectDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CObjectDialog(QWidget* parent = nullptr);
    ~CObjectDialog() override;

    // Runs the dialog: 1 when the archive was changed, else 2.
    int DoModal();

    // The persons of the tree's selected item.
    void FillPersonList();
    // The selection of the tree changed.
    void OnSelChanged();
    void OnEditPerson();
    void OnMakeCurrentPerson();

    CObjectTreeCtrl* GetTree() const { return m_pTree; }
    CPersonListCtrl2* GetPersonList() const { return m_pList; }
    CPhotoCtrl* GetPhotoCtrl() const { return m_pPhoto; }
    CDialogToolbar* GetObjectToolbar() const { return m_pObjectToolbar; }
    CDialogToolbar* GetPersonToolbar() const { return m_pPersonToolbar; }
    // Whether a command is enabled now, by its update handler.
    bool IsCommandEnabled(uint32_t id);

protected:
    bool OnInitDialog() override;
    void OnKickIdle() override;
    void OnSize(int cx, int cy) override;

private:
    void MapTreeCommand(uint32_t id);
    bool HasSelectedRow() const;
    void FillRows(QTreeWidgetItem* item);
    void ShareColumns();

    CObjectTreeCtrl* m_pTree = nullptr;
    CPersonListCtrl2* m_pList = nullptr;
    CPhotoCtrl* m_pPhoto = nullptr;
    CDialogToolbar* m_pObjectToolbar = nullptr;
    CDialogToolbar* m_pPersonToolbar = nullptr;
    bool m_bRefilling = false;
    // The person list's two columns share its width once it is shown.
    bool m_bColumnsShared = false;
};

} // namespace Tolvhus
