// What the document asks of the GEDCOM layer (gedcom/) beyond its commands,
// which gedcom/'s installer registers in the command table (import, export
// and the information of the last import).
#pragma once

#include "app/AppSeams.h"

namespace Tolvhus {

class CGedcomHooks {
public:
    virtual ~CGedcomHooks() = default;

    // Forgets the information of the latest import (the archive was cleared).
    virtual void ClearImportInformation() = 0;
};

} // namespace Tolvhus
