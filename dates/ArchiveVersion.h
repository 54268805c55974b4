// The version text of the archive being read. The document sets it from the
// archive header before any record is read and back to the program's own file
// version (GetFileVersionText) afterwards; records compare it while loading to
// tell which fields the file holds. Storing never looks at it.
#pragma once

#include <QString>
#include <QStringView>

namespace Tolvhus {

extern QString g_strArchiveVersion;

// Versions compare as plain text, UTF-16 unit by unit, a prefix first:
// below 0, equal 0, above 1 (as wcscmp, reduced to its sign).
int CompareArchiveVersion(QStringView version, QStringView other);

// Comparisons of the archive being read with a version.
inline int CompareArchiveVersion(QStringView other) { return CompareArchiveVersion(g_strArchiveVersion, other); }
inline bool ArchiveVersionBelow(QStringView v) { return CompareArchiveVersion(v) < 0; }
inline bool ArchiveVersionUpTo(QStringView v) { return CompareArchiveVersion(v) <= 0; }
inline bool ArchiveVersionFrom(QStringView v) { return CompareArchiveVersion(v) >= 0; }
inline bool ArchiveVersionAbove(QStringView v) { return CompareArchiveVersion(v) > 0; }

} // namespace Tolvhus
