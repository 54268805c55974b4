#include "foundation/TextAttributes.h"

#include <gtest/gtest.h>

using namespace Tolvhus;

TEST(TextAttributes, InheritsFromTheNearestParentThatSetsIt)
{
    CTextAttributes root, parent, child;
    parent.SetParent(&root);
    child.SetParent(&parent);

    EXPECT_EQ(child.GetFontSize(8), 8);
    root.SetFontSize(80);
    EXPECT_EQ(child.GetFontSize(8), 80);
    parent.SetFontSize(120);
    EXPECT_EQ(child.GetFontSize(8), 120);

    EXPECT_EQ(child.GetFontFace(QStringLiteral("Default")), QStringLiteral("Default"));
    root.SetFontName(QStringLiteral("Times New Roman"));
    EXPECT_EQ(child.GetFontFace(QStringLiteral("Default")), QStringLiteral("Times New Roman"));

    // A flag explicitly off hides a parent's "on"; an unset one does not.
    root.SetBold(true);
    EXPECT_TRUE(child.GetBold(false));
    parent.SetBold(false);
    EXPECT_FALSE(child.GetBold(true));
    child.SetBold(true);
    EXPECT_TRUE(child.GetBold(false));

    // Each flag has a chain of its own, and unset flags take the caller's default.
    root.SetItalic(true);
    parent.SetSuperscript(true);
    EXPECT_TRUE(child.GetItalic(false));
    EXPECT_TRUE(child.GetSuperscript(false));
    EXPECT_FALSE(child.GetUnderline(false));
    EXPECT_TRUE(child.GetUnderline(true));
    EXPECT_TRUE(child.GetHyperlink(true));
    EXPECT_FALSE(root.GetSuperscript(false));
}

TEST(TextAttributes, EffectiveEquality)
{
    CTextAttributes a, b;
    EXPECT_TRUE(a == b);

    // Explicitly off equals unset; size 8 equals an unset size.
    a.SetUnderline(false);
    a.SetFontSize(8);
    EXPECT_TRUE(a == b);

    // Equal through the parent.
    CTextAttributes parent;
    parent.SetItalic(true);
    parent.SetFontName(QStringLiteral("Arial"));
    b.SetParent(&parent);
    a.SetItalic(true);
    EXPECT_FALSE(a == b);
    a.SetFontName(QStringLiteral("Arial"));
    EXPECT_TRUE(a == b);

    // Faces compare case-sensitively.
    a.SetFontName(QStringLiteral("arial"));
    EXPECT_FALSE(a == b);
    a.SetFontName(QStringLiteral("Arial"));

    // Each flag on differs from unset; explicitly off does not.
    for (void (CTextAttributes::*set)(bool) : {&CTextAttributes::SetBold, &CTextAttributes::SetUnderline,
                                              &CTextAttributes::SetItalic, &CTextAttributes::SetHyperlink,
                                              &CTextAttributes::SetSuperscript}) {
        CTextAttributes on, off;
        (on.*set)(true);
        (off.*set)(false);
        EXPECT_FALSE(on == CTextAttributes());
        EXPECT_TRUE(off == CTextAttributes());
    }
    CTextAttributes d = a;
    d.SetFontSize(100);
    EXPECT_FALSE(d == a);
}
