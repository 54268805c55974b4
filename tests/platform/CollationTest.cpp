#include "platform/Collation.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

using namespace Tolvhus::Platform;

namespace {

// Restores the Swedish default after a test that changes the locale.
struct LocaleGuard {
    ~LocaleGuard() { SetCollationLocale(QStringLiteral("sv-SE")); }
};

QStringList Sorted(QStringList list, int (*compare)(QStringView, QStringView))
{
    std::stable_sort(list.begin(), list.end(),
                     [compare](const QString& a, const QString& b) { return compare(a, b) < 0; });
    return list;
}

} // namespace

TEST(Collation, SwedishPutsAaAeOeAfterZ)
{
    EXPECT_EQ(GetCollationLocale(), QStringLiteral("sv-SE"));
    const QStringList words = {u"Östen"_qs, u"Åke"_qs, u"Ärla"_qs, u"Zacke"_qs, u"Anna"_qs, u"Olle"_qs};
    const QStringList swedish = {u"Anna"_qs, u"Olle"_qs, u"Zacke"_qs, u"Åke"_qs, u"Ärla"_qs, u"Östen"_qs};
    EXPECT_EQ(Sorted(words, WcsColl), swedish);
    EXPECT_EQ(Sorted(words, WcsIColl), swedish);
    EXPECT_GT(WcsColl(u"ö", u"z"), 0);
    EXPECT_LT(WcsColl(u"å", u"ä"), 0);
    EXPECT_LT(WcsColl(u"ä", u"ö"), 0);

    // Under US English the same letters sort with their base letters.
    LocaleGuard guard;
    SetCollationLocale(QStringLiteral("en-US"));
    EXPECT_EQ(GetCollationLocale(), QStringLiteral("en-US"));
    EXPECT_LT(WcsColl(u"Åke", u"Bertil"), 0);
    EXPECT_LT(WcsColl(u"Östen", u"Per"), 0);
}

TEST(Collation, CaseAndCodeUnitComparisons)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int coll, icoll, cmp, icmp;
    };
    const Case cases[] = {
        {u"Anna", u"anna", 1, 0, -1, 0},     // collation: lower case first
        {u"anna", u"anna", 0, 0, 0, 0},
        {u"Ö", u"z", 1, 1, 1, 1},            // U+00D6 above z also in code units
        {u"Zebra", u"apa", 1, 1, -1, 1},     // 'Z' < 'a' in code units only
        {u"ab", u"abc", -1, -1, -1, -1},     // a prefix comes first
        {u"a-b", u"ab", -1, -1, -1, -1},     // punctuation is not ignored
        {u"", u"a", -1, -1, -1, -1},
        {u"ÅSA", u"åsa", 1, 0, -1, 0},       // case folding of non-ASCII letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.a).toStdString() + " vs " + QString::fromUtf16(c.b).toStdString());
        EXPECT_EQ(WcsColl(c.a, c.b), c.coll);
        EXPECT_EQ(WcsIColl(c.a, c.b), c.icoll);
        EXPECT_EQ(WcsCmp(c.a, c.b), c.cmp);
        EXPECT_EQ(WcsICmp(c.a, c.b), c.icmp);
        // Symmetry.
        EXPECT_EQ(WcsColl(c.b, c.a), -c.coll);
        EXPECT_EQ(WcsICmp(c.b, c.a), -c.icmp);
    }
    EXPECT_EQ(WcsCmp(nullptr, u""), 0);
}

TEST(Collation, CaseMappingKeepsLength)
{
    EXPECT_EQ(ToUpperChar(u'å'), u'Å');
    EXPECT_EQ(ToLowerChar(u'Ö'), u'ö');
    EXPECT_EQ(ToUpperChar(u'ß'), u'ß'); // no single-unit upper case
    EXPECT_EQ(ToUpperChar(u'1'), u'1');

    const QString text = u"straße ärt "_qs + QString::fromUcs4(U"\U00010428");
    const QString upper = ToUpperText(text);
    EXPECT_EQ(upper.size(), text.size());
    EXPECT_TRUE(upper.startsWith(u"STRAßE ÄRT "_qs));
    EXPECT_EQ(upper.right(2), text.right(2)); // surrogate halves stay
    EXPECT_EQ(ToLowerText(u"ÅSA Öst"), u"åsa öst"_qs);
}

TEST(Collation, ConcurrentUseFromManyThreads)
{
    const QStringList expected = {u"Anna"_qs, u"Bo"_qs, u"Zäta"_qs, u"Åsa"_qs, u"Örjan"_qs};
    QStringList shuffled = expected;
    std::reverse(shuffled.begin(), shuffled.end());
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 300; ++i) {
                if (Sorted(shuffled, WcsColl) != expected || Sorted(shuffled, WcsIColl) != expected)
                    ++failures;
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST(Collation, SortingByKeysAgreesWithComparingPairs)
{
    LocaleGuard guard;
    // Case, Swedish letters, accents, punctuation, digits, blanks, texts
    // equal but for case, repeats, empty texts and ignorable characters.
    const QStringList words = {u"ek"_qs, u"Ek"_qs, u"EK"_qs, u"Åsa"_qs, u"åsa"_qs, u"Asa"_qs, u"Ära"_qs,
                               u"Öberg"_qs, u"Oberg"_qs, u"Øberg"_qs, u"Émile"_qs, u"Emile"_qs, u"o'Neil"_qs,
                               u"O Neil"_qs, u"ONeil"_qs, u"10"_qs, u"9"_qs, u"Z"_qs, u"z"_qs, QString(),
                               u"Ek"_qs, QString(), u"\u0001"_qs, u"ek  "_qs, u"ek "_qs, u"-"_qs, u"Bo"_qs};
    for (const char* locale : {"sv-SE", "en-US"}) {
        SetCollationLocale(QString::fromLatin1(locale));
        std::vector<QStringView> views(words.begin(), words.end());
        std::vector<bool> equal;
        const std::vector<uint32_t> order = SortByWcsIColl(views, &equal);
        ASSERT_EQ(order.size(), views.size());
        ASSERT_EQ(equal.size(), views.size());
        std::vector<uint32_t> seen = order;
        std::sort(seen.begin(), seen.end());
        for (uint32_t i = 0; i < seen.size(); ++i)
            ASSERT_EQ(seen[i], i) << "not a permutation";
        // The result is what a stable sort by the comparison gives.
        std::vector<uint32_t> expected(views.size());
        for (uint32_t i = 0; i < expected.size(); ++i)
            expected[i] = i;
        std::stable_sort(expected.begin(), expected.end(),
                         [&](uint32_t a, uint32_t b) { return WcsIColl(views[a], views[b]) < 0; });
        EXPECT_EQ(order, expected) << locale;
        for (size_t i = 1; i < order.size(); ++i)
            EXPECT_EQ(equal[i], WcsIColl(views[order[i - 1]], views[order[i]]) == 0)
                << locale << " at " << i << ": " << words[int(order[i])].toStdString();
        EXPECT_FALSE(equal[0]);
    }
    EXPECT_TRUE(SortByWcsIColl({}).empty());
}

TEST(Collation, AgreesWithQtCollatorAndSortsAsComparingPairs)
{
    LocaleGuard guard;
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    // The table's texts, then random texts of the units up to 400 texts,
    // a third of them after a common beginning, each fourth one a copy of an
    // earlier one in other case or with a composed letter decomposed.
    const auto make = [&](QStringList texts, const char16_t* units) {
        const uint32_t unitCount = uint32_t(std::char_traits<char16_t>::length(units));
        while (texts.size() < 400) {
            if (next(4) == 0) {
                QString copy = texts[int(next(uint32_t(texts.size())))];
                copy = next(2) ? copy.toUpper() : copy.toLower();
                copy.replace(u"å"_qs, u"a\u030A"_qs);
                texts.append(copy);
                continue;
            }
            // Some begin alike, so that only their ends tell them apart.
            QString text = next(3) == 0 ? u"Lindqvist Ek, "_qs : QString();
            for (uint32_t n = next(9); n > 0; --n)
                text += QChar(units[next(unitCount)]);
            texts.append(text);
        }
        return texts;
    };
    // Texts that compare equal (case, a letter written with its combining
    // mark, ignorable characters), Swedish letters, accents, punctuation,
    // blanks, digits, surrogates.
    const QStringList mixed =
        make({QString(), u""_qs, u"\u0001"_qs, u"\u00AD"_qs, u"a"_qs, u"A"_qs, u"å"_qs, u"Å"_qs, u"a\u030A"_qs,
              u"A\u030A"_qs, u"aa"_qs, u"ä"_qs, u"æ"_qs, u"ö"_qs, u"ø"_qs, u"ü"_qs, u"y"_qs, u"z"_qs, u"ss"_qs, u"ß"_qs,
              u"Andersson, Anna"_qs, u"ANDERSSON, ANNA"_qs, u"Andersson,Anna"_qs, u"Andersson-Anna"_qs,
              u"Andersson Anna"_qs, u"Anders son"_qs, u"O'Neil"_qs, u"ONeil"_qs, u"o neil"_qs, u"Åberg"_qs, u"Aberg"_qs,
              u"Öberg"_qs, u"Oberg"_qs, u"1900"_qs, u"0190"_qs, u" 190"_qs, u"x\u0001y"_qs, u"xy"_qs,
              QString::fromUcs4(U"\U00010428a"), QString::fromUcs4(U"\U00010400a"), u"\xD800z"_qs},
             u"aAbBdðđeEyYzZåÅäÄöÖøØéÉüÜß -',.09\u030A\u0001\u00A0");
    // Texts of letters, digits, blanks and punctuation only, as most names
    // and keys are, with units that compare equal to others (no-break
    // space, ordinal and superscript letters and digits, l and L).
    const QStringList plain =
        make({QString(), u"a"_qs, u"A"_qs, u"\u00AA"_qs, u"2"_qs, u"\u00B2"_qs, u" "_qs, u"\u00A0"_qs, u"\t"_qs,
              u"Lars Ek, 1900"_qs, u"lars ek,1900"_qs, u"Lars\u00A0Ek"_qs, u"Lars-Ek"_qs, u"Lars_Ek"_qs, u"LarsEk"_qs,
              u"Ek,Lars AB18501920                                00000A1F"_qs,
              u"Ek,Lars AB18501920                                00000a1f"_qs,
              u"Ek,Lars AB1850192                                 00000A1F"_qs},
             u"aAlLvVwWzZ09 -',._@\u00A0\u00AA\u00BA\u00B2\u0131");
    for (const QStringList& texts : {mixed, plain}) {
        for (const char* locale : {"sv-SE", "en-US"}) {
            SCOPED_TRACE(locale);
            SetCollationLocale(QString::fromLatin1(locale));
            const QLocale qtLocale = locale[0] == 's' ? QLocale(QLocale::Swedish, QLocale::Sweden)
                                                      : QLocale(QLocale::English, QLocale::UnitedStates);
            QCollator sensitive(qtLocale);
            sensitive.setCaseSensitivity(Qt::CaseSensitive);
            QCollator insensitive(qtLocale);
            insensitive.setCaseSensitivity(Qt::CaseInsensitive);
            const auto sign = [](int v) { return (v > 0) - (v < 0); };
            int mismatches = 0, equalPairs = 0;
            for (const QString& a : texts) {
                for (const QString& b : texts) {
                    const int icoll = WcsIColl(a, b);
                    equalPairs += icoll == 0 && a != b;
                    if (WcsColl(a, b) != sign(sensitive.compare(a, b)) || icoll != sign(insensitive.compare(a, b))) {
                        if (++mismatches < 5)
                            ADD_FAILURE() << a.toStdString() << " vs " << b.toStdString();
                    }
                }
            }
            EXPECT_EQ(mismatches, 0);
            EXPECT_GT(equalPairs, 200) << "the table holds texts that compare equal";

            // Sorting gives what a stable sort by Qt's comparison gives, also
            // for texts in reverse order (equal ones then come the other way
            // round): the texts alone; the texts many times over, a sort
            // long enough to find the units compared by their weights; and
            // the texts alone again, now with those weights.
            const auto checkSort = [&](std::vector<QStringView> views) {
                for (bool reversed : {false, true}) {
                    if (reversed)
                        std::reverse(views.begin(), views.end());
                    std::vector<bool> equal;
                    const std::vector<uint32_t> order = SortByWcsIColl(views, &equal);
                    std::vector<uint32_t> expected(views.size());
                    std::iota(expected.begin(), expected.end(), 0u);
                    std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) {
                        return insensitive.compare(views[a], views[b]) < 0;
                    });
                    EXPECT_EQ(order, expected) << views.size() << " texts";
                    ASSERT_EQ(equal.size(), order.size());
                    int wrong = 0;
                    for (size_t i = 0; i < order.size(); ++i)
                        wrong += equal[i] != (i > 0 && insensitive.compare(views[order[i - 1]], views[order[i]]) == 0);
                    EXPECT_EQ(wrong, 0) << views.size() << " texts";
                }
            };
            const std::vector<QStringView> views(texts.begin(), texts.end());
            checkSort(views);
            std::vector<QStringView> many;
            while (many.size() < 70000)
                many.insert(many.end(), views.begin(), views.end());
            checkSort(many);
            checkSort(views);
        }
    }
}
