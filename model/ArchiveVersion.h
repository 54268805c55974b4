// The program-wide objects that the records keep beside the document's
// collections while an archive is read, and the version gates of their
// layouts (the version text itself lives with the dates).
#pragma once

#include "dates/ArchiveVersion.h"
#include "foundation/Strings.h"

#include <QString>

namespace Tolvhus {

// One line for each date converted while an archive older than "2.2" was read.
extern CStrings g_conversionLog;

// Given names, a blank and surnames of the person being read.
extern QString g_strLoadingPersonName;

// The file version this program writes.
const QString& GetCurrentArchiveVersion();

// Comparisons of g_strArchiveVersion with a version literal.
inline int CompareArchiveVersion(const char16_t* v)
{
    return CompareArchiveVersion(g_strArchiveVersion, QString::fromUtf16(v));
}
inline bool ArchiveVersionBelow(const char16_t* v) { return CompareArchiveVersion(v) < 0; }
inline bool ArchiveVersionUpTo(const char16_t* v) { return CompareArchiveVersion(v) <= 0; }
inline bool ArchiveVersionFrom(const char16_t* v) { return CompareArchiveVersion(v) >= 0; }
inline bool ArchiveVersionAbove(const char16_t* v) { return CompareArchiveVersion(v) > 0; }

} // namespace Tolvhus
