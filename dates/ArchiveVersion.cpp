#include "dates/ArchiveVersion.h"

#include "OvrelundVersion.h"

namespace Tolvhus {

QString g_strArchiveVersion = QStringLiteral(OVL_FILE_VERSION);

int CompareArchiveVersion(const QString& version, const QString& other)
{
    const int c = QString::compare(version, other, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace Tolvhus
