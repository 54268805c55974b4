// The system's text for the last failure of a system call on this thread.
#pragma once

#include <QString>

namespace Tolvhus {

// The system's message for the calling thread's last error code (errno), in
// the user's language where the system has a translation; empty when the
// system has no text for it.
QString GetLastErrorText();

} // namespace Tolvhus
