// How persons are identified in lists: the order of the names and the dates
// that follow them. Written inline; the archive header carries a copy.
#pragma once

#include "platform/Archive.h"
#include "platform/Object.h"

#include <cstdint>

namespace Tolvhus {

class CPersonIdentification : public CObject {
public:
    enum : int32_t {
        GivenNamesFirst = 0,
        SurnameFirst = 1,
    };
    enum : int32_t {
        NoDates = 0,
        LifeYears = 1,
        BirthDate = 2,
    };

    CPersonIdentification() = default;
    CPersonIdentification(int32_t nameOrder, int32_t dateMode) : m_nNameOrder(nameOrder), m_nDateMode(dateMode) {}
    CPersonIdentification(const CPersonIdentification& other) = default;
    CPersonIdentification& operator=(const CPersonIdentification& other) = default;
    ~CPersonIdentification() override = default;

    int32_t m_nNameOrder = SurnameFirst;
    int32_t m_nDateMode = LifeYears;

    void Serialize(CArchive& ar) override;
};

// The program-wide setting; name order 1 and date mode 1 until the settings
// are loaded.
extern CPersonIdentification g_personIdentification;

} // namespace Tolvhus
