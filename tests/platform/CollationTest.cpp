#include "platform/Collation.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <atomic>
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
