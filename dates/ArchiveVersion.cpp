/*
 * Holds the archive version text, starting as OVL_FILE_VERSION, and reduces Qt's case-sensitive
 * comparison to its sign.
 */
#include "dates/ArchiveVersion.h"

#include "OvrelundVersion.h"

namespace Tolvhus {

QString g_strArchiveVersion = QStringLiteral(OVL_FILE_VERSION);

int CompareArchiveVersion(QStringView version, QStringView other)
{
    const int c = version.compare(other, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace Tolvhus
