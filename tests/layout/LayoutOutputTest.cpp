// The layout printer and the layout PDF generator over measured documents.
#include "layout/LayoutPDFGenerator.h"
#include "layout/LayoutPrinter.h"

#include "tests/common/TestSupport.h"
#include "tests/layout/LayoutTestSupport.h"
#include "tests/layout/PdfTestSupport.h"

#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <array>
#include <set>

#include "platform/PainterDC.h"

using namespace Tolvhus;
using namespace OvlTest;

namespace {

// A4 portrait in twips with margins of 1 cm (567 twips).
constexpr int32_t PageW = 11905;
// With 20 twips to a point and whole-number division, this page is 595 x 841 points; that is the
// size pdfinfo is expected to report at the end.
constexpr int32_t PageH = 16837;
constexpr int32_t Margin = 567;
// In MM_TWIPS y grows upwards from the top of the page, so going down makes y more negative. The
// rectangle is (567, -567, 11338, -16270), with its top greater than its bottom.
const CRect Area(Margin, -Margin, PageW - Margin, -(PageH - Margin));

// A chart stand-in: a line, a filled rectangle and a text in its rectangle,
// noting every rectangle it was drawn into.
class TestChart : public CLayoutCustomElement {
public:
    // The size is set at once because no measuring pass runs on the chart here; the printer test
    // reads it back as the rectangle given to Draw.
    explicit TestChart(int32_t width = 2000, int32_t height = 1000)
    {
        m_nWidth = width;
        m_nHeight = height;
    }
    // The rectangle is noted before anything is drawn. The filled square hangs 100 units down from
    // the top left corner, hence top - 100. The diagonal and the text also end up in a recording
    // context, so tests that count lines or texts must allow for them.
    void Draw(CDC* pDC, CFontFactory*, const CRect& rect) override
    {
        m_rects.push_back(rect);
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
        CBrush brush(0x0000C8);
        pDC->FillRect(CRect(rect.left, rect.top, rect.left + 100, rect.top - 100), &brush);
        pDC->TextOut(rect.left, rect.top, QStringLiteral("Diagram"));
    }
    // One entry for each call of Draw, so its size also tells how many times the element was
    // drawn.
    std::vector<CRect> m_rects;
};

// Like TestChart but for a whole page. It sets no size and writes no text, so it adds a line
// record but no text record to the context.
class TestChartPage : public CLayoutCustomPage {
public:
    void Draw(CDC* pDC, CFontFactory*, const CRect& rect) override
    {
        m_rects.push_back(rect);
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
    }
    std::vector<CRect> m_rects;
};

// Builds a paragraph with a given size instead of a measured one, so that tests can use round
// numbers for the pen's way down the page. An empty list of runs gives a spacer that moves the pen
// and writes nothing. The caller owns the result and puts it in a unique_ptr.
CLayoutParagraph* Paragraph(std::initializer_list<CTextItem> runs, int32_t width, int32_t height)
{
    CText text;
    for (const CTextItem& run : runs)
        text.AddItem(run);
    CLayoutParagraph* p = NewLayoutParagraph(text);
    // As the document gives them to its elements.
    p->m_nSize = 80;
    p->SetBold(false);
    p->SetItalic(false);
    p->SetUnderline(false);
    // Width and height are stored by hand in place of measuring. The height is how far the next
    // element is moved down; it need not match the lines the text really takes.
    p->m_nWidth = width;
    p->m_nHeight = height;
    return p;
}

// The setter is a plain function pointer, so only lambdas without captures can be passed. A null
// one leaves the run as it was made from the text.
CTextItem TextRun(const QString& text, void (*set)(CTextItem&) = nullptr)
{
    CTextItem run(text);
    if (set != nullptr)
        set(run);
    return run;
}

// A page holding the elements (not owned), for the visitors.
struct Page {
    // The page keeps bare pointers. The tests declare it after the unique_ptrs of its elements, so
    // it is destroyed first, while those pointers are still valid.
    CLayoutPage page;
    explicit Page(std::initializer_list<CLayoutElement*> elements)
    {
        // The order of the list is the order of the visit, and so the order from the top of the
        // page down.
        for (CLayoutElement* e : elements)
            page.m_elements.Add(e);
    }
};

// A table of four cells with the texts c00, c01, c10 and c11 (row, then column). Cell and content
// sizes are set by hand, as in Paragraph, so that edges and alignments can be worked out exactly.
// The caller owns the table.
CLayoutTable* Table2x2(bool borders, int32_t cellW, int32_t cellH)
{
    CLayoutTable* table = NewLayoutTable();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            // The text is added before the cell is fetched; it becomes element 0 of the cell,
            // which is sized further down.
            table->AddText(r, c, QStringLiteral("c%1%2").arg(r).arg(c));
            CLayoutTableCell* cell = table->GetCell(r, c);
            cell->m_nWidth = cellW;
            cell->m_nHeight = cellH;
            // The content is 40 x 20 whatever the cell's size. Alignment tests work from the room
            // left over around it.
            CLayoutElement* e = cell->m_elements.GetAt(0);
            e->m_nWidth = 40;
            e->m_nHeight = 20;
        }
    table->m_nSize = 80;
    table->m_bBorders = borders ? 1 : 0;
    // The table's own size has to agree with the sum of its cells: an element after it starts at
    // this height. Rows of 400 move it 800 twips down.
    table->m_nWidth = 2 * cellW;
    table->m_nHeight = 2 * cellH;
    return table;
}

// Lines of a content stream.
QList<QByteArray> Ops(const QByteArray& contents)
{
    // The stream's lines end in CR LF. Splitting at LF leaves the CR behind, and trimming removes
    // it, so that a whole operator line can be compared exactly.
    QList<QByteArray> lines = contents.split('\n');
    for (QByteArray& l : lines)
        l = l.trimmed();
    return lines;
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class LayoutPrinterTest : public LayoutContext {};

} // namespace

// The pen's way down: the paragraph at -567, the chart 300 lower at -867, the line's box 700 lower
// at -1567 and the line itself 20 below that, at -1587.
TEST_F(LayoutPrinterTest, PagesStartAtTheAreaAndAdvanceByTheStoredHeights)
{
    std::unique_ptr<CLayoutParagraph> a(Paragraph({TextRun(QStringLiteral("Ett"))}, 5000, 300));
    std::unique_ptr<TestChartPage> chart(new TestChartPage);
    std::unique_ptr<TestChart> small(new TestChart(2000, 700));
    std::unique_ptr<CLayoutHorizontalLine> line(NewLayoutHorizontalLine());
    line->m_nWidth = 9000;
    line->m_nHeight = 20;
    // The custom page comes first on purpose: if it moved the pen by its height, the elements
    // after it would land below the area.
    Page page{chart.get(), a.get(), small.get(), line.get()};
    CLayoutPrinter printer(&m_dc, Area);
    page.page.Accept(&printer);

    // The custom page covers the area and takes no room: the paragraph
    // starts at the top again.
    ASSERT_EQ(chart->m_rects.size(), 1u);
    EXPECT_EQ(chart->m_rects[0], Area);
    const auto texts = m_dc.GetRecords(CRecordingDC::Kind::Text);
    // Two texts at least: the paragraph's run and the label that the small chart writes. The chart
    // page writes none, so the paragraph's is first.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("Ett"));
    EXPECT_EQ(texts[0].x, Margin);
    EXPECT_EQ(texts[0].y, -Margin);
    ASSERT_EQ(small->m_rects.size(), 1u);
    EXPECT_EQ(small->m_rects[0], CRect(Margin, -Margin - 300, Margin + 2000, -Margin - 1000));
    // The line lies at the bottom of its height.
    const auto lines = m_dc.GetRecords(CRecordingDC::Kind::Line);
    // Both charts draw diagonals with MoveTo and LineTo, so the horizontal line is looked for as
    // the last record; it is the last element of the page.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().points, (std::vector<CPoint>{{Margin, -Margin - 1000 - 20}, {Margin + 9000, -Margin - 1000 - 20}}));
}

// The recording context gives 10 units to a character, also in the smaller superscript font. The
// runs take 50, 10, 120 and 50, in all 230 of the width 250, so nothing wraps and there is one
// text record to a run.
TEST_F(LayoutPrinterTest, RunsShareTheLinesWithSuperscriptsAndLinks)
{
    CFont before;
    // A font and a colour that the paragraph does not use are set beforehand, so that the checks
    // at the end can tell whether the printer put them back.
    before.CreatePointFont(120, QStringLiteral("Courier New"), &m_dc);
    m_dc.SelectObject(&before);
    m_dc.SetTextColor(0x1E140A);
    std::unique_ptr<CLayoutParagraph> p(Paragraph(
        {TextRun(QStringLiteral("Född ")), TextRun(QStringLiteral("1"), [](CTextItem& r) { r.SetSuperscript(true); }),
         TextRun(QStringLiteral("https://x.se"), [](CTextItem& r) { r.SetHyperlink(true); }), TextRun(QStringLiteral(" slut"))},
        250, 40));
    p->m_nSize = 80;
    Page page{p.get()};
    CLayoutPrinter printer(&m_dc, Area);
    page.page.Accept(&printer);

    const auto texts = m_dc.GetRecords(CRecordingDC::Kind::Text);
    ASSERT_EQ(texts.size(), 4u);
    // One line: each run continues at the pen the one before left.
    EXPECT_EQ(texts[0].x, Margin);
    // Each start is the sum of the widths before it: "Född " is 5 characters, which gives 50; the
    // superscript adds 10 and the 12 characters of the link add 120.
    EXPECT_EQ(texts[1].x, Margin + 50);
    EXPECT_EQ(texts[2].x, Margin + 60);
    EXPECT_EQ(texts[3].x, Margin + 180);
    for (const auto& t : texts)
        EXPECT_EQ(t.y, -Margin) << t.text.toStdString();
    // The superscript is made at 48 tenths of a point: 96 twips.
    EXPECT_EQ(texts[1].font.lfHeight, -96);
    // The size 80 is in tenths of a point: 8 points, or 160 twips. The superscript's 48 is six
    // tenths of it.
    EXPECT_EQ(texts[0].font.lfHeight, -160);
    // The link is blue and underlined; the run after has the old colour.
    EXPECT_EQ(texts[2].textColor, 0xEE0000u);
    EXPECT_EQ(texts[2].font.lfUnderline, 1);
    EXPECT_EQ(texts[3].textColor, 0x1E140Au);
    EXPECT_EQ(texts[3].font.lfUnderline, 0);
    // The context's font comes back.
    EXPECT_EQ(m_dc.GetCurrentFont(), &before);
}

// Here the height comes from Measure, and the printer has to break the text at the same places;
// otherwise the next element would overlap the text or leave a gap.
TEST_F(LayoutPrinterTest, AParagraphBreaksAsMeasured)
{
    std::unique_ptr<CLayoutParagraph> p(NewLayoutParagraph(QStringLiteral("aaa bbb ccc ddd eee")));
    Measure(p.get(), 75);  // three words of 30 plus blanks: two lines of "aaa bbb" width 70
    Page page{p.get()};
    CLayoutPrinter printer(&m_dc, Area);
    page.page.Accept(&printer);
    // Each piece is kept with its top. A line holds two words since a third would need 110 of 75;
    // the blank at a break is not drawn.
    std::vector<std::pair<QString, int32_t>> pieces;
    for (const auto& t : m_dc.GetRecords(CRecordingDC::Kind::Text))
        pieces.emplace_back(t.text, static_cast<int32_t>(t.y));
    EXPECT_EQ(pieces, (std::vector<std::pair<QString, int32_t>>{{"aaa bbb", -Margin}, {"ccc ddd", -Margin - 20},
                                                                  {"eee", -Margin - 40}}));
    // Three lines of 20.
    EXPECT_EQ(p->m_nHeight, 60);
}

// Neighbouring cells share an edge, which must be drawn once. The first cell draws four sides,
// others in the first row leave out the left, others in the first column leave out the top and the
// rest draw right and bottom: 4 + 3 + 3 + 2 = 12 lines.
TEST_F(LayoutPrinterTest, BorderedTablesDrawInnerEdgesOnceAndCellsAlign)
{
    std::unique_ptr<CLayoutTable> table(Table2x2(true, 100, 60));
    // Only the second row gets padding and alignment. The first stays as made, so its first text
    // is expected right in the corner (0, 0).
    for (int c = 0; c < 2; ++c) {
        CLayoutTableCell* cell = table->GetCell(1, c);
        cell->m_nVertAlign = c == 0 ? CLayoutTableCell::AlignMiddle : CLayoutTableCell::AlignBottom;
        cell->m_nHorzAlign = c == 0 ? CLayoutTableCell::AlignCentre : CLayoutTableCell::AlignRight;
        cell->m_nTopPadding = cell->m_nBottomPadding = cell->m_nLeftPadding = cell->m_nRightPadding = 10;
    }
    Page page{table.get()};
    // An area starting at the origin lets the expected coordinates be read directly as offsets
    // within the table.
    CLayoutPrinter printer(&m_dc, CRect(0, 0, 1000, -1000));
    page.page.Accept(&printer);

    using Edge = std::array<int32_t, 4>;
    // A multiset ignores the order of drawing but keeps duplicates, so a shared edge drawn twice
    // makes the comparison fail.
    std::multiset<Edge> edges;
    for (const auto& l : m_dc.GetRecords(CRecordingDC::Kind::Line))
        edges.insert(Edge{l.points[0].x, l.points[0].y, l.points[1].x, l.points[1].y});
    const std::multiset<Edge> expected = {
        {0, 0, 0, -60}, {0, 0, 100, 0}, {100, 0, 100, -60}, {0, -60, 100, -60},   // cell 0,0
        {100, 0, 200, 0}, {200, 0, 200, -60}, {100, -60, 200, -60},                // cell 0,1
        {0, -60, 0, -120}, {100, -60, 100, -120}, {0, -120, 100, -120},            // cell 1,0
        {200, -60, 200, -120}, {100, -120, 200, -120}};                            // cell 1,1
    EXPECT_EQ(edges, expected);
    const auto texts = m_dc.GetRecords(CRecordingDC::Kind::Text);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].x, 0);
    EXPECT_EQ(texts[0].y, 0);
    // Inner 80 x 40, content 40 x 20: centred (10 + 20, -60 - 10 - 10) and
    // lowered to the bottom padding at the right (100 + 10 + 40, -60 - 30).
    EXPECT_EQ(texts[2].x, 30);
    EXPECT_EQ(texts[2].y, -80);
    EXPECT_EQ(texts[3].x, 150);
    EXPECT_EQ(texts[3].y, -90);

    // Content wider than the cell starts at the left padding instead of
    // reaching into the cell before it.
    for (int c = 0; c < 2; ++c)
        table->GetCell(1, c)->m_elements.GetAt(0)->m_nWidth = 120;
    // The records of the first pass are dropped, so the indexes below again count from the first
    // cell.
    m_dc.Clear();
    page.page.Accept(&printer);
    const auto wide = m_dc.GetRecords(CRecordingDC::Kind::Text);
    ASSERT_EQ(wide.size(), 4u);
    // The leftover room is now negative, 80 - 120 = -40. Used as it is, it would put the centred
    // text at 10 - 20 = -10 and the right-aligned one at 110 - 40 = 70, inside the cell to the
    // left.
    EXPECT_EQ(wide[2].x, 10);
    EXPECT_EQ(wide[3].x, 110);
}

// An image without a picture draws nothing but still takes its height, so the real one starts 100
// lower: from -667 down to -1267.
TEST_F(LayoutPrinterTest, PicturesAreStretchedIntoTheirSizeAndReleased)
{
    TestPicture picture(40, 30);
    std::unique_ptr<CLayoutImage> image(NewLayoutImage(picture.Get()));
    image->m_nWidth = 800;
    image->m_nHeight = 600;
    std::unique_ptr<CLayoutImage> none(NewLayoutImage());
    none->m_nHeight = 100;
    Page page{none.get(), image.get()};
    CLayoutPrinter printer(&m_dc, Area);
    page.page.Accept(&printer);
    const auto images = m_dc.GetRecords(CRecordingDC::Kind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].rect, CRect(Margin, -Margin - 100, Margin + 800, -Margin - 700));
    // The decoded bitmap is let go after drawing, so a long document does not hold its pictures in
    // memory all at once.
    EXPECT_FALSE(picture.Get()->GetPicture().HasBitmap());

    CLayoutPrinter nothing(nullptr, Area);  // no context: the walk runs, nothing is drawn
    page.page.Accept(&nothing);
}

// The generator ------------------------------------------------------------------

namespace {

class LayoutPDFTest : public ::testing::Test {
protected:
    // The map mode is set before the generator gets the context, as the font heights the tests
    // look for are in twips (4.8 points is 96).
    void SetUp() override { m_dc.SetMapMode(MM_TWIPS); }

    // Writes the pages with the generator on A4 portrait, margins of 1 cm.
    QByteArray Generate(const std::vector<CLayoutPage*>& pages, bool withContext = true, bool* notEmbedded = nullptr)
    {
        // The counter gives each call a new file name, so a second document in one test does not
        // overwrite the first.
        const QString path = m_dir.filePath(QStringLiteral("g%1.pdf").arg(m_nFiles++));
        CLayoutPDFGenerator generator;
        // Page size and title are given before Open, and Open is told the number of pages in
        // advance. The margins are in the order left, right, top, bottom. Close comes after the
        // last page, and only then is the file read.
        generator.SetPageLayout(PageW, PageH, Margin, Margin, Margin, Margin);
        generator.SetTitle(QStringLiteral("Rapport"));
        generator.Open(withContext ? &m_dc : nullptr, path, static_cast<uint32_t>(pages.size()));
        for (CLayoutPage* page : pages)
            page->Accept(&generator);
        // It starts as true, so a false afterwards must have been set by Close.
        bool flag = true;
        generator.Close(flag);
        if (notEmbedded != nullptr)
            *notEmbedded = flag;
        // Kept for the tests that hand the file itself to an outside tool.
        m_lastPath = path;
        return ReadAll(path);
    }
    QByteArray Generate(CLayoutPage* page) { return Generate(std::vector<CLayoutPage*>{page}); }

    CRecordingDC m_dc;
    // The directory is deleted together with the fixture, so files must be read or converted
    // before the test ends.
    QTemporaryDir m_dir;
    QString m_lastPath;
    int m_nFiles = 0;
};

} // namespace

// The text position in the PDF is the base line: the top of the paragraph less the font size. The
// first gives 813 - 10 = 803 and the second 798 - 8 = 790. Fractions are cut off, so the left
// margin of 28.35 points is written as 28.
TEST_F(LayoutPDFTest, ParagraphsStartAtTheTopMarginInPoints)
{
    std::unique_ptr<CLayoutParagraph> p(Paragraph({TextRun(QStringLiteral("Överst"))}, 5000, 300));
    p->m_nSize = 100;
    std::unique_ptr<CLayoutParagraph> sup(Paragraph(
        {TextRun(QStringLiteral("x")), TextRun(QStringLiteral("2"), [](CTextItem& r) { r.SetSuperscript(true); })}, 5000, 300));
    sup->m_nSize = 80;
    Page page{p.get(), sup.get()};
    const QList<QByteArray> ops = Ops(PdfPageContents(Generate(&page.page), 0));
    // (16837 - 567) x 72 / 1440 = 813; the text's top is there.
    EXPECT_TRUE(ops.contains("/F0 10 Tf")) << ops.join('|').constData();
    EXPECT_TRUE(ops.contains("28 803 Td"));
    // The second paragraph 300 twips (15 points) lower; its superscript run
    // at 4 points from a font made at 4.8 points (96 twips).
    EXPECT_TRUE(ops.contains("28 790 Td"));
    EXPECT_TRUE(ops.contains("/F0 4 Tf"));
    // The superscript's base line is its own 4 points below the top, 798 - 4 = 794, and so 4
    // points above that of the run before it. Its x is left open.
    EXPECT_TRUE(ops.join('|').contains(" 794 Td|"));
    bool made = false;
    // The content stream shows the size cut to 4 points, so the exact height can only be seen in
    // the fonts created through the context.
    for (const LOGFONTW& lf : m_dc.GetFontsCreated())
        made = made || lf.lfHeight == -96;
    EXPECT_TRUE(made);
}

// The same runs are written twice, once in a paragraph that may be split and once in one that may
// not. Only the first is expected to get the link's colour, underlines and annotation.
TEST_F(LayoutPDFTest, LinkRunsInSplittableParagraphsAreBlueUnderlinedAndClickable)
{
    const QString url = QStringLiteral("https://exempel.se/en/mycket/lang/adress");
    std::unique_ptr<CLayoutParagraph> split(Paragraph(
        {TextRun(QStringLiteral("Se ")), TextRun(url, [](CTextItem& r) { r.SetHyperlink(true); })}, 2000, 600));
    std::unique_ptr<CLayoutParagraph> plain(Paragraph(
        {TextRun(QStringLiteral("Se ")), TextRun(url, [](CTextItem& r) { r.SetHyperlink(true); })}, 2000, 300));
    plain->m_bSplittable = 0;
    Page page{split.get(), plain.get()};
    const QByteArray file = Generate(&page.page);
    const QByteArray contents = PdfPageContents(file, 0);
    // The link breaks over lines: each piece blue, each underlined.
    const int blue = contents.count("q\r\n0 0 0.93 rg\r\nBT");
    EXPECT_GE(blue, 2);
    // An underline is a filled rectangle that ends by restoring the state, so there must be as
    // many of these as of blue pieces.
    EXPECT_EQ(contents.count(" re\r\nf\r\nQ"), blue);
    // One annotation covering all the link's lines, with the run's text.
    const QByteArray annots = PdfObject(file, 11);
    EXPECT_EQ(annots.count(" 0 R"), 1) << annots.constData();
    // The array looks like "[12 0 R]": without the bracket, the part before the first blank is the
    // number of the annotation's object.
    const QByteArray annot = PdfObject(file, annots.mid(1).split(' ')[0].toUInt());
    EXPECT_TRUE(annot.contains("/URI (" + url.toLatin1() + ")"));
    // The four numbers of a PDF rectangle are left, bottom, right and top, so capture 2 is the
    // lower edge and capture 4 the upper. They may be negative.
    const QRegularExpression rect(QStringLiteral("/Rect \\[(-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)\\]"));
    const auto m = rect.match(QString::fromLatin1(annot));
    ASSERT_TRUE(m.hasMatch());
    // From the top of the link's first line (where its first piece is drawn,
    // 8 points above its base line) down over at least two lines.
    const QRegularExpression firstPiece(QStringLiteral("0\\.93 rg\r\nBT\r\n/F\\d+ 8 Tf\r\n-?\\d+ (-?\\d+) Td"));
    const auto piece = firstPiece.match(QString::fromLatin1(contents));
    ASSERT_TRUE(piece.hasMatch());
    EXPECT_EQ(m.captured(4).toInt(), piece.captured(1).toInt() + 8);
    EXPECT_LE(m.captured(2).toInt(), m.captured(4).toInt() - 2 * 8);
    // The paragraph that cannot be cut writes the same run as plain text.
    // Its top 600 twips lower: (16837 - 1167) / 20 = 783, the text at 8 points.
    const qsizetype second = contents.indexOf(" 775 Td");
    // A text that is not found gives -1, so this stops the test before mid would search from a
    // wrong place.
    ASSERT_GT(second, 0) << contents.constData();
    EXPECT_FALSE(contents.mid(second).contains("0.93 rg"));
}

TEST_F(LayoutPDFTest, TablesLinesAndCells)
{
    std::unique_ptr<CLayoutTable> plain(Table2x2(false, 2000, 400));
    std::unique_ptr<CLayoutTable> bordered(Table2x2(true, 2000, 400));
    Page page{plain.get(), bordered.get()};
    QList<QByteArray> ops = Ops(PdfPageContents(Generate(&page.page), 0));
    // The table without borders writes no path: the first path is the
    // bordered table's, 800 twips (40 points) lower.
    const auto firstMove = std::find_if(ops.begin(), ops.end(), [](const QByteArray& op) { return op.endsWith(" m"); });
    ASSERT_NE(firstMove, ops.end());
    EXPECT_EQ(*firstMove, QByteArray("28 773 m"));
    const int x0 = 28, x1 = 128, x2 = 228, t = 773, m = 753, b = 733;
    // Writes one edge as it appears in the joined operators: a move and a line. Each edge has its
    // own move, even where it starts at the end of the one before.
    auto seg = [](int x, int y, int x2_, int y2) {
        return QByteArray::number(x) + ' ' + QByteArray::number(y) + " m|" + QByteArray::number(x2_) + ' '
               + QByteArray::number(y2) + " l";
    };
    const QByteArray joined = ops.join('|');
    // The edges within a cell come in the order left, top, right, bottom, with the shared ones
    // left out, and one stroke ends the cell.
    EXPECT_TRUE(joined.contains(seg(x0, t, x0, m) + '|' + seg(x0, t, x1, t) + '|' + seg(x1, t, x1, m) + '|'
                                + seg(x0, m, x1, m) + "|S"));
    EXPECT_TRUE(joined.contains(seg(x1, t, x2, t) + '|' + seg(x2, t, x2, m) + '|' + seg(x1, m, x2, m) + "|S"));
    EXPECT_TRUE(joined.contains(seg(x0, m, x0, b) + '|' + seg(x1, m, x1, b) + '|' + seg(x0, b, x1, b) + "|S"));
    EXPECT_TRUE(joined.contains(seg(x2, m, x2, b) + '|' + seg(x1, b, x2, b) + "|S"));
    // One stroke for each bordered cell. A stroke from the table without borders would raise the
    // count.
    EXPECT_EQ(joined.count("|S"), 4);
}

// The column number serves as the alignment value, so three alignments are tried side by side in
// one row.
TEST_F(LayoutPDFTest, WideCellElementsSitAtTheLeftPaddingForEveryAlignment)
{
    std::unique_ptr<CLayoutTable> table(NewLayoutTable());
    table->m_nSize = 80;
    for (int c = 0; c < 3; ++c) {
        table->AddText(0, c, QStringLiteral("Bred"));
        CLayoutTableCell* cell = table->GetCell(0, c);
        cell->m_nWidth = 2000;
        cell->m_nHeight = 400;
        cell->m_nLeftPadding = cell->m_nRightPadding = 200;
        cell->m_nHorzAlign = c;
        cell->m_elements.GetAt(0)->m_nWidth = 1800;  // wider than the inner 1600
        cell->m_elements.GetAt(0)->m_nHeight = 200;
    }
    Page page{table.get()};
    const QByteArray contents = PdfPageContents(Generate(&page.page), 0);
    // The expected x is 767 / 20 = 38, then 138 and 238. Centring with the negative room of -200
    // would give 133 in the second column, and aligning right 228 in the third.
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(contents.contains(QByteArray::number((Margin + 2000 * c + 200) * 72 / 1440) + " 805 Td"))
            << c << contents.constData();
}

// The generator is set up here rather than through Generate, since the left margin differs from
// the top one; a mix-up of the two would show in the coordinates.
TEST_F(LayoutPDFTest, ALineAtThePenIsLevelAtTheBottomOfItsHeight)
{
    std::unique_ptr<CLayoutParagraph> spacer(Paragraph({}, 100, 2000 - Margin));
    std::unique_ptr<CLayoutHorizontalLine> line(NewLayoutHorizontalLine());
    line->m_nWidth = 9000;
    line->m_nHeight = 20;
    Page page{spacer.get(), line.get()};
    CLayoutPDFGenerator generator;
    // Pen (1134, -2000): left margin 1134, and 2000 - 567 twips of spacer.
    const QString path = m_dir.filePath(QStringLiteral("line.pdf"));
    generator.SetPageLayout(PageW, PageH, 1134, 1134, Margin, Margin);
    generator.Open(&m_dc, path, 1);
    page.page.Accept(&generator);
    bool notEmbedded = true;
    generator.Close(notEmbedded);
    EXPECT_FALSE(notEmbedded);
    // The line lies at 2000 + 20 twips from the top: (16837 - 2020) / 20 = 740 points. It runs
    // from 1134 / 20 = 56 to 10134 / 20 = 506. Equal y values at both ends make it level.
    EXPECT_TRUE(PdfPageContents(ReadAll(path), 0).endsWith("2 J\r\n56 740 m\r\n506 740 l\r\nS"));
}

// Four images, of which two can be written: one has no picture, and one has a file cut to 5 bytes
// that cannot be decoded. Neither may leave an image operator behind or stop the images after it.
TEST_F(LayoutPDFTest, PicturesAreInlineJpegOfAtMostOnePixelPerPoint)
{
    TestPicture big(400, 300);
    TestPicture small(20, 10, QStringLiteral("liten.png"));
    std::unique_ptr<CLayoutImage> a(NewLayoutImage(big.Get()));
    a->m_nWidth = 2000;  // 100 x 75 points
    a->m_nHeight = 1500;
    std::unique_ptr<CLayoutImage> b(NewLayoutImage(small.Get()));
    b->m_nWidth = 2000;
    b->m_nHeight = 1000;
    std::unique_ptr<CLayoutImage> none(NewLayoutImage());
    none->m_nHeight = 100;
    TestPicture broken(10, 10, QStringLiteral("trasig.png"));
    // Cut after the picture was made but before the generator reads it.
    QFile::resize(broken.GetPath(), 5);
    std::unique_ptr<CLayoutImage> c(NewLayoutImage(broken.Get()));
    c->m_nWidth = c->m_nHeight = 500;
    Page page{a.get(), none.get(), c.get(), b.get()};
    const QByteArray contents = PdfPageContents(Generate(&page.page), 0);
    EXPECT_EQ(contents.count("\r\nBI\r\n"), 2);
    // The matrix holds width, height and the lower left corner in points: (16270 - 1500) / 20 =
    // 738. The 400 x 300 pixels are reduced to 100 x 75, one for each point.
    EXPECT_TRUE(contents.contains("q\r\n100 0 0 75 28 738 cm\r\nBI\r\n/Width 100\r\n/Height 75\r\n")) << contents.left(400).constData();
    // The small picture keeps its pixels.
    EXPECT_TRUE(contents.contains("/Width 20\r\n/Height 10\r\n"));
    EXPECT_FALSE(big.Get()->GetPicture().HasBitmap());
    // An outside reader confirms that both are JPEG, if the tool is installed; the checks above do
    // not depend on it.
    if (HaveTool(QStringLiteral("pdfimages"))) {
        QByteArray out;
        int code = -1;
        RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), m_lastPath}, &out, &code);
        EXPECT_EQ(out.count(" jpeg "), 2) << out.constData();
    }
}

// Text and pictures need the device context, while lines and borders are worked out from stored
// sizes alone. The table's cell texts are left out too, but its borders remain.
TEST_F(LayoutPDFTest, WithoutAContextOnlyLinesTablesAndBordersAreWritten)
{
    std::unique_ptr<CLayoutParagraph> p(Paragraph({TextRun(QStringLiteral("Text"))}, 5000, 300));
    TestPicture picture(40, 30);
    std::unique_ptr<CLayoutImage> image(NewLayoutImage(picture.Get()));
    image->m_nWidth = image->m_nHeight = 500;
    std::unique_ptr<CLayoutTable> table(Table2x2(true, 1000, 300));
    std::unique_ptr<CLayoutHorizontalLine> line(NewLayoutHorizontalLine());
    line->m_nWidth = 1000;
    line->m_nHeight = 20;
    Page page{p.get(), image.get(), table.get(), line.get()};
    const QByteArray contents = PdfPageContents(Generate({&page.page}, false), 0);
    EXPECT_FALSE(contents.contains("BT"));
    EXPECT_FALSE(contents.contains("BI"));
    // Four strokes for the table's cells and one for the horizontal line.
    EXPECT_EQ(contents.count("\r\nS"), 5);
}

// The generator is expected to write on below the page rather than break it, as the division into
// pages is done beforehand by the layout. Dividing cuts towards zero, so -37.5 becomes -37.
TEST_F(LayoutPDFTest, ElementsPastThePageBottomGiveSignedCoordinates)
{
    std::unique_ptr<CLayoutParagraph> tall(Paragraph({}, 100, 17000));
    std::unique_ptr<CLayoutHorizontalLine> line(NewLayoutHorizontalLine());
    line->m_nWidth = 1000;
    line->m_nHeight = 20;
    Page page{tall.get(), line.get()};
    // 16837 - 567 - 17000 - 20 = -750 twips: -37 points.
    EXPECT_TRUE(PdfPageContents(Generate(&page.page), 0).endsWith("28 -37 m\r\n78 -37 l\r\nS"));
}

// Whole documents ------------------------------------------------------------------

namespace {

// A report of three chapters with title, text with links, and a table. The page breaks before the
// second and third titles make the three pages, so each chapter must stay short enough for one
// page or the expected count changes.
std::unique_ptr<CLayout> ThreePageReport()
{
    auto layout = std::make_unique<CLayout>();
    layout->m_nSize = 110;
    for (int i = 0; i < 3; ++i) {
        CLayoutParagraph* title = NewBoldLayoutParagraph(QStringLiteral("Kapitel %1: Släkten Öberg").arg(i + 1));
        title->m_bPageBreakBefore = i > 0;
        layout->AddElement(title, true);
        for (int k = 0; k < 8; ++k) {
            CText text;
            text.AddItem(CTextItem(QStringLiteral("Karl Johan föddes %1 i Västra Vingåker och flyttade till Åsele, ").arg(1850 + k)));
            CTextItem link(QStringLiteral("https://exempel.se/%1").arg(k));
            link.SetHyperlink(true);
            text.AddItem(link);
            text.AddItem(CTextItem(QStringLiteral(" där han dog.")));
            layout->AddElement(NewLayoutParagraph(text));
        }
        CLayoutTable* table = NewLayoutTable();
        table->m_bBorders = 1;
        table->m_nCellPadding = 60;
        for (int r = 0; r < 4; ++r) {
            table->AddText(r, 0, QString::number(r + 1));
            table->AddText(r, 1, QStringLiteral("Anna Åkesson"));
        }
        layout->AddElement(table);
    }
    return layout;
}

// Gives the text of each page of a PDF file, read from the tool's standard output. Needs
// pdftotext, so the caller checks for it first.
QStringList PageTexts(const QString& path)
{
    QByteArray out;
    int code = -1;
    RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")}, &out,
            &code);
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page, which is removed.
    QStringList pages = QString::fromUtf8(out).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    // Runs of blanks and line ends become single blanks, so small differences in spacing between
    // two files do not count when their texts are compared.
    for (QString& page : pages)
        page = page.simplified();
    return pages;
}

} // namespace

// One paginated layout goes through both visitors, and the two files must hold the same text page
// by page. That catches a run or line break that one of them handles differently.
TEST_F(LayoutPDFTest, AThreePageDocumentPrintsAndSavesAlike)
{
    if (!HaveTool(QStringLiteral("pdftotext")) || !HaveTool(QStringLiteral("qpdf")) || !HaveTool(QStringLiteral("pdffonts")))
        GTEST_SKIP() << "poppler-utils and qpdf are needed (see scripts/install-deps)";
    auto layout = ThreePageReport();
    CFontFactory cache;
    // The pages exist only after this step, and both outputs below walk the same ones. It uses the
    // same area as the printer, and the generator's margins amount to it too.
    ASSERT_TRUE(layout->Paginate(&m_dc, &cache, Area, nullptr));
    ASSERT_EQ(layout->GetPageCount(), 3u);

    // Saved by the generator.
    const QString pdfPath = m_dir.filePath(QStringLiteral("rapport.pdf"));
    {
        CLayoutPDFGenerator generator;
        generator.SetPageLayout(PageW, PageH, Margin, Margin, Margin, Margin);
        generator.Open(&m_dc, pdfPath, layout->GetPageCount());
        for (uint32_t i = 0; i < layout->GetPageCount(); ++i)
            layout->GetPage(i)->Accept(&generator);
        bool notEmbedded = true;
        generator.Close(notEmbedded);
        EXPECT_FALSE(notEmbedded);
    }
    // Printed on a printer that writes a PDF file, page by page.
    const QString printPath = m_dir.filePath(QStringLiteral("utskrift.pdf"));
    {
        // The painter and its context are declared after the printer, so they go first at the end
        // of the block. That ends the painting and completes the file before it is read below.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printPath);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // No printer margins and the full page: the origin is then the corner of the paper, and
        // the margins in Area are not added to others.
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        printer.setFullPage(true);
        QPainter painter(&printer);
        CPainterDC dc(&painter);
        // Starting the painter has already opened the first page, so a new one is asked for only
        // between pages.
        for (uint32_t i = 0; i < layout->GetPageCount(); ++i) {
            if (i > 0)
                printer.newPage();
            dc.SetMapMode(MM_TWIPS);
            dc.SetBkMode(TRANSPARENT);
            CLayoutPrinter pagePrinter(&dc, Area);
            layout->GetPage(i)->Accept(&pagePrinter);
        }
    }

    QByteArray out;
    int code = -1;
    RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdfPath}, &out, &code);
    // qpdf also returns a code other than 0 for mere warnings, so the file must pass without any.
    EXPECT_EQ(code, 0) << out.constData();
    RunTool(QStringLiteral("pdfinfo"), {pdfPath}, &out, &code);
    EXPECT_TRUE(out.contains("Pages:           3"));
    EXPECT_TRUE(out.contains("Page size:       595 x 841 pts"));
    RunTool(QStringLiteral("pdffonts"), {pdfPath}, &out, &code);
    EXPECT_EQ(out.count(" yes no  yes "), 2) << out.constData();  // regular and bold, embedded with maps

    const QStringList saved = PageTexts(pdfPath);
    const QStringList printed = PageTexts(printPath);
    ASSERT_EQ(saved.size(), 3);
    // Covers the number of pages as well as their texts; the loop after it makes sure that each
    // page begins with its own chapter.
    EXPECT_EQ(saved, printed);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(saved[i].startsWith(QStringLiteral("Kapitel %1: Släkten Öberg").arg(i + 1))) << saved[i].toStdString();

    // Both for a human look.
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
                                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                         pdfPath, ScreenshotDir() + QStringLiteral("/layout-pdf")});
    // The first page of the printed file at the same 50 dots per inch as the saved one, so that
    // the two pictures can be laid side by side. Nothing is checked here.
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
                                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                         printPath, ScreenshotDir() + QStringLiteral("/layout-printed")});
}
