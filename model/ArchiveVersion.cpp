/*
 * Holds the log and person name used in converting old dates, and the version text, built once.
 */
#include "model/ArchiveVersion.h"

#include "OvrelundVersion.h"

namespace Tolvhus {

CStrings g_conversionLog;
QString g_strLoadingPersonName;

const QString& GetCurrentArchiveVersion()
{
    static const QString version = QStringLiteral(OVL_FILE_VERSION);
    return version;
}

} // namespace Tolvhus
