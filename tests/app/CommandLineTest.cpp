// Switches and file arguments of the command line.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using namespace Tolvhus;

TEST(CommandLine, SwitchesAndFiles)
{
    // The spellings a switch may have: a dash or a slash, upper or lower case, and a shortened
    // name, as "-c" for "calendar". A longer name such as "/calendarx" fails. The value starts
    // after the first equals sign, so "-cal=a=b" gives "a=b". Parsing stops at the first bad
    // argument but keeps the files before it: "file.ovl /x" leaves one file, "/x file.ovl" none.
    const struct {
        QStringList args;
        bool parsed;
        bool calendar;
        const char* value;
        QStringList files;
    } cases[] = {
        {{"-calendar"}, true, true, "", {}},
        {{"/CALENDAR"}, true, true, "", {}},
        {{"/cal"}, true, true, "", {}},
        {{"-c=2024"}, true, true, "2024", {}},
        {{"-cal=a=b"}, true, true, "a=b", {}},
        {{"/calendar", "file.ovl"}, true, true, "", {"file.ovl"}},
        {{"file.ovl", "/x"}, false, false, "", {"file.ovl"}},
        {{"/x", "file.ovl"}, false, false, "", {}},
        {{"/calendarx"}, false, false, "", {}},
        {{"a.ovl", "b.ovl"}, true, false, "", {"a.ovl", "b.ovl"}},
        {{"-"}, false, false, "", {}},
        {{"/=1"}, false, false, "", {}},
        {{}, true, false, "", {}},
    };
    for (const auto& c : cases) {
        CCommandLine line;
        line.AddSwitch(QStringLiteral("calendar"));
        // The program name comes first and must be skipped; counted as a file, it would break the
        // row without arguments.
        const QStringList args = QStringList{QStringLiteral("ovrelund")} + c.args;
        SCOPED_TRACE(args.join(u' ').toStdString());
        EXPECT_EQ(line.Parse(args), c.parsed);
        EXPECT_EQ(line.HasSwitch(QStringLiteral("Calendar")), c.calendar);
        EXPECT_EQ(line.GetSwitchValue(QStringLiteral("calendar")), QString::fromLatin1(c.value));
        EXPECT_EQ(line.GetFileCount(), c.files.size());
        for (int i = 0; i < c.files.size(); ++i)
            EXPECT_EQ(line.GetFile(i), c.files[i]);
        EXPECT_EQ(line.GetFile(c.files.size()), QString());
        EXPECT_EQ(line.GetFile(-1), QString());
    }
}

TEST(CommandLine, AnAmbiguousPrefixMatchesNothing)
{
    CCommandLine line;
    line.AddSwitch(QStringLiteral("calendar"));
    line.AddSwitch(QStringLiteral("calc"));
    // "cal" begins both names and is refused, while "CALE" fits only one.
    EXPECT_FALSE(line.MatchSwitch(QStringLiteral("cal")));
    EXPECT_TRUE(line.MatchSwitch(QStringLiteral("CALE")));
    EXPECT_TRUE(line.MatchSwitch(QStringLiteral("calc")));
    // Parse never ran here, so MatchSwitch itself has to record the switch it finds.
    EXPECT_TRUE(line.HasSwitch(QStringLiteral("calendar")));
    EXPECT_TRUE(line.HasSwitch(QStringLiteral("calc")));
}
