/*
 * Checks how the person settings travel between the registry and the global variables, and how
 * persons are judged as parents and partners. In the fixture tests LoadPersonSettings copies the
 * Person section into globals, SavePersonSettings writes them back, and the mark functions read
 * the result. Store and globals both outlive a test, so the fixture clears the one and resets the
 * other. The Plausibility tests build persons with dated events in an archive of their own.
 */
#include "PersonTestSupport.h"

#include "foundation/Registry.h"
#include "model/Event.h"
#include "model/PersonIdentification.h"
#include "model/PersonSettings.h"
#include "dates/Calendar.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace ModelTest;

namespace {

class PersonSettings : public ::testing::Test {
protected:
    // The tree is deleted before RegInitApplication, so a test finds no values left by an earlier
    // one.
    void SetUp() override
    {
        Platform::CSettingsStore::Instance().CurrentUser().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        RegInitApplication(QStringLiteral("Tolvhus"), QStringLiteral("Ovrelund 4"));
        ResetPersonSettings();
    }
    void TearDown() override
    {
        ResetPersonSettings();
        RegExitApplication();
    }
    // Gives -12345 when the value is missing. No row of kDefaults holds that number, so a value
    // that was not written fails the comparison.
    static int32_t Stored(const char16_t* name)
    {
        return RegReadInt(QStringLiteral("Person"),
                          MakeStringType(name, int32_t(std::char_traits<char16_t>::length(name))), -12345);
    }
};

struct Default {
    const char16_t* name;
    int32_t value;
};

// What a save writes when nothing was changed. The first test also compares the number of values
// in the section with 21, so a new setting needs a row here and a higher count there.
const Default kDefaults[] = {
    {u"Identification.Name", 1}, {u"Identification.Date", 1}, {u"MaxMaleAge", 130}, {u"MaxFemaleAge", 130},
    {u"MaxMaleAgeAtChristening", 1}, {u"MaxFemaleAgeAtChristening", 1}, {u"MinMaleAgeAtMarriage", 12},
    {u"MinFemaleAgeAtMarriage", 12}, {u"MaxMaleAgeAtMarriage", 110}, {u"MaxFemaleAgeAtMarriage", 110},
    {u"MaxAgeDifferenceBetweenPartners", 50}, {u"MinMaleAgeAtChildbirth", 12}, {u"MinFemaleAgeAtChildbirth", 12},
    {u"MaxMaleAgeAtChildbirth", 80}, {u"MaxFemaleAgeAtChildbirth", 60}, {u"MinDaysBetweenChildbirths", 240},
    {u"MaxDaysBetweenMultipleChildbirths", 2}, {u"MaxMaleDaysBetweenDeathAndBurial", 365},
    {u"MaxFemaleDaysBetweenDeathAndBurial", 365}, {u"ShowFlag0", 1}, {u"ColorFlag0", 0x00E6FCE6},
};

TEST_F(PersonSettings, NothingStoredKeepsTheDefaultsAndSavingWritesThem)
{
    LoadPersonSettings();
    EXPECT_EQ(g_personIdentification.m_nNameOrder, 1);
    EXPECT_EQ(g_personIdentification.m_nDateMode, 1);
    EXPECT_EQ(g_nMaxFemaleAgeAtChildbirth, 60);
    EXPECT_TRUE(g_bShowFlag0);
    SavePersonSettings();
    for (const Default& d : kDefaults)
        EXPECT_EQ(Stored(d.name), d.value) << QString::fromUtf16(d.name).toStdString();
    uint32_t count = 0;
    QString name;
    while (RegOpenSection(QStringLiteral("Person")).EnumValue(count, &name, nullptr, nullptr))
        ++count;
    EXPECT_EQ(count, 21u);
}

TEST_F(PersonSettings, StoredValuesAreMappedOrTakenAsRead)
{
    // Name order 2 and date mode 3 load as 0, whereas date mode 2 is kept, as the second load
    // below shows. The limits are not checked for range: 0 and -7 come through as stored.
    RegWriteInt(QStringLiteral("Person"), MakeStringType(u"Identification.Name"), 2);
    RegWriteInt(QStringLiteral("Person"), MakeStringType(u"Identification.Date"), 3);
    RegWriteInt(QStringLiteral("Person"), MakeStringType(u"MaxMaleAge"), 0);
    RegWriteInt(QStringLiteral("Person"), MakeStringType(u"MinDaysBetweenChildbirths"), -7);
    RegWriteBool(QStringLiteral("Person"), MakeStringType(u"ShowFlag0"), false);
    RegWriteInt(QStringLiteral("Person"), MakeStringType(u"ColorFlag0"), 0x123456);
    // A value of another type keeps the value in memory.
    RegWriteString(QStringLiteral("Person"), MakeStringType(u"MaxFemaleAge"), QStringLiteral("99"));
    // Neither the default 130 nor the 99 stored as text, so 98 can come only from the value in
    // memory.
    g_nMaxFemaleAge = 98;
    LoadPersonSettings();
    EXPECT_EQ(g_personIdentification.m_nNameOrder, 0);
    EXPECT_EQ(g_personIdentification.m_nDateMode, 0);
    EXPECT_EQ(g_nMaxMaleAge, 0);
    EXPECT_EQ(g_nMinDaysBetweenChildbirths, -7);
    EXPECT_EQ(g_nMaxFemaleAge, 98);
    EXPECT_FALSE(g_bShowFlag0);
    EXPECT_EQ(g_colorFlag0, 0x123456u);
    EXPECT_FALSE(IsPersonFlagShown(1));
    EXPECT_EQ(GetPersonMarkColor(1), 0x123456u);

    RegWriteInt(QStringLiteral("Person"), MakeStringType(u"Identification.Date"), 2);
    LoadPersonSettings();
    EXPECT_EQ(g_personIdentification.m_nDateMode, 2);
}

TEST_F(PersonSettings, MarkColoursAndShownFlags)
{
    // The argument is a flag bit: 1 goes with ColorFlag0, 2 has a colour of its own, and 16 has
    // none and gives 0.
    EXPECT_EQ(GetPersonMarkColor(1), 0x00E6FCE6u);
    EXPECT_EQ(GetPersonMarkColor(16), 0u);
    EXPECT_EQ(GetPersonMarkColor(2), 0x0000FFu);
    EXPECT_TRUE(IsPersonFlagShown(1));
    EXPECT_FALSE(IsPersonFlagShown(16));
    EXPECT_FALSE(IsPersonFlagShown(2));
}

void AddEvent(CPerson* p, int32_t type, int16_t year, uint8_t month = 1, uint8_t day = 1)
{
    CEvent* event = NewEvent(type);
    event->GetDate().SetExact(year, month, day);
    p->GetEvents().Add(event);
}

TEST(Plausibility, FatherAndMotherCandidates)
{
    // This test has no fixture, so the default limits its cases count on are set here.
    ResetPersonSettings();
    TestArchive a;
    CPerson* child = a.Man(u"Child"_qs);
    // Candidates are born on the same day of the year, which makes their ages whole years: 1890
    // gives 10, below the minimum of 12; 1819 gives 81, above 80 for a man; 1839 gives 61, above
    // 60 for a woman.
    AddEvent(child, EventBirth, 1900, 12, 31);

    struct Case {
        const char* name;
        int32_t sex;
        int16_t birthYear;   // 0: no birth
        int32_t diedDaysBefore; // days before the child's birth; 0: no death
        bool father;
        bool mother;
    };
    // A man may have died a while before the birth, 300 days but not 400. A woman dead one day
    // before it is refused.
    const Case cases[] = {
        {"no dates, man", 0, 0, 0, true, false},
        {"no dates, woman", 1, 0, 0, false, true},
        {"man died 300 days before", 0, 0, 300, true, false},
        {"man died 400 days before", 0, 0, 400, false, false},
        {"woman died one day before", 1, 0, 1, false, false},
        {"man born ten years before", 0, 1890, 0, false, false},
        {"man born thirty years before", 0, 1870, 0, true, false},
        {"man born 81 years before", 0, 1819, 0, false, false},
        {"woman born 61 years before", 1, 1839, 0, false, false},
        {"woman born 40 years before", 1, 1860, 0, false, true},
    };
    const CCalendarDate birthDay{1900, 12, 31};
    const CCalendarSwedish swedish;
    for (const Case& k : cases) {
        CPerson* p = a.Person(u"P"_qs, k.sex);
        if (k.birthYear)
            AddEvent(p, EventBirth, k.birthYear, 12, 31);
        if (k.diedDaysBefore) {
            // Counting in day numbers carries over months and years: 300 days before 31 December
            // 1900 is 6 March 1900.
            const CCalendarDate d = swedish.DayNumberToDate(swedish.DateToDayNumber(birthDay) - k.diedDaysBefore);
            AddEvent(p, EventDeath, int16_t(d.m_nYear), uint8_t(d.m_nMonth), uint8_t(d.m_nDay));
        }
        EXPECT_EQ(child->CanBeFather(p), k.father) << k.name;
        EXPECT_EQ(child->CanBeMother(p), k.mother) << k.name;
    }
    EXPECT_FALSE(child->CanBeFather(nullptr));
    EXPECT_FALSE(child->CanBeFather(child));
    // A father born after the child died.
    CPerson* young = a.Man(u"Young"_qs);
    AddEvent(young, EventBirth, 1950);
    CPerson* dead = a.Man(u"Dead"_qs);
    AddEvent(dead, EventDeath, 1940);
    EXPECT_FALSE(dead->CanBeFather(young));
}

TEST(Plausibility, PartnersMustBeOfOtherSexAndOverlapInLife)
{
    TestArchive a;
    CPerson* m = a.Man(u"M"_qs);
    CPerson* w = a.Woman(u"W"_qs);
    CPerson* m2 = a.Man(u"M2"_qs);
    EXPECT_TRUE(m->CanBePartner(w));
    EXPECT_TRUE(w->CanBePartner(m));
    EXPECT_FALSE(m->CanBePartner(m2));
    EXPECT_FALSE(m->CanBePartner(nullptr));
    // He dies on 1 January 1800, a year before she is born. The answer must be the same whichever
    // of the two is asked.
    AddEvent(m, EventDeath, 1800);
    AddEvent(w, EventBirth, 1801);
    EXPECT_FALSE(m->CanBePartner(w));
    EXPECT_FALSE(w->CanBePartner(m));
    CPerson* w2 = a.Woman(u"W2"_qs);
    AddEvent(w2, EventBirth, 1799);
    // One year of common life is enough here, though she is an infant when he dies.
    EXPECT_TRUE(m->CanBePartner(w2));
}

} // namespace
