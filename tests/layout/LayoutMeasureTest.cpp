// Width ranges, sizes and column widths, with every character 10 twips wide
// and every line 20 high (a blank is 10 wide, so "two blank widths" is 20).
#include "tests/common/TestSupport.h"
#include "tests/layout/LayoutTestSupport.h"

#include <QFile>

using namespace Tolvhus;
using namespace OvlTest;

namespace {

using Measuring = LayoutContext;

// A paragraph of plain runs inside a document, so that its attributes
// resolve as in a report.
CLayoutParagraph* AddParagraph(CLayout& layout, std::initializer_list<QString> runs)
{
    CLayoutParagraph* p = NewLayoutParagraph();
    for (const QString& run : runs)
        p->AppendRun(CTextItem(run));
    layout.AddElement(p);
    return p;
}

// A one-row table of the texts inside a document.
CLayoutTable* AddTable(CLayout& layout, std::initializer_list<QString> texts)
{
    CLayoutTable* table = NewLayoutTable();
    int32_t column = 0;
    for (const QString& text : texts)
        table->AddText(0, column++, text);
    layout.AddElement(table);
    return table;
}

std::vector<int32_t> ColumnWidths(const CLayoutTable* table)
{
    std::vector<int32_t> widths;
    for (uint32_t i = 0; i < table->GetColumnCount(); ++i)
        widths.push_back(table->GetColumnWidth(i));
    return widths;
}

} // namespace

TEST_F(Measuring, ParagraphWidthRangesCountWordsAndTwoBlanks)
{
    const struct {
        std::initializer_list<QString> runs;
        bool splittable;
        int32_t width;
        LayoutRangeType expected;
    } cases[] = {
        // Words end after "&", ")", "+", "/", "?" and a blank.
        {{QStringLiteral("ab&cd)ef+gh/ij?kl mn")}, true, 1000, {30 + 20, 200 + 20}},
        // ... and after tab, line feed, carriage return and vertical tab.
        {{QStringLiteral("abcd\tef\ngh\rij\vk")}, true, 1000, {50 + 20, 150 + 20}},
        // Every word fits, the whole text does not: the maximum is the width.
        {{QStringLiteral("aaa bbb ccc ddd")}, true, 100, {40 + 20, 100}},
        // Runs are measured one by one, the words of each in its own font.
        {{QStringLiteral("abc "), QStringLiteral("defgh")}, true, 1000, {50 + 20, 90 + 20}},
        // Without line breaks the whole text is the narrowest width.
        {{QStringLiteral("aaa bbb")}, false, 50, {70 + 20, 50}},
        {{}, true, 1000, {0, 0}},
    };
    for (const auto& c : cases) {
        CLayout layout;
        CLayoutParagraph* p = AddParagraph(layout, c.runs);
        p->m_bSplittable = c.splittable ? 1 : 0;
        EXPECT_EQ(Range(p, c.width), c.expected) << p->GetText().ToString().toStdString();
    }
}

TEST_F(Measuring, ParagraphSizesFollowTheLineBreaks)
{
    const struct {
        std::initializer_list<QString> runs;
        bool splittable;
        int32_t requested;
        CSize expected;
    } cases[] = {
        // "aaaa bbbb" / "cccc": the widest line and two blanks.
        {{QStringLiteral("aaaa bbbb cccc")}, true, 0, {90 + 20, 40}},
        // A requested width narrower than the available one is the limit.
        {{QStringLiteral("aaaa bbbb cccc")}, true, 50, {40 + 20, 60}},
        {{QStringLiteral("aaaa bbbb cccc")}, true, 500, {90 + 20, 40}},
        // Runs share the pen: "aa " and "bb" on one line.
        {{QStringLiteral("aa "), QStringLiteral("bb")}, true, 0, {50 + 20, 20}},
        // Not splittable: one line, however long.
        {{QStringLiteral("aaaa bbbb cccc")}, false, 0, {140 + 20, 20}},
        // An empty run is a blank line.
        {{QString()}, true, 0, {0 + 20, 20}},
    };
    for (const auto& c : cases) {
        CLayout layout;
        CLayoutParagraph* p = AddParagraph(layout, c.runs);
        p->m_bSplittable = c.splittable ? 1 : 0;
        p->m_nWidth = c.requested;
        EXPECT_EQ(Size(p, 100), c.expected) << p->GetText().ToString().toStdString() << " " << c.requested;
    }
}

TEST_F(Measuring, AnEmptyParagraphIsOneLineOfItsOwnFont)
{
    // Lines as high as the font: 8 pt is 160 twips, 12 pt 240.
    Platform::CFixedMeasurer byFont(10, 0);
    m_dc.SetTextMeasurer(&byFont);
    CLayout layout;
    CLayoutParagraph* plain = AddParagraph(layout, {});
    CLayoutParagraph* large = AddParagraph(layout, {});
    large->SetFontSize(120);
    EXPECT_EQ(Size(plain, 1000), CSize(0, 160));
    EXPECT_EQ(Size(large, 1000), CSize(0, 240));
    EXPECT_EQ(Range(large, 1000), (LayoutRangeType{0, 0}));
}

TEST_F(Measuring, LinesTakeTheAvailableOrRequestedWidth)
{
    CLayout layout;
    CLayoutHorizontalLine* line = NewLayoutHorizontalLine();
    layout.AddElement(line);
    EXPECT_EQ(Range(line, 700), (LayoutRangeType{1, 700}));
    EXPECT_EQ(Size(line, 700), CSize(700, 1));
    line->m_nWidth = 300;
    EXPECT_EQ(Size(line, 700), CSize(300, 1));
    line->m_nWidth = 2000;
    EXPECT_EQ(Size(line, 700), CSize(700, 1));
}

TEST_F(Measuring, PicturesKeepTheirAspectWithinTheAvailableHeight)
{
    TestPicture picture(400, 200);
    std::unique_ptr<CLayoutImage> image(NewLayoutImage(picture.Get()));
    EXPECT_EQ(Range(image.get(), 1000), (LayoutRangeType{0, 400}));
    EXPECT_EQ(Size(image.get(), 1000), CSize(1000, 500));
    EXPECT_EQ(Size(image.get(), 1000, 300), CSize(600, 300));
    EXPECT_EQ(Size(image.get(), 1000, 299), CSize(598, 299));
    image->m_nWidth = 200;
    EXPECT_EQ(Range(image.get(), 1000), (LayoutRangeType{200, 200}));
    EXPECT_EQ(Size(image.get(), 1000), CSize(200, 100));
    // The full bitmap is not kept after measuring.
    EXPECT_FALSE(picture.Get()->GetPicture().HasBitmap());

    // A picture whose file gives a height of 0, and no picture at all, take
    // no room (and nothing is divided by 0).
    QTemporaryDir dir;
    const QString flat = dir.filePath(QStringLiteral("platt.bmp"));
    QByteArray bmp = Hex("424d 36000000 00000000 36000000 28000000 0a000000 00000000 0100 1800");
    bmp.append(54 - bmp.size(), '\0');
    QFile file(flat);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bmp);
    file.close();
    CMultimedia record;
    record.SetDocumentFlag(1);
    record.SetFile(flat);
    ASSERT_EQ(record.GetPictureSize(), (PictureSizeType{10, 0}));
    std::unique_ptr<CLayoutImage> zero(NewLayoutImage(&record));
    std::unique_ptr<CLayoutImage> none(NewLayoutImage());
    EXPECT_EQ(Size(zero.get(), 1000), CSize(0, 0));
    EXPECT_EQ(Range(none.get(), 1000), (LayoutRangeType{0, 0}));
    EXPECT_EQ(Size(none.get(), 1000), CSize(0, 0));
}

TEST_F(Measuring, CellsAddTheirPaddingAndKeepTheirWidthOnceMeasured)
{
    CLayout layout;
    CLayoutTableCell* cell = NewLayoutTableCell();
    std::unique_ptr<CLayoutTableCell> owner(cell);
    cell->SetParent(&layout);
    cell->m_nLeftPadding = 30;
    cell->m_nRightPadding = 30;
    cell->m_nTopPadding = 5;
    cell->m_nBottomPadding = 7;
    cell->AddElement(NewLayoutParagraph(QStringLiteral("abc def")));   // (50, 90), 90 x 20
    cell->AddElement(NewLayoutParagraph(QStringLiteral("abcdefghij"))); // (120, 120), 120 x 20
    EXPECT_EQ(Range(cell, 1000), (LayoutRangeType{120 + 60, 120 + 60}));
    EXPECT_EQ(Range(cell, 100), (LayoutRangeType{100, 100}));
    EXPECT_EQ(Size(cell, 1000), CSize(60 + 120, 12 + 40));
    // The inner width is what the paddings leave: "abc" / "def" and the
    // long word cut between characters, "abcdef" / "ghij".
    EXPECT_EQ(Size(cell, 60 + 60), CSize(60 + 60 + 20, 12 + 80));
    EXPECT_EQ(cell->m_elements.GetAt(0)->m_nHeight, 0); // sizes are not stored

    cell->m_nWidth = 400;
    EXPECT_EQ(Range(cell, 1000), (LayoutRangeType{400, 400}));
    cell->m_nWidth = 20;
    EXPECT_EQ(Range(cell, 1000), (LayoutRangeType{180, 180}));
}

TEST_F(Measuring, ColumnWidthsAreShared)
{
    const struct {
        const char* what;
        std::initializer_list<QString> texts;
        std::vector<int32_t> columns; // before measuring
        int32_t tableWidth;
        int32_t available;
        std::vector<int32_t> expected;
    } cases[] = {
        // Maxima 100 and 300 (minima 50 and 100) in 1000: each gets its maximum.
        {"automatic", {QStringLiteral("ab cd ef"), QStringLiteral("abcdefg abcdefg abcdefg abcd")}, {}, 0, 1000,
         {100, 300}},
        // An absolute table width between the sums of minima and maxima
        // shares the difference in proportion: 50 + 50 * 50 / 250 and 100 + 200 * 50 / 250.
        {"narrowed", {QStringLiteral("ab cd ef"), QStringLiteral("abcdefg abcdefg abcdefg abcd")}, {}, 200, 1000,
         {60, 140}},
        // Absolute columns in a full-width table share the spare width equally.
        {"absolute", {QStringLiteral("a"), QStringLiteral("b")}, {200, 300}, -100, 1000, {450, 550}},
        // Spare width goes to the automatic columns only.
        {"spare", {QStringLiteral("abc"), QStringLiteral("b")}, {0, 200}, -100, 1000, {800, 200}},
        // Percentages truncate: 330.33 and 670.67.
        {"percent", {QStringLiteral("a"), QStringLiteral("b")}, {-33, -67}, 0, 1001, {330, 670}},
        // A word wider than the table: the other columns keep their words
        // and the long one takes what is left, 1000 - 3 * 30.
        {"long word", {QString(100, u'x'), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("a")}, {}, 0, 1000,
         {910, 30, 30, 30}},
        // A long word gets its whole width where the page has room for it
        // (minima 600, 50, 30, 30, maxima 600, 400, 30, 30): the second
        // column shares what is left, 50 + 350 * 290 / 350.
        {"room for the word",
         {QString(58, u'x'), QStringLiteral("ab ").repeated(29) + QStringLiteral("ab"), QStringLiteral("a"),
          QStringLiteral("a")},
         {}, 0, 1000, {600, 340, 30, 30}},
        // Minima of 300, 30 and 200 in 300: the narrowest keeps its word,
        // the two wide ones come down to one level, (300 - 30) / 2.
        {"too wide", {QString(28, u'x'), QStringLiteral("a"), QString(18, u'y')}, {}, 0, 300, {135, 30, 135}},
        // Absolute columns wider than a full-width table shrink in
        // proportion: 600 * 1000 / 1500 and 900 * 1000 / 1500.
        {"absolute too wide", {QStringLiteral("a"), QStringLiteral("b")}, {600, 900}, -100, 1000, {400, 600}},
        // Beside an absolute column the automatic one takes what is left.
        {"beside absolute", {QStringLiteral("a"), QString(10, u'x')}, {900, 0}, 0, 1000, {900, 100}},
        // An absolute table width beyond the page is the page's width.
        {"wide request", {QStringLiteral("ab"), QStringLiteral("cd")}, {}, 2000, 1000, {500, 500}},
    };
    for (const auto& c : cases) {
        CLayout layout;
        CLayoutTable* table = AddTable(layout, c.texts);
        for (uint32_t i = 0; i < c.columns.size(); ++i)
            table->SetColumnWidth(i, c.columns[i]);
        table->m_nWidth = c.tableWidth;
        const CSize size = Size(table, c.available);
        EXPECT_EQ(ColumnWidths(table), c.expected) << c.what;
        int32_t sum = 0;
        for (int32_t w : c.expected)
            sum += w;
        EXPECT_EQ(size.cx, sum) << c.what;
    }
}

// In a full-width table the spare width goes to the columns that show
// something below their header; a column of empty cells keeps its header's
// width. Without a header row every cell counts.
TEST_F(Measuring, EmptyColumnsKeepTheirHeadersWidth)
{
    for (const bool header : {true, false}) {
        CLayout layout;
        CLayoutTable* table = AddTable(layout, {QStringLiteral("Aa"), QStringLiteral("Bb"), QStringLiteral("Cc")});
        table->AddText(1, 0, QStringLiteral("abc"));
        table->AddText(1, 1, QString());
        table->AddText(1, 2, QStringLiteral("de"));
        table->m_bHeaderRow = header ? 1 : 0;
        table->m_nWidth = -100;
        Measure(table, 1000);
        // Maxima 50, 40 and 40: 870 to share, by two or by three.
        const std::vector<int32_t> expected = header ? std::vector<int32_t>{485, 40, 475} : std::vector<int32_t>{340, 330, 330};
        EXPECT_EQ(ColumnWidths(table), expected) << header;
    }
}

TEST_F(Measuring, CellsAreMeasuredAgainAtTheirColumnsWidth)
{
    CLayout layout;
    CLayoutTable* table =
        AddTable(layout, {QStringLiteral("ab cd ef"), QStringLiteral("abcdefg abcdefg abcdefg abcd")});
    table->m_nWidth = 200; // columns 60 and 140, as above
    table->AddText(1, 0, QStringLiteral("x"));
    Measure(table, 1000);

    // "ab cd" / "ef" in 60; "abcdefg" / "abcdefg" / "abcdefg abcd" in 140.
    const CLayoutTableCell* left = table->GetCell(0, 0);
    const CLayoutTableCell* right = table->GetCell(0, 1);
    const CLayoutElement* leftText = left->m_elements.GetAt(0);
    const CLayoutElement* rightText = right->m_elements.GetAt(0);
    EXPECT_EQ(CSize(leftText->m_nWidth, leftText->m_nHeight), CSize(50 + 20, 40));
    EXPECT_EQ(CSize(rightText->m_nWidth, rightText->m_nHeight), CSize(120 + 20, 60));
    // Every cell is as high as its row and as wide as its column; the empty
    // slot of the second row now holds a cell.
    EXPECT_EQ(table->GetRow(0)->m_nHeight, 60);
    EXPECT_EQ(CSize(left->m_nWidth, left->m_nHeight), CSize(60, 60));
    EXPECT_EQ(CSize(right->m_nWidth, right->m_nHeight), CSize(140, 60));
    ASSERT_NE(table->GetRow(1)->GetCell(1), nullptr);
    EXPECT_EQ(table->GetRow(1)->GetCell(1)->m_nHeight, 20);
    EXPECT_EQ(CSize(table->m_nWidth, table->m_nHeight), CSize(200, 80));

    // Measured again, even for another width, the table keeps its columns
    // and rows; a row height set by the report stays too.
    table->GetRow(1)->m_nHeight = 500;
    Measure(table, 400);
    EXPECT_EQ(ColumnWidths(table), (std::vector<int32_t>{60, 140}));
    EXPECT_EQ(table->GetRow(0)->m_nHeight, 60);
    EXPECT_EQ(CSize(table->m_nWidth, table->m_nHeight), CSize(200, 560));
    EXPECT_EQ(table->GetCell(1, 0)->m_nHeight, 500);

    CLayoutTable empty;
    EXPECT_EQ(Size(&empty, 1000), CSize(0, 0));
}
