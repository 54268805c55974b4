/*
 * Answers version queries from constants compiled into the program, in the layout of a Windows
 * version resource, without opening a file. The numeric parts are packed into the fixed block and
 * unpacked again for the dotted numbers. The texts come from a small key table: the getters put
 * the table's path in front of a key, and QueryVersionString checks that path and strips it again.
 * The path is a string built at start-up, so the text getters must not be called from initialisers
 * of static objects elsewhere.
 */
#include "foundation/Version.h"

#include "OvrelundVersion.h"
#include "foundation/TextHelpers.h"

#include <array>

namespace Tolvhus {

namespace {

// A part above 65535 does not compile, as braces allow no narrowing; each part therefore fits its
// half of a packed word.
constexpr std::array<uint16_t, 4> kFileVersion = {OVL_FILE_VERSION_PARTS};
constexpr std::array<uint16_t, 4> kProductVersion = {OVL_PRODUCT_VERSION_PARTS};

// The one string table of the version information.
const QString kStringTable = QStringLiteral("\\StringFileInfo\\040904B0\\");

struct CVersionEntry {
    const char* m_key;
    const char* m_value;
};

constexpr CVersionEntry kEntries[] = {
    {"CompanyName", OVL_MAKER},
    {"FileVersion", OVL_FILE_VERSION},
    {"InternalName", OVL_INTERNAL_NAME},
    {"ProductName", OVL_PRODUCT_NAME},
    {"ProductVersion", OVL_PRODUCT_VERSION},
};

// The query path is built in a buffer of 100 characters.
constexpr qsizetype kMaxQueryPath = 99;

QString JoinVersion(uint32_t ms, uint32_t ls)
{
    return FormatInteger(static_cast<int>(ms >> 16), 0, 0, false) + u'.' +
           FormatInteger(static_cast<int>(ms & 0xFFFF), 0, 0, false) + u'.' +
           FormatInteger(static_cast<int>(ls >> 16), 0, 0, false) + u'.' +
           FormatInteger(static_cast<int>(ls & 0xFFFF), 0, 0, false);
}

} // namespace

FixedFileInfoType GetFixedFileInfo()
{
    FixedFileInfoType info;
    info.dwSignature = 0xFEEF04BD;
    info.dwStrucVersion = 0x00010000;
    // Widened before the shift, since a uint16_t would be promoted to a signed int, and a part of
    // 32768 or more would reach its sign bit.
    info.dwFileVersionMS = (uint32_t(kFileVersion[0]) << 16) | kFileVersion[1];
    info.dwFileVersionLS = (uint32_t(kFileVersion[2]) << 16) | kFileVersion[3];
    info.dwProductVersionMS = (uint32_t(kProductVersion[0]) << 16) | kProductVersion[1];
    info.dwProductVersionLS = (uint32_t(kProductVersion[2]) << 16) | kProductVersion[3];
    info.dwFileFlagsMask = 0x3F;
    info.dwFileFlags = 0;
    info.dwFileOS = 0x00040004; // 32-bit Windows NT, as the program file declared it
    info.dwFileType = 1;        // an application
    return info;
}

QString GetFileVersionNumber()
{
    const FixedFileInfoType info = GetFixedFileInfo();
    return JoinVersion(info.dwFileVersionMS, info.dwFileVersionLS);
}

QString GetProductVersionNumber()
{
    const FixedFileInfoType info = GetFixedFileInfo();
    return JoinVersion(info.dwProductVersionMS, info.dwProductVersionLS);
}

QString QueryVersionString(const QString& path)
{
    // The prefix takes 25 characters, which leaves 74 for the key. Prefix and key are compared
    // with regard to case.
    if (path.size() > kMaxQueryPath || !path.startsWith(kStringTable))
        return {};
    const QString key = path.mid(kStringTable.size());
    for (const CVersionEntry& e : kEntries) {
        if (key == QLatin1String(e.m_key))
            return QString::fromUtf8(e.m_value);
    }
    return {};
}

QString GetVersionString(const QString& key)
{
    return QueryVersionString(kStringTable + key);
}

// Taken from the text table and not from the packed numbers, so it need not read the same as
// GetFileVersionNumber.
QString GetFileVersionText()
{
    return GetVersionString(QStringLiteral("FileVersion"));
}

QString GetProductVersionText()
{
    return GetVersionString(QStringLiteral("ProductVersion"));
}

QString GetProductNameText()
{
    return GetVersionString(QStringLiteral("ProductName"));
}

QString GetInternalNameText()
{
    return GetVersionString(QStringLiteral("InternalName"));
}

QString GetProductNameAndVersion()
{
    return GetProductNameText() + u' ' + GetProductVersionText();
}

} // namespace Tolvhus
