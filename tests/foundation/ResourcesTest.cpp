/*
 * Checks that texts are loaded by number and that their placeholders are filled from a list of
 * inserts.
 */
#include "foundation/Resources.h"

#include <gtest/gtest.h>

using namespace Tolvhus;

TEST(Resources, FormatResStringFillsPlaceholders)
{
    EXPECT_EQ(FormatResString2(40009, QStringLiteral("X"), QStringLiteral("Y")),
              QStringLiteral("Det går inte att aktivera X\n\nOrsak: Y"));
    // An unknown id gives an empty text, not the inserts alone.
    EXPECT_TRUE(FormatResString1(1, QStringLiteral("x")).isEmpty());
    EXPECT_TRUE(LoadResString(1).isEmpty());
}

TEST(Resources, PlaceholderRules)
{
    const QString ins[] = {QStringLiteral("A"), QStringLiteral("%1"), QString()};
    // The count decides, not the array: "%2" with a count of 1 gives "?" although ins has a second
    // entry. In "%%1" the first % stays as it is and "%1" after it is filled, giving "%A".
    const struct {
        const char* text;
        int count;
        const char* expected;
    } cases[] = {
        {"%1 and %1", 1, "A and A"},
        {"%2", 1, "?"},
        {"%0 %% %a %", 1, "%0 %% %a %"},
        {"%%1", 1, "%A"},
        {"[%2]", 2, "[%1]"},    // inserts are not scanned again
        {"[%3]", 3, "[]"},      // an empty insert leaves nothing
        {"%J %Z", 3, "? ?"},    // letters stand for inserts 10 to 35
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPlaceholders(QString::fromUtf8(c.text), ins, c.count), QString::fromUtf8(c.expected))
            << c.text;
}
