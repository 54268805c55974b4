/*
 * Defines the two loading-time objects once, both empty at program start.
 */
#include "model/LoadingState.h"

namespace Tolvhus {

CStrings g_conversionLog;
QString g_strLoadingPersonName;

} // namespace Tolvhus
