// The installers of the folders above app/, called in building order before
// the application starts: each fills the seams its folder implements and
// registers its commands and tab pages; then the opener of printouts into a
// file. The program's start and the tests of the whole program call this
// one list.
#pragma once

#include "almanac/AlmanacParts.h"
#include "diagrams/DiagramParts.h"
#include "foundation/PrintFile.h"
#include "gedcom/GedcomParts.h"
#include "person/PersonParts.h"
#include "reports/ReportParts.h"
#include "tools/ToolParts.h"
#include "web/html5/WebParts.h"

namespace Tolvhus {

// Each folder above app/ adds the call of its installer here, in building
// order: person, diagrams, reports, gedcom, web, tools, almanac.
inline void InstallAllParts()
{
    InstallPersonParts();
    InstallDiagramParts();
    InstallReportParts();
    InstallGedcomParts();
    InstallWebParts();
    InstallToolParts();
    InstallAlmanacParts();
    // A printout into a file takes the file's name only once it is whole.
    InstallWholeFilePrintouts();
}

} // namespace Tolvhus
