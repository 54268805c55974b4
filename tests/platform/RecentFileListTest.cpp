/*
 * Checks a list of recently used files: its order and size limit, the shortened and numbered menu
 * texts, and the round trip through a section of a settings store in a temporary folder.
 */
#include "platform/RecentFileList.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Tolvhus::Platform;

TEST(RecentFileList, MostRecentFirstWithoutDuplicatesAndNeverLongerThanItsSize)
{
    CRecentFileList list(3, 30);
    list.Add(QStringLiteral("/a.ovl"));
    list.Add(QStringLiteral("/b.ovl"));
    list.Add(QStringLiteral("/a.ovl"));
    // Adding /a.ovl again moves it to the front and does not make a second entry.
    EXPECT_EQ(list.GetFiles(), QStringList({"/a.ovl", "/b.ovl"}));
    list.Add(QStringLiteral("/c.ovl"));
    list.Add(QStringLiteral("/d.ovl"));
    // The size is 3, so the fourth distinct path pushes out the oldest, /b.ovl.
    EXPECT_EQ(list.GetFiles(), QStringList({"/d.ovl", "/c.ovl", "/a.ovl"}));
    // An empty path is ignored, and so is an index past the end in Remove below.
    list.Add(QString());
    EXPECT_EQ(list.GetCount(), 3);
    list.Remove(1);
    list.Remove(7);
    EXPECT_EQ(list.GetFiles(), QStringList({"/d.ovl", "/a.ovl"}));
    EXPECT_TRUE(list.GetAt(5).isEmpty());
}

TEST(RecentFileList, MenuTextsAreNumberedAndShortened)
{
    struct Case {
        const char* path;
        const char* shown;
    };
    // The first path has 18 characters and stays whole. Longer ones keep the root, the first
    // folder and the file name, and when even that exceeds 30 the file name stands alone.
    const Case cases[] = {
        {"/home/a/Familj.ovl", "/home/a/Familj.ovl"},
        {"/home/anna/släktforskning/arkiv/Familj.ovl", "/home/.../Familj.ovl"},
        {"C:\\Släkt\\Gamla arkiv\\Sparade\\Familj.ovl", "C:\\...\\Familj.ovl"},
        {"/a-very-long-folder-name-indeed/Familjearkivet.ovl", "Familjearkivet.ovl"},
    };
    for (const Case& c : cases) {
        const QString shown = CRecentFileList::AbbreviatePath(QString::fromUtf8(c.path), 30);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.path;
        EXPECT_LE(shown.size(), 30);
    }
    CRecentFileList list(15, 30);
    list.Add(QStringLiteral("/x/Smith & Co.ovl"));
    // The number carries the menu's access key, so an ampersand in the path is doubled to show as
    // itself.
    EXPECT_EQ(list.GetMenuText(0), QStringLiteral("&1 /x/Smith && Co.ovl"));
    EXPECT_TRUE(list.GetMenuText(1).isEmpty());
}

TEST(RecentFileList, WrittenAndReadFromItsSection)
{
    QTemporaryDir dir;
    CSettingsStore store(dir.filePath(QStringLiteral("settings.reg")));
    const CRegKey section = store.CurrentUser().CreateKey(QStringLiteral("Software\\Tolvhus\\Ovrelund 4\\Recent File List"));
    CRecentFileList list(15, 30);
    list.Add(QStringLiteral("/b.ovl"));
    list.Add(QStringLiteral("/a.ovl"));
    list.WriteList(section);
    uint32_t type = 0;
    QByteArray data;
    // Names count from 1, and File1 holds the most recent path.
    ASSERT_TRUE(section.QueryValue(QStringLiteral("File1"), &type, &data));
    EXPECT_EQ(type, REG_SZ);

    CRecentFileList read(15, 30);
    read.ReadList(section);
    EXPECT_EQ(read.GetFiles(), QStringList({"/a.ovl", "/b.ovl"}));

    // A shorter list removes the entries beyond it.
    read.Remove(1);
    read.WriteList(section);
    // A File2 left behind would bring the removed path back at the next reading.
    EXPECT_FALSE(section.QueryValue(QStringLiteral("File2"), &type, &data));
    CRecentFileList again(15, 30);
    again.ReadList(section);
    EXPECT_EQ(again.GetFiles(), QStringList({"/a.ovl"}));
}
