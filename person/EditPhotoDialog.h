// CEditPhotoDialog ("Redigera bild"): edits the date and the text of one
// picture in place; shows the picture and its file name, and offers the
// date dialog, the almanac and the calculator for the date. The picture is
// given by SetPicture or as the dialog's first argument (the object dialog
// of the archive tools uses the latter).
#pragma once

#include "app/controls/ResizableDialog.h"

namespace Tolvhus {

class CDateEdit;
class CDialogToolbar;
class CMultimedia;
class CPhotoCtrl;
class CSimpleNoteEdit;

class CEditPhotoDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CEditPhotoDialog(QWidget* parent = nullptr);
    ~CEditPhotoDialog() override;

    // The picture to edit (not owned); OK changes it directly.
    void SetPicture(CMultimedia* picture) { SetArgument1(picture); }
    CMultimedia* GetPicture() const { return static_cast<CMultimedia*>(GetArgument1()); }

    CDateEdit* GetDateField() const { return m_pDate; }
    CPhotoCtrl* GetPhotoCtrl() const { return m_pPhoto; }
    CDialogToolbar* GetToolbar() const { return m_pToolbar; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnKickIdle() override;
    void OnSize(int cx, int cy) override;
    bool OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui) override;

private:
    CPhotoCtrl* m_pPhoto = nullptr;
    CDateEdit* m_pDate = nullptr;
    CSimpleNoteEdit* m_pText = nullptr;
    CDialogToolbar* m_pToolbar = nullptr;
};

} // namespace Tolvhus
