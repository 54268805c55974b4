// The system's texts for error numbers (errno).
#pragma once

#include <QString>

#include <locale.h>

namespace Tolvhus {

// The system's message for an error number, in the interface language where
// the system has a translation for it (else in the system's own language);
// empty when the system has no text for the number.
QString GetErrorText(int code);

// GetErrorText of the calling thread's last error number (errno), which it
// leaves unchanged.
QString GetLastErrorText();

// The system's Swedish locale, in which the Swedish interface takes the
// system's messages (their language and their codeset); null where the
// system has no Swedish locale.
locale_t GetSwedishMessageLocale();

// A text the system gave in a codeset as nl_langinfo(CODESET) names it
// ("UTF-8", "ISO-8859-1", ...); a byte the codeset does not read becomes
// U+FFFD, and a codeset the system cannot convert from is read as UTF-8.
QString DecodeSystemText(const char* text, const char* codeset);

} // namespace Tolvhus
