/*
 * Holds the one program-wide copy of the GEDCOM export options.
 */
#include "model/ExportOptions.h"

namespace Tolvhus {

GEDCOMOptionsType g_gedcomOptions;

} // namespace Tolvhus
