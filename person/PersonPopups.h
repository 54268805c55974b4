// The person popups behind the records' popup hooks.
#pragma once

namespace Tolvhus {

class CPersonPopupHooks;

// The program's popups, for the installer.
CPersonPopupHooks& GetPersonPopups();

} // namespace Tolvhus
