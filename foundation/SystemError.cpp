#include "foundation/SystemError.h"

#include <cerrno>
#include <cstring>

namespace Tolvhus {

namespace {

// strerror_r comes in two flavours; each overload takes the result of one.
[[maybe_unused]] const char* MessageOf(int result, const char* buffer)
{
    return result == 0 ? buffer : "";
}

[[maybe_unused]] const char* MessageOf(const char* result, const char*)
{
    return result ? result : "";
}

} // namespace

QString GetLastErrorText()
{
    const int code = errno;
    char buffer[2000] = {};
    const char* message = MessageOf(strerror_r(code, buffer, sizeof buffer), buffer);
    const QString text = QString::fromLocal8Bit(message);
    errno = code;
    return text;
}

} // namespace Tolvhus
