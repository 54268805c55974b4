/*
 * Keeps the person settings in global variables and moves them between memory, the settings store
 * and a snapshot struct. One macro list yields both the limit variables and the kLimits table.
 * Loading, saving, resetting, taking a snapshot and putting it back all walk that table, so a
 * limit added to the list reaches each of them. Only SavePersonSettings writes to the store;
 * resetting and putting back change memory alone. Nothing here takes a lock.
 */
#include "model/PersonSettings.h"

#include "foundation/Registry.h"
#include "foundation/TextHelpers.h"
#include "model/PersonIdentification.h"

#include <iterator>
#include <string>

namespace Tolvhus {

// The seventeen limits with their defaults, in the order in which they are
// read and written. Each default is the limit's value before any loading and
// after a reset.
#define OVL_PERSON_LIMITS(X)                                                                                       \
    X(MaxMaleAge, 130)                                                                                             \
    X(MaxFemaleAge, 130)                                                                                           \
    X(MaxMaleAgeAtChristening, 1)                                                                                  \
    X(MaxFemaleAgeAtChristening, 1)                                                                                \
    X(MinMaleAgeAtMarriage, 12)                                                                                    \
    X(MinFemaleAgeAtMarriage, 12)                                                                                  \
    X(MaxMaleAgeAtMarriage, 110)                                                                                   \
    X(MaxFemaleAgeAtMarriage, 110)                                                                                 \
    X(MaxAgeDifferenceBetweenPartners, 50)                                                                         \
    X(MinMaleAgeAtChildbirth, 12)                                                                                  \
    X(MinFemaleAgeAtChildbirth, 12)                                                                                \
    X(MaxMaleAgeAtChildbirth, 80)                                                                                  \
    X(MaxFemaleAgeAtChildbirth, 60)                                                                                \
    X(MinDaysBetweenChildbirths, 240)                                                                              \
    X(MaxDaysBetweenMultipleChildbirths, 2)                                                                        \
    X(MaxMaleDaysBetweenDeathAndBurial, 365)                                                                       \
    X(MaxFemaleDaysBetweenDeathAndBurial, 365)

// Expands each list entry to a variable definition: X(MaxMaleAge, 130) becomes int32_t
// g_nMaxMaleAge = 130. The header declares the same names by hand, so a new entry needs its extern
// line there too.
#define OVL_DEFINE_LIMIT(name, value) int32_t g_n##name = value;
OVL_PERSON_LIMITS(OVL_DEFINE_LIMIT)
#undef OVL_DEFINE_LIMIT

namespace {

constexpr bool kDefaultShowFlag0 = true;
// Red is the lowest byte, then green, then blue, which gives 0x00E6FCE6.
constexpr uint32_t kDefaultColorFlag0 = 230u | (252u << 8) | (230u << 16); // a pale green

} // namespace

bool g_bShowFlag0 = kDefaultShowFlag0;
uint32_t g_colorFlag0 = kDefaultColorFlag0;

namespace {

const RegName kSection = MakeStringType(u"Person");

// One row per limit. It points at the global itself, so reading or writing through the row acts on
// the live value.
struct LimitValue {
    const char16_t* name;
    int32_t* value;
    int32_t defaultValue;
};

// The limit's name is turned into text and becomes its name in the store: MaxMaleAge gives
// {u"MaxMaleAge", &g_nMaxMaleAge, 130}. Renaming an entry therefore also changes which stored
// value is read.
#define OVL_LIMIT_ENTRY(name, value) {u"" #name, &g_n##name, value},
const LimitValue kLimits[] = {OVL_PERSON_LIMITS(OVL_LIMIT_ENTRY)};
#undef OVL_LIMIT_ENTRY
#undef OVL_PERSON_LIMITS
// The snapshot functions index the table and the array together without a bounds check, so their
// lengths must agree.
static_assert(std::size(kLimits) == std::tuple_size_v<decltype(PersonSettingsValues::limits)>);

RegName NameOf(const LimitValue& limit)
{
    return MakeStringType(limit.name, int32_t(std::char_traits<char16_t>::length(limit.name)));
}

} // namespace

// A value the store does not hold (or holds as another type) keeps the value
// in memory: the default until something else is loaded or set.
void LoadPersonSettings()
{
    CPersonIdentification& id = g_personIdentification;
    id.m_nNameOrder = ToEnum0To1(RegReadInt(kSection, MakeStringType(u"Identification.Name"), id.m_nNameOrder));
    id.m_nDateMode = ToEnum0To2(RegReadInt(kSection, MakeStringType(u"Identification.Date"), id.m_nDateMode));
    for (const LimitValue& limit : kLimits)
        *limit.value = RegReadInt(kSection, NameOf(limit), *limit.value);
    g_bShowFlag0 = RegReadBool(kSection, MakeStringType(u"ShowFlag0"), g_bShowFlag0);
    // The store call takes a signed integer, so the colour is cast on the way in and out; its bits
    // stay the same.
    g_colorFlag0 = uint32_t(RegReadInt(kSection, MakeStringType(u"ColorFlag0"), int32_t(g_colorFlag0)));
}

void SavePersonSettings()
{
    const CPersonIdentification& id = g_personIdentification;
    // Any name order other than 1 is written as 0.
    RegWriteInt(kSection, MakeStringType(u"Identification.Name"), id.m_nNameOrder == 1 ? 1 : 0);
    RegWriteInt(kSection, MakeStringType(u"Identification.Date"), ToEnum0To2(id.m_nDateMode));
    for (const LimitValue& limit : kLimits)
        RegWriteInt(kSection, NameOf(limit), *limit.value);
    RegWriteBool(kSection, MakeStringType(u"ShowFlag0"), g_bShowFlag0);
    RegWriteInt(kSection, MakeStringType(u"ColorFlag0"), int32_t(g_colorFlag0));
}

void ResetPersonSettings()
{
    // A newly constructed object supplies the defaults of the naming choice, so they are not
    // repeated here.
    g_personIdentification = CPersonIdentification();
    for (const LimitValue& limit : kLimits)
        *limit.value = limit.defaultValue;
    g_bShowFlag0 = kDefaultShowFlag0;
    g_colorFlag0 = kDefaultColorFlag0;
}

PersonSettingsValues GetPersonSettingsValues()
{
    PersonSettingsValues values;
    values.identification = g_personIdentification;
    // Values are matched to limits by table position alone, so PutBackPersonSettings must walk the
    // same table in the same order.
    for (size_t i = 0; i < std::size(kLimits); ++i)
        values.limits[i] = *kLimits[i].value;
    values.showFlag0 = g_bShowFlag0;
    values.colorFlag0 = g_colorFlag0;
    return values;
}

// Overwrites all the settings in memory without checking them; the store keeps its old values
// until the next save.
void PutBackPersonSettings(const PersonSettingsValues& values)
{
    g_personIdentification = values.identification;
    for (size_t i = 0; i < std::size(kLimits); ++i)
        *kLimits[i].value = values.limits[i];
    g_bShowFlag0 = values.showFlag0;
    g_colorFlag0 = values.colorFlag0;
}

// Bit 1 has the adjustable colour, bit 16 is black and any other value gives 255, which is pure
// red in this byte order.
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
    // The whole value is compared, not a bit: 17 (1 and 16 together) gives false even while the
    // mark is switched on.
    return flag == 1 && g_bShowFlag0;
}

} // namespace Tolvhus
