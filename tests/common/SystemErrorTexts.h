// The texts the system gives for error numbers, as the program's Swedish
// interface shows them: the system's Swedish messages where the system has
// the Swedish locale, its messages in the process's own locale where it has
// not. The tests take their expected reasons from here, so that they hold
// on a Swedish system and on any other.
#pragma once

#include <QString>

#include <cstring>
#include <locale.h>

namespace OvlTest {

// The system's Swedish locale for messages, or null where the system lacks it.
inline locale_t SwedishSystemLocale()
{
    static const locale_t swedish = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "sv_SE.UTF-8", nullptr);
    return swedish;
}

inline QString SystemErrorText(int code)
{
    if (const locale_t swedish = SwedishSystemLocale())
        return QString::fromUtf8(strerror_l(code, swedish));
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace OvlTest
