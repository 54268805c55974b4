// Metafiles recorded by the program's metafile context and replayed onto PDF
// pages, and custom layout elements reaching PDF that way.
#include "layout/EnhancedMetaFile.h"
#include "layout/LayoutCustomPage.h"
#include "layout/LayoutPDFGenerator.h"
#include "layout/LayoutPage.h"
#include "layout/PDFFile.h"
#include "platform/EmfDC.h"

#include "tests/common/TestSupport.h"
#include "tests/layout/PdfTestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

using namespace Tolvhus;

namespace {

class EnhancedMetaFileTest : public ::testing::Test {
protected:
    // Records a metafile in the map mode with draw(), replays it on a page of
    // the height with the offsets, and returns the page's operators after
    // its three opening lines.
    QByteArray Replay(int mode, const std::function<void(CDC&)>& draw, int32_t pageHeight, int32_t x, int32_t y,
                      const std::function<QByteArray(QByteArray)>& edit = nullptr)
    {
        // The bytes are declared outside the block, so they outlive the recording context, which
        // is gone before the replay starts.
        QByteArray bits;
        {
            CEnhMetaFileDC metafile(&m_ref.dc, CRect(), QString());
            // The mode is set ahead of draw, so the record that names the unit precedes the
            // coordinates that depend on it.
            metafile.SetMapMode(mode);
            draw(metafile);
            bits = metafile.Close();
        }
        // An empty function tests false, so without an edit the bytes are replayed as Close
        // returned them.
        if (edit)
            bits = edit(bits);
        return ReplayBits(bits, pageHeight, x, y);
    }
    // Plays the bytes onto a one page PDF, closes it and reads the page's operators back from
    // disk. The page height given here is the one the player turns y around with. It is
    // independent of the 900 the file is opened with.
    QByteArray ReplayBits(const QByteArray& bits, int32_t pageHeight, int32_t x, int32_t y)
    {
        // One test can replay several times, so the counter gives each PDF its own name: r0.pdf,
        // r1.pdf and so on.
        const QString path = m_dir.filePath(QStringLiteral("r%1.pdf").arg(m_nFiles++));
        CPDFFile pdf;
        pdf.Open(path, 600, 900, 1, false);
        pdf.BeginPage();
        CEnhancedMetaFile player;
        player.Play(&pdf, bits, &m_ref.dc, 600, pageHeight, x, y);
        pdf.EndPage();
        bool notEmbedded = false;
        pdf.Close(&m_ref.dc, notEmbedded);
        const QByteArray contents = OvlTest::PdfPageContents(OvlTest::ReadAll(path), 0);
        // Cuts after "2 J", the last of the opening lines, and trims the line ends. A replay that
        // draws nothing therefore compares equal to an empty array.
        return contents.mid(contents.indexOf("2 J") + 3).trimmed();
    }

    OvlTest::RefContext m_ref;
    QTemporaryDir m_dir;
    int m_nFiles = 0;
};

// Inserts a record before the metafile's last (EOF) and counts it.
QByteArray InsertRecord(QByteArray bits, uint32_t type, QByteArray data)
{
    // A record is its type, its size and its data, with both numbers in little endian. The size
    // counts those 8 bytes too, so 16 bytes of data give 24. The data's length should be a
    // multiple of 4, as record sizes in a metafile are.
    QByteArray record;
    char le[4];
    qToLittleEndian<uint32_t>(type, le);
    record.append(le, 4);
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(data.size() + 8), le);
    record.append(le, 4);
    record.append(data);
    // The closing EOF record is 20 bytes long, so this position is right before it, after
    // everything that was drawn.
    bits.insert(bits.size() - 20, record);
    // The header holds the file's length at byte 48 and its number of records at byte 52. Both
    // have to follow the insertion, or the bytes would contradict their own header.
    qToLittleEndian<uint32_t>(qFromLittleEndian<uint32_t>(bits.constData() + 48) + record.size(), bits.data() + 48);
    qToLittleEndian<uint32_t>(qFromLittleEndian<uint32_t>(bits.constData() + 52) + 1, bits.data() + 52);
    return bits;
}

} // namespace

TEST_F(EnhancedMetaFileTest, TheRecordedFileIsSound)
{
    QByteArray bits;
    {
        // The description is two strings, each ended by a zero, and one more zero after them: 13 +
        // 1 + 7 + 1 + 1 = 23 characters, the count expected at byte 60.
        CEnhMetaFileDC metafile(&m_ref.dc, CRect(), QStringLiteral("Ovrelund 4.10") + QChar(0) + QStringLiteral("Antavla")
                                                        + QChar(0) + QChar(0));
        metafile.SetMapMode(MM_TEXT);
        CPen pen(PS_SOLID, 2, 0x787878);
        metafile.SelectObject(&pen);
        metafile.MoveTo(10, 20);
        metafile.LineTo(110, 20);
        metafile.Rectangle(5, 5, 50, 40);
        const CPoint tri[] = {{0, 0}, {70000, 10}, {5, 60}};
        metafile.Polygon(tri, 3);  // beyond 16 bits: EMR_POLYGON
        metafile.SelectObject(m_ref.font.get());
        metafile.TextOut(20, 30, QStringLiteral("Anna Åberg"));
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        metafile.StretchBlt(60, 60, 40, 30, image, 0, 0, 4, 3);
        bits = metafile.Close();
    }
    // Reads a little-endian number at a byte offset. It refers to bits instead of copying it, and
    // checks no bounds, so the offset must leave 4 bytes.
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<uint32_t>(bits.constData() + at); };
    EXPECT_EQ(u32(0), EMR_HEADER);
    EXPECT_EQ(bits.mid(40, 4), QByteArray(" EMF"));
    EXPECT_EQ(u32(44), 0x10000u);
    EXPECT_EQ(u32(48), static_cast<uint32_t>(bits.size()));
    // Bounds in device units, inclusive: from (0, 0) to (70000, 90).
    EXPECT_EQ(static_cast<int32_t>(u32(8)), 0);
    // The right edge is the triangle's far corner. The bottom is the lower edge of the stretched
    // image, 60 + 30.
    EXPECT_EQ(static_cast<int32_t>(u32(16)), 70000);
    EXPECT_EQ(static_cast<int32_t>(u32(20)), 90);
    // The description after the fixed header.
    EXPECT_EQ(u32(60), 23u);
    // Byte 64 holds the offset of the description from the start of the file. Taking 13 characters
    // stops before the zero that ends the first string.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(bits.constData() + u32(64)), 13),
              QStringLiteral("Ovrelund 4.10"));
    std::vector<uint32_t> types;
    qsizetype at = 0;
    // Walks the records by their own sizes, from the header, which is itself a record, to the end.
    while (at < bits.size()) {
        const uint32_t size = u32(at + 4);
        ASSERT_EQ(size % 4, 0u) << types.size();
        // This has to be an assertion that stops the test: with a size of 0 the position would
        // stay put and the loop would not end.
        ASSERT_GE(size, 8u);
        types.push_back(u32(at));
        at += size;
    }
    // Landing exactly on the end shows that no size is too long or too short. The count in the
    // header includes the header and the EOF record.
    EXPECT_EQ(at, bits.size());
    EXPECT_EQ(types.size(), u32(52));
    EXPECT_EQ(types.back(), EMR_EOF);
    // Only the presence of these types is asked for, not their order or number, so the context may
    // write further records between them.
    for (uint32_t t : {EMR_SETMAPMODE, EMR_CREATEPEN, EMR_SELECTOBJECT, EMR_MOVETOEX, EMR_LINETO, EMR_RECTANGLE,
                       EMR_POLYGON, EMR_EXTCREATEFONTINDIRECTW, EMR_EXTTEXTOUTW, EMR_STRETCHBLT})
        EXPECT_NE(std::find(types.begin(), types.end(), t), types.end()) << t;

    const QString path = m_dir.filePath(QStringLiteral("a.emf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bits);
    f.close();
    // The skip comes after the checks of the structure, so those still count on a machine without
    // the converter. Where it exists, a second reader has to find the text as well.
    if (!OvlTest::HaveTool(QStringLiteral("emf2svg-conv")))
        GTEST_SKIP() << "emf2svg-conv is not installed (package emf2svg)";
    QByteArray out, err;
    int code = -1;
    const QString svg = m_dir.filePath(QStringLiteral("a.svg"));
    ASSERT_TRUE(OvlTest::RunTool(QStringLiteral("emf2svg-conv"), {QStringLiteral("-i"), path, QStringLiteral("-o"), svg},
                                 &out, &code, &err));
    EXPECT_EQ(code, 0) << err.constData();
    EXPECT_TRUE(QString::fromUtf8(OvlTest::ReadAll(svg)).contains(QStringLiteral("Anna Åberg")));
}

// Device y grows downwards and PDF y upwards, so in MM_TEXT y is taken from the height: 500 - 12 -
// 0 = 488. Twips are divided by 20 and lose their fraction: 2980 / 20 = 149, and 13397 / 20 =
// 669.85 becomes 669.
TEST_F(EnhancedMetaFileTest, PointsMapByTheMapMode)
{
    // MM_TEXT with offsets (10, 12) on a page 500 points high.
    EXPECT_EQ(Replay(MM_TEXT, [](CDC& dc) { dc.MoveTo(0, 0); dc.LineTo(5, 0); }, 500, 10, 12),
              QByteArray("10 488 m\r\n15 488 l\r\nS"));
    // MM_TWIPS with y offset 2000 on A4: (1440, -1440) goes to
    // ((1440 + 100) / 20, (16837 - 2000 - 1440) / 20).
    EXPECT_EQ(Replay(MM_TWIPS, [](CDC& dc) { dc.MoveTo(1440, -1440); dc.LineTo(2880, -1440); }, 16837, 100, 2000),
              QByteArray("77 669 m\r\n149 669 l\r\nS"));
}

TEST_F(EnhancedMetaFileTest, PensBrushesAndShapes)
{
    // The operators are compared as a whole, so an extra or repeated setting fails the test just
    // as a missing one does.
    const QByteArray ops = Replay(
        MM_TWIPS,
        [](CDC& dc) {
            // 60 twips are 3 points. The 15 twips of the next two pens are 0.75 point, for which a
            // width of 1 is expected.
            CPen wide(PS_SOLID, 60, 0x0000FF);
            CPen thin(PS_DOT, 15, 0);
            CPen dashed(PS_DASH, 15, 0);
            dc.SelectObject(&wide);   // "3 w", red, solid
            dc.SelectObject(&thin);   // "1 w", dotted
            dc.SelectObject(&dashed); // the dash stays
            // Width and colour are already those of the pen before, so only the dash pattern is
            // written, back to solid.
            dc.SelectStockObject(StockObject::BlackPen);
            dc.Rectangle(0, 0, 200, -100);  // no brush: white, filled and stroked
            CBrush hollow;
            hollow.CreateNullBrush();
            CBrush solid(0x00FF00);
            dc.SelectObject(&solid);
            const CPoint tri[] = {{0, 0}, {200, 0}, {0, -200}};
            dc.Polygon(tri, 3);
            dc.SelectObject(&hollow);
            dc.Rectangle(0, 0, 200, -100);
        },
        16837, 0, 0);
    // SC sets the stroke colour and sc the fill colour. A full component is 255 / 256 = 0.9961.
    // The rectangle's lower edge is (16837 - 100) / 20 = 836.85, cut to 836, and its size is 200 /
    // 20 by 100 / 20.
    EXPECT_EQ(ops.toStdString(), std::string("3 w\r\n0.9961 0.0000 0.0000 SC\r\n[] 0 d\r\n"
                              "1 w\r\n0.0000 0.0000 0.0000 SC\r\n[1 3] 0 d\r\n"
                              "[] 0 d\r\n"
                              "0.9961 0.9961 0.9961 sc\r\n0 836 10 5 re\r\nB\r\n"
                              "0.0000 0.9961 0.0000 sc\r\n0 841 m\r\n10 841 l\r\n0 831 l\r\nh\r\nB\r\n"
                              "0.0000 0.0000 0.0000 sc\r\n0 836 10 5 re\r\nn"));  // hollow: the path only
}

TEST_F(EnhancedMetaFileTest, TextIsAlignedAndClipped)
{
    const QString text = QStringLiteral("Mitt");
    // The width is measured and not written down, so the expected positions follow the font:
    // centred text starts half of it left of 100, right-aligned text all of it.
    const int32_t extent = m_ref.dc.GetTextExtent(text).cx;
    const QByteArray ops = Replay(
        MM_TEXT,
        [&](CDC& dc) {
            dc.SelectObject(m_ref.font.get());
            dc.SetTextColor(0x0000FF);
            dc.SetTextAlign(TA_CENTER);
            dc.TextOut(100, 50, text);
            dc.SetTextAlign(TA_RIGHT);
            dc.TextOut(100, 70, text);
            dc.SetTextAlign(TA_LEFT);
            const CRect clip(100, 90, 130, 110);
            dc.ExtTextOut(100, 90, ETO_CLIPPED, &clip, text);
        },
        500, 0, 0);
    const QList<QByteArray> lines = ops.split('\n');
    EXPECT_TRUE(ops.startsWith("0.9961 0.0000 0.0000 sc\r\n")) << ops.constData();
    EXPECT_TRUE(ops.contains(QByteArray::number(100 - extent / 2) + " 438 Td")) << ops.constData();  // 500 - 50 - 12
    EXPECT_TRUE(ops.contains(QByteArray::number(100 - extent) + " 418 Td"));
    // The clip takes its left edge and its width, 130 - 100 = 30, from the rectangle, but spans
    // the full 900 points of the PDF page in height. The baseline is 500 - 90 - 12 = 398.
    EXPECT_TRUE(ops.contains("q\r\n100 0 30 900 re W n\r\nBT\r\n/F0 12 Tf\r\n100 398 Td"));
}

TEST_F(EnhancedMetaFileTest, OtherRecordsAndDamagedBytesLeaveNoTrace)
{
    auto line = [](CDC& dc) { dc.MoveTo(0, 0); dc.LineTo(5, 0); };
    const QByteArray plain = Replay(MM_TEXT, line, 500, 0, 0);
    // An ellipse record (42) and an arc direction record are skipped.
    QByteArray box(16, '\0');
    // The ellipse goes in first and the arc direction after it, both behind the line. The header's
    // totals are raised for each, so the player meets a well-formed file with types it does not
    // draw.
    EXPECT_EQ(Replay(MM_TEXT, line, 500, 0, 0, [&](QByteArray b) { return InsertRecord(InsertRecord(b, 42, box), 57, QByteArray(4, '\1')); }),
              plain);
    // A record whose size is 0 ends the replay instead of repeating itself.
    EXPECT_EQ(Replay(MM_TEXT, line, 500, 0, 0,
                     [&](QByteArray b) {
                         // The header's own size, at byte 4, is where the next record starts.
                         // Stopping there means the line further on is not reached, hence the
                         // empty result.
                         const qsizetype first = qFromLittleEndian<uint32_t>(b.constData() + 4);
                         qToLittleEndian<uint32_t>(0, b.data() + first + 4);
                         return b;
                     }),
              QByteArray());
    // Bytes shorter than a header draw nothing.
    QByteArray bits;
    {
        CEnhMetaFileDC metafile(&m_ref.dc, CRect(), QString());
        line(metafile);
        bits = metafile.Close();
    }
    EXPECT_EQ(ReplayBits(bits.left(60), 500, 0, 0), QByteArray());
}

namespace {

// Draws its rectangle's diagonal and some shapes at fixed places, and keeps the rectangle so that
// the test can see what area it was offered.
class Chart : public CLayoutCustomElement {
public:
    void Draw(CDC* pDC, CFontFactory*, const CRect& rect) override
    {
        m_rect = rect;
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
        CBrush red(0x0000FF);
        pDC->SelectObject(&red);
        pDC->Rectangle(0, 0, 400, -200);
        CFont font;
        // The size is in tenths of a point, so 100 becomes the 10 of "/F0 10 Tf".
        font.CreatePointFont(100, QStringLiteral("Arial"), pDC);
        pDC->SelectObject(&font);
        pDC->TextOut(0, -400, QStringLiteral("Staplar"));
        // The font is a local, so the stock font is selected again before it goes out of scope.
        pDC->SelectStockObject(StockObject::DefaultFont);
    }
    CRect m_rect;
};

} // namespace

TEST_F(EnhancedMetaFileTest, CustomElementsAreReplayedAtThePen)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    Chart chart;
    chart.m_nWidth = 2000;
    chart.m_nHeight = 1000;
    CLayoutPage page;
    page.m_elements.Add(&chart);
    const QString path = m_dir.filePath(QStringLiteral("chart.pdf"));
    {
        CLayoutPDFGenerator generator;
        generator.SetPageLayout(11905, 16837, 1134, 1134, 567, 567);
        generator.Open(&dc, path, 1);
        page.Accept(&generator);
        // Starts as true so that the check below proves Close sets it to false.
        bool notEmbedded = true;
        generator.Close(notEmbedded);
        EXPECT_FALSE(notEmbedded);
    }
    // The chart is a local of the test. It leaves the page's list before the page is destroyed, so
    // the page cannot reach it at its end.
    page.m_elements.RemoveAll();
    // The element gets its own size with the origin at its top left. In MM_TWIPS y grows upwards,
    // so the bottom is negative.
    EXPECT_EQ(chart.m_rect, CRect(0, 0, 2000, -1000));
    const QByteArray ops = OvlTest::PdfPageContents(OvlTest::ReadAll(path), 0);
    // The pen at (1134, -567): x 56, y (16837 - 567) / 20 = 813.
    EXPECT_TRUE(ops.contains("56 813 m\r\n156 763 l\r\nS")) << ops.constData();
    // From the pen's 16270 twips, the box's lower edge is (16270 - 200) / 20 = 803. The text's top
    // is (16270 - 400) / 20 = 793, and its baseline lies the font's 10 points lower.
    EXPECT_TRUE(ops.contains("0.9961 0.0000 0.0000 sc\r\n56 803 20 10 re\r\nB"));
    EXPECT_TRUE(ops.contains("/F0 10 Tf\r\n56 783 Td"));
}

namespace {

// Draws only the diagonal of the rectangle it is given, so that both corners of the area appear in
// the PDF.
class ChartPage : public CLayoutCustomPage {
public:
    void Draw(CDC* pDC, CFontFactory*, const CRect& rect) override
    {
        m_rect = rect;
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
    }
    CRect m_rect;
};

} // namespace

TEST_F(EnhancedMetaFileTest, CustomPagesAreDrawnInThePageArea)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    ChartPage chart;
    CLayoutPage page;
    page.m_elements.Add(&chart);
    const QString path = m_dir.filePath(QStringLiteral("page.pdf"));
    {
        CLayoutPDFGenerator generator;
        generator.SetPageLayout(11905, 16837, 1134, 1134, 567, 567);
        generator.Open(&dc, path, 1);
        page.Accept(&generator);
        bool notEmbedded = true;
        generator.Close(notEmbedded);
    }
    page.m_elements.RemoveAll();
    // The area is the page less its margins: 11905 - 2 * 1134 = 9637 wide and 16837 - 2 * 567 =
    // 15703 high.
    EXPECT_EQ(chart.m_rect, CRect(0, 0, 11905 - 2268, -(16837 - 1134)));
    // From the area's top left (56, 813) to its bottom right: x (1134 +
    // 9637) / 20 = 538, y (16837 - 567 - 15703) / 20 = 28.
    EXPECT_TRUE(OvlTest::PdfPageContents(OvlTest::ReadAll(path), 0).endsWith("56 813 m\r\n538 28 l\r\nS"));
}
