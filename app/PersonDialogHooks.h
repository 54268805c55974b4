// The person dialogs as the document's commands reach them: the hooks live
// with the records (model/PersonDialogHooks.h), since a person record asks
// the change-sex question itself; the quick event edit is the document's.
#pragma once

#include "model/PersonDialogHooks.h"

#include <cstdint>

namespace Tolvhus {

// The quick edit of the person's event of a type (the birth, the death, ...):
// the event dialog on a copy of the first event of the type, or on a new
// one, captioned "<type> - <name>"; on OK the event is overwritten or a copy
// appended, the events are sorted and the person's last-changed date becomes
// today. True after OK.
bool EditPersonEventOfType(CPerson* person, int32_t eventType);

} // namespace Tolvhus
