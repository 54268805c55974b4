// The texts the system gives for error numbers, as the program's Swedish
// interface shows them: the system's Swedish messages where the system has
// the Swedish locale the program takes them in, its messages in the
// process's own locale where it has not, each read in its locale's codeset.
// The tests take their expected reasons from here, so that they hold on a
// Swedish system and on any other.
#pragma once

#include "foundation/SystemError.h"

#include <QString>

#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace OvlTest {

// The system's Swedish locale for messages, or null where the system lacks it.
inline locale_t SwedishSystemLocale()
{
    return Tolvhus::GetSwedishMessageLocale();
}

inline QString SystemErrorText(int code)
{
    if (const locale_t swedish = SwedishSystemLocale())
        return Tolvhus::DecodeSystemText(strerror_l(code, swedish), nl_langinfo_l(CODESET, swedish));
    return Tolvhus::DecodeSystemText(std::strerror(code), nl_langinfo(CODESET));
}

} // namespace OvlTest
