// What an import keeps about a GEDCOM file: texts of its header and the
// file's submitter. The document keeps the record of its last import and
// the information dialog shows it.
#pragma once

#include "model/Submitter.h"

#include <QString>

namespace Tolvhus {

class CGEDCOMInformation {
public:
    QString Source;              // HEAD.SOUR, the sending system
    QString Version;             // HEAD.SOUR.VERS
    QString ProductName;         // HEAD.SOUR.NAME
    QString Corporation;         // HEAD.SOUR.CORP
    QString Destination;         // HEAD.DEST
    QString Date;                // HEAD.DATE
    CSubmitter Submitter;        // the SUBM records, HEAD.NOTE as its note
    QString File;                // HEAD.FILE
    QString Copyright;           // HEAD.COPR
    QString GEDCOMVersion;       // HEAD.GEDC.VERS
    QString GEDCOMForm;          // HEAD.GEDC.FORM
    QString CharacterSet;        // HEAD.CHAR, upper-cased
    QString CharacterSetVersion; // HEAD.CHAR.VERS
    QString Language;            // HEAD.LANG
};

// A new record with every text empty; throws CException code 1 when memory
// runs out.
CGEDCOMInformation* NewGEDCOMInformation();

} // namespace Tolvhus
