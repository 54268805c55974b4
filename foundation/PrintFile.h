// Printouts into a file written whole: the print loop's printout into a PDF
// file (platform/Print.h) goes into a temporary of the whole-file writer,
// under the rules for a file the user names (UserFileRules,
// foundation/WholeFile.h): a link at the name is followed, the leftovers of
// killed writes of the file go first, and the whole printout is on the disk
// before it takes the file's name with the earlier file's permission bits.
// A printout that fails or is killed, from the print command or from the
// preview window, leaves the earlier file as it was, and into a new name no
// file; its failure, a refused write too, names the user's file.
#pragma once

namespace Tolvhus {

// Installs the opener of such printouts (Platform::SetPrintFileOpener); the
// program's start calls it among its installers (program/InstallParts.h).
void InstallWholeFilePrintouts();

} // namespace Tolvhus
