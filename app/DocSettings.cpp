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
    const bool applied = ShowProgramSettings(page);
    CWaitCursor wait;
    if (!applied) {
        // Cancelled, every setting as it was: the views keep what they show
        // (search result, current person, selection) and only draw it
        // again, as the pages' examples may have drawn it with the values
        // they tried.
        UpdateAllViewsWithHint(nullptr, HintTextsChanged, nullptr);
        return;
    }
    const CPersonIdentification& after = g_personIdentification;
    if (after.m_nNameOrder != before.m_nNameOrder || after.m_nDateMode != before.m_nDateMode) {
        if (CPersons* persons = GetPersons())
            persons->Sort(0, SortByName);
    }
    UpdateAllViewsWithHint(nullptr, HintAll, nullptr);
}

} // namespace Tolvhus
