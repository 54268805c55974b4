// The system's texts for error numbers (errno).
#pragma once

#include <QString>

namespace Tolvhus {

// The system's message for an error number, in the interface language where
// the system has a translation for it (else in the system's own language);
// empty when the system has no text for the number.
QString GetErrorText(int code);

// GetErrorText of the calling thread's last error number (errno), which it
// leaves unchanged.
QString GetLastErrorText();

} // namespace Tolvhus
