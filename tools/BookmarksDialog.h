// CBookmarksDialog ("Bokmärken"): reorders and removes the archive's
// bookmarks on a copy of the list, and makes a bookmarked person current at
// once while it stays open. The bookmarks command takes the copy back after
// OK.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "model/Persons.h"

namespace Tolvhus {

class CDialogToolbar;
class CPersonListCtrl;

class CBookmarksDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CBookmarksDialog(QWidget* parent = nullptr);
    ~CBookmarksDialog() override;

    // The edited list becomes a copy of the collection (before the dialog
    // opens), and the collection a copy of the edited list (after OK).
    void SetPersons(const CPersons& persons);
    void GetPersons(CPersons& persons) const;

    void OnMoveUp();
    void OnMoveDown();
    void OnRemove();
    void OnRemoveAll();
    void OnMakeCurrent();

    bool IsChanged() const { return m_bChanged; }
    CPersonListCtrl* GetList() const { return m_pList; }
    CDialogToolbar* GetToolbar() const { return m_pToolbar; }

protected:
    bool OnInitDialog() override;
    void OnKickIdle() override;
    void OnSize(int cx, int cy) override;
    // Shows the edited list again and selects a row, at most the last one.
    virtual void RefillList();

private:
    bool GetSelectedRow(int& row) const;
    void SetChanged();
    void MapCommands();

    CPersons m_persons;
    CPersonListCtrl* m_pList = nullptr;
    CDialogToolbar* m_pToolbar = nullptr;
    bool m_bChanged = false;
};

} // namespace Tolvhus
