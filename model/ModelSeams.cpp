/*
 * Tabulates the model's hooks for the map and its test, pairing each name with a live check.
 */
#include "model/ModelSeams.h"

#include "model/Families.h"
#include "model/KinshipHooks.h"
#include "model/PersonDialogHooks.h"
#include "model/PersonPopupHooks.h"
#include "model/PersonStatisticsHooks.h"

namespace Tolvhus {

namespace {

// The lambdas capture nothing, so they convert to plain function pointers; each asks its getter
// when called, not when the table is built.
const CSeam kSeams[] = {
    {"SetArchiveFamilies", "app", [] { return GetArchiveFamilies() != nullptr; }},
    {"CPersonDialogHooks", "person", [] { return GetPersonDialogHooks() != nullptr; }},
    {"CPersonPopupHooks", "person", [] { return GetPersonPopupHooks() != nullptr; }},
    {"CKinshipHooks", "diagrams", [] { return GetKinshipHooks() != nullptr; }},
    {"CPersonStatisticsHooks", "diagrams", [] { return GetPersonStatisticsHooks() != nullptr; }},
};

} // namespace

std::span<const CSeam> GetModelSeams()
{
    return kSeams;
}

} // namespace Tolvhus
