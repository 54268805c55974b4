// The seams of model/: the members a higher folder fills so that the records
// can reach what is built above them (the document's state, the person
// dialogs and popups, the relationship search). Each member is declared
// with its interface; this list names them all with whether each is filled,
// for the map in ARCHITECTURE.md and the test that keeps the two the same.
#pragma once

#include <span>

namespace Tolvhus {

struct CSeam {
    const char* m_pszName;      // as the map names it
    const char* m_pszInstaller; // the folder that fills it
    bool (*m_pIsFilled)();
};

std::span<const CSeam> GetModelSeams();

// Whether the records can ask for the picture folder.
bool HasPhotoFolderProvider();

} // namespace Tolvhus
