/*
 * Reads and writes the program's settings as registry values, converting integers, booleans and
 * strings to and from bytes. RegInitApplication stores an identity and RegOpenAppKey asks for it
 * afresh on each call, so it must run before settings can be reached. Reads and writes open a
 * section through RegOpenSection and let the key go on return; no state is kept here between
 * calls. The public overloads turn views into strings with ViewText and hand over to helpers such
 * as ReadInt, ReadString, WriteDword and WriteString, which fix the byte formats. A key that does
 * not open yields the default, an empty list or no action.
 */
#include "foundation/Registry.h"

#include "OvrelundVersion.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "platform/AppIdentity.h"
#include "platform/PlatformIds.h"

#include <QtEndian>

#include <cstring>

namespace Tolvhus {

using Platform::CRegKey;

namespace {

// The application's title.

// Buffers of the enumerations: names below 260 characters, value data up to
// 260 bytes.
constexpr qsizetype kNameBuffer = 260;
// 260 bytes hold 130 UTF-16 characters, counting the terminating null when one is stored.
constexpr qsizetype kDataBuffer = 260;

// The characters of a view up to its terminating null.
QString ViewText(RegName view)
{
    const char16_t* p = view.GetData();
    if (p == nullptr)
        return {};
    qsizetype n = 0;
    while (p[n] != 0)
        ++n;
    return QString::fromUtf16(p, n);
}

// The 4-byte read of an integer: a REG_DWORD of at most four bytes, the
// missing bytes zero; false when anything else is stored.
bool ReadDword(const CRegKey& key, const QString& name, int32_t* value)
{
    uint32_t type = 0;
    QByteArray data;
    if (!key.QueryValue(name, &type, &data))
        return false;
    // Shorter data is accepted: the bytes 2C 01 give 300, since the missing high bytes stay zero,
    // and a value with no bytes reads as 0, not as the default. Five bytes or more are refused,
    // which also keeps the copy below within the buffer.
    if (type != Platform::REG_DWORD || data.size() > 4)
        return false;
    unsigned char buffer[4] = {0, 0, 0, 0};
    std::memcpy(buffer, data.constData(), static_cast<size_t>(data.size()));
    *value = qFromLittleEndian<int32_t>(buffer);
    return true;
}

// Stores four little-endian bytes, the order ReadDword expects, so 300 becomes 2C 01 00 00 on any
// machine. A negative value keeps its bit pattern and reads back unchanged.
void WriteDword(const QString& section, const QString& name, int32_t value)
{
    const CRegKey key = RegOpenSection(section);
    if (!key.IsOpen())
        return;
    QByteArray data(4, '\0');
    qToLittleEndian<int32_t>(value, data.data());
    key.SetValue(name, Platform::REG_DWORD, data);
}

// RegOpenSection creates missing levels, so even a read can leave an empty section key behind. The
// default comes back when the section does not open, the value is missing or ReadDword refuses
// what is stored.
int32_t ReadInt(const QString& section, const QString& name, int32_t nDefault)
{
    const CRegKey key = RegOpenSection(section);
    if (!key.IsOpen())
        return nDefault;
    int32_t value = nDefault;
    if (!ReadDword(key, name, &value))
        return nDefault;
    return value;
}

QString ReadString(const QString& section, const QString& name, const QString& strDefault)
{
    const CRegKey key = RegOpenSection(section);
    if (!key.IsOpen())
        return strDefault;
    uint32_t type = 0;
    QByteArray data;
    if (!key.QueryValue(name, &type, &data) || type != Platform::REG_SZ)
        return strDefault;
    // Counts whole UTF-16 units, so an odd last byte is dropped. Six bytes give n = 3 and a text
    // of two characters; two bytes give n = 1 and an empty text; one byte or none gives n = 0 and
    // the default.
    const qsizetype n = data.size() / 2;
    if (n == 0)
        return strDefault;
    // The last character is taken to be the terminating null, whatever it is.
    QString text(n - 1, Qt::Uninitialized);
    for (qsizetype i = 0; i < n - 1; ++i)
        text[i] = QChar(qFromLittleEndian<char16_t>(data.constData() + 2 * i));
    return text;
}

// An empty text is stored without bytes, so ReadString answers it with the caller's default. "Ab"
// becomes six bytes: two for each character and two for the null that ReadString cuts off again.
void WriteString(const QString& section, const QString& name, const QString& value)
{
    const CRegKey key = RegOpenSection(section);
    if (!key.IsOpen())
        return;
    // A text with its terminating null; an empty text as no bytes at all.
    QByteArray data;
    if (!value.isEmpty())
        data = CSimpleFile::ToLittleEndianUtf16(value) + QByteArray(2, '\0');
    key.SetValue(name, Platform::REG_SZ, data);
}

CStrings EnumSubkeys(const QString& section)
{
    CStrings names;
    const CRegKey key = RegOpenSection(section);
    if (!key.IsOpen())
        return names;
    QString name;
    // A name of 260 characters or more ends the listing and is not skipped, so the subkeys after
    // it are left out too.
    for (uint32_t i = 0; key.EnumKey(i, &name) && name.size() < kNameBuffer; ++i)
        names.Add(name);
    return names;
}

void DeleteSection(const QString& section)
{
    // Deletion starts at the application key, because opening the section through RegOpenSection
    // would first create it.
    const CRegKey app = RegOpenAppKey();
    if (app.IsOpen())
        app.DeleteKey(section);
}

} // namespace

void RegInitApplication()
{
    // The string resources must be available by now: an empty title means an empty profile name,
    // and RegOpenAppKey then gives a closed key.
    const QString title = LoadResString(Platform::IDS_APPLICATION_TITLE);
    Platform::SetAppIdentity({title, QStringLiteral(OVL_MAKER), title});
}

void RegInitApplication(const QString& registryKey, const QString& profileName)
{
    Platform::SetAppIdentity({profileName, registryKey, profileName});
}

void RegExitApplication()
{
    Platform::ClearAppIdentity();
}

CRegKey RegOpenAppKey()
{
    // An empty maker or profile name counts as no identity, so no key is made unless both levels
    // are named.
    const auto identity = Platform::GetAppIdentity();
    if (!identity || identity->m_strRegistryKey.isEmpty() || identity->m_strProfileName.isEmpty())
        return {};
    // Software always exists in a real registry; here it is made on first use.
    const CRegKey software = Platform::CSettingsStore::Instance().CurrentUser().CreateKey(QStringLiteral("Software"));
    if (!software.IsOpen())
        return {};
    const CRegKey maker = software.CreateKey(identity->m_strRegistryKey);
    if (!maker.IsOpen())
        return {};
    return maker.CreateKey(identity->m_strProfileName);
}

CRegKey RegOpenSection(const QString& section)
{
    const CRegKey app = RegOpenAppKey();
    if (!app.IsOpen())
        return {};
    return app.CreateKey(section);
}

// A view is cut at its first null, whereas the QString overload passes its text on whole.
CRegKey RegOpenSection(RegName section)
{
    return RegOpenSection(ViewText(section));
}

int32_t RegReadInt(RegName section, RegName name, int32_t nDefault)
{
    return ReadInt(ViewText(section), ViewText(name), nDefault);
}

int32_t RegReadInt(const QString& section, RegName name, int32_t nDefault)
{
    return ReadInt(section, ViewText(name), nDefault);
}

// The default passes through ReadInt as 1 or 0, and any stored non-zero integer, such as -1 or 2,
// reads as true.
bool RegReadBool(RegName section, RegName name, bool bDefault)
{
    return ReadInt(ViewText(section), ViewText(name), bDefault ? 1 : 0) != 0;
}

bool RegReadBool(const QString& section, RegName name, bool bDefault)
{
    return ReadInt(section, ViewText(name), bDefault ? 1 : 0) != 0;
}

// The type of the default selects the overload: true picks the bool one, 1 picks this one. The
// default is normalised as well, so 5 with nothing stored returns 1.
int32_t RegReadBool(RegName section, RegName name, int32_t nDefault)
{
    return ReadInt(ViewText(section), ViewText(name), nDefault) != 0 ? 1 : 0;
}

QString RegReadString(RegName section, RegName name, const QString& strDefault)
{
    return ReadString(ViewText(section), ViewText(name), strDefault);
}

QString RegReadString(const QString& section, RegName name, const QString& strDefault)
{
    return ReadString(section, ViewText(name), strDefault);
}

void RegWriteInt(RegName section, RegName name, int32_t nValue)
{
    WriteDword(ViewText(section), ViewText(name), nValue);
}

void RegWriteInt(const QString& section, RegName name, int32_t nValue)
{
    WriteDword(section, ViewText(name), nValue);
}

// Booleans share the REG_DWORD format of the integers, so RegReadInt reads them back as 1 or 0.
void RegWriteBool(RegName section, RegName name, bool bValue)
{
    WriteDword(ViewText(section), ViewText(name), bValue ? 1 : 0);
}

void RegWriteBool(const QString& section, RegName name, bool bValue)
{
    WriteDword(section, ViewText(name), bValue ? 1 : 0);
}

void RegWriteString(RegName section, RegName name, const QString& strValue)
{
    WriteString(ViewText(section), ViewText(name), strValue);
}

void RegWriteString(const QString& section, RegName name, const QString& strValue)
{
    WriteString(section, ViewText(name), strValue);
}

void RegWriteString(RegName section, const QString& name, const QString& strValue)
{
    WriteString(ViewText(section), name, strValue);
}

CStrings RegEnumSubkeys(RegName section)
{
    return EnumSubkeys(ViewText(section));
}

CStrings RegEnumSubkeys(const QString& section)
{
    return EnumSubkeys(section);
}

CStrings RegEnumValueStrings(RegName section)
{
    CStrings texts;
    const CRegKey key = RegOpenSection(section);
    if (!key.IsOpen())
        return texts;
    QString name;
    QByteArray data;
    // The value's type is not asked for, so integers are taken as text too: a REG_DWORD of 65 has
    // the bytes 41 00 00 00 and adds "A".
    for (uint32_t i = 0; key.EnumValue(i, &name, nullptr, &data); ++i) {
        if (name.size() >= kNameBuffer || data.size() > kDataBuffer)
            break;
        // The data as UTF-16 up to its first null, within the 260-byte buffer
        // (an odd last byte pairs with the buffer's zero).
        unsigned char buffer[kDataBuffer] = {};
        std::memcpy(buffer, data.constData(), static_cast<size_t>(data.size()));
        QString text;
        // The last pair starts at j = 258, so 260 bytes without a null give 130 characters. Empty
        // data leaves the buffer zero and adds an empty text, so the value still has its place in
        // the list.
        for (qsizetype j = 0; j + 1 < kDataBuffer; j += 2) {
            const char16_t c = qFromLittleEndian<char16_t>(buffer + j);
            if (c == 0)
                break;
            text += QChar(c);
        }
        texts.Add(text);
    }
    return texts;
}

void RegDeleteSection(RegName section)
{
    DeleteSection(ViewText(section));
}

void RegDeleteSection(const QString& section)
{
    DeleteSection(section);
}

} // namespace Tolvhus
