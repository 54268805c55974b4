// The document's program settings command.
#include "app/Doc.h"
#include "app/ProgramSettings.h"
#include "foundation/WaitCursor.h"
#include "model/PersonIdentification.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"

namespace Tolvhus {

// A failure reaches the user through the command table's guard.
void CDoc::OnProgramSettings(const QString& page)
{
    const CPersonIdentification before = g_personIdentification;
    const int32_t placesBefore = g_nPlaceDisplayMode;
    const bool applied = ShowProgramSettings(page);
    CWaitCursor wait;
    const CPersonIdentification& after = g_personIdentification;
    // Cancel restores the stored naming, which may differ from the one
    // in force before as well.
    const bool renamed = after.m_nNameOrder != before.m_nNameOrder || after.m_nDateMode != before.m_nDateMode;
    if (renamed) {
        if (CPersons* persons = GetPersons())
            persons->Sort(0, SortByName);
    }
    if (applied || renamed || g_nPlaceDisplayMode != placesBefore) {
        UpdateAllViewsWithHint(nullptr, HintAll, nullptr);
        return;
    }
    // Cancelled with the order of the lists as it was: the views keep what
    // they show (search result, current person, selection) and only draw it
    // again, as the pages' examples may have drawn it with the values they
    // tried.
    UpdateAllViewsWithHint(nullptr, HintTextsChanged, nullptr);
}

} // namespace Tolvhus
