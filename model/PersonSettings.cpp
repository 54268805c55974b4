#include "model/PersonSettings.h"

#include "foundation/Registry.h"
#include "foundation/TextHelpers.h"
#include "model/PersonIdentification.h"

#include <string>

namespace Tolvhus {

int32_t g_nMaxMaleAge = 130;
int32_t g_nMaxFemaleAge = 130;
int32_t g_nMaxMaleAgeAtChristening = 1;
int32_t g_nMaxFemaleAgeAtChristening = 1;
int32_t g_nMinMaleAgeAtMarriage = 12;
int32_t g_nMinFemaleAgeAtMarriage = 12;
int32_t g_nMaxMaleAgeAtMarriage = 110;
int32_t g_nMaxFemaleAgeAtMarriage = 110;
int32_t g_nMaxAgeDifferenceBetweenPartners = 50;
int32_t g_nMinMaleAgeAtChildbirth = 12;
int32_t g_nMinFemaleAgeAtChildbirth = 12;
int32_t g_nMaxMaleAgeAtChildbirth = 80;
int32_t g_nMaxFemaleAgeAtChildbirth = 60;
int32_t g_nMinDaysBetweenChildbirths = 240;
int32_t g_nMaxDaysBetweenMultipleChildbirths = 2;
int32_t g_nMaxMaleDaysBetweenDeathAndBurial = 365;
int32_t g_nMaxFemaleDaysBetweenDeathAndBurial = 365;

namespace {

constexpr bool kDefaultShowFlag0 = true;
constexpr uint32_t kDefaultColorFlag0 = 230u | (252u << 8) | (230u << 16); // a pale green

} // namespace

bool g_bShowFlag0 = kDefaultShowFlag0;
uint32_t g_colorFlag0 = kDefaultColorFlag0;

namespace {

const RegName kSection = MakeStringType(u"Person");

struct LimitValue {
    const char16_t* name;
    int32_t* value;
    int32_t defaultValue;
};

// The limits in the order in which they are read and written.
const LimitValue kLimits[] = {
    {u"MaxMaleAge", &g_nMaxMaleAge, 130},
    {u"MaxFemaleAge", &g_nMaxFemaleAge, 130},
    {u"MaxMaleAgeAtChristening", &g_nMaxMaleAgeAtChristening, 1},
    {u"MaxFemaleAgeAtChristening", &g_nMaxFemaleAgeAtChristening, 1},
    {u"MinMaleAgeAtMarriage", &g_nMinMaleAgeAtMarriage, 12},
    {u"MinFemaleAgeAtMarriage", &g_nMinFemaleAgeAtMarriage, 12},
    {u"MaxMaleAgeAtMarriage", &g_nMaxMaleAgeAtMarriage, 110},
    {u"MaxFemaleAgeAtMarriage", &g_nMaxFemaleAgeAtMarriage, 110},
    {u"MaxAgeDifferenceBetweenPartners", &g_nMaxAgeDifferenceBetweenPartners, 50},
    {u"MinMaleAgeAtChildbirth", &g_nMinMaleAgeAtChildbirth, 12},
    {u"MinFemaleAgeAtChildbirth", &g_nMinFemaleAgeAtChildbirth, 12},
    {u"MaxMaleAgeAtChildbirth", &g_nMaxMaleAgeAtChildbirth, 80},
    {u"MaxFemaleAgeAtChildbirth", &g_nMaxFemaleAgeAtChildbirth, 60},
    {u"MinDaysBetweenChildbirths", &g_nMinDaysBetweenChildbirths, 240},
    {u"MaxDaysBetweenMultipleChildbirths", &g_nMaxDaysBetweenMultipleChildbirths, 2},
    {u"MaxMaleDaysBetweenDeathAndBurial", &g_nMaxMaleDaysBetweenDeathAndBurial, 365},
    {u"MaxFemaleDaysBetweenDeathAndBurial", &g_nMaxFemaleDaysBetweenDeathAndBurial, 365},
};

} // namespace

// A value the store does not hold (or holds as another type) takes its
// default, never what is in memory: a reload after the settings sheet tried
// a value must not keep it.
void LoadPersonSettings()
{
    const CPersonIdentification defaults;
    CPersonIdentification& id = g_personIdentification;
    id.m_nNameOrder = ToEnum0To1(RegReadInt(kSection, MakeStringType(u"Identification.Name"), defaults.m_nNameOrder));
    id.m_nDateMode = ToEnum0To2(RegReadInt(kSection, MakeStringType(u"Identification.Date"), defaults.m_nDateMode));
    for (const LimitValue& limit : kLimits)
        *limit.value = RegReadInt(kSection, MakeStringType(limit.name, int32_t(std::char_traits<char16_t>::length(limit.name))), limit.defaultValue);
    g_bShowFlag0 = RegReadBool(kSection, MakeStringType(u"ShowFlag0"), kDefaultShowFlag0);
    g_colorFlag0 = uint32_t(RegReadInt(kSection, MakeStringType(u"ColorFlag0"), int32_t(kDefaultColorFlag0)));
}

void SavePersonSettings()
{
    const CPersonIdentification& id = g_personIdentification;
    RegWriteInt(kSection, MakeStringType(u"Identification.Name"), id.m_nNameOrder == 1 ? 1 : 0);
    RegWriteInt(kSection, MakeStringType(u"Identification.Date"), ToEnum0To2(id.m_nDateMode));
    for (const LimitValue& limit : kLimits)
        RegWriteInt(kSection, MakeStringType(limit.name, int32_t(std::char_traits<char16_t>::length(limit.name))), *limit.value);
    RegWriteBool(kSection, MakeStringType(u"ShowFlag0"), g_bShowFlag0);
    RegWriteInt(kSection, MakeStringType(u"ColorFlag0"), int32_t(g_colorFlag0));
}

void ResetPersonSettings()
{
    g_personIdentification = CPersonIdentification();
    for (const LimitValue& limit : kLimits)
        *limit.value = limit.defaultValue;
    g_bShowFlag0 = kDefaultShowFlag0;
    g_colorFlag0 = kDefaultColorFlag0;
}

uint32_t GetPersonMarkColor(uint32_t flag)
{
    if (flag == 1)
        return g_colorFlag0;
    if (flag == 16)
        return 0;
    return 255u;
}

bool IsPersonFlagShown(uint32_t flag)
{
    return flag == 1 && g_bShowFlag0;
}

} // namespace Tolvhus
