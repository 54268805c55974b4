// CEditPlaceDialog ("Redigera plats"): shows a place's name and edits its
// note. It works on its own copy of the place, which the caller copies back
// after OK.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "model/Place.h"

namespace Tolvhus {

class CSimpleNoteEdit;

class CEditPlaceDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CEditPlaceDialog(QWidget* parent = nullptr);
    ~CEditPlaceDialog() override;

    // Copies the place into the dialog, before DoModal.
    void SetPlace(const CPlace& place) { m_place = place; }
    // The dialog's copy: after IDOK the edited place.
    const CPlace& GetPlace() const { return m_place; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CPlace m_place;
    CSimpleNoteEdit* m_pNote = nullptr;
};

// Anchor kinds the small edit dialogs share.
enum : int {
    kAnchorFixed = CResizableLayout::AnchorFixed,
    kAnchorFar = CResizableLayout::AnchorFar,
    kAnchorStretch = CResizableLayout::AnchorStretch,
};

// The note of the note field as the public text of the record's note; the
// record's confidential text, which no field of these dialogs shows, stays.
CNote MergePublicNote(const CNote& stored, const CSimpleNoteEdit* field);
// Enables the dialog's OK button.
void EnableOkButton(Platform::CDialog* dialog, bool enable = true);

} // namespace Tolvhus
