// The completion sets: the surnames, titles, occupations and causes of
// death used in the archive, offered while the user types them. Four
// program-wide sorted sets of texts in the locale's case-sensitive order;
// they hold texts only, never persons.
#pragma once

#include "foundation/Strings.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

// Empties all four sets.
void ClearAutoCompleteLists();
// Empties the sets, then adds the texts of every person of the archive's
// person collection.
void RebuildNameCompletionLists();

// Take the old text out of the set (every text equal to it code unit for
// code unit) and add the new one, even when it is empty.
void ReplaceTitleCompletion(const QString& oldText, const QString& newText);
void ReplaceOccupationCompletion(const QString& oldText, const QString& newText);
void ReplaceCauseOfDeathCompletion(const QString& oldText, const QString& newText);

// The sets' texts in ascending order.
CStrings GetSurnameList();
CStrings GetTitleList();
CStrings GetOccupationList();
CStrings GetCausesOfDeath();

int32_t GetTitleCount();
int32_t GetOccupationCount();
int32_t GetCauseOfDeathCount();

} // namespace Tolvhus
