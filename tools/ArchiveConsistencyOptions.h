// The options of the archive check: whether the age checks run, the nine
// switches of the age and day limits, the limits themselves (the program's
// person limits of section "Person", edited in place) and the thirteen
// further checks. The switches live in section "ArchiveConsistencyCheck".
#pragma once

#include <cstdint>

namespace Tolvhus {

// The thirteen further checks, in the order of the check page's list and of
// their registry values.
enum ConsistencyCheckFlag : int32_t {
    CheckDates = 0,
    CheckEventsBeforeBirth,
    CheckStandardEventsBeforeDeath,
    CheckStandardEventsAfterDeath,
    CheckUserDefinedEventsAfterDeath,
    CheckBirthAfterParentDeath,
    CheckEventBeforeParentBirth,
    CheckIncest,
    CheckRelations,
    CheckAmongAncestors,
    CheckFiles,
    CheckSwedishDates,
    CheckRelationsToMainPerson,
    ConsistencyCheckFlagCount
};

struct CArchiveConsistencyOptions {
    bool m_bPerformChecks = false;
    int32_t m_nCheckMaxAge = 0;
    int32_t m_nMaxMaleAge = 0;
    int32_t m_nMaxFemaleAge = 0;
    int32_t m_nCheckMaxAgeAtChristening = 0;
    int32_t m_nMaxMaleAgeAtChristening = 0;
    int32_t m_nMaxFemaleAgeAtChristening = 0;
    int32_t m_nCheckMinAgeAtMarriage = 0;
    int32_t m_nMinMaleAgeAtMarriage = 0;
    int32_t m_nMinFemaleAgeAtMarriage = 0;
    int32_t m_nCheckMaxAgeAtMarriage = 0;
    int32_t m_nMaxMaleAgeAtMarriage = 0;
    int32_t m_nMaxFemaleAgeAtMarriage = 0;
    int32_t m_nCheckMaxAgeDifferenceBetweenPartners = 0;
    int32_t m_nMaxAgeDifferenceBetweenPartners = 0;
    int32_t m_nCheckMinAgeAtChildbirth = 0;
    int32_t m_nMinMaleAgeAtChildbirth = 0;
    int32_t m_nMinFemaleAgeAtChildbirth = 0;
    int32_t m_nCheckMaxAgeAtChildbirth = 0;
    int32_t m_nMaxMaleAgeAtChildbirth = 0;
    int32_t m_nMaxFemaleAgeAtChildbirth = 0;
    int32_t m_nCheckMinDaysBetweenChildbirths = 0;
    int32_t m_nMinDaysBetweenChildbirths = 0;
    int32_t m_nMaxDaysBetweenMultipleChildbirths = 0;
    int32_t m_nCheckMaxDaysBetweenDeathAndBurial = 0;
    int32_t m_nMaxMaleDaysBetweenDeathAndBurial = 0;
    int32_t m_nMaxFemaleDaysBetweenDeathAndBurial = 0;
    bool m_bChecks[ConsistencyCheckFlagCount] = {};

    // Reads the switches (a missing value or one of another type keeps its
    // default) and copies the program's person limits.
    void Load();
    // Writes the switches, copies the limits back into the program's person
    // limits and saves the whole "Person" section.
    void Save() const;

    bool IsOn(ConsistencyCheckFlag flag) const { return m_bChecks[flag]; }
    // A row switch counts as on only when it is 1.
    static bool IsOn(int32_t rowSwitch) { return rowSwitch == 1; }

    // The registry value name of a further check.
    static const char16_t* CheckValueName(ConsistencyCheckFlag flag);
    // The check's default when the registry holds nothing.
    static bool CheckDefault(ConsistencyCheckFlag flag);
};

} // namespace Tolvhus
