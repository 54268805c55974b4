// The seams of model/: the members a higher folder fills so that the records
// can reach what is built above them (the document's state, the person
// dialogs and popups, the relationship search). Each interface is declared
// in its own header; its installing Set... and its Get... are declared here,
// called only by installers and test fixtures. GetModelSeams names them all
// with whether each is filled, for the map in ARCHITECTURE.md and the test
// that keeps the two the same.
#pragma once

#include <span>

namespace Tolvhus {

struct CSeam {
    const char* m_pszName;      // as the map names it
    const char* m_pszInstaller; // the folder that fills it
    bool (*m_pIsFilled)();
};

std::span<const CSeam> GetModelSeams();

class CKinshipHooks;
class CPersonDialogHooks;
class CPersonPopupHooks;
class CPersonStatisticsHooks;

// Each Set... installs its hooks (null removes them) and returns the
// previous ones.
CPersonDialogHooks* SetPersonDialogHooks(CPersonDialogHooks* hooks);
CPersonDialogHooks* GetPersonDialogHooks();
CPersonPopupHooks* SetPersonPopupHooks(CPersonPopupHooks* hooks);
CPersonPopupHooks* GetPersonPopupHooks();
CKinshipHooks* SetKinshipHooks(CKinshipHooks* hooks);
CKinshipHooks* GetKinshipHooks();
CPersonStatisticsHooks* SetPersonStatisticsHooks(CPersonStatisticsHooks* hooks);
CPersonStatisticsHooks* GetPersonStatisticsHooks();

} // namespace Tolvhus
