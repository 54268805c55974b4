/*
 * Checks the parser of resource scripts: the embedded scripts load cleanly, escapes and comments
 * are read, and malformed text gives a fitting message. Errors are collected in the object and not
 * thrown, so the tests look at GetErrors after parsing.
 */
#include "platform/ResourceScript.h"

#include <gtest/gtest.h>

using Tolvhus::Platform::CResourceScripts;

TEST(ResourceScripts, EmbeddedScriptsLoadWithoutErrors)
{
    const CResourceScripts& s = CResourceScripts::Instance();
    EXPECT_FALSE(s.GetSources().isEmpty());
    EXPECT_TRUE(s.GetErrors().isEmpty()) << s.GetErrors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(s.GetString(57344), QStringLiteral("Ovrelund 4"));
}

TEST(ResourceScripts, ParsesEscapesAndComments)
{
    CResourceScripts s;
    // The text is escaped once for C++ and once for the script: the parser sees \x00e5 and must
    // give å.
    s.ParseScript(QStringLiteral("t.rc"), QStringLiteral(
        "// comment\nSTRINGTABLE\nBEGIN\n  1 \"a\\nb\\t\\\"q\\\" \\\\ \\x00e5\" // tail\n  2 \"\"\nEND\n"));
    EXPECT_TRUE(s.GetErrors().isEmpty()) << s.GetErrors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(s.GetString(1), QStringLiteral("a\nb\t\"q\" \\ \u00e5"));
    // HasString tells an empty string, id 2, from one that was never given, id 3.
    EXPECT_TRUE(s.HasString(2));
    EXPECT_FALSE(s.HasString(3));
}

TEST(ResourceScripts, MalformedScriptsAreReported)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n", "given twice"},
        {"STRINGTABLE\nBEGIN\n 1 \"open\nEND\n", "line break"},
        {"STRINGTABLE\n 1 \"a\"\nEND\n", "expected BEGIN"},
        {"STRINGTABLE\nBEGIN\n x \"a\"\nEND\n", "expected a string id"},
        {"STRINGTABLE\nBEGIN\n 1 \"a\\q\"\nEND\n", "unknown escape"},
        {"MENUX\n", "unknown block"},
    };
    for (const auto& c : cases) {
        // A new object for each case keeps one script's errors and strings out of the next.
        CResourceScripts s;
        s.ParseScript(QStringLiteral("bad.rc"), QString::fromUtf8(c.text));
        // Stops here on an empty list, since first() needs an element.
        ASSERT_FALSE(s.GetErrors().isEmpty()) << c.text;
        EXPECT_TRUE(s.GetErrors().first().contains(QLatin1String(c.error))) << s.GetErrors().first().toStdString();
    }
}
