// CPersonPhotoPage ("Bilder"): the person dialog's page of the person's
// pictures. It shows one picture at a time with its file name, date and
// text, and adds, re-files, removes, arranges and steps through copies of
// the pictures; OK or Apply replaces the pictures of the person dialog's
// working copy (PersonEdit) by them, after the person's document links,
// which this page leaves alone. On its own the page commits a copy of its
// own.
//
// SelectPictureFile is the picture chooser of the page: a file in the
// archive's picture folder, returned relative to it with backslashes.
// TakeDetailsFromSamePicture gives a new picture the date and text of a
// person's picture of the same file name.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "model/Collections.h"
#include "person/PersonDialogSupport.h"

#include <functional>

namespace Tolvhus {

class CDateEdit;
class CDialogToolbar;
class CMultimedia;
class CPerson;
class CPhotoCtrl;
class PersonEdit;
class CSimpleNoteEdit;

// On entry `path` is the file to preselect (empty for none); after true it
// is the chosen file relative to the picture folder. False when there is no
// usable picture folder (after a message), when the chosen file lies outside
// it (after a message) or when the user cancels.
bool SelectPictureFile(QWidget* owner, QString& path);
// True when the person has a picture whose file name (without folders, in
// any letter case) is the new picture's; its date and text were then copied.
bool TakeDetailsFromSamePicture(const CPerson* person, CMultimedia* picture);

class CPersonPhotoPage : public CResizablePropertyPage {
    Q_OBJECT
public:
    CPersonPhotoPage();
    ~CPersonPhotoPage() override;

    void SetPerson(CPerson* person) { m_pPerson = person; }
    // The person dialog's working copy.
    void SetEdit(PersonEdit* edit) { m_edit.Set(edit); }
    // One of the person's own pictures, shown first; or null.
    void SetStartPicture(CMultimedia* picture) { m_pStartPicture = picture; }

    // Makes a picture of the working list (or none) the shown one; the
    // fields' date (when it parses) and text go into the picture shown until
    // now.
    void ShowPicture(CMultimedia* picture);
    CMultimedia* GetShownPicture() const { return m_pShown; }
    const CMultimedias& GetWorkingList() const { return m_pictures; }

    CPhotoCtrl* GetPhotoCtrl() const { return m_pPhoto; }
    CDateEdit* GetDateField() const { return m_pDate; }
    CSimpleNoteEdit* GetTextField() const { return m_pText; }
    CDialogToolbar* GetMainToolbar() const { return m_pMainToolbar; }
    Platform::CCommandActions& Commands() { return *m_pActions; }
    // Runs a page command through its enabling rule, as a key or a button
    // does; false when it was refused.
    bool Execute(uint32_t command) { return m_pActions->Execute(command); }

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnQueryCancel() override;
    bool OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui) override;

protected:
    void OnSize(int cx, int cy) override;

private:
    void RunCommand(const std::function<void()>& command);
    void MarkModified();
    void StoreFields();
    int ShownIndex() const;
    void OnNewPicture();
    void OnChooseFile();
    void OnRemovePicture();
    void OnArrangePictures();
    void OnStep(int delta);

    CPerson* m_pPerson = nullptr;
    PersonDialogs::CPageEdit m_edit;
    CMultimedia* m_pStartPicture = nullptr;
    CMultimedias m_pictures;
    CMultimedia* m_pShown = nullptr;
    bool m_bUpdating = false;
    CPhotoCtrl* m_pPhoto = nullptr;
    CDateEdit* m_pDate = nullptr;
    CSimpleNoteEdit* m_pText = nullptr;
    Platform::CCommandActions* m_pActions = nullptr;
    CDialogToolbar* m_pMainToolbar = nullptr;
    CDialogToolbar* m_pFileToolbar = nullptr;
    CDialogToolbar* m_pDateToolbar = nullptr;
};

} // namespace Tolvhus
