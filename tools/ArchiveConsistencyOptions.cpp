/*
 * Moves the options of the archive check between the record, the registry and the program's global
 * person limits. Three tables name the fields, and Load and Save walk the same ones, so a new
 * entry is both read and written. The switches have their own registry section, while the limits
 * are copied from the globals on loading and back into them on saving. Between the two calls the
 * record is a working copy, and changes to its limits do not reach the globals until Save.
 */
#include "tools/ArchiveConsistencyOptions.h"

#include "foundation/Registry.h"
#include "model/PersonSettings.h"

#include <string>

namespace Tolvhus {

namespace {

const char16_t kSection[] = u"ArchiveConsistencyCheck";

// The length is counted up to the terminating zero, which is not part of the name.
RegName Name(const char16_t* name)
{
    return MakeStringType(name, int32_t(std::char_traits<char16_t>::length(name)));
}

// The row switches and the program's limits they guard, as one table so that
// loading and saving walk the same fields.
struct RowSwitch {
    const char16_t* name;
    int32_t CArchiveConsistencyOptions::*field;
};

// The names are the registry value names, so changing one makes the setting saved under it fall
// back to its default.
const RowSwitch kRowSwitches[] = {
    {u"CheckMaxAge", &CArchiveConsistencyOptions::m_nCheckMaxAge},
    {u"CheckMaxAgeAtChristening", &CArchiveConsistencyOptions::m_nCheckMaxAgeAtChristening},
    {u"CheckMinAgeAtMarriage", &CArchiveConsistencyOptions::m_nCheckMinAgeAtMarriage},
    {u"CheckMaxAgeAtMarriage", &CArchiveConsistencyOptions::m_nCheckMaxAgeAtMarriage},
    {u"CheckMaxAgeDifferenceBetweenPartners", &CArchiveConsistencyOptions::m_nCheckMaxAgeDifferenceBetweenPartners},
    {u"CheckMinAgeAtChildbirth", &CArchiveConsistencyOptions::m_nCheckMinAgeAtChildbirth},
    {u"CheckMaxAgeAtChildbirth", &CArchiveConsistencyOptions::m_nCheckMaxAgeAtChildbirth},
    {u"CheckMinDaysBetweenChildbirths", &CArchiveConsistencyOptions::m_nCheckMinDaysBetweenChildbirths},
    {u"CheckMaxDaysBetweenDeathAndBurial", &CArchiveConsistencyOptions::m_nCheckMaxDaysBetweenDeathAndBurial},
};

struct Limit {
    int32_t* program;
    int32_t CArchiveConsistencyOptions::*field;
};

// Each entry pairs a global with its copy in the record. The limit for multiple childbirths has no
// edit on the limits page, but is carried along here like the others.
const Limit kLimits[] = {
    {&g_nMaxMaleAge, &CArchiveConsistencyOptions::m_nMaxMaleAge},
    {&g_nMaxFemaleAge, &CArchiveConsistencyOptions::m_nMaxFemaleAge},
    {&g_nMaxMaleAgeAtChristening, &CArchiveConsistencyOptions::m_nMaxMaleAgeAtChristening},
    {&g_nMaxFemaleAgeAtChristening, &CArchiveConsistencyOptions::m_nMaxFemaleAgeAtChristening},
    {&g_nMinMaleAgeAtMarriage, &CArchiveConsistencyOptions::m_nMinMaleAgeAtMarriage},
    {&g_nMinFemaleAgeAtMarriage, &CArchiveConsistencyOptions::m_nMinFemaleAgeAtMarriage},
    {&g_nMaxMaleAgeAtMarriage, &CArchiveConsistencyOptions::m_nMaxMaleAgeAtMarriage},
    {&g_nMaxFemaleAgeAtMarriage, &CArchiveConsistencyOptions::m_nMaxFemaleAgeAtMarriage},
    {&g_nMaxAgeDifferenceBetweenPartners, &CArchiveConsistencyOptions::m_nMaxAgeDifferenceBetweenPartners},
    {&g_nMinMaleAgeAtChildbirth, &CArchiveConsistencyOptions::m_nMinMaleAgeAtChildbirth},
    {&g_nMinFemaleAgeAtChildbirth, &CArchiveConsistencyOptions::m_nMinFemaleAgeAtChildbirth},
    {&g_nMaxMaleAgeAtChildbirth, &CArchiveConsistencyOptions::m_nMaxMaleAgeAtChildbirth},
    {&g_nMaxFemaleAgeAtChildbirth, &CArchiveConsistencyOptions::m_nMaxFemaleAgeAtChildbirth},
    {&g_nMinDaysBetweenChildbirths, &CArchiveConsistencyOptions::m_nMinDaysBetweenChildbirths},
    {&g_nMaxDaysBetweenMultipleChildbirths, &CArchiveConsistencyOptions::m_nMaxDaysBetweenMultipleChildbirths},
    {&g_nMaxMaleDaysBetweenDeathAndBurial, &CArchiveConsistencyOptions::m_nMaxMaleDaysBetweenDeathAndBurial},
    {&g_nMaxFemaleDaysBetweenDeathAndBurial, &CArchiveConsistencyOptions::m_nMaxFemaleDaysBetweenDeathAndBurial},
};

// Indexed by ConsistencyCheckFlag, so the order must match the enum. A flag added there without a
// name here would leave a null pointer at the end.
const char16_t* const kCheckNames[ConsistencyCheckFlagCount] = {
    u"CheckDates",
    u"CheckEventsBeforeBirth",
    u"CheckStandardEventsBeforeDeath",
    u"CheckStandardEventsAfterDeath",
    u"CheckUserDefinedEventsAfterDeath",
    u"CheckBirthAfterParentDeath",
    u"CheckEventBeforeParentBirth",
    u"CheckIncest",
    u"CheckRelations",
    u"CheckAmongAncestors",
    u"CheckFiles",
    u"CheckSwedishDates",
    u"CheckRelationsToMainPerson",
};

} // namespace

const char16_t* CArchiveConsistencyOptions::CheckValueName(ConsistencyCheckFlag flag)
{
    // ConsistencyCheckFlagCount itself is no check and gives the empty name, as does a negative
    // value.
    return flag >= 0 && flag < ConsistencyCheckFlagCount ? kCheckNames[flag] : u"";
}

bool CArchiveConsistencyOptions::CheckDefault(ConsistencyCheckFlag flag)
{
    // All further checks start switched on except these two.
    return flag != CheckUserDefinedEventsAfterDeath && flag != CheckRelationsToMainPerson;
}

void CArchiveConsistencyOptions::Load()
{
    const RegName section = Name(kSection);
    m_bPerformChecks = RegReadBool(section, Name(u"PerformChecks"), true);
    // The default is 1 because IsOn accepts no other number as on.
    for (const RowSwitch& row : kRowSwitches)
        this->*row.field = RegReadBool(section, Name(row.name), int32_t(1));
    // No default is needed for the limits: they take whatever the globals hold at this moment.
    for (const Limit& limit : kLimits)
        this->*limit.field = *limit.program;
    for (int i = 0; i < ConsistencyCheckFlagCount; ++i) {
        const auto flag = ConsistencyCheckFlag(i);
        m_bChecks[i] = RegReadBool(section, Name(kCheckNames[i]), CheckDefault(flag));
    }
}

void CArchiveConsistencyOptions::Save() const
{
    const RegName section = Name(kSection);
    RegWriteBool(section, Name(u"PerformChecks"), m_bPerformChecks);
    for (const RowSwitch& row : kRowSwitches)
        RegWriteInt(section, Name(row.name), this->*row.field);
    // The globals must be set before SavePersonSettings, which saves the person limits from them;
    // the other way round the old limits would be written.
    for (const Limit& limit : kLimits)
        *limit.program = this->*limit.field;
    SavePersonSettings();
    for (int i = 0; i < ConsistencyCheckFlagCount; ++i)
        RegWriteBool(section, Name(kCheckNames[i]), m_bChecks[i]);
}

} // namespace Tolvhus
