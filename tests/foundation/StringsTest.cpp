/*
 * Checks the string list and the splitter that fills one: edits at indexes outside the list,
 * independence of copies, and which pieces of a separated text survive.
 */
#include "foundation/Strings.h"

#include <gtest/gtest.h>

using namespace Tolvhus;

TEST(Strings, ListOperations)
{
    CStrings a;
    a.Add(QStringLiteral("one"));
    a.InsertAt(0, QStringLiteral("zero"));
    a.InsertAt(2, QStringLiteral("two"));
    a.InsertAt(4, QStringLiteral("four")); // beyond the end: an empty text first
    EXPECT_EQ(a.GetList(), QStringList({u"zero"_qs, u"one"_qs, u"two"_qs, QString(), u"four"_qs}));
    // A negative index inserts nothing, so the count stays at 5.
    a.InsertAt(-1, QStringLiteral("never"));
    EXPECT_EQ(a.GetCount(), 5);
    EXPECT_TRUE(a[9].isEmpty());
    EXPECT_TRUE(a.GetAt(-1).isEmpty());

    CStrings b(a);
    b.SetAt(0, QStringLiteral("changed"));
    EXPECT_EQ(a[0], u"zero"_qs);
    b = b;
    // The source is also the target: the 5 entries double to 10, and b[5] repeats b[0].
    b.Append(b);
    EXPECT_EQ(b.GetCount(), 10);
    EXPECT_EQ(b[5], u"changed"_qs);
    b.RemoveAt(0);
    // Past the end nothing is removed, so only the first removal counts: 10 - 1 = 9.
    b.RemoveAt(100);
    EXPECT_EQ(b.GetCount(), 9);
    b = a;
    EXPECT_EQ(b, a);
}

TEST(Strings, SplitToStrings)
{
    struct Case {
        QString text;
        QChar separator;
        bool capitalize;
        QStringList expected;
    };
    // In the first case the blank-only middle piece is dropped and outer blanks go, but the double
    // blank inside the name stays.
    const Case cases[] = {
        {u"  anna  maria , ,ola "_qs, u',', true, {u"Anna  maria"_qs, u"Ola"_qs}},
        {u""_qs, u',', true, {}},
        {u"åsa;örjan"_qs, u';', true, {u"Åsa"_qs, u"Örjan"_qs}},
        {u"åsa;örjan"_qs, u';', false, {u"åsa"_qs, u"örjan"_qs}},
        {u"a b c"_qs, u' ', false, {u"a b c"_qs}},       // a blank never splits
        {u"\tx ,y\t"_qs, u',', false, {u"\tx"_qs, u"y\t"_qs}}, // tabs are kept
        {u",,,"_qs, u',', false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(SplitToStrings(c.text, c.separator, c.capitalize).GetList(), c.expected);
    }
}
