// The version text of the archive being read. The document sets it from the
// archive header before any record is read and back to the program's file
// version afterwards; records compare it while loading to tell which fields
// the file holds. Storing never looks at it.
#pragma once

#include <QString>

namespace Tolvhus {

extern QString g_strArchiveVersion;

// Versions compare as plain text, UTF-16 unit by unit, a prefix first:
// below 0, equal 0, above 1 (as wcscmp, reduced to its sign).
int CompareArchiveVersion(const QString& version, const QString& other);

// Whether the archive being read is older than the given version.
inline bool IsArchiveVersionBelow(const QString& version)
{
    return CompareArchiveVersion(g_strArchiveVersion, version) < 0;
}

} // namespace Tolvhus
