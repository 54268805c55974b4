#include "foundation/SystemError.h"

#include "foundation/Language.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

namespace Tolvhus {

namespace {

// The locales of the system's messages: Swedish for the Swedish interface,
// when the system has that locale; null (the program's own locale) otherwise.
locale_t MessageLocale()
{
    if (g_nProgramLanguage != 1053)
        return nullptr;
    static const locale_t swedish = [] {
        for (const char* name : {"sv_SE.UTF-8", "sv_SE.utf8", "sv_SE"}) {
            if (locale_t l = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, name, nullptr))
                return l;
        }
        return locale_t(nullptr);
    }();
    return swedish;
}

} // namespace

QString GetErrorText(int code)
{
    const int saved = errno;
    QString text;
    // The system names every error number it knows; an unknown number has
    // no text (strerror would make one up: "Unknown error 1234").
    if (code == 0 || strerrorname_np(code) != nullptr) {
        const locale_t locale = MessageLocale();
        const char* message = locale != nullptr ? strerror_l(code, locale) : strerror(code);
        if (message != nullptr)
            text = locale != nullptr ? QString::fromUtf8(message) : QString::fromLocal8Bit(message);
    }
    errno = saved;
    return text;
}

QString GetLastErrorText()
{
    return GetErrorText(errno);
}

} // namespace Tolvhus
