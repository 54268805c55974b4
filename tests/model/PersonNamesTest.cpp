// Name markup, name texts in both orders, short names, surname particles,
// name words and the spelling key.
#include "PersonTestSupport.h"

#include "foundation/Strings.h"
#include "model/Event.h"
#include "model/PersonIdentification.h"
#include "model/PersonNames.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Tolvhus;
using namespace ModelTest;

namespace {

// The runs of a rich text as (text, underline set, underline value).
struct NameRun {
    QString text;
    // Whether the run carries an underline value at all; when it does not, underline holds the
    // default false. Keeping both tells a run with the underline off from one that says nothing
    // about it.
    bool underlineSet;
    bool underline;
    bool operator==(const NameRun& o) const
    {
        return text == o.text && underlineSet == o.underlineSet && underline == o.underline;
    }
};

std::vector<NameRun> Runs(const CText& text)
{
    std::vector<NameRun> runs;
    for (const CTextItem& item : text.GetItems())
        runs.push_back({item.GetText(), item.m_underline.IsSet(), item.GetUnderline(false)});
    return runs;
}

// Used in failure messages: u marks an underlined run, a minus one with the underline off and a
// question mark one with none set, so "Anna Lisa*" shows as [Anna |-][Lisa|u].
std::string Show(const std::vector<NameRun>& runs)
{
    std::string s;
    for (const NameRun& r : runs)
        s += "[" + r.text.toStdString() + (r.underlineSet ? (r.underline ? "|u" : "|-") : "|?") + "]";
    return s;
}

const NameRun Plain(const char16_t* text) { return {QString::fromUtf16(text), true, false}; }
const NameRun Under(const char16_t* text) { return {QString::fromUtf16(text), true, true}; }
const NameRun Unset(const char16_t* text) { return {QString::fromUtf16(text), false, false}; }

void AddBirth(CPerson& p, int16_t year)
{
    // The birth has no citation, so the number passed to the methods with dates decides whether it
    // counts: 4 lets it through, 2 does not.
    CEvent* e = NewEvent(EventBirth);
    e->GetDate().SetExact(year, 3, 4);
    p.GetEvents().Add(e);
}

QStringList List(const CStrings& strings)
{
    return strings.GetList();
}

} // namespace

TEST(PersonNames, MarkupGivesUnderlinedRunsForMarkedWords)
{
    struct Case {
        const char16_t* name;
        std::vector<NameRun> runs;
    };
    // A star marks the word in front of it, back to a blank or a parenthesis; a hyphen or
    // apostrophe belongs to the word. In "Per(Pelle*)" the mark thus covers Pelle alone.
    // Neighbouring runs of one kind merge, as in "Lisa*Anna*". A star at the very start leaves an
    // empty underlined run, while the doubled star in "Anna **Lisa" leaves no trace.
    const Case cases[] = {
        {u"Anna Lisa*", {Plain(u"Anna "), Under(u"Lisa")}},
        {u"Anna* Lisa", {Under(u"Anna"), Plain(u" Lisa")}},
        {u"Anna-Lisa* Maria", {Under(u"Anna-Lisa"), Plain(u" Maria")}},
        {u"Anna*-Lisa", {Under(u"Anna"), Plain(u"-Lisa")}},
        {u"*Anna", {Under(u""), Plain(u"Anna")}},
        {u"Anna **Lisa", {Plain(u"Anna Lisa")}},
        {u"Per(Pelle*)", {Plain(u"Per("), Under(u"Pelle"), Plain(u")")}},
        {u"O'Brien* d'Ajoux*", {Under(u"O'Brien"), Plain(u" "), Under(u"d'Ajoux")}},
        {u"Lisa*Anna*", {Under(u"LisaAnna")}},
        {u"Åsa Märta", {Plain(u"Åsa Märta")}},
        {u"", {}},
    };
    for (const Case& k : cases) {
        const QString name = QString::fromUtf16(k.name);
        const std::vector<NameRun> runs = Runs(NameToText(name));
        EXPECT_EQ(runs, k.runs) << name.toStdString() << " gave " << Show(runs);
        // The plain form has a function of its own, which must drop the same stars as the rich
        // one.
        EXPECT_EQ(NameAsPlainText(name), NameToText(name).ToString()) << name.toStdString();
    }
}

TEST(PersonNames, NameTextAndDisplayNamesInBothOrders)
{
    CPerson p(true);
    p.SetGivenNames(u"Anna Lisa*"_qs);
    p.SetSurnames(u"Berg"_qs);
    EXPECT_EQ(Runs(p.GetNameText()), (std::vector<NameRun>{Plain(u"Anna "), Under(u"Lisa"), Plain(u" Berg")}));
    {
        // Name order and date mode are taken from an IdentificationScope, so each setting gets a
        // block of its own.
        IdentificationScope id(CPersonIdentification::GivenNamesFirst, CPersonIdentification::NoDates);
        EXPECT_EQ(p.GetDisplayName().ToString(), u"Anna Lisa Berg"_qs);
    }
    {
        IdentificationScope id(CPersonIdentification::SurnameFirst, CPersonIdentification::NoDates);
        EXPECT_EQ(Runs(p.GetDisplayName()), (std::vector<NameRun>{Plain(u"Berg, Anna "), Under(u"Lisa")}));
    }
    {
        // An order that is neither of the two known values gives an empty text, not a default
        // order.
        IdentificationScope id(7, CPersonIdentification::NoDates);
        EXPECT_TRUE(p.GetDisplayName().IsEmpty());
    }

    CPerson givenOnly(true);
    givenOnly.SetGivenNames(u"Karl"_qs);
    CPerson surnameOnly(true);
    surnameOnly.SetSurnames(u"Ek*"_qs);
    // With one of the names missing, neither order may leave a stray blank or comma.
    for (int32_t order : {CPersonIdentification::GivenNamesFirst, CPersonIdentification::SurnameFirst}) {
        IdentificationScope id(order, CPersonIdentification::NoDates);
        EXPECT_EQ(givenOnly.GetDisplayName().ToString(), u"Karl"_qs) << order;
        EXPECT_EQ(Runs(surnameOnly.GetDisplayName()), std::vector<NameRun>{Under(u"Ek")}) << order;
    }
    EXPECT_EQ(givenOnly.GetNameText().ToString(), u"Karl"_qs);
    EXPECT_TRUE(CPerson(true).GetNameText().IsEmpty());
}

TEST(PersonNames, DisplayNameWithDatesByDateMode)
{
    CPerson p(true);
    p.SetGivenNames(u"Karl"_qs);
    p.SetSurnames(u"Ek"_qs);
    AddBirth(p, 1850);
    {
        IdentificationScope id(CPersonIdentification::GivenNamesFirst, CPersonIdentification::NoDates);
        EXPECT_EQ(p.GetDisplayNameWithDates(4).ToString(), u"Karl Ek"_qs);
    }
    {
        IdentificationScope id(CPersonIdentification::SurnameFirst, CPersonIdentification::LifeYears);
        const CText text = p.GetDisplayNameWithDates(4);
        // Plain runs with the underline off merge into one.
        EXPECT_EQ(Runs(text), std::vector<NameRun>{Plain(u"Ek, Karl (1850 - )")}) << Show(Runs(text));
        // A birth without a good enough citation gives no years.
        EXPECT_EQ(p.GetDisplayNameWithDates(2).ToString(), u"Ek, Karl"_qs);
    }
    {
        IdentificationScope id(CPersonIdentification::GivenNamesFirst, CPersonIdentification::BirthDate);
        // The expected text is built from the date's own Format, so the test does not fix how a
        // birth date is worded.
        const QString birth = p.GetEventDate(EventBirth).Format(CLanguage(0));
        EXPECT_EQ(p.GetDisplayNameWithDates(4).ToString(), u"Karl Ek ("_qs + birth + u')');
    }
    {
        // An unknown date mode empties the whole text, the name included.
        IdentificationScope id(CPersonIdentification::GivenNamesFirst, 5);
        EXPECT_TRUE(p.GetDisplayNameWithDates(4).IsEmpty());
    }
    // No names at all: one run with nothing set, in either order.
    CPerson nameless(true);
    AddBirth(nameless, 1850);
    for (int32_t order : {CPersonIdentification::GivenNamesFirst, CPersonIdentification::SurnameFirst}) {
        IdentificationScope id(order, CPersonIdentification::LifeYears);
        EXPECT_EQ(Runs(nameless.GetDisplayNameWithDates(4)), std::vector<NameRun>{Unset(u"(1850 - )")});
    }
    IdentificationScope id(CPersonIdentification::GivenNamesFirst, CPersonIdentification::LifeYears);
    EXPECT_TRUE(CPerson(true).GetDisplayNameWithDates(4).IsEmpty());
}

TEST(PersonNames, ListNameShowsTheTitleWhereTheNameIsEmpty)
{
    struct Case {
        const char16_t* given;
        const char16_t* title;
        int32_t order;
        bool born;
        const char16_t* expected;
    };
    // The title stands in for a missing name and takes the years after it, as in the second row.
    // Karl has a name, so his title Bonde is left out, and the unknown order 7 gives an empty text
    // even with a title.
    const Case cases[] = {
        {u"", u"duc d' Alencon", CPersonIdentification::SurnameFirst, false, u"duc d' Alencon"},
        {u"", u"duc d' Alencon", CPersonIdentification::GivenNamesFirst, true, u"duc d' Alencon (1850 - )"},
        {u"", u"", CPersonIdentification::SurnameFirst, true, u"(1850 - )"},
        {u"Karl", u"Bonde", CPersonIdentification::SurnameFirst, false, u"Karl"},
        {u"", u"Bonde", 7, false, u""},
    };
    for (const Case& c : cases) {
        IdentificationScope id(c.order, CPersonIdentification::LifeYears);
        CPerson p(true);
        p.SetGivenNames(QString::fromUtf16(c.given));
        p.SetTitle(QString::fromUtf16(c.title));
        if (c.born)
            AddBirth(p, 1850);
        EXPECT_EQ(GetListNameWithDates(p, 4).ToString(), QString::fromUtf16(c.expected)) << c.order;
        // Where no title stands in, the list name must equal the display name. That is checked for
        // the row with neither name nor title and for Karl; the others are skipped.
        if (!QString::fromUtf16(c.given).isEmpty() || QString::fromUtf16(c.title).isEmpty())
            EXPECT_EQ(GetListNameWithDates(p, 4).ToString(), p.GetDisplayNameWithDates(4).ToString());
    }
}

TEST(PersonNames, PrefixedFormsAndNameWithYears)
{
    IdentificationScope id(CPersonIdentification::SurnameFirst, CPersonIdentification::LifeYears);
    CPerson p(true);
    p.SetGivenNames(u"Karl"_qs);
    p.SetSurnames(u"Ek"_qs);
    AddBirth(p, 1850);
    // The name with years ignores the name order.
    EXPECT_EQ(p.GetNameWithYears(4).ToString(), u"Karl Ek (1850 - )"_qs);
    EXPECT_EQ(p.GetNumberAndName().ToString(), u"Karl Ek"_qs);
    EXPECT_EQ(p.GetNumberTitleAndName().ToString(), u"Karl Ek"_qs);
    p.SetTitle(u"Bonde"_qs);
    EXPECT_EQ(p.GetTitleAndName().ToString(), u"Bonde Karl Ek"_qs);
    EXPECT_EQ(p.GetNumberTitleAndName().ToString(), u"Bonde Karl Ek"_qs);
    p.SetReferenceNumber(u"12"_qs);
    EXPECT_EQ(p.GetNumberAndName().ToString(), u"12 Karl Ek"_qs);
    EXPECT_EQ(p.GetNumberTitleAndName().ToString(), u"12 Bonde Karl Ek"_qs);
    EXPECT_EQ(p.GetNumberNameWithYears(4).ToString(), u"12 Karl Ek (1850 - )"_qs);
    EXPECT_EQ(p.GetTitleNameWithYears(4).ToString(), u"Bonde Karl Ek (1850 - )"_qs);
    EXPECT_EQ(p.GetNumberTitleNameWithYears(4).ToString(), u"12 Bonde Karl Ek (1850 - )"_qs);
    // The prefix merges into a first run that is not underlined, and stays
    // apart from an underlined one.
    EXPECT_EQ(p.GetNumberAndName().GetCount(), 1u);
    p.SetGivenNames(u"Karl*"_qs);
    // The number has no underline value of its own, so standing alone it is an unset run, not one
    // with the underline off.
    EXPECT_EQ(Runs(p.GetNumberAndName()), (std::vector<NameRun>{Unset(u"12 "), Under(u"Karl"), Plain(u" Ek")}));
}

TEST(PersonNames, ShortNameIsMadeOfTheMarkedWords)
{
    struct Case {
        const char16_t* given;
        const char16_t* surname;
        const char16_t* expected;
    };
    // Each name is cut to its marked words, joined by blanks, or kept whole if it has none: "Anna*
    // Lisa*" with "Berg Holm*" gives Anna Lisa Holm. An empty given part adds no blank, but an
    // empty surname leaves the one after Anna.
    const Case cases[] = {
        {u"Anna Lisa* Maria", u"Berg", u"Lisa Berg"},
        {u"Anna Lisa Maria", u"Berg", u"Anna Lisa Maria Berg"},
        {u"Anna* Lisa*", u"Berg Holm*", u"Anna Lisa Holm"},
        {u"*Anna", u"Berg", u"Berg"}, // the empty marked word is the call name
        {u"", u"Berg", u"Berg"},
        {u"Anna*", u"", u"Anna "},
    };
    for (const Case& k : cases) {
        CPerson p(true);
        p.SetGivenNames(QString::fromUtf16(k.given));
        p.SetSurnames(QString::fromUtf16(k.surname));
        const CText text = p.GetPlainName();
        EXPECT_EQ(text.ToString(), QString::fromUtf16(k.expected)) << QString::fromUtf16(k.given).toStdString();
        // The marks pick the words but leave no separate underlined runs behind, so the result is
        // a single run or none.
        EXPECT_LE(text.GetCount(), 1u);
    }
    EXPECT_EQ(CPerson(true).GetPlainName().GetCount(), 0u);
}

TEST(PersonNames, SurnameParticles)
{
    struct Case {
        const char16_t* surname;
        int32_t length;
        const char16_t* withoutPrefix;
    };
    // The length counts the blank or apostrophe that ends the particle: "van der " is 8 characters
    // and "d'" is 2. Case does not matter, and the longest match wins, so "van der Berg" gives 8,
    // not 4. Something must follow the particle, which is why "van " gives 0 and "van d" gives 4.
    const Case cases[] = {
        {u"van der Berg", 8, u"Berg"},
        {u"Van Der Berg", 8, u"Berg"},
        {u"von den Bach", 8, u"Bach"},
        {u"van Berg", 4, u"Berg"},
        {u"ter Horst", 4, u"Horst"},
        {u"van", 0, u"van"},
        {u"van ", 0, u"van "},
        {u"van d", 4, u"d"},
        {u"d'Ajoux", 2, u"Ajoux"},
        {u"af Klint", 3, u"Klint"},
        {u"av Ek", 3, u"Ek"},
        {u"af ", 0, u"af "},
        {u"Berg", 0, u"Berg"},
        {u"vander Berg", 0, u"vander Berg"},
        {u"af Dal*", 3, u"Dal"},
    };
    for (const Case& k : cases) {
        const QString surname = QString::fromUtf16(k.surname);
        // The length function is given the name without stars, so they are taken out here.
        // GetSurnameWithoutPrefix starts from the marked name and drops the star itself, turning
        // "af Dal*" into Dal.
        EXPECT_EQ(GetSurnamePrefixLength(QString(surname).remove(u'*')), k.length) << surname.toStdString();
        CPerson p(true);
        p.SetSurnames(QString::fromUtf16(k.surname));
        EXPECT_EQ(p.GetSurnameWithoutPrefix(), QString::fromUtf16(k.withoutPrefix)) << surname.toStdString();
    }
    EXPECT_EQ(GetSurnamePrefixLength(nullptr, 10), 0);
    EXPECT_EQ(GetSurnamePrefixLength(u"d'", 2), 0);
    // The particle and 492 letters make 500 characters, which is too long and gives 0; one
    // character fewer, 499, still gives 8.
    const QString tooLong = u"van der "_qs + QString(492, u'x');
    EXPECT_EQ(GetSurnamePrefixLength(tooLong), 0);
    EXPECT_EQ(GetSurnamePrefixLength(tooLong.left(499)), 8);
    EXPECT_TRUE(CPerson(true).GetSurnameWithoutPrefix().isEmpty());
}

TEST(NameWords, WordsOfGivenNamesAndSurnames)
{
    CPerson p(true);
    // Blanks, parentheses and quotation marks part the words, and the double blank yields no empty
    // word. The star is dropped; the hyphen stays inside Anna-Lisa.
    p.SetGivenNames(u"Anna Lisa*  (Lotta) \"Li\" Anna-Lisa"_qs);
    p.SetSurnames(u"von Berg/Holm"_qs);
    EXPECT_EQ(List(p.GetGivenNameWords(false, false)),
              (QStringList{u"Anna"_qs, u"Lisa"_qs, u"Lotta"_qs, u"Li"_qs, u"Anna-Lisa"_qs}));
    EXPECT_EQ(List(p.GetGivenNameWords(false, true)),
              (QStringList{u"anna"_qs, u"lisa"_qs, u"lotta"_qs, u"li"_qs, u"anna-lisa"_qs}));
    // With the spelling key asked for, the lower-case flag has no effect: the keys come in
    // capitals.
    EXPECT_EQ(List(p.GetGivenNameWords(true, true)),
              (QStringList{u"ANA"_qs, u"LISA"_qs, u"LOTA"_qs, u"LI"_qs, u"ANALISA"_qs}));
    EXPECT_EQ(List(p.GetSurnameWords(false, false)), (QStringList{u"von"_qs, u"Berg"_qs, u"Holm"_qs}));
    EXPECT_TRUE(CPerson(true).GetSurnameWords(true, true).IsEmpty());
}

TEST(NameWords, SpellingKey)
{
    // Different spellings of a name share a key. Ohlsson loses its h and one s and so meets
    // Olsson, and Zetterlund meets Setterlund because Z becomes S. F turns into V in Sofia but
    // stays in Frans, and the H of Hedvig stays where the one inside Sjöholm goes. Hyphens vanish,
    // while parentheses and the point turn into blanks, and several blanks shrink to one.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Ohlsson", u"OLSON"},       {u"Olsson", u"OLSON"},        {u"Zetterlund", u"SITIRLUND"},
        {u"Setterlund", u"SITIRLUND"}, {u"Frans", u"FRANS"},         {u"Sofia", u"SOVIA"},
        {u"Hedvig", u"HIDVIG"},       {u"Sjöholm", u"SIÖOLM"},      {u"Cecilia", u"KIKILIA"},
        {u"Mølle", u"MÖLI"},          {u"Anna-Lisa", u"ANALISA"},   {u"Wärn", u"VIRN"},
        {u"Åke", u"ÅKI"},             {u"Ann(a).b", u"AN A B"},     {u"a--  b", u"A B"},
        {u"", u""},                   {u"Æbbe", u"IBI"},              {u"Ühh", u"Ü"},
    };
    for (const auto& [word, key] : cases)
        EXPECT_EQ(NormalizeNameSpelling(QString::fromUtf16(word)), QString::fromUtf16(key))
            << QString::fromUtf16(word).toStdString();
}

TEST(NameWords, OccupationList)
{
    CPerson p(true);
    // Items are split at commas and trimmed, and empty ones are dropped, which leaves torpare; its
    // first letter is then raised.
    p.SetOccupations(u",  ,  torpare "_qs);
    EXPECT_EQ(List(p.GetOccupationList()), QStringList{u"Torpare"_qs});
    // The capital goes to the first letter of an item alone, so the rest of "soldat i Kalmar"
    // stays as it was typed.
    p.SetOccupations(u"bonde, soldat i Kalmar,Smed"_qs);
    EXPECT_EQ(List(p.GetOccupationList()), (QStringList{u"Bonde"_qs, u"Soldat i Kalmar"_qs, u"Smed"_qs}));
}
