// CEditFamilyDialog: a family's reference number and its general and
// confidential note, seen from one partner. OK changes the family at once
// (a later Cancel of the person dialog does not undo it) and marks the
// archive modified. Argument 1 is the person, argument 2 the family.
#pragma once

#include "app/controls/ResizableDialog.h"

class QLineEdit;

namespace Tolvhus {

class CFamily;
class CNoteEdit;
class CPerson;

class CEditFamilyDialog : public CResizableDialog {
    Q_OBJECT
public:
    // The stored reference number's length.
    static constexpr int kReferenceLength = 90;

    explicit CEditFamilyDialog(QWidget* parent = nullptr);
    ~CEditFamilyDialog() override;

    CNoteEdit* GetNoteEdit() const { return m_pNote; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillTitle(CPerson* person, CFamily* family);

    CNoteEdit* m_pNote = nullptr;
};

} // namespace Tolvhus
