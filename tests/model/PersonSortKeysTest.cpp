// The 22 person sort kinds, the number and age keys, the type-ahead name
// prefix and the Hager and Kekule reference numbers.
#include "PersonTestSupport.h"

#include "foundation/Language.h"
#include "foundation/TextHelpers.h"
#include "model/Event.h"
#include "model/PersonIdentification.h"
#include "model/PersonNames.h"
#include "model/Place.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Tolvhus;
using namespace ModelTest;

namespace {

// An installed archive that indexes by the mode.
struct IndexingArchive {
    // The members are built before this body runs, so the mode is set on an archive that is
    // already installed, and the number keys must still follow it.
    explicit IndexingArchive(int32_t mode) { archive.SetIndexingMode(mode); }
    // Declared before the scope that refers to it: it is built first and destroyed last, so the
    // scope can still uninstall it.
    FamilyArchive archive;
    InstallScope installed{archive};
};

// Year 0 leaves the new event without a date, which is how a test gets an undated birth. The event
// is returned so that a place or a text can be added to it.
CEvent* AddEvent(CPerson* p, int32_t type, int16_t year, uint8_t month = 1, uint8_t day = 1)
{
    CEvent* e = NewEvent(type);
    if (year != 0)
        e->GetDate().SetExact(year, month, day);
    p->GetEvents().Add(e);
    return e;
}

// The layout of a whole sort key: the text filled with blanks on the right to 50 characters, then
// the identity, which separates persons whose texts are equal.
QString Key(const QString& kindText, const CPerson& p)
{
    return PadText(kindText, 50, 0) + FormatIdentity(p.GetIdentity());
}

} // namespace

TEST(PersonSortKeys, NameKeyByNameOrderAndDateMode)
{
    CPerson p(true);
    p.SetGivenNames(u"Greta-Lena*"_qs);
    p.SetSurnames(u"van der Holm"_qs);
    AddEvent(&p, EventBirth, 1850, 3, 4);
    AddEvent(&p, EventDeath, 1920);
    struct Case {
        int32_t order, mode;
        const char16_t* text;
    };
    // In the given names the hyphen becomes a blank and the star goes; the surname loses "van
    // der". With life years follow AB and the two years, with a birth date year, month and day
    // without a blank before them. Date mode 3 and name order 4 are unknown and leave the text
    // empty.
    const Case cases[] = {
        {CPersonIdentification::GivenNamesFirst, CPersonIdentification::LifeYears, u"Greta Lena Holm AB18501920"},
        {CPersonIdentification::SurnameFirst, CPersonIdentification::LifeYears, u"Holm,Greta Lena AB18501920"},
        {CPersonIdentification::SurnameFirst, CPersonIdentification::NoDates, u"Holm,Greta Lena"},
        {CPersonIdentification::GivenNamesFirst, CPersonIdentification::BirthDate, u"Greta Lena Holm18500304"},
        {CPersonIdentification::SurnameFirst, 3, u""},
        {4, CPersonIdentification::NoDates, u""},
    };
    for (const Case& k : cases) {
        IdentificationScope id(k.order, k.mode);
        EXPECT_EQ(p.GetSortKey(1), Key(QString::fromUtf16(k.text), p)) << k.order << "/" << k.mode;
    }
    // The last dated birth wins; a year before Christ is written negated.
    IdentificationScope id(CPersonIdentification::GivenNamesFirst, CPersonIdentification::LifeYears);
    CPerson old(true);
    old.SetGivenNames(u"Gaius"_qs);
    AddEvent(&old, EventBirth, 10);
    AddEvent(&old, EventBirth, 0);
    AddEvent(&old, EventBirth, -50);
    // Of the births 10, undated and -50 the last dated one counts. It turns AB into AA and is
    // written as 50 in four places; the missing death is 0 in four places. The two blanks stand on
    // either side of the empty surname.
    EXPECT_EQ(old.GetSortKey(1), Key(u"Gaius  AA  50   0"_qs, old));
}

TEST(PersonSortKeys, NameKeyOfMarkedNamesParticlesAndOddYears)
{
    // A birth or death of 0 means that the person gets no such event.
    struct Case {
        int32_t order, mode;
        const char16_t* given;
        const char16_t* surname;
        int16_t birth, death;
        const char16_t* text;
    };
    constexpr int32_t kGiven = CPersonIdentification::GivenNamesFirst;
    constexpr int32_t kSurname = CPersonIdentification::SurnameFirst;
    constexpr int32_t kYears = CPersonIdentification::LifeYears;
    constexpr int32_t kBirth = CPersonIdentification::BirthDate;
    constexpr int32_t kNone = CPersonIdentification::NoDates;
    // Stars go before particles are looked for, so "v*an der Berg*" gives "Berg". Particles are
    // found in either case, but one that is the whole surname stays, as "van" does. A hyphen
    // becomes a blank in given names and stays in surnames. Four places are the least for a year:
    // 12345 keeps its five digits. With a birth date, a year before Christ keeps its sign: -50
    // gives " -500304".
    const Case cases[] = {
        {kSurname, kYears, u"Charles", u"d'Artagnan*", 0, 0, u"Artagnan,Charles AB   0   0"},
        {kSurname, kYears, u"Bo-Erik*", u"**", 0, 0, u",Bo Erik AB   0   0"},
        {kSurname, kYears, u"", u"", 1901, 0, u", AB1901   0"},
        {kGiven, kYears, u"", u"", 0, 0, u"  AB   0   0"},
        {kSurname, kNone, u"Per", u"Van Ek", 0, 0, u"Ek,Per"},
        {kSurname, kNone, u"Per", u"van", 0, 0, u"van,Per"},
        {kSurname, kNone, u"Per", u"af", 0, 0, u"af,Per"},
        {kSurname, kNone, u"Per", u"af Ek", 0, 0, u"Ek,Per"},
        {kGiven, kNone, u"*Anna**", u"v*an der Berg*", 0, 0, u"Anna Berg"},
        {kGiven, kNone, u"-Anna-", u"VON DEN Ahl-Ek", 0, 0, u" Anna  Ahl-Ek"},
        {kSurname, kYears, u"Olof", u"Ek", -5, -3, u"Ek,Olof AA   5   3"},
        {kSurname, kYears, u"Olof", u"Ek", 5, -3, u"Ek,Olof AB   5  -3"},
        {kSurname, kYears, u"Olof", u"Ek", 12345, 23456, u"Ek,Olof AB1234523456"},
        {kSurname, kBirth, u"Olof", u"Ek", -50, 0, u"Ek,Olof -500304"},
        {kGiven, kBirth, u"Olof", u"Ek", 0, 1900, u"Olof Ek   00000"},
        {kSurname, kNone, u"Åsa Märta Öllegård Ingeborg Vilhelmina", u"Ärlebäck-Östergren", 0, 0,
         u"Ärlebäck-Östergren,Åsa Märta Öllegård Ingeborg Vilhelmina"},
    };
    for (const Case& k : cases) {
        IdentificationScope id(k.order, k.mode);
        CPerson p(true);
        p.SetGivenNames(QString::fromUtf16(k.given));
        p.SetSurnames(QString::fromUtf16(k.surname));
        // The birth falls on 4 March, which is the 0304 in the texts with a birth date.
        if (k.birth != 0)
            AddEvent(&p, EventBirth, k.birth, 3, 4);
        if (k.death != 0)
            AddEvent(&p, EventDeath, k.death);
        const QString text = QString::fromUtf16(k.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(p.GetSortKindText(SortByName), text);
        EXPECT_EQ(p.GetSortKey(SortByName), Key(text, p));
    }
    // Without a key the text is null, the key blanks and the identity.
    for (const auto& [order, mode] : {std::pair{4, kNone}, std::pair{kSurname, 3}, std::pair{kGiven, -1}}) {
        IdentificationScope id(order, mode);
        CPerson p(true);
        p.SetGivenNames(u"Per"_qs);
        // The text has to be null, not just empty; the key made from it is 50 blanks and the
        // identity.
        EXPECT_TRUE(p.GetSortKindText(SortByName).isNull()) << order << "/" << mode;
        EXPECT_EQ(p.GetSortKey(SortByName), Key(QString(), p));
    }
}

TEST(PersonSortKeys, EveryKindText)
{
    IdentificationScope id(CPersonIdentification::SurnameFirst, CPersonIdentification::NoDates);
    TestArchive a;
    // The star is there to show that the father's name in kind 18 is stripped like the person's
    // own: "aPer Holm".
    CPerson* father = a.Man(u"Per*"_qs);
    CPerson* p = a.Woman(u"Anna* Lisa"_qs);
    p->SetSurnames(u"af Klint"_qs);
    p->SetTitle(u"Mamsell"_qs);
    p->SetOccupations(u"Sömmerska, piga"_qs);
    a.Family(father, nullptr, {p});
    CPlace place;
    place.SetName(u"Ovansjö"_qs);
    CEvent* birth = AddEvent(p, EventBirth, 1850, 3, 4);
    birth->SetPlace(&place);
    CEvent* death = AddEvent(p, EventDeath, 1920, 5, 6);
    death->SetExtraText(u"Ålderdom"_qs);
    CEvent* burial = AddEvent(p, EventBurial, 1920, 5, 16);
    burial->SetPlace(&place);

    // The age text is "a", the days in eight places, eight zeros for an age without an open end,
    // and B for an exact one. The days are taken from GetAge, so the test holds no number of its
    // own for them.
    const CDateDifference age = p->GetAge();
    const QString ageText = u"a"_qs + FormatInteger(age.m_nTotalDays, 0, 8, true) + u"00000000B"_qs;
    // A value that is present is written after "a" and a missing one is "b" alone, so persons
    // without the value come after those who have it.
    const struct {
        int32_t kind;
        QString text;
    } cases[] = {
        {2, u"aAnna Lisa"_qs},
        {3, u"aKlint"_qs},
        {4, u"b"_qs},
        {5, birth->GetDate().GetSortKey()},
        {6, birth->GetDate().GetSortKey()},
        {7, birth->GetPlaceSortKey()},
        {8, u"b"_qs},
        {9, death->GetDate().GetSortKey()},
        {10, u"b"_qs},
        {11, u"b"_qs},
        {12, u"aÅlderdom"_qs},
        {13, ageText},
        {14, u"aMamsell"_qs},
        {15, u"aSömmerska, piga"_qs},
        {16, u"B"_qs},
        {17, p->GetLastChanged().FormatForInput(CLanguage(0))},
        {18, u"aPer Holm"_qs},
        {19, u"b"_qs},
        {20, burial->GetDate().GetSortKey()},
        {21, burial->GetPlaceSortKey()},
        {22, u"b"_qs},
    };
    for (const auto& k : cases)
        EXPECT_EQ(p->GetSortKey(k.kind), Key(k.text, *p)) << "kind " << k.kind;
    // The table takes its place and date keys from the same functions the sort key uses. This
    // checks against a fixed text that the place key really holds the name.
    EXPECT_TRUE(birth->GetPlaceSortKey().startsWith(u"aOvansjö"_qs));
    EXPECT_EQ(age.m_nKind, CDateDifference::Exact);

    // Missing values: "b", or the empty date's key of 24 "z".
    CPerson empty(true);
    // Neither Man nor Woman, so kind 16 has no letter to give and its text is blank, as for the
    // kinds outside 1 to 22.
    empty.SetSex(7);
    for (int32_t kind : {2, 3, 4, 7, 8, 10, 11, 12, 13, 14, 15, 18, 19, 21, 22})
        EXPECT_EQ(empty.GetSortKey(kind), Key(u"b"_qs, empty)) << "kind " << kind;
    for (int32_t kind : {5, 6, 9, 20})
        EXPECT_EQ(empty.GetSortKey(kind), Key(QString(24, u'z'), empty)) << "kind " << kind;
    for (int32_t kind : {0, 16, 23, -1})
        EXPECT_EQ(empty.GetSortKey(kind), Key(QString(), empty)) << "kind " << kind;

    // Three kinds, each padded, the identity once.
    EXPECT_EQ(p->GetSortKey3(16, 0, 14), PadText(u"B"_qs, 50, 0) + QString(50, u' ') + PadText(u"aMamsell"_qs, 50, 0)
                                             + FormatIdentity(p->GetIdentity()));
    // A kind text longer than the width stays whole.
    p->SetTitle(QString(60, u'x'));
    // The text is 61 characters with its "a", so the identity begins after 61 characters and not
    // after 50.
    EXPECT_EQ(p->GetSortKey(14), u"a"_qs + QString(60, u'x') + FormatIdentity(p->GetIdentity()));
}

TEST(PersonSortKeys, BirthSortFallsBackToTheChristening)
{
    TestArchive a;
    CPerson* born = a.Man(u"Född"_qs);
    CPerson* baptised = a.Man(u"Döpt"_qs);
    CPerson* unknown = a.Man(u"Okänd"_qs);
    AddEvent(born, EventBirth, 1900);
    AddEvent(baptised, EventChristening, 1890);
    // Kind 5 looks at births alone: the baptised man counts as undated and comes after the one
    // born in 1900. Under kind 6 his christening in 1890 puts him first.
    a.persons.Sort(0, 5);
    EXPECT_EQ(a.persons.GetAt(0), born);
    a.persons.Sort(0, 6);
    EXPECT_EQ(a.persons.GetAt(0), baptised);
    EXPECT_EQ(a.persons.GetAt(2), unknown);
}

TEST(PersonSortKeys, NumberKeyByIndexingMode)
{
    struct Case {
        int32_t mode;
        const char16_t* number;
        QString text;
    };
    // Numbers are right-aligned so that 9 sorts before 10. Without indexing that is done when the
    // whole text is digits; other texts stay as typed. The Hager and Kekule modes read up to the
    // comma: "IV:12, 31" gives 4 and 12, and a Q that is no Roman numeral gives 0. A Hager number
    // without a colon stays text, and ", 3" leaves a bare "a", not the "b" of a missing number.
    const Case cases[] = {
        {IndexingNone, u"123", u"a"_qs + QString(22, u' ') + u"123"_qs},
        {IndexingNone, u"12a", u"a12a"_qs},
        {IndexingNone, u"12, 5", u"a12, 5"_qs},
        {IndexingNone, u"", u"b"_qs},
        {IndexingHager, u"IV:12, 31", u"a"_qs + PadText(u"4"_qs, 15, 1) + PadText(u"12"_qs, 15, 1)},
        {IndexingHager, u"Q:7", u"a"_qs + PadText(u"0"_qs, 15, 1) + PadText(u"7"_qs, 15, 1)},
        {IndexingHager, u"17", u"a17"_qs},
        {IndexingHager, u", 3", u"a"_qs},
        {IndexingKekule, u"17, IV:3", u"a"_qs + PadText(u"17"_qs, 20, 1)},
    };
    for (const Case& k : cases) {
        // Has to be in place before the key is asked for, since the person reads the indexing mode
        // from the installed archive.
        IndexingArchive document(k.mode);
        CPerson p(true);
        p.SetReferenceNumber(QString::fromUtf16(k.number));
        EXPECT_EQ(p.GetSortKey(4), Key(k.text, p)) << k.mode << " " << QString::fromUtf16(k.number).toStdString();
    }
}

TEST(PersonSortKeys, AgeKeyLetters)
{
    struct Case {
        CDate death;
        QChar letter;
    };
    CDate exact, before, about;
    exact.SetExact(1900, 1, 1);
    before.SetBefore(1900, 1, 1);
    about.SetAbout(1900, 1, 1);
    CDate after;
    after.SetAfter(1900, 1, 1);
    for (const auto& [date, letter] : {std::pair{exact, u'B'}, std::pair{before, u'D'}, std::pair{about, u'C'},
                                       std::pair{after, u'E'}}) {
        CPerson p(true);
        AddEvent(&p, EventBirth, 1850);
        p.GetEvents().Add(NewEvent(EventDeath));
        p.FindEvent(EventDeath)->SetDate(date);
        const CDateDifference age = p.GetAge();
        // The first 50 characters leave the identity out, and trimming removes the blanks after
        // the text, so the letter is the last character.
        const QString text = p.GetSortKey(13).left(50).trimmed();
        EXPECT_EQ(text.right(1), QString(letter)) << text.toStdString();
        EXPECT_EQ(text.mid(1, 8), FormatInteger(age.m_nTotalDays, 0, 8, true));
        if (letter == u'E') {
            // INT_MAX has ten digits, two more than the eight places of the field, and must not be
            // cut. The letter then stands after 19 characters instead of 17.
            EXPECT_EQ(text.mid(9, 10), QString::number(INT_MAX)) << "the open end with all its digits";
        }
    }
}

TEST(PersonSortKeys, NamePrefix)
{
    CPerson p(true);
    p.SetGivenNames(u"Axel*"_qs);
    p.SetSurnames(u"af Dal"_qs);
    {
        IdentificationScope id(CPersonIdentification::SurnameFirst, CPersonIdentification::LifeYears);
        // The prefix is cut from "Dal, Axel", with a blank after the comma that the sort key does
        // not have. A length beyond the text gives all of it up to 99; 100 and 0 give nothing.
        EXPECT_EQ(p.GetNamePrefix(3), u"Dal"_qs);
        EXPECT_EQ(p.GetNamePrefix(4), u"Dal,"_qs);
        EXPECT_EQ(p.GetNamePrefix(7), u"Dal, Ax"_qs);
        EXPECT_EQ(p.GetNamePrefix(99), u"Dal, Axel"_qs);
        EXPECT_EQ(p.GetNamePrefix(100), QString());
        EXPECT_EQ(p.GetNamePrefix(0), QString());
    }
    {
        IdentificationScope id(CPersonIdentification::GivenNamesFirst, CPersonIdentification::LifeYears);
        EXPECT_EQ(p.GetNamePrefix(3), u"Axe"_qs);
        EXPECT_EQ(p.GetNamePrefix(4), u"Axel"_qs);
        EXPECT_EQ(p.GetNamePrefix(6), u"Axel D"_qs);
        EXPECT_EQ(p.GetNamePrefix(50), u"Axel Dal"_qs);
        CPerson surnameOnly(true);
        surnameOnly.SetSurnames(u"Ek*"_qs);
        EXPECT_EQ(surnameOnly.GetNamePrefix(10), u"Ek"_qs) << "no blank before the surname without given names";
    }
    // Order 2 is neither of the two known orders, so there is no name to cut a prefix from.
    IdentificationScope id(2, CPersonIdentification::LifeYears);
    EXPECT_EQ(p.GetNamePrefix(10), QString());
}

TEST(PersonSortKeys, HagerAndKekuleNumbers)
{
    // A Hager number is the generation in Roman numerals and the place within it; generation 0
    // gives an empty text. From generation 64 asterisks stand for the number, while 63 still takes
    // the largest unsigned 64-bit value.
    EXPECT_EQ(FormatHagerNumber(3, 5), u"III:5"_qs);
    EXPECT_EQ(FormatHagerNumber(0, 5), QString());
    EXPECT_EQ(FormatHagerNumber(63, 18446744073709551615ull), u"LXIII:18446744073709551615"_qs);
    EXPECT_EQ(FormatHagerNumber(64, 1), u"LXIV:**********"_qs);
    // The number is 2 to the power of the generation, plus the place, less 1: generation 2, place
    // 4 gives 4 + 4 - 1 = 7. Generation 62 is the last one written out here; 63 gives asterisks.
    EXPECT_EQ(FormatKekuleNumber(0, 1), u"1"_qs);
    EXPECT_EQ(FormatKekuleNumber(1, 1), u"2"_qs);
    EXPECT_EQ(FormatKekuleNumber(1, 2), u"3"_qs);
    EXPECT_EQ(FormatKekuleNumber(2, 4), u"7"_qs);
    EXPECT_EQ(FormatKekuleNumber(62, 1), u"4611686018427387904"_qs);
    EXPECT_EQ(FormatKekuleNumber(63, 1), u":**********"_qs);
    // The Hager key reads the number back.
    IndexingArchive document(IndexingHager);
    CPerson p(true);
    p.SetReferenceNumber(FormatHagerNumber(12, 345));
    // XII:345 comes back as 12 and 345. The 31 characters are the "a" and two fields of 15.
    EXPECT_EQ(p.GetSortKey(4).left(31), u"a"_qs + PadText(u"12"_qs, 15, 1) + PadText(u"345"_qs, 15, 1));
}
