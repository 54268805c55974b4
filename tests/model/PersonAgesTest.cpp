// A person's events, dates, ages and their words in the report languages,
// life years, personal history, relation words and yes/no facts.
#include "ModelTestSupport.h"
#include "PersonTestSupport.h"
#include "tests/common/FixedToday.h"

#include "foundation/Language.h"
#include "foundation/TextHelpers.h"
#include "model/Event.h"
#include "model/Multimedia.h"
#include "model/PersonSettings.h"
#include "model/Source.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tolvhus;
using namespace ModelTest;

namespace {

// Sets both age limits for the life of the object.
class AgeLimitScope {
public:
    // The initialisers save the old limits before the body overwrites them, so that order matters.
    // Scopes may be nested: an inner one hands back the values of the outer one when it ends.
    AgeLimitScope(int32_t male, int32_t female) : m_male(g_nMaxMaleAge), m_female(g_nMaxFemaleAge)
    {
        g_nMaxMaleAge = male;
        g_nMaxFemaleAge = female;
    }
    ~AgeLimitScope()
    {
        g_nMaxMaleAge = m_male;
        g_nMaxFemaleAge = m_female;
    }

private:
    int32_t m_male, m_female;
};

// The pointer returned is the one held in the person's list, so a test can change the event later
// and the person sees the change. Events are added in call order, which matters to the tests of
// first events and of lists.
CEvent* AddEvent(CPerson* p, int32_t type, const CDate& date)
{
    CEvent* e = NewEvent(type);
    e->SetDate(date);
    p->GetEvents().Add(e);
    return e;
}

CDate Exact(int16_t year, uint8_t month, uint8_t day)
{
    CDate d;
    d.SetExact(year, month, day);
    return d;
}

// Kinds other than Before and About give an exact date. Month and day default to 1, so
// Dated(CDate::Before, 1900) means before 1 January 1900.
CDate Dated(int32_t kind, int16_t year, uint8_t month = 1, uint8_t day = 1)
{
    CDate d;
    switch (kind) {
    case CDate::Before:
        d.SetBefore(year, month, day);
        break;
    case CDate::About:
        d.SetAbout(year, month, day);
        break;
    default:
        d.SetExact(year, month, day);
    }
    return d;
}

const CLanguage kEnglish(CLanguage::English);
const CLanguage kSwedish(CLanguage::Swedish);
const CLanguage kBokmal(CLanguage::NorwegianBokmal);
const CLanguage kNynorsk(CLanguage::NorwegianNynorsk);
const CLanguage kDanish(CLanguage::Danish);

} // namespace

TEST(PersonAges, FormatAgeChoosesTheLargestUnit)
{
    struct Case {
        int32_t years, months, days;
        const char16_t* english;
        const char16_t* swedish;
    };
    // The first unit that is not zero decides, and the smaller ones are dropped without rounding:
    // 70 years, 2 months and 2 days give "70 years". The number one is written as a word, and if
    // all three are zero the text falls back to days.
    const Case cases[] = {
        {1, 5, 0, u"one year", u"ett år"},
        {0, 1, 3, u"one month", u"en månad"},
        {0, 0, 1, u"one day", u"en dag"},
        {0, 0, 0, u"0 days", u"0 dagar"},
        {70, 2, 2, u"70 years", u"70 år"},
        {0, 2, 9, u"2 months", u"2 mån"},
        {0, 0, 19, u"19 days", u"19 dagar"},
        {-3, 0, 0, u"-3 years", u"-3 år"}, // negative counts as large
        {0, -2, 0, u"-2 months", u"-2 mån"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(FormatAge(kEnglish, k.years, k.months, k.days), QString::fromUtf16(k.english)) << k.years;
        EXPECT_EQ(FormatAge(kSwedish, k.years, k.months, k.days), QString::fromUtf16(k.swedish)) << k.years;
    }
    // One case each for words that differ from the Swedish ones: the Nynorsk "eitt" and the Danish
    // "dage".
    EXPECT_EQ(FormatAge(kNynorsk, 1, 0, 0), u"eitt år"_qs);
    EXPECT_EQ(FormatAge(kDanish, 0, 0, 5), u"5 dage"_qs);
}

TEST(PersonAges, AgeTextsInEachLanguage)
{
    // Fixed limits keep the expected texts independent of whatever the globals hold when the test
    // starts.
    AgeLimitScope limits(130, 130);
    struct Case {
        CDate birth;
        CDate death;
        const char16_t* texts[5]; // English, Swedish, Bokmål, Nynorsk, Danish
    };
    // The lead words follow from the kind of age. The same day gives "at most one day", and an age
    // in days gets "about", as 1 May to 20 May gives 19. A death before 1900 turns the 50 years
    // since 1850 into an upper bound, and one about 1900 makes them approximate. From 1 January
    // 1900 to 1 March 1901 the two extra months are dropped, which leaves "one year".
    const Case cases[] = {
        {Exact(1900, 5, 1), Exact(1900, 5, 1),
         {u"Was at most one day", u"Blev högst en dag", u"Ble høyst en dag", u"Ble høyst ein dag", u"Blev højst en dag"}},
        {Exact(1900, 5, 1), Exact(1900, 5, 20),
         {u"Was about 19 days", u"Blev ca 19 dagar", u"Ble ca 19 dager", u"Ble ca 19 dagar", u"Blev ca 19 dage"}},
        {Exact(1850, 3, 4), Exact(1920, 5, 6),
         {u"Was 70 years", u"Blev 70 år", u"Ble 70 år", u"Ble 70 år", u"Blev 70 år"}},
        {Exact(1900, 1, 1), Exact(1901, 3, 1),
         {u"Was one year", u"Blev ett år", u"Ble ett år", u"Ble eitt år", u"Blev et år"}},
        {Exact(1850, 1, 1), Dated(CDate::Before, 1900),
         {u"Was at most 50 years", u"Blev högst 50 år", u"Ble høyst 50 år", u"Ble høyst 50 år", u"Blev højst 50 år"}},
        {Exact(1850, 1, 1), Dated(CDate::About, 1900),
         {u"Was about 50 years", u"Blev ca 50 år", u"Ble ca 50 år", u"Ble ca 50 år", u"Blev ca 50 år"}},
    };
    const CLanguage languages[] = {kEnglish, kSwedish, kBokmal, kNynorsk, kDanish};
    for (const Case& k : cases) {
        // A new person for each case, since a second birth or death event on the same person would
        // stay hidden behind the first.
        CPerson p(true);
        AddEvent(&p, EventBirth, k.birth);
        AddEvent(&p, EventDeath, k.death);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(p.GetAgeText(false, languages[i]), QString::fromUtf16(k.texts[i]))
                << k.death.GetYear() << " language " << languages[i].GetLanguage();
            // The living form changes nothing for the dead.
            EXPECT_EQ(p.GetAgeText(true, languages[i]), QString::fromUtf16(k.texts[i]));
        }
    }
}

TEST(PersonAges, AgeKindsOfUncertainDeathDates)
{
    CPerson p(true);
    AddEvent(&p, EventBirth, Exact(1850, 1, 1));
    CEvent* death = AddEvent(&p, EventDeath, Dated(CDate::Before, 1900));
    CDateDifference age = p.GetAge();
    // A death before 1900 may lie anywhere from the birth on, so the age is a range from 0 to 50
    // years. Its mean is (0 + 50) / 2 = 25.
    EXPECT_EQ(age.m_nKind, CDateDifference::Range);
    EXPECT_EQ(age.m_nYears, 0);
    EXPECT_EQ(age.m_nYears2, 50);
    EXPECT_EQ(GetMeanYears(age), 25);
    // The same event is given a new date, and the age follows at once. An approximate age has a
    // single figure, so its mean is that figure, 50.
    death->SetDate(Dated(CDate::About, 1900));
    EXPECT_EQ(p.GetAge().m_nKind, CDateDifference::Approximate);
    EXPECT_EQ(GetMeanYears(p.GetAge()), 50);
    // A difference without a value counts as 0 in the mean, so callers that must tell it from a
    // real 0 have to look at the kind.
    EXPECT_EQ(GetMeanYears(CDateDifference()), 0);
}

TEST(PersonAges, DeathWithoutDateGivesNoAgeAndIsNotLiving)
{
    CPerson p(true);
    AddEvent(&p, EventBirth, Exact(1950, 1, 1));
    // The event alone says that the person is dead. With an empty date no age can be worked out,
    // and asking for the living form must not bring one forth.
    AddEvent(&p, EventDeath, CDate());
    EXPECT_EQ(p.GetAge().m_nKind, CDateDifference::None);
    EXPECT_TRUE(p.GetAgeText(true, kSwedish).isEmpty());
    EXPECT_FALSE(p.MayBeLiving());
    EXPECT_FALSE(p.HasNoDeathEvent());
}

TEST(PersonAges, LivingPersonsByTheAgeLimit)
{
    // The age of the living counts to today.
    const OvlTest::FixedToday today;
    CPerson man(true);
    AddEvent(&man, EventBirth, Exact(1850, 1, 1));
    {
        // The man would be 174, which is above 130, so he is taken as dead although no death event
        // is recorded.
        AgeLimitScope limits(130, 130);
        EXPECT_TRUE(man.GetAgeText(true, kSwedish).isEmpty());
        EXPECT_FALSE(man.MayBeLiving());
    }
    // This scope lasts to the end of the test, so the woman further down is still judged by the
    // female limit of 130. The man has no sex set and is judged by the male limit.
    AgeLimitScope limits(200, 130);
    const CDateDifference age = man.GetAge();
    // From 1 January 1850 to the fixed date there are 174 full years, so the figure holds only
    // while FixedToday stands in 2024.
    ASSERT_EQ(age.m_nKind, CDateDifference::Exact);
    EXPECT_EQ(age.m_nYears, 174);
    EXPECT_EQ(man.GetAgeText(true, kSwedish), u"Är "_qs + FormatAge(kSwedish, age.m_nYears, age.m_nMonths, age.m_nDays));
    EXPECT_EQ(man.GetAgeText(true, kEnglish), u"Is "_qs + QString::number(age.m_nYears) + u" years"_qs);
    EXPECT_TRUE(man.GetAgeText(false, kSwedish).isEmpty()) << "the living form was not asked for";
    EXPECT_TRUE(man.MayBeLiving());
    // A woman born then is above her own limit.
    CPerson woman(true);
    woman.SetSex(CPerson::Woman);
    AddEvent(&woman, EventBirth, Exact(1850, 1, 1));
    EXPECT_TRUE(woman.GetAgeText(true, kSwedish).isEmpty());
    // Without a birth there is no age, and the person may be living.
    CPerson unknown(true);
    EXPECT_EQ(unknown.GetAge().m_nKind, CDateDifference::None);
    EXPECT_TRUE(unknown.MayBeLiving());
}

TEST(PersonAges, AgeAtText)
{
    CPerson p(true);
    AddEvent(&p, EventBirth, Exact(1900, 1, 1));
    // The five months beyond the 30 years are dropped, as in FormatAge. The text has no lead word
    // such as "Blev".
    EXPECT_EQ(p.GetAgeAtText(Exact(1930, 6, 1), kSwedish), u"30 år"_qs);
    EXPECT_EQ(p.GetAgeAtText(Exact(1900, 3, 5), kEnglish), u"2 months"_qs);
    EXPECT_EQ(p.GetAgeAtText(Exact(1900, 1, 2), kEnglish), u"1 days"_qs);
    // On the day of birth itself the text is empty and not a count of 0 days.
    EXPECT_TRUE(p.GetAgeAtText(Exact(1900, 1, 1), kEnglish).isEmpty());
    EXPECT_TRUE(p.GetAgeAtText(Dated(CDate::About, 1930), kEnglish).isEmpty()) << "only exact ages";
}

TEST(PersonAges, LifeYears)
{
    CPerson both(true);
    AddEvent(&both, EventBirth, Exact(1850, 2, 3));
    AddEvent(&both, EventDeath, Exact(1920, 4, 5));
    EXPECT_EQ(both.GetLifeYears(4, kSwedish), u"1850 - 1920"_qs);

    CPerson born(true);
    AddEvent(&born, EventBirth, Exact(1850, 2, 3));
    // A missing death leaves the dash with a blank after it, while a missing birth, as in the next
    // case, leaves a dash with no blank in front.
    EXPECT_EQ(born.GetLifeYears(4, kSwedish), u"1850 - "_qs);

    CPerson died(true);
    AddEvent(&died, EventDeath, Exact(1920, 4, 5));
    EXPECT_EQ(died.GetLifeYears(4, kSwedish), u"- 1920"_qs);

    CPerson text(true);
    CDate t;
    t.SetText(u"okänt"_qs);
    AddEvent(&text, EventBirth, t);
    // A date held as free text has no year to show, so the text itself stands in parentheses.
    EXPECT_EQ(text.GetLifeYears(4, kSwedish), u"(okänt) - "_qs);

    // With neither event the result is empty and not a lone dash.
    EXPECT_TRUE(CPerson(true).GetLifeYears(4, kSwedish).isEmpty());
    // A citation below the minimum quality hides the year.
    CSource source;
    CSourceCitation good;
    good.SetSource(&source);
    good.SetQuality(3);
    both.FindEvent(EventBirth)->SetCitation(good);
    // Minimum 2 lets the birth through, because its citation has quality 3, and drops the death,
    // which has no citation. The 4 used in the calls above lets events without a citation through
    // as well.
    EXPECT_EQ(both.GetLifeYears(2, kSwedish), u"1850 - "_qs);
}

TEST(PersonAges, FirstEventOfATypeAndItsQuality)
{
    CPerson p(true);
    // The order of these two calls is what the test is about: the first birth has no citation, the
    // second gets a good one.
    CEvent* first = AddEvent(&p, EventBirth, Exact(1850, 1, 1));
    CEvent* second = AddEvent(&p, EventBirth, Exact(1851, 1, 1));
    CSource source;
    CSourceCitation good;
    good.SetSource(&source);
    good.SetQuality(3);
    second->SetCitation(good);
    ASSERT_NE(second->GetCitationPtr(), nullptr);
    EXPECT_EQ(p.FindEvent(EventBirth), first);
    // Minimum 4 accepts the first birth without a citation. Minimum 2 rejects it, and the search
    // does not go on to the birth of 1851, whose quality 3 would pass.
    EXPECT_EQ(p.GetEventDateWithQuality(EventBirth, 4).GetYear(), 1850);
    EXPECT_TRUE(p.GetEventDateWithQuality(EventBirth, 2).IsEmpty()) << "a later good event stays hidden";
    EXPECT_TRUE(p.GetEventDateTextWithQuality(EventBirth, 2, kSwedish).isEmpty());
    EXPECT_TRUE(p.GetEventYearTextWithQuality(EventBirth, 2, kSwedish).isEmpty());
    EXPECT_EQ(p.GetEventYearText(EventBirth), u"1850"_qs);
    EXPECT_FALSE(p.GetEventDateText(EventBirth, kSwedish).isEmpty());
    // For an event the person lacks, the date, compact date and place name are all empty, so
    // callers need not look for the event first.
    EXPECT_TRUE(p.GetEventDateText(EventDeath, kSwedish).isEmpty());
    EXPECT_TRUE(p.GetEventDateCompact(EventDeath).isEmpty());
    EXPECT_TRUE(p.GetEventPlaceName(EventDeath).isEmpty());

    EXPECT_EQ(p.GetBirthOrBaptismEvent(), first);
    // The christening stands in when no birth is recorded. With neither event the result is null,
    // and callers must check for it.
    CPerson baptised(true);
    CEvent* christening = AddEvent(&baptised, EventChristening, Exact(1850, 1, 1));
    EXPECT_EQ(baptised.GetBirthOrBaptismEvent(), christening);
    EXPECT_EQ(CPerson(true).GetBirthOrBaptismEvent(), nullptr);

    CEvent* death = AddEvent(&p, EventDeath, CDate());
    // The cause of death is the extra text of the death event, and it is found even though that
    // event has an empty date.
    death->SetExtraText(u"Lunginflammation"_qs);
    EXPECT_EQ(p.GetCauseOfDeath(), u"Lunginflammation"_qs);
}

TEST(PersonAges, DeathDateOrLimit)
{
    AgeLimitScope limits(130, 130);
    const CCalendarSwedish swedish;
    CPerson nothing(true);
    // With neither birth nor death there is nothing to count from, so the limit is today. No fixed
    // date is set in this test, which is why the expected value also comes from CDate::Today().
    EXPECT_EQ(nothing.GetDeathDateOrLimit(swedish, EventDeath).GetSortKey(), CDate::Today().GetSortKey());

    CPerson leap(true);
    // The leap day tests the step from birth to birth plus limit. 1896 + 130 is 2026, where the
    // day does not exist, so the result moves on to the first day of the next year.
    AddEvent(&leap, EventBirth, Exact(1896, 2, 29));
    CDate limit = leap.GetDeathDateOrLimit(swedish, EventDeath);
    EXPECT_EQ(limit.GetKind(), CDate::Exact);
    EXPECT_EQ(limit.GetYear(), 2027); // 2026 has no 29 February
    EXPECT_EQ(limit.GetMonth(), 1);
    EXPECT_EQ(limit.GetDay(), 1);
    {
        // 1896 + 100 is 1996, a leap year, so day and month are kept. The end of the block brings
        // back the limit of 130.
        AgeLimitScope hundred(100, 100);
        limit = leap.GetDeathDateOrLimit(swedish, EventDeath);
        EXPECT_EQ(limit.GetYear(), 1996);
        EXPECT_EQ(limit.GetMonth(), 2);
        EXPECT_EQ(limit.GetDay(), 29);
    }
    // A recorded death takes precedence over the age limit, and an uncertain date is read as the
    // latest day it allows.
    AddEvent(&leap, EventDeath, Dated(CDate::About, 1950, 6, 1));
    EXPECT_EQ(leap.GetDeathDateOrLimit(swedish, EventDeath).GetSortKey(),
              leap.GetEventDate(EventDeath).GetLatestDate(swedish).GetSortKey());
}

TEST(PersonAges, PersonalHistoryKeepsTheRelativesEventsWithinTheLife)
{
    TestArchive a;
    CPerson* father = a.Man(u"Far"_qs);
    CPerson* mother = a.Woman(u"Mor"_qs);
    CPerson* ego = a.Man(u"Ego"_qs);
    CPerson* sister = a.Woman(u"Syster"_qs);
    CPerson* wife = a.Woman(u"Hustru"_qs);
    CPerson* child = a.Man(u"Barn"_qs);
    // The sister is listed before the person himself. The history must leave him out of his own
    // siblings.
    a.Family(father, mother, {sister, ego});
    CFamily* marriage = a.Family(ego, wife, {child});
    // The wedding gets no date, so the later limits of birth and death cannot rule it out.
    CEvent* wedding = NewEvent(EventMarriage);
    marriage->GetEvents().Add(wedding);

    CEvent* fatherBirth = AddEvent(father, EventBirth, Exact(1860, 1, 1));
    CEvent* fatherDeath = AddEvent(father, EventDeath, Exact(1930, 1, 1));
    CEvent* sisterBirth = AddEvent(sister, EventBirth, Exact(1898, 1, 1));
    CEvent* sisterDeath = AddEvent(sister, EventDeath, Exact(1950, 1, 1));
    CEvent* childBirth = AddEvent(child, EventBirth, Exact(1925, 1, 1));
    CEvent* wifeDeath = AddEvent(wife, EventDeath, Exact(1990, 1, 1));

    // Without dates of its own every birth and death is listed.
    CEvents all = ego->GetPersonalHistory(false);
    // The list is grouped by relation and not sorted by date: family events, parents, siblings,
    // children and then partners. That is why the father's death in 1930 stands before the
    // sister's birth in 1898.
    EXPECT_EQ(std::vector<CEvent*>(all.begin(), all.end()),
              (std::vector<CEvent*>{wedding, fatherBirth, fatherDeath, sisterBirth, sisterDeath, childBirth, wifeDeath}));
    // Building the list also writes to the events themselves. A family event gets the partner as
    // seen from this person, and a relative's event gets the relative, while m_pPerson stays null
    // for the person's own and family events.
    EXPECT_EQ(wedding->m_pPartner, wife);
    EXPECT_EQ(wedding->m_pPerson, nullptr);
    EXPECT_EQ(sisterDeath->m_pPerson, sister);

    CEvent* birth = AddEvent(ego, EventBirth, Exact(1900, 1, 1));
    CEvents lived = ego->GetPersonalHistory(false);
    // The birth in 1900 now cuts off what came before it: the father's birth in 1860 and the
    // sister's in 1898 are gone. The person's own events come first, and the wedding without a
    // date stays.
    EXPECT_EQ(std::vector<CEvent*>(lived.begin(), lived.end()),
              (std::vector<CEvent*>{birth, wedding, fatherDeath, sisterDeath, childBirth, wifeDeath}));
    EXPECT_EQ(birth->m_pPerson, nullptr);

    CPerson* grandchild = a.Woman(u"Barnbarn"_qs);
    // One parent is enough for a family, so the second may be null.
    a.Family(child, nullptr, {grandchild});
    CEvent* grandchildBirth = AddEvent(grandchild, EventBirth, Exact(1950, 1, 1));
    // The birth in 1950 lies within the life, so it is only the false argument that keeps it out.
    EXPECT_FALSE(ego->GetPersonalHistory(false).Contains(grandchildBirth));
    CEvents withGrandchildren = ego->GetPersonalHistory(true);
    ASSERT_TRUE(withGrandchildren.Contains(grandchildBirth));
    EXPECT_EQ(withGrandchildren.GetAt(withGrandchildren.Find(grandchildBirth) + 1), wifeDeath)
        << "grandchildren come before the partners";

    // The death in 1960 closes the span at the other end: the wife's death in 1990 falls out, and
    // the sister's in 1950 stays.
    AddEvent(ego, EventDeath, Exact(1960, 1, 1));
    CEvents died = ego->GetPersonalHistory(false);
    EXPECT_FALSE(died.Contains(wifeDeath)) << "after the person's death";
    EXPECT_TRUE(died.Contains(sisterDeath));
}

TEST(PersonAges, RelationWords)
{
    TestArchive a;
    CPerson* grandfather = a.Man(u"Farfar"_qs);
    CPerson* father = a.Man(u"Far"_qs);
    CPerson* mother = a.Woman(u"Mor"_qs);
    CPerson* ego = a.Man(u"Ego"_qs);
    CPerson* sister = a.Woman(u"Syster"_qs);
    CPerson* halfBrother = a.Man(u"Halvbror"_qs);
    CPerson* otherMother = a.Woman(u"Annan"_qs);
    CPerson* wife = a.Woman(u"Hustru"_qs);
    CPerson* partner = a.Woman(u"Sambo"_qs);
    CPerson* son = a.Man(u"Son"_qs);
    CPerson* daughter = a.Woman(u"Dotter"_qs);
    CPerson* stranger = a.Man(u"Främling"_qs);
    a.Family(grandfather, nullptr, {father});
    a.Family(father, mother, {ego, sister});
    // The father is in two families with children. Sharing only him, and not the mother, is what
    // makes these two half-brothers.
    a.Family(father, otherMother, {halfBrother});
    CFamily* married = a.Family(ego, wife, {son});
    // The marriage event is the only thing that tells the wife from the partner in the next
    // family, and it decides between "Spouse" and "Partner".
    married->GetEvents().Add(NewEvent(EventMarriage));
    a.Family(ego, partner, {daughter});

    struct Case {
        const CPerson* from;
        const CPerson* other;
        const char16_t* english;
        const char16_t* swedish;
    };
    // Each word says what the second person is to the first, so grandfather to ego gives
    // "Grandchild". The sex of the second person picks between pairs such as "Makan" and "Maken".
    // Null, the person himself and somebody unrelated all give an empty word.
    const Case cases[] = {
        {ego, nullptr, u"", u""},
        {ego, father, u"Father", u"Fadern"},
        {ego, mother, u"Mother", u"Modern"},
        {ego, wife, u"Spouse", u"Makan"},
        {wife, ego, u"Spouse", u"Maken"},
        {ego, partner, u"Partner", u"Partnern"},
        {ego, son, u"Son", u"Sonen"},
        {ego, daughter, u"Daughter", u"Dottern"},
        {grandfather, ego, u"Grandchild", u"Barnbarnet"},
        {ego, sister, u"Sister", u"Systern"},
        {sister, ego, u"Brother", u"Brodern"},
        {ego, ego, u"", u""},
        {ego, halfBrother, u"Half-brother", u"Halvbrodern"},
        {ego, stranger, u"", u""},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.from->GetRelationWord(kEnglish, k.other), QString::fromUtf16(k.english)) << QString::fromUtf16(k.english).toStdString();
        EXPECT_EQ(k.from->GetRelationWord(kSwedish, k.other), QString::fromUtf16(k.swedish));
    }
    EXPECT_EQ(ego->GetRelationWord(kDanish, wife), u"Hustruen"_qs);
    // The half relation is asked from the other side here, so the sex of the sister decides the
    // word.
    EXPECT_EQ(halfBrother->GetRelationWord(kNynorsk, sister), u"Halvsystera"_qs);
}

TEST(PersonAges, EventListsOfThePersonAndItsFamilies)
{
    TestArchive a;
    CPerson* ego = a.Man(u"Ego"_qs);
    CPerson* wife = a.Woman(u"Hustru"_qs);
    CFamily* family = a.Family(ego, wife);
    CEvent* own = NewEvent(EventOwnPersonal);
    own->SetText(u"Riksdagsman"_qs);
    ego->GetEvents().Add(own);
    CEvent* otherOwn = NewEvent(EventOwnPersonal);
    // The blank at the end is meant: it makes a second name that differs from the first only
    // there.
    otherOwn->SetText(u"Riksdagsman "_qs);
    ego->GetEvents().Add(otherOwn);
    CEvent* wedding = NewEvent(EventMarriage);
    family->GetEvents().Add(wedding);

    // The person's own events come first in the order they were added, then those of the families.
    CEvents all = ego->GetAllEvents();
    EXPECT_EQ(std::vector<CEvent*>(all.begin(), all.end()), (std::vector<CEvent*>{own, otherOwn, wedding}));
    EXPECT_EQ(wedding->m_pPartner, wife);
    // The same wedding object now points to ego. Each call writes m_pPartner anew from the side of
    // the person asked, so the value is good only until the next such call.
    EXPECT_EQ(wife->GetAllEvents().GetAt(0)->m_pPartner, ego);

    // The name must match exactly, so the event with the blank at the end is left out.
    CEvents named = ego->GetEventsOfType(EventOwnPersonal, u"Riksdagsman"_qs);
    EXPECT_EQ(std::vector<CEvent*>(named.begin(), named.end()), std::vector<CEvent*>{own});
    // Events of the family are searched too, so the wedding is found from either partner. The name
    // is left empty for this type.
    CEvents weddings = wife->GetEventsOfType(EventMarriage, QString());
    EXPECT_EQ(std::vector<CEvent*>(weddings.begin(), weddings.end()), std::vector<CEvent*>{wedding});
    EXPECT_TRUE(ego->GetEventsOfType(EventBirth, QString()).IsEmpty());
}

TEST(PersonAges, FactsAboutNotesPicturesAndEvents)
{
    TestArchive a;
    CPerson* ego = a.Man(u"Ego"_qs);
    CPerson* wife = a.Woman(u"Hustru"_qs);
    CFamily* family = a.Family(ego, wife);
    // Being in a family is no fact in itself. The checks that follow add one thing at a time, so
    // each true answer has a single cause.
    EXPECT_FALSE(ego->HasAnyEvents());
    EXPECT_FALSE(ego->HasAnyNotes());
    EXPECT_FALSE(ego->HasPictures());
    EXPECT_FALSE(ego->HasLinks());
    EXPECT_FALSE(ego->HasToDo());
    EXPECT_EQ(ego->GetFirstPhoto(), nullptr);

    family->GetEvents().Add(NewEvent(EventMarriage));
    EXPECT_TRUE(ego->HasAnyEvents()) << "a family event counts";

    CNote note;
    // Only the confidential part is filled, which shows that a family note counts whichever part
    // holds the text.
    note.SetText(1, u"hemligt"_qs);
    family->SetNote(note);
    EXPECT_TRUE(wife->HasAnyNotes()) << "a family note counts";

    CPerson* single = a.Woman(u"Ensam"_qs);
    CEvent* birth = NewEvent(EventBirth);
    single->GetEvents().Add(birth);
    CSource source;
    CSourceCitation citation;
    citation.SetSource(&source);
    CNote citationNote;
    citationNote.SetText(1, u"bara konfidentiellt"_qs);
    citation.SetNote(citationNote);
    birth->SetCitation(citation);
    EXPECT_FALSE(single->HasAnyNotes()) << "only the citation note's public text counts";
    citationNote.SetText(0, u"ur kyrkboken"_qs);
    citation.SetNote(citationNote);
    // The changed note is handed down again through both the citation and the event before the
    // next check.
    birth->SetCitation(citation);
    EXPECT_TRUE(single->HasAnyNotes());
    CNote eventNote;
    eventNote.SetText(1, u"hemligt"_qs);
    CEvent* death = NewEvent(EventDeath);
    death->SetNote(eventNote);
    CPerson* other = a.Man(u"Annan"_qs);
    other->GetEvents().Add(death);
    EXPECT_TRUE(other->HasAnyNotes()) << "an event note counts in either part";
    CPerson* noted = a.Man(u"Noterad"_qs);
    CNote personal;
    personal.SetText(1, u"konfidentiellt"_qs);
    noted->SetNote(personal);
    EXPECT_TRUE(noted->HasAnyNotes());

    CMultimedia* link = NewMultimedia();
    // The document flag alone separates the two kinds: with it an item counts as a link, without
    // it as a picture.
    link->SetDocumentFlag(1);
    ego->GetMultimedias().Add(link);
    EXPECT_TRUE(ego->HasLinks());
    EXPECT_FALSE(ego->HasPictures());
    CMultimedia* photo = NewMultimedia();
    ego->GetMultimedias().Add(photo);
    EXPECT_TRUE(ego->HasPictures());
    // The link stands first in the list and is passed over, so the first photo is not simply the
    // first item.
    EXPECT_EQ(ego->GetFirstPhoto(), photo);

    CNote todo;
    todo.SetText(0, u"Leta i bouppteckningen"_qs);
    ego->SetToDoNote(todo);
    EXPECT_TRUE(ego->HasToDo());
}

TEST(PersonAges, StatisticsFigures)
{
    TestArchive a;
    CPerson* ego = a.Woman(u"Ego"_qs);
    CPerson* husband = a.Man(u"Make"_qs);
    CPerson* first = a.Man(u"Först"_qs);
    CPerson* last = a.Woman(u"Sist"_qs);
    CPerson* undated = a.Man(u"Okänd"_qs);
    // The children are listed out of birth order and one has no date, so the figures below cannot
    // come from list positions.
    CFamily* family = a.Family(husband, ego, {last, first, undated});
    CEvent* wedding = NewEvent(EventMarriage);
    wedding->SetDate(Exact(1880, 6, 1));
    family->GetEvents().Add(wedding);
    AddEvent(first, EventBirth, Exact(1881, 3, 1));
    AddEvent(last, EventBirth, Exact(1895, 3, 1));
    CMultimedia* link = NewMultimedia();
    link->SetDocumentFlag(1);
    ego->GetMultimedias().Add(link);
    ego->GetMultimedias().Add(NewMultimedia());
    ego->GetMultimedias().Add(NewMultimedia());

    int32_t figures[6] = {};
    ego->GetStatisticsFigures(figures);
    // The first four figures are ages, and -1 marks one that cannot be worked out, here because
    // the woman has no birth date. The last two count her pictures and links and do not depend on
    // dates.
    EXPECT_EQ(std::vector<int32_t>(figures, figures + 6), (std::vector<int32_t>{-1, -1, -1, -1, 2, 1}));

    AddEvent(ego, EventBirth, Exact(1860, 1, 1));
    AddEvent(ego, EventDeath, Exact(1930, 12, 31));
    ego->GetStatisticsFigures(figures);
    // Counted from 1 January 1860 in full years: 70 at death on 31 December 1930, 20 at the
    // wedding in 1880, 21 at the first child in 1881 and 35 at the last in 1895. The child without
    // a date is left out.
    EXPECT_EQ(std::vector<int32_t>(figures, figures + 6), (std::vector<int32_t>{70, 20, 21, 35, 2, 1}));
}
