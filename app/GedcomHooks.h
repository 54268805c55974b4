// What the document asks of the GEDCOM layer (gedcom/) beyond its commands,
// which gedcom/'s installer registers in the command table (import, export
// and the information of the last import).
#pragma once

namespace Tolvhus {

class CGedcomHooks {
public:
    virtual ~CGedcomHooks() = default;

    // Forgets the information of the latest import (the archive was cleared).
    virtual void ClearImportInformation() = 0;
};

// Installs the hooks (null removes them); returns the previous ones.
CGedcomHooks* SetGedcomHooks(CGedcomHooks* hooks);
CGedcomHooks* GetGedcomHooks();

} // namespace Tolvhus
