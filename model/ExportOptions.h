// The choices of one export run, which the document builds after the export
// wizard has finished and the three exporters read, and the program-wide
// options of GEDCOM export.
#pragma once

#include "model/EventType.h"
#include "model/Submitter.h"

#include <QString>
#include <cstdint>

namespace Tolvhus {

struct ExportOptionsType {
    QString FileName;
    CSubmitter Submitter;
    bool IncludeReferenceNumbers = true;
    bool IncludeTitles = true;
    bool IncludeOccupations = true;
    bool IncludeNotes = true;
    bool IncludeConfidentialNotes = true;
    bool IncludeToDoNotes = true;
    bool IncludePlaceNotes = true;
    // The event types to export; an empty list lets every event pass.
    CEventClasses EventClasses;
    bool IncludeEventNotes = true;
    bool IncludeEventConfidentialNotes = true;
    bool IncludeCauseOfDeath = true;
    bool IncludeSources = true;
    bool IncludeSourceCitations = true;
    // The minimum source-citation quality 0..3; 4 asks nothing.
    int32_t Quality = 4;
};

// GEDCOM export options of the whole program (registry section
// "ExportGEDCOM"). They change only when a GEDCOM export is finished in the
// export wizard.
struct GEDCOMOptionsType {
    bool ExportPhotos = true;
    bool ExportLinks = true;
    // 0 ANSEL, 1 UTF-8, 2 code page 1252.
    int32_t CharacterSet = 0;
};

extern GEDCOMOptionsType g_gedcomOptions;

} // namespace Tolvhus
