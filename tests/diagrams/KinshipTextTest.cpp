// The Swedish kinship words: the phrase of one path, and the sentence on a
// real family built in code.
#include "KinshipTestSupport.h"
#include "tests/model/PersonTestSupport.h"

#include "diagrams/DiagramIds.h"
#include "diagrams/Kinship.h"
#include "foundation/Resources.h"

#include <gtest/gtest.h>

#include <map>

using namespace Tolvhus;
using namespace DiagramTest;
using ModelTest::TestArchive;

namespace {

// Codes 1 to 8 are father, mother, son, daughter, brother, sister, half brother and half sister.
// Words are made from the codes two at a time and joined with a genitive s: {1, 1, 5, 3, 3} splits
// into farfar, brorson and son and becomes farfars brorsons son. A pair without a word adds
// nothing, yet the joining s before the next one stays, so {1, 0, 3} gives "s son". The term in
// brackets depends on the whole path.
TEST(KinshipText, PhraseOfEachPathShape)
{
    // codes copies no numbers: it refers to an array that lives as long as cases because the rows
    // are braced in place. A list from a shorter scope would leave it dangling.
    struct Case {
        std::initializer_list<int32_t> codes;
        const char16_t* phrase;
    } cases[] = {
        {{1}, u"far"},
        {{4}, u"dotter"},
        {{8}, u"halvsyster"},
        {{1, 5}, u"farbror"},
        {{2, 6}, u"moster"},
        {{1, 1}, u"farfar"},
        {{1, 1, 1}, u"farfars far (gammelfarfar)"},
        {{2, 2, 2}, u"mormors mor (gammelmormor)"},
        {{1, 2, 6}, u"farmors syster (gammelmoster)"},
        {{2, 1, 6}, u"morfars syster (gammelfaster)"},
        {{2, 1, 5}, u"morfars bror (gammelfarbror)"},
        {{1, 2, 5}, u"farmors bror (gammelmorbror)"},
        {{3, 4}, u"sondotter (barnbarn)"},
        {{4, 3, 3}, u"dottersons son (barnbarnsbarn)"},
        {{2, 5, 4}, u"morbrors dotter (kusin)"},
        {{1, 7, 3}, u"fars halvbrors son (halvkusin)"},
        {{1, 1, 5, 3, 3}, u"farfars brorsons son (syssling/tremänning)"},
        {{2, 1, 8, 4, 3}, u"morfars halvsysters dotterson (halvsyssling/halvtremänning)"},
        {{1, 1, 1, 5, 3, 3, 3}, u"farfars farbrors sonsons son (brylling/fyrmänning)"},
        {{2, 2, 2, 2, 6, 4, 4, 4, 4}, u"mormors mormors systerdotters dotterdotters dotter (pyssling/femmänning)"},
        {{1, 1, 1, 1, 7, 3, 3, 3, 3}, u"farfars farfars halvbrors sonsons sonson (halvpyssling/halvfemmänning)"},
        {{5, 3}, u"brorson"},
        {{7}, u"halvbror"},
        {{7, 3}, u"halvbrors son"},
        {{5, 3, 3}, u"brorsons son"},
        {{8, 4, 3}, u"halvsysters dotterson"},
        {{1, 1, 1, 1}, u"farfars farfar"},
        // Cousins of unequal generation and five generations down: no term.
        {{1, 5, 3, 4}, u"farbrors sondotter"},
        {{3, 3, 3, 3}, u"sonsons sonson"},
        // Codes in the table's empty cells or outside it add nothing.
        {{3, 1}, u""},
        {{9}, u""},
        {{1, 0, 3}, u"s son"},
        {{-1, 5}, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CKinship::GetRelationName(PathOf(c.codes)), QString::fromUtf16(c.phrase))
            << QString::fromUtf16(c.phrase).toStdString();
    }
    // A null and an empty QString compare equal, so this asks for the same as the u"" rows: no
    // text.
    EXPECT_EQ(CKinship::GetRelationName(CKinship::Path()), QString());
}

// Anna's family: grandparents, great-grandparents, uncles and aunts on both
// sides, cousins of three degrees, half relations, descendants and in-laws.
struct Family {
    TestArchive archive;
    CPerson* anna = nullptr;
    // Looked up by given name. P overwrites an entry of the same name, so two persons in this
    // family must not share one.
    std::map<QString, CPerson*> by;

    CPerson* P(const QString& name, int32_t sex)
    {
        CPerson* p = archive.Person(name, sex);
        by[name] = p;
        return p;
    }
    CPerson* Man(const QString& name) { return P(name, CPerson::Man); }
    CPerson* Woman(const QString& name) { return P(name, CPerson::Woman); }

    // Built from the oldest generation down, so that the parents exist when a family is made.
    // Where both spouses are made inside one call, C++ leaves open which comes first, so no test
    // may rely on the order of the persons in the archive.
    Family()
    {
        CPerson* olof = Man(u"Olof"_qs);
        CPerson* petter = Man(u"Petter"_qs);
        // The eldest pair. Olof leads down to Anna; Petter's line through Pelle and Pontus ends in
        // Pim, reached from Anna by {1, 1, 1, 5, 3, 3, 3}.
        archive.Family(Man(u"Per"_qs), Woman(u"Pia"_qs), {olof, petter});
        CPerson* pelle = Man(u"Pelle"_qs);
        archive.Family(petter, Woman(u"Pernilla"_qs), {pelle});
        CPerson* pontus = Man(u"Pontus"_qs);
        archive.Family(pelle, Woman(u"Paula"_qs), {pontus});
        archive.Family(pontus, Woman(u"Petra"_qs), {Man(u"Pim"_qs)});

        CPerson* gustav = Man(u"Gustav"_qs);
        CPerson* gunnar = Man(u"Gunnar"_qs);
        archive.Family(olof, Woman(u"Olga"_qs), {gustav, gunnar});
        CPerson* georg = Man(u"Georg"_qs);
        archive.Family(gunnar, Woman(u"Gun"_qs), {georg});
        archive.Family(georg, Woman(u"Gerd"_qs), {Man(u"Gert"_qs)});

        // Gustav has children with two wives. Frans, of the second family, shares the father alone
        // with Fredrik, which makes him a half brother (code 7) and his son Filip Anna's half
        // cousin, {1, 7, 3}.
        CPerson* fredrik = Man(u"Fredrik"_qs);
        CPerson* ulf = Man(u"Ulf"_qs);
        archive.Family(gustav, Woman(u"Greta"_qs), {fredrik, ulf, Woman(u"Tora"_qs)});
        CPerson* frans = Man(u"Frans"_qs);
        archive.Family(gustav, Woman(u"Wilma"_qs), {frans});
        archive.Family(frans, Woman(u"Fia"_qs), {Man(u"Filip"_qs)});

        CPerson* maria = Woman(u"Maria"_qs);
        CPerson* mats = Man(u"Mats"_qs);
        archive.Family(Man(u"Måns"_qs), Woman(u"Maja"_qs), {maria, mats});
        CPerson* karin = Woman(u"Karin"_qs);
        archive.Family(mats, Woman(u"Mona"_qs), {karin});
        // Carl and Karin are Anna's cousins on different sides. Their daughter Cilla is therefore
        // related to Anna twice, by {1, 5, 3, 4} through Ulf and by {2, 5, 4, 4} through Mats.
        CPerson* carl = Man(u"Carl"_qs);
        archive.Family(ulf, Woman(u"Ulla"_qs), {carl});
        archive.Family(carl, karin, {Woman(u"Cilla"_qs)});

        // Sven shares both of Anna's parents, Hans the father alone, so one step further down
        // gives brorson for Nils but halvbrors son for Hugo.
        anna = Woman(u"Anna"_qs);
        CPerson* sven = Man(u"Sven"_qs);
        archive.Family(fredrik, maria, {anna, sven});
        CPerson* hans = Man(u"Hans"_qs);
        archive.Family(fredrik, Woman(u"Wera"_qs), {hans});
        archive.Family(hans, Woman(u"Hilda"_qs), {Man(u"Hugo"_qs)});
        CPerson* nils = Man(u"Nils"_qs);
        archive.Family(sven, Woman(u"Siv"_qs), {nils});
        archive.Family(nils, Woman(u"Nea"_qs), {Woman(u"Nora"_qs)});

        CPerson* axel = Man(u"Axel"_qs);
        archive.Family(Man(u"Anders"_qs), anna, {axel});
        CPerson* alva = Woman(u"Alva"_qs);
        archive.Family(axel, Woman(u"Beata"_qs), {alva});
        archive.Family(Man(u"Bengt"_qs), alva, {Woman(u"Amanda"_qs)});
    }
};

// The sentence says what b is to Anna, while the path runs from Anna to b. Texts are compared
// exactly, down to the line break before OCH and the full stop that the unrelated rows lack.
TEST(KinshipText, SentencesOnARealFamily)
{
    Family family;
    struct Case {
        const char16_t* b;
        const char16_t* text;
    } cases[] = {
        {u"Fredrik", u"Fredrik Holm är far till Anna Holm."},
        {u"Greta", u"Greta Holm är farmor till Anna Holm."},
        {u"Maja", u"Maja Holm är mormor till Anna Holm."},
        {u"Olof", u"Olof Holm är farfars far (gammelfarfar) till Anna Holm."},
        {u"Per", u"Per Holm är farfars farfar till Anna Holm."},
        {u"Gunnar", u"Gunnar Holm är farfars bror (gammelfarbror) till Anna Holm."},
        {u"Tora", u"Tora Holm är faster till Anna Holm."},
        {u"Sven", u"Sven Holm är bror till Anna Holm."},
        {u"Carl", u"Carl Holm är farbrors son (kusin) till Anna Holm."},
        {u"Karin", u"Karin Holm är morbrors dotter (kusin) till Anna Holm."},
        {u"Gert", u"Gert Holm är farfars brorsons son (syssling/tremänning) till Anna Holm."},
        {u"Pim", u"Pim Holm är farfars farbrors sonsons son (brylling/fyrmänning) till Anna Holm."},
        {u"Frans", u"Frans Holm är fars halvbror till Anna Holm."},
        {u"Filip", u"Filip Holm är fars halvbrors son (halvkusin) till Anna Holm."},
        {u"Hans", u"Hans Holm är halvbror till Anna Holm."},
        {u"Hugo", u"Hugo Holm är halvbrors son till Anna Holm."},
        {u"Nils", u"Nils Holm är brorson till Anna Holm."},
        {u"Nora", u"Nora Holm är brorsons dotter till Anna Holm."},
        {u"Axel", u"Axel Holm är son till Anna Holm."},
        {u"Alva", u"Alva Holm är sondotter (barnbarn) till Anna Holm."},
        {u"Amanda", u"Amanda Holm är sondotters dotter (barnbarnsbarn) till Anna Holm."},
        // Through marriage only: husband, the father's second wife, an
        // uncle's wife.
        {u"Anders", u"Anders Holm är inte släkt med Anna Holm"},
        {u"Wera", u"Wera Holm är inte släkt med Anna Holm"},
        {u"Ulla", u"Ulla Holm är inte släkt med Anna Holm"},
        // Two lines meet in Cilla: the father's line is found first.
        {u"Cilla", u"Cilla Holm är farbrors sondotter\r\nOCH morbrors dotterdotter till Anna Holm."},
    };
    for (const Case& c : cases) {
        CPerson* b = family.by.at(QString::fromUtf16(c.b));
        CKinship kinship;
        // True means that the search was carried through, not that a kinship was found: the in-law
        // rows expect it too.
        EXPECT_TRUE(kinship.Compute(family.archive.persons, family.anna, b));
        EXPECT_EQ(kinship.GetText(9999999u), QString::fromUtf16(c.text));
        ExpectWellShaped(kinship);
        ExpectMarksClear(family.archive.persons);
    }

    // The other way round, and a person with herself.
    CKinship kinship;
    // From Alva the path goes to her father Axel and on to his mother, {1, 2}. One object serves
    // several searches, and its text is that of the latest.
    kinship.Compute(family.archive.persons, family.by.at(u"Alva"_qs), family.anna);
    EXPECT_EQ(kinship.GetText(18), u"Anna Holm är farmor till Alva Holm."_qs);
    kinship.Compute(family.archive.persons, family.anna, family.anna);
    EXPECT_EQ(kinship.GetText(18), u"Är en person släkt med sig själv?"_qs);
    // An empty search names no one.
    EXPECT_EQ(CKinship().GetText(18), QString());

    // No time at all: the note alone.
    CKinship hurried(0);
    // Pim is kin, as the table shows, but without time the search gives up and returns false.
    EXPECT_FALSE(hurried.Compute(family.archive.persons, family.anna, family.by.at(u"Pim"_qs)));
    EXPECT_EQ(hurried.GetText(18), LoadResString(IDS_KINSHIP_COMPLICATED));
    ExpectMarksClear(family.archive.persons);
}

// A has n sons, each (by a damage of the archive) with a family that lists
// B; B is A's half brother besides. With `nephew`, A's brother has a son
// whose family lists B too, a longer relation than all the others.
struct ManyGrandsons {
    TestArchive archive;
    CPerson* a = nullptr;
    CPerson* b = nullptr;

    // There are n paths {3, 3} to B, one through each son, and with the half brotherhood {7} that
    // makes n + 1. The nephew adds a path of three steps, {5, 3, 3}.
    ManyGrandsons(int n, bool nephew)
    {
        a = archive.Man(u"Anders"_qs);
        b = archive.Man(u"Bo"_qs);
        CFamily* own = archive.Family(a, archive.Woman(u"Anna"_qs));
        for (int i = 0; i < n; ++i) {
            CPerson* son = archive.Man(u"Son"_qs);
            own->AddChild(son);
            son->SetFamilyAsChild(own);
            // SetFamilyAsChild is called for the son above but not for B here: B is a listed child
            // of these families, while his parents are those of the family made with Wera below.
            archive.Family(son, nullptr)->AddChild(b);
        }
        CPerson* father = archive.Man(u"Fredrik"_qs);
        CPerson* brother = archive.Man(u"Carl"_qs);
        archive.Family(father, archive.Woman(u"Maria"_qs), {a, brother});
        archive.Family(father, archive.Woman(u"Wera"_qs), {b});
        if (nephew) {
            // Carl's son Dan has a family that lists Bo, so from A the way is brother, son, son.
            CPerson* son = archive.Man(u"Dan"_qs);
            archive.Family(brother, nullptr, {son});
            archive.Family(son, nullptr)->AddChild(b);
        }
    }
};

// The argument of GetText limits the number of phrases. The half brother, one step away, comes
// before the grandsons, two steps away, so head opens all the texts here.
TEST(KinshipText, NumberOfPhrasesNoteAndCut)
{
    const QString note = u"\r\n\r\n"_qs + LoadResString(IDS_KINSHIP_COMPLICATED);
    // Without this, a resource that came back empty would reduce note to its line breaks, and the
    // checks below would prove little.
    ASSERT_TRUE(note.contains(u"komplicerat"_qs));
    const QString phrase = u"sonson (barnbarn)"_qs;
    const QString head = u"Bo Holm är halvbror"_qs;
    const QString tail = u" till Anders Holm."_qs;
    // The first phrase is in head, so a text of k phrases is head + phrases(k - 1) + tail.
    auto phrases = [&](int n) { return QString(u"\r\nOCH "_qs + phrase).repeated(n); };

    // 41 paths, the nephew's line left out: incomplete.
    ManyGrandsons forty(40, true);
    CKinship kinship;
    // False although 41 paths are kept: the longer one through the nephew was dropped, and that
    // counts as incomplete.
    EXPECT_FALSE(kinship.Compute(forty.archive.persons, forty.a, forty.b));
    ASSERT_EQ(kinship.GetPathCount(), 41u);
    EXPECT_EQ(kinship.GetText(9999999u), head + phrases(40) + tail + note);
    EXPECT_EQ(kinship.GetText(18), head + phrases(17) + tail + note);
    // One phrase: with m 1 never the note, with m 0 the note.
    EXPECT_EQ(kinship.GetText(1), head + tail);
    EXPECT_EQ(kinship.GetText(0), head + tail + note);

    // Complete: no note, also when fewer phrases are asked for.
    ManyGrandsons two(2, false);
    EXPECT_TRUE(kinship.Compute(two.archive.persons, two.a, two.b));
    EXPECT_EQ(kinship.GetText(0), head + tail);
    EXPECT_EQ(kinship.GetText(18), head + phrases(2) + tail);
    EXPECT_EQ(kinship.GetText(2), head + phrases(1) + tail);

    // Far more phrases than fit: the text ends after the last whole phrase
    // that leaves room for the end and the note, complete or not.
    for (const bool nephew : {false, true}) {
        ManyGrandsons many(2000, nephew);
        EXPECT_EQ(kinship.Compute(many.archive.persons, many.a, many.b), !nephew);
        ASSERT_EQ(kinship.GetPathCount(), 2001u);
        const QString text = kinship.GetText(9999999u);
        const int shown = int(text.count(u"\r\nOCH "_qs));
        // Guards against a text cut far too early, which the equality below would accept because
        // it takes its count from the text itself.
        EXPECT_GT(shown, 100);
        EXPECT_EQ(text, head + phrases(shown) + tail + note);
        EXPECT_LE(text.size(), CKinship::kMaxTextLength);
        // One more phrase is 23 characters: 6 for the line break and OCH with its space, 17 for
        // the words. With the line above, this pins the cut to the last phrase that fits.
        EXPECT_GT(text.size() + phrases(1).size(), CKinship::kMaxTextLength);
    }
}

} // namespace
