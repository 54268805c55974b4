#include "foundation/FontCache.h"
#include "foundation/RichTextDraw.h"
#include "platform/RecordingDC.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>

using namespace Tolvhus;
using Platform::CFixedMeasurer;

namespace {

// Attributes with the inheritance getters of the rich-text runs: an unset
// attribute gives the caller's default.
struct Attrs {
    QString face;
    int32_t size = 0;
    std::optional<bool> bold, italic, underline;
    QString GetFontFace(const QString& d) const { return face.isEmpty() ? d : face; }
    int32_t GetFontSize(int32_t d) const { return size != 0 ? size : d; }
    bool GetBold(bool d) const { return bold.value_or(d); }
    bool GetItalic(bool d) const { return italic.value_or(d); }
    bool GetUnderline(bool d) const { return underline.value_or(d); }
};

LOGFONTW Font(const QString& face, int32_t height, int32_t weight = FW_NORMAL)
{
    LOGFONTW lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.SetFaceName(face);
    return lf;
}

using Pieces = std::vector<std::tuple<QString, int32_t, int32_t>>;

Pieces Flatten(const std::vector<TextPieceType>& pieces)
{
    Pieces out;
    for (const auto& p : pieces)
        out.emplace_back(p.m_strText, p.m_nX, p.m_nY);
    return out;
}

// A page in MM_TWIPS with every character 10 wide and lines 20 high.
class Breaking : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dc.SetMapMode(MM_TWIPS);
        m_dc.SetTextMeasurer(&m_fixed);
        m_font.CreateFontIndirect(Font("Arial", -200));
        m_dc.SelectObject(&m_font);
    }
    Pieces Break(const QString& text, int32_t left, int32_t right)
    {
        return Flatten(BreakTextLines(&m_dc, text, left, right, &m_x, &m_y, &m_bounds));
    }
    CFixedMeasurer m_fixed{10, 20};
    CRecordingDC m_dc;
    CFont m_font;
    int32_t m_x = 0;
    int32_t m_y = 1000;
    CRect m_bounds;
};

} // namespace

TEST_F(Breaking, ARunThatFitsLeavesThePenBehindIt)
{
    EXPECT_EQ(Break("abc", 0, 100), (Pieces{{"abc", 0, 1000}}));
    EXPECT_EQ(m_x, 30);
    EXPECT_EQ(m_y, 1000);
    // The next run continues the line.
    EXPECT_EQ(Break("de", 0, 100), (Pieces{{"de", 30, 1000}}));
    EXPECT_EQ(m_x, 50);
    EXPECT_EQ(m_bounds, CRect(0, 1000, 50, 980));
}

TEST_F(Breaking, AnEmptyRunWidensTheBoundsByOneLine)
{
    m_x = 40;
    EXPECT_TRUE(Break("", 0, 100).empty());
    EXPECT_EQ(m_x, 40);
    EXPECT_EQ(m_y, 1000);
    EXPECT_EQ(m_bounds, CRect(40, 1000, 40, 980));
}

TEST_F(Breaking, TheLongestFittingHeadWinsAndTheBlankIsDropped)
{
    // Three words, the first two fit ("aaa bbb" is 70 wide).
    EXPECT_EQ(Break("aaa bbb ccc", 0, 75), (Pieces{{"aaa bbb", 0, 1000}, {"ccc", 0, 980}}));
    EXPECT_EQ(m_x, 30);
    EXPECT_EQ(m_y, 980);
    EXPECT_EQ(m_bounds, CRect(0, 1000, 70, 960));
    // Other blanks stay: only the one at the break goes.
    m_x = 0;
    m_y = 1000;
    EXPECT_EQ(Break("ab  cd", 0, 45), (Pieces{{"ab ", 0, 1000}, {"cd", 0, 980}}));
}

TEST_F(Breaking, ARunEndingInTheBreakingBlankLeavesThePenOnANewLine)
{
    EXPECT_EQ(Break("abcd ", 0, 45), (Pieces{{"abcd", 0, 1000}}));
    EXPECT_EQ(m_x, 0);
    EXPECT_EQ(m_y, 980);
}

TEST_F(Breaking, ABlankAndAWordThatDoNotFitBehindEarlierRuns)
{
    m_x = 80;
    EXPECT_EQ(Break(" word", 10, 100), (Pieces{{"word", 10, 980}}));
    EXPECT_EQ(m_x, 50);
    // Without the blank the word moves to the next line all the same.
    m_x = 80;
    m_y = 1000;
    EXPECT_EQ(Break("word", 10, 100), (Pieces{{"word", 10, 980}}));
}

TEST_F(Breaking, AWordLongerThanTheLineIsCutBetweenCharacters)
{
    EXPECT_EQ(Break("abcdefghij", 0, 35), (Pieces{{"abc", 0, 1000}, {"def", 0, 980}, {"ghi", 0, 960}, {"j", 0, 940}}));
    EXPECT_EQ(m_x, 10);
    // When not even one character fits the rest goes on the line whole.
    m_x = 0;
    m_y = 1000;
    EXPECT_EQ(Break("xyz", 0, 5), (Pieces{{"xyz", 0, 1000}}));
    EXPECT_EQ(m_x, 30);
    EXPECT_EQ(m_y, 1000);
}

TEST_F(Breaking, ASurrogatePairIsNeverCut)
{
    // Each UTF-16 unit is 10 wide here: a cut after three units would
    // leave half a pair on each line.
    const QString face = QString::fromUcs4(U"\U0001F600");
    EXPECT_EQ(Break(face + face + face, 0, 35), (Pieces{{face, 0, 1000}, {face, 0, 980}, {face, 0, 960}}));
    // A pair wider than the line still goes on it whole.
    m_x = 0;
    m_y = 1000;
    EXPECT_EQ(Break(QStringLiteral("a") + face, 0, 15), (Pieces{{"a", 0, 1000}, {face, 0, 980}}));
}

TEST_F(Breaking, BreakingCanEndBelowALine)
{
    // The lines of "aa bb cc dd" at 1000, 980, ...: the first piece below
    // 975 ends the breaking and leaves the pen where that piece left it.
    EXPECT_EQ(Flatten(BreakTextLines(&m_dc, "aa bb cc dd", 0, 25, &m_x, &m_y, &m_bounds, 975)),
              (Pieces{{"aa", 0, 1000}, {"bb", 0, 980}, {"cc", 0, 960}}));
    EXPECT_EQ(m_y, 940);
}

namespace {

// The breaking as measuring every head of the rest would do it, line after
// line: the longest head that ends before a blank and fits, else a leading
// blank dropped, else a new line behind earlier text, else the longest head
// of a too long word that fits.
Pieces BreakByMeasuringHeads(CDC& dc, QString s, int32_t left, int32_t right, int32_t x, int32_t y)
{
    Pieces out;
    const int32_t h = dc.GetTextExtent(QStringLiteral("A")).cy;
    const auto fits = [&](qsizetype k) { return int64_t(x) + dc.GetTextExtent(QStringView(s).left(k)).cx <= right; };
    while (!s.isEmpty()) {
        if (fits(s.size())) {
            out.emplace_back(s, x, y);
            break;
        }
        qsizetype blank = 0;
        for (qsizetype k = 1; k < s.size() && fits(k); ++k)
            if (s[k] == u' ')
                blank = k;
        if (blank > 0) {
            out.emplace_back(s.left(blank), x, y);
            s = s.mid(blank + 1);
        } else if (s[0] == u' ') {
            s.remove(0, 1);
        } else if (x <= left) {
            if (!fits(1)) {
                out.emplace_back(s, x, y);
                break;
            }
            qsizetype m = 1;
            while (m + 1 < s.size() && fits(m + 1))
                ++m;
            out.emplace_back(s.left(m), x, y);
            s = s.mid(m);
        }
        x = left;
        y -= h;
    }
    return out;
}

} // namespace

TEST(RichTextBreaking, LinesAreThoseOfMeasuringEveryHead)
{
    // Proportional fonts and their rounding, texts with runs of blanks,
    // leading blanks, words longer than a line, and a pen behind earlier
    // text.
    QString words;
    const QString pieces[] = {"Anna", "Karolina", " ", "Eriksdotter", "föddes", "1843", "i", "Övre", "Ålund,",
                              "ovanligtlångtordsomintegårpåenrad", "W", "iii", "", "Västra Sörby."};
    for (int i = 0; i < 400; ++i)
        words += pieces[(i * 7) % std::size(pieces)] + QString(i % 11 == 0 ? 2 : 1, u' ');
    std::vector<std::unique_ptr<CFont>> fonts;
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    for (const char* face : {"Arial", "Times New Roman"}) {
        for (const int32_t height : {-160, -200, -237}) {
            fonts.push_back(std::make_unique<CFont>());
            fonts.back()->CreateFontIndirect(Font(face, height));
            dc.SelectObject(fonts.back().get());
            for (const int32_t width : {300, 1000, 2777, 9000}) {
                for (const int32_t x0 : {0, 250}) {
                    const QString text = QStringView(words).mid(x0 / 50, 900 + width / 10).toString();
                    int32_t x = x0;
                    int32_t y = 0;
                    CRect bounds;
                    EXPECT_EQ(Flatten(BreakTextLines(&dc, text, 0, width, &x, &y, &bounds)),
                              BreakByMeasuringHeads(dc, text, 0, width, x0, 0))
                        << face << ' ' << height << ' ' << width << ' ' << x0;
                }
            }
        }
    }
}

TEST(RichTextBounds, IncludingTheOriginStillReadsAsNotEmpty)
{
    CRect r;
    IncludePointInBounds(&r, 0, 0);
    EXPECT_EQ(r, CRect(0, 1, 0, 0));
    IncludePointInBounds(&r, -5, 7);
    EXPECT_EQ(r, CRect(-5, 7, 0, 0));
}

TEST(RichTextWords, WordsKeepTheBreakCharacterThatEndsThem)
{
    const CStrings words = SplitTextWords("a/b  c");
    ASSERT_EQ(words.GetCount(), 4);
    EXPECT_EQ(words.GetAt(0), "a/");
    EXPECT_EQ(words.GetAt(1), "b ");
    EXPECT_EQ(words.GetAt(2), " ");
    EXPECT_EQ(words.GetAt(3), "c");
    const CStrings more = SplitTextWords("?x&y)z+w\tv\r\nq");
    QStringList list;
    for (int32_t i = 0; i < more.GetCount(); ++i)
        list << more.GetAt(i);
    EXPECT_EQ(list, (QStringList{"?", "x&", "y)", "z+", "w\t", "v\r", "\n", "q"}));
    EXPECT_EQ(SplitTextWords("").GetCount(), 0);
}

TEST(RichTextFont, DefaultSizesFromTheCurrentFont)
{
    struct Case { int mode; int32_t height; int32_t weight; int32_t size; bool bold; } cases[] = {
        {MM_TEXT, -13, FW_NORMAL, 100, false},  // -13 * 720 / 96 = -97, rounds to 100
        {MM_TEXT, -16, FW_BOLD, 120, true},
        {MM_TWIPS, -200, 600, 100, false},       // weight 600 is not bold
        {MM_TWIPS, -201, 800, 101, false},
        {MM_ANISOTROPIC, -200, FW_NORMAL, 0, false},
    };
    for (const Case& c : cases) {
        CRecordingDC dc;
        dc.SetMapMode(c.mode);
        CFont font;
        font.CreateFontIndirect(Font("Arial", c.height, c.weight));
        dc.SelectObject(&font);
        RunFontDefaultsType d;
        ASSERT_TRUE(GetRunFontDefaults(&dc, &d));
        EXPECT_EQ(d.m_nSize, c.size) << c.height;
        EXPECT_EQ(d.m_bBold, c.bold) << c.weight;
        EXPECT_EQ(d.m_strFace, "Arial");
    }
}

TEST(RichTextFont, SelectionTakesFontsFromTheCacheOncePerDistinctFont)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    CFont base;
    base.CreateFontIndirect(Font("Arial", -200, 600));
    dc.SelectObject(&base);
    CFontFactory cache;

    // Nothing set: the current font stays, nothing is created.
    Attrs plain;
    EXPECT_EQ(SelectAttributesFont(plain, &dc, &cache), &base);
    EXPECT_EQ(dc.GetCurrentFont(), &base);
    EXPECT_EQ(cache.GetCount(), 0u);

    // Only the size set: a new font of weight 400 (600 counts as not bold).
    Attrs sized;
    sized.size = 120;
    EXPECT_EQ(SelectAttributesFont(sized, &dc, &cache), &base);
    ASSERT_EQ(cache.GetCount(), 1u);
    const LOGFONTW& key = cache.GetEntry(0).m_logFont;
    EXPECT_EQ(key.lfHeight, -120);
    EXPECT_EQ(key.lfWeight, FW_NORMAL);
    EXPECT_EQ(key.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(key.GetFaceName(), "Arial");
    CFont* big = dc.GetCurrentFont();
    EXPECT_EQ(big, cache.GetEntry(0).m_pFont);
    EXPECT_EQ(big->GetLogFontRef().lfHeight, -240); // 12 points in twips
    ASSERT_EQ(dc.GetFontsCreated().size(), 1u);

    // The same attributes again (from the base font): the cached font.
    dc.SelectObject(&base);
    SelectAttributesFont(sized, &dc, &cache);
    EXPECT_EQ(dc.GetCurrentFont(), big);
    EXPECT_EQ(cache.GetCount(), 1u);
    EXPECT_EQ(dc.GetFontsCreated().size(), 1u);

    // Underline on makes a second; faces differing in case a third and fourth.
    dc.SelectObject(&base);
    Attrs under = sized;
    under.underline = true;
    SelectAttributesFont(under, &dc, &cache);
    EXPECT_EQ(cache.GetCount(), 2u);
    Attrs lower;
    lower.face = "arial";
    lower.size = 100;
    SelectAttributesFont(lower, &dc, &cache);
    Attrs upper = lower;
    upper.face = "ARIAL";
    SelectAttributesFont(upper, &dc, &cache);
    EXPECT_EQ(cache.GetCount(), 4u);
    EXPECT_EQ(dc.GetFontsCreated().size(), 4u);

    // A face longer than 31 characters is cut.
    Attrs longFace;
    longFace.face = QString(40, 'F');
    SelectAttributesFont(longFace, &dc, &cache);
    EXPECT_EQ(cache.GetEntry(4).m_logFont.GetFaceName(), QString(31, 'F'));

    // Without a current font nothing happens.
    dc.ClearCurrentFont();
    EXPECT_EQ(SelectAttributesFont(sized, &dc, &cache), nullptr);
    EXPECT_EQ(cache.GetCount(), 5u);
}

TEST(RichTextDraw, RunsDrawOnOneLineAndTheFontComesBack)
{
    CFixedMeasurer fixed(0, 0); // width |height| / 2 per character, height |height|
    struct Case {
        int mode;
        uint32_t flags;
        CRect rect;
        std::vector<std::pair<int32_t, int32_t>> expected; // x, y of each run
        int result;
    };
    // Base font 100 tenths: in MM_TWIPS 200 high, 100 wide per character;
    // the second run is bold, the third 20 points (400 high, 200 wide).
    const Case cases[] = {
        {MM_TWIPS, 0, CRect(0, 5000, 10000, 0), {{0, 5000}, {200, 5000}, {400, 5000}}, 0},
        // The whole line is measured in the first run's font: "abcde" is
        // 500 wide there, though the last run is drawn wider.
        {MM_TWIPS, 2, CRect(0, 5000, 10000, 0), {{9500, 5000}, {9700, 5000}, {9900, 5000}}, 0},
        {MM_TWIPS, 6, CRect(0, 5000, 10000, 0), {{4750, 5000}, {4950, 5000}, {5150, 5000}}, 0},
        {MM_TWIPS, 4, CRect(0, 5000, 10000, 0), {{0, 5000}, {200, 5000}, {400, 5000}}, 0},
        {MM_TWIPS, 8, CRect(0, 5000, 10000, 1000), {{0, 1200}, {200, 1200}, {400, 1200}}, 0},
    };
    for (const Case& c : cases) {
        CRecordingDC dc;
        dc.SetTextMeasurer(&fixed);
        dc.SetMapMode(c.mode);
        CFont base;
        base.CreateFontIndirect(Font("Arial", -200));
        dc.SelectObject(&base);
        CFontFactory cache;
        Attrs first;
        Attrs bold;
        bold.bold = true;
        Attrs big;
        big.size = 200;
        std::vector<DrawRunType<Attrs>> runs{{&first, "ab"}, {&bold, "cd"}, {&big, "e"}};
        EXPECT_EQ(DrawTextRuns(&dc, &cache, runs, c.rect, c.flags), c.result);
        const auto texts = dc.GetRecords(CRecordingDC::Kind::Text);
        ASSERT_EQ(texts.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(texts[i].x, c.expected[i].first) << c.flags << " run " << i;
            EXPECT_EQ(texts[i].y, c.expected[i].second) << c.flags << " run " << i;
            EXPECT_TRUE(texts[i].clipped);
            EXPECT_EQ(texts[i].clipRect.right, c.rect.right);
        }
        EXPECT_EQ(texts[1].font.lfWeight, FW_BOLD);
        EXPECT_EQ(texts[2].font.lfHeight, -400);
        EXPECT_EQ(dc.GetCurrentFont(), &base);
    }
    // In MM_TEXT the tallest run's height comes back, and flag 8 puts the
    // line's bottom on the rectangle's.
    CRecordingDC dc;
    dc.SetTextMeasurer(&fixed);
    CFont base;
    base.CreateFontIndirect(Font("Arial", -13));
    dc.SelectObject(&base);
    CFontFactory cache;
    Attrs first;
    Attrs big;
    big.size = 200; // 96 * 200 / 720 = 26 pixels
    std::vector<DrawRunType<Attrs>> runs{{&first, "ab"}, {&big, "c"}};
    EXPECT_EQ(DrawTextRuns(&dc, &cache, runs, CRect(0, 0, 500, 100), 8), 26);
    EXPECT_EQ(dc.GetRecords(CRecordingDC::Kind::Text)[0].y, 100 - 13);
}

// The same operations through the rich-text classes themselves.
#include "foundation/RichText.h"

TEST(RichTextMembers, RunsContinueEachOthersLinesAndInheritTheirFont)
{
    CFixedMeasurer fixed(0, 0); // width |height| / 2, height |height|
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    dc.SetTextMeasurer(&fixed);
    CFont base;
    base.CreateFontIndirect(Font("Times New Roman", -200));
    CFont* old = dc.SelectObject(&base);
    CFontFactory cache;

    // A paragraph of 12 points (a parent) with a plain and a bold run.
    CTextAttributes paragraph;
    paragraph.SetFontSize(120);
    CText text;
    CTextItem plain(QStringLiteral("Anna "));
    plain.SetParent(&paragraph);
    CTextItem bold(QStringLiteral("Karolina Eriksdotter"));
    bold.SetParent(&paragraph);
    bold.SetBold(true);
    text.AddItem(plain);
    text.AddItem(bold);

    int32_t x = 0;
    int32_t y = 2000;
    CRect bounds;
    std::vector<std::tuple<QString, int32_t, int32_t>> placed;
    for (const CTextItem& run : text.GetItems()) {
        CFont* before = run.GetFont(&dc, &cache);
        ASSERT_NE(before, nullptr);
        for (const CTextItem::CPiece& p : run.BreakLines(&dc, 0, 2000, x, y, bounds))
            placed.emplace_back(p.m_strText, p.m_nX, p.m_nY);
    }
    // 12 points: 240 twips high, 120 wide per character; the line holds 16.
    EXPECT_EQ(placed, (std::vector<std::tuple<QString, int32_t, int32_t>>{
                          {"Anna ", 0, 2000}, {"Karolina", 600, 2000}, {"Eriksdotter", 0, 1760}}));
    EXPECT_EQ(bounds, CRect(0, 2000, 1560, 1520)); // "Anna Karolina" is the widest line
    ASSERT_EQ(cache.GetCount(), 2u);
    EXPECT_EQ(cache.GetEntry(0).m_logFont.lfWeight, FW_NORMAL);
    EXPECT_EQ(cache.GetEntry(1).m_logFont.lfWeight, FW_BOLD);
    EXPECT_EQ(cache.GetEntry(1).m_logFont.lfHeight, -120);
    EXPECT_EQ(cache.GetEntry(1).m_logFont.GetFaceName(), "Times New Roman");

    QStringList words;
    const CStrings split = bold.SplitWords();
    for (int32_t i = 0; i < split.GetCount(); ++i)
        words << split.GetAt(i);
    EXPECT_EQ(words, (QStringList{"Karolina ", "Eriksdotter"}));

    // Drawing the text centred and at the bottom of a box, then the old font.
    dc.SelectObject(old);
    dc.SelectObject(&base);
    EXPECT_EQ(text.Draw(&dc, &cache, CRect(0, 5000, 10000, 1000), 6 | 8), 0);
    const auto drawn = dc.GetRecords(CRecordingDC::Kind::Text);
    ASSERT_EQ(drawn.size(), 2u);
    // 25 characters of 120 in the first run's font: 3000 wide, 240 high.
    EXPECT_EQ(drawn[0].x, (10000 - 3000) / 2);
    EXPECT_EQ(drawn[0].y, 1000 + 240);
    EXPECT_EQ(drawn[1].x, 3500 + 600);
    EXPECT_EQ(drawn[1].font.lfWeight, FW_BOLD);
    EXPECT_EQ(dc.GetCurrentFont(), &base);
    EXPECT_EQ(cache.GetCount(), 2u); // no new font for the same attributes
}
