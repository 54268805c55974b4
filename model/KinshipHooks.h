// What the person records ask of the relationship search: the diagrams
// layer (diagrams/) installs a maker of searches. While none is installed
// every search finds nothing and the kinship popup is disabled. The kinship
// dialog is a command that diagrams/'s installer registers.
#pragma once

#include "model/ModelSeams.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Tolvhus {

class CPerson;
class CPersons;

// One relationship search.
class CKinshipSearch {
public:
    virtual ~CKinshipSearch() = default;
    // Finds the relationships from a to b among the persons; false when the
    // search was incomplete.
    virtual bool Compute(CPersons& persons, CPerson* a, CPerson* b) = 0;
    // The wording of at most n of the relationships found.
    virtual QString GetText(int32_t n) const = 0;
};

class CKinshipHooks {
public:
    virtual ~CKinshipHooks() = default;
    // Makes a relationship search with a time budget in milliseconds.
    virtual std::unique_ptr<CKinshipSearch> MakeKinship(uint32_t budgetMilliseconds) = 0;
};

// The time budget of the relationship search behind the kinship popup.
constexpr uint32_t kKinshipBudgetMilliseconds = 100000;

} // namespace Tolvhus
