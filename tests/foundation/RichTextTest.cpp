#include "foundation/Language.h"
#include "foundation/RichText.h"

#include <gtest/gtest.h>

using namespace Tolvhus;

namespace {

QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

CTextItem PlainRun(const char* text)
{
    return CTextItem(Q(text));
}

CTextItem UnderlinedRun(const char* text, bool bUnderline)
{
    CTextItem item(Q(text));
    item.SetUnderline(bUnderline);
    return item;
}

// The runs as "text|text|..." with a "_" after each underlined run and a
// "@" after each link run, for compact comparisons.
std::string Runs(const CText& text)
{
    QString out;
    for (uint32_t i = 0; i < text.GetCount(); ++i) {
        const CTextItem item = text.GetAt(i);
        if (i > 0)
            out += u'|';
        out += item.GetText();
        if (item.GetUnderline(false))
            out += u'_';
        if (item.GetHyperlink(false))
            out += u'@';
    }
    return out.toStdString();
}

} // namespace

TEST(TextItem, CopyKeepsAttributesAndParent)
{
    CTextAttributes paragraph;
    paragraph.SetFontSize(110);
    CTextItem item(Q("Anna"));
    item.SetParent(&paragraph);
    item.SetBold(true);
    item.SetFontName(QStringLiteral("Arial"));

    const CTextItem copy = item;
    EXPECT_EQ(copy.GetText(), Q("Anna"));
    EXPECT_EQ(copy.GetParent(), &paragraph);
    EXPECT_EQ(copy.GetFontSize(0), 110);
    EXPECT_TRUE(copy.GetBold(false));
    EXPECT_EQ(copy.m_bold.m_nIsSet, 1);

    CTextItem fromView(MakeStringType(u"Bo"));
    EXPECT_EQ(fromView.GetText(), Q("Bo"));
    fromView.SetText(static_cast<const char16_t*>(nullptr));
    EXPECT_TRUE(fromView.GetText().isEmpty());
    fromView.SetText(u"Carl");
    EXPECT_EQ(fromView.GetText(), Q("Carl"));
}

TEST(Text, ConstructionAndEmptiness)
{
    EXPECT_EQ(CText(QString()).GetCount(), 0u);
    EXPECT_TRUE(CText(QString()).IsEmpty());
    EXPECT_EQ(CText(CTextItem()).GetCount(), 1u);
    EXPECT_TRUE(CText(CTextItem()).IsEmpty());
    EXPECT_FALSE(CText(Q("x")).IsEmpty());

    CText text(Q("abc"));
    text.SetText(QString());
    EXPECT_EQ(text.GetCount(), 1u);
    text.SetText(MakeStringType(u"def"));
    EXPECT_EQ(Runs(text), "def");

    // Outside the count: an empty run with nothing set.
    CText underlined(UnderlinedRun("U", true));
    const CTextItem spare = underlined.GetAt(underlined.GetCount());
    EXPECT_TRUE(spare.GetText().isEmpty());
    EXPECT_FALSE(spare.m_underline.IsSet());
    EXPECT_EQ(spare.GetParent(), nullptr);
    EXPECT_TRUE(underlined.GetAt(-1).GetText().isEmpty());
}

TEST(Text, ConcatMergesAtTheSeamOnlyForEqualAttributes)
{
    const struct {
        CTextItem left, right;
        const char* expected;
    } cases[] = {
        // underline explicitly off + nothing set: one run
        {UnderlinedRun("A", false), PlainRun("B"), "AB"},
        {UnderlinedRun("A", true), UnderlinedRun("B", false), "A_|B"},
        {UnderlinedRun("A", true), PlainRun("B"), "A_|B"},
        {UnderlinedRun("A", true), UnderlinedRun("B", true), "AB_"},
        {PlainRun("A"), UnderlinedRun("B", true), "A|B_"},
    };
    for (const auto& c : cases) {
        const CText joined = CText(c.left).Concat(CText(c.right));
        EXPECT_EQ(Runs(joined), c.expected);
        CText appended(c.left);
        appended.Append(CText(c.right));
        EXPECT_EQ(Runs(appended), c.expected);
    }

    // The merged run keeps the left run's own attribute values.
    CTextItem left(Q("A"));
    left.SetUnderline(false);
    left.SetFontSize(8);
    const CText joined = CText(left).ConcatItem(PlainRun("B"));
    ASSERT_EQ(joined.GetCount(), 1u);
    EXPECT_EQ(joined.GetAt(0).m_underline.m_nIsSet, 1);
    EXPECT_EQ(joined.GetAt(0).m_nSize, 8);

    // Only the seam merges; later runs of the right side are kept apart.
    CText right(PlainRun("b"));
    right.AddItem(UnderlinedRun("c", true));
    right.AddItem(PlainRun("d"));
    EXPECT_EQ(Runs(CText(PlainRun("a")).Concat(right)), "ab|c_|d");
}

TEST(Text, EmptySidesOfAConcatenation)
{
    CText x(PlainRun("x"));
    x.AddItem(UnderlinedRun("y", true));
    CText onlyEmpty(CTextItem{});
    onlyEmpty.AddItem(UnderlinedRun("", true));

    EXPECT_EQ(Runs(CText().Concat(x)), "x|y_");
    EXPECT_EQ(Runs(x.Concat(CText())), "x|y_");
    // Empty runs are dropped in a concatenation...
    EXPECT_EQ(Runs(onlyEmpty.Concat(x)), "x|y_");
    EXPECT_EQ(Runs(x.Concat(onlyEmpty)), "x|y_");
    EXPECT_EQ(Runs(x.ConcatString(QString())), "x|y_");
    // ...but appending to a text of empty runs keeps them in front.
    CText appended = onlyEmpty;
    appended.Append(x);
    EXPECT_EQ(Runs(appended), "|_|x|y_");
    // Appending an empty text changes nothing.
    CText unchanged = x;
    unchanged.Append(onlyEmpty);
    unchanged.AppendString(QString());
    EXPECT_EQ(Runs(unchanged), "x|y_");
    // AddItem and AppendItems never merge and keep empty runs.
    CText added(PlainRun("a"));
    added.AddItem(PlainRun("b"));
    const CTextItem items[] = {PlainRun("c"), CTextItem{}};
    added.AppendItems(items, 2);
    EXPECT_EQ(Runs(added), "a|b|c|");
    EXPECT_EQ(added.ToString(), Q("abc"));
}

TEST(Text, AppendToItself)
{
    CText text(PlainRun("ab"));
    text.AddItem(UnderlinedRun("c", true));
    text.Append(text);
    EXPECT_EQ(Runs(text), "ab|c_|ab|c_");
    CText single(PlainRun("ab"));
    single.Append(single);
    EXPECT_EQ(Runs(single), "abab");
}

TEST(Text, AppendingGrowsTheLastRunWithoutTouchingCopies)
{
    // Copies share their texts until one changes: growing the last run in
    // place must leave a copy, and the appended text, as they were.
    CText text(PlainRun("a"));
    const CText before = text;
    const CText tail(PlainRun("b"));
    std::string expected = "a";
    for (int i = 0; i < 1000; ++i) {
        const CText copy = text;
        text.Append(tail);
        expected += 'b';
        ASSERT_EQ(Runs(copy), expected.substr(0, expected.size() - 1));
    }
    EXPECT_EQ(Runs(text), expected);
    EXPECT_EQ(Runs(before), "a");
    EXPECT_EQ(Runs(tail), "b");
    // A run of other attributes after the merged one is appended behind it.
    CText mixed = text;
    CText more(PlainRun("c"));
    more.AddItem(UnderlinedRun("d", true));
    mixed.Append(more);
    EXPECT_EQ(Runs(mixed), expected + "c|d_");
    EXPECT_EQ(Runs(text), expected);
}

TEST(Text, CopyMoveAndRemoveAll)
{
    CText a(PlainRun("a"));
    a.AddItem(UnderlinedRun("b", true));
    a.AddItem(PlainRun("c"));
    EXPECT_EQ(a.GetItems().GetCapacity(), 3u);

    CText copy;
    copy = a;
    EXPECT_EQ(Runs(copy), "a|b_|c");
    EXPECT_EQ(copy.GetItems().GetCapacity(), 3u);
    copy = copy;
    EXPECT_EQ(Runs(copy), "a|b_|c");
    copy = CText();
    EXPECT_EQ(copy.GetCount(), 0u);
    EXPECT_EQ(copy.GetItems().GetData(), nullptr);

    CText moved;
    moved.MoveFrom(a);
    EXPECT_EQ(Runs(moved), "a|b_|c");
    EXPECT_EQ(a.GetCount(), 0u);
    EXPECT_EQ(a.GetItems().GetData(), nullptr);
    moved.MoveFrom(moved);
    EXPECT_EQ(Runs(moved), "a|b_|c");

    moved.RemoveAll();
    EXPECT_EQ(moved.GetCount(), 0u);
    EXPECT_EQ(moved.GetItems().GetCapacity(), 3u);
    EXPECT_NE(moved.GetItems().GetData(), nullptr);
}

TEST(Text, PrependTextPutsAPlainPrefixInFront)
{
    CText name(PlainRun("Anna "));
    name.AddItem(UnderlinedRun("Lisa", true));
    EXPECT_EQ(Runs(PrependText(Q("12 "), name)), "12 Anna |Lisa_");
    EXPECT_EQ(Runs(PrependText(QString(), name)), "Anna |Lisa_");
    EXPECT_EQ(Runs(PrependText(Q("12"), CText())), "12");
}

TEST(Text, FormatWordRich)
{
    const CLanguage swedish(1053);
    CText name(PlainRun("Per "));
    name.AddItem(UnderlinedRun("Olof", true));
    name.AddItem(PlainRun(" Berg"));
    // "Ana till %1": the word's head merges with the plain first run.
    EXPECT_EQ(Runs(swedish.FormatWordRich(19, name)), "Ana till Per |Olof_| Berg");
    // "Född i %1" with an underlined argument: head and argument stay apart.
    EXPECT_EQ(Runs(swedish.FormatWordRich(35, CText(UnderlinedRun("Ystad", true)))), "Född i |Ystad_");
    // Text after the placeholder: Finnish "Lapset %1 kanssa".
    EXPECT_EQ(Runs(CLanguage(1035).FormatWordRich(45, CText(UnderlinedRun("Aino", true)))),
              "Lapset |Aino_| kanssa");
    // An empty argument leaves the word's own text as one run.
    EXPECT_EQ(Runs(CLanguage(1035).FormatWordRich(45, CText())), "Lapset  kanssa");
    EXPECT_EQ(Runs(swedish.FormatWordRich(216, name)), "??????");
    EXPECT_EQ(Runs(CLanguage(1035).FormatWordRich(71, name)), "??????");
}
