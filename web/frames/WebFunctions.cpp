/*
 * Turns scheme values into CSS text, builds the web-safe palette, derives page stems, compares
 * files with new content and edits small pieces of HTML. The functions are independent helpers
 * that work on their arguments alone, except that FillWebSafeColors takes its order from
 * GetWebSafeColors and FileHasSameContent reads the disk.
 */
#include "web/frames/WebFunctions.h"

#include "app/controls/Pickers.h"
#include "foundation/Exception.h"
#include "foundation/Paths.h"
#include "foundation/SimpleFile.h"
#include "foundation/TextHelpers.h"

#include <QFileInfo>

#include <cstring>

namespace Tolvhus {

QString StylePartType::GetFontFamily() const
{
    if (FontFace1.isEmpty())
        return QString();
    QString family = u'\'' + FontFace1 + u'\'';
    if (!FontFace2.isEmpty())
        family += QStringLiteral(",'") + FontFace2 + u'\'';
    return family;
}

void StylePartType::SetFontSizeIndex(int32_t value)
{
    static const int32_t sizes[] = {9, 9, 9, 11, 14, 18};
    // Choice 4 gives 14 points; 12 is outside the table and is kept as 12, as is a negative value.
    FontSize = value >= 0 && value <= 5 ? sizes[value] : value;
}

QString FormatHtmlColor(COLORREF color)
{
    // A COLORREF of 0xFF8000 has red 00, green 80 and blue FF, so it becomes "#0080FF"; the
    // padding keeps two digits per channel.
    return QStringLiteral("#%1%2%3")
        .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString FormatPointSize(int32_t size)
{
    return QString::number(size) + QStringLiteral("pt");
}

CArray<COLORREF> GetWebSafeColors()
{
    // Six levels in three nested loops give 6 * 6 * 6 = 216 colours, with blue changing fastest.
    static const int levels[] = {255, 204, 153, 102, 51, 0};
    CArray<COLORREF> colors;
    for (int red : levels)
        for (int green : levels)
            for (int blue : levels)
                colors.Add(RGB(red, green, blue));
    return colors;
}

void FillWebSafeColors(CColorList& list)
{
    const CArray<COLORREF> colors = GetWebSafeColors();
    for (COLORREF color : colors)
        list.AddColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QString MakePageStem(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar c : text) {
        // Low byte first, whatever the machine's own byte order: "A" adds 41 00. Another order
        // would change the page names.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return QStringLiteral("%1").arg(ComputeCrc32(bytes), 8, 16, QLatin1Char('0')).toLower();
}

bool FileHasSameContent(const QString& path, const QByteArray& bytes)
{
    if (!FileExists(path))
        return false;
    // A folder opens for reading on this system; its size says nothing.
    if (QFileInfo(CSimpleFile::ToSystemPath(path)).isDir())
        return false;
    try {
        CSimpleFile file;
        file.Open(path, CSimpleFile::ModeBytes);
        // Comparing sizes first spares reading a file that must differ, and lets the buffer below
        // fit both sides.
        if (file.GetSize() != uint32_t(bytes.size()))
            return false;
        if (bytes.isEmpty())
            return true;
        QByteArray onDisk(bytes.size(), '\0');
        file.Read(onDisk.data(), uint32_t(onDisk.size()));
        return std::memcmp(onDisk.constData(), bytes.constData(), size_t(bytes.size())) == 0;
    } catch (const CException&) {
        // A file that cannot be opened or read counts as changed.
        return false;
    }
}

void ReplaceFirst(QString& text, const QString& placeholder, const QString& value)
{
    // A text without the placeholder stays as it is. A repeated placeholder takes one call per
    // occurrence.
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
}

QString MakeNonBreaking(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // A single pass never looks at its own insertions: "A-B C" becomes "A&#045;B&nbsp;C". Markup
    // characters are not escaped here.
    for (QChar c : text) {
        if (c == u' ')
            out += QStringLiteral("&nbsp;");
        else if (c == u'-')
            out += QStringLiteral("&#045;");
        else
            out += c;
    }
    return out;
}

int32_t NormalizePedigreeChart(int32_t value)
{
    return value == 1 || value == 2 ? value : 0;
}

} // namespace Tolvhus
