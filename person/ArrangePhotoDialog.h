// CArrangePhotoDialog ("Ordna bilder"): a person's pictures in a list, moved
// up and down with a small toolbar; OK stays disabled until a picture moved.
// A double click ends the dialog as OK, so that the caller shows that
// picture.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "model/Collections.h"

namespace Tolvhus {

class CAdvancedListCtrl;
class CDialogToolbar;

class CArrangePhotoDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CArrangePhotoDialog(QWidget* parent = nullptr);
    ~CArrangePhotoDialog() override;

    // The pictures (shared with the caller, never deleted here).
    void SetPictures(const CMultimedias& pictures) { m_pictures = pictures; }
    const CMultimedias& GetPictures() const { return m_pictures; }
    void SetSelectedIndex(int index) { m_nSelected = index; }
    int GetSelectedIndex() const { return m_nSelected; }
    bool IsChanged() const { return m_bChanged; }

    void OnMoveUp();
    void OnMoveDown();
    CAdvancedListCtrl* GetList() const { return m_pList; }
    CDialogToolbar* GetToolbar() const { return m_pToolbar; }

protected:
    bool OnInitDialog() override;
    void OnKickIdle() override;
    void OnSize(int cx, int cy) override;

private:
    void FillList();
    bool HasSelection() const;

    CMultimedias m_pictures;
    int m_nSelected = 0;
    bool m_bChanged = false;
    CAdvancedListCtrl* m_pList = nullptr;
    CDialogToolbar* m_pToolbar = nullptr;
};

} // namespace Tolvhus
