// The document's program settings command.
#include "app/Doc.h"
#include "app/ProgramSettings.h"
#include "foundation/WaitCursor.h"
#include "model/PersonIdentification.h"
#include "model/Person.h"
#include "model/Persons.h"

namespace Tolvhus {

// A failure reaches the user through the command table's guard.
void CDoc::OnProgramSettings(const QString& page)
{
    const CPersonIdentification before = g_personIdentification;
    ShowProgramSettings(page);
    CWaitCursor wait;
    const CPersonIdentification& after = g_personIdentification;
    // Cancel restores the stored naming, which may differ from the one
    // in force before as well.
    if (after.m_nNameOrder != before.m_nNameOrder || after.m_nDateMode != before.m_nDateMode) {
        if (CPersons* persons = GetPersons())
            persons->Sort(0, SortByName);
    }
    UpdateAllViewsWithHint(nullptr, HintAll, nullptr);
}

} // namespace Tolvhus
