/*
 * Chooses icon sizes and icon files for the shared controls and converts between integers and
 * decimal text.
 */
#include "app/controls/ControlSupport.h"

#include "platform/Theme.h"

#include <QFile>

#include <limits>

namespace Tolvhus::Controls {

unsigned IconEdge(int sizeClass)
{
    if (sizeClass < 0 || sizeClass > 3)
        return 0;
    static const unsigned table[4][4] = {
        {8, 16, 20, 32}, {10, 20, 24, 40}, {12, 24, 32, 48}, {16, 32, 40, 64}};
    const int metric = Platform::SystemIconMetric();
    // A metric on a boundary belongs to the larger row: 48 selects row 2, where class 1 is 24
    // pixels.
    const int row = metric < 40 ? 0 : metric < 48 ? 1 : metric < 64 ? 2 : 3;
    return table[row][sizeClass];
}

QIcon LoadIconOfClass(uint32_t id, int sizeClass)
{
    const int edge = int(IconEdge(sizeClass));
    if (edge == 0)
        return QIcon();
    // The SVG is tried first, so it wins when both files exist.
    for (const char* ext : {"svg", "png"}) {
        const QString path = QStringLiteral(":/icons/%1.%2").arg(id).arg(QLatin1String(ext));
        if (QFile::exists(path)) {
            QIcon icon;
            icon.addFile(path, QSize(edge, edge));
            return icon;
        }
    }
    return QIcon();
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
    // A value below this limit can take one more digit without overflow. From the limit on,
    // further digits are passed over but not added, so the negation at the end cannot overflow
    // either.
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
