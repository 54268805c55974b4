#include "foundation/SystemError.h"

#include "foundation/Language.h"

#include <QByteArray>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>

namespace Tolvhus {

namespace {

// The locale of the system's messages: Swedish for the Swedish interface,
// when the system has that locale; null (the program's own locale) otherwise.
locale_t MessageLocale()
{
    return g_nProgramLanguage == 1053 ? GetSwedishMessageLocale() : nullptr;
}

} // namespace

locale_t GetSwedishMessageLocale()
{
    static const locale_t swedish = [] {
        for (const char* name : {"sv_SE.UTF-8", "sv_SE.utf8", "sv_SE"}) {
            if (locale_t l = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, name, nullptr))
                return l;
        }
        return locale_t(nullptr);
    }();
    return swedish;
}

QString DecodeSystemText(const char* text, const char* codeset)
{
    if (text == nullptr)
        return QString();
    const iconv_t converter = iconv_open("UTF-8", codeset != nullptr ? codeset : "UTF-8");
    if (converter == iconv_t(-1))
        return QString::fromUtf8(text);
    size_t inLeft = std::strlen(text);
    // A byte becomes at most four bytes of UTF-8, and a byte passed over
    // three (U+FFFD).
    QByteArray utf8(qsizetype(inLeft * 4), Qt::Uninitialized);
    char* in = const_cast<char*>(text);
    char* out = utf8.data();
    size_t outLeft = size_t(utf8.size());
    while (inLeft > 0 && iconv(converter, &in, &inLeft, &out, &outLeft) == size_t(-1)) {
        if (errno == E2BIG || outLeft < 3)
            break;
        // A sequence the codeset does not read, or one cut short.
        std::memcpy(out, "\xEF\xBF\xBD", 3);
        out += 3;
        outLeft -= 3;
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    utf8.truncate(out - utf8.data());
    return QString::fromUtf8(utf8);
}

QString GetErrorText(int code)
{
    const int saved = errno;
    QString text;
    // The system names every error number it knows; an unknown number has
    // no text (strerror would make one up: "Unknown error 1234").
    if (code == 0 || strerrorname_np(code) != nullptr) {
        // The message comes in the codeset of the locale it is taken in.
        const locale_t locale = MessageLocale();
        const char* message = locale != nullptr ? strerror_l(code, locale) : strerror(code);
        text = DecodeSystemText(message, locale != nullptr ? nl_langinfo_l(CODESET, locale) : nl_langinfo(CODESET));
    }
    errno = saved;
    return text;
}

QString GetLastErrorText()
{
    return GetErrorText(errno);
}

} // namespace Tolvhus
