/*
 * Checks how an icon's edge is chosen and that icons load at that edge, singly and in image lists.
 * A size class from 0 to 3 gets its edge from the system icon width, while a wanted pixel size is
 * rounded up to a standard edge. Requests that end at the same id and edge share one icon.
 */
#include "foundation/Icons.h"
#include "platform/ImageList.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

using namespace Tolvhus;

TEST(Icons, SizeClassesFollowTheSystemIconWidth)
{
    // The metrics sit on both sides of each threshold: 47 still uses the row for 40, and 48 starts
    // the next one.
    struct Case { int metric; int edges[4]; } cases[] = {
        {32, {8, 16, 20, 32}}, {39, {8, 16, 20, 32}}, {40, {10, 20, 24, 40}}, {47, {10, 20, 24, 40}},
        {48, {12, 24, 32, 48}}, {63, {12, 24, 32, 48}}, {64, {16, 32, 40, 64}}, {96, {16, 32, 40, 64}},
    };
    for (const Case& c : cases) {
        for (uint32_t k = 0; k < 4; ++k)
            EXPECT_EQ(GetIconEdgeForMetric(k, c.metric), c.edges[k]) << c.metric << " class " << k;
        // There are four classes, so 4 is the first invalid one and yields 0.
        EXPECT_EQ(GetIconEdgeForMetric(4, c.metric), 0);
    }
    EXPECT_EQ(GetIconWidth(1), GetIconHeight(1));
    EXPECT_EQ(GetIconWidth(1), GetIconEdgeForMetric(1, GetSystemIconMetric()));
}

TEST(Icons, LoadForSizePicksTheNextStandardEdge)
{
    // Sizes below 16 are raised to 16, and sizes above 64 stay at 64, the largest edge.
    struct Case { int wanted; int edge; } cases[] = {
        {0, 16}, {16, 16}, {17, 20}, {20, 20}, {21, 24}, {25, 32}, {33, 40}, {41, 48}, {48, 48}, {49, 64}, {500, 64},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetIconEdgeForSize(c.wanted), c.edge) << c.wanted;
}

TEST(Icons, IconsLoadAtTheirEdgeAndAreShared)
{
    // Wanted sizes 17 and 18 both round up to 20, so the second load must return the same cache
    // key.
    for (uint32_t id : {320u, 321u, 823u, 824u, 884u}) {
        const QIcon icon = LoadIconForSize(id, 17);
        ASSERT_FALSE(icon.isNull()) << id;
        EXPECT_EQ(icon.availableSizes().value(0), QSize(20, 20)) << id;
        // The same id and edge give the same shared icon.
        EXPECT_EQ(LoadIconForSize(id, 18).cacheKey(), icon.cacheKey());
    }
    EXPECT_FALSE(LoadIconOfClass(320, 1).isNull());
    EXPECT_TRUE(LoadIconOfClass(320, 4).isNull());
    EXPECT_TRUE(LoadIconForSize(1, 16).isNull()); // no icon of that id
    // A man's and a woman's icon differ.
    EXPECT_NE(LoadIconForSize(320, 32).pixmap(32).toImage(), LoadIconForSize(321, 32).pixmap(32).toImage());
}

TEST(Icons, AGreyedPictureIsTheDisabledLookOfItsIcon)
{
    // The open button's normal (310) and disabled (795) pictures come from
    // one theme icon; the disabled one is greyed.
    SetUpIconTheme();
    const QImage normal = LoadIconAtEdge(310, 24).pixmap(24).toImage();
    const QImage greyed = LoadIconAtEdge(795, 24).pixmap(24).toImage();
    ASSERT_FALSE(normal.isNull()) << "the Adwaita icon theme is installed by scripts/install-deps";
    ASSERT_EQ(greyed.size(), normal.size());
    EXPECT_NE(greyed, normal);
}

TEST(Icons, ImageListsHaveTheClassEdge)
{
    CImageList list;
    EXPECT_EQ(list.Add(QIcon()), -1);
    ASSERT_TRUE(CreateIconImageList(&list, 2, 5));
    const int edge = GetIconWidth(2);
    EXPECT_EQ(list.GetIconSize(), QSize(edge, edge));
    EXPECT_EQ(list.GetFlags(), ILC_COLOR32);
    EXPECT_EQ(list.GetGrowBy(), 5);
    EXPECT_GE(list.GetCapacity(), 5);
    // Add returns the new entry's index, starting at 0 because the refused null icon took no slot.
    // Index 2 is then past the end.
    EXPECT_EQ(list.Add(LoadIconOfClass(320, 2)), 0);
    EXPECT_EQ(list.Add(LoadIconOfClass(884, 2)), 1);
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_FALSE(list.GetIcon(1).isNull());
    EXPECT_TRUE(list.GetIcon(2).isNull());
}
