// What the person-editing dialogs share: the anchor kinds under short names,
// the window icon of the person dialogs, a person's name as plain text, and
// the working copy a page of the person dialog writes into.
#pragma once

#include "app/controls/ResizableLayout.h"

#include <QString>

#include <memory>

class QWidget;

namespace Tolvhus {

class CPerson;
class PersonEdit;

namespace PersonDialogs {

enum : int {
    Fixed = CResizableLayout::AnchorFixed,
    Far = CResizableLayout::AnchorFar,
    Stretch = CResizableLayout::AnchorStretch,
};

// The small icon of the person dialogs as the window's icon.
void SetPersonDialogIcon(QWidget* window);
// Given names and surnames as plain text; empty for no person.
QString NameOf(const CPerson* person);

// The working copy a page writes into at OK or Apply: the person dialog's,
// which the dialog commits after every page; or, for a page shown on its
// own, one the page makes from its person and commits itself.
class CPageEdit {
public:
    CPageEdit();
    ~CPageEdit();
    void Set(PersonEdit* edit) { m_pEdit = edit; }
    // The copy; the page's own is made at the first call. Null without a
    // person.
    PersonEdit* Get(CPerson* person);
    // Commits the page's own copy through the installed archive; the
    // dialog's copy is left to the dialog.
    void CommitOwn();

private:
    PersonEdit* m_pEdit = nullptr;
    std::unique_ptr<PersonEdit> m_own;
};

} // namespace PersonDialogs

} // namespace Tolvhus
