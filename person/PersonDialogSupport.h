// What the person-editing dialogs share: the anchor kinds under short names,
// the window icon of the person dialogs and a person's name as plain text.
#pragma once

#include "app/controls/ResizableLayout.h"

#include <QString>

class QWidget;

namespace Tolvhus {

class CPerson;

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

} // namespace PersonDialogs

} // namespace Tolvhus
