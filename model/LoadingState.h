// The program-wide objects that the records keep beside the document's
// collections while an archive is read (the version being read is
// dates/ArchiveVersion.h).
#pragma once

#include "foundation/Strings.h"

#include <QString>

namespace Tolvhus {

// One line for each date converted while an archive older than "2.2" was read.
extern CStrings g_conversionLog;

// Given names, a blank and surnames of the person being read.
extern QString g_strLoadingPersonName;

} // namespace Tolvhus
