// Registry settings: the free functions through which every area reads and
// writes its settings in the section keys beneath
// HKEY_CURRENT_USER\software\<maker>\<profile>. Each call opens the keys it
// needs and keeps nothing; no call reports a failure (reads fall back to the
// caller's default).
//
// Section and value names given as views count up to their terminating null
// character; the view's length is not used, so a view must point to
// null-terminated characters (a literal, a QString's utf16()).
#pragma once

#include "foundation/StringType.h"
#include "foundation/Strings.h"
#include "platform/Settings.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

using RegName = StringType<char16_t>;

// The application object's registry identity. Start-up calls
// RegInitApplication(): the maker's key "Tolvhus" and the application's
// title (string 57344) as its name and profile name. Until then, and after
// RegExitApplication, every read returns its default and every write does
// nothing.
void RegInitApplication();
void RegInitApplication(const QString& registryKey, const QString& profileName);
void RegExitApplication();

// HKEY_CURRENT_USER\software\<maker>\<profile>, created when missing; a
// closed key when there is no application object or the key cannot be made.
Platform::CRegKey RegOpenAppKey();
// The section beneath the application key, every missing level created.
Platform::CRegKey RegOpenSection(RegName section);
Platform::CRegKey RegOpenSection(const QString& section);

int32_t RegReadInt(RegName section, RegName name, int32_t nDefault);
int32_t RegReadInt(const QString& section, RegName name, int32_t nDefault);

bool RegReadBool(RegName section, RegName name, bool bDefault);
bool RegReadBool(const QString& section, RegName name, bool bDefault);
// 1 when the stored value (or, when none is read, the default) is non-zero.
int32_t RegReadBool(RegName section, RegName name, int32_t nDefault);

QString RegReadString(RegName section, RegName name, const QString& strDefault);
QString RegReadString(const QString& section, RegName name, const QString& strDefault);

void RegWriteInt(RegName section, RegName name, int32_t nValue);
void RegWriteInt(const QString& section, RegName name, int32_t nValue);
void RegWriteBool(RegName section, RegName name, bool bValue);
void RegWriteBool(const QString& section, RegName name, bool bValue);
void RegWriteString(RegName section, RegName name, const QString& strValue);
void RegWriteString(const QString& section, RegName name, const QString& strValue);
void RegWriteString(RegName section, const QString& name, const QString& strValue);

// The names of the section's direct subkeys, in enumeration order.
CStrings RegEnumSubkeys(RegName section);
CStrings RegEnumSubkeys(const QString& section);
// The texts held by the section's values, in enumeration order, up to the
// first value that does not fit (a name of 260 characters or more, data of
// more than 260 bytes).
CStrings RegEnumValueStrings(RegName section);

// Deletes the last key of the section path, only when it has no subkeys.
void RegDeleteSection(RegName section);
void RegDeleteSection(const QString& section);

} // namespace Tolvhus
