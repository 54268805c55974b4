#include "app/controls/ControlSupport.h"

#include "foundation/Icons.h"

#include <limits>

namespace Tolvhus::Controls {

unsigned IconEdge(int sizeClass)
{
    return sizeClass < 0 ? 0u : static_cast<unsigned>(GetIconWidth(static_cast<uint32_t>(sizeClass)));
}

QIcon LoadIconOfClass(uint32_t id, int sizeClass)
{
    return sizeClass < 0 ? QIcon() : Tolvhus::LoadIconOfClass(id, static_cast<uint32_t>(sizeClass));
}

int64_t ParseIntText(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && text[i] == u'-') {
        negative = true;
        ++i;
    }
    int64_t value = 0;
    constexpr int64_t limit = std::numeric_limits<int64_t>::max() / 10 - 9;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (value < limit)
            value = value * 10 + (text[i].unicode() - u'0');
    }
    return negative ? -value : value;
}

QString FormatIntText(int32_t value)
{
    return QString::number(value);
}

} // namespace Tolvhus::Controls
