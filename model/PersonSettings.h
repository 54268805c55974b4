// The person settings (section "Person"): how persons are identified in
// lists, the plausibility limits and how the colour mark is drawn.
#pragma once

#include "model/PersonIdentification.h"

#include <array>
#include <cstdint>

namespace Tolvhus {

extern int32_t g_nMaxMaleAge;
extern int32_t g_nMaxFemaleAge;
extern int32_t g_nMaxMaleAgeAtChristening;
extern int32_t g_nMaxFemaleAgeAtChristening;
extern int32_t g_nMinMaleAgeAtMarriage;
extern int32_t g_nMinFemaleAgeAtMarriage;
extern int32_t g_nMaxMaleAgeAtMarriage;
extern int32_t g_nMaxFemaleAgeAtMarriage;
extern int32_t g_nMaxAgeDifferenceBetweenPartners;
extern int32_t g_nMinMaleAgeAtChildbirth;
extern int32_t g_nMinFemaleAgeAtChildbirth;
extern int32_t g_nMaxMaleAgeAtChildbirth;
extern int32_t g_nMaxFemaleAgeAtChildbirth;
extern int32_t g_nMinDaysBetweenChildbirths;
extern int32_t g_nMaxDaysBetweenMultipleChildbirths;
extern int32_t g_nMaxMaleDaysBetweenDeathAndBurial;
extern int32_t g_nMaxFemaleDaysBetweenDeathAndBurial;
extern bool g_bShowFlag0;
extern uint32_t g_colorFlag0; // a COLORREF: 0x00BBGGRR

// A value the store does not hold (or holds as another type) keeps the value
// in memory.
void LoadPersonSettings();
void SavePersonSettings();
// Every value back to its default (the state before any loading).
void ResetPersonSettings();

// The values of the section as they stand (the naming, the seventeen limits
// in the order of the store, the colour mark), to be put back later.
struct PersonSettingsValues {
    CPersonIdentification identification;
    std::array<int32_t, 17> limits{};
    bool showFlag0 = false;
    uint32_t colorFlag0 = 0;
};
PersonSettingsValues GetPersonSettingsValues();
void PutBackPersonSettings(const PersonSettingsValues& values);

// The colour of a flag bit, and whether it is drawn.
uint32_t GetPersonMarkColor(uint32_t flag);
bool IsPersonFlagShown(uint32_t flag);

} // namespace Tolvhus
