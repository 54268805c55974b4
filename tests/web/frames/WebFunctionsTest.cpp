// The web functions both sites share: font and colour texts, page stems, the
// unchanged-content test, the placeholder replacement and non-breaking text.
#include "web/frames/WebFunctions.h"

#include "app/controls/Pickers.h"

#include "tests/common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tolvhus;

// Covers the text forms a style part takes in a style sheet: the quoted family list, the size
// chosen from a list, and the colour with its bytes turned round.
TEST(WebFunctions, FontFamilyAndSizes)
{
    struct Case {
        QString face1, face2, family;
    };
    // Each face gets its own single quotes and a comma joins them. The first face decides: when it
    // is empty the family is empty too, even though Arial is set as the second.
    const Case cases[] = {
        {"", "Arial", ""},
        {"Verdana", "", "'Verdana'"},
        {"Verdana", "Arial", "'Verdana','Arial'"},
    };
    for (const Case& c : cases) {
        StylePartType part;
        part.FontFace1 = c.face1;
        part.FontFace2 = c.face2;
        EXPECT_EQ(part.GetFontFamily(), c.family) << c.face1.toStdString() << "/" << c.face2.toStdString();
    }
    // Choices 0 to 5 are looked up, and the first three all give 9 points. The larger choices
    // here, and -1, are stored as they are, so 8 means 8 points and not an eighth entry.
    const std::pair<int, int> sizes[] = {{0, 9}, {1, 9}, {2, 9}, {3, 11}, {4, 14}, {5, 18}, {6, 6}, {8, 8}, {12, 12}, {-1, -1}};
    for (const auto& [choice, points] : sizes) {
        StylePartType part;
        part.SetFontSizeIndex(choice);
        EXPECT_EQ(part.FontSize, points) << choice;
    }
    EXPECT_EQ(FormatPointSize(14), "14pt");
    // A COLORREF keeps red in its lowest byte, while the web text starts with red. 0xAD4506 is
    // blue AD, green 45 and red 06, so it is written #0645AD.
    EXPECT_EQ(FormatHtmlColor(0xAD4506), "#0645AD");
    EXPECT_EQ(FormatHtmlColor(0), "#000000");
    EXPECT_EQ(FormatHtmlColor(0xFFFFFF), "#FFFFFF");
    EXPECT_EQ(FormatHtmlColor(RGB(1, 0xab, 0x0c)), "#01AB0C");
}

TEST(WebFunctions, WebSafeColorsInTheListsOrder)
{
    const CArray<COLORREF> colors = GetWebSafeColors();
    ASSERT_EQ(colors.GetCount(), 216u);
    // White comes first and black last. Blue changes fastest, green moves on after 6 entries and
    // red after 36, so index 36 is the first colour with red at 204.
    EXPECT_EQ(colors.GetAt(0), RGB(255, 255, 255));
    EXPECT_EQ(colors.GetAt(1), RGB(255, 255, 204));
    EXPECT_EQ(colors.GetAt(6), RGB(255, 204, 255));
    EXPECT_EQ(colors.GetAt(36), RGB(204, 255, 255));
    EXPECT_EQ(colors.GetAt(215), RGB(0, 0, 0));

    // A colour list gets them as swatches, appended without clearing.
    CColorList list;
    FillWebSafeColors(list);
    // The second call must leave the first 216 swatches in place. Entry 216 is then colour 0 again
    // and entry 431 is colour 215, which is what the remainder by 216 below picks.
    FillWebSafeColors(list);
    ASSERT_EQ(list.count(), 432);
    for (int i : {0, 1, 36, 215, 216, 431}) {
        EXPECT_EQ(list.itemText(i), QString()) << i;
        EXPECT_EQ(list.itemData(i).toUInt(), colors.GetAt(i % 216)) << i;
    }
}

TEST(WebFunctions, PageStemsAreTheCrcOfTheUtf16Text)
{
    // The stem is eight lower-case hexadecimal digits, padded with zeros as the empty text shows.
    // Letter case changes it.
    EXPECT_EQ(MakePageStem("abc"), "ad957ab0");
    EXPECT_EQ(MakePageStem("abcx"), "f22a7a0e");
    EXPECT_EQ(MakePageStem(""), "00000000");
    EXPECT_NE(MakePageStem("Abc"), MakePageStem("abc"));
}

TEST(WebFunctions, ReplaceFirstAndNonBreaking)
{
    QString line = "a $X$ b $X$";
    ReplaceFirst(line, "$X$", "1");
    EXPECT_EQ(line, "a 1 b $X$");
    // A placeholder that does not occur leaves the line as it was.
    ReplaceFirst(line, "$Y$", "2");
    EXPECT_EQ(line, "a 1 b $X$");
    ReplaceFirst(line, "$x$", "3"); // letter case counts
    EXPECT_EQ(line, "a 1 b $X$");

    // Hyphens and spaces are both places where a line may break, so both are replaced. Tags pass
    // through unescaped.
    EXPECT_EQ(MakeNonBreaking("a-b c"), "a&#045;b&nbsp;c");
    EXPECT_EQ(MakeNonBreaking("<b>"), "<b>");
    EXPECT_EQ(MakeNonBreaking(""), "");
}

TEST(WebFunctions, FileHasSameContent)
{
    QTemporaryDir dir;
    // Returns the path, so a case can create its file inside the table. The QFile closes when the
    // lambda ends, which puts the bytes on disk before any comparison.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.filePath(name);
    };
    QDir(dir.path()).mkdir("folder");
    struct Case {
        QString path;
        QByteArray bytes;
        bool same;
    };
    // The cases differ in one respect each: no file, another length, the same length with another
    // last byte. A folder is not the same as empty content, though an empty file is.
    const Case cases[] = {
        {dir.filePath("missing"), "abc", false},
        {write("size", "abcd"), "abc", false},
        {write("byte", "abd"), "abc", false},
        {write("equal", "abc"), "abc", true},
        {write("empty", ""), "", true},
        {write("emptyfile", ""), "a", false},
        {dir.filePath("folder"), "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileHasSameContent(c.path, c.bytes), c.same) << c.path.toStdString();
    // A path in the program's own form.
    EXPECT_TRUE(FileHasSameContent(dir.path() + "\\equal", "abc"));
}
